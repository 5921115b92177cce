#pragma once
// A picture in memory (8-bit RGBA, rows top to bottom) with the few drawing operations that the
// generated sprites, icons and particle shapes need. Shapes are antialiased by coverage.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/render/Mesh.h"

namespace engine {

class Image {
public:
    Image() = default;
    Image(int width, int height, Color32 fill = Color32(0, 0, 0, 0));

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ == 0 || height_ == 0; }
    std::vector<uint8_t>& pixels() { return pixels_; }
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    Color32 Get(int x, int y) const;
    void Set(int x, int y, Color32 c);
    /// Blends `c` over the pixel with extra coverage `alpha` (0..1).
    void Blend(int x, int y, Color32 c, float alpha = 1.0f);

    void Fill(Color32 c);
    /// Rounded rectangle, x0,y0 top left; radius in pixels.
    void FillRoundRect(float x0, float y0, float x1, float y1, float radius, Color32 c);
    /// The same with a vertical gradient from `top` to `bottom`.
    void FillRoundRectGradient(float x0, float y0, float x1, float y1, float radius, Color32 top,
                               Color32 bottom);
    void StrokeRoundRect(float x0, float y0, float x1, float y1, float radius, float width, Color32 c);
    void FillCircle(float cx, float cy, float r, Color32 c);
    void StrokeCircle(float cx, float cy, float r, float width, Color32 c);
    /// A disc whose alpha falls off from the centre: soft particles and glows.
    void FillRadialGlow(float cx, float cy, float r, Color32 c, float falloff = 2.0f);
    /// Convex or concave polygon (even-odd), points in pixels.
    void FillPolygon(const std::vector<Vector2>& points, Color32 c);
    /// A thick line with round ends.
    void StrokeLine(Vector2 a, Vector2 b, float width, Color32 c);
    /// Copies `src` with its top left at (x, y), blending over.
    void Draw(const Image& src, int x, int y);
    /// Scaled copy with bilinear filtering.
    Image Resized(int width, int height) const;

    /// Writes a PNG; false when it cannot.
    bool SavePng(const std::string& path) const;
    static Image LoadPng(const std::string& path);

private:
    int width_ = 0, height_ = 0;
    std::vector<uint8_t> pixels_;
};

}  // namespace engine
