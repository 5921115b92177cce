/*
 * Draws meshes, streamed quads and a gradient sky through OpenGL 3.3 core or ES 3.0, compiling one
 * set of shader texts into variants chosen by defines. Create numbers each context and runs Init;
 * meshes and textures carry the number they were uploaded under, so a new context makes Upload,
 * Bind and EnsureStorage send them again. A frame runs BeginFrame, then SetViewport, Clear,
 * SetView and the draws for a view, then EndFrame, with BeginScene and EndScene around whatever is
 * drawn at a reduced size. SetView only stores the view and raises a stamp; UseView copies it into
 * a program when that program is next used. GL state carries over between calls, so each draw sets
 * the blend, depth and culling it needs.
 */
#include "engine/render/GraphicsDevice.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstddef>
#include <string>

#include "engine/Log.h"
#include "engine/render/GpuRelease.h"

namespace engine {
namespace {

// ---- shader sources, one text for GL 3.3 core and GL ES 3.0 ----

// SHADING: 0 unlit (and shadows: unfogged, no emission), 1 lit, 2 toon (see ShadingModel). VERTEX_LIGHTING 1
// lights lit and toon shading at the corners (the lower quality levels), and there everything but the
// texture is worked out too: colour, light, rim, emission and fog fold into one colour to multiply by (and,
// textured, one to add), so a pixel interpolates four or seven numbers and does at most one multiply-add. The
// light's uniforms, read by whichever stage lights, head both stages.
const char* kLightUniforms = R"(
uniform vec3 uToSun;
uniform vec3 uSunColor;
uniform vec3 uAmbient;
uniform vec4 uRim;      // colour, power
uniform float uTwoSided;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform vec4 uFogColor;
uniform vec3 uCamPos;
#define AT_CORNERS (VERTEX_LIGHTING && (SHADING == 1 || SHADING == 2))
)";
// The mat4 aModel takes attribute locations 4 to 7, one column each, which Upload enables and
// DrawMesh points at the streamed placements. The fog amount is 1 up to the start distance and 0
// from the end: with start 50 and end 150, a vertex 100 away gets 0.5. The light formulas are
// repeated in the fragment shader, so a change to one must be made in the other or the two
// lighting levels will differ.
const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUV;
layout(location = 4) in mat4 aModel;
uniform mat4 uViewProj;
#if TEXTURED
out vec2 vUV;
uniform vec4 uTexST;    // texture scale, offset
#endif
#if AT_CORNERS
out vec4 vColor;        // lit and fogged: the texture multiplies it
#if TEXTURED
out vec3 vAdd;          // rim, highlight, emission and fog, added after the texture
#endif
#else
out vec4 vColor;
out float vFog;
out vec3 vNormal;
#if SHADING == 2
out vec3 vWorld;
#endif
#endif
uniform vec3 uFog;      // start, end, on
void main() {
    vec4 w = aModel * vec4(aPos, 1.0);
    // Fog by distance, per vertex (the ground's big triangles are short enough for it).
    float fog = uFog.z > 0.5 ? clamp((uFog.y - length(w.xyz - uCamPos)) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0) : 1.0;
#if AT_CORNERS
    vec3 n = normalize(mat3(aModel) * aNormal);
    vec3 v = normalize(uCamPos - w.xyz);
    // A two-sided card is lit on the side the camera sees.
    if (uTwoSided > 0.5 && dot(n, v) < 0.0) n = -n;
    float ndl = dot(n, uToSun);
#if SHADING == 1
    float d = clamp(ndl * 0.8 + 0.2, 0.0, 1.0);
    vec3 light = uAmbient * (0.85 + 0.15 * n.y) + uSunColor * d;
    vec3 add = uEmission;
#else
    float band = ndl > 0.4 ? 1.0 : (ndl > -0.1 ? 0.7 : 0.5);
    float rim = pow(1.0 - clamp(dot(n, v), 0.0, 1.0), uRim.a);
    float highlight = step(0.6, pow(max(dot(reflect(-uToSun, n), v), 0.0), 20.0)) * 0.25;
    vec3 light = uAmbient + uSunColor * band;
    vec3 add = uRim.rgb * rim * 0.75 + vec3(highlight) + uEmission;
#endif
    // mix(fog, base * light + add, fog amount), with base = colour * texture.
    vec4 c = uColor * aColor;
    vec3 times = c.rgb * light * fog;
    vec3 plus = add * fog + uFogColor.rgb * (1.0 - fog);
#if TEXTURED
    vColor = vec4(times, c.a);
    vAdd = plus;
#else
    vColor = vec4(times + plus, c.a);
#endif
#else
    vFog = fog;
#if SHADING == 2
    vWorld = w.xyz;
#endif
    vNormal = mat3(aModel) * aNormal;
    vColor = aColor;
#endif
#if TEXTURED
    vUV = aUV * uTexST.xy + uTexST.zw;
#endif
    gl_Position = uViewProj * w;
}
)";

// Under AT_CORNERS vColor arrives already lit and fogged; otherwise it is the bare vertex colour
// and all lighting happens here. Lit shading wraps past the edge of the light: a face at right
// angles to the sun still gets 0.2, and it reaches 0 at a dot product of -0.25. Toon shading picks
// one of three steps: a dot product of 0.5 gives 1.0, 0 gives 0.7 and -0.5 gives 0.5.
const char* kMeshFragment = R"(
in vec4 vColor;
#if TEXTURED
in vec2 vUV;
uniform sampler2D uTex;
#endif
#if AT_CORNERS
#if TEXTURED
in vec3 vAdd;
#endif
#else
in float vFog;
in vec3 vNormal;
#if SHADING == 2
in vec3 vWorld;
#endif
#endif
layout(location = 0) out vec4 oColor;
void main() {
#if AT_CORNERS
#if TEXTURED
    vec4 t = texture(uTex, vUV);
    oColor = vec4(t.rgb * vColor.rgb + vAdd, vColor.a * t.a);
#else
    oColor = vColor;
#endif
#else
#if TEXTURED
    vec4 base = uColor * vColor * texture(uTex, vUV);
#else
    vec4 base = uColor * vColor;
#endif
    vec3 col;
#if SHADING == 0
    col = base.rgb;
#else
    vec3 n = normalize(vNormal);
    if (uTwoSided > 0.5 && !gl_FrontFacing) n = -n;
    float ndl = dot(n, uToSun);
#if SHADING == 1
    float d = clamp(ndl * 0.8 + 0.2, 0.0, 1.0);
    vec3 amb = uAmbient * (0.85 + 0.15 * n.y);
    col = base.rgb * (amb + uSunColor * d);
#else
    float band = ndl > 0.4 ? 1.0 : (ndl > -0.1 ? 0.7 : 0.5);
    vec3 v = normalize(uCamPos - vWorld);
    float rim = pow(1.0 - clamp(dot(n, v), 0.0, 1.0), uRim.a);
    float highlight = step(0.6, pow(max(dot(reflect(-uToSun, n), v), 0.0), 20.0)) * 0.25;
    col = base.rgb * (uAmbient + uSunColor * band) + uRim.rgb * rim * 0.75 + vec3(highlight);
#endif
#endif
    col += uEmission;
    col = mix(uFogColor.rgb, col, vFog);
    oColor = vec4(col, base.a);
#endif
}
)";

// FOG 1: world quads (particles), fogged or faded by distance, their texture premultiplied or
// not; FOG 0: the UI's, a premultiplied texture times the colour and nothing else (most of a
// HUD's pixels are blended, so they are worth the program of their own).
const char* kQuadVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUV;
uniform mat4 uViewProj;
out vec4 vColor;
out vec2 vUV;
#if FOG
out vec3 vWorld;
#endif
void main() {
    vColor = aColor;
    vUV = aUV;
#if FOG
    vWorld = aPos;
#endif
    gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

// The output is premultiplied, which is why DrawQuads asks ApplyBlend for that form: red at alpha
// 0.5 over a white texel leaves as (0.5, 0, 0, 0.5). Mode 1 therefore multiplies the fog colour by
// the quad's alpha, or clear pixels would show fog. Mode 2 scales the whole colour towards zero,
// since an additive quad that adds nothing has vanished.
const char* kQuadFragment = R"(
in vec4 vColor;
in vec2 vUV;
layout(location = 0) out vec4 oColor;
uniform sampler2D uTex;
#if FOG
in vec3 vWorld;
uniform vec3 uCamPos;
uniform vec4 uFogColor;
uniform vec3 uFog;     // start, end, mode: 0 none, 1 blend towards fog, 2 fade out (additive)
uniform float uTwoSided; // 1: the texture is straight alpha
#endif
void main() {
    vec4 t = texture(uTex, vUV);
#if FOG
    if (uTwoSided > 0.5) t.rgb *= t.a;
#endif
    vec4 c = vec4(vColor.rgb * vColor.a, vColor.a) * t;
#if FOG
    if (uFog.z > 0.5) {
        float dist = length(vWorld - uCamPos);
        float f = clamp((uFog.y - dist) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0);
        if (uFog.z > 1.5) c *= f;
        else c.rgb = mix(uFogColor.rgb * c.a, c.rgb, f);
    }
#endif
    oColor = c;
}
)";

// Needs no vertex buffer: vertex numbers 0, 1 and 2 become the corners (-1,-1), (3,-1) and (-1,3),
// one triangle that covers the whole screen. With z and w both 1 it lands at depth 1.0, the value
// Clear writes.
const char* kSkyVertex = R"(
out vec3 vDir;
uniform mat4 uInvViewProj;
uniform vec3 uCamPos;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vec2 ndc = p * 2.0 - 1.0;
    // The far plane's points are an affine function of the screen's: the direction from the eye
    // interpolates exactly, and a pixel only normalises it.
    vec4 far = uInvViewProj * vec4(ndc, 1.0, 1.0);
    vDir = far.xyz / far.w - uCamPos;
    gl_Position = vec4(ndc, 1.0, 1.0);
}
)";

// Exponents below 1 keep the horizon colour in a narrow band: at dir.y 0.25 the mix is already
// about 47 percent sky top. The split on the sign of dir.y also keeps pow from getting a negative
// base. The power of 900 makes the small sun disc and the power of 16 the wide glow around it.
const char* kSkyFragment = R"(
in vec3 vDir;
layout(location = 0) out vec4 oColor;
uniform vec3 uSkyTop;
uniform vec3 uSkyHorizon;
uniform vec3 uSkyGround;
uniform vec3 uToSun;
uniform vec3 uSunColor;
void main() {
    vec3 dir = normalize(vDir);
    vec3 c;
    if (dir.y >= 0.0) c = mix(uSkyHorizon, uSkyTop, pow(dir.y, 0.55));
    else c = mix(uSkyHorizon, uSkyGround, pow(-dir.y, 0.35));
    float s = max(dot(dir, uToSun), 0.0);
    c += uSunColor * (pow(s, 900.0) * 1.2 + pow(s, 16.0) * 0.15);
    oColor = vec4(c, 1.0);
}
)";

/// True when the shader (or, with `program`, the program) `id` built; otherwise logs the
/// driver's reason for the failed `step`.
bool Built(GLuint id, bool program, const char* step) {
    // Starts at 0, so a query that writes nothing counts as a failure.
    GLint ok = 0;
    if (program)
        glGetProgramiv(id, GL_LINK_STATUS, &ok);
    else
        glGetShaderiv(id, GL_COMPILE_STATUS, &ok);
    if (ok) return true;
    // GL cuts a longer log to fit and still ends it with a null.
    char log[2048];
    if (program)
        glGetProgramInfoLog(id, sizeof log, nullptr, log);
    else
        glGetShaderInfoLog(id, sizeof log, nullptr, log);
    Log::Errorf("shader {} failed: {}", step, log);
    return false;
}

// Returns 0 on failure, with the failed shader already deleted and the reason logged. On success
// the caller owns the shader.
GLuint Compile(GLenum type, const std::string& src) {
    GLuint s = glCreateShader(type);
    const char* p = src.c_str();
    glShaderSource(s, 1, &p, nullptr);
    glCompileShader(s);
    if (!Built(s, false, "compile")) {
        glDeleteShader(s);
        return 0;
    }
    return s;
}

// The header goes in front of both stages because GLSL wants #version before anything else, and so
// that both see the same defines. Returns 0 when either stage or the link fails.
GLuint Link(const std::string& header, const char* vs, const char* fs) {
    GLuint v = Compile(GL_VERTEX_SHADER, header + vs);
    GLuint f = Compile(GL_FRAGMENT_SHADER, header + fs);
    if (!v || !f) return 0;
    GLuint p = glCreateProgram();
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    // A shader attached to a program is only marked by this call; GL frees it when the program
    // itself is deleted.
    glDeleteShader(v);
    glDeleteShader(f);
    if (!Built(p, true, "link")) {
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

// Objects of an earlier context are gone with it: only the current context's are deleted.
void ReleaseMesh(uint32_t vao, uint32_t vbo, uint32_t ibo, uint64_t context) {
    // A new context hands out the same small numbers again, so deleting an old id here could
    // destroy an unrelated object made since.
    if (context != GraphicsDevice::context()) return;
    if (vao) glDeleteVertexArrays(1, &vao);
    if (vbo) glDeleteBuffers(1, &vbo);
    if (ibo) glDeleteBuffers(1, &ibo);
}
void ReleaseTexture(uint32_t id, uint64_t context) {
    if (id && context == GraphicsDevice::context()) glDeleteTextures(1, &id);
}

constexpr GLsizei kStride = sizeof(Vertex);
// Per-frame data (instance placements, particle and UI quads) goes through buffers of this size,
// replaced by a fresh one when full. A race frame streams some 100 KB; a larger buffer only
// holds more memory in the driver, which keeps a replaced one until the frames using it are done.
constexpr size_t kStreamBytes = 512u << 10;

// Records the Vertex format in the bound vertex array, reading from whatever buffer is bound to
// GL_ARRAY_BUFFER, so both must be bound first. The packed fields are normalised: a colour byte of
// 255, a normal byte of 127 and a uv of 65535 all reach the shader as 1.0. Mesh texture
// coordinates beyond 0 to 1 therefore come from uTexST.
void VertexLayout() {
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, kStride,
                          reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_BYTE, GL_TRUE, kStride, reinterpret_cast<void*>(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, kStride,
                          reinterpret_cast<void*>(offsetof(Vertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 2, GL_UNSIGNED_SHORT, GL_TRUE, kStride,
                          reinterpret_cast<void*>(offsetof(Vertex, uv)));
}

/// Streams data into a buffer, orphaning it when it fills up; returns the offset written.
size_t Stream(GLenum target, GLuint buffer, size_t& cursor, const void* data, size_t bytes) {
    // Relies on the buffer already holding kStreamBytes, since a cursor of 0 does not allocate;
    // Init sees to that. The buffer stays bound to the target, which the callers need for the
    // glVertexAttribPointer calls that follow.
    glBindBuffer(target, buffer);
    if (cursor + bytes > kStreamBytes) {
        // New storage lets the driver keep the old one for draws still in flight instead of
        // waiting for them. Data larger than kStreamBytes gets storage of its own size, and the
        // cursor then stands past the limit, so the next call goes back to the normal size.
        glBufferData(target, static_cast<GLsizeiptr>(std::max(kStreamBytes, bytes)), nullptr, GL_STREAM_DRAW);
        cursor = 0;
    }
    glBufferSubData(target, static_cast<GLintptr>(cursor), static_cast<GLsizeiptr>(bytes), data);
    size_t at = cursor;
    // Rounds up to the next multiple of 256: 1000 bytes written at 0 move the cursor to 1024.
    cursor += (bytes + 255) & ~size_t(255);
    return at;
}

// How far instanceBuffer_ and quadVbo_ are filled. They live outside the device, so Create must
// set them back to 0 for a new device's empty buffers.
size_t g_instanceCursor = 0;
size_t g_quadCursor = 0;

}  // namespace

// Needs a current GL context. A second call returns the existing device and leaves the context
// number alone. Null means Init failed and nothing was kept.
GraphicsDevice* GraphicsDevice::Create() {
    if (instance_) return instance_;
    auto* d = new GraphicsDevice();
    // Set first: what Init makes belongs to this context.
    context_ = ++contextsMade_;
    g_instanceCursor = g_quadCursor = 0;
    if (!d->Init()) {
        d->lost_ = true;  // nothing of it to delete on a context that cannot serve
        delete d;
        // With no device there is no current context number for ReleaseMesh and ReleaseTexture to
        // match.
        context_ = 0;
        return nullptr;
    }
    instance_ = d;
    // Registered only once the device works; Destroy puts null in their place.
    detail::SetGpuReleasers(&ReleaseMesh, &ReleaseTexture);
    return d;
}

// The context must still be current, because the destructor deletes GL objects unless the device
// was marked lost. Calling it without a device is harmless, as deleting null does nothing.
void GraphicsDevice::Destroy() {
    delete instance_;
    instance_ = nullptr;
    context_ = 0;
    detail::SetGpuReleasers(nullptr, nullptr);
}

// For a context that is already gone: marking the device lost first makes the destructor skip its
// GL calls, while the C++ object is still freed.
void GraphicsDevice::Abandon() {
    if (instance_) instance_->lost_ = true;
    Destroy();
}

// The string belongs to GL and must not be freed; a context has to be current.
const char* GraphicsDevice::versionString() const {
    return reinterpret_cast<const char*>(glGetString(GL_VERSION));
}

const char* GraphicsDevice::rendererString() const {
    return reinterpret_cast<const char*>(glGetString(GL_RENDERER));
}

// Both extensions answer in kilobytes, so 8388608 becomes 8192. The first reports total memory and
// the second what is free at the moment. Returns -1 when neither exists or the answer is not
// positive.
int GraphicsDevice::memoryMB() const {
    GLint kb = 0;
    if (epoxy_has_gl_extension("GL_NVX_gpu_memory_info")) {
        glGetIntegerv(0x9048 /* GPU_MEMORY_INFO_TOTAL_AVAILABLE_MEMORY_NVX */, &kb);
    } else if (epoxy_has_gl_extension("GL_ATI_meminfo")) {
        GLint free[4] = {0, 0, 0, 0};
        glGetIntegerv(0x87FC /* TEXTURE_FREE_MEMORY_ATI */, free);
        kb = free[0];
    }
    // Empties GL's error queue, so an error from these queries is not blamed on a later call.
    // Errors raised earlier and not yet read are dropped too.
    while (glGetError() != GL_NO_ERROR) {
    }
    return kb > 0 ? kb / 1024 : -1;
}

// A uniform that a variant lacks, or that its compiler removed as unused, gets -1. UseView tests
// for that, and GL itself ignores a write to location -1, which is why the draw calls can set
// theirs unconditionally.
void GraphicsDevice::LookUpUniforms(Program& p) {
    auto u = [&](const char* n) { return glGetUniformLocation(p.id, n); };
    p.uViewProj = u("uViewProj");
    p.uCamPos = u("uCamPos");
    p.uColor = u("uColor");
    p.uToSun = u("uToSun");
    p.uSunColor = u("uSunColor");
    p.uAmbient = u("uAmbient");
    p.uFogColor = u("uFogColor");
    p.uFog = u("uFog");
    p.uRim = u("uRim");
    p.uEmission = u("uEmission");
    p.uTex = u("uTex");
    p.uTexST = u("uTexST");
    p.uTwoSided = u("uTwoSided");
    p.uInvViewProj = u("uInvViewProj");
    p.uSkyTop = u("uSkyTop");
    p.uSkyHorizon = u("uSkyHorizon");
    p.uSkyGround = u("uSkyGround");
    // Sampler uniforms are set on the program in use and stay with it, so unit 0 is chosen once
    // here and the draws only have to bind to that unit.
    glUseProgram(p.id);
    if (p.uTex >= 0) glUniform1i(p.uTex, 0);
}

// Builds a variant at its first use and returns the stored one afterwards. Null means it could not
// be built; DrawMesh then skips the mesh.
GraphicsDevice::Program* GraphicsDevice::MeshProgram(ShadingModel shading, bool textured) {
    // Shadows are unlit colour, unfogged and without emission: the unlit program draws them (a
    // program fewer, and fewer of the driver's compiled variants of it). Unlit shading lights
    // nothing: the same program at every level.
    if (shading == ShadingModel::Shadow) shading = ShadingModel::Unlit;
    const bool perVertex = vertexLighting_ && (shading == ShadingModel::Lit || shading == ShadingModel::Toon);
    // The shading's number is both an index here and the value of SHADING below, so the enum must
    // keep to the shader's numbering: 0 unlit, 1 lit, 2 toon.
    Program& p = meshPrograms_[perVertex ? 1 : 0][static_cast<int>(shading)][textured ? 1 : 0];
    if (p.id) return &p;
    // Remembering the failure avoids compiling and logging the same broken variant at every draw.
    if (p.failed) return nullptr;
    // The #version line in shaderHeader_ has to stay in front, and the three defines must be there
    // before the shader text tests them.
    std::string h = shaderHeader_ + "#define SHADING " + std::to_string(static_cast<int>(shading)) +
                    "\n#define TEXTURED " + std::to_string(textured ? 1 : 0) + "\n#define VERTEX_LIGHTING " +
                    std::to_string(perVertex ? 1 : 0) + "\n" + kLightUniforms;
    p.id = Link(h, kMeshVertex, kMeshFragment);
    if (!p.id) {
        p.failed = true;  // logged by Link; its meshes are not drawn
        return nullptr;
    }
    LookUpUniforms(p);
    return &p;
}

// On false Create deletes the device as lost, so a failure part way through needs no clean-up
// here. The order matters in one place: shaderHeader_ must be set before any program is linked.
bool GraphicsDevice::Init() {
    gles_ = !epoxy_is_desktop_gl();
    // The version is major times ten plus minor, so 33 stands for 3.3, and dividing by ten splits
    // it again for the message.
    int version = epoxy_gl_version();
    if ((gles_ && version < 30) || (!gles_ && version < 33)) {
        Log::Errorf("OpenGL {} {}.{} is too old (3.3 or ES 3.0 needed)", gles_ ? "ES" : "", version / 10,
                    version % 10);
        return false;
    }
    shaderHeader_ =
        gles_ ? "#version 300 es\nprecision highp float;\nprecision highp int;\n" : "#version 330 core\n";
    // The lit mesh shader stands for its family: a context that builds it builds the others, which
    // are built at their first draw (a race uses about half of them; each costs the driver some
    // memory for as long as it exists).
    if (!MeshProgram(ShadingModel::Lit, false)) return false;
    // The index into quadPrograms_ is the value of FOG, which DrawQuads relies on when it chooses
    // between the two.
    for (int fog = 0; fog < 2; ++fog) {
        quadPrograms_[fog].id =
            Link(shaderHeader_ + "#define FOG " + std::to_string(fog) + "\n", kQuadVertex, kQuadFragment);
        if (!quadPrograms_[fog].id) return false;
        LookUpUniforms(quadPrograms_[fog]);
    }
    skyProgram_.id = Link(shaderHeader_, kSkyVertex, kSkyFragment);
    if (!skyProgram_.id) return false;
    LookUpUniforms(skyProgram_);

    // One white pixel stands in wherever there is no texture: multiplying by it changes nothing,
    // so untextured quads need no program of their own.
    glGenTextures(1, &whiteTexture_);
    glBindTexture(GL_TEXTURE_2D, whiteTexture_);
    const uint8_t white[4] = {255, 255, 255, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    // GL's default minification filter expects mipmaps, and a texture without them would be
    // incomplete and would not sample as white.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    glGenBuffers(1, &instanceBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    // Stream writes from offset 0 without allocating, so the full size has to exist already.
    glBufferData(GL_ARRAY_BUFFER, kStreamBytes, nullptr, GL_STREAM_DRAW);

    glGenVertexArrays(1, &quadVao_);
    glBindVertexArray(quadVao_);
    glGenBuffers(1, &quadVbo_);
    glBindBuffer(GL_ARRAY_BUFFER, quadVbo_);
    glBufferData(GL_ARRAY_BUFFER, kStreamBytes, nullptr, GL_STREAM_DRAW);
    // Stored in quadVao_. DrawQuads later moves the pointers to each streamed offset but counts on
    // the attributes being enabled here.
    VertexLayout();
    // Only named here; DrawQuads fills it when it first needs more quads than the buffer holds.
    glGenBuffers(1, &quadIbo_);
    glBindVertexArray(0);

    // The core profile refuses to draw without a vertex array bound, even though the sky reads no
    // attributes.
    glGenVertexArrays(1, &skyVao_);
    // Clockwise triangles face the camera. This decides both what culling drops and
    // gl_FrontFacing, which turns the normals of two-sided materials.
    glFrontFace(GL_CW);
    Log::Infof("graphics: {} on {}", versionString(), rendererString());
    return true;
}

GraphicsDevice::~GraphicsDevice() {
    if (lost_) return;  // its objects went with its context
    // Made on first use, so they may not exist; glDeleteSync and the others are called only for
    // those that do.
    if (sceneTarget_.framebuffer) glDeleteFramebuffers(1, &sceneTarget_.framebuffer);
    if (sceneTarget_.color) glDeleteTextures(1, &sceneTarget_.color);
    if (sceneTarget_.depth) glDeleteRenderbuffers(1, &sceneTarget_.depth);
    if (copyFramebuffer_) glDeleteFramebuffers(1, &copyFramebuffer_);
    if (frameFence_) glDeleteSync(static_cast<GLsync>(frameFence_));
    // Variants that were never built have id 0, which glDeleteProgram ignores.
    for (auto& byShading : meshPrograms_)
        for (auto& byTexture : byShading)
            for (auto& p : byTexture)
                glDeleteProgram(p.id);
    for (auto& p : quadPrograms_)
        glDeleteProgram(p.id);
    glDeleteProgram(skyProgram_.id);
    glDeleteTextures(1, &whiteTexture_);
    glDeleteBuffers(1, &instanceBuffer_);
    glDeleteBuffers(1, &quadVbo_);
    glDeleteBuffers(1, &quadIbo_);
    glDeleteVertexArrays(1, &quadVao_);
    glDeleteVertexArrays(1, &skyVao_);
}

void GraphicsDevice::BeginFrame(int width, int height) {
    // Waits for the GPU to finish the frame closed by the last EndFrame, so the CPU cannot queue
    // up frame after frame and add delay between input and picture.
    if (frameFence_) {
        GLsync fence = static_cast<GLsync>(frameFence_);
        // The flush bit makes sure the fence has really been sent, or the wait could run its full
        // length for nothing. The limit is in nanoseconds, one second here, after which the frame
        // goes on regardless.
        glClientWaitSync(fence, GL_SYNC_FLUSH_COMMANDS_BIT, 1000000000ull);
        glDeleteSync(fence);
        frameFence_ = nullptr;
    }
    ResetStats();
    drawFramebuffer_ = 0;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    viewport_ = {0, 0, width, height};
    glViewport(0, 0, width, height);
    glDisable(GL_SCISSOR_TEST);
    // Masks apply to clears as well as draws, and DrawSky, DrawQuads and transparent meshes leave
    // depth writes switched off.
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}

void GraphicsDevice::EndFrame() {
    // A fence is still here when no BeginFrame came in between; it is deleted before its handle is
    // overwritten.
    if (frameFence_) glDeleteSync(static_cast<GLsync>(frameFence_));
    frameFence_ = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
}

// Sets the scissor box along with the viewport but does not switch the test on; Clear does that
// for its own call. The rectangle is remembered so that MakeClearTexture can put the viewport
// back.
void GraphicsDevice::SetViewport(const PixelRect& r) {
    viewport_ = r;
    glViewport(r.x, r.y, r.width, r.height);
    glScissor(r.x, r.y, r.width, r.height);
}

// Redirects drawing into an offscreen picture until EndScene. The target is made at the first call
// and kept between frames; sizes below 1 are raised to 1, as storage of zero size cannot be drawn
// into.
void GraphicsDevice::BeginScene(int width, int height) {
    SceneTarget& t = sceneTarget_;
    width = std::max(1, width);
    height = std::max(1, height);
    if (!t.framebuffer) {
        glGenFramebuffers(1, &t.framebuffer);
        glGenTextures(1, &t.color);
        glGenRenderbuffers(1, &t.depth);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
    // Storage is replaced only when the size changes, which also means an unusable target is
    // logged once per size and not every frame.
    if (t.width != width || t.height != height) {
        t.width = width;
        t.height = height;
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, t.color);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        // Only level 0 exists, so the filter must be one that asks for no mipmaps.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
            Log::Errorf("the {}x{} scene picture cannot be drawn into", width, height);
    }
    drawFramebuffer_ = t.framebuffer;
    SetViewport({0, 0, width, height});
}

void GraphicsDevice::EndScene(int windowWidth, int windowHeight) {
    // Does nothing unless the scene target is the one being drawn into, so calling it without
    // BeginScene leaves the window as it is.
    if (drawFramebuffer_ != sceneTarget_.framebuffer || !sceneTarget_.framebuffer) return;
    // Filtered up to the window's size; the UI is then drawn over it at the window's own.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, sceneTarget_.framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // A blit obeys the scissor test, and a box left over from a camera would cut the picture off.
    glDisable(GL_SCISSOR_TEST);
    // Only colour is copied: GL does not allow a linear filter when depth is part of the blit.
    glBlitFramebuffer(0, 0, sceneTarget_.width, sceneTarget_.height, 0, 0, windowWidth, windowHeight,
                      GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    drawFramebuffer_ = 0;
    // The window's depth is still clear's: the UI cameras clear it again for themselves.
    SetViewport({0, 0, windowWidth, windowHeight});
    stats_.drawCalls += 1;
}

// Clears the box last given to glScissor. That is the viewport after SetViewport, but DrawQuads
// puts its own clip there, so SetViewport must come before Clear for each camera.
void GraphicsDevice::Clear(bool color, const Color& c, bool depth) {
    GLbitfield bits = 0;
    if (color) {
        glClearColor(c.r, c.g, c.b, c.a);
        bits |= GL_COLOR_BUFFER_BIT;
    }
    if (depth) {
        // glClear leaves depth alone while depth writes are masked off, and the draw before this
        // may have masked them.
        glDepthMask(GL_TRUE);
        // ES offers only the float form of this call.
        if (gles_)
            glClearDepthf(1.0f);
        else
            glClearDepth(1.0);
        bits |= GL_DEPTH_BUFFER_BIT;
    }
    if (!bits) return;
    // The scissor keeps the clear inside the camera's viewport.
    glEnable(GL_SCISSOR_TEST);
    glClear(bits);
    glDisable(GL_SCISSOR_TEST);
}

// Costs no GL call: raising the stamp makes every program's copy of the view out of date, and
// UseView refreshes each one if it is used.
void GraphicsDevice::SetView(const ViewState& v) {
    view_ = v;
    ++viewStamp_;
}

// Makes the program current and sends the view at most once per SetView. The location tests let
// the mesh, quad and sky programs share this code although each declares only some of the
// uniforms.
void GraphicsDevice::UseView(Program& p, bool meshUniforms) {
    glUseProgram(p.id);
    if (p.viewStamp == viewStamp_) return;
    p.viewStamp = viewStamp_;
    if (p.uViewProj >= 0) glUniformMatrix4fv(p.uViewProj, 1, GL_FALSE, &view_.viewProjection[0][0]);
    if (p.uCamPos >= 0)
        glUniform3f(p.uCamPos, view_.cameraPosition.x, view_.cameraPosition.y, view_.cameraPosition.z);
    if (p.uToSun >= 0) glUniform3f(p.uToSun, view_.toSun.x, view_.toSun.y, view_.toSun.z);
    if (p.uSunColor >= 0) glUniform3f(p.uSunColor, view_.sunColor.r, view_.sunColor.g, view_.sunColor.b);
    if (p.uAmbient >= 0) glUniform3f(p.uAmbient, view_.ambient.r, view_.ambient.g, view_.ambient.b);
    if (p.uFogColor >= 0)
        glUniform4f(p.uFogColor, view_.fogColor.r, view_.fogColor.g, view_.fogColor.b, 1.0f);
    // The quad shader reads the third number of uFog as a mode from 0 to 2, so DrawQuads sets uFog
    // itself and passes false here.
    if (meshUniforms && p.uFog >= 0)
        glUniform3f(p.uFog, view_.fogStart, view_.fogEnd, view_.fog ? 1.0f : 0.0f);
}

// Comes after SetView, and after the depth has been cleared to 1.0. Depth is tested but not
// written, so it can follow the opaque meshes and fill just the pixels they left.
void GraphicsDevice::DrawSky() {
    UseView(skyProgram_, false);
    Matrix4 inv = glm::inverse(view_.viewProjection);
    glUniformMatrix4fv(skyProgram_.uInvViewProj, 1, GL_FALSE, &inv[0][0]);
    glUniform3f(skyProgram_.uSkyTop, view_.skyTop.r, view_.skyTop.g, view_.skyTop.b);
    glUniform3f(skyProgram_.uSkyHorizon, view_.skyHorizon.r, view_.skyHorizon.g, view_.skyHorizon.b);
    glUniform3f(skyProgram_.uSkyGround, view_.skyGround.r, view_.skyGround.g, view_.skyGround.b);
    // At the far plane, drawn only where nothing nearer was.
    glEnable(GL_DEPTH_TEST);
    // The sky lies exactly at the cleared depth, so a strict less-than test would reject all of
    // it.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    // The triangle's corners run counter-clockwise, which glFrontFace(GL_CW) makes a back face;
    // culling would remove it.
    glDisable(GL_CULL_FACE);
    glBindVertexArray(skyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    stats_.drawCalls += 1;
    stats_.triangles += 1;
}

// Brings the mesh's GL objects up to date for the current context and does nothing when they
// already are.
void GraphicsDevice::Upload(Mesh& mesh) {
    auto& g = mesh.gpu();
    if (g.context != context_) {
        // Made on a context that is gone (or never uploaded): the mesh goes up afresh, made
        // again first when its copy in memory was dropped.
        g = {};
        g.context = context_;
        if (mesh.indices().empty() && mesh.rebuild) mesh.rebuild(mesh);
    }
    // A mesh that gave up its memory copy has nothing newer to send, so its revision is not
    // compared. One that kept it goes up again whenever the revision has moved on.
    if (g.vao && (g.revision == mesh.revision() || !mesh.keepReadable)) return;
    if (!g.vao) {
        glGenVertexArrays(1, &g.vao);
        glGenBuffers(1, &g.vbo);
        glGenBuffers(1, &g.ibo);
    }
    // The vertex array has to be bound first: it records the attribute pointers and also the index
    // buffer bound further down, so DrawMesh needs to bind nothing else for them.
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices().size() * sizeof(Vertex)),
                 mesh.vertices().data(), GL_STATIC_DRAW);
    VertexLayout();
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices().size() * sizeof(uint32_t)),
                 mesh.indices().data(), GL_STATIC_DRAW);
    // The four columns of aModel. A divisor of 1 advances them once per instance and not per
    // vertex; DrawMesh sets their pointers, because the placements move with every draw.
    for (int i = 0; i < 4; ++i) {
        glEnableVertexAttribArray(4 + i);
        glVertexAttribDivisor(4 + i, 1);
    }
    glBindVertexArray(0);
    g.revision = mesh.revision();
    // Kept separately because the index list may be freed just below; DrawMesh uses it to tell
    // such a mesh from an empty one.
    g.indexCount = static_cast<uint32_t>(mesh.indices().size());
    // Swapping with an empty vector gives the memory back, which clear() would not do.
    if (!mesh.keepReadable) {
        // The GPU holds its own copy: the one in memory goes.
        std::vector<Vertex>().swap(mesh.vertices());
        std::vector<uint32_t>().swap(mesh.indices());
    }
}

// Bytes of pixels a texture upload multiplies by alpha and sends at a time.
constexpr size_t kUploadStripBytes = 256 * 1024;

// Binds the texture to the unit, uploading whatever changed since the last time, and returns its
// GL name. With `premultiplied` the colours are multiplied by alpha on the way; the image in
// memory is not altered.
uint32_t GraphicsDevice::Bind(const Texture* tex, bool premultiplied, int unit) {
    glActiveTexture(GL_TEXTURE0 + unit);
    if (!tex || tex->empty()) {
        glBindTexture(GL_TEXTURE_2D, whiteTexture_);
        return whiteTexture_;
    }
    auto& g = tex->gpu();
    if (tex->gpuOnly()) {
        EnsureStorage(*tex);
        // EnsureStorage may make a texture and run the owner's redraw, both of which bind other
        // textures, so unit and texture are set again after it.
        glActiveTexture(GL_TEXTURE0 + unit);
        glBindTexture(GL_TEXTURE_2D, g.id);
        return g.id;
    }
    if (g.context != context_) g = {0, 0, context_, {}};  // the context it was uploaded to is gone
    bool fresh = !g.id;
    if (fresh) glGenTextures(1, &g.id);
    glBindTexture(GL_TEXTURE_2D, g.id);
    if (fresh || g.revision != tex->revision()) {
        // Taken before the record is reset on the next line, so changes made after this upload
        // start a new region.
        Texture::Region dirty = tex->staleRegion();
        g.stale = {false};
        const Image& img = tex->image();
        int x0 = 0, y0 = 0, w = img.width(), h = img.height();
        // The far edges are exclusive: x0 10 and x1 30 give a width of 20. A texture new to this
        // context ignores the region and goes up whole.
        if (!fresh && !dirty.all) {
            x0 = dirty.x0, y0 = dirty.y0, w = dirty.x1 - dirty.x0, h = dirty.y1 - dirty.y0;
        }
        // An empty region sends nothing, but the revision is still recorded below so the check is
        // not repeated.
        if (w > 0 && h > 0) {
            const uint8_t* src = img.pixels().data();
            const bool whole = fresh || dirty.all;
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            if (premultiplied) {
                // A strip of rows at a time, so that multiplying by alpha never takes a copy of
                // the whole picture (16 MB for the UI atlas at its tallest).
                if (whole)
                    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
                // Whole rows that fit into a strip, at least one: at a width of 1024 a row takes
                // 4096 bytes and a strip holds 64 rows.
                const int strip =
                    std::max(1, static_cast<int>(kUploadStripBytes / (static_cast<size_t>(w) * 4)));
                scratch_.resize(static_cast<size_t>(w) * static_cast<size_t>(std::min(strip, h)) * 4);
                // The scratch rows are packed at the region's width and not the image's.
                glPixelStorei(GL_UNPACK_ROW_LENGTH, w);
                for (int top = 0; top < h; top += strip) {
                    const int rows = std::min(strip, h - top);
                    for (int y = 0; y < rows; ++y) {
                        const uint8_t* s = src + (static_cast<size_t>(y0 + top + y) * img.width() + x0) * 4;
                        uint8_t* d = scratch_.data() + static_cast<size_t>(y) * w * 4;
                        for (int x = 0; x < w; ++x, s += 4, d += 4) {
                            unsigned a = s[3];
                            // Adding 127 rounds to the nearest value instead of down: 200 at alpha
                            // 128 gives 25727 / 255 = 100, and 255 at alpha 255 stays 255.
                            d[0] = static_cast<uint8_t>((s[0] * a + 127) / 255);
                            d[1] = static_cast<uint8_t>((s[1] * a + 127) / 255);
                            d[2] = static_cast<uint8_t>((s[2] * a + 127) / 255);
                            d[3] = static_cast<uint8_t>(a);
                        }
                    }
                    glTexSubImage2D(GL_TEXTURE_2D, 0, x0, y0 + top, w, rows, GL_RGBA, GL_UNSIGNED_BYTE,
                                    scratch_.data());
                }
            } else {
                src += (static_cast<size_t>(y0) * img.width() + x0) * 4;
                // Tells GL how far apart the rows lie in the full image, so a region can be sent
                // straight from it without a copy.
                glPixelStorei(GL_UNPACK_ROW_LENGTH, img.width());
                if (whole) {
                    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, src);
                } else {
                    glTexSubImage2D(GL_TEXTURE_2D, 0, x0, y0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, src);
                }
            }
            // Unpack settings are global, and a row length left here would skew the next upload
            // that expects tightly packed rows.
            glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
            // Small scratch space is kept for the next upload; above 1 MB it is given back.
            if (scratch_.size() > (1u << 20)) std::vector<uint8_t>().swap(scratch_);
            bool mips = tex->filterMode == FilterMode::Trilinear;
            // The smaller levels derive from level 0, so a partial change needs them made again
            // too.
            if (mips) glGenerateMipmap(GL_TEXTURE_2D);
            SamplerParameters(*tex);
        }
        g.revision = tex->revision();
    }
    return g.id;
}

// Acts on the texture bound to the active unit, so the caller must have bound `tex` there.
void GraphicsDevice::SamplerParameters(const Texture& tex) {
    // GPU-only textures have just level 0; Trilinear falls back to plain linear for them, as a
    // mipmap filter would leave them incomplete.
    bool mips = tex.filterMode == FilterMode::Trilinear && !tex.gpuOnly();
    GLint mag = tex.filterMode == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
    GLint min = mips ? GL_LINEAR_MIPMAP_LINEAR : mag;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
    GLint wrap = tex.wrapMode == WrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

// Returns a new, fully transparent texture that the caller owns. It stays bound, and stays
// attached to copyFramebuffer_. This can run in the middle of a frame, so the framebuffer and
// viewport are put back, but the scissor test is left off.
uint32_t GraphicsDevice::MakeClearTexture(const Texture& tex, int width, int height) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    SamplerParameters(tex);
    // A new texture's pixels are undefined until written: cleared through a framebuffer, which
    // costs no picture-sized buffer in memory.
    if (!copyFramebuffer_) glGenFramebuffers(1, &copyFramebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, copyFramebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, id, 0);
    // A clear obeys the scissor test, and pixels outside the box would stay undefined.
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, width, height);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glBindFramebuffer(GL_FRAMEBUFFER, drawFramebuffer_);
    glViewport(viewport_.x, viewport_.y, viewport_.width, viewport_.height);
    return id;
}

void GraphicsDevice::EnsureStorage(const Texture& tex) {
    auto& g = tex.gpu();
    if (g.id && g.context == context_) return;
    g = {};
    g.context = context_;
    // The id must be stored before the redraw runs: its WriteTexture calls then find storage and
    // upload, where otherwise each would come back here and start again.
    g.id = MakeClearTexture(tex, tex.width(), tex.height());
    // New and transparent: the owner writes everything again.
    if (tex.redraw) tex.redraw();
}

// Copies the pixels to (x, y) of a texture whose only copy is on the GPU. The rectangle has to lie
// inside the texture, as GL rejects the whole write if it does not.
void GraphicsDevice::WriteTexture(const Texture& tex, int x, int y, const Image& pixels) {
    if (pixels.empty()) return;
    auto& g = tex.gpu();
    if (!g.id || g.context != context_) {
        // The first write on this context: the redraw below writes these pixels too.
        EnsureStorage(tex);
        return;
    }
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, g.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    const uint8_t* src = pixels.pixels().data();
    if (tex.premultiplied) {
        // Multiplied in scratch_ because the caller's image is const; the rounding is the same as
        // in Bind.
        scratch_.resize(pixels.pixels().size());
        for (size_t i = 0; i < scratch_.size(); i += 4) {
            unsigned a = src[i + 3];
            scratch_[i] = static_cast<uint8_t>((src[i] * a + 127) / 255);
            scratch_[i + 1] = static_cast<uint8_t>((src[i + 1] * a + 127) / 255);
            scratch_[i + 2] = static_cast<uint8_t>((src[i + 2] * a + 127) / 255);
            scratch_[i + 3] = static_cast<uint8_t>(a);
        }
        src = scratch_.data();
    }
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, pixels.width(), pixels.height(), GL_RGBA, GL_UNSIGNED_BYTE, src);
    if (scratch_.size() > (1u << 20)) std::vector<uint8_t>().swap(scratch_);
}

// Changes the size and keeps the first `keepRows` rows in place; whatever is new stays
// transparent. The GL name changes, so one returned earlier by Bind is no longer valid.
void GraphicsDevice::ResizeTexture(Texture& tex, int width, int height, int keepRows) {
    auto& g = tex.gpu();
    // Read first, because SetGpuSize replaces them.
    const int oldW = tex.width(), oldH = tex.height();
    tex.SetGpuSize(width, height);
    if (!g.id || g.context != context_) return;  // made afresh, and redrawn, at its first use
    GLuint grown = MakeClearTexture(tex, width, height);
    // The kept rows go from the old texture to the new one on the GPU: no copy in memory.
    const int rows = std::min({keepRows, oldH, height});
    // Clipped to what both textures have: growing 512x256 to 512x512 with keepRows 300 copies 256
    // rows of 512.
    const int cols = std::min(oldW, width);
    if (rows > 0 && cols > 0) {
        // MakeClearTexture has just made sure this framebuffer exists. The old texture replaces
        // the new one as its attachment, to be read from while the new one is written.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, copyFramebuffer_);
        glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, g.id, 0);
        glBindTexture(GL_TEXTURE_2D, grown);
        glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, cols, rows);
        // Detached so that the framebuffer does not hold on to a texture about to be deleted.
        glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, drawFramebuffer_);
    }
    // Only now, with the rows copied, can the old texture go.
    glDeleteTextures(1, &g.id);
    g.id = grown;
}

void GraphicsDevice::ApplyBlend(BlendMode blend, bool premultiplied) {
    switch (blend) {
        case BlendMode::Opaque:
            glDisable(GL_BLEND);
            break;
        case BlendMode::Transparent:
            glEnable(GL_BLEND);
            glBlendFuncSeparate(premultiplied ? GL_ONE : GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE,
                                GL_ONE_MINUS_SRC_ALPHA);
            break;
        case BlendMode::Additive:
            glEnable(GL_BLEND);
            glBlendFuncSeparate(premultiplied ? GL_ONE : GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
            break;
    }
}

// Draws one submesh once per placement in a single call; `placements` must hold `count` matrices.
// Material, blend and depth state are set afresh each time, so nothing is assumed about the draw
// before.
void GraphicsDevice::DrawMesh(Mesh& mesh, int subMesh, const Material& mat, const Matrix4* placements,
                              int count) {
    // An empty index list alone does not mean an empty mesh: it may have been freed after its
    // upload, or `rebuild` may be able to make it again.
    if (count <= 0 || (mesh.indices().empty() && mesh.gpu().indexCount == 0 && !mesh.rebuild)) return;
    SubMesh sm = mesh.subMesh(subMesh);
    if (sm.indexCount == 0) return;
    Upload(mesh);
    const Shader* sh = mat.shader();
    // Most of the game's meshes are coloured by their vertices alone: they skip the texture fetch,
    // the dearest step of a pixel on a software rasteriser.
    const Texture* tex = mat.mainTexture.get();
    bool textured = tex && !tex->empty();
    Program* program = MeshProgram(sh->shading(), textured);
    if (!program) return;
    Program& p = *program;
    UseView(p, true);
    const Color& c = mat.color;
    glUniform4f(p.uColor, c.r, c.g, c.b, c.a);
    glUniform4f(p.uRim, mat.rimColor.r, mat.rimColor.g, mat.rimColor.b, mat.rimPower);
    const Color emission = sh->shading() == ShadingModel::Shadow ? Color(0.0f, 0.0f, 0.0f) : mat.emission;
    glUniform3f(p.uEmission, emission.r, emission.g, emission.b);
    glUniform1f(p.uTwoSided, mat.doubleSided ? 1.0f : 0.0f);
    // Set at every draw, over the value from UseView, because fog also depends on the shader and
    // programs are shared: Shadow and Unlit use the same one.
    glUniform3f(p.uFog, view_.fogStart, view_.fogEnd, view_.fog && sh->fogged() ? 1.0f : 0.0f);
    if (textured) {
        // Mesh textures go up with straight alpha, matching the false given to ApplyBlend below.
        Bind(tex, false, 0);
        glUniform4f(p.uTexST, mat.mainTextureScale.x, mat.mainTextureScale.y, mat.mainTextureOffset.x,
                    mat.mainTextureOffset.y);
    }

    BlendMode blend = mat.effectiveBlend();
    ApplyBlend(blend, false);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Transparent surfaces are hidden by nearer opaque ones but write no depth, so they do not
    // hide what is drawn behind them later.
    glDepthMask(blend == BlendMode::Opaque ? GL_TRUE : GL_FALSE);
    if (mat.doubleSided)
        glDisable(GL_CULL_FACE);
    else
        glEnable(GL_CULL_FACE);
    // A negative offset pulls the shadow slightly towards the camera, so it does not flicker
    // against the surface it lies on. It is switched off after the draw to keep it from other
    // meshes.
    if (sh->shading() == ShadingModel::Shadow) {
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(-1.0f, -2.0f);
    }

    // Must be bound before the pointers below are set, since they are recorded in the mesh's own
    // vertex array.
    glBindVertexArray(mesh.gpu().vao);
    size_t at = Stream(GL_ARRAY_BUFFER, instanceBuffer_, g_instanceCursor, placements,
                       static_cast<size_t>(count) * sizeof(Matrix4));
    // One column each, 16 bytes apart: at, at + 16, at + 32 and at + 48.
    for (int i = 0; i < 4; ++i) {
        glVertexAttribPointer(4 + i, 4, GL_FLOAT, GL_FALSE, sizeof(Matrix4),
                              reinterpret_cast<void*>(at + sizeof(float) * 4 * i));
    }
    // The offset into the index buffer is in bytes: an indexStart of 300 becomes 1200.
    glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(sm.indexCount), GL_UNSIGNED_INT,
                            reinterpret_cast<void*>(static_cast<size_t>(sm.indexStart) * sizeof(uint32_t)),
                            count);
    glBindVertexArray(0);
    if (sh->shading() == ShadingModel::Shadow) glDisable(GL_POLYGON_OFFSET_FILL);
    stats_.drawCalls += 1;
    stats_.instances += count;
    stats_.triangles += static_cast<int>(sm.indexCount / 3) * count;
}

// Expects four vertices per quad, in order around its edge. The vertices are streamed, so the
// caller's array is free again on return.
void GraphicsDevice::DrawQuads(const Vertex* vertices, int quadCount, const QuadState& st) {
    if (quadCount <= 0) return;
    glBindVertexArray(quadVao_);
    // The index pattern is the same for all quads, so it is built once and only grows, at least
    // doubling: 1500 quads against a capacity of 1024 make room for 2048.
    if (quadCount > quadIboCapacity_) {
        int cap = std::max(quadCount, std::max(1024, quadIboCapacity_ * 2));
        std::vector<uint32_t> idx(static_cast<size_t>(cap) * 6);
        for (int q = 0; q < cap; ++q) {
            uint32_t b = static_cast<uint32_t>(q) * 4;
            uint32_t* o = &idx[static_cast<size_t>(q) * 6];
            // Two triangles sharing the diagonal from corner 0 to corner 2; the second quad gets
            // 4, 5, 6 and 4, 6, 7.
            o[0] = b, o[1] = b + 1, o[2] = b + 2, o[3] = b, o[4] = b + 2, o[5] = b + 3;
        }
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIbo_);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * sizeof(uint32_t)),
                     idx.data(), GL_STATIC_DRAW);
        quadIboCapacity_ = cap;
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIbo_);
    size_t at = Stream(GL_ARRAY_BUFFER, quadVbo_, g_quadCursor, vertices,
                       static_cast<size_t>(quadCount) * 4 * sizeof(Vertex));
    // The indices start at 0 whatever the offset, so the pointers are moved to where Stream put
    // this batch.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, kStride,
                          reinterpret_cast<void*>(at + offsetof(Vertex, position)));
    glVertexAttribPointer(1, 3, GL_BYTE, GL_TRUE, kStride,
                          reinterpret_cast<void*>(at + offsetof(Vertex, normal)));
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, kStride,
                          reinterpret_cast<void*>(at + offsetof(Vertex, color)));
    glVertexAttribPointer(3, 2, GL_UNSIGNED_SHORT, GL_TRUE, kStride,
                          reinterpret_cast<void*>(at + offsetof(Vertex, uv)));

    // No texture means the white pixel, which reads the same premultiplied or not.
    const bool premul = !st.texture || st.texture->premultiplied;
    const float fogMode = st.fog && view_.fog ? (st.blend == BlendMode::Additive ? 2.0f : 1.0f) : 0.0f;
    // Program 0 knows neither fog nor straight alpha, so either need selects program 1; a fog mode
    // of 0 then leaves the colour unfogged.
    Program& program = quadPrograms_[fogMode > 0.0f || !premul ? 1 : 0];
    UseView(program, false);
    glUniform1f(program.uTwoSided, premul ? 0.0f : 1.0f);
    glUniform3f(program.uFog, view_.fogStart, view_.fogEnd, fogMode);
    Bind(st.texture, st.texture ? st.texture->premultiplied : false, 0);
    // The shader's output is premultiplied whatever the texture was. Opaque is drawn as
    // Transparent, so the quad's alpha still counts.
    ApplyBlend(st.blend == BlendMode::Opaque ? BlendMode::Transparent : st.blend, true);
    glDisable(GL_CULL_FACE);
    if (st.depthTest) {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
    } else {
        glDisable(GL_DEPTH_TEST);
    }
    glDepthMask(GL_FALSE);
    // Switched on only after Bind, which may clear a new texture and turns the scissor test off
    // when it does. Negative sizes become 0, drawing nothing, because GL rejects them.
    if (st.scissor) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(st.scissor->x, st.scissor->y, std::max(0, st.scissor->width),
                  std::max(0, st.scissor->height));
    }
    glDrawElements(GL_TRIANGLES, quadCount * 6, GL_UNSIGNED_INT, nullptr);
    if (st.scissor) glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
    stats_.drawCalls += 1;
    stats_.triangles += quadCount * 2;
}

void GraphicsDevice::Finish() {
    glFinish();
}

// Reads the framebuffer bound for reading, which is the window once EndScene has run. A size of
// zero or less returns before any GL call.
Image GraphicsDevice::ReadPixels(int width, int height) {
    Image out(width, height);
    if (width <= 0 || height <= 0) return out;
    glFinish();
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    std::vector<uint8_t> raw(static_cast<size_t>(width) * height * 4);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    auto& px = out.pixels();
    // GL delivers the bottom row first and Image holds the top row first: at a height of 3, row 0
    // comes from row 2.
    for (int y = 0; y < height; ++y) {
        std::copy_n(raw.data() + static_cast<size_t>(height - 1 - y) * width * 4,
                    static_cast<size_t>(width) * 4, px.data() + static_cast<size_t>(y) * width * 4);
    }
    // The framebuffer's alpha is whatever blending left there; the picture is made fully opaque.
    for (size_t i = 3; i < px.size(); i += 4)
        px[i] = 255;
    return out;
}

}  // namespace engine
