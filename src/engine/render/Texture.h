#pragma once
// A picture the GPU samples. Most textures keep their pixels in memory, so that they can be
// changed in place and uploaded again to a new context. A GPU-only texture (the UI atlas) has
// no copy in memory: its pixels are written a rectangle at a time, from small staging images,
// straight into the GPU's copy, and `redraw` makes them all again when that copy is new (the
// first use on a context, or a context that was lost and made anew).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/render/Image.h"

namespace engine {

enum class FilterMode { Point, Bilinear, Trilinear };
enum class WrapMode { Clamp, Repeat };

class Texture {
public:
    explicit Texture(Image image, std::string name = "Texture");
    /// A GPU-only texture of this size, transparent until written.
    Texture(int width, int height, std::string name);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    const std::string& name() const { return name_; }
    int width() const { return gpuOnly_ ? width_ : image_.width(); }
    int height() const { return gpuOnly_ ? height_ : image_.height(); }
    bool gpuOnly() const { return gpuOnly_; }
    /// Nothing to draw: no pixels in memory and no size on the GPU.
    bool empty() const { return gpuOnly_ ? width_ <= 0 || height_ <= 0 : image_.empty(); }
    /// The pixels in memory (empty for a GPU-only texture).
    const Image& image() const { return image_; }
    /// For changing pixels; call MarkChanged afterwards.
    Image& mutableImage() { return image_; }
    void MarkChanged() {
        ++revision_;
        gpu_.stale.all = true;
    }
    /// Only the rectangle (pixels, top left origin) changed: the next upload sends just that.
    void MarkChanged(int x, int y, int w, int h);
    uint64_t revision() const { return revision_; }
    /// Pixels go to the GPU with their colour multiplied by alpha (atlases drawn as quads: no
    /// dark fringes where transparent texels are filtered in).
    bool premultiplied = false;

    FilterMode filterMode = FilterMode::Bilinear;
    WrapMode wrapMode = WrapMode::Clamp;

    /// A GPU-only texture's new size; the graphics device keeps what it is told to
    /// (GraphicsDevice::ResizeTexture), which calls this.
    void SetGpuSize(int width, int height) {
        width_ = width;
        height_ = height;
    }
    /// Writes every pixel of a GPU-only texture again (through GraphicsDevice::WriteTexture),
    /// when its GPU copy was made afresh and is still transparent.
    std::function<void()> redraw;

    /// A rectangle of pixels (top left origin, x1 and y1 exclusive); everything when `all` is set.
    struct Region {
        bool all = true;
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    };
    /// GPU side, owned by the graphics device: the texture's id (0 = not uploaded), the context
    /// it belongs to and what of the pixels its copy lacks. Uploading changes the copy, not the
    /// picture, so a const texture can be uploaded.
    struct GpuHandle {
        uint32_t id = 0;
        uint64_t revision = 0;  // of the pixels last uploaded
        uint64_t context = 0;   // GraphicsDevice::context() when the id was made
        Region stale;           // changed since the last upload
    };
    GpuHandle& gpu() const { return gpu_; }
    /// The stale part of the GPU's copy, clipped to the picture.
    Region staleRegion() const;

private:
    std::string name_;
    Image image_;
    bool gpuOnly_ = false;
    int width_ = 0, height_ = 0;  // of a GPU-only texture
    uint64_t revision_ = 1;
    mutable GpuHandle gpu_;
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace engine
