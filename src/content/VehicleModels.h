#pragma once
// Traffic and the track's things: the slow cars "NormalCar1".."NormalCar5" and
// "NormalNPCCar1".."NormalNPCCar4", pick-ups (coins, item boxes, speed pads, gift boxes, eggs),
// obstacles and the weapons in flight. Every model is one shared mesh (plus a blob shadow) so
// a road full of them draws in a handful of instanced calls.
#include <string_view>

#include "engine/GameObject.h"
#include "engine/render/Mesh.h"

namespace content {

/// Index 1..5 for "NormalCar", 1..4 for "NormalNPCCar" (npc = true).
engine::GameObject* BuildTrafficCar(int index, bool npc, std::string_view name, engine::Transform* parent);

/// The mesh of a named track thing ("CoinProp", "RandomProp", "MissileBehaviour", ...), or
/// nullptr when there is no model of that name.
engine::MeshPtr PropMesh(std::string_view name);
/// The track thing as an object: its mesh, and a spin or bob where the thing moves by itself.
engine::GameObject* BuildProp(std::string_view name, engine::Transform* parent);
/// Every name BuildProp knows.
const std::vector<std::string>& PropNames();

}  // namespace content
