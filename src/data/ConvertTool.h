#pragma once
// Conversions between texts and typed values, as the tables and the player record store them.
// A list is a text of items joined by one separator character ("1|2|3"). An empty or absent
// text is "no list" (std::nullopt), which is not the same as an empty list.
#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "data/DataError.h"
#include "engine/Math.h"

class ConvertTool {
public:
    // ---- single values (the column kinds of the tables) ----

    /// Decimal integer; blanks around it allowed; anything else (empty, "1.5", overflow) throws FormatError.
    static int ParseInt(std::string_view text);
    /// The same for a 64-bit integer (tick counts kept as decimal texts).
    static int64_t ParseLong(std::string_view text);
    /// Decimal number with "." as the decimal point (optional sign and exponent); blanks around it allowed.
    static float ParseFloat(std::string_view text);
    /// "true" or "false" in any letter case; blanks around it allowed.
    static bool ParseBool(std::string_view text);

    /// The text as T: int and float as above, text unchanged.
    template <typename T>
    static T ChangeType(std::string_view text);

    /// Default text form: decimal for int, the shortest text that reads back to the same float.
    static std::string ToText(int value);
    static std::string ToText(float value);
    static const std::string& ToText(const std::string& value) { return value; }

    // ---- lists ----

    /// Splits at every `split` and converts each piece; empty text gives no array.
    template <typename T>
    static std::optional<std::vector<T>> StringToAnyTypeArray(std::string_view str, char split);
    template <typename T>
    static std::optional<std::vector<T>> StringToAnyTypeList(std::string_view str, char split) {
        return StringToAnyTypeArray<T>(str, split);
    }
    /// Items in their default text form joined by `split`; an empty array gives "".
    template <typename T>
    static std::string AnyTypeArrayToString(const std::vector<T>& array, std::string_view split);
    /// No array gives no text.
    template <typename T>
    static std::optional<std::string> AnyTypeArrayToString(const std::optional<std::vector<T>>& array,
                                                           std::string_view split) {
        if (!array) return std::nullopt;
        return AnyTypeArrayToString(*array, split);
    }
    template <typename T>
    static std::string AnyTypeListToString(const std::vector<T>& list, std::string_view split) {
        return AnyTypeArrayToString(list, split);
    }
    template <typename T>
    static std::optional<std::string> AnyTypeListToString(const std::optional<std::vector<T>>& list,
                                                          std::string_view split) {
        return AnyTypeArrayToString(list, split);
    }

    /// A new array: the old items followed by `item`. No array gives a one-item array.
    template <typename T>
    static std::vector<T> AnyTypeArrayAddItem(const std::optional<std::vector<T>>& array, T item) {
        std::vector<T> out = array ? *array : std::vector<T>{};
        out.push_back(std::move(item));
        return out;
    }
    template <typename T>
    static std::vector<T> AnyTypeArrayAddItem(const std::vector<T>& array, T item) {
        std::vector<T> out = array;
        out.push_back(std::move(item));
        return out;
    }

    /// "x*y*z" (or "(x,y,z)" with brackets) as a vector; fewer than three numbers throws FormatError.
    static engine::Vector3 StringToVector3(std::string_view str, char split, bool haveBrackets);

    /// The text without the white space around it: spaces, tabs, line breaks, vertical tabs, form
    /// feeds, and the Unicode spaces in UTF-8 (no-break U+00A0, ideographic U+3000, U+2000..U+200A,
    /// U+202F, U+205F, U+1680, U+0085, U+2028, U+2029) and the byte order mark U+FEFF.
    static std::string_view Trim(std::string_view text);

    // ---- numbers as the player reads them ----

    /// The suffix of a place: "st" for 1, "nd" for 2, "rd" for 3, "th" for any other.
    static const char* OrdinalSuffix(int place) {
        return place == 1 ? "st" : place == 2 ? "nd" : place == 3 ? "rd" : "th";
    }
    /// Seconds split as the race's clocks show them: the whole seconds and the hundredths
    /// (truncated, so every clock of one moment shows the same time).
    static void SplitHundredths(float seconds, int& whole, int& hundredths) {
        whole = static_cast<int>(seconds);
        hundredths = static_cast<int>((seconds - static_cast<float>(whole)) * 100.0f);
    }

    /// Calls fn(piece) for every piece of `str` split at `split` (an empty text gives one empty piece).
    template <typename Fn>
    static void ForEachPiece(std::string_view str, char split, Fn&& fn) {
        size_t start = 0;
        while (true) {
            size_t end = str.find(split, start);
            if (end == std::string_view::npos) {
                fn(str.substr(start));
                return;
            }
            fn(str.substr(start, end - start));
            start = end + 1;
        }
    }
};

// ---- templates ----

template <typename T>
T ConvertTool::ChangeType(std::string_view text) {
    if constexpr (std::is_same_v<T, int>) {
        return ParseInt(text);
    } else if constexpr (std::is_same_v<T, float>) {
        return ParseFloat(text);
    } else if constexpr (std::is_same_v<T, bool>) {
        return ParseBool(text);
    } else {
        static_assert(std::is_same_v<T, std::string>, "lists hold int, float, bool or text");
        return std::string(text);
    }
}

template <typename T>
std::optional<std::vector<T>> ConvertTool::StringToAnyTypeArray(std::string_view str, char split) {
    if (str.empty()) return std::nullopt;
    std::vector<T> out;
    ForEachPiece(str, split, [&](std::string_view piece) { out.push_back(ChangeType<T>(piece)); });
    return out;
}

template <typename T>
std::string ConvertTool::AnyTypeArrayToString(const std::vector<T>& array, std::string_view split) {
    std::string out;
    for (size_t i = 0; i < array.size(); ++i) {
        if (i > 0) out += split;
        if constexpr (std::is_same_v<T, bool>) {
            out += array[i] ? "True" : "False";
        } else {
            out += ToText(array[i]);
        }
    }
    return out;
}
