#pragma once
// The looks of the scenery themes: sky, light and fog, ground, road trim and what grows or
// stands beside the road. "Environment/<name>" picks a theme by name.
#include <string_view>

#include "engine/Math.h"
#include "engine/render/Mesh.h"

namespace content {

enum class Theme { City, Forest, Desert, Snow, Seaside };

/// A theme by scenery name ("City", "Forest", "Desert", "Snow", "Seaside"; letter case and
/// words around them do not matter; anything else gets a theme chosen by the name's hash).
Theme ThemeFromName(std::string_view name);

struct ThemeLook {
    engine::Color skyTop, skyHorizon, skyGround, fog, ambient, sun;
    engine::Vector3 sunEuler;  // the sun's direction as Euler angles (pitch, yaw)
    float fogStart, fogEnd;
    engine::Color32 ground, groundAlt, shoulder;
    engine::Color32 asphalt, kerbA, kerbB, barrier, barrierAlt, line;
    float hills;  // height of the rolling ground far from the road
    bool water;   // a sea around the land
};

const ThemeLook& Look(Theme t);

}  // namespace content
