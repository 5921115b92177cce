#pragma once
// The places of the level map's buttons, read from the text resource "Data/LevelItemJsonData": a
// JSON object with one key per level button, "level0", "level1", ..., each a local position
// "x|y|z" along the 8000-unit strip (x from its left end, y up from its middle line).
//
// A resource that is missing or is not a JSON object, a key that is missing, and a value that is
// not three numbers are each logged once; the buttons concerned stand on the fallback road, a
// gentle wave across the strip at the place of their number, so the map stays usable.
#include <optional>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace level_map {

/// The strip's length and its visible length in the layout's own terms (design units).
inline constexpr float kContentLength = 8000.0f;
inline constexpr float kVisibleLength = 800.0f;

struct Layout {
    /// One place per level, level 1 first.
    std::vector<engine::Vector3> positions;
    /// Levels placed on the fallback road.
    int fallbackCount = 0;
};

/// The places for `levels` buttons from the resource's text (none: the resource is missing).
Layout Parse(const std::optional<std::string>& text, int levels);
/// Parse() of the shipped resource.
Layout Load(int levels);
/// The fallback road's place for button `index` of `levels`.
engine::Vector3 FallbackPosition(int index, int levels);

}  // namespace level_map
