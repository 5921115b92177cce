#pragma once
// The particle effects, as templates by the names the race plays them by: the car effects of
// power-ups and hits ("FX_wudijiasu01_hg" speed-up, "FX_hudun02" shield, ...), the skid traces
// "FX_taihen01" and wheel sparks "FX_huohua02", and one-shot scene effects ("explosion",
// "FX_baozha01_hg", "CoinSparkle"). Each plays when it is activated.

#include <functional>
#include <string>

#include "engine/Pool.h"

namespace content {

/// Gives the race camera's two screen effects their look: speed lines rushing past (shown while
/// a speed-up runs) and a lightning flash. Both are children of the camera, switched on and off
/// by the race.
void DecorateCameraEffects(engine::GameObject* speedLines, engine::GameObject* lightning);

/// Hands each effect's name and builder to `add` (which registers it, or not).
void RegisterEffects(const std::function<void(std::string, engine::Templates::Builder)>& add);

}  // namespace content
