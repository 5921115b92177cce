#pragma once
// The level map's layout "Data/LevelItemJsonData": a JSON object with one key per level button,
// "level0", "level1", ..., each a local position "x|y|z" (three numbers) along the map's strip.
// The map (ui/LevelMapLayout) places its buttons from it; the release data check refuses a
// layout that misses a level or holds anything but three numbers for one.
#include <optional>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace level_map {

inline constexpr const char* kResource = "Data/LevelItemJsonData";

struct Places {
    /// One entry per level, level 1 first; nothing where the layout gives no usable place.
    std::vector<std::optional<engine::Vector3>> places;
    /// What is wrong with the layout, one line each ("no place for level 3 (key level2)").
    std::vector<std::string> problems;
};

/// The places of `levels` buttons in the layout's text (none: the resource is missing).
Places ReadPlaces(const std::optional<std::string>& text, int levels);

}  // namespace level_map

/// The release check of the shipped layout against the level table: one line per fault, each
/// starting with the resource's name.
std::vector<std::string> CheckLevelMapData();
