#pragma once
// What the character builders share: the look of each kind, the helpers that put primitives into a
// mesh builder, and the meshes of karts, drivers and robots (made once per kind and level, then
// shared by every instance). Used only by the character files of this folder.
#include <array>

#include "content/ContentMaterials.h"
#include "engine/Math.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"

namespace content::character {

using engine::Color32;
using engine::MeshBuilder;
using engine::MeshPtr;
using engine::Vector3;

/// Everything that tells one kind from another.
struct KindStyle {
    Color32 primary, secondary, accent, suit, skin, hair;
    float wheelRadius, wheelWidth;
    float wheelX, frontZ, rearZ;
    float seatY, seatZ;  // the driver's hip
    float topY;          // top of the body, for stripes
    float bodyLength;
};

/// Kind 1..5 (out-of-range kinds are clamped).
const KindStyle& Style(int kind);
/// The body colour of a kind at a level.
Color32 Primary(int kind, int level);

inline const Color32 kTyre = Hex(0x1E1E1E), kChrome = Hex(0xCFD8DC), kGold = Hex(0xFFC107),
                     kDark = Hex(0x212121);

// Seated rest angles of the driver's arms: forward and a little down to the wheel.
inline const Vector3 kArmRest(22, 0, 0);

// ---- helpers over the builder ----

/// Sets the colour and the placement (position, Euler angles in degrees, scale) of what comes next.
void Put(MeshBuilder& b, Color32 c, const Vector3& pos, const Vector3& euler = Vector3(0.0f),
         const Vector3& scale = Vector3(1.0f));
/// A beveled box of `size` at `pos`.
void Box(MeshBuilder& b, Color32 c, const Vector3& pos, const Vector3& size, float bevel = 0.06f,
         const Vector3& euler = Vector3(0.0f));
/// A bar between two points (roll cages, struts, bumpers).
void Bar(MeshBuilder& b, Color32 c, const Vector3& from, const Vector3& to, float radius, int segments = 8);

// ---- meshes, kind 1..5 and level 1..5 ----

/// A wheel, axle along x; gold rims from level 4.
MeshPtr WheelMesh(int kind, bool goldRims);
/// The kart body with its level's upgrades; sub-meshes lit and glowing.
MeshPtr BodyMesh(int kind, int level);
/// The seated driver: torso (pivot at the hips), head (pivot at the neck), arm (from the shoulder
/// along +z).
MeshPtr TorsoMesh(int kind, int level);
MeshPtr HeadMesh(int kind, int level);
MeshPtr ArmMesh(int kind);

/// The robot's parts: torso from the hips up, head, arm from the shoulder down, leg from the hip
/// down.
struct MechaMeshes {
    MeshPtr torso, head, arm, leg;
};
const MechaMeshes& MechaParts(int kind, int level);

}  // namespace content::character
