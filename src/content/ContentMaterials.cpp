#include "content/ContentMaterials.h"

#include <algorithm>
#include <cmath>

#include "engine/render/MeshBuilder.h"

namespace content {

using engine::Color;
using engine::Material;

const engine::MaterialPtr& LitMaterial() {
    static auto m = [] {
        auto mat = std::make_shared<Material>("Standard", Color::White());
        mat->name = "Lit";
        return mat;
    }();
    return m;
}

const engine::MaterialPtr& GlowMaterial() {
    static auto m = [] {
        auto mat = std::make_shared<Material>("Unlit/Color", Color::White());
        mat->name = "Glow";
        return mat;
    }();
    return m;
}

const engine::MaterialPtr& ShadowMaterial() {
    static auto m = [] {
        auto mat = std::make_shared<Material>("Custom/BlobShadow", Color::White());
        mat->name = "BlobShadow";
        return mat;
    }();
    return m;
}

const engine::MeshPtr& ShadowDisc() {
    static auto mesh = [] {
        engine::MeshBuilder b;
        b.Disc(1.0f, 20, engine::Color32(0, 0, 0, 150), engine::Color32(0, 0, 0, 0));
        return b.Build("BlobShadow");
    }();
    return mesh;
}

engine::Color32 Mix(engine::Color32 a, engine::Color32 b, float t) {
    auto l = [t](uint8_t x, uint8_t y) { return static_cast<uint8_t>(std::lround(x + (y - x) * t)); };
    return {l(a.r, b.r), l(a.g, b.g), l(a.b, b.b), l(a.a, b.a)};
}

engine::Color32 Shade(engine::Color32 c, float k) {
    auto s = [k](uint8_t v) { return static_cast<uint8_t>(std::clamp(std::lround(v * k), 0L, 255L)); };
    return {s(c.r), s(c.g), s(c.b), c.a};
}

}  // namespace content
