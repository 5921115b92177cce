#pragma once
// The UI atlas: one texture holding every sprite and every glyph the UI draws, so a whole
// screen of widgets draws in one call per clipped area.
//
// Sprites are made by code: a generator registered by name draws the picture the first time a
// widget asks for it; a fallback may make pictures for whole families of names (icons named in
// the tables). Glyphs are added by the font system as text needs them. When the atlas is full
// the glyphs are dropped and drawn again (labels notice through `generation()`).
//
// The pixels live on the GPU alone: each sprite and glyph goes up from a small staging picture
// of its own, and the atlas grows on the GPU. Whatever is there can be made again: when the GPU's
// copy is new (a lost context made anew) every sprite is drawn again by its generator at its
// place, and the glyphs are dropped for the labels to draw again.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Math.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"

namespace engine {

struct Sprite {
    std::string name;
    /// Size in design units (pixels / pixelsPerUnit).
    Vector2 size{0.0f};
    /// Nine-slice borders in design units: left, bottom, right, top.
    Vector4 border{0.0f};
    /// Texture coordinates of the top left and bottom right corners.
    Vector2 uv0{0.0f}, uv1{0.0f};
};

/// What a generator returns: the picture, how many pixels make one design unit (2 draws
/// crisply on screens up to twice 720 lines), and the nine-slice borders in pixels.
struct SpriteImage {
    Image image;
    float pixelsPerUnit = 2.0f;
    Vector4 borderPixels{0.0f};
};

class SpriteAtlas {
public:
    using Generator = std::function<SpriteImage()>;
    using Fallback = std::function<std::optional<SpriteImage>(std::string_view name)>;

    static void Register(std::string name, Generator generator);
    /// Asked, most recent first, for names without a generator of their own.
    static void AddFallback(Fallback fallback);
    /// The sprite of this name, drawn and packed on first use; nullptr when nobody makes it.
    static const Sprite* Find(std::string_view name);
    static bool Has(std::string_view name);

    /// The atlas texture (created on first use).
    static const TexturePtr& texture();
    /// A white texel, for untextured quads drawn in the same batch.
    static Vector2 whiteUV();
    /// Space for a glyph of w x h pixels; false when the atlas is full (call DropGlyphs()).
    static bool AllocateGlyph(int w, int h, int& x, int& y);
    /// Puts a glyph's pixels at the place AllocateGlyph gave (the texel right and below it stay
    /// clear, so filtering never reaches the neighbours).
    static void WriteGlyph(int x, int y, const Image& pixels);
    /// Frees every glyph's space; bumps the generation.
    static void DropGlyphs();
    /// Changes whenever glyph places became invalid.
    static int generation();
    /// Drops every sprite and glyph and shrinks the atlas to its first size: when the scene
    /// changes, so that the menu's pictures and the race's are never held at once. Sprites are
    /// drawn again when asked for; widgets notice through `spriteGeneration()`.
    static void DropAll();
    /// Changes whenever sprites were dropped (a widget's Sprite pointer is then stale).
    static int spriteGeneration();
    /// Rows of the atlas now (its width is fixed), and rows taken by sprites.
    static int height();
    static int spriteRows();
    /// Forgets every packed sprite and glyph (generators stay registered).
    static void Clear();
};

}  // namespace engine
