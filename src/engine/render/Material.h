#pragma once
// Shaders by name and the materials that use them.
//
// Shaders: "Standard" (lit by the sun and ambient light, fogged), "Unlit/Color",
// "Unlit/Texture", "Transparent/Diffuse", "Unlit/Transparent", "Particles/Additive",
// "Particles/Alpha Blended", "Custom/PlayerShader" (toon shading in three bands with a rim
// light, for the player's character) and "Custom/BlobShadow" (the soft dark disc under cars).
// Colours multiply the vertex colours and the texture.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/Math.h"
#include "engine/render/Texture.h"

namespace engine {

enum class ShadingModel { Unlit, Lit, Toon, Shadow };
enum class BlendMode { Opaque, Transparent, Additive };

/// Draw order buckets: smaller draws first.
namespace RenderQueue {
inline constexpr int Geometry = 2000;
inline constexpr int Shadow = 2500;
inline constexpr int Transparent = 3000;
}  // namespace RenderQueue

class Shader {
public:
    /// A built-in shader by name; nullptr for unknown names.
    static const Shader* Find(std::string_view name);
    const std::string& name() const { return name_; }
    ShadingModel shading() const { return shading_; }
    BlendMode blend() const { return blend_; }
    int renderQueue() const { return queue_; }
    bool fogged() const { return fog_; }

    Shader(std::string name, ShadingModel shading, BlendMode blend, int queue, bool fog)
        : name_(std::move(name)), shading_(shading), blend_(blend), queue_(queue), fog_(fog) {}

private:
    std::string name_;
    ShadingModel shading_;
    BlendMode blend_;
    int queue_;
    bool fog_;
};

class Material {
public:
    explicit Material(const Shader* shader = nullptr, Color color = Color::White());
    explicit Material(std::string_view shaderName, Color color = Color::White());
    /// A copy that can be changed on its own (what a renderer hands out as its own material).
    std::shared_ptr<Material> Clone() const;

    const Shader* shader() const { return shader_; }
    void SetShader(const Shader* shader);
    void SetShader(std::string_view name) { SetShader(Shader::Find(name)); }

    Color color = Color::White();              // "_Color"
    TexturePtr mainTexture;                    // "_MainTex"; none: white
    Vector2 mainTextureScale{1.0f, 1.0f};      // texture coordinates are scaled by this,
    Vector2 mainTextureOffset{0.0f, 0.0f};     // then moved by this (a scrolling texture)
    Color rimColor = Color(1.0f, 1.0f, 1.0f);  // "_RimColor", toon shading
    float rimPower = 3.0f;                     // "_RimPower"
    Color emission = Color(0.0f, 0.0f, 0.0f);  // "_EmissionColor", added after lighting
    /// Draws both sides of each triangle (flat cards: flags, leaves, particles).
    bool doubleSided = false;
    /// -1: the shader's queue.
    int renderQueueOverride = -1;

    void SetColor(std::string_view property, const Color& c);
    Color GetColor(std::string_view property) const;
    void SetFloat(std::string_view property, float v);
    bool HasProperty(std::string_view property) const;

    int renderQueue() const;
    /// The blending actually used: an opaque shader with a see-through colour blends.
    BlendMode effectiveBlend() const;
    /// Unique per material, for sorting and grouping draws.
    uint32_t id() const { return id_; }
    std::string name = "Material";

private:
    const Shader* shader_;
    uint32_t id_;
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace engine
