/*
 * Writes game events to the analytics log under "design" and counts the skills used in a race. An
 * event's text is its kind's name joined directly to the value. Init has to run first, as earlier
 * events are dropped with a warning. The state is static, so the skill counts run on until
 * initUseSkill clears them.
 */
#include "services/GAManager.h"

#include <array>

#include "engine/Log.h"
#include "platform/AnalyticsLog.h"

namespace {
// Indexed by the value of GA_EventType, so the order must match the enum: buyRole is 4 and stands
// fifth.
constexpr std::array<const char*, 17> kNames = {
    "goLevel",
    "gamematerials",
    "gamevideo",
    "gamevideoCom",
    "buyRole",
    "Gift_Strengh",
    "signIn",
    "signInVideo",
    "GoldEgg",
    "GoldEggVideo",
    "FortuneWheel",
    "FortuneWheelVideo",
    "FortuneWheel2Video",
    "Gift_Video",
    "Gift_Reborn_Video",
    "Strength_Buy",
    "Strength_Video",
};
}  // namespace

const char* GAManager::Name(GA_EventType e) {
    const auto i = static_cast<size_t>(e);
    return i < kNames.size() ? kNames[i] : "";
}

void GAManager::Init() {
    if (init_) return;
    init_ = true;
    engine::Log::Infof("analytics: design events go to {}", platform::AnalyticsLog::Path());
}

void GAManager::CallEvent(GA_EventType e, std::string_view value) {
    CallEvent(Name(e), value);
}

void GAManager::CallEvent(std::string_view name, std::string_view value) {
    const std::string event = std::string(name) + std::string(value);
    if (!init_) {
        engine::Log::Warningf("analytics not started: {} dropped", event);
        return;
    }
    platform::AnalyticsLog::Append("design", event);
}

void GAManager::CallEventList(GA_EventType e, std::string_view value, std::string_view fields) {
    const std::string event = std::string(Name(e)) + std::string(value);
    if (!init_) {
        engine::Log::Warningf("analytics not started: {} dropped", event);
        return;
    }
    platform::AnalyticsLog::Append("design", event, PropsStringToDict(fields));
}

std::map<std::string, std::string> GAManager::PropsStringToDict(std::string_view text) {
    std::map<std::string, std::string> out;
    size_t start = 0;
    // A start equal to the size still gives one last, empty line, which is skipped; the next start
    // lies past the end and stops the loop.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(start, end - start);
        // Splits at the first "=", so "k=a=b" gives k the value "a=b", while "=x" and "b=" are
        // skipped.
        const size_t eq = line.find('=');
        if (eq != std::string_view::npos && eq > 0 && eq + 1 < line.size())
            out.emplace(std::string(line.substr(0, eq)), std::string(line.substr(eq + 1)));
        start = end + 1;
    }
    return out;
}

void GAManager::initUseSkill() {
    useShield = useSpeedup = useFlyBomb = 0;
}

void GAManager::AddUseSkill(int type) {
    switch (type) {
        case 0:
            ++useShield;
            break;
        case 1:
            ++useSpeedup;
            break;
        case 2:
            ++useFlyBomb;
            break;
        default:
            break;
    }
}

// The result has the line format PropsStringToDict reads, so it can serve as the fields of
// CallEventList.
std::string GAManager::GetSkill() {
    return "useShield=" + std::to_string(useShield) + "\nuseSpeedup=" + std::to_string(useSpeedup) +
           "\nuseFlyBomb=" + std::to_string(useFlyBomb);
}
