/*
 * Turns the level map's text resource into one position per button. Load fetches the text and
 * Parse has it read, logs the problems found and puts a place on a computed wave wherever the text
 * gave none.
 */
#include "ui/LevelMapLayout.h"

#include <cmath>

#include "data/LevelItemJsonData.h"
#include "engine/Log.h"
#include "engine/Resources.h"

namespace level_map {
namespace {

/// The fallback road: room at either end, a wave of this height and this many buttons a period.
constexpr float kEndMargin = 170.0f;
constexpr float kWaveHeight = 110.0f;
constexpr float kWavePeriod = 7.0f;

}  // namespace

engine::Vector3 FallbackPosition(int index, int levels) {
    // The buttons spread evenly between the margins: with 11 levels the step is 766, from x 170 to
    // 7830. A single level gets step 0, which avoids dividing by zero.
    const float step =
        levels > 1 ? (kContentLength - 2.0f * kEndMargin) / static_cast<float>(levels - 1) : 0.0f;
    const float x = kEndMargin + step * static_cast<float>(index);
    // A full sine wave takes 7 buttons, so indices 0 and 7 both stand on the middle line.
    const float y = kWaveHeight * std::sin(6.2831853f * static_cast<float>(index) / kWavePeriod);
    return {x, y, 0.0f};
}

Layout Parse(const std::optional<std::string>& text, int levels) {
    Layout layout;
    const Places read = ReadPlaces(text, levels);
    for (const std::string& problem : read.problems)
        engine::Log::Errorf("level map: {}; the buttons concerned stand on the fallback road", problem);
    layout.positions.reserve(read.places.size());
    for (size_t i = 0; i < read.places.size(); ++i) {
        if (read.places[i]) {
            layout.positions.push_back(*read.places[i]);
        } else {
            layout.positions.push_back(FallbackPosition(static_cast<int>(i), levels));
            ++layout.fallbackCount;
        }
    }
    return layout;
}

Layout Load(int levels) {
    return Parse(engine::Resources::LoadText(kResource), levels);
}

}  // namespace level_map
