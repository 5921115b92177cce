/*
 * Each shape method follows the same path: clip a bounding box to the picture, measure at every
 * pixel centre how far it lies from the shape's edge, turn that signed distance into coverage, and
 * hand colour and coverage to Blend. The radial glow is the exception and derives its alpha
 * straight from the radius. Colours are stored with straight, not premultiplied, alpha, so Blend
 * and Resized weight by alpha and divide it out again. PNG loading and saving go through SDL
 * surfaces with the same byte order as the pixel buffer.
 */
#include "engine/render/Image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Turns a distance in pixels (negative inside) into a ramp one pixel wide, centred on the edge:
// -0.5 gives 1, 0 gives 0.5 and 0.5 gives 0.
float Coverage(float signedDistance) {
    return mathf::Clamp01(0.5f - signedDistance);
}

// Signed distance to the outline: negative inside, positive outside. The rectangle is shrunk by r
// to a core, the distance to that core is taken, and r is subtracted. For a box from 0 to 10 with
// r = 0, the point (12, 5) gives qx = 2 and so 2; (9, 5) gives qx = -1 and so -1.
float RoundRectDistance(float px, float py, float x0, float y0, float x1, float y1, float r) {
    float cx = (x0 + x1) * 0.5f, cy = (y0 + y1) * 0.5f;
    float hx = (x1 - x0) * 0.5f, hy = (y1 - y0) * 0.5f;
    // A radius beyond half the shorter side would make the core's half extents negative; limiting
    // it gives a pill or a circle instead.
    r = std::min(r, std::min(hx, hy));
    float qx = std::fabs(px - cx) - (hx - r), qy = std::fabs(py - cy) - (hy - r);
    float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
}

Color32 LerpColor(Color32 a, Color32 b, float t) {
    // The bytes promote to int, so y - x may be negative: 200 to 100 at t = 0.25 gives 175. t has
    // to stay within 0..1 for the result to fit a byte.
    auto l = [t](uint8_t x, uint8_t y) { return static_cast<uint8_t>(std::lround(x + (y - x) * t)); };
    return {l(a.r, b.r), l(a.g, b.g), l(a.b, b.b), l(a.a, b.a)};
}

}  // namespace

// Negative sizes become 0, which yields an empty picture. The size is multiplied as size_t so that
// large pictures do not overflow int.
Image::Image(int width, int height, Color32 fill) : width_(std::max(0, width)), height_(std::max(0, height)) {
    pixels_.resize(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4);
    Fill(fill);
}

Color32 Image::Get(int x, int y) const {
    // Reads outside the picture give transparent black, so callers need no bounds check of their
    // own.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color32(0, 0, 0, 0);
    const uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

void Image::Set(int x, int y, Color32 c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
    p[3] = c.a;
}

// Source-over for straight alpha. The source alpha is the colour's own alpha times the coverage;
// pixels outside the picture are ignored.
void Image::Blend(int x, int y, Color32 c, float alpha) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    float sa = c.a / 255.0f * mathf::Clamp01(alpha);
    if (sa <= 0.0f) return;
    uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    float da = p[3] / 255.0f;
    // Dividing the weighted colours by the resulting alpha keeps them at full strength: opaque red
    // at coverage 0.5 over a transparent pixel stores red 255 with alpha 128, not a darkened red.
    float oa = sa + da * (1.0f - sa);
    auto mix = [&](uint8_t s, uint8_t d) {
        float v = (s * sa + d * da * (1.0f - sa)) / std::max(oa, 1e-6f);
        return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 255.0f)));
    };
    p[0] = mix(c.r, p[0]);
    p[1] = mix(c.g, p[1]);
    p[2] = mix(c.b, p[2]);
    p[3] = static_cast<uint8_t>(std::lround(oa * 255.0f));
}

void Image::Fill(Color32 c) {
    for (size_t i = 0; i + 3 < pixels_.size(); i += 4) {
        pixels_[i] = c.r;
        pixels_[i + 1] = c.g;
        pixels_[i + 2] = c.b;
        pixels_[i + 3] = c.a;
    }
}

void Image::FillRoundRect(float x0, float y0, float x1, float y1, float radius, Color32 c) {
    FillRoundRectGradient(x0, y0, x1, y1, radius, c, c);
}

void Image::FillRoundRectGradient(float x0, float y0, float x1, float y1, float radius, Color32 top,
                                  Color32 bottom) {
    // The box needs no extra margin: a pixel wholly outside a straight edge has its centre at
    // least half a pixel away, where coverage is already 0.
    int ix0 = std::max(0, static_cast<int>(std::floor(x0))),
        iy0 = std::max(0, static_cast<int>(std::floor(y0)));
    int ix1 = std::min(width_, static_cast<int>(std::ceil(x1))),
        iy1 = std::min(height_, static_cast<int>(std::ceil(y1)));
    for (int y = iy0; y < iy1; ++y) {
        // Sampled at the row's centre, so a box 4 high gets 0.125, 0.375, 0.625 and 0.875 rather
        // than the pure end colours. A box without height uses `top`.
        float t = (y1 - y0) > 0 ? mathf::Clamp01((y + 0.5f - y0) / (y1 - y0)) : 0.0f;
        Color32 c = LerpColor(top, bottom, t);
        for (int x = ix0; x < ix1; ++x) {
            float d = RoundRectDistance(x + 0.5f, y + 0.5f, x0, y0, x1, y1, radius);
            float cov = Coverage(d);
            if (cov > 0.0f) Blend(x, y, c, cov);
        }
    }
}

void Image::StrokeRoundRect(float x0, float y0, float x1, float y1, float radius, float w, Color32 c) {
    int ix0 = std::max(0, static_cast<int>(std::floor(x0 - w))),
        iy0 = std::max(0, static_cast<int>(std::floor(y0 - w)));
    int ix1 = std::min(width_, static_cast<int>(std::ceil(x1 + w)));
    int iy1 = std::min(height_, static_cast<int>(std::ceil(y1 + w)));
    for (int y = iy0; y < iy1; ++y) {
        for (int x = ix0; x < ix1; ++x) {
            // The absolute distance makes a band centred on the outline, so half of w falls inside
            // the rectangle and half outside.
            float d = std::fabs(RoundRectDistance(x + 0.5f, y + 0.5f, x0, y0, x1, y1, radius)) - w * 0.5f;
            float cov = Coverage(d);
            if (cov > 0.0f) Blend(x, y, c, cov);
        }
    }
}

void Image::FillCircle(float cx, float cy, float r, Color32 c) {
    // The extra pixel on each side leaves room for the soft edge, which reaches half a pixel
    // beyond r.
    int ix0 = std::max(0, static_cast<int>(std::floor(cx - r - 1))),
        iy0 = std::max(0, static_cast<int>(std::floor(cy - r - 1)));
    int ix1 = std::min(width_, static_cast<int>(std::ceil(cx + r + 1)));
    int iy1 = std::min(height_, static_cast<int>(std::ceil(cy + r + 1)));
    for (int y = iy0; y < iy1; ++y) {
        for (int x = ix0; x < ix1; ++x) {
            float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy) - r;
            float cov = Coverage(d);
            if (cov > 0.0f) Blend(x, y, c, cov);
        }
    }
}

void Image::StrokeCircle(float cx, float cy, float r, float w, Color32 c) {
    float outer = r + w;
    int ix0 = std::max(0, static_cast<int>(std::floor(cx - outer - 1)));
    int iy0 = std::max(0, static_cast<int>(std::floor(cy - outer - 1)));
    int ix1 = std::min(width_, static_cast<int>(std::ceil(cx + outer + 1)));
    int iy1 = std::min(height_, static_cast<int>(std::ceil(cy + outer + 1)));
    for (int y = iy0; y < iy1; ++y) {
        for (int x = ix0; x < ix1; ++x) {
            // As with the rectangle, the ring is centred on r and covers r - w/2 to r + w/2; the
            // box around it is more generous than that.
            float d = std::fabs(std::hypot(x + 0.5f - cx, y + 0.5f - cy) - r) - w * 0.5f;
            float cov = Coverage(d);
            if (cov > 0.0f) Blend(x, y, c, cov);
        }
    }
}

void Image::FillRadialGlow(float cx, float cy, float r, Color32 c, float falloff) {
    int ix0 = std::max(0, static_cast<int>(std::floor(cx - r))),
        iy0 = std::max(0, static_cast<int>(std::floor(cy - r)));
    int ix1 = std::min(width_, static_cast<int>(std::ceil(cx + r)));
    int iy1 = std::min(height_, static_cast<int>(std::ceil(cy + r)));
    for (int y = iy0; y < iy1; ++y) {
        for (int x = ix0; x < ix1; ++x) {
            float t = std::hypot(x + 0.5f - cx, y + 0.5f - cy) / r;
            // Past the rim 1 - t would turn negative, which pow cannot raise to a fractional
            // exponent. Inside, alpha reaches 0 at the rim by itself for a positive falloff, so no
            // Coverage step is needed; halfway out with falloff 2 it is 0.25.
            if (t >= 1.0f) continue;
            Blend(x, y, c, std::pow(1.0f - t, falloff));
        }
    }
}

// Tests each pixel in the bounding box against every edge, so the cost grows with area times point
// count. The outline closes itself, as j starts at the last point; fewer than three points draw
// nothing.
void Image::FillPolygon(const std::vector<Vector2>& pts, Color32 c) {
    if (pts.size() < 3) return;
    Vector2 lo = pts[0], hi = pts[0];
    for (const Vector2& p : pts) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    int ix0 = std::max(0, static_cast<int>(std::floor(lo.x)) - 1),
        iy0 = std::max(0, static_cast<int>(std::floor(lo.y)) - 1);
    int ix1 = std::min(width_, static_cast<int>(std::ceil(hi.x)) + 1);
    int iy1 = std::min(height_, static_cast<int>(std::ceil(hi.y)) + 1);
    for (int y = iy0; y < iy1; ++y) {
        for (int x = ix0; x < ix1; ++x) {
            Vector2 p(x + 0.5f, y + 0.5f);
            bool inside = false;
            float best = 1e9f;
            for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
                const Vector2& a = pts[j];
                const Vector2& b = pts[i];
                // Flips for each edge crossed by a ray going right from p. The first test holds
                // only when the ends lie on different sides of p.y, so the division never sees a.y
                // == b.y, and a vertex shared by two edges is not counted twice.
                if ((b.y > p.y) != (a.y > p.y) && p.x < (a.x - b.x) * (p.y - b.y) / (a.y - b.y) + b.x)
                    inside = !inside;
                Vector2 ab = b - a;
                // Nearest point on the edge, clamped to its ends. The lower bound on the squared
                // length keeps repeated points from dividing by zero.
                float t = mathf::Clamp01(glm::dot(p - a, ab) / std::max(glm::dot(ab, ab), 1e-6f));
                best = std::min(best, glm::length(p - (a + ab * t)));
            }
            // Parity supplies the sign and the nearest edge the size, which together form the
            // signed distance Coverage expects.
            float cov = Coverage(inside ? -best : best);
            if (cov > 0.0f) Blend(x, y, c, cov);
        }
    }
}

void Image::StrokeLine(Vector2 a, Vector2 b, float w, Color32 c) {
    float r = w * 0.5f;
    int ix0 = std::max(0, static_cast<int>(std::floor(std::min(a.x, b.x) - r - 1)));
    int iy0 = std::max(0, static_cast<int>(std::floor(std::min(a.y, b.y) - r - 1)));
    int ix1 = std::min(width_, static_cast<int>(std::ceil(std::max(a.x, b.x) + r + 1)));
    int iy1 = std::min(height_, static_cast<int>(std::ceil(std::max(a.y, b.y) + r + 1)));
    Vector2 ab = b - a;
    // When a and b coincide this avoids a division by zero; t is then 0 and the line becomes a dot
    // of diameter w.
    float len2 = std::max(glm::dot(ab, ab), 1e-6f);
    for (int y = iy0; y < iy1; ++y) {
        for (int x = ix0; x < ix1; ++x) {
            Vector2 p(x + 0.5f, y + 0.5f);
            float t = mathf::Clamp01(glm::dot(p - a, ab) / len2);
            float d = glm::length(p - (a + ab * t)) - r;
            float cov = Coverage(d);
            if (cov > 0.0f) Blend(x, y, c, cov);
        }
    }
}

void Image::Draw(const Image& src, int x, int y) {
    for (int sy = 0; sy < src.height(); ++sy) {
        for (int sx = 0; sx < src.width(); ++sx) {
            // Fully transparent source pixels leave the target untouched, and Blend clips whatever
            // falls outside, so x and y may be negative.
            Color32 c = src.Get(sx, sy);
            if (c.a) Blend(x + sx, y + sy, c);
        }
    }
}

Image Image::Resized(int w, int h) const {
    Image out(w, h);
    if (empty() || w <= 0 || h <= 0) return out;
    // Premultiplied bilinear filtering, with box averaging when shrinking a lot.
    float sx = static_cast<float>(width_) / w, sy = static_cast<float>(height_) / h;
    // Samples per axis for each target pixel, taken from the axis that shrinks more. Going from
    // 100 to 25 pixels gives 4, and the samples land exactly on the 4 source pixels; enlarging
    // gives 1, plain bilinear.
    int taps = std::max(1, static_cast<int>(std::ceil(std::max(sx, sy))));
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            float acc[4] = {0, 0, 0, 0};
            for (int ty = 0; ty < taps; ++ty) {
                for (int tx = 0; tx < taps; ++tx) {
                    // The half-pixel shifts align pixel centres. Enlarging 2 pixels to 4, x = 1
                    // maps to 0.25, a 75/25 mix of the two; x = 0 maps to -0.25, which the clamps
                    // below turn into the edge pixel.
                    float fx = (x + (tx + 0.5f) / taps) * sx - 0.5f,
                          fy = (y + (ty + 0.5f) / taps) * sy - 0.5f;
                    int x0 = std::clamp(static_cast<int>(std::floor(fx)), 0, width_ - 1);
                    int y0 = std::clamp(static_cast<int>(std::floor(fy)), 0, height_ - 1);
                    int x1 = std::min(x0 + 1, width_ - 1), y1 = std::min(y0 + 1, height_ - 1);
                    float ux = mathf::Clamp01(fx - x0), uy = mathf::Clamp01(fy - y0);
                    const Color32 c[4] = {Get(x0, y0), Get(x1, y0), Get(x0, y1), Get(x1, y1)};
                    const float wgt[4] = {(1 - ux) * (1 - uy), ux * (1 - uy), (1 - ux) * uy, ux * uy};
                    for (int k = 0; k < 4; ++k) {
                        // Weighting colour by alpha keeps the hidden colour of transparent pixels
                        // from bleeding into the edges.
                        float a = c[k].a / 255.0f * wgt[k];
                        acc[0] += c[k].r * a;
                        acc[1] += c[k].g * a;
                        acc[2] += c[k].b * a;
                        acc[3] += a;
                    }
                }
            }
            float n = static_cast<float>(taps * taps);
            float a = acc[3] / n;
            // Nothing visible was sampled: the pixel keeps the transparent fill of `out`, and the
            // division by a below is avoided.
            if (a <= 0.0f) continue;
            auto ch = [&](float v) {
                return static_cast<uint8_t>(std::lround(std::clamp(v / n / a, 0.0f, 255.0f)));
            };
            out.Set(
                x, y,
                Color32(ch(acc[0]), ch(acc[1]), ch(acc[2]), static_cast<uint8_t>(std::lround(a * 255.0f))));
        }
    }
    return out;
}

bool Image::SavePng(const std::string& path) const {
    if (empty()) return false;
    // The surface borrows pixels_ instead of copying it, so freeing it leaves the buffer alone.
    // SDL asks for a non-const pointer, hence the cast.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(pixels_.data()), width_, height_,
                                                        32, width_ * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) return false;
    bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    SDL_FreeSurface(s);
    return ok;
}

// Returns an empty picture when loading or converting fails, so callers can check empty().
// Converting to RGBA32 gives R, G, B, A byte order whatever the file's own format was.
Image Image::LoadPng(const std::string& path) {
    SDL_Surface* s = IMG_Load(path.c_str());
    if (!s) return {};
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    if (!rgba) return {};
    Image out(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        // Copied row by row because a surface's pitch may include padding, while pixels_ is
        // tightly packed.
        const uint8_t* row = static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch;
        std::copy(row, row + rgba->w * 4, out.pixels_.begin() + static_cast<size_t>(y) * rgba->w * 4);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return out;
}

}  // namespace engine
