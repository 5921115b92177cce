#include "engine/ui/SpriteAtlas.h"

#include <algorithm>
#include <map>
#include <unordered_map>
#include <vector>

#include "engine/Log.h"

namespace engine {
namespace {

// 2048 wide and 512 high to begin with (4 MB, and as much again on the GPU): the sprites and
// glyphs of a race use some 380 rows. It doubles in height, up to 2048 rows, when a screen needs
// more (the menus' sprites with the glyphs of a 1080-line screen, or the race HUD's big numbers
// there, take more than 1024); only then are the glyphs dropped, to be drawn again.
constexpr int kAtlasWidth = 2048;
constexpr int kFirstHeight = 512;
constexpr int kMostHeight = 2048;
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
    std::vector<Shelf> glyphShelves;   // grow upwards from y = height
    int height = kFirstHeight;         // rows of the atlas now
    int spriteBottom = 0;              // first free row below the sprite shelves
    int glyphTop = kFirstHeight;       // first row used by glyph shelves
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
    s.height = kFirstHeight;
    s.glyphTop = s.height;
    s.texture = std::make_shared<Texture>(Image(kAtlasWidth, s.height), "UIAtlas");
    s.texture->premultiplied = true;
    s.texture->filterMode = FilterMode::Bilinear;
    // A 4x4 white block at the top left serves untextured quads.
    Image& img = s.texture->mutableImage();
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            img.Set(x, y, Color32(255, 255, 255, 255));
    s.white = Vector2(2.0f / kAtlasWidth, 2.0f / s.height);
    s.spriteShelves.push_back({0, 4 + kPad, 4 + kPad});
    s.spriteBottom = 4 + kPad;
    s.texture->MarkChanged();
}

/// Doubles the atlas's height: the sprites keep their rows (their texture coordinates are
/// rescaled), the glyphs are dropped. False at the most height.
bool Grow() {
    State& s = S();
    if (s.height >= kMostHeight) return false;
    int old = s.height;
    s.height = std::min(kMostHeight, old * 2);
    Image grown(kAtlasWidth, s.height);
    const Image& was = s.texture->image();
    for (int y = 0; y < s.spriteBottom; ++y)
        for (int x = 0; x < kAtlasWidth; ++x)
            grown.Set(x, y, was.Get(x, y));
    s.texture->mutableImage() = std::move(grown);
    s.texture->MarkChanged();
    float k = static_cast<float>(old) / static_cast<float>(s.height);
    for (auto& [name, sprite] : s.sprites) {
        sprite->uv0.y *= k;
        sprite->uv1.y *= k;
    }
    s.white = Vector2(2.0f / kAtlasWidth, 2.0f / s.height);
    s.glyphShelves.clear();
    s.glyphTop = s.height;
    ++s.generation;
    // Each step costs its rows twice over (here and on the GPU): 4 MB for 512 rows.
    Log::Infof("the UI atlas grows to {} rows ({} of them sprites)", s.height, s.spriteBottom);
    return true;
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
    // A new shelf, in a taller atlas when this one is full.
    bool fits = downwards ? s.spriteBottom + h <= s.glyphTop : s.glyphTop - h >= s.spriteBottom;
    if (!fits && w <= kAtlasWidth && Grow()) return Place(shelves, downwards, w, h, outX, outY);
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
    sp->uv0 = Vector2(static_cast<float>(x + kPad) / kAtlasWidth, static_cast<float>(y + kPad) / s.height);
    sp->uv1 = Vector2(static_cast<float>(x + kPad + src.width()) / kAtlasWidth,
                      static_cast<float>(y + kPad + src.height()) / s.height);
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
    for (int y = s.glyphTop; y < s.height; ++y)
        for (int x = 0; x < kAtlasWidth; ++x)
            img.Set(x, y, Color32(0, 0, 0, 0));
    s.texture->MarkChanged(0, s.glyphTop, kAtlasWidth, s.height - s.glyphTop);
    s.glyphShelves.clear();
    s.glyphTop = s.height;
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
    s.height = kFirstHeight;
    s.glyphTop = s.height;
    ++s.generation;
}

}  // namespace engine
