// The local clock's stored form and the clock a test sets.
#include <gtest/gtest.h>

#include "platform/LocalClock.h"

namespace {

TEST(LocalClockTest, StoredFormReadsBackAndRejectsOtherTexts) {
    const platform::LocalDateTime t{2024, 2, 29, 23, 5, 9};
    EXPECT_EQ(t.ToText(), "2024-02-29 23:05:09");
    auto back = platform::LocalDateTime::FromText(t.ToText());
    ASSERT_TRUE(back);
    // The day number is year * 10000 + month * 100 + day.
    EXPECT_EQ(back->DayNumber(), 20240229);
    EXPECT_EQ(back->minute, 5);
    // Besides other layouts, these include dates and times that do not exist: 29 February in a
    // common year, month 13 and hour 24. A trailing blank is enough to be refused.
    for (const char* bad : {"", "3/1/2024 11:05:09 PM", "2023-02-29 10:00:00", "2024-13-01 10:00:00",
                            "2024-01-01 24:00:00", "2024-01-01 10:00:00 ", "2024-01-01T10:00:00"}) {
        EXPECT_FALSE(platform::LocalDateTime::FromText(bad)) << bad;
    }
}

TEST(LocalClockTest, TicksCountHundredNanosecondsFromYearOne) {
    struct Case {
        platform::LocalDateTime time;
        int64_t ticks;
    };
    // A second is 10,000,000 ticks. 1970 begins 719,162 days after year one, and that times 86,400
    // seconds gives the second value. Each case is checked in both directions.
    const Case cases[] = {
        {{1, 1, 1, 0, 0, 0}, 0},
        {{1970, 1, 1, 0, 0, 0}, 621355968000000000},
        {{2024, 1, 1, 0, 0, 0}, 638396640000000000},
        {{2024, 2, 29, 23, 59, 59}, 638448479990000000},  // a leap day, a second before March
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.time.Ticks(), c.ticks) << c.time.ToText();
        EXPECT_EQ(platform::LocalDateTime::FromTicks(c.ticks).ToText(), c.time.ToText()) << c.ticks;
    }
    // Parts of a second are cut off.
    EXPECT_EQ(platform::LocalDateTime::FromTicks(638396640000000000 + 9'999'999).ToText(),
              "2024-01-01 00:00:00");
}

TEST(LocalClockTest, ASetClockReplacesTheSystemsUntilCleared) {
    platform::SetLocalClock([] { return platform::LocalDateTime{2030, 1, 2, 3, 4, 5}; });
    EXPECT_EQ(platform::LocalNow().ToText(), "2030-01-02 03:04:05");
    // An empty function brings the system's clock back. Without this the set time would stay for
    // later tests in the process.
    platform::SetLocalClock({});
    EXPECT_GT(platform::LocalNow().year, 2000);
}

}  // namespace
