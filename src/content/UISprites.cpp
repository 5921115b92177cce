/*
 * Draws the interface pictures in code and registers them with the sprite atlas by name. The fixed
 * pictures come from a few shape helpers, chiefly Plate, which also sets the borders that let a
 * picture stretch without distorting its corners. Other names go to one fallback, which first asks
 * IconFor to match the name to a pictogram and otherwise logs a warning and draws a question-mark
 * plate. A pictogram that cannot be rendered travels back as an empty optional, so it ends in that
 * same plate.
 */
#include "content/UISprites.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <utility>

#include "content/ContentMaterials.h"
#include "engine/Log.h"
#include "engine/ui/Font.h"
#include "engine/ui/SpriteAtlas.h"

namespace content {
namespace {

using engine::Color32;
using engine::Image;
using engine::SpriteAtlas;
using engine::SpriteImage;
using engine::Vector2;
using engine::Vector4;

// Draws a rounded plate one pixel in from the image edge, with a vertical-style gradient from top
// to bottom colour and an optional outline. A borderWidth of zero skips the outline.
SpriteImage Plate(int w, int h, float radius, Color32 top, Color32 bottom, Color32 border,
                  float borderWidth) {
    SpriteImage s;
    s.image = Image(w, h);
    s.image.FillRoundRectGradient(1, 1, w - 1.0f, h - 1.0f, radius, top, bottom);
    if (borderWidth > 0)
        s.image.StrokeRoundRect(1 + borderWidth * 0.5f, 1 + borderWidth * 0.5f, w - 1 - borderWidth * 0.5f,
                                h - 1 - borderWidth * 0.5f, radius, borderWidth, border);
    // The fixed corners have to hold the whole curve and outline, plus 2 pixels to spare. For a
    // button that is 26 + 5 + 2 = 33 of 96 pixels, which leaves a middle of 30 to stretch.
    float b = radius + borderWidth + 2.0f;
    s.borderPixels = Vector4(b, b, b, b);
    return s;
}

// One colour gives the whole button: lighter at the top, darker at the bottom, darkest at the rim.
// The nine-slice borders are those Plate sets.
SpriteImage Button(Color32 c) {
    SpriteImage s = Plate(96, 96, 26, Shade(c, 1.2f), Shade(c, 0.85f), Shade(c, 0.55f), 5);
    // A light band on the upper half gives the button its shine.
    s.image.FillRoundRect(10, 8, 86, 40, 16, Color32(255, 255, 255, 50));
    return s;
}

SpriteImage Circle(int size, Color32 c) {
    SpriteImage s;
    s.image = Image(size, size);
    // The radius stops 1.5 pixels short of the image edge, so the rim is not cut off.
    s.image.FillCircle(size * 0.5f, size * 0.5f, size * 0.5f - 1.5f, c);
    return s;
}

SpriteImage StarImage(Color32 fill, Color32 edge) {
    SpriteImage s;
    s.image = Image(96, 96);
    std::vector<Vector2> pts;
    // Ten corners, 36 degrees apart, alternate between radius 46 and 19. The first is at -90
    // degrees, which is (48, 4), the tip at the top of the image since y grows downwards.
    for (int i = 0; i < 10; ++i) {
        float a = 3.14159f * i / 5.0f - 3.14159f / 2.0f;
        float r = i % 2 == 0 ? 46.0f : 19.0f;
        pts.push_back({48 + std::cos(a) * r, 50 + std::sin(a) * r});
    }
    s.image.FillPolygon(pts, edge);
    std::vector<Vector2> inner;
    // Shrinking towards the star's own centre (48, 50) keeps the rim even on all tips. A tip goes
    // from radius 46 to about 37.7, leaving some 8 pixels of edge colour. The edge star must be
    // drawn first, or it would cover the fill.
    for (auto& p : pts)
        inner.push_back(Vector2(48, 50) + (p - Vector2(48, 50)) * 0.82f);
    s.image.FillPolygon(inner, fill);
    return s;
}

SpriteImage Arrow(bool left) {
    SpriteImage s = Circle(128, Color32(20, 20, 30, 150));
    // The two triangles mirror each other about x = 64: the left tip at 34 answers the right tip
    // at 94, and 80 answers 48.
    std::vector<Vector2> pts = left ? std::vector<Vector2>{{80, 30}, {80, 98}, {34, 64}}
                                    : std::vector<Vector2>{{48, 30}, {48, 98}, {94, 64}};
    s.image.FillPolygon(pts, Color32(255, 255, 255, 235));
    return s;
}

/// An icon from one pictogram, centred on a square with an optional round backing.
std::optional<SpriteImage> Pictogram(char32_t cp, int size, Color32 backing = Color32(0, 0, 0, 0)) {
    // The glyph takes three quarters of the square, 96 pixels in an icon of 128, which leaves room
    // for the round backing.
    Image glyph = engine::Fonts::RenderPictogram(cp, size * 3 / 4);
    // No glyph means no icon at all, so the caller can fall back to something visible.
    if (glyph.empty()) return std::nullopt;
    SpriteImage s;
    s.image = Image(size, size);
    if (backing.a) s.image.FillCircle(size * 0.5f, size * 0.5f, size * 0.5f - 1.5f, backing);
    // Centred by the glyph's actual width and height, which need not be equal.
    s.image.Draw(glyph, (size - glyph.width()) / 2, (size - glyph.height()) / 2);
    return s;
}

// A table entry: word is looked for anywhere inside the lower-cased sprite name, so it must be
// lower case itself.
struct IconWord {
    const char* word;
    char32_t cp;
};

// Longer words first where one contains another ("bigcoin" before "coin").
const IconWord kIcons[] = {
    {"bigcoin", 0x1F4B0},    {"coin", 0x1FA99},       {"jewel", 0x1F48E},    {"gem", 0x1F48E},
    {"diamond", 0x1F48E},    {"van", 0x1F690},        {"car", 0x1F697},      {"speedadd", 0x1F4A8},
    {"speedup", 0x26A1},     {"flybomb", 0x1F4A3},    {"bomb", 0x1F4A3},     {"shield", 0x1F6E1},
    {"shapeshift", 0x1F916}, {"mecha", 0x1F916},      {"robot", 0x1F916},    {"missile", 0x1F680},
    {"banana", 0x1F34C},     {"mushroom", 0x1F344},   {"fireball", 0x1F525}, {"fire", 0x1F525},
    {"mine", 0x1F9E8},       {"gloves", 0x1F94A},     {"glove", 0x1F94A},    {"cuttlefish", 0x1F991},
    {"squid", 0x1F991},      {"greenshell", 0x1F422}, {"redshell", 0x1F422}, {"shell", 0x1F422},
    {"lightning", 0x26A1},   {"lighting", 0x26A1},    {"energy", 0x1F50B},   {"strength", 0x1F50B},
    {"power", 0x1F50B},      {"star", 0x2B50},        {"trophy", 0x1F3C6},   {"cup", 0x1F3C6},
    {"gift", 0x1F381},       {"libao", 0x1F381},      {"present", 0x1F381},  {"time", 0x23F1},
    {"clock", 0x23F1},       {"heart", 0x2764},       {"life", 0x2764},      {"key", 0x1F511},
    {"egg", 0x1F95A},        {"crown", 0x1F451},      {"flag", 0x1F3C1},     {"finish", 0x1F3C1},
    {"magnet", 0x1F9F2},     {"lock", 0x1F512},       {"mission", 0x1F4CB},  {"task", 0x1F4CB},
    {"sound", 0x1F50A},      {"music", 0x1F3B5},      {"setting", 0x2699},   {"shop", 0x1F6D2},
    {"ad", 0x1F3AC},         {"video", 0x1F3AC},      {"card", 0x1F4B3},     {"wheel", 0x1F3A1},
    {"sign", 0x1F4C5},       {"calendar", 0x1F4C5},   {"medal", 0x1F3C5},    {"rank", 0x1F3C5},
    {"map", 0x1F5FA},        {"level", 0x1F5FA},      {"speed", 0x1F4A8},    {"turbo", 0x1F4A8},
    {"close", 0x274C},       {"back", 0x2B05},
};

/// Portraits of the five characters: their colour behind their face.
const std::pair<char32_t, unsigned> kPortraits[5] = {
    {0x1F60E, 0xE53935}, {0x1F920, 0xFBC02D}, {0x1F477, 0xF57C00}, {0x1F913, 0x26C6DA}, {0x1F478, 0xAB47BC},
};

// Matches a sprite name to an icon, ignoring case. Portrait names are handled first, then the word
// table is searched in order and the first word found decides. If that word's glyph cannot be
// rendered, the result is empty and later words are not tried.
std::optional<SpriteImage> IconFor(std::string_view name) {
    std::string n(name);
    // The character goes through unsigned char because tolower is undefined for negative values
    // other than EOF.
    std::transform(n.begin(), n.end(), n.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (n.rfind("player_icon_", 0) == 0 || n.rfind("role_icon_", 0) == 0) {
        // The last character picks the portrait: "player_icon_3" gives 3 and so kPortraits[2]. The
        // clamp keeps any other character within the five entries, and the matched prefix
        // guarantees that there is a last character.
        int kind = std::clamp(n.back() - '0', 1, 5);
        auto [cp, rgb] = kPortraits[kind - 1];
        return Pictogram(cp, n[0] == 'r' ? 192 : 128, Hex(rgb));
    }
    for (const IconWord& w : kIcons) {
        if (n.find(w.word) != std::string::npos) {
            Color32 backing(0, 0, 0, 0);
            // Both shells share one pictogram, so only the backing colour tells red from green.
            if (n.find("redshell") != std::string::npos) backing = Hex(0xE53935, 200);
            if (n.find("greenshell") != std::string::npos) backing = Hex(0x43A047, 200);
            return Pictogram(w.cp, 128, backing);
        }
    }
    return std::nullopt;
}

}  // namespace

// Registers each picture as a function that draws it, then the fallback for other names.
void RegisterSprites() {
    SpriteAtlas::Register("white", [] {
        SpriteImage s;
        s.image = Image(8, 8, Color32(255, 255, 255, 255));
        s.pixelsPerUnit = 1.0f;
        // Borders of 3 on an 8-pixel square leave a middle of 2 pixels to stretch.
        s.borderPixels = Vector4(3.0f);
        return s;
    });
    SpriteAtlas::Register("panel", [] {
        return Plate(96, 96, 24, Color32(28, 34, 52, 230), Color32(18, 22, 36, 230),
                     Color32(255, 255, 255, 60), 3);
    });
    SpriteAtlas::Register("panel_light",
                          [] { return Plate(96, 96, 24, Hex(0xFFFDF5), Hex(0xF1E9D6), Hex(0xC9B68A), 4); });
    SpriteAtlas::Register("button_green", [] { return Button(Hex(0x43A047)); });
    SpriteAtlas::Register("button_blue", [] { return Button(Hex(0x1E88E5)); });
    SpriteAtlas::Register("button_red", [] { return Button(Hex(0xE53935)); });
    SpriteAtlas::Register("button_yellow", [] { return Button(Hex(0xFFB300)); });
    SpriteAtlas::Register("button_grey", [] { return Button(Hex(0x78909C)); });
    SpriteAtlas::Register("circle", [] { return Circle(128, Color32(255, 255, 255, 255)); });
    SpriteAtlas::Register("ring", [] {
        SpriteImage s;
        s.image = Image(128, 128);
        s.image.StrokeCircle(64, 64, 56, 10, Color32(255, 255, 255, 255));
        return s;
    });
    SpriteAtlas::Register("bar_bg", [] {
        return Plate(64, 32, 14, Color32(0, 0, 0, 170), Color32(0, 0, 0, 170), Color32(255, 255, 255, 90), 2);
    });
    // Same size and corner radius as bar_bg, but with no outline, so the gradient reaches the
    // plate's edge.
    SpriteAtlas::Register(
        "bar_fill", [] { return Plate(64, 32, 14, Hex(0x9CFF57), Hex(0x2EB82E), Color32(0, 0, 0, 0), 0); });
    SpriteAtlas::Register("star", [] { return StarImage(Hex(0xFFD54F), Hex(0xF57F17)); });
    SpriteAtlas::Register("star_empty", [] { return StarImage(Hex(0x616161), Hex(0x37474F)); });
    SpriteAtlas::Register("arrow_left", [] { return Arrow(true); });
    SpriteAtlas::Register("arrow_right", [] { return Arrow(false); });
    SpriteAtlas::Register("pause", [] {
        SpriteImage s = Circle(128, Color32(20, 20, 30, 150));
        // The bars span 40 to 58 and 70 to 88, a gap of 12 centred on x = 64.
        s.image.FillRoundRect(40, 34, 58, 94, 4, Color32(255, 255, 255, 235));
        s.image.FillRoundRect(70, 34, 88, 94, 4, Color32(255, 255, 255, 235));
        return s;
    });
    SpriteAtlas::Register("soft_glow", [] {
        SpriteImage s;
        s.image = Image(128, 128);
        s.image.FillRadialGlow(64, 64, 63, Color32(255, 255, 255, 255), 1.8f);
        return s;
    });
    // Icons by name, then a visible stand-in for anything else.
    SpriteAtlas::AddFallback([](std::string_view name) -> std::optional<SpriteImage> {
        if (auto icon = IconFor(name)) return icon;
        engine::Log::Warningf("sprite {} is drawn as a stand-in", name);
        SpriteImage s = Plate(96, 96, 20, Hex(0x90A4AE), Hex(0x607D8B), Hex(0x37474F), 3);
        // The 96-pixel pictogram image matches the plate, so it goes at the corner and its glyph
        // lands in the middle. Without that glyph the plain plate is still returned.
        if (auto q = Pictogram(0x2753, 96)) s.image.Draw(q->image, 0, 0);
        return s;
    });
}

}  // namespace content
