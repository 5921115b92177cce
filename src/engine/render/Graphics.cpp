#include "engine/render/Graphics.h"

#include <algorithm>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/render/Light.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {

struct DrawItem {
    uint64_t key;  // see SortKey
    float distance;
    Mesh* mesh;  // not const: its first draw uploads it (and may drop its CPU copy)
    const Material* material;
    int subMesh;
    const Matrix4* placement;
};

struct Pass {
    int id;
    int order;
    std::function<void(const CameraPass&)> fn;
};

std::vector<Pass>& Passes() {
    static std::vector<Pass> passes;
    return passes;
}
int g_nextPass = 1;

std::vector<DrawItem> g_items;
std::vector<Matrix4> g_placements;

/// What the shaders need of `cam`, the sun and the scene's light settings.
ViewState ViewOf(const Camera& cam) {
    ViewState v;
    v.view = cam.worldToCameraMatrix();
    v.projection = cam.projectionMatrix();
    v.viewProjection = v.projection * v.view;
    v.cameraPosition = cam.transform()->position();
    Light* sun = Light::sun();
    if (sun && sun->isActiveAndEnabled()) {
        v.toSun = -Normalized(sun->transform()->forward());
        float k = sun->intensity;
        v.sunColor = Color(sun->color.r * k, sun->color.g * k, sun->color.b * k);
    } else {
        v.toSun = Normalized(Vector3(0.3f, 0.8f, -0.4f));
        v.sunColor = Color(0.0f, 0.0f, 0.0f);
    }
    v.ambient = RenderSettings::ambientLight;
    v.fog = RenderSettings::fog && !cam.orthographic;
    v.fogColor = RenderSettings::fogColor;
    v.fogStart = RenderSettings::fogStartDistance;
    v.fogEnd = RenderSettings::fogEndDistance;
    v.skyTop = RenderSettings::skyTopColor;
    v.skyHorizon = RenderSettings::skyHorizonColor;
    v.skyGround = RenderSettings::skyGroundColor;
    return v;
}

void ClearFor(GraphicsDevice& device, const Camera& cam) {
    switch (cam.clearFlags) {
        case CameraClearFlags::Skybox:
            // The sky goes in after the opaque meshes, only where they left the depth clear.
            device.Clear(false, Color::Black(), true);
            break;
        case CameraClearFlags::SolidColor:
            device.Clear(true, cam.backgroundColor, true);
            break;
        case CameraClearFlags::Depth:
            device.Clear(false, Color::Black(), true);
            break;
        case CameraClearFlags::Nothing:
            break;
    }
}

// The sort key of a draw, most significant bits first:
//
//   63..48  render queue (0..65535): geometry, then shadows, then transparent things; the sky
//           goes in between the geometry and the shadows (see DrawGathered)
//   opaque and shadow queues (below Transparent), grouped so that state changes are few and
//   identical draws end up next to each other, where they become one instanced call:
//     47..44  shading model, so one shader program serves a run of draws
//     43..24  material id (low 20 bits)
//     23..0   the mesh's address over 16 (heap blocks are 16-byte aligned), low 24 bits
//   transparent queues, drawn in order and back to front:
//     47..32  the renderer's sorting order + 32768 (-32768..32767 mapped to 0..65535)
//     31..0   the complement of the distance along the view in 1/40 units, clamped to
//             0..100000 units, so the farthest sorts first
//
// Draws with the same key (the same mesh and material) sort by distance, nearest first, so the
// depth test rejects what is hidden behind them.
uint64_t SortKey(const Material& mat, const Mesh* mesh, int sortingOrder, float distance) {
    uint64_t queue = static_cast<uint64_t>(std::clamp(mat.renderQueue(), 0, 65535));
    uint64_t key = queue << 48;
    if (queue >= RenderQueue::Transparent) {
        uint32_t order = static_cast<uint32_t>(std::clamp(sortingOrder + 32768, 0, 65535));
        float d = std::clamp(distance, 0.0f, 100000.0f);
        key |= static_cast<uint64_t>(order) << 32;
        key |= static_cast<uint64_t>(0xffffffffu - static_cast<uint32_t>(d * 40.0f));
    } else {
        key |= static_cast<uint64_t>(static_cast<int>(mat.shader()->shading()) & 0xf) << 44;
        key |= static_cast<uint64_t>(mat.id() & 0xfffff) << 24;
        key |= static_cast<uint64_t>(reinterpret_cast<uintptr_t>(mesh) >> 4) & 0xffffff;
    }
    return key;
}

/// Fills g_items with a draw per sub-mesh of each mesh renderer that `cam` sees, in draw order.
void GatherDraws(const Camera& cam, const ViewState& v, int viewportHeight, FrameStats& stats) {
    Frustum frustum = Frustum::FromMatrix(v.viewProjection);
    Vector3 camPos = v.cameraPosition;
    Vector3 camFwd = cam.transform()->forward();
    // Screen rows a unit of size spans at unit distance (perspective only).
    const float rowsPerUnit =
        cam.orthographic ? 0.0f : v.projection[1][1] * 0.5f * static_cast<float>(viewportHeight);
    g_items.clear();
    for (Renderer* r : Renderer::Active()) {
        auto* mr = dynamic_cast<MeshRenderer*>(r);
        if (!mr || !mr->mesh()) continue;
        if (!(cam.cullingMask & (1 << r->gameObject()->layer()))) continue;
        const Matrix4& m = r->transform()->localToWorldMatrix();
        AABB b = mr->mesh()->bounds().Transformed(m);
        if (!frustum.Intersects(b.center, glm::length(b.extents))) {
            ++stats.renderersCulled;
            continue;
        }
        ++stats.renderersDrawn;
        float dist = glm::dot(b.center - camPos, camFwd);
        const auto& mats = r->sharedMaterials();
        Mesh* mesh = mr->mesh().get();
        if (mr->lodMesh() && rowsPerUnit > 0.0f &&
            2.0f * glm::length(b.extents) * rowsPerUnit < mr->lodPixels() * std::max(dist, 0.001f))
            mesh = mr->lodMesh().get();
        int subs = mesh->subMeshCount();
        for (int s = 0; s < subs; ++s) {
            const Material* mat = mats.empty() ? nullptr : mats[std::min<size_t>(s, mats.size() - 1)].get();
            if (!mat) continue;
            g_items.push_back({SortKey(*mat, mesh, r->sortingOrder, dist), dist, mesh, mat, s, &m});
        }
    }
    std::sort(g_items.begin(), g_items.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.key != b.key) return a.key < b.key;
        return a.distance < b.distance;
    });
}

/// Draws g_items; consecutive items with the same mesh, sub-mesh and material go as one
/// instanced call. With `sky`, the sky is drawn once the geometry queues are done.
void DrawGathered(GraphicsDevice& device, bool sky) {
    bool skyPending = sky;
    size_t i = 0;
    while (i < g_items.size() || skyPending) {
        if (skyPending && (i >= g_items.size() || (g_items[i].key >> 48) >= RenderQueue::Shadow)) {
            device.DrawSky();
            skyPending = false;
            continue;
        }
        size_t j = i;
        g_placements.clear();
        while (j < g_items.size() && g_items[j].mesh == g_items[i].mesh &&
               g_items[j].material == g_items[i].material && g_items[j].subMesh == g_items[i].subMesh) {
            g_placements.push_back(*g_items[j].placement);
            ++j;
        }
        device.DrawMesh(*g_items[i].mesh, g_items[i].subMesh, *g_items[i].material, g_placements.data(),
                        static_cast<int>(g_placements.size()));
        i = j;
    }
}

}  // namespace

Frustum Frustum::FromMatrix(const Matrix4& m) {
    Frustum f;
    Vector4 r0(m[0][0], m[1][0], m[2][0], m[3][0]);
    Vector4 r1(m[0][1], m[1][1], m[2][1], m[3][1]);
    Vector4 r2(m[0][2], m[1][2], m[2][2], m[3][2]);
    Vector4 r3(m[0][3], m[1][3], m[2][3], m[3][3]);
    f.planes[0] = r3 + r0;
    f.planes[1] = r3 - r0;
    f.planes[2] = r3 + r1;
    f.planes[3] = r3 - r1;
    f.planes[4] = r3 + r2;
    f.planes[5] = r3 - r2;
    for (auto& p : f.planes) {
        float len = glm::length(Vector3(p));
        if (len > 0) p /= len;
    }
    return f;
}

bool Frustum::Intersects(const Vector3& c, float radius) const {
    for (const auto& p : planes) {
        if (glm::dot(Vector3(p), c) + p.w < -radius) return false;
    }
    return true;
}

bool Graphics::Initialize() {
    GraphicsDevice* device = GraphicsDevice::Create();
    if (!device) return false;
    device->SetVertexLighting(vertexLighting_);
    if (!hook_) hook_ = Engine::AddHook(FramePhase::Render, [] { Render(); });
    return true;
}

void Graphics::SetVertexLighting(bool on) {
    vertexLighting_ = on;
    if (GraphicsDevice* d = GraphicsDevice::Get()) d->SetVertexLighting(on);
}

bool Graphics::ContextReplaced() {
    GraphicsDevice::Abandon();
    return Initialize();
}

void Graphics::Shutdown() {
    if (hook_) Engine::RemoveHook(hook_);
    hook_ = 0;
    GraphicsDevice::Destroy();
}

int Graphics::AddPass(int order, std::function<void(const CameraPass&)> pass) {
    int id = g_nextPass++;
    auto& passes = Passes();
    passes.push_back({id, order, std::move(pass)});
    std::stable_sort(passes.begin(), passes.end(),
                     [](const Pass& a, const Pass& b) { return a.order < b.order; });
    return id;
}

void Graphics::RemovePass(int id) {
    std::erase_if(Passes(), [id](const Pass& p) { return p.id == id; });
}

Image Graphics::CapturePixels() {
    GraphicsDevice* d = GraphicsDevice::Get();
    if (!d) return {};
    return d->ReadPixels(Screen::width(), Screen::height());
}

void Graphics::Render() {
    GraphicsDevice* device = GraphicsDevice::Get();
    if (!device || !enabled) return;
    stats_ = {};
    int sw = Screen::width(), sh = Screen::height();
    device->BeginFrame(sw, sh);
    const auto& cameras = Camera::allCameras();
    if (cameras.empty()) {
        device->SetViewport({0, 0, sw, sh});
        device->Clear(true, Color::Black(), true);
    }
    // The 3D cameras draw into the smaller scene picture, which goes onto the window before the
    // first camera at the window's own resolution.
    const float scale = std::clamp(sceneScale, 0.25f, 1.0f);
    const bool scaled = scale < 0.999f;
    bool inScene = false;
    const int scW = std::max(1, static_cast<int>(sw * scale + 0.5f)),
              scH = std::max(1, static_cast<int>(sh * scale + 0.5f));
    for (Camera* cam : cameras) {
        if (!cam->isActiveAndEnabled()) continue;
        ++stats_.cameras;
        PixelRect vp{static_cast<int>(cam->rect.x * sw), static_cast<int>(cam->rect.y * sh),
                     cam->pixelWidth(), cam->pixelHeight()};
        if (scaled && !cam->fullResolution) {
            if (!inScene) device->BeginScene(scW, scH);
            inScene = true;
            vp = {static_cast<int>(cam->rect.x * scW), static_cast<int>(cam->rect.y * scH),
                  std::max(1, static_cast<int>(cam->rect.width * scW + 0.5f)),
                  std::max(1, static_cast<int>(cam->rect.height * scH + 0.5f))};
        } else if (inScene) {
            device->EndScene(sw, sh);
            inScene = false;
        }
        device->SetViewport(vp);
        ViewState v = ViewOf(*cam);
        device->SetView(v);
        ClearFor(*device, *cam);
        GatherDraws(*cam, v, vp.height, stats_);
        DrawGathered(*device, cam->clearFlags == CameraClearFlags::Skybox);
        CameraPass pass{cam, v, vp, device};
        for (size_t p = 0; p < Passes().size(); ++p)
            Passes()[p].fn(pass);
    }
    if (inScene) device->EndScene(sw, sh);
    device->EndFrame();
    const DrawStats& ds = device->stats();
    stats_.drawCalls = ds.drawCalls;
    stats_.triangles = ds.triangles;
    stats_.instances = ds.instances;
}

}  // namespace engine
