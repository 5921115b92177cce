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
        dirtyAll_ = true;
    }
    /// Only the rectangle (pixels, top left origin) changed: the next upload sends just that.
    void MarkChanged(int x, int y, int w, int h);
    uint64_t revision() const { return revision_; }
    /// Pixels go to the GPU with their colour multiplied by alpha (atlases drawn as quads: no
    /// dark fringes where transparent texels are filtered in).
    bool premultiplied = false;

    /// The part to upload since the last upload; everything when `all` is set.
    struct Dirty {
        bool all = true;
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    };
    Dirty TakeDirty();

    FilterMode filterMode = FilterMode::Bilinear;
    WrapMode wrapMode = WrapMode::Clamp;

    struct GpuHandle {
        uint32_t id = 0;
        uint64_t revision = 0;
    };
    GpuHandle& gpu() const { return gpu_; }

private:
    std::string name_;
    Image image_;
    uint64_t revision_ = 1;
    bool dirtyAll_ = true;
    int dx0_ = 0, dy0_ = 0, dx1_ = 0, dy1_ = 0;
    mutable GpuHandle gpu_;
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace engine
