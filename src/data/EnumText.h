#pragma once
// Enum values stored in tables and in the player record by member name.
// Parsing takes the member name exactly as declared (letter case matters) or its number, with
// blanks around either allowed; anything else throws FormatError.
#include <array>
#include <charconv>
#include <string>
#include <string_view>
#include <utility>

#include "data/DataError.h"

template <typename E, size_t N>
struct EnumNames {
    std::array<std::pair<E, std::string_view>, N> members;

    constexpr std::string_view NameOf(E value) const {
        for (const auto& [v, n] : members) {
            if (v == value) return n;
        }
        return {};
    }
    /// The value of a member name or number; false when the text is neither.
    constexpr bool TryParse(std::string_view text, E& out) const {
        while (!text.empty() && (text.front() == ' ' || text.front() == '\t' || text.front() == '\n')) {
            text.remove_prefix(1);
        }
        while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) {
            text.remove_suffix(1);
        }
        for (const auto& [v, n] : members) {
            if (n == text) {
                out = v;
                return true;
            }
        }
        int number = 0;
        const char* first = text.data();
        const char* last = text.data() + text.size();
        if (!text.empty() && text.front() == '+') ++first;
        auto [end, ec] = std::from_chars(first, last, number);
        if (text.empty() || ec != std::errc() || end != last) return false;
        out = static_cast<E>(number);
        return true;
    }
    E Parse(std::string_view text, std::string_view enumName) const {
        E value{};
        if (!TryParse(text, value)) {
            throw FormatError("\"" + std::string(text) + "\" is not a member of " + std::string(enumName));
        }
        return value;
    }
    /// Whether the value is a declared member.
    constexpr bool IsDefined(E value) const { return !NameOf(value).empty(); }
};
