#pragma once
// The GPU side of the renderer: OpenGL 3.3 core or OpenGL ES 3.0 through libepoxy. Only this
// file and its source talk to GL. Shaders are written once and get the version line of the
// context they run on.
//
// Used by the render passes (meshes, sky, particles, UI); game code draws through components.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/render/Image.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"

namespace engine {

/// What the shaders need to know about the camera, the sun, ambient light and fog.
struct ViewState {
    Matrix4 view{1.0f};
    Matrix4 projection{1.0f};
    Matrix4 viewProjection{1.0f};
    Vector3 cameraPosition{0.0f};
    Vector3 toSun{0.3f, 0.8f, -0.5f};  // unit vector towards the light
    Color sunColor = Color::White();
    Color ambient = Color(0.4f, 0.4f, 0.4f);
    bool fog = false;
    Color fogColor = Color::White();
    float fogStart = 100.0f, fogEnd = 500.0f;
    Color skyTop, skyHorizon, skyGround;
};

struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;  // origin bottom left
};

struct DrawStats {
    int drawCalls = 0;
    int triangles = 0;
    int instances = 0;
};

/// How a batch of quads blends and tests depth.
struct QuadState {
    const Texture* texture = nullptr;  // none: white
    BlendMode blend = BlendMode::Transparent;
    bool depthTest = false;
    bool fog = false;
    std::optional<PixelRect> scissor;
};

class GraphicsDevice {
public:
    /// Creates the device on the current GL context; nullptr (with a log line) when the
    /// context cannot run the shaders.
    static GraphicsDevice* Create();
    static GraphicsDevice* Get() { return instance_; }
    static void Destroy();
    /// The context is gone (lost, or replaced by a new one now current): forgets the device
    /// and everything it made there without a GL call. Create() then serves the new context.
    static void Abandon();
    /// Which context the device draws on: a new number for each context (0: none). A mesh or
    /// texture uploaded to another one goes up again (GpuHandle::context).
    static uint64_t context() { return context_; }

    const char* versionString() const;
    const char* rendererString() const;
    /// Video memory in MB as the driver reports it (NVX or ATI memory info); -1 when the driver
    /// does not say (Mesa's rasterisers, most phones).
    int memoryMB() const;
    bool isGLES() const { return gles_; }

    /// Starts a frame: first waits until the GPU has finished the frame before the last, so
    /// at most one frame is ever queued (a software rasteriser would otherwise buffer frame
    /// after frame when the program draws faster than it rasterises).
    void BeginFrame(int width, int height);
    /// Marks the end of the frame's commands.
    void EndFrame();
    void SetViewport(const PixelRect& r);
    void Clear(bool color, const Color& c, bool depth);
    void SetView(const ViewState& v);
    void DrawSky();
    /// Draws one sub-mesh once per placement matrix. The first draw (and the first after a
    /// change) uploads the mesh; a mesh that is not kept readable then drops its CPU copy.
    void DrawMesh(Mesh& mesh, int subMesh, const Material& material, const Matrix4* placements, int count);
    /// Draws `quadCount` quads, four vertices each (corners in order around the quad), already
    /// in world (or, for UI, design) space.
    void DrawQuads(const Vertex* vertices, int quadCount, const QuadState& state);
    /// Writes `pixels` into a GPU-only texture with their top left corner at (x, y) (pixels of
    /// the texture, top row first). The first write on a context makes the texture's storage
    /// and has its owner redraw it whole.
    void WriteTexture(const Texture& texture, int x, int y, const Image& pixels);
    /// Makes a GPU-only texture's storage on this context when it has none (and has its owner
    /// redraw it): before anything is placed in it, so that a redraw cannot undo a placement.
    void Prepare(const Texture& texture) { EnsureStorage(texture); }
    /// Gives a GPU-only texture a new size, keeping its first `keepRows` rows: copied from the
    /// old storage to the new one on the GPU; the rest starts transparent.
    void ResizeTexture(Texture& texture, int width, int height, int keepRows);

    /// Draws what follows (the 3D cameras) into an off-screen picture of `width` x `height`
    /// pixels, made or resized as needed; EndScene() scales it onto the window.
    void BeginScene(int width, int height);
    /// Scales the scene picture over the whole window and draws into the window from now on.
    void EndScene(int windowWidth, int windowHeight);
    /// Lights the lit and toon shading per vertex instead of per pixel (the lower quality
    /// levels: a software or phone GPU spends most of a frame on its pixels).
    void SetVertexLighting(bool on) { vertexLighting_ = on; }
    bool vertexLighting() const { return vertexLighting_; }

    /// Waits until the GPU has finished everything asked of it (for measuring).
    void Finish();
    /// The colour buffer of the default framebuffer, top row first.
    Image ReadPixels(int width, int height);

    const DrawStats& stats() const { return stats_; }
    void ResetStats() { stats_ = {}; }

    ~GraphicsDevice();

private:
    GraphicsDevice() = default;
    bool Init();
    void Upload(Mesh& mesh);
    uint32_t Bind(const Texture* texture, bool premultiplied, int unit);
    void SamplerParameters(const Texture& texture);
    /// A new texture name with `width` x `height` transparent pixels, bound to the active unit.
    uint32_t MakeClearTexture(const Texture& texture, int width, int height);
    /// A GPU-only texture's storage on this context, made (and redrawn) when missing.
    void EnsureStorage(const Texture& texture);
    void ApplyBlend(BlendMode blend, bool premultiplied);

    static inline GraphicsDevice* instance_ = nullptr;
    bool gles_ = false;
    struct Program {
        uint32_t id = 0;
        int uViewProj = -1, uCamPos = -1, uColor = -1, uToSun = -1, uSunColor = -1, uAmbient = -1;
        int uFogColor = -1, uFog = -1, uRim = -1, uEmission = -1, uTex = -1, uTexST = -1, uTwoSided = -1;
        int uInvViewProj = -1, uSkyTop = -1, uSkyHorizon = -1, uSkyGround = -1;
        uint64_t viewStamp = 0;
        bool failed = false;  // did not build: not tried again
    };
    /// The mesh program for a shading model, with or without a texture, lit per pixel or per
    /// vertex, built on first use; nullptr when it does not build.
    Program* MeshProgram(ShadingModel shading, bool textured);
    void LookUpUniforms(Program& p);
    static inline uint64_t context_ = 0;
    static inline uint64_t contextsMade_ = 0;
    bool lost_ = false;  // its context is gone: nothing to delete
    bool vertexLighting_ = false;
    std::string shaderHeader_;       // the version line and precision of the context
    Program meshPrograms_[2][4][2];  // per pixel or per vertex, by ShadingModel, untextured or textured
    /// The off-screen picture the 3D cameras draw into when the scene is drawn below the
    /// window's resolution.
    struct SceneTarget {
        uint32_t framebuffer = 0, color = 0, depth = 0;
        int width = 0, height = 0;
    } sceneTarget_;
    uint32_t copyFramebuffer_ = 0;  // for clearing and copying textures on the GPU
    uint32_t drawFramebuffer_ = 0;  // the one drawn into now (0: the window's)
    PixelRect viewport_;
    Program quadPrograms_[2];  // the UI's (premultiplied, unfogged), and the world's
    Program skyProgram_;
    uint32_t whiteTexture_ = 0;
    uint32_t instanceBuffer_ = 0;
    uint32_t quadVao_ = 0, quadVbo_ = 0, quadIbo_ = 0;
    uint32_t skyVao_ = 0;
    int quadIboCapacity_ = 0;  // quads
    ViewState view_;
    uint64_t viewStamp_ = 0;
    DrawStats stats_;
    std::vector<uint8_t> scratch_;
    void* frameFence_ = nullptr;  // GLsync of the last frame
    void UseView(Program& p, bool meshUniforms);
};

}  // namespace engine
