/*
 * Turns characters into glyphs in the UI atlas and remembers them, so that a character is
 * rasterised again only after the atlas has dropped its glyphs. GetGlyph looks in the cache, picks
 * the text face or the pictogram font, renders through SDL_ttf and passes the surface to ToAtlas,
 * which crops it and finds it a place. One State holds the open faces, the caches and the atlas
 * generation the cached glyphs belong to. Init opens the faces on first use and runs at most once
 * until Shutdown. The same code renders loose pictograms, and a separate decoder turns UTF-8 into
 * code points.
 */
#include "engine/ui/Font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/ui/SpriteAtlas.h"

namespace engine {
namespace {

constexpr int kEmojiSize = 109;  // the only size the colour emoji font has
constexpr int kEmojiHeight = 128;

// An open font with the size and outline last set on it. Callers share these settings, so they go
// through Use before measuring or rendering.
struct Face {
    std::string bytes;  // the font file, kept for FreeType when it is not read from its file
    TTF_Font* font = nullptr;
    int size = 0, outline = 0;
};

// The tried flags make a failed search for fonts final until Shutdown. `generation` is the atlas
// generation that `glyphs` was filled under; when the two differ, the cached texture coordinates
// no longer hold.
struct State {
    bool tried = false;
    bool emojiTried = false;
    bool ok = false;
    Face faces[2];
    Face emoji;
    std::unordered_map<uint64_t, Glyph> glyphs;
    std::unordered_map<uint32_t, FontMetrics> metrics;
    int generation = 0;
};

State& S() {
    static State s;
    return s;
}

/// Opens the first of the fonts that exists. FreeType reads a font file as it needs its parts, so
/// a font is opened on its file where there is one (the colour emoji font is 11 MB, of which a
/// race needs a few glyphs); otherwise its bytes are read and kept for as long as it is open.
bool Load(Face& f, std::initializer_list<const char*> resources, std::initializer_list<const char*> files,
          int size) {
    f.size = size;
    f.outline = 0;
    std::vector<std::string> paths;
    for (const char* r : resources) {
        if (auto file = Resources::Locate(r)) paths.push_back(file->string());
    }
    for (const char* p : files)
        paths.emplace_back(p);
    // Shipped resources come before system files, and a file that opens but is no usable font is
    // passed over. The 1 makes SDL_ttf close the stream itself, on failure too.
    for (const std::string& path : paths) {
        if (SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb")) {
            if ((f.font = TTF_OpenFontRW(rw, 1, size))) return true;
        }
    }
    std::optional<std::string> bytes;
    for (const char* r : resources) {
        if ((bytes = Resources::LoadText(r))) break;
    }
    if (!bytes) {
        for (const char* p : files) {
            if ((bytes = Resources::ReadFile(p))) break;
        }
    }
    if (!bytes || bytes->empty()) return false;
    // SDL_RWFromConstMem does not copy, so the bytes move into the face before the stream is made
    // over them, and must stay unchanged while the font is open.
    f.bytes = std::move(*bytes);
    SDL_RWops* rw = SDL_RWFromConstMem(f.bytes.data(), static_cast<int>(f.bytes.size()));
    f.font = TTF_OpenFontRW(rw, 1, size);
    return f.font != nullptr;
}

// Sets only what differs, since a new size or outline makes SDL_ttf drop the glyphs it has cached.
// The face must be open.
TTF_Font* Use(Face& f, int size, int outline) {
    if (f.size != size) {
        TTF_SetFontSize(f.font, size);
        f.size = size;
    }
    if (f.outline != outline) {
        TTF_SetFontOutline(f.font, outline);
        f.outline = outline;
    }
    return f.font;
}

/// The pictogram font, opened when first needed (its file is large).
TTF_Font* Emoji() {
    State& s = S();
    if (!s.emojiTried) {
        // Set before loading, so that a missing font is searched for and warned about once, not
        // for each pictogram.
        s.emojiTried = true;
        if (!Load(s.emoji, {"Fonts/NotoColorEmoji.ttf"},
                  {"/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf"}, kEmojiSize)) {
            Log::Warning("no colour emoji font: pictograms show as boxes");
        }
    }
    return s.emoji.font;
}

// Packs the face from bit 62, the size from bit 40, the outline from bit 32 and the code point
// below. Bold, 32 pixels, outline 2 and 'A' give 0x4000200200000041. The clamps keep a field from
// spilling into the next.
uint64_t Key(FontFace face, int px, int outline, char32_t cp) {
    return (static_cast<uint64_t>(face) << 62) | (static_cast<uint64_t>(std::clamp(px, 0, 4095)) << 40) |
           (static_cast<uint64_t>(std::clamp(outline, 0, 255)) << 32) | static_cast<uint64_t>(cp);
}

/// Crops a rendered glyph to its visible texels and copies it into the atlas.
bool ToAtlas(SDL_Surface* surf, bool keepColor, float scale, Glyph& g, int& cropLeft, int& cropTop) {
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surf, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return false;
    Image src(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        const uint8_t* row = static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x) {
            const uint8_t* p = row + x * 4;
            // Text keeps just its coverage, in white, so that one cached glyph can be tinted any
            // colour.
            src.Set(x, y, keepColor ? Color32(p[0], p[1], p[2], p[3]) : Color32(255, 255, 255, p[3]));
        }
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    // Scaling comes before cropping, so the crop offsets are already in final pixels.
    if (scale != 1.0f) {
        int w = std::max(1, static_cast<int>(std::lround(src.width() * scale)));
        int h = std::max(1, static_cast<int>(std::lround(src.height() * scale)));
        src = src.Resized(w, h);
    }
    // The bounds start inside out; x1 still at -1 after the scan means that no texel had any
    // alpha.
    int x0 = src.width(), y0 = src.height(), x1 = -1, y1 = -1;
    for (int y = 0; y < src.height(); ++y) {
        for (int x = 0; x < src.width(); ++x) {
            if (src.Get(x, y).a) {
                x0 = std::min(x0, x), x1 = std::max(x1, x);
                y0 = std::min(y0, y), y1 = std::max(y1, y);
            }
        }
    }
    if (x1 < 0) {  // nothing visible (a space)
        g.w = g.h = 0;
        cropLeft = cropTop = 0;
        return true;
    }
    int w = x1 - x0 + 1, h = y1 - y0 + 1;
    int ax = 0, ay = 0;
    // Allocation may itself drop the glyphs or make the atlas taller. If it fails, the glyphs are
    // dropped here and it gets one more try.
    if (!SpriteAtlas::AllocateGlyph(w, h, ax, ay)) {
        SpriteAtlas::DropGlyphs();
        if (!SpriteAtlas::AllocateGlyph(w, h, ax, ay)) return false;
    }
    // The atlas dropped its glyphs (full, or grown to make room): the ones remembered are gone.
    if (S().generation != SpriteAtlas::generation()) {
        // Clearing now, before the caller stores the new glyph, keeps that glyph: with the old
        // generation left in place, the next GetGlyph would throw it away too.
        Fonts::ForgetGlyphs();
        S().generation = SpriteAtlas::generation();
    }
    Image cropped(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            cropped.Set(x, y, src.Get(x0 + x, y0 + y));
    SpriteAtlas::WriteGlyph(ax, ay, cropped);
    const TexturePtr& tex = SpriteAtlas::texture();
    // The size is read after allocation, because growth changes the height that the coordinates
    // are divided by.
    float aw = static_cast<float>(tex->width()), ah = static_cast<float>(tex->height());
    g.uv0 = Vector2(ax / aw, ay / ah);
    g.uv1 = Vector2((ax + w) / aw, (ay + h) / ah);
    g.w = w;
    g.h = h;
    cropLeft = x0;
    cropTop = y0;
    return true;
}

}  // namespace

// Succeeds only with both faces open, which lets the other methods index `faces` without a check.
// A second call returns the first one's result.
bool Fonts::Init() {
    State& s = S();
    if (s.tried) return s.ok;
    s.tried = true;
    // Shutdown closes fonts but leaves SDL_ttf running, so a later Init can find it already
    // started.
    if (!TTF_WasInit() && TTF_Init() != 0) {
        Log::Errorf("cannot start the font renderer: {}", TTF_GetError());
        return false;
    }
    bool regular =
        Load(s.faces[0], {"Fonts/DejaVuSans.ttf"}, {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"}, 32);
    bool bold = Load(s.faces[1], {"Fonts/DejaVuSans-Bold.ttf"},
                     {"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"}, 32);
    // A missing weight is filled from the other weight's file, opened a second time, so each face
    // keeps its own size and outline.
    if (!regular && bold)
        regular = Load(s.faces[0], {"Fonts/DejaVuSans-Bold.ttf"},
                       {"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"}, 32);
    if (!bold && regular)
        bold = Load(s.faces[1], {"Fonts/DejaVuSans.ttf"}, {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"},
                    32);
    s.ok = regular && bold;
    if (!s.ok) Log::Error("no DejaVu Sans font found: text cannot be drawn");
    return s.ok;
}

// Does not load anything: false until Init has succeeded.
bool Fonts::available() {
    return S().ok;
}

// Closes the fonts and resets the flags, so the next Init searches again. Glyph pointers handed
// out before are invalid afterwards.
void Fonts::Shutdown() {
    State& s = S();
    for (Face* f : {&s.faces[0], &s.faces[1], &s.emoji}) {
        if (f->font) TTF_CloseFont(f->font);
        f->font = nullptr;
    }
    s.glyphs.clear();
    s.metrics.clear();
    s.tried = s.ok = s.emojiTried = false;
}

// Invalidates every pointer GetGlyph has returned. Metrics stay, as they do not depend on the
// atlas.
void Fonts::ForgetGlyphs() {
    S().glyphs.clear();
}

FontMetrics Fonts::Metrics(FontFace face, int px) {
    State& s = S();
    if (!Init()) return {};
    uint32_t key = static_cast<uint32_t>(face) << 16 | static_cast<uint32_t>(px);
    if (auto it = s.metrics.find(key); it != s.metrics.end()) return it->second;
    // Outline 0 is asked for explicitly, since GetGlyph may have left the face outlined.
    TTF_Font* f = Use(s.faces[static_cast<int>(face)], px, 0);
    FontMetrics m{TTF_FontAscent(f), TTF_FontDescent(f), TTF_FontLineSkip(f)};
    s.metrics.emplace(key, m);
    return m;
}

int Fonts::Kerning(FontFace face, int px, char32_t a, char32_t b) {
    State& s = S();
    if (!Init()) return 0;
    TTF_Font* f = Use(s.faces[static_cast<int>(face)], px, 0);
    return TTF_GetFontKerningSizeGlyphs32(f, a, b);
}

// The pointer returned stays good while more glyphs are added, but not once the cache is cleared,
// which a later call may do. Null means no fonts, a pictogram that failed to render, or no place
// in the atlas; these are not cached, so the next call tries again.
const Glyph* Fonts::GetGlyph(FontFace face, int px, int outline, char32_t cp) {
    State& s = S();
    if (!Init()) return nullptr;
    // Clamped before the key is made, so sizes 2 and 4 share one entry.
    px = std::clamp(px, 4, 400);
    if (s.generation != SpriteAtlas::generation()) {
        s.glyphs.clear();  // the atlas dropped its glyphs (full, grown or cleared)
        s.generation = SpriteAtlas::generation();
    }
    uint64_t key = Key(face, px, outline, cp);
    if (auto it = s.glyphs.find(key); it != s.glyphs.end()) return &it->second;

    Face& text = s.faces[static_cast<int>(face)];
    Glyph g;
    SDL_Color white{255, 255, 255, 255};
    TTF_Font* tf = Use(text, px, 0);
    bool inText = TTF_GlyphIsProvided32(tf, cp) != 0;
    // The text face comes first: a character it has is never drawn as a pictogram, and the large
    // font is not opened for it.
    if (!inText && Emoji() && TTF_GlyphIsProvided32(s.emoji.font, cp)) {
        // A pictogram: rendered at its one size and scaled to sit on the text's line.
        float scale = px * 1.15f / kEmojiHeight;
        SDL_Surface* surf = TTF_RenderGlyph32_Blended(s.emoji.font, cp, white);
        if (!surf) return nullptr;
        int cl = 0, ct = 0;
        // At 32 pixels the scale is 32 * 1.15 / 128 = 0.2875, so a surface 128 rows high becomes
        // 37.
        bool ok = ToAtlas(surf, true, scale, g, cl, ct);
        SDL_FreeSurface(surf);
        if (!ok) return nullptr;
        int ascent = static_cast<int>(std::lround(TTF_FontAscent(s.emoji.font) * scale));
        int minx = 0, maxx = 0, miny = 0, maxy = 0, adv = 0;
        TTF_GlyphMetrics32(s.emoji.font, cp, &minx, &maxx, &miny, &maxy, &adv);
        g.advance = static_cast<int>(std::lround(adv * scale));
        g.offsetX = cl;
        g.offsetY = ascent - ct;
        g.color = outline == 0;
        // The advance stays, so an outline pass moves the pen just as the plain pass does.
        if (outline > 0) g.w = g.h = 0;  // pictograms carry no outline
        return &s.glyphs.emplace(key, g).first->second;
    }
    // Characters in neither font show as a hollow box, or as a question mark if the face lacks
    // that. The result is cached under the character asked for.
    char32_t use = inText ? cp : U'\u25A1';
    if (!TTF_GlyphIsProvided32(tf, use)) use = U'?';
    int minx = 0, maxx = 0, miny = 0, maxy = 0, adv = 0;
    // Measured before the outline is set, so plain and outlined glyphs advance alike and stay
    // aligned.
    TTF_GlyphMetrics32(tf, use, &minx, &maxx, &miny, &maxy, &adv);
    tf = Use(text, px, outline);
    SDL_Surface* surf = TTF_RenderGlyph32_Blended(tf, use, white);
    int ascent = TTF_FontAscent(tf);
    if (!surf) {
        // A glyph without a picture still moves the pen, and is cached with no size.
        g.advance = adv;
        return &s.glyphs.emplace(key, g).first->second;
    }
    int cl = 0, ct = 0;
    bool ok = ToAtlas(surf, false, 1.0f, g, cl, ct);
    SDL_FreeSurface(surf);
    if (!ok) return nullptr;
    g.advance = adv;
    // The outline widens the picture to the left, and a negative minx means that the shape starts
    // left of the pen; both move the corner left, while cropped columns move it right.
    g.offsetX = cl + std::min(minx, 0) - outline;
    // The surface's top row lies `ascent` above the baseline: with ascent 30 and 8 rows cropped,
    // the corner is at 22.
    g.offsetY = ascent - ct;
    return &s.glyphs.emplace(key, g).first->second;
}

// Returns a loose image, without touching the atlas or the glyph cache.
Image Fonts::RenderPictogram(char32_t cp, int px) {
    State& s = S();
    if (!Init() || !Emoji() || !TTF_GlyphIsProvided32(s.emoji.font, cp)) return {};
    SDL_Surface* surf = TTF_RenderGlyph32_Blended(s.emoji.font, cp, SDL_Color{255, 255, 255, 255});
    if (!surf) return {};
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surf, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surf);
    if (!rgba) return {};
    Image img(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        const uint8_t* row = static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch;
        // Copied row by row, because a surface's pitch may be larger than its width times 4.
        std::copy(row, row + rgba->w * 4, img.pixels().begin() + static_cast<size_t>(y) * rgba->w * 4);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    // Keeps the proportions: 136 by 128 at 64 pixels becomes 68 by 64.
    int w = std::max(1, static_cast<int>(std::lround(img.width() * static_cast<float>(px) / img.height())));
    return img.Resized(w, px);
}

// Replaces what `out` held. The lead byte gives the length and the top bits, and each following
// byte adds six more: E2 82 AC goes 0x2, 0x82, 0x20AC.
void DecodeUtf8(std::string_view t, std::vector<char32_t>& out) {
    out.clear();
    size_t i = 0;
    while (i < t.size()) {
        unsigned char c = static_cast<unsigned char>(t[i]);
        char32_t cp;
        int n;
        if (c < 0x80)
            cp = c, n = 1;
        else if ((c >> 5) == 0x6)
            cp = c & 0x1f, n = 2;
        else if ((c >> 4) == 0xe)
            cp = c & 0x0f, n = 3;
        else if ((c >> 3) == 0x1e)
            cp = c & 0x07, n = 4;
        else {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        // A sequence cut off by the end of the text gives one mark and ends the decoding, which
        // keeps the loop below from reading past the end.
        if (i + n > t.size()) {
            out.push_back(U'\uFFFD');
            break;
        }
        bool bad = false;
        for (int k = 1; k < n; ++k) {
            unsigned char cc = static_cast<unsigned char>(t[i + k]);
            if ((cc >> 6) != 0x2) bad = true;
            cp = (cp << 6) | (cc & 0x3f);
        }
        out.push_back(bad ? U'\uFFFD' : cp);
        // After a bad sequence only the lead byte is skipped, so the bytes after it are read
        // afresh: C3 41 42 gives U+FFFD, 'A', 'B'.
        i += bad ? 1 : n;
    }
}

}  // namespace engine
