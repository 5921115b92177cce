/*
 * Supplies the materials, textures and colour arithmetic that generated models share. The getters
 * that take no arguments build their object on the first call, in a function-local static, and
 * then hand out that same object, so a change made through one pointer shows on all its users. The
 * water and chase-light functions return a new material per call, because the repeat count belongs
 * to the material, yet they share one texture each.
 */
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

namespace {

/// Ripples of the sea: light crests over a slightly darker swell, tiling in both directions. The
/// texture multiplies the sea's own colour, so it stays near white.
engine::TexturePtr RippleTexture() {
    static engine::TexturePtr tex = [] {
        const int n = 64;
        engine::Image img(n, n);
        for (int y = 0; y < n; ++y) {
            for (int x = 0; x < n; ++x) {
                const float u = 2.0f * 3.14159265f * static_cast<float>(x) / n;
                const float v = 2.0f * 3.14159265f * static_cast<float>(y) / n;
                // Bends one sine by another and maps it to 0..1. The whole-number factors on u and
                // v make opposite edges meet, so changing them to fractions would show seams.
                const float wave = std::sin(v * 2.0f + std::sin(u) * 1.5f) * 0.5f + 0.5f;
                // The negative half is cut off first, and the sixth power then narrows what is
                // left to thin bright lines.
                const float crest = std::pow(std::max(0.0f, std::sin(u * 3.0f + v) * wave), 6.0f);
                // The weights keep k between 0.82 and 1, a grey of 209 to 255.
                const float k = 0.82f + 0.12f * wave + 0.06f * crest;
                const auto c = static_cast<uint8_t>(std::clamp(std::lround(255.0f * k), 0L, 255L));
                img.Set(x, y, engine::Color32(c, c, static_cast<uint8_t>(std::min(255, c + 6)), 255));
            }
        }
        auto t = std::make_shared<engine::Texture>(std::move(img), "WaterRipples");
        t->wrapMode = engine::WrapMode::Repeat;
        return t;
    }();
    return tex;
}

/// Eight bulbs in a row, every other one lit; one step of the offset (1/8) moves them along.
engine::TexturePtr ChaseLightTexture() {
    static engine::TexturePtr tex = [] {
        const int bulbs = 8, cell = 8;
        engine::Image img(bulbs * cell, cell, engine::Color32(40, 34, 30, 255));
        for (int b = 0; b < bulbs; ++b) {
            // Bulbs 0 and 4 are cream, 2 and 6 red, the odd ones dull, so the row looks the same
            // again after four steps.
            const engine::Color32 c = b % 4 == 0 ? engine::Color32(255, 245, 200, 255)
                                                 : (b % 2 == 0 ? engine::Color32(255, 82, 82, 255)
                                                               : engine::Color32(90, 70, 60, 255));
            img.FillCircle(b * cell + cell * 0.5f, cell * 0.5f, cell * 0.38f, c);
        }
        auto t = std::make_shared<engine::Texture>(std::move(img), "ChaseLights");
        t->wrapMode = engine::WrapMode::Repeat;
        return t;
    }();
    return tex;
}

}  // namespace

engine::MaterialPtr WaterMaterial(engine::Vector2 repeats) {
    auto mat = std::make_shared<Material>("Standard", Color::White());
    mat->name = "Water";
    mat->mainTexture = RippleTexture();
    mat->mainTextureScale = repeats;
    return mat;
}

engine::MaterialPtr ChaseLightMaterial(float repeats) {
    auto mat = std::make_shared<Material>("Unlit/Color", Color::White());
    mat->name = "ChaseLights";
    mat->mainTexture = ChaseLightTexture();
    mat->mainTextureScale = engine::Vector2(repeats, 1.0f);
    return mat;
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
    // The difference is taken as int, so it may be negative: 200 to 100 at t = 0.25 gives 175.
    // Keep t within 0..1, as the result is not clamped.
    auto l = [t](uint8_t x, uint8_t y) { return static_cast<uint8_t>(std::lround(x + (y - x) * t)); };
    return {l(a.r, b.r), l(a.g, b.g), l(a.b, b.b), l(a.a, b.a)};
}

engine::Color32 Shade(engine::Color32 c, float k) {
    // Brightening stops at white: 240 at k = 1.1 gives 264, stored as 255. Alpha passes through
    // unchanged.
    auto s = [k](uint8_t v) { return static_cast<uint8_t>(std::clamp(std::lround(v * k), 0L, 255L)); };
    return {s(c.r), s(c.g), s(c.b), c.a};
}

}  // namespace content
