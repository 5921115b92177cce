#include "ui/OfferSprites.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Image.h"
#include "engine/ui/SpriteAtlas.h"

using engine::Color32;
using engine::Image;
using engine::SpriteAtlas;
using engine::SpriteImage;
using engine::Vector2;

namespace {

Color32 Shade(Color32 c, float f) {
    auto s = [f](uint8_t v) { return static_cast<uint8_t>(std::clamp(v * f, 0.0f, 255.0f)); };
    return Color32(s(c.r), s(c.g), s(c.b), c.a);
}

/// A gift box seen slightly from above: a lid, a body, a ribbon across both and a bow, with a
/// warm glow behind.
SpriteImage GiftBox(Color32 body, Color32 ribbon) {
    SpriteImage s;
    const int w = 192, h = 192;
    s.image = Image(w, h);
    Image& im = s.image;
    im.FillRadialGlow(96, 104, 92, Color32(255, 236, 160, 120), 1.8f);
    // Body and its shaded side.
    im.FillRoundRectGradient(34, 82, 158, 170, 10, body, Shade(body, 0.72f));
    im.FillRoundRect(34, 82, 158, 96, 6, Color32(0, 0, 0, 40));
    // Lid, a little wider than the body.
    im.FillRoundRectGradient(26, 62, 166, 90, 8, Shade(body, 1.18f), Shade(body, 0.95f));
    im.FillRoundRect(32, 64, 160, 72, 4, Color32(255, 255, 255, 60));
    // Ribbon down the middle and the bow on the lid.
    im.FillRoundRect(86, 62, 106, 170, 3, ribbon);
    im.FillRoundRect(86, 62, 92, 170, 2, Color32(255, 255, 255, 70));
    im.FillPolygon({{96, 62}, {58, 30}, {52, 52}, {70, 64}}, ribbon);
    im.FillPolygon({{96, 62}, {134, 30}, {140, 52}, {122, 64}}, ribbon);
    im.FillPolygon({{96, 62}, {62, 38}, {60, 50}}, Shade(ribbon, 0.8f));
    im.FillPolygon({{96, 62}, {130, 38}, {132, 50}}, Shade(ribbon, 0.8f));
    im.FillCircle(96, 60, 11, Shade(ribbon, 1.1f));
    // Sparkles.
    for (Vector2 p : {Vector2{30, 40}, Vector2{164, 46}, Vector2{170, 150}}) {
        im.StrokeLine({p.x - 7, p.y}, {p.x + 7, p.y}, 2.5f, Color32(255, 255, 255, 210));
        im.StrokeLine({p.x, p.y - 7}, {p.x, p.y + 7}, 2.5f, Color32(255, 255, 255, 210));
    }
    s.pixelsPerUnit = 1.0f;
    return s;
}

}  // namespace

void RegisterOfferSprites() {
    const Color32 gold(255, 213, 79, 255), red(229, 57, 53, 255), white(250, 250, 250, 255);
    SpriteAtlas::Register("pack_coins", [=] { return GiftBox(Color32(255, 179, 0, 255), red); });
    SpriteAtlas::Register("pack_gems_small", [=] { return GiftBox(Color32(66, 165, 245, 255), white); });
    SpriteAtlas::Register("pack_gems_large", [=] { return GiftBox(Color32(126, 87, 194, 255), gold); });
    SpriteAtlas::Register("pack_energy", [=] { return GiftBox(Color32(102, 187, 106, 255), gold); });
    SpriteAtlas::Register("pack_doublecoin", [=] { return GiftBox(Color32(239, 108, 0, 255), gold); });
    SpriteAtlas::Register("pack_gift", [=] { return GiftBox(Color32(236, 64, 122, 255), gold); });
    // "Not any more": a red ring with a bar across, drawn over what it forbids.
    SpriteAtlas::Register("no_entry", [] {
        SpriteImage s;
        s.image = Image(128, 128);
        s.image.StrokeCircle(64, 64, 54, 12, Color32(229, 57, 53, 235));
        s.image.StrokeLine({26, 26}, {102, 102}, 12, Color32(229, 57, 53, 235));
        return s;
    });
    // The shop's slot: a light card with a rounded top band.
    SpriteAtlas::Register("shop_card", [] {
        SpriteImage s;
        s.image = Image(96, 128);
        s.image.FillRoundRectGradient(1, 1, 95, 127, 18, Color32(58, 78, 140, 245), Color32(30, 40, 84, 245));
        s.image.StrokeRoundRect(2.5f, 2.5f, 93.5f, 125.5f, 17, 3, Color32(140, 190, 255, 170));
        s.image.FillRoundRect(8, 8, 88, 30, 10, Color32(255, 255, 255, 28));
        s.borderPixels = engine::Vector4(24, 24, 24, 24);
        return s;
    });
}
