/*
 * Keeps pools of short-lived particles, moves them and draws them as textured quads. Enabled
 * systems sit in a shared registry: a frame hook simulates them in turn, ageing the living before
 * emitting bursts and the steady rate, and a graphics pass turns their particles into quads. The
 * quads go into one batch for alpha blending and one for additive, both using a single sheet of
 * shapes painted in code. Play and Stop mostly set flags, optionally down the child objects, and
 * Simulate acts on them.
 */
#include "engine/anim/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/render/Graphics.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

constexpr float kPi = 3.14159265f;
constexpr int kCell = 128;
// Eight cells of 128 pixels in a 512 by 256 image. Sheet and UVs both turn a ParticleShape value
// into a column and row, so the values must stay within 0 to 7.
constexpr int kCols = 4, kRows = 2;

std::vector<ParticleSystem*>& Registry() {
    // Never destroyed: objects may still unregister while the program exits.
    static auto* list = new std::vector<ParticleSystem*>();
    return *list;
}

uint64_t g_nextSeed = 0x9e3779b97f4a7c15ull;
bool g_started = false;
std::vector<Vertex> g_alpha, g_additive;

float Sample(const MinMax& m, RandomStream& r) {
    return m.min == m.max ? m.min : r.Range(m.min, m.max);
}

/// The sheet of particle shapes, drawn once.
const TexturePtr& Sheet() {
    static TexturePtr tex;
    if (tex) return tex;
    Image img(kCell * kCols, kCell * kRows);
    auto cell = [](ParticleShape s) {
        int i = static_cast<int>(s);
        return Vector2(static_cast<float>((i % kCols) * kCell), static_cast<float>((i / kCols) * kCell));
    };
    const Color32 white(255, 255, 255, 255);
    const float c = kCell * 0.5f;
    Vector2 o = cell(ParticleShape::SoftDot);
    img.FillRadialGlow(o.x + c, o.y + c, c - 2, white, 1.6f);
    o = cell(ParticleShape::Spark);
    for (int y = 0; y < kCell; ++y) {
        for (int x = 0; x < kCell; ++x) {
            // A streak along x: dx reaches 1 at 60 pixels from the centre, dy at about 10.
            // Stretched quads lay this axis along the motion.
            float dx = (x + 0.5f - c) / (c - 4), dy = (y + 0.5f - c) / (c * 0.16f);
            float v = std::exp(-(dx * dx * 3.0f + dy * dy * 2.0f));
            if (v > 0.01f) img.Blend(static_cast<int>(o.x) + x, static_cast<int>(o.y) + y, white, v);
        }
    }
    o = cell(ParticleShape::Star);
    img.FillRadialGlow(o.x + c, o.y + c, c * 0.7f, Color32(255, 255, 255, 160), 2.5f);
    for (int k = 0; k < 2; ++k) {
        std::vector<Vector2> star;
        for (int i = 0; i < 8; ++i) {
            float a = kPi * 2.0f * i / 8.0f + k * kPi / 4.0f;
            // Radii alternate between tip and notch, giving four points. The second star is turned
            // by 45 degrees with tips at 0.55 of the length, about 32 pixels against 58, so eight
            // rays of two lengths result.
            float r = (i % 2 == 0) ? c - 6 : c * 0.18f;
            if (k == 1) r *= (i % 2 == 0) ? 0.55f : 1.0f;
            star.push_back({o.x + c + std::cos(a) * r, o.y + c + std::sin(a) * r});
        }
        img.FillPolygon(star, white);
    }
    o = cell(ParticleShape::Ring);
    for (int i = 0; i < 6; ++i)
        img.StrokeCircle(o.x + c, o.y + c, c * 0.78f, 3.0f + i * 3.0f, Color32(255, 255, 255, 60));
    o = cell(ParticleShape::Smoke);
    const float puffs[5][3] = {{0, 0, 0.55f},
                               {-0.3f, 0.15f, 0.38f},
                               {0.3f, 0.12f, 0.4f},
                               {0.05f, -0.3f, 0.35f},
                               {-0.15f, -0.2f, 0.3f}};
    for (auto& p : puffs)
        img.FillRadialGlow(o.x + c + p[0] * c, o.y + c + p[1] * c, p[2] * c * 1.6f,
                           Color32(255, 255, 255, 150), 1.2f);
    o = cell(ParticleShape::Flash);
    img.FillRadialGlow(o.x + c, o.y + c, c - 2, white, 3.0f);
    img.FillRadialGlow(o.x + c, o.y + c, c * 0.35f, white, 0.8f);
    o = cell(ParticleShape::Square);
    img.FillRoundRect(o.x + 24, o.y + 24, o.x + kCell - 24, o.y + kCell - 24, 10, white);
    o = cell(ParticleShape::Bolt);
    const Vector2 bolt[] = {{0.55f, 0.02f}, {0.35f, 0.4f}, {0.6f, 0.45f},
                            {0.3f, 0.98f},  {0.5f, 0.55f}, {0.28f, 0.5f}};
    std::vector<Vector2> poly;
    for (auto& p : bolt)
        poly.push_back({o.x + p.x * kCell, o.y + p.y * kCell});
    img.FillPolygon(poly, white);
    tex = std::make_shared<Texture>(std::move(img), "ParticleSheet");
    tex->premultiplied = true;
    tex->filterMode = FilterMode::Trilinear;
    return tex;
}

// Uses the same cell order as Sheet: value 5 is column 1, row 1, which gives (0.25, 0.5) to (0.5,
// 1).
void UVs(ParticleShape s, Vector2& uv0, Vector2& uv1) {
    int i = static_cast<int>(s);
    float w = 1.0f / kCols, h = 1.0f / kRows;
    uv0 = Vector2((i % kCols) * w, (i / kCols) * h);
    uv1 = uv0 + Vector2(w, h);
}

// ax and ay are half the sides, so the quad spans c plus and minus both. u runs along ax and the
// top of the cell lies towards +ay; DrawPass counts four vertices to a quad.
void Quad(std::vector<Vertex>& out, const Vector3& c, const Vector3& ax, const Vector3& ay,
          const Vector2& uv0, const Vector2& uv1, Color32 col) {
    Vertex v;
    v.color = col;
    v.position = c - ax - ay;
    v.uv = Vector2(uv0.x, uv1.y);
    out.push_back(v);
    v.position = c - ax + ay;
    v.uv = Vector2(uv0.x, uv0.y);
    out.push_back(v);
    v.position = c + ax + ay;
    v.uv = Vector2(uv1.x, uv0.y);
    out.push_back(v);
    v.position = c + ax - ay;
    v.uv = Vector2(uv1.x, uv1.y);
    out.push_back(v);
}

void DrawPass(const CameraPass& pass) {
    if (Registry().empty()) return;
    g_alpha.clear();
    g_additive.clear();
    Matrix4 inv = glm::inverse(pass.view.view);
    Vector3 right = Normalized(Vector3(inv[0])), up = Normalized(Vector3(inv[1]));
    Vector3 toViewer = Normalized(Vector3(inv[2]));  // eye space +z points back at the viewer
    for (ParticleSystem* ps : Registry()) {
        if (ps->particles().empty()) continue;
        if (!(pass.camera->cullingMask & (1 << ps->gameObject()->layer()))) continue;
        auto& out = ps->blend == BlendMode::Additive ? g_additive : g_alpha;
        Vector2 uv0, uv1;
        UVs(ps->sprite, uv0, uv1);
        const Matrix4& m = ps->transform()->localToWorldMatrix();
        // Size follows the x scale of the object alone, so a local system should be scaled evenly.
        // World-space particles ignore the object's scale here.
        float scale = ps->worldSpace ? 1.0f : glm::length(Vector3(m[0]));
        for (const auto& p : ps->particles()) {
            float t = p.lifetime > 0 ? p.age / p.lifetime : 1.0f;
            // The final 0.5 turns a side into the half side Quad takes: size 2 halfway from 1 to 0
            // is 2 * 0.5 * 0.5 = 0.5, a quad 1 wide.
            float size = p.size * mathf::LerpUnclamped(ps->sizeStart, ps->sizeEnd, t) * scale * 0.5f;
            // colorEnd is a factor on the particle's own colour, not a target: alpha 0.8 with an
            // end alpha of 0 is 0.4 at half its life.
            Color col(p.color.r * mathf::LerpUnclamped(1.0f, ps->colorEnd.r, t),
                      p.color.g * mathf::LerpUnclamped(1.0f, ps->colorEnd.g, t),
                      p.color.b * mathf::LerpUnclamped(1.0f, ps->colorEnd.b, t),
                      p.color.a * mathf::LerpUnclamped(1.0f, ps->colorEnd.a, t));
            Color32 c32 = Color32::From(col);
            Vector3 pos = ps->worldSpace ? p.position : Vector3(m * Vector4(p.position, 1.0f));
            Vector3 vel = ps->worldSpace ? p.velocity : Vector3(m * Vector4(p.velocity, 0.0f));
            float ca = std::cos(p.rotation * kDeg2Rad), sa = std::sin(p.rotation * kDeg2Rad);
            switch (ps->renderMode) {
                case ParticleSystem::RenderMode::Billboard: {
                    Vector3 ax = (right * ca + up * sa) * size, ay = (up * ca - right * sa) * size;
                    Quad(out, pos, ax, ay, uv0, uv1, c32);
                    break;
                }
                case ParticleSystem::RenderMode::Stretched: {
                    // Drops the part of the velocity along the view axis, so the streak lies in
                    // the screen plane and shortens when flying at the camera. Near zero speed
                    // there is no direction to normalise, and the camera's up stands in.
                    Vector3 d = vel - toViewer * glm::dot(vel, toViewer);
                    float speed = glm::length(d);
                    Vector3 dir = speed > 1e-4f ? d / speed : up;
                    Vector3 side = Normalized(glm::cross(dir, toViewer));
                    // Half length: size 0.2, speed 10 and lengthScale 2 give 0.2 + 10 * 2 * 0.05 =
                    // 1.2.
                    float len = size + speed * ps->lengthScale * 0.5f * 0.1f;
                    Quad(out, pos, dir * len, side * size * 0.5f, uv0, uv1, c32);
                    break;
                }
                case ParticleSystem::RenderMode::Horizontal: {
                    Vector3 ax(ca * size, 0, -sa * size), ay(sa * size, 0, ca * size);
                    Quad(out, pos + Vector3(0, 0.05f, 0), ax, ay, uv0, uv1, c32);
                    break;
                }
            }
        }
    }
    QuadState st;
    st.texture = Sheet().get();
    st.depthTest = true;
    st.fog = true;
    // Additive quads come second, so glows brighten the smoke already drawn rather than being
    // covered by it.
    if (!g_alpha.empty()) {
        st.blend = BlendMode::Transparent;
        pass.device->DrawQuads(g_alpha.data(), static_cast<int>(g_alpha.size() / 4), st);
    }
    if (!g_additive.empty()) {
        st.blend = BlendMode::Additive;
        pass.device->DrawQuads(g_additive.data(), static_cast<int>(g_additive.size() / 4), st);
    }
}

void EnsureStarted() {
    if (g_started) return;
    g_started = true;
    Engine::AddHook(FramePhase::AfterLateUpdate, [] {
        float dt = Time::deltaTime();
        auto& list = Registry();
        for (size_t i = 0; i < list.size(); ++i)
            list[i]->Simulate(dt);
    });
    Graphics::AddPass(100, DrawPass);
}

}  // namespace

const std::vector<ParticleSystem*>& ParticleSystem::Active() {
    return Registry();
}

void ParticleSystem::Awake() {
    EnsureStarted();
    // The seed moves on with each Awake, so systems start from differing seeds, while the same
    // order of creation gives the same seeds on the next run.
    random_.Seed(g_nextSeed);
    g_nextSeed = g_nextSeed * 6364136223846793005ull + 1442695040888963407ull;
    particles_.reserve(static_cast<size_t>(std::max(1, maxParticles)));
}

void ParticleSystem::OnEnable() {
    if (registryIndex_ < 0) {
        registryIndex_ = static_cast<int>(Registry().size());
        Registry().push_back(this);
    }
    if (playOnAwake) Play(false);
}

void ParticleSystem::OnDisable() {
    Clear(false);
    playing_ = false;
    if (registryIndex_ < 0) return;
    auto& list = Registry();
    // Removal without shifting: the last system moves into the freed slot and learns its new
    // index. Disabling A in [A, B, C] leaves [C, B]. This system's own index is reset last, so it
    // also works when it is the last one.
    ParticleSystem* last = list.back();
    list[static_cast<size_t>(registryIndex_)] = last;
    last->registryIndex_ = registryIndex_;
    list.pop_back();
    registryIndex_ = -1;
}

ParticleSystem::~ParticleSystem() {
    if (registryIndex_ >= 0) OnDisable();
}

namespace {
// Calls fn on self first, then on the systems below it. The static list and flag exist once per
// type of fn, so Play and Stop do not share them.
template <typename Fn>
void ForTree(ParticleSystem* self, bool withChildren, Fn fn) {
    fn(self);
    if (!withChildren) return;
    // A list kept between calls, so that playing and stopping effects does not allocate; a call
    // made while another walks (from inside `fn`) takes a list of its own.
    static std::vector<ParticleSystem*> shared;
    static bool busy = false;
    std::vector<ParticleSystem*> own;
    std::vector<ParticleSystem*>& kids = busy ? own : shared;
    const bool outer = !busy;
    busy = true;
    kids.clear();
    self->gameObject()->GetComponentsInChildren<ParticleSystem>(kids, true);
    for (ParticleSystem* k : kids) {
        if (k != self) fn(k);
    }
    if (outer) busy = false;
}
}  // namespace

// A running system is left alone and a paused one just has its pause lifted; otherwise the clock,
// rate and bursts start again from zero. Particles still alive from the last run are kept.
void ParticleSystem::Play(bool withChildren) {
    ForTree(this, withChildren, [](ParticleSystem* p) {
        if (p->playing_ && !p->stopped_ && !p->paused_) return;
        if (p->paused_ && p->playing_) {
            p->paused_ = false;
            return;
        }
        p->playing_ = true;
        p->stopped_ = false;
        p->paused_ = false;
        p->time_ = 0.0f;
        p->emitAccumulator_ = 0.0f;
        p->nextBurst_ = 0;
    });
}

// Without `clear`, emission ends but playing_ stays set until Simulate finds no particles left, so
// the effect fades out by itself.
void ParticleSystem::Stop(bool withChildren, bool clear) {
    ForTree(this, withChildren, [clear](ParticleSystem* p) {
        p->stopped_ = true;
        if (clear) {
            p->particles_.clear();
            p->playing_ = false;
        }
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForTree(this, withChildren, [](ParticleSystem* p) { p->particles_.clear(); });
}

// A system still due to emit counts as alive even with no particles yet, for example during its
// start delay. The const_cast serves ForTree's plain pointer; the lambda only reads.
bool ParticleSystem::IsAlive(bool withChildren) const {
    bool alive = false;
    ForTree(const_cast<ParticleSystem*>(this), withChildren, [&alive](ParticleSystem* p) {
        alive = alive || (p->playing_ && !p->stopped_) || !p->particles_.empty();
    });
    return alive;
}

// Works whether or not the system is playing, since Simulate moves particles before it looks at
// playing_. Past maxParticles, new ones are dropped.
void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i)
        EmitOne();
}

void ParticleSystem::EmitOne() {
    if (static_cast<int>(particles_.size()) >= maxParticles) return;
    if (particles_.capacity() < static_cast<size_t>(maxParticles))
        particles_.reserve(static_cast<size_t>(maxParticles));
    RandomStream& r = random_;
    Vector3 pos(0.0f), dir(0.0f, 1.0f, 0.0f);
    auto unit = [&r]() {
        float z = r.Range(-1.0f, 1.0f), a = r.Range(0.0f, 2.0f * kPi),
              s = std::sqrt(std::max(0.0f, 1.0f - z * z));
        return Vector3(s * std::cos(a), z, s * std::sin(a));
    };
    switch (shape) {
        case EmitShape::Point:
            dir = unit();
            break;
        case EmitShape::Sphere:
            dir = unit();
            // The cube root fills the volume evenly: half the radius holds an eighth of the
            // volume, and 0.125 maps to 0.5.
            pos = dir * radius * std::cbrt(r.Value());
            break;
        case EmitShape::Hemisphere:
            dir = unit();
            dir.y = std::fabs(dir.y);
            pos = dir * radius * std::cbrt(r.Value());
            break;
        case EmitShape::Cone: {
            // Around local +y (up), spreading by the half-angle.
            float a = r.Range(0.0f, 2.0f * kPi), spread = std::tan(angle * kDeg2Rad) * std::sqrt(r.Value());
            float rr = radius * std::sqrt(r.Value());
            pos = Vector3(std::cos(a) * rr, 0.0f, std::sin(a) * rr);
            dir = Normalized(Vector3(std::cos(a) * spread, 1.0f, std::sin(a) * spread));
            break;
        }
        case EmitShape::Box:
            pos = Vector3(r.Range(-0.5f, 0.5f), r.Range(-0.5f, 0.5f), r.Range(-0.5f, 0.5f)) * boxSize;
            dir = Vector3(0, 1, 0);
            break;
        case EmitShape::Circle: {
            float a = r.Range(0.0f, 2.0f * kPi);
            dir = Vector3(std::cos(a), 0.0f, std::sin(a));
            pos = dir * radius;
            break;
        }
    }
    if (randomDirection) dir = unit();
    Particle p;
    Vector3 vel = dir * Sample(startSpeed, r) + baseVelocity;
    // World-space particles take the object's transform once, here, and then no longer follow it;
    // local ones are transformed in DrawPass and move with the object.
    if (worldSpace) {
        const Matrix4& m = transform()->localToWorldMatrix();
        p.position = Vector3(m * Vector4(pos, 1.0f));
        p.velocity = Vector3(m * Vector4(vel, 0.0f));
    } else {
        p.position = pos;
        p.velocity = vel;
    }
    // One factor for the four channels keeps the colour on the line between the two start colours
    // instead of mixing new hues.
    float k = r.Value();
    p.color = Color(mathf::Lerp(startColor.r, startColor2.r, k), mathf::Lerp(startColor.g, startColor2.g, k),
                    mathf::Lerp(startColor.b, startColor2.b, k), mathf::Lerp(startColor.a, startColor2.a, k));
    p.size = Sample(startSize, r);
    p.rotation = Sample(startRotation, r);
    p.rotationSpeed = Sample(rotationSpeed, r);
    p.age = 0.0f;
    p.lifetime = std::max(0.01f, Sample(startLifetime, r));
    particles_.push_back(p);
}

void ParticleSystem::Simulate(float dt) {
    if (paused_) return;
    dt *= simulationSpeed;
    // Age and move the living.
    Vector3 g(0.0f, -9.81f * gravityModifier, 0.0f);
    // Local velocities need gravity in local space, or a tilted object would pull its particles
    // sideways.
    if (!worldSpace) g = transform()->InverseTransformDirection(g);
    // Exponential, so the slowing does not depend on the frame rate: two steps of half a second
    // keep the same share of speed as one of a second.
    float keep = drag > 0.0f ? std::exp(-drag * dt) : 1.0f;
    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // The last particle fills the gap and i stays, so the moved one is aged in this same
            // pass. Order is not kept.
            p = particles_.back();
            particles_.pop_back();
            continue;
        }
        p.velocity = (p.velocity + g * dt) * keep;
        p.position += p.velocity * dt;
        p.rotation += p.rotationSpeed * dt;
        ++i;
    }
    if (!playing_) return;
    if (stopped_) {
        if (particles_.empty()) playing_ = false;
        return;
    }
    time_ += dt;
    float t = time_ - startDelay;
    if (t < 0.0f) return;
    // Bursts and the steady rate within this cycle.
    while (nextBurst_ < bursts.size() && bursts[nextBurst_].time <= t)
        Emit(bursts[nextBurst_++].count);
    if (t <= duration || looping) {
        // Carries the fraction over: a rate of 30 at 0.016 seconds adds 0.48, so the third frame
        // reaches 1.44, emits one and keeps 0.44.
        emitAccumulator_ += rateOverTime * dt;
        int n = static_cast<int>(emitAccumulator_);
        emitAccumulator_ -= static_cast<float>(n);
        Emit(n);
    }
    if (t >= duration) {
        if (looping) {
            // Subtracting keeps the overshoot, so cycles do not drift: 2.01 with a duration of 2
            // goes on at 0.01. The start delay stays counted in time_ and is not waited for again.
            time_ -= duration;
            nextBurst_ = 0;
        } else {
            // Later Simulate calls then take the stopped path above until the particles are gone.
            stopped_ = true;
        }
    }
}

}  // namespace engine
