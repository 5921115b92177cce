// The pictures of the race boxes: the round plates of the HUD's buttons, the small dots and
// arrows of the progress bar and the opponent tip, the mission tick, the bursts behind the start
// countdown and the sparks of the finish.
#include <cmath>
#include <vector>

#include "engine/render/Image.h"
#include "engine/ui/SpriteAtlas.h"
#include "ui/RaceBoxes.h"

using engine::Color32;
using engine::Image;
using engine::SpriteAtlas;
using engine::SpriteImage;
using engine::Vector2;

namespace {

constexpr float kPi = 3.14159265f;

Color32 Mix(Color32 a, Color32 b, float t) {
    auto m = [t](uint8_t x, uint8_t y) { return static_cast<uint8_t>(std::lround(x + (y - x) * t)); };
    return Color32(m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), m(a.a, b.a));
}

/// A disc with a vertical gradient, a rim and a shine on its upper half: the HUD's round buttons.
SpriteImage RoundPlate(int size, Color32 top, Color32 bottom, Color32 rim, float rimWidth) {
    SpriteImage s;
    s.image = Image(size, size);
    const float c = size * 0.5f, r = size * 0.5f - 1.5f;
    for (int y = 0; y < size; ++y) {
        const Color32 row = Mix(top, bottom, static_cast<float>(y) / (size - 1));
        for (int x = 0; x < size; ++x) {
            const float d = std::hypot(x + 0.5f - c, y + 0.5f - c);
            const float cover = std::clamp(r - d + 0.5f, 0.0f, 1.0f);
            if (cover > 0.0f) s.image.Blend(x, y, row, cover);
        }
    }
    s.image.StrokeCircle(c, c, r - rimWidth * 0.5f, rimWidth, rim);
    // The shine: a soft light lens across the upper part.
    s.image.FillRadialGlow(c, size * 0.3f, size * 0.36f, Color32(255, 255, 255, 70), 2.2f);
    return s;
}

/// A burst of rays behind a number: the start countdown's pictures.
SpriteImage Burst(Color32 inner, Color32 outer) {
    SpriteImage s;
    const int size = 256;
    s.image = Image(size, size);
    const float c = size * 0.5f;
    std::vector<Vector2> rays;
    const int points = 14;
    for (int i = 0; i < points * 2; ++i) {
        const float a = kPi * i / points;
        const float r = i % 2 == 0 ? 124.0f : 84.0f;
        rays.push_back({c + std::cos(a) * r, c + std::sin(a) * r});
    }
    s.image.FillPolygon(rays, outer);
    s.image.FillCircle(c, c, 88, Color32(255, 255, 255, 235));
    s.image.FillCircle(c, c, 80, inner);
    s.image.FillRadialGlow(c, c * 0.78f, 70, Color32(255, 255, 255, 90), 2.0f);
    return s;
}

}  // namespace

void RegisterRaceSprites() {
    SpriteAtlas::Register("hud_round", [] {
        return RoundPlate(128, Color32(58, 76, 128, 235), Color32(24, 30, 60, 235),
                          Color32(190, 215, 255, 230), 5.0f);
    });
    // The use-item button: the same plate with a golden rim.
    SpriteAtlas::Register("hud_round_gold", [] {
        return RoundPlate(160, Color32(70, 62, 120, 235), Color32(30, 22, 56, 235),
                          Color32(255, 205, 64, 255), 7.0f);
    });
    // A small pill behind counts and prices.
    SpriteAtlas::Register("hud_pill", [] {
        SpriteImage s;
        s.image = Image(64, 36);
        s.image.FillRoundRect(1, 1, 63, 35, 17, Color32(20, 20, 36, 225));
        s.image.StrokeRoundRect(2, 2, 62, 34, 16, 2.5f, Color32(255, 255, 255, 170));
        s.borderPixels = engine::Vector4(18, 17, 18, 17);
        return s;
    });
    // Progress bar dots: white with a dark ring (tinted per car).
    SpriteAtlas::Register("hud_dot", [] {
        SpriteImage s;
        s.image = Image(32, 32);
        s.image.FillCircle(16, 16, 15, Color32(20, 20, 30, 230));
        s.image.FillCircle(16, 16, 11, Color32(255, 255, 255, 255));
        return s;
    });
    SpriteAtlas::Register("hud_arrow_down", [] {
        SpriteImage s;
        s.image = Image(48, 32);
        s.image.FillPolygon({{4, 4}, {44, 4}, {24, 30}}, Color32(255, 255, 255, 240));
        return s;
    });
    // A mission met: a green disc with a white tick.
    SpriteAtlas::Register("hud_check", [] {
        SpriteImage s;
        s.image = Image(64, 64);
        s.image.FillCircle(32, 32, 30, Color32(20, 90, 30, 255));
        s.image.FillCircle(32, 32, 26, Color32(76, 200, 80, 255));
        s.image.StrokeLine({18, 33}, {28, 43}, 7, Color32(255, 255, 255, 255));
        s.image.StrokeLine({28, 43}, {47, 22}, 7, Color32(255, 255, 255, 255));
        return s;
    });
    SpriteAtlas::Register("Countdown_3",
                          [] { return Burst(Color32(229, 57, 53, 255), Color32(255, 138, 101, 220)); });
    SpriteAtlas::Register("Countdown_2",
                          [] { return Burst(Color32(251, 140, 0, 255), Color32(255, 204, 128, 220)); });
    SpriteAtlas::Register("Countdown_1",
                          [] { return Burst(Color32(253, 216, 53, 255), Color32(255, 241, 118, 220)); });
    SpriteAtlas::Register("Countdown_go",
                          [] { return Burst(Color32(67, 160, 71, 255), Color32(165, 214, 167, 230)); });
    // A spark of the finish fireworks: a four-pointed star with a soft glow.
    SpriteAtlas::Register("hint_spark", [] {
        SpriteImage s;
        s.image = Image(64, 64);
        s.image.FillRadialGlow(32, 32, 30, Color32(255, 255, 255, 200), 2.5f);
        s.image.FillPolygon({{32, 2}, {37, 27}, {62, 32}, {37, 37}, {32, 62}, {27, 37}, {2, 32}, {27, 27}},
                            Color32(255, 255, 255, 255));
        return s;
    });
}
