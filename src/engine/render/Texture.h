#pragma once
// A picture the GPU samples. The pixels stay in memory so a texture can be changed in place
// (the UI atlas grows as text is drawn) and uploaded again when a device exists.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/render/Image.h"

namespace engine {

enum class FilterMode { Point, Bilinear, Trilinear };
enum class WrapMode { Clamp, Repeat };

class Texture {
public:
    explicit Texture(Image image, std::string name = "Texture");
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    const std::string& name() const { return name_; }
    int width() const { return image_.width(); }
    int height() const { return image_.height(); }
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

    /// A rectangle of pixels (top left origin, x1 and y1 exclusive); everything when `all` is set.
    struct Region {
        bool all = true;
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    };
    /// GPU side, owned by the graphics device: the texture's id (0 = not uploaded) and what of the
    /// pixels its copy lacks. Uploading changes the copy, not the picture, so a const texture can
    /// be uploaded.
    struct GpuHandle {
        uint32_t id = 0;
        uint64_t revision = 0;  // of the pixels last uploaded
        Region stale;           // changed since the last upload
    };
    GpuHandle& gpu() const { return gpu_; }
    /// The stale part of the GPU's copy, clipped to the picture.
    Region staleRegion() const;

private:
    std::string name_;
    Image image_;
    uint64_t revision_ = 1;
    mutable GpuHandle gpu_;
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace engine
