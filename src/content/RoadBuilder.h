#pragma once
// The road model built from the track path: an asphalt ribbon from offset -20 to 20 with lane
// marks, kerbs, verges and barriers, and the start and finish gate, cut into pieces of about a
// hundred units so the camera draws only the pieces it sees.
#include <string_view>

#include "content/Themes.h"
#include "content/TrackGeometry.h"
#include "engine/GameObject.h"

namespace content {

engine::GameObject* BuildRoad(const TrackGeometry& track, Theme theme, std::string_view name,
                              engine::Transform* parent);

}  // namespace content
