#include "engine/ui/UISprite.h"

#include <algorithm>
#include <cmath>

namespace engine {

void UISprite::SetSpriteName(std::string name) {
    if (name == spriteName_) return;
    spriteName_ = std::move(name);
    cached_ = nullptr;
    cachedGeneration_ = -1;
}

const Sprite* UISprite::sprite() const {
    if (cachedGeneration_ != SpriteAtlas::spriteGeneration() || !cached_) {
        cached_ = SpriteAtlas::Find(spriteName_);
        cachedGeneration_ = SpriteAtlas::spriteGeneration();
    }
    return cached_;
}

void UISprite::MakePixelPerfect() {
    if (const Sprite* s = sprite()) size = s->size;
}

void UISprite::Fill(UIGeometry& out) {
    const Sprite* sp = sprite();
    if (!sp) return;
    Color32 c = UIColor(color, stateTint, 1.0f);
    Vector2 mn, mx;
    LocalRect(mn, mx);
    Vector2 uv0 = sp->uv0, uv1 = sp->uv1;
    if (flipHorizontally) std::swap(uv0.x, uv1.x);
    if (flipVertically) std::swap(uv0.y, uv1.y);

    if (type == Type::Sliced &&
        (sp->border.x > 0 || sp->border.y > 0 || sp->border.z > 0 || sp->border.w > 0)) {
        // Borders keep their size unless the widget is smaller than both together.
        Vector4 b = sp->border;  // left, bottom, right, top
        Vector2 sz = mx - mn;
        float sx = (b.x + b.z) > sz.x ? sz.x / (b.x + b.z) : 1.0f;
        float sy = (b.y + b.w) > sz.y ? sz.y / (b.y + b.w) : 1.0f;
        float xs[4] = {mn.x, mn.x + b.x * sx, mx.x - b.z * sx, mx.x};
        float ys[4] = {mn.y, mn.y + b.y * sy, mx.y - b.w * sy, mx.y};
        Vector2 duv = uv1 - uv0;  // uv y runs from the picture's top (uv0) to its bottom
        float us[4] = {uv0.x, uv0.x + duv.x * (b.x / sp->size.x), uv1.x - duv.x * (b.z / sp->size.x), uv1.x};
        float vs[4] = {uv1.y, uv1.y - duv.y * (b.y / sp->size.y), uv0.y + duv.y * (b.w / sp->size.y), uv0.y};
        for (int j = 0; j < 3; ++j) {
            for (int i = 0; i < 3; ++i) {
                if (xs[i + 1] - xs[i] <= 0.0f || ys[j + 1] - ys[j] <= 0.0f) continue;
                out.AddQuad(Vector2(xs[i], ys[j]), Vector2(xs[i + 1], ys[j + 1]), Vector2(us[i], vs[j + 1]),
                            Vector2(us[i + 1], vs[j]), c);
            }
        }
        return;
    }

    if (type == Type::Filled) {
        float f = mathf::Clamp01(fillAmount);
        if (f <= 0.0f) return;
        if (fillDirection == FillDirection::Horizontal) {
            if (!invertFill) {
                mx.x = mn.x + (mx.x - mn.x) * f;
                uv1.x = uv0.x + (uv1.x - uv0.x) * f;
            } else {
                mn.x = mx.x - (mx.x - mn.x) * f;
                uv0.x = uv1.x - (uv1.x - uv0.x) * f;
            }
            out.AddQuad(mn, mx, uv0, uv1, c);
            return;
        }
        if (fillDirection == FillDirection::Vertical) {
            if (!invertFill) {  // from the bottom up
                mx.y = mn.y + (mx.y - mn.y) * f;
                uv0.y = uv1.y - (uv1.y - uv0.y) * f;
            } else {
                mn.y = mx.y - (mx.y - mn.y) * f;
                uv1.y = uv0.y + (uv1.y - uv0.y) * f;
            }
            out.AddQuad(mn, mx, uv0, uv1, c);
            return;
        }
        // Radial: clockwise from 12 o'clock, one quad per quarter; the partial quarter's quad
        // has its outer corners pulled onto the cut.
        Vector2 centre = (mn + mx) * 0.5f, half = (mx - mn) * 0.5f;
        Vector2 uvc = (uv0 + uv1) * 0.5f, uvh = (uv1 - uv0) * 0.5f;  // uv y points down
        auto at = [&](float angleDeg, Vector2& p, Vector2& uv) {
            // Angle from 12 o'clock clockwise; the point on the square's edge.
            float a = angleDeg * kDeg2Rad;
            Vector2 d(std::sin(a), std::cos(a));
            float m = std::max(std::fabs(d.x), std::fabs(d.y));
            d /= m;
            p = centre + d * half;
            uv = uvc + Vector2(d.x * uvh.x, -d.y * uvh.y);
        };
        float total = 360.0f * f;
        for (int q = 0; q < 4; ++q) {
            float a0 = q * 90.0f, a1 = std::min(total, a0 + 90.0f);
            if (a1 <= a0) break;
            // The quarter's corner when the cut lies past it, so the fill keeps the corner.
            float amid = a1 > a0 + 45.0f ? a0 + 45.0f : (a0 + a1) * 0.5f;
            float s0 = invertFill ? -a0 : a0, s1 = invertFill ? -a1 : a1, smid = invertFill ? -amid : amid;
            Vector2 p[4], uv[4];
            p[0] = centre;
            uv[0] = uvc;
            at(s0, p[1], uv[1]);
            at(smid, p[2], uv[2]);
            at(s1, p[3], uv[3]);
            out.AddQuad(p, uv, c);
        }
        return;
    }
    out.AddQuad(mn, mx, uv0, uv1, c);
}

}  // namespace engine
