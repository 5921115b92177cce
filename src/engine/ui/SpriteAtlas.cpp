#include "engine/ui/SpriteAtlas.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/render/GraphicsDevice.h"

namespace engine {
namespace {

// 2048 wide and 512 high to begin with (4 MB on the GPU): the sprites and glyphs of a race use
// some 400 rows. It doubles in height, up to 2048 rows, when a screen needs more (the menus'
// sprites with the glyphs of a 1080-line screen); only then are the glyphs dropped, to be drawn
// again.
constexpr int kAtlasWidth = 2048;
constexpr int kFirstHeight = 512;
constexpr int kMostHeight = 2048;
constexpr int kPad = 2;
constexpr int kWhiteRows = 4 + kPad;  // the white block at the top left and its padding
constexpr int kDropBeforeGrowRows = 1024;
constexpr long long kGlyphDropFrames = 90;  // 3 s at 30 frames a second

struct StringHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

/// Rows of boxes packed left to right ("shelves"): the glyphs fill from the bottom, so dropping
/// them leaves the sprites, which fill from the top, in place.
struct Shelf {
    int y, height, x;
};

/// The sprites' lower edge, left to right: each step is a run of columns whose first free row
/// is `y`. A sprite goes where its bottom ends highest, so short pictures fill in beside and
/// under tall ones (a shelf per height left half of a race's 718 sprite rows empty).
struct Step {
    int x, width, y;
};

/// A packed sprite and its place in pixels (top left of the picture, inside the padding).
struct Packed {
    std::unique_ptr<Sprite> sprite;
    int x = 0, y = 0;
};

struct State {
    std::unordered_map<std::string, SpriteAtlas::Generator, StringHash, std::equal_to<>> generators;
    std::vector<SpriteAtlas::Fallback> fallbacks;
    std::unordered_map<std::string, Packed, StringHash, std::equal_to<>> sprites;
    std::unordered_map<std::string, bool, StringHash, std::equal_to<>> missing;
    TexturePtr texture;
    std::vector<Step> skyline;        // the sprites' lower edge, from y = 0 down
    std::vector<Shelf> glyphShelves;  // grow upwards from y = height
    int height = kFirstHeight;        // rows of the atlas now
    int spriteBottom = 0;             // first free row below the sprite shelves
    int glyphTop = kFirstHeight;      // first row used by glyph shelves
    int generation = 1;
    int spriteGeneration = 1;
    long long glyphsDroppedAt = -1000000;  // frame
    Vector2 white{0.0f};
};

State& S() {
    static State s;
    return s;
}

void Write(int x, int y, const Image& pixels) {
    if (GraphicsDevice* d = GraphicsDevice::Get()) d->WriteTexture(*S().texture, x, y, pixels);
}

std::optional<SpriteImage> MakeImage(std::string_view name) {
    State& s = S();
    if (auto g = s.generators.find(name); g != s.generators.end()) return g->second();
    for (auto it = s.fallbacks.rbegin(); it != s.fallbacks.rend(); ++it) {
        if (auto img = (*it)(name)) return img;
    }
    return std::nullopt;
}

/// The picture with its border texels repeated into the padding, so filtering at the edge
/// never reaches a neighbour.
Image Padded(const Image& src) {
    Image out(src.width() + kPad * 2, src.height() + kPad * 2);
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x)
            out.Set(
                x, y,
                src.Get(std::clamp(x - kPad, 0, src.width() - 1), std::clamp(y - kPad, 0, src.height() - 1)));
    return out;
}

void WriteWhite() {
    Image white(kWhiteRows, kWhiteRows, Color32(0, 0, 0, 0));
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            white.Set(x, y, Color32(255, 255, 255, 255));
    Write(0, 0, white);
}

void ForgetGlyphShelves() {
    State& s = S();
    s.glyphShelves.clear();
    s.glyphTop = s.height;
    ++s.generation;
}

/// The GPU's copy is new and transparent: every sprite is drawn again at its place; the glyphs
/// are dropped, and the labels draw them again.
void Redraw() {
    State& s = S();
    WriteWhite();
    for (auto& [name, packed] : s.sprites) {
        // Generators draw from code alone: the same picture, of the same size, every time.
        std::optional<SpriteImage> si = MakeImage(name);
        if (si && !si->image.empty()) Write(packed.x - kPad, packed.y - kPad, Padded(si->image));
    }
    ForgetGlyphShelves();
}

/// No sprites: the white block alone at the top left.
void ResetSkyline() {
    State& s = S();
    s.skyline = {{0, kWhiteRows, kWhiteRows}, {kWhiteRows, kAtlasWidth - kWhiteRows, 0}};
    s.spriteBottom = kWhiteRows;
}

/// The place for a sprite `w` wide where it starts (and so ends) highest, then leftmost: its top
/// row, or -1 when it is wider than the atlas.
int BestSpriteSpot(int w, int& outX) {
    const std::vector<Step>& sky = S().skyline;
    int best = -1;
    for (size_t i = 0; i < sky.size(); ++i) {
        const int x = sky[i].x;
        if (x + w > kAtlasWidth) break;
        int top = 0;
        for (size_t j = i; j < sky.size() && sky[j].x < x + w; ++j)
            top = std::max(top, sky[j].y);
        if (best < 0 || top < best) {
            best = top;
            outX = x;
        }
    }
    return best;
}

/// Marks columns x..x+w-1 as taken down to row `bottom`.
void RaiseSkyline(int x, int w, int bottom) {
    State& s = S();
    std::vector<Step> next;
    next.reserve(s.skyline.size() + 2);
    auto add = [&](Step st) {
        if (st.width <= 0) return;
        if (!next.empty() && next.back().y == st.y)
            next.back().width += st.width;
        else
            next.push_back(st);
    };
    bool placed = false;
    for (const Step& st : s.skyline) {
        const int end = st.x + st.width;
        if (end <= x || st.x >= x + w) {
            if (!placed && st.x >= x + w) {
                add({x, w, bottom});
                placed = true;
            }
            add(st);
            continue;
        }
        add({st.x, x - st.x, st.y});  // the part left of the sprite
        if (!placed) {
            add({x, w, bottom});
            placed = true;
        }
        add({x + w, end - (x + w), st.y});  // the part right of it
    }
    if (!placed) add({x, w, bottom});
    s.skyline = std::move(next);
    s.spriteBottom = std::max(s.spriteBottom, bottom);
}

void EnsureTexture() {
    State& s = S();
    if (!s.texture) {
        s.height = kFirstHeight;
        s.glyphTop = s.height;
        s.texture = std::make_shared<Texture>(kAtlasWidth, s.height, "UIAtlas");
        s.texture->premultiplied = true;
        s.texture->filterMode = FilterMode::Bilinear;
        s.texture->redraw = Redraw;
        // A 4x4 white block at the top left serves untextured quads.
        s.white = Vector2(2.0f / kAtlasWidth, 2.0f / s.height);
        ResetSkyline();
    }
    // Storage on this context before anything is placed, so that its first redraw (which drops
    // the glyphs) never undoes a place just given.
    if (GraphicsDevice* d = GraphicsDevice::Get()) d->Prepare(*s.texture);
}

/// Drops the glyphs: their rows go clear a strip at a time (256 KB of staging, no second atlas).
void ClearGlyphs() {
    State& s = S();
    const Image strip(kAtlasWidth, 32, Color32(0, 0, 0, 0));
    for (int y = s.glyphTop; y < s.height; y += strip.height())
        Write(0, std::min(y, s.height - strip.height()), strip);
    s.glyphsDroppedAt = Time::frameCount();
    ForgetGlyphShelves();
}

/// Gives the atlas `rows` rows, keeping the sprites' rows and dropping the glyphs.
void Resize(int rows) {
    State& s = S();
    int old = s.height;
    s.height = rows;
    if (GraphicsDevice* d = GraphicsDevice::Get())
        d->ResizeTexture(*s.texture, kAtlasWidth, rows, s.spriteBottom);
    else
        s.texture->SetGpuSize(kAtlasWidth, rows);
    float k = static_cast<float>(old) / static_cast<float>(rows);
    for (auto& [name, packed] : s.sprites) {
        packed.sprite->uv0.y *= k;
        packed.sprite->uv1.y *= k;
    }
    s.white = Vector2(2.0f / kAtlasWidth, 2.0f / rows);
    ForgetGlyphShelves();
}

/// Doubles the atlas's height: the sprites keep their rows (their texture coordinates are
/// rescaled), the glyphs are dropped. False at the most height.
bool Grow() {
    State& s = S();
    if (s.height >= kMostHeight) return false;
    Resize(std::min(kMostHeight, s.height * 2));
    // Each step costs its rows on the GPU alone: 4 MB for 512 rows.
    Log::Infof("the UI atlas grows to {} rows ({} of them sprites)", s.height, s.spriteBottom);
    return true;
}

/// Glyph shelves come in a few heights, each half again the one below (8, 12, 18, 27, 40, 60,
/// 90, 135, ... pixels): the glyphs of a text's size, tall and short, and of nearby sizes share
/// shelves instead of each height opening a row of its own across the atlas (a race's text took
/// some 570 rows in one shelf per height, 370 this way).
int GlyphShelfHeight(int h) {
    int shelf = 8;
    while (shelf < h)
        shelf = shelf * 3 / 2;
    return shelf;
}

/// Room for what does not fit: from 1024 rows on the glyphs go first (the text of the screen
/// before, the loading page's, is most of them), unless they went a moment ago and the ones in
/// use need the room; then a taller atlas. False when neither can be had.
bool MakeRoom(int w) {
    State& s = S();
    if (w > kAtlasWidth) return false;
    if (s.height >= kDropBeforeGrowRows && s.glyphTop < s.height &&
        Time::frameCount() - s.glyphsDroppedAt > kGlyphDropFrames) {
        ClearGlyphs();
        return true;
    }
    return Grow();
}

bool PlaceSprite(int w, int h, int& outX, int& outY) {
    State& s = S();
    int x = 0;
    const int top = BestSpriteSpot(w, x);
    if (top < 0 || top + h > s.glyphTop) return MakeRoom(w) && PlaceSprite(w, h, outX, outY);
    RaiseSkyline(x, w, top + h);
    outX = x;
    outY = top;
    return true;
}

bool PlaceGlyph(int w, int h, int& outX, int& outY) {
    State& s = S();
    std::vector<Shelf>& shelves = s.glyphShelves;
    const int shelfHeight = GlyphShelfHeight(h);
    // A shelf of its height with room; else a taller one with room, the lowest first.
    Shelf* best = nullptr;
    for (Shelf& sh : shelves) {
        if (sh.height < shelfHeight || sh.x + w > kAtlasWidth) continue;
        if (!best || sh.height < best->height) best = &sh;
        if (sh.height == shelfHeight) break;
    }
    if (best) {
        outX = best->x;
        outY = best->y;
        best->x += w;
        return true;
    }
    // A new shelf, in a taller atlas when this one is full.
    if (s.glyphTop - shelfHeight < s.spriteBottom) return MakeRoom(w) && PlaceGlyph(w, h, outX, outY);
    s.glyphTop -= shelfHeight;
    shelves.push_back({s.glyphTop, shelfHeight, w});
    outX = 0;
    outY = s.glyphTop;
    return true;
}

const Sprite* Pack(std::string_view name, SpriteImage si) {
    State& s = S();
    EnsureTexture();
    const Image& src = si.image;
    int w = src.width() + kPad * 2, h = src.height() + kPad * 2;
    int x = 0, y = 0;
    if (src.empty() || !PlaceSprite(w, h, x, y)) {
        Log::Errorf("sprite {} does not fit in the UI atlas", name);
        return nullptr;
    }
    Write(x, y, Padded(src));
    auto sp = std::make_unique<Sprite>();
    sp->name = std::string(name);
    float ppu = si.pixelsPerUnit > 0 ? si.pixelsPerUnit : 1.0f;
    sp->size = Vector2(src.width(), src.height()) / ppu;
    sp->border = si.borderPixels / ppu;
    sp->uv0 = Vector2(static_cast<float>(x + kPad) / kAtlasWidth, static_cast<float>(y + kPad) / s.height);
    sp->uv1 = Vector2(static_cast<float>(x + kPad + src.width()) / kAtlasWidth,
                      static_cast<float>(y + kPad + src.height()) / s.height);
    const Sprite* out = sp.get();
    s.sprites.emplace(std::string(name), Packed{std::move(sp), x + kPad, y + kPad});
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
    if (auto it = s.sprites.find(name); it != s.sprites.end()) return it->second.sprite.get();
    if (name.empty() || s.missing.count(name)) return nullptr;
    if (auto img = MakeImage(name)) return Pack(name, std::move(*img));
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
    if (!PlaceGlyph(w + 1, h + 1, px, py)) return false;
    x = px;
    y = py;
    return true;
}

void SpriteAtlas::WriteGlyph(int x, int y, const Image& pixels) {
    EnsureTexture();
    Image padded(pixels.width() + 1, pixels.height() + 1, Color32(0, 0, 0, 0));
    for (int py = 0; py < pixels.height(); ++py)
        for (int px = 0; px < pixels.width(); ++px)
            padded.Set(px, py, pixels.Get(px, py));
    Write(x, y, padded);
}

void SpriteAtlas::DropGlyphs() {
    EnsureTexture();
    ClearGlyphs();
}

void SpriteAtlas::DropAll() {
    State& s = S();
    if (!s.texture) return;
    s.sprites.clear();
    ResetSkyline();
    ++s.spriteGeneration;
    Resize(kFirstHeight);
}

int SpriteAtlas::generation() {
    return S().generation;
}

int SpriteAtlas::spriteGeneration() {
    return S().spriteGeneration;
}

int SpriteAtlas::height() {
    return S().texture ? S().height : 0;
}

int SpriteAtlas::spriteRows() {
    return S().spriteBottom;
}

void SpriteAtlas::Clear() {
    State& s = S();
    s.sprites.clear();
    s.missing.clear();
    s.skyline.clear();
    s.glyphShelves.clear();
    s.texture.reset();
    s.spriteBottom = 0;
    s.height = kFirstHeight;
    s.glyphTop = s.height;
    ++s.generation;
    ++s.spriteGeneration;
}

}  // namespace engine
