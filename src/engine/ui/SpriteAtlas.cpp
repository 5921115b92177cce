#include "engine/ui/SpriteAtlas.h"

#include <algorithm>
#include <map>
#include <unordered_map>
#include <vector>

#include "engine/Log.h"

namespace engine {
namespace {

// Wide and half as high: sprites and the glyphs of a screen fit, at 8 MB.
constexpr int kAtlasWidth = 2048;
constexpr int kAtlasSize = 1024;  // height
constexpr int kPad = 2;

struct StringHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

/// Rows of boxes packed left to right ("shelves"); sprites fill from the top, glyphs from
/// the bottom, so dropping the glyphs leaves the sprites in place.
struct Shelf {
    int y, height, x;
};

struct State {
    std::unordered_map<std::string, SpriteAtlas::Generator, StringHash, std::equal_to<>> generators;
    std::vector<SpriteAtlas::Fallback> fallbacks;
    std::unordered_map<std::string, std::unique_ptr<Sprite>, StringHash, std::equal_to<>> sprites;
    std::unordered_map<std::string, bool, StringHash, std::equal_to<>> missing;
    TexturePtr texture;
    std::vector<Shelf> spriteShelves;  // grow downwards from y = 0
    std::vector<Shelf> glyphShelves;   // grow upwards from y = kAtlasSize
    int spriteBottom = 0;              // first free row below the sprite shelves
    int glyphTop = kAtlasSize;         // first row used by glyph shelves
    int generation = 1;
    Vector2 white{0.0f};
};

State& S() {
    static State s;
    return s;
}

void EnsureTexture() {
    State& s = S();
    if (s.texture) return;
    s.texture = std::make_shared<Texture>(Image(kAtlasWidth, kAtlasSize), "UIAtlas");
    s.texture->premultiplied = true;
    s.texture->filterMode = FilterMode::Bilinear;
    // A 4x4 white block at the top left serves untextured quads.
    Image& img = s.texture->mutableImage();
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            img.Set(x, y, Color32(255, 255, 255, 255));
    s.white = Vector2(2.0f / kAtlasWidth, 2.0f / kAtlasSize);
    s.spriteShelves.push_back({0, 4 + kPad, 4 + kPad});
    s.spriteBottom = 4 + kPad;
    s.texture->MarkChanged();
}

bool Place(std::vector<Shelf>& shelves, bool downwards, int w, int h, int& outX, int& outY) {
    State& s = S();
    for (Shelf& sh : shelves) {
        if (h <= sh.height && h >= sh.height * 2 / 3 && sh.x + w <= kAtlasWidth) {
            outX = sh.x;
            outY = sh.y;
            sh.x += w;
            return true;
        }
    }
    // A new shelf.
    if (downwards) {
        if (s.spriteBottom + h > s.glyphTop) return false;
        shelves.push_back({s.spriteBottom, h, w});
        outX = 0;
        outY = s.spriteBottom;
        s.spriteBottom += h;
    } else {
        if (s.glyphTop - h < s.spriteBottom) return false;
        s.glyphTop -= h;
        shelves.push_back({s.glyphTop, h, w});
        outX = 0;
        outY = s.glyphTop;
    }
    return true;
}

const Sprite* Pack(std::string_view name, SpriteImage si) {
    State& s = S();
    EnsureTexture();
    const Image& src = si.image;
    int w = src.width() + kPad * 2, h = src.height() + kPad * 2;
    int x = 0, y = 0;
    if (src.empty() || !Place(s.spriteShelves, true, w, h, x, y)) {
        Log::Errorf("sprite {} does not fit in the UI atlas", name);
        return nullptr;
    }
    Image& img = s.texture->mutableImage();
    // Copy with the border texels repeated into the padding, so filtering at the edge never
    // reaches a neighbour.
    for (int dy = -kPad; dy < src.height() + kPad; ++dy) {
        for (int dx = -kPad; dx < src.width() + kPad; ++dx) {
            Color32 c = src.Get(std::clamp(dx, 0, src.width() - 1), std::clamp(dy, 0, src.height() - 1));
            img.Set(x + kPad + dx, y + kPad + dy, c);
        }
    }
    s.texture->MarkChanged(x, y, w, h);
    auto sp = std::make_unique<Sprite>();
    sp->name = std::string(name);
    float ppu = si.pixelsPerUnit > 0 ? si.pixelsPerUnit : 1.0f;
    sp->size = Vector2(src.width(), src.height()) / ppu;
    sp->border = si.borderPixels / ppu;
    sp->uv0 = Vector2(static_cast<float>(x + kPad) / kAtlasWidth, static_cast<float>(y + kPad) / kAtlasSize);
    sp->uv1 = Vector2(static_cast<float>(x + kPad + src.width()) / kAtlasWidth,
                      static_cast<float>(y + kPad + src.height()) / kAtlasSize);
    const Sprite* out = sp.get();
    s.sprites.emplace(std::string(name), std::move(sp));
    return out;
}

}  // namespace

void SpriteAtlas::Register(std::string name, Generator generator) {
    S().missing.erase(name);
    S().generators[std::move(name)] = std::move(generator);
}

void SpriteAtlas::AddFallback(Fallback fallback) {
    S().missing.clear();
    S().fallbacks.push_back(std::move(fallback));
}

const Sprite* SpriteAtlas::Find(std::string_view name) {
    State& s = S();
    if (auto it = s.sprites.find(name); it != s.sprites.end()) return it->second.get();
    if (name.empty() || s.missing.count(name)) return nullptr;
    if (auto g = s.generators.find(name); g != s.generators.end()) return Pack(name, g->second());
    for (auto it = s.fallbacks.rbegin(); it != s.fallbacks.rend(); ++it) {
        if (auto img = (*it)(name)) return Pack(name, std::move(*img));
    }
    s.missing.emplace(std::string(name), true);
    Log::Warningf("no sprite named {}", name);
    return nullptr;
}

bool SpriteAtlas::Has(std::string_view name) {
    State& s = S();
    if (s.sprites.count(name) || s.generators.count(name)) return true;
    for (auto it = s.fallbacks.rbegin(); it != s.fallbacks.rend(); ++it) {
        if ((*it)(name)) return true;
    }
    return false;
}

const TexturePtr& SpriteAtlas::texture() {
    EnsureTexture();
    return S().texture;
}

Vector2 SpriteAtlas::whiteUV() {
    EnsureTexture();
    return S().white;
}

bool SpriteAtlas::AllocateGlyph(int w, int h, int& x, int& y) {
    EnsureTexture();
    int px = 0, py = 0;
    if (!Place(S().glyphShelves, false, w + 1, h + 1, px, py)) return false;
    x = px;
    y = py;
    return true;
}

void SpriteAtlas::DropGlyphs() {
    State& s = S();
    EnsureTexture();
    Image& img = s.texture->mutableImage();
    for (int y = s.glyphTop; y < kAtlasSize; ++y)
        for (int x = 0; x < kAtlasWidth; ++x)
            img.Set(x, y, Color32(0, 0, 0, 0));
    s.texture->MarkChanged(0, s.glyphTop, kAtlasWidth, kAtlasSize - s.glyphTop);
    s.glyphShelves.clear();
    s.glyphTop = kAtlasSize;
    ++s.generation;
}

int SpriteAtlas::generation() {
    return S().generation;
}

void SpriteAtlas::Clear() {
    State& s = S();
    s.sprites.clear();
    s.missing.clear();
    s.spriteShelves.clear();
    s.glyphShelves.clear();
    s.texture.reset();
    s.spriteBottom = 0;
    s.glyphTop = kAtlasSize;
    ++s.generation;
}

}  // namespace engine
