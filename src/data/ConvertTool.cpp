/*
 * Turns table texts into numbers, truth values and vectors and back, and refuses a text that does
 * not read completely. The parsers trim first, then convert, and report through Fail, which throws
 * FormatError with the caller's text in quotes. Numbers go through from_chars and to_chars, so the
 * results do not depend on the locale.
 */
#include "data/ConvertTool.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

/// Whether the UTF-8 bytes are one white space character beyond ASCII: the spaces an editor or a
/// spreadsheet leaves around a cell (no-break, ideographic, the typographic spaces, the line and
/// paragraph separators, next line) and the byte order mark.
bool IsUnicodeSpace(std::string_view c) {
    if (c.size() == 2) return c == "\xC2\x85" || c == "\xC2\xA0";
    if (c.size() != 3) return false;
    if (c[0] == '\xE2' && c[1] == '\x80') {
        // Plain char may be signed, and bytes from 0x80 up would then compare as negative numbers;
        // the cast keeps the range tests right.
        const auto last = static_cast<unsigned char>(c[2]);
        return (last >= 0x80 && last <= 0x8A) || last == 0xA8 || last == 0xA9 || last == 0xAF;
    }
    return c == "\xE1\x9A\x80" || c == "\xE2\x81\x9F" || c == "\xE3\x80\x80" || c == "\xEF\xBB\xBF";
}

/// Byte length of the white space character that `s` starts with (front) or ends with, 0 for none.
size_t SpaceAtFront(std::string_view s) {
    if (s.empty()) return 0;
    if (IsBlank(s.front())) return 1;
    for (size_t len : {2, 3})
        if (s.size() >= len && IsUnicodeSpace(s.substr(0, len))) return len;
    return 0;
}
size_t SpaceAtBack(std::string_view s) {
    if (s.empty()) return 0;
    if (IsBlank(s.back())) return 1;
    // A two-byte match cannot be the tail of a longer character, since both two-byte forms start
    // with 0xC2, a lead byte.
    for (size_t len : {2, 3})
        if (s.size() >= len && IsUnicodeSpace(s.substr(s.size() - len))) return len;
    return 0;
}

[[noreturn]] void Fail(std::string_view what, std::string_view text) {
    throw FormatError(std::string("\"") + std::string(text) + "\" is not " + std::string(what));
}

}  // namespace

std::string_view ConvertTool::Trim(std::string_view s) {
    // A pass removes one whole character, so mixed white space goes too. The result is a view into
    // the caller's text and lasts as long as that text.
    while (size_t n = SpaceAtFront(s))
        s.remove_prefix(n);
    while (size_t n = SpaceAtBack(s))
        s.remove_suffix(n);
    return s;
}

namespace {

template <typename T>
T ParseInteger(std::string_view text, std::string_view what) {
    std::string_view s = ConvertTool::Trim(text);
    // from_chars accepts a minus but no plus, so one plus is removed here. "+5" gives 5, while
    // "+-5" must be refused before it would read as -5.
    if (!s.empty() && s.front() == '+') {
        s.remove_prefix(1);
        if (!s.empty() && s.front() == '-') Fail(what, text);
    }
    if (s.empty() || s.front() == '+') Fail(what, text);
    T value = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // A stop before the end means leftover characters, as in "1.5", where reading ends at the
    // point; `ec` reports overflow.
    if (ec != std::errc() || end != s.data() + s.size()) Fail(what, text);
    return value;
}

}  // namespace

int ConvertTool::ParseInt(std::string_view text) {
    return ParseInteger<int>(text, "an integer");
}

int64_t ConvertTool::ParseLong(std::string_view text) {
    return ParseInteger<int64_t>(text, "a 64-bit integer");
}

float ConvertTool::ParseFloat(std::string_view text) {
    std::string_view s = Trim(text);
    if (!s.empty() && s.front() == '+') {
        s.remove_prefix(1);
        if (!s.empty() && s.front() == '-') Fail("a number", text);
    }
    if (s.empty() || s.front() == '+') Fail("a number", text);
    // Only digits, one point, a sign and an exponent: no "inf", "nan" or hex forms.
    for (char c : s) {
        if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E')) {
            Fail("a number", text);
        }
    }
    float value = 0.0f;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value, std::chars_format::general);
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(value)) Fail("a number", text);
    return value;
}

bool ConvertTool::ParseBool(std::string_view text) {
    std::string_view s = Trim(text);
    auto equalsIgnoreCase = [](std::string_view a, std::string_view b) {
        if (a.size() != b.size()) return false;
        for (size_t i = 0; i < a.size(); ++i) {
            char c = a[i];
            // Only `a` is lowered, so `b` must be given in lower case.
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
            if (c != b[i]) return false;
        }
        return true;
    };
    if (equalsIgnoreCase(s, "true")) return true;
    if (equalsIgnoreCase(s, "false")) return false;
    Fail("true or false", text);
}

std::string ConvertTool::ToText(int value) {
    return std::to_string(value);
}

std::string ConvertTool::ToText(float value) {
    char buf[32];
    // Without a precision, to_chars writes the shortest text that reads back equal. It adds no
    // terminating zero, hence the string built from a range.
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    if (ec != std::errc()) return "0";
    return std::string(buf, end);
}

engine::Vector3 ConvertTool::StringToVector3(std::string_view str, char split, bool haveBrackets) {
    std::string_view s = str;
    if (haveBrackets) {
        // The outer two characters are cut whatever they are, so the text must have at least two.
        if (s.size() < 2) Fail("a bracketed vector", str);
        s = s.substr(1, s.size() - 2);
    }
    float v[3] = {0, 0, 0};
    int n = 0;
    // Pieces past the third are counted but not read: "1*2*3*x" gives (1, 2, 3), while "1*2"
    // leaves n at 2 and throws.
    ForEachPiece(s, split, [&](std::string_view piece) {
        if (n < 3) v[n] = ParseFloat(piece);
        ++n;
    });
    if (n < 3) Fail("a vector of three numbers", str);
    return {v[0], v[1], v[2]};
}
