/*
 * Checks how MiniJson turns text into json values and values back into text. Rows pair an input
 * with the exact kind, value or text expected, and the failure messages carry the input or the
 * output so that a failing row can be found. Reading gives a result that must be tested before it
 * is dereferenced, since text that is not JSON gives none. Some tests chain both directions: a
 * whole float is written without a point and so comes back as an integer, which is why they
 * compare numbers or text.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "progress/MiniJson.h"

namespace {

using nlohmann::json;

TEST(MiniJson, NumbersReadByTheRecordsRules) {
    struct Case {
        const char* text;
        json::value_t kind;
        double value;
    };
    // An integer outside the 32-bit range is still valid JSON: it keeps the integer kind but reads
    // as 0, neither clamped nor turned into a float. Fractions pass through float, so 0.1 must
    // equal the double nearest to 0.1f, not the double 0.1.
    const Case cases[] = {
        {"7", json::value_t::number_integer, 7},
        {"-2147483648", json::value_t::number_integer, -2147483648.0},
        {"2147483647", json::value_t::number_integer, 2147483647.0},
        {"2147483648", json::value_t::number_integer, 0},  // past 32 bits
        {"-2147483649", json::value_t::number_integer, 0},
        {"638000000000000000", json::value_t::number_integer, 0},       // 18 digits
        {"99999999999999999999999", json::value_t::number_integer, 0},  // past 64 bits
        {"1.5", json::value_t::number_float, 1.5},
        {"0.1", json::value_t::number_float, static_cast<double>(0.1f)},
        {"2e3", json::value_t::number_float, 2000},
        // Past the float range: the largest float of the sign; below it: 0.
        {"3.5e38", json::value_t::number_float, std::numeric_limits<float>::max()},
        {"-1e60", json::value_t::number_float, -std::numeric_limits<float>::max()},
        {"1e-60", json::value_t::number_float, 0},
    };
    for (const auto& c : cases) {
        auto v = MiniJson::Deserialize(c.text);
        ASSERT_TRUE(v) << c.text;
        EXPECT_EQ(v->type(), c.kind) << c.text;
        EXPECT_EQ(v->get<double>(), c.value) << c.text;
    }
}

TEST(MiniJson, FloatsAreWrittenShortestAndWholeOnesWithoutPoint) {
    struct Case {
        float value;
        const char* text;
    };
    // Negative zero loses its sign, and infinity and NaN, which JSON cannot express, become 0.
    const Case cases[] = {
        {1.0f, "1"},           {0.0f, "0"},
        {-0.0f, "0"},          {0.5f, "0.5"},
        {0.1f, "0.1"},         {-3.25f, "-3.25"},
        {100000.0f, "100000"}, {1e-7f, "1e-07"},
        {3e9f, "3e+09"},       {std::numeric_limits<float>::infinity(), "0"},
        {std::nanf(""), "0"},
    };
    for (const auto& c : cases) {
        std::string out;
        MiniJson::AppendFloat(out, c.value);
        EXPECT_EQ(out, c.text) << c.value;
    }
    // Every float written reads back as the same float (an int when it is whole).
    for (float f : {0.1f, 0.3f, 1.0f / 3.0f, 123.456f, 1e-7f, 3e9f, 16777217.0f, -0.75f, 2147483520.0f}) {
        std::string out;
        MiniJson::AppendFloat(out, f);
        auto back = MiniJson::Deserialize(out);
        ASSERT_TRUE(back) << out;
        // 16777217 already rounds to 16777216 as a float. 2147483520 is the largest float below
        // 2^31, so it still fits the integer range when written as plain digits, while 3e9
        // survives because its exponent makes it read as a float.
        EXPECT_EQ(static_cast<float>(back->get<double>()), f) << out;
    }
}

TEST(MiniJson, WritesWithoutWhiteSpaceAndReadsItsOwnText) {
    json record = json::object();
    record["Item"] = {{"Coin", 500}, {"Jewel", 20}};
    record["SoundVolume"] = static_cast<double>(1.0f);
    record["MusicVolume"] = static_cast<double>(0.25f);
    record["IsNewPlayer"] = true;
    record["Name"] = "车手 \"Ace\"\n\\ 🏎";
    record["LevelStarState"] = "3|2|1";
    std::string text = MiniJson::Serialize(record);
    // Names come out sorted, whatever the order of assignment, because json keeps its objects in
    // an ordered map. Text outside ASCII stays as UTF-8; the quote, line break and backslash are
    // escaped.
    EXPECT_EQ(text, R"({"IsNewPlayer":true,"Item":{"Coin":500,"Jewel":20},"LevelStarState":"3|2|1",)"
                    R"("MusicVolume":0.25,"Name":"车手 \"Ace\"\n\\ 🏎","SoundVolume":1})");

    auto back = MiniJson::Deserialize(text);
    ASSERT_TRUE(back);
    EXPECT_EQ((*back)["Name"], record["Name"]);
    EXPECT_TRUE((*back)["SoundVolume"].is_number_integer());  // 1.0 came back as 1
    EXPECT_EQ(MiniJson::Serialize(*back), text);
}

TEST(MiniJson, InvalidUtf8IsWrittenAsReplacementCharacters) {
    // The literal is split after \xFF because a hex escape takes as many hex digits as follow, and
    // b is one.
    std::string text = MiniJson::Serialize(json{{"k",
                                                 "a\xFF"
                                                 "b"}});
    EXPECT_EQ(text,
              "{\"k\":\"a\xEF\xBF\xBD"
              "b\"}");
}

TEST(MiniJson, ALoneSurrogateEscapeReadsAsTheReplacementCharacter) {
    const std::string fffd = "\xEF\xBF\xBD";
    struct Case {
        const char* text;
        std::string name;
    };
    // Raw strings leave the backslashes for the parser to see. In the third row the first half
    // stands alone and the next two form U+10000.
    const Case cases[] = {
        {R"({"n":"a\ud800b"})", "a" + fffd + "b"},
        {R"({"n":"\udc00"})", fffd},
        {R"({"n":"\ud800\ud800\udc00"})", fffd + "\xF0\x90\x80\x80"},  // a lone half, then a pair
        {R"({"n":"\ud83c\udfce"})", "\xF0\x9F\x8F\x8E"},               // a pair stays what it is
        {R"({"n":"\\ud800"})", "\\ud800"},                             // an escaped backslash, no escape
        {R"({"\ud800":1})", ""},                                       // in a name too
    };
    for (const auto& c : cases) {
        auto v = MiniJson::Deserialize(c.text);
        ASSERT_TRUE(v) << c.text;
        // An empty name marks the row whose escape is in the member's name, so the name is looked
        // up instead of a value.
        if (c.name.empty()) {
            EXPECT_TRUE(v->contains(fffd)) << c.text;
        } else {
            EXPECT_EQ((*v)["n"], c.name) << c.text;
        }
    }
}

TEST(MiniJson, TextsThatAreNotJsonGiveNoValue) {
    // The byte \xFF is refused on reading, though writing replaces it.
    for (const char* bad :
         {"", "{", "{\"a\":}", "{\"a\":1,}", "nul", "{\"a\":\"\xFF\"}", "[1 2]", "01", "{} {}"}) {
        EXPECT_FALSE(MiniJson::Deserialize(bad)) << bad;
    }
    // The depth limit is inclusive: kMaxDepth nested arrays are read, one more gives no value.
    std::string deep(MiniJson::kMaxDepth + 1, '[');
    deep += std::string(MiniJson::kMaxDepth + 1, ']');
    EXPECT_FALSE(MiniJson::Deserialize(deep));
    std::string fits(MiniJson::kMaxDepth, '[');
    fits += std::string(MiniJson::kMaxDepth, ']');
    EXPECT_TRUE(MiniJson::Deserialize(fits));
    // A repeated name keeps its last value; white space between tokens is allowed on reading.
    EXPECT_EQ(MiniJson::Serialize(*MiniJson::Deserialize(" { \"a\" : 1 , \"a\" : 2 } ")), "{\"a\":2}");
}

}  // namespace
