/*
 * Turns the map's JSON text into one position per level. Load fetches the text and hands it to
 * Parse, which looks up a key for each level and lets ReadPosition check the value. A level
 * without a usable value gets FallbackPosition instead, so the result has exactly as many places
 * as levels were asked for, in level order.
 */
#include "ui/LevelMapLayout.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "data/ConvertTool.h"
#include "engine/Log.h"
#include "engine/Resources.h"

namespace level_map {
namespace {

constexpr const char* kResource = "Data/LevelItemJsonData";
/// The fallback road: room at either end, a wave of this height and this many buttons a period.
constexpr float kEndMargin = 170.0f;
constexpr float kWaveHeight = 110.0f;
constexpr float kWavePeriod = 7.0f;

/// "x|y|z" as three finite numbers, or nothing.
std::optional<engine::Vector3> ReadPosition(const nlohmann::json& value) {
    if (!value.is_string()) return std::nullopt;
    const std::string& text = value.get_ref<const std::string&>();
    std::optional<std::vector<float>> parts;
    try {
        parts = ConvertTool::StringToAnyTypeArray<float>(text, '|');
    } catch (const std::exception&) {
        return std::nullopt;
    }
    if (!parts || parts->size() != 3) return std::nullopt;
    for (float v : *parts) {
        if (!std::isfinite(v)) return std::nullopt;
    }
    return engine::Vector3((*parts)[0], (*parts)[1], (*parts)[2]);
}

}  // namespace

engine::Vector3 FallbackPosition(int index, int levels) {
    // With 21 levels the step is (8000 - 340) / 20 = 383 units. A single level has no gap to
    // divide by and stands at the left margin.
    const float step =
        levels > 1 ? (kContentLength - 2.0f * kEndMargin) / static_cast<float>(levels - 1) : 0.0f;
    const float x = kEndMargin + step * static_cast<float>(index);
    // Buttons 0 and 7 both lie on the middle line, one full wave apart.
    const float y = kWaveHeight * std::sin(6.2831853f * static_cast<float>(index) / kWavePeriod);
    return {x, y, 0.0f};
}

Layout Parse(const std::optional<std::string>& text, int levels) {
    Layout layout;
    layout.positions.reserve(static_cast<size_t>(std::max(0, levels)));
    nlohmann::json doc;
    if (!text) {
        engine::Log::Errorf("level map: {} is missing; the levels stand on the fallback road", kResource);
    } else {
        // With exceptions off, broken text yields a discarded value, which is no object and so
        // takes the branch below.
        doc = nlohmann::json::parse(*text, nullptr, false);
        if (!doc.is_object()) {
            engine::Log::Errorf("level map: {} is not a JSON object; the levels stand on the fallback road",
                                kResource);
            // An empty document makes the loop skip its lookups, so a bad resource is logged once
            // and not again for each level.
            doc = nlohmann::json();
        }
    }
    for (int i = 0; i < levels; ++i) {
        const std::string key = "level" + std::to_string(i);
        std::optional<engine::Vector3> p;
        if (doc.is_object()) {
            auto it = doc.find(key);
            if (it == doc.end()) {
                engine::Log::Errorf("level map: no place for level {} (key {})", i + 1, key);
            } else if (!(p = ReadPosition(*it))) {
                engine::Log::Errorf("level map: the place of level {} ({}: {}) is not three numbers", i + 1,
                                    key, it->dump());
            }
        }
        if (!p) {
            p = FallbackPosition(i, levels);
            ++layout.fallbackCount;
        }
        layout.positions.push_back(*p);
    }
    return layout;
}

Layout Load(int levels) {
    return Parse(engine::Resources::LoadText(kResource), levels);
}

}  // namespace level_map
