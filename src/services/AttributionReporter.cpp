/*
 * Writes the attribution events to the analytics log, revenue as text with a fixed currency, so
 * 4.99 is logged as "4.99".
 */
#include "services/AttributionReporter.h"

#include <fmt/format.h>

#include "platform/AnalyticsLog.h"

void AttributionReporter::incomeEvent(double value, std::string_view /*des*/) {
    platform::AnalyticsLog::Append("attribution", "revenue",
                                   {{"revenue", fmt::format("{}", value)}, {"currency", "USD"}});
}

void AttributionReporter::BuriedPointEvent() {
    platform::AnalyticsLog::Append("attribution", "ad_watched");
}
