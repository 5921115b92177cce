/*
 * Draws the menus' pictures with shape and pictogram calls and registers them by name in
 * SpriteAtlas. RegisterMenuSprites hands the atlas one drawing function per name; the small
 * builders above it compose an Image from discs, glows, strokes and glyphs, painting from back to
 * front. The theme table feeds three names per row, "level_", "level_" with "_gray", and "map_",
 * and MapSceneryOf builds the last of these from a track's scene type. Renaming a row therefore
 * changes both the registered names and the lookup.
 */
#include "ui/MenuSprites.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/render/Image.h"
#include "engine/ui/Font.h"
#include "engine/ui/SpriteAtlas.h"

using engine::Color32;
using engine::Image;
using engine::SpriteAtlas;
using engine::SpriteImage;
using engine::Vector2;
using engine::Vector4;

namespace {

// Splits 0xRRGGBB by shifting and keeping the low byte: 0x29B6F6 gives 41, 182, 246.
Color32 Hex(unsigned rgb, uint8_t a = 255) {
    return Color32(static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8), static_cast<uint8_t>(rgb),
                   a);
}

// Scales the colour and leaves alpha alone; the cap at 255 keeps a factor above 1 from overflowing
// the byte. With 0.55, the face 0xFFC107 (255, 193, 7) becomes a rim of (140, 106, 3).
Color32 Shade(Color32 c, float k) {
    auto f = [k](uint8_t v) { return static_cast<uint8_t>(std::min(255.0f, v * k)); };
    return Color32(f(c.r), f(c.g), f(c.b), c.a);
}

/// A round level button: a rim, a domed face in the colour, a shine on top.
SpriteImage LevelButton(Color32 face) {
    SpriteImage s;
    const int n = 112;
    s.image = Image(n, n);
    s.image.FillCircle(56, 58, 53, Color32(0, 0, 0, 90));  // drop shadow
    s.image.FillCircle(56, 54, 51, Shade(face, 0.55f));
    // The face sits 2 pixels higher than the rim disc, so the rim shows 3 pixels at the top (3 to
    // 6) and 7 at the bottom (98 to 105), which gives the button its thickness.
    s.image.FillCircle(56, 52, 46, face);
    s.image.FillRadialGlow(56, 42, 40, Color32(255, 255, 255, 90), 1.6f);
    s.image.StrokeCircle(56, 52, 46, 4, Color32(255, 255, 255, 150));
    return s;
}

/// An icon: a pictogram on a disc of a colour (none when the colour is clear).
SpriteImage ThemeIcon(char32_t cp, Color32 disc) {
    SpriteImage s;
    const int n = 96;
    s.image = Image(n, n);
    if (disc.a > 0) {
        s.image.FillCircle(48, 48, 45, disc);
        s.image.FillRadialGlow(48, 33, 38, Color32(255, 255, 255, 70), 1.5f);
    }
    Image glyph = engine::Fonts::RenderPictogram(cp, 62);
    // An empty glyph is skipped, leaving just the disc. Otherwise it is centred: one 62 pixels
    // wide starts at (96 - 62) / 2 = 17.
    if (!glyph.empty()) s.image.Draw(glyph, (n - glyph.width()) / 2, (n - glyph.height()) / 2);
    return s;
}

/// The same in greys (a locked level).
SpriteImage Grey(SpriteImage s) {
    for (int y = 0; y < s.image.height(); ++y) {
        for (int x = 0; x < s.image.width(); ++x) {
            Color32 c = s.image.Get(x, y);
            // Weighted brightness, then squeezed into 30 to 234 so black and white both turn grey
            // and the byte cannot overflow. For (41, 182, 246) the weighted value is 146, and 146
            // * 0.8 + 30 gives 146 after truncation. Alpha is kept, so the outline stays the same.
            const uint8_t v = static_cast<uint8_t>((c.r * 30 + c.g * 59 + c.b * 11) / 100 * 0.8f + 30);
            s.image.Set(x, y, Color32(v, v, v, c.a));
        }
    }
    return s;
}

struct Theme {
    const char* name;  // the level icon's and the map scenery's suffix
    char32_t icon;
    unsigned disc;
    char32_t scenery[3];  // pictograms scattered beside the road
    unsigned ground;
};

// Names must be lower case, because MapSceneryOf lowers its input before comparing. The "meadow"
// row has to stay, since its scenery is the fallback there. The table must also outlive
// registration, as the drawing functions keep pointers into it.
const Theme kThemes[] = {
    {"seaside", 0x1F3D6, 0x29B6F6, {0x1F334, 0x1F30A, 0x26F5}, 0xFFE0A3},
    {"forest", 0x1F332, 0x43A047, {0x1F332, 0x1F333, 0x1F344}, 0x9CCC65},
    {"city", 0x1F3D9, 0x7E57C2, {0x1F3E2, 0x1F3EC, 0x1F6A6}, 0xB0BEC5},
    {"desert", 0x1F3DC, 0xFFA726, {0x1F335, 0x1F42A, 0x1F3DC}, 0xFFCC80},
    {"snow", 0x1F3D4, 0x90CAF9, {0x26C4, 0x1F3D4, 0x2744}, 0xECEFF1},
    {"boss", 0x1F3C6, 0xE53935, {0x1F3C1, 0x1F3C6, 0x1F525}, 0xFFAB91},
    {"meadow", 0x1F33C, 0x66BB6A, {0x1F33B, 0x1F33C, 0x1F333}, 0xC5E1A5},
};

/// A patch of the theme's ground with its three pictograms standing on it.
SpriteImage Scenery(const Theme& t) {
    SpriteImage s;
    const int w = 192, h = 120;
    s.image = Image(w, h);
    s.image.FillRoundRect(6, 52, w - 6.0f, h - 8.0f, 30, Hex(t.ground, 170));
    s.image.FillRadialGlow(w * 0.5f, h * 0.7f, w * 0.45f, Hex(t.ground, 120), 1.4f);
    // The sizes and places work together: at full size the glyphs span x 16 to 74, 78 to 124 and
    // 128 to 180, so they do not overlap, and their feet at y 70, 86 and 74 fall on the ground
    // patch, which runs from 52 to 112.
    const int sizes[3] = {58, 46, 52};
    const int xs[3] = {16, 78, 128};
    const int ys[3] = {12, 40, 22};
    for (int i = 0; i < 3; ++i) {
        Image g = engine::Fonts::RenderPictogram(t.scenery[i], sizes[i]);
        if (!g.empty()) s.image.Draw(g, xs[i], ys[i]);
    }
    return s;
}

// The rim disc is drawn first and the face over it with a radius 3 pixels smaller: size 32 gives
// radii 15 and 12.
SpriteImage Dot(int size, Color32 c, Color32 rim) {
    SpriteImage s;
    s.image = Image(size, size);
    s.image.FillCircle(size * 0.5f, size * 0.5f, size * 0.5f - 1.0f, rim);
    s.image.FillCircle(size * 0.5f, size * 0.5f, size * 0.5f - 4.0f, c);
    return s;
}

}  // namespace

std::string MapSceneryOf(const std::string& sceneType) {
    std::string lower;
    // The cast to unsigned char is needed because std::tolower is undefined for negative values
    // other than EOF, which a plain char can hold.
    for (char c : sceneType)
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const Theme& t : kThemes) {
        if (lower == t.name) return std::string("map_") + t.name;
    }
    return "map_meadow";
}

void RegisterMenuSprites() {
    SpriteAtlas::Register("btn_level_color", [] { return LevelButton(Hex(0xFFC107)); });
    SpriteAtlas::Register("btn_level_green", [] { return LevelButton(Hex(0x43A047)); });
    SpriteAtlas::Register("btn_level_yellow", [] { return LevelButton(Hex(0xFFEB3B)); });
    SpriteAtlas::Register("btn_level_gray", [] { return LevelButton(Hex(0x78909C)); });
    for (const Theme& t : kThemes) {
        // The lambdas capture this pointer by value; it points into the static table, so it stays
        // valid after the loop.
        const Theme* theme = &t;
        SpriteAtlas::Register(std::string("level_") + t.name,
                              [theme] { return ThemeIcon(theme->icon, Hex(theme->disc)); });
        SpriteAtlas::Register(std::string("level_") + t.name + "_gray",
                              [theme] { return Grey(ThemeIcon(theme->icon, Hex(theme->disc))); });
        SpriteAtlas::Register(std::string("map_") + t.name, [theme] { return Scenery(*theme); });
    }
    // The collectibles the level briefing lists as drops.
    struct Fruit {
        const char* name;
        char32_t cp;
    };
    for (const Fruit& f :
         {Fruit{"apple_icon", 0x1F34E}, Fruit{"pear_icon", 0x1F350}, Fruit{"grape_icon", 0x1F347},
          Fruit{"ginseng_icon", 0x1F955}, Fruit{"ganoderma_icon", 0x1F344}}) {
        // The code point is copied out because the list of fruits is a temporary that ends with
        // the loop, so a captured reference would dangle.
        const char32_t cp = f.cp;
        // A disc with alpha 0 makes ThemeIcon draw the pictogram alone.
        SpriteAtlas::Register(f.name, [cp] { return ThemeIcon(cp, Color32(0, 0, 0, 0)); });
    }
    // The racers' skills: turbo, luck, armour, the robot, the sharp shot.
    const char32_t skills[5] = {0x1F680, 0x1F340, 0x1F6E1, 0x1F916, 0x1F3AF};
    const unsigned skillDiscs[5] = {0xE53935, 0xFBC02D, 0xF57C00, 0x26C6DA, 0xAB47BC};
    for (int k = 0; k < 5; ++k) {
        const char32_t cp = skills[k];
        const unsigned disc = skillDiscs[k];
        // Names count from 1 while the arrays count from 0, so k = 0 registers "skill_icon_1" and
        // k = 4 "skill_icon_5". Both arrays must stay in the same order.
        SpriteAtlas::Register("skill_icon_" + std::to_string(k + 1),
                              [cp, disc] { return ThemeIcon(cp, Hex(disc)); });
    }
    // The road between the level buttons: one dash, laid many times along the way.
    SpriteAtlas::Register("map_road_dot", [] { return Dot(32, Hex(0xFFF8E1), Hex(0x8D6E63)); });
    SpriteAtlas::Register("page_dot", [] { return Dot(32, Hex(0x90A4AE, 200), Hex(0x37474F, 200)); });
    SpriteAtlas::Register("page_dot_on", [] { return Dot(32, Hex(0xFFD54F), Hex(0xF57F17)); });
    // The map's sky: a thin strip of the gradient, stretched over the screen.
    SpriteAtlas::Register("map_backdrop", [] {
        SpriteImage s;
        const int w = 4, h = 128;
        s.image = Image(w, h);
        for (int y = 0; y < h; ++y) {
            // Dividing by h - 1 makes the last row reach exactly 1: row 0 is (110, 190, 255) and
            // row 127 is (230, 240, 185).
            const float t = static_cast<float>(y) / (h - 1);
            // Sky blue at the top to a warm light over the land at the bottom.
            const Color32 row(static_cast<uint8_t>(110 + 120 * t), static_cast<uint8_t>(190 + 50 * t),
                              static_cast<uint8_t>(255 - 70 * t), 255);
            for (int x = 0; x < w; ++x)
                s.image.Set(x, y, row);
        }
        return s;
    });
    SpriteAtlas::Register("tick", [] {
        SpriteImage s;
        s.image = Image(64, 64);
        s.image.FillCircle(32, 32, 30, Hex(0x43A047));
        s.image.StrokeLine({17, 33}, {28, 44}, 7, Color32(255, 255, 255, 255));
        // Starts where the first stroke ended, at (28, 44), so the two join into one tick.
        s.image.StrokeLine({28, 44}, {48, 21}, 7, Color32(255, 255, 255, 255));
        return s;
    });
    SpriteAtlas::Register("tick_empty", [] {
        SpriteImage s;
        s.image = Image(64, 64);
        s.image.StrokeCircle(32, 32, 27, 5, Color32(255, 255, 255, 120));
        return s;
    });
    SpriteAtlas::Register("kit_plus", [] {
        SpriteImage s;
        s.image = Image(64, 64);
        s.image.FillCircle(32, 32, 30, Hex(0x2E7D32));
        s.image.FillCircle(32, 31, 26, Hex(0x66BB6A));
        // Two bars, 28 by 8 and 8 by 28, both centred on (32, 32), form the plus.
        s.image.FillRoundRect(18, 28, 46, 36, 3, Color32(255, 255, 255, 255));
        s.image.FillRoundRect(28, 18, 36, 46, 3, Color32(255, 255, 255, 255));
        return s;
    });
}
