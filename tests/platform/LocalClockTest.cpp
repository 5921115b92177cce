// The local clock's stored form and the clock a test sets.
#include <gtest/gtest.h>

#include "platform/LocalClock.h"

namespace {

TEST(LocalClockTest, StoredFormReadsBackAndRejectsOtherTexts) {
    const platform::LocalDateTime t{2024, 2, 29, 23, 5, 9};
    EXPECT_EQ(t.ToText(), "2024-02-29 23:05:09");
    auto back = platform::LocalDateTime::FromText(t.ToText());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->DayNumber(), 20240229);
    EXPECT_EQ(back->minute, 5);
    for (const char* bad : {"", "3/1/2024 11:05:09 PM", "2023-02-29 10:00:00", "2024-13-01 10:00:00",
                            "2024-01-01 24:00:00", "2024-01-01 10:00:00 ", "2024-01-01T10:00:00"}) {
        EXPECT_FALSE(platform::LocalDateTime::FromText(bad)) << bad;
    }
}

TEST(LocalClockTest, ASetClockReplacesTheSystemsUntilCleared) {
    platform::SetLocalClock([] { return platform::LocalDateTime{2030, 1, 2, 3, 4, 5}; });
    EXPECT_EQ(platform::LocalNow().ToText(), "2030-01-02 03:04:05");
    platform::SetLocalClock({});
    EXPECT_GT(platform::LocalNow().year, 2000);
}

}  // namespace
