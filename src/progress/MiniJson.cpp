#include "progress/MiniJson.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace {

using json = nlohmann::json;

/// A JSON number with "." or an exponent as a float. Past the float range it is the largest
/// float of its sign (a record holds no infinities), below it 0, as the nearest floats are.
float ReadFloat(std::string_view text) {
    const char* first = text.data();
    const char* last = text.data() + text.size();
    float value = 0.0f;
    auto [end, ec] = std::from_chars(first, last, value);
    if (ec == std::errc() && end == last) return value;
    if (ec != std::errc::result_out_of_range) return 0.0f;
    // The parser has read it as a double already, so it is within the double range.
    double wide = 0.0;
    std::from_chars(first, last, wide);
    const bool huge = std::fabs(wide) > 1.0;
    if (!huge) return text.front() == '-' ? -0.0f : 0.0f;
    constexpr float kMax = std::numeric_limits<float>::max();
    return text.front() == '-' ? -kMax : kMax;
}

/// The JSON text with every lone UTF-16 surrogate escape ("\ud800" without its low half, or a low
/// half alone) written "\ufffd", which the parser would refuse as a whole; nothing when there is
/// none. Escapes are only looked for inside strings, where they can stand.
std::optional<std::string> ReplaceLoneSurrogates(std::string_view text) {
    if (text.find("\\u") == std::string_view::npos) return std::nullopt;
    auto unitAt = [&](size_t at, unsigned& unit) {
        if (at + 6 > text.size() || text[at] != '\\' || text[at + 1] != 'u') return false;
        auto [end, ec] = std::from_chars(text.data() + at + 2, text.data() + at + 6, unit, 16);
        return ec == std::errc() && end == text.data() + at + 6;
    };
    auto isHigh = [](unsigned u) { return u >= 0xD800 && u <= 0xDBFF; };
    auto isLow = [](unsigned u) { return u >= 0xDC00 && u <= 0xDFFF; };
    std::optional<std::string> out;
    size_t copied = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (!inString) {
            inString = c == '"';
            continue;
        }
        if (c == '"') {
            inString = false;
            continue;
        }
        if (c != '\\') continue;
        unsigned unit = 0;
        if (!unitAt(i, unit)) {
            ++i;  // another escape: its second character is no quote or backslash of its own
            continue;
        }
        unsigned low = 0;
        if (isHigh(unit) && unitAt(i + 6, low) && isLow(low)) {
            i += 11;  // a whole pair
            continue;
        }
        if (isHigh(unit) || isLow(unit)) {
            if (!out) out.emplace();
            out->append(text.substr(copied, i - copied)).append("\\ufffd");
            copied = i + 6;
        }
        i += 5;
    }
    if (out) out->append(text.substr(copied));
    return out;
}

/// Builds the tree from the parser's events and applies the record's number rules.
class RecordSax final : public nlohmann::json_sax<json> {
public:
    json root;

    bool null() override { return Put(json(nullptr)); }
    bool boolean(bool value) override { return Put(json(value)); }
    bool number_integer(number_integer_t value) override { return Put(json(Int32OrZero(value))); }
    bool number_unsigned(number_unsigned_t value) override {
        return Put(json(value <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max())
                            ? static_cast<int>(value)
                            : 0));
    }
    bool number_float(number_float_t, const string_t& text) override {
        // The parser also reports whole numbers too large for 64 bits here; they are ints out of range.
        if (text.find_first_of(".eE") == string_t::npos) return Put(json(0));
        return Put(json(static_cast<double>(ReadFloat(text))));
    }
    bool string(string_t& value) override { return Put(json(std::move(value))); }
    bool binary(binary_t&) override { return false; }

    bool start_object(std::size_t) override { return Open(json::object()); }
    bool key(string_t& name) override {
        key_ = std::move(name);
        return true;
    }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t) override { return Open(json::array()); }
    bool end_array() override { return Close(); }

    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        return false;
    }

private:
    static int Int32OrZero(int64_t value) {
        return value >= std::numeric_limits<int32_t>::min() && value <= std::numeric_limits<int32_t>::max()
                   ? static_cast<int>(value)
                   : 0;
    }

    /// Places a value in the innermost open container (or as the root) and returns where it went.
    json* Place(json value) {
        if (stack_.empty()) {
            root = std::move(value);
            return &root;
        }
        json& top = *stack_.back();
        if (top.is_array()) {
            top.push_back(std::move(value));
            return &top.back();
        }
        // A repeated name keeps the last value.
        json& slot = top[key_];
        slot = std::move(value);
        return &slot;
    }
    bool Put(json value) {
        Place(std::move(value));
        return true;
    }
    bool Open(json container) {
        if (static_cast<int>(stack_.size()) >= MiniJson::kMaxDepth) return false;
        stack_.push_back(Place(std::move(container)));
        return true;
    }
    bool Close() {
        stack_.pop_back();
        return true;
    }

    // Open containers, outermost first. Pointers stay valid: a container only grows while it is
    // the innermost one, and values inside it are only reached through it.
    std::vector<json*> stack_;
    std::string key_;
};

void AppendString(std::string& out, const std::string& text) {
    out += json(text).dump(-1, ' ', false, json::error_handler_t::replace);
}

void Append(std::string& out, const json& value) {
    switch (value.type()) {
        case json::value_t::object: {
            out += '{';
            bool first = true;
            for (const auto& [name, item] : value.items()) {
                if (!first) out += ',';
                first = false;
                AppendString(out, name);
                out += ':';
                Append(out, item);
            }
            out += '}';
            break;
        }
        case json::value_t::array: {
            out += '[';
            for (size_t i = 0; i < value.size(); ++i) {
                if (i > 0) out += ',';
                Append(out, value[i]);
            }
            out += ']';
            break;
        }
        case json::value_t::string:
            AppendString(out, value.get_ref<const std::string&>());
            break;
        case json::value_t::boolean:
            out += value.get<bool>() ? "true" : "false";
            break;
        case json::value_t::number_integer:
            out += std::to_string(value.get<int64_t>());
            break;
        case json::value_t::number_unsigned:
            out += std::to_string(value.get<uint64_t>());
            break;
        case json::value_t::number_float:
            MiniJson::AppendFloat(out, static_cast<float>(value.get<double>()));
            break;
        default:
            out += "null";
            break;
    }
}

}  // namespace

std::optional<nlohmann::json> MiniJson::Deserialize(std::string_view text) {
    std::optional<std::string> mended = ReplaceLoneSurrogates(text);
    if (mended) text = *mended;
    RecordSax sax;
    bool ok = json::sax_parse(text.begin(), text.end(), &sax, nlohmann::detail::input_format_t::json, true);
    if (!ok) return std::nullopt;
    return std::move(sax.root);
}

std::string MiniJson::Serialize(const nlohmann::json& value) {
    std::string out;
    Append(out, value);
    return out;
}

void MiniJson::AppendFloat(std::string& out, float value) {
    if (!std::isfinite(value)) {
        out += '0';
        return;
    }
    constexpr float kIntLimit = 2147483648.0f;  // 2^31
    if (value == std::trunc(value) && value >= -kIntLimit && value < kIntLimit) {
        out += std::to_string(static_cast<int64_t>(value));
        return;
    }
    char buffer[32];
    // Whole values past the int range keep an exponent so that they read back as floats.
    auto result = value == std::trunc(value)
                      ? std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific)
                      : std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}
