#pragma once
// The player record's JSON text. nlohmann's parser and tree underneath, with the record's own
// value rules on top:
//  - a number without "." or exponent is a 32-bit int; one outside the 32-bit range reads as 0;
//  - a number with "." or an exponent is a single-precision float (held in the tree as the
//    double of that float); one past the float range reads as the largest float of its sign;
//  - a float is written in the shortest form that reads back to the same float, and a whole
//    float in the int range without "." (1.0 is written 1 and reads back as the int 1; readers of
//    float values accept ints);
//  - no white space between tokens; text stays UTF-8 (invalid bytes are written as U+FFFD, and a
//    lone surrogate escape such as "\ud800" reads as U+FFFD).
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

class MiniJson {
public:
    /// Nesting deeper than this is refused (a record nests two levels).
    static constexpr int kMaxDepth = 64;

    /// The value of a JSON text, or no value when the text is not JSON.
    static std::optional<nlohmann::json> Deserialize(std::string_view text);
    /// The JSON text of a value.
    static std::string Serialize(const nlohmann::json& value);

    /// Appends the text form of a float by the rules above (non-finite values are written as 0).
    static void AppendFloat(std::string& out, float value);
    /// Whether a value read from a record is a number of either kind.
    static bool IsNumber(const nlohmann::json& value) {
        return value.is_number_integer() || value.is_number_float();
    }
};
