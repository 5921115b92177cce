#pragma once
// The scenery of a theme around a track: sky, sun and fog; the ground, which meets the road at
// its verges and rolls into hills away from it; things beside the road and landmarks in the
// distance (never on the road); for the seaside, the sea. Everything is merged into a few
// meshes per area of the map.
#include <string_view>

#include "content/Themes.h"
#include "content/TrackGeometry.h"
#include "engine/GameObject.h"

namespace content {

/// The ground's height at a place (metres above the track's lowest point and so on): the
/// road's height near the road, hills away from it.
float GroundHeight(const TrackGeometry& track, Theme theme, float x, float z);

engine::GameObject* BuildScenery(const TrackGeometry& track, Theme theme, std::string_view name,
                                 engine::Transform* parent);

/// Puts the theme's sky, fog, ambient light and sun in place (the sun as a child of `parent`).
void ApplyLighting(Theme theme, engine::Transform* parent);

}  // namespace content
