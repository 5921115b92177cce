// Value and list conversions, model ids and the small helpers.
#include <gtest/gtest.h>

#include "data/ConvertTool.h"
#include "data/IDTool.h"
#include "support/EngineFixture.h"

namespace {

// Writing and reading use the same separators, but the two directions are not mirror images: an
// empty list writes as "", while reading "" gives no list at all, as the next case shows.
TEST(ConvertTool, ListsRoundTrip) {
    EXPECT_EQ(ConvertTool::AnyTypeArrayToString(std::vector<int>{1, 2, 3}, "|"), "1|2|3");
    EXPECT_EQ(ConvertTool::AnyTypeArrayToString(std::vector<int>{}, "|"), "");
    // An absent list stays absent rather than turning into the empty text that an empty list
    // gives, so callers can tell the two apart.
    EXPECT_EQ(ConvertTool::AnyTypeArrayToString(std::optional<std::vector<int>>{}, "|"), std::nullopt);
    EXPECT_EQ(ConvertTool::StringToAnyTypeArray<int>("1|2|3", '|'), (std::vector<int>{1, 2, 3}));
    // Empty pieces between separators are kept for strings, so "a^^b" has three pieces. Dropping
    // them would shift the position of every later field.
    EXPECT_EQ(ConvertTool::StringToAnyTypeArray<std::string>("a^^b", '^'),
              (std::vector<std::string>{"a", "", "b"}));
    EXPECT_EQ(ConvertTool::StringToAnyTypeList<float>("0.5*-2*1e3", '*'),
              (std::vector<float>{0.5f, -2.0f, 1000.0f}));
}

TEST(ConvertTool, EmptyTextIsNoListAndEmptyPieceIsAnError) {
    EXPECT_EQ(ConvertTool::StringToAnyTypeArray<int>("", '|'), std::nullopt);
    EXPECT_EQ(ConvertTool::StringToAnyTypeArray<std::string>("", '|'), std::nullopt);
    EXPECT_THROW(ConvertTool::StringToAnyTypeArray<int>("1||3", '|'), FormatError);
    // A trailing separator opens one more piece: "1|" is "1" and an empty text, and the empty one
    // is no number.
    EXPECT_THROW(ConvertTool::StringToAnyTypeArray<float>("1|", '|'), FormatError);
}

// The comparison is exact, with no tolerance: a value such as 1/3 must be written with enough
// digits to give the same float again, yet 2 and 0.1 may not grow extra ones.
TEST(ConvertTool, FloatsWriteTheShortestTextThatReadsBack) {
    for (float f : {0.1f, 1.0f / 3.0f, 12.5f, -0.0f, 3.4e38f, 1e-7f}) {
        std::string text = ConvertTool::ToText(f);
        EXPECT_EQ(ConvertTool::ParseFloat(text), f) << text;
    }
    EXPECT_EQ(ConvertTool::ToText(2.0f), "2");
    EXPECT_EQ(ConvertTool::ToText(0.1f), "0.1");
}

TEST(ConvertTool, AddItemLeavesTheInputAlone) {
    // No list counts as an empty one here, so adding 5 gives a list of just that item.
    EXPECT_EQ(ConvertTool::AnyTypeArrayAddItem<int>(std::nullopt, 5), std::vector<int>{5});
    std::vector<int> old{1, 2};
    EXPECT_EQ(ConvertTool::AnyTypeArrayAddItem(old, 3), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(old, (std::vector<int>{1, 2}));
}

// The flag tells whether the text is wrapped in brackets. Fields past the third are ignored, but
// fewer than three are an error rather than being filled with zeros.
TEST(ConvertTool, Vector3) {
    EXPECT_EQ(ConvertTool::StringToVector3("1*2.5*-3", '*', false), engine::Vector3(1, 2.5f, -3));
    EXPECT_EQ(ConvertTool::StringToVector3("(1,2,3)", ',', true), engine::Vector3(1, 2, 3));
    EXPECT_EQ(ConvertTool::StringToVector3("1*2*3*4", '*', false), engine::Vector3(1, 2, 3));
    EXPECT_THROW(ConvertTool::StringToVector3("1*2", '*', false), FormatError);
}

// One row serves both the integer and the float tables. The double holds every int exactly, and it
// is not looked at when the text is expected to fail.
struct ValueCase {
    const char* text;
    bool valid;
    double value;
};

TEST(ConvertTool, IntegerParsing) {
    // Some literals are split because a hex escape takes in every hex digit that follows: "\xA05"
    // would be read as one escape instead of a byte and the digit 5. 9999999999 is past the
    // largest int, 2147483647, and must throw rather than wrap. Blanks may surround the number but
    // not part the sign from its digits.
    const ValueCase cases[] = {{"42", true, 42},
                               {" -7 ", true, -7},
                               {"\n12", true, 12},
                               {"+3", true, 3},
                               {"", false, 0},
                               {"1.5", false, 0},
                               {"12a", false, 0},
                               {"9999999999", false, 0},
                               {"+-1", false, 0},
                               {"- 1", false, 0},
                               // No-break, ideographic, thin and byte order mark around the number.
                               {"\xC2\xA0"
                                "5\xC2\xA0",
                                true, 5},
                               {"\xE3\x80\x80"
                                "6\xE3\x80\x80",
                                true, 6},
                               {"\xE2\x80\x89-8", true, -8},
                               {"\xEF\xBB\xBF"
                                "9",
                                true, 9},
                               // A broken or other character beyond ASCII is no blank.
                               {"\xC2"
                                "5",
                                false, 0},
                               {"5\xE2\x80\x8B", false, 0}};
    for (const auto& c : cases) {
        if (c.valid) {
            EXPECT_EQ(ConvertTool::ParseInt(c.text), static_cast<int>(c.value)) << c.text;
        } else {
            EXPECT_THROW(ConvertTool::ParseInt(c.text), FormatError) << c.text;
        }
    }
}

TEST(ConvertTool, NumberAndBoolParsing) {
    // "nan", "inf" and "0x10" are refused although the C library's strtof would read them, so
    // swapping in a plain strtof call would break these rows.
    const ValueCase numbers[] = {{"3.5", true, 3.5},
                                 {" 2 ", true, 2},
                                 {"-0.25", true, -0.25},
                                 {".5", true, 0.5},
                                 {"1e2", true, 100},
                                 {"", false, 0},
                                 {"3,5", false, 0},
                                 {"nan", false, 0},
                                 {"inf", false, 0},
                                 {"1.2.3", false, 0},
                                 {"0x10", false, 0},
                                 {"3.5e38", false, 0},  // past the float range: a fault, never 0
                                 {"\xC2\xA0"
                                  "2.5\xE3\x80\x80",
                                  true, 2.5}};
    for (const auto& c : numbers) {
        if (c.valid) {
            EXPECT_FLOAT_EQ(ConvertTool::ParseFloat(c.text), static_cast<float>(c.value)) << c.text;
        } else {
            EXPECT_THROW(ConvertTool::ParseFloat(c.text), FormatError) << c.text;
        }
    }
    // Letter case and surrounding blanks do not matter, but only the words count: "1" is an error,
    // not true.
    EXPECT_TRUE(ConvertTool::ParseBool(" TRUE "));
    EXPECT_FALSE(ConvertTool::ParseBool("False"));
    EXPECT_THROW(ConvertTool::ParseBool("1"), FormatError);
    EXPECT_THROW(ConvertTool::ParseBool(""), FormatError);
}

// The last two digits are the level and what stands before them is the type, which may have more
// than one digit: 1203 is type 12, level 3. Level 0 is a legal answer.
TEST(IDTool, ModelIds) {
    EXPECT_EQ(IDTool::GetModelType(1203), 12);
    EXPECT_EQ(IDTool::GetModelLevel(1203), 3);
    EXPECT_EQ(IDTool::GetModelLevel(300), 0);
}

}  // namespace
