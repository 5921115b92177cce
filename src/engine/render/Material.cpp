/*
 * Holds the fixed table of built-in shaders and the materials that refer to it. A material points
 * at one table entry and adds its own colours and a unique id; property names given as strings map
 * to plain fields. Blend mode and render queue are worked out on request from the shader and the
 * current colour, so fading a material's alpha changes both without switching shaders.
 */
#include "engine/render/Material.h"

#include <array>

namespace engine {
namespace {

// Counts up from 1 with each material constructed, clones included.
uint32_t g_nextMaterialId = 1;

const std::array<Shader, 9>& BuiltIns() {
    // Built on first use and kept until exit, so the pointers Find hands out stay valid for
    // materials to hold. The array size has to match when an entry is added.
    static const std::array<Shader, 9> shaders = {
        Shader("Standard", ShadingModel::Lit, BlendMode::Opaque, RenderQueue::Geometry, true),
        Shader("Unlit/Color", ShadingModel::Unlit, BlendMode::Opaque, RenderQueue::Geometry, true),
        Shader("Unlit/Texture", ShadingModel::Unlit, BlendMode::Opaque, RenderQueue::Geometry, true),
        Shader("Transparent/Diffuse", ShadingModel::Lit, BlendMode::Transparent, RenderQueue::Transparent,
               true),
        Shader("Unlit/Transparent", ShadingModel::Unlit, BlendMode::Transparent, RenderQueue::Transparent,
               true),
        Shader("Particles/Additive", ShadingModel::Unlit, BlendMode::Additive, RenderQueue::Transparent,
               false),
        Shader("Particles/Alpha Blended", ShadingModel::Unlit, BlendMode::Transparent,
               RenderQueue::Transparent, true),
        Shader("Custom/PlayerShader", ShadingModel::Toon, BlendMode::Opaque, RenderQueue::Geometry, true),
        Shader("Custom/BlobShadow", ShadingModel::Shadow, BlendMode::Transparent, RenderQueue::Shadow, false),
    };
    return shaders;
}

}  // namespace

// The match is exact, including case; an unknown name gives nullptr, which the Material
// constructor replaces with "Standard".
const Shader* Shader::Find(std::string_view name) {
    for (const Shader& s : BuiltIns()) {
        if (s.name() == name) return &s;
    }
    return nullptr;
}

Material::Material(const Shader* shader, Color c)
    : color(c), shader_(shader ? shader : Shader::Find("Standard")), id_(g_nextMaterialId++) {}

Material::Material(std::string_view shaderName, Color c) : Material(Shader::Find(shaderName), c) {}

std::shared_ptr<Material> Material::Clone() const {
    auto m = std::make_shared<Material>(shader_, color);
    // The assignment copies every member, the id too, so the clone's fresh id is saved first and
    // put back afterwards.
    uint32_t id = m->id_;
    *m = *this;
    m->id_ = id;
    return m;
}

// A null shader is ignored, so a failed Find leaves the current one in place and shader_ stays
// usable.
void Material::SetShader(const Shader* shader) {
    if (shader) shader_ = shader;
}

// Unknown names are ignored here, while GetColor answers them with the base colour.
void Material::SetColor(std::string_view property, const Color& c) {
    if (property == "_Color" || property == "_TintColor")
        color = c;
    else if (property == "_RimColor")
        rimColor = c;
    else if (property == "_EmissionColor")
        emission = c;
}

Color Material::GetColor(std::string_view property) const {
    if (property == "_RimColor") return rimColor;
    if (property == "_EmissionColor") return emission;
    return color;
}

void Material::SetFloat(std::string_view property, float v) {
    if (property == "_RimPower") rimPower = v;
}

// The answer is the same for every material, whatever its shader.
bool Material::HasProperty(std::string_view property) const {
    return property == "_Color" || property == "_TintColor" || property == "_MainTex" ||
           property == "_RimColor" || property == "_RimPower" || property == "_EmissionColor";
}

int Material::renderQueue() const {
    if (renderQueueOverride >= 0) return renderQueueOverride;
    // Only an opaque shader made see-through by its colour moves: "Standard" at alpha 0.5 goes to
    // the Transparent queue. "Custom/BlobShadow" blends by itself and so keeps its Shadow queue.
    if (effectiveBlend() != BlendMode::Opaque && shader_->renderQueue() < RenderQueue::Transparent &&
        shader_->blend() == BlendMode::Opaque)
        return RenderQueue::Transparent;
    return shader_->renderQueue();
}

BlendMode Material::effectiveBlend() const {
    // The margin below 1 absorbs rounding; an alpha of 254/255, about 0.996, already counts as
    // transparent.
    if (shader_->blend() == BlendMode::Opaque && color.a < 0.999f) return BlendMode::Transparent;
    return shader_->blend();
}

}  // namespace engine
