#pragma once
// The two events of the attribution service: revenue after a purchase, and a watched video.
#include <string_view>

class AttributionReporter {
public:
    /// The revenue event, in USD (`des` describes the purchase for the caller's log; it is not sent).
    static void incomeEvent(double value, std::string_view des);
    /// A rewarded video was closed.
    static void BuriedPointEvent();
};
