#pragma once
// The few materials every generated model shares. Models carry their colours in their
// vertices, so one lit material serves all of them and identical meshes draw instanced.
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace content {

/// Lit by the sun, colours from the vertices.
const engine::MaterialPtr& LitMaterial();
/// Self-lit (lamps, neon, glowing eyes): vertex colours as they are.
const engine::MaterialPtr& GlowMaterial();
/// The soft dark disc under cars.
const engine::MaterialPtr& ShadowMaterial();
/// The sea: lit, rippled by a texture repeated `repeats` times across the sea's quad (texture
/// coordinates run 0..1 over a mesh; repeats come from the material); the sea object scrolls it
/// on the race clock. A new material for each sea.
engine::MaterialPtr WaterMaterial(engine::Vector2 repeats);
/// Chase lights: self-lit, a row of eight bulbs repeated `repeats` times along the strip's
/// texture width; a step of 1/8 of the offset moves them one bulb along. A new material each.
engine::MaterialPtr ChaseLightMaterial(float repeats);
/// A unit disc (radius 1) for blob shadows, dark in the middle and clear at the rim.
const engine::MeshPtr& ShadowDisc();

/// 0xRRGGBB to a vertex colour.
inline engine::Color32 Hex(unsigned rgb, uint8_t a = 255) {
    return {static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8), static_cast<uint8_t>(rgb), a};
}
/// Mixes two colours (t = 0: a).
engine::Color32 Mix(engine::Color32 a, engine::Color32 b, float t);
/// Brighter (k > 1) or darker (k < 1).
engine::Color32 Shade(engine::Color32 c, float k);

/// Sub-mesh slots of generated models: 0 lit, 1 glowing.
enum Slot { kLit = 0, kGlow = 1 };

}  // namespace content
