/*
 * Moves the non-kinematic bodies, finds which colliders overlap and answers ray and sphere
 * queries; overlapping colliders are reported but not pushed apart. Colliders and bodies enter the
 * one shared PhysicsWorld in OnEnable() and leave it in OnDisable(), and the queries walk that
 * same list of colliders. Each Step() moves bodies first, then refreshes the cached world shapes,
 * sweeps for overlapping pairs, and compares them with the last step's pairs to send exit and then
 * enter events. The lists are reordered as members leave, so wherever order shows in a result it
 * is settled by serial number.
 */
#include "engine/Physics.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <string>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/detail/Guard.h"

namespace engine {

struct PhysicsWorld {
    std::vector<Collider*> colliders;  // enabled colliders
    std::vector<Rigidbody*> bodies;    // enabled bodies
    std::vector<Collider*> sweep;      // colliders ordered along the sweep axis
    // What the pair search reads of each collider in sweep order, gathered once per step.
    struct SweepEntry {
        float min, max;  // along the sweep axis
        Collider* collider;
        Rigidbody* body;
        GameObject* object;
        bool trigger;
    };
    std::vector<SweepEntry> entries;  // scratch
    int axis = 0;
    // Counts steps since the last Clear(), not since the axis last changed; Step() reconsiders the
    // axis whenever it is a multiple of 64, the very first step included.
    int stepsSinceAxis = 0;
    uint64_t bodyEpoch = 1;  // bumps when bodies come or go, so cached links are re-read

    // Two overlapping colliders, keyed by serial alone. With the smaller serial always first, the
    // same two colliders compare equal from one step to the next, whichever the sweep met first.
    // The Refs let the event loops notice a collider that a handler has destroyed.
    struct Pair {
        uint64_t a, b;  // serials, a < b
        Ref<Collider> ca, cb;
        bool operator<(const Pair& o) const { return a != o.a ? a < o.a : b < o.b; }
        bool operator==(const Pair& o) const { return a == o.a && b == o.b; }
    };
    std::vector<Pair> pairs;    // overlapping as of the last step, sorted
    std::vector<Pair> current;  // scratch
    std::vector<Pair> enters;   // scratch
    std::vector<Pair> exits;    // scratch

    static PhysicsWorld& Get() {
        static PhysicsWorld w;
        return w;
    }
};

namespace {

std::array<std::string, 32>& LayerNames() {
    static std::array<std::string, 32> names = [] {
        std::array<std::string, 32> n;
        n[0] = "Default";
        n[1] = "TransparentFX";
        n[2] = "Ignore Raycast";
        n[4] = "Water";
        n[5] = "UI";
        return n;
    }();
    return names;
}

// Tells one side of a pair about the other: first the components on the collider's own object,
// then those on its body's object when that is a different one. Step() calls it twice per pair,
// with the roles swapped.
void SendTrigger(Collider* self, Collider* other, bool enter) {
    GameObject* go = self->gameObject();
    auto send = [&](GameObject* target) {
        const auto& comps = target->components();
        // By index, with the size read again each time round, because a handler may add components
        // to the object while the loop runs.
        for (size_t i = 0; i < comps.size(); ++i) {
            Component* c = comps[i].get();
            if (!c->isActiveAndEnabled()) continue;
            detail::Guarded("trigger", [&] {
                if (enter) {
                    c->OnTriggerEnter(other);
                } else {
                    c->OnTriggerExit(other);
                }
            });
        }
    };
    send(go);
    if (Rigidbody* rb = self->attachedRigidbody(); rb && rb->gameObject() != go && rb->isActiveAndEnabled()) {
        send(rb->gameObject());
    }
}

// Slab test: narrows the stretch [tmin, tmax] of the ray axis by axis until it is empty or all
// three have passed. For a ray from 0 along +x and a box from x = 2 to 4, maxDist 10 leaves [2,
// 4], a hit, while maxDist 1 leaves tmin 2 above tmax 1, a miss. As tmin begins at 0, a ray that
// starts inside the box passes too.
bool RayAabb(const Vector3& o, const Vector3& d, const Bounds& b, float maxDist) {
    float tmin = 0.0f, tmax = maxDist;
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to this slab never crosses its planes, so it only has to start between
        // them; this also avoids dividing by zero.
        if (std::fabs(d[i]) < 1e-12f) {
            if (o[i] < b.min[i] || o[i] > b.max[i]) return false;
        } else {
            float inv = 1.0f / d[i];
            float t1 = (b.min[i] - o[i]) * inv, t2 = (b.max[i] - o[i]) * inv;
            if (t1 > t2) std::swap(t1, t2);
            tmin = std::max(tmin, t1);
            tmax = std::min(tmax, t2);
            if (tmin > tmax) return false;
        }
    }
    return true;
}

}  // namespace

// Picks the exact test by shape. Touching counts as overlapping: spheres of radius 1 and 2 with
// centres 3 apart give 9 <= 9. Both colliders must have been refreshed, since only cached world
// shapes are read.
bool Collider::Overlap(const Collider* a, const Collider* b) {
    auto* sa = a->shape_ == Shape::Sphere ? static_cast<const SphereCollider*>(a) : nullptr;
    auto* sb = b->shape_ == Shape::Sphere ? static_cast<const SphereCollider*>(b) : nullptr;
    if (sa && sb) {
        float r = sa->worldRadius() + sb->worldRadius();
        Vector3 d = sa->worldCenter() - sb->worldCenter();
        return glm::dot(d, d) <= r * r;
    }
    if (sa) return b->IntersectsSphere(sa->worldCenter(), sa->worldRadius());
    if (sb) return a->IntersectsSphere(sb->worldCenter(), sb->worldRadius());
    return static_cast<const BoxCollider*>(a)->IntersectsBox(*static_cast<const BoxCollider*>(b));
}

// ---- colliders ----

Rigidbody* Collider::attachedRigidbody() const {
    // The link holds until a body comes or goes, or the hierarchy changes: a check, no call.
    if (bodyEpoch_ == PhysicsWorld::Get().bodyEpoch && index_ >= 0) return body_;
    return FindBody();
}

// Walks from the collider's own object up through its parents and takes the nearest body that is
// enabled; a disabled body is passed over in favour of one higher up. The answer is cached only
// while the collider is registered, which is also the only time attachedRigidbody() trusts the
// cache.
Rigidbody* Collider::FindBody() const {
    Rigidbody* found = nullptr;
    for (const Transform* t = transform(); t && !found; t = t->parent()) {
        Rigidbody* rb = t->gameObject()->GetComponent<Rigidbody>();
        if (rb && rb->isActiveAndEnabled()) found = rb;
    }
    if (index_ < 0) return found;
    body_ = found;
    bodyEpoch_ = PhysicsWorld::Get().bodyEpoch;
    return body_;
}

void Collider::OnTransformParentChanged() {
    // Zero never matches the world's epoch, which starts at 1 and only goes up, so the next
    // attachedRigidbody() searches again.
    bodyEpoch_ = 0;
}

// Exact comparison with the values the last RefreshShape() used, so that a radius or size assigned
// directly to the public field is still noticed.
bool Collider::SettingsChanged() const {
    // Both shapes are final: no virtual call on the path every collider takes every step.
    if (shape_ == Shape::Sphere) {
        const auto* c = static_cast<const SphereCollider*>(this);
        return c->radius != c->refreshedRadius_;
    }
    const auto* c = static_cast<const BoxCollider*>(this);
    return c->size != c->refreshedSize_;
}

void Collider::Refresh() {
    // Most colliders (coins, boxes, pads lying on the road) stand still from step to step: they
    // are told apart with reads alone.
    if (gameObject()->transform()->StillAt(refreshedVersion_) && center == refreshedCenter_ &&
        !SettingsChanged())
        return;
    Reshape();
}

// Records what the shape is built from before building it. Refresh() compares against these, so an
// input that RefreshShape() comes to depend on must be recorded and compared as well.
void Collider::Reshape() {
    refreshedVersion_ = transform()->version();
    refreshedCenter_ = center;
    RefreshShape();
}

void Collider::OnEnable() {
    auto& w = PhysicsWorld::Get();
    index_ = static_cast<int>(w.colliders.size());
    w.colliders.push_back(this);
    w.sweep.push_back(this);
    bodyEpoch_ = 0;
    refreshedVersion_ = 0;
    // Done now rather than at the next step, since the queries read the cached bounds without
    // refreshing them.
    Refresh();
}

void Collider::OnDisable() {
    auto& w = PhysicsWorld::Get();
    // Already out of the lists, for instance after Physics::Clear().
    if (index_ < 0) return;
    // Removes by moving the last collider into the gap: with [A, B, C, D], removing B gives [A, D,
    // C] and D takes index 1. Our own index may be reset only afterwards, because the moved
    // collider needs it, and because the last one can be this collider itself.
    Collider* last = w.colliders.back();
    w.colliders[static_cast<size_t>(index_)] = last;
    last->index_ = index_;
    w.colliders.pop_back();
    index_ = -1;
    // Erased in place, unlike above: the sweep list has to stay nearly sorted for the insertion
    // sort in Step() to be quick.
    std::erase(w.sweep, this);
}

void SphereCollider::RefreshShape() {
    refreshedRadius_ = radius;
    Transform* t = transform();
    worldCenter_ = t->TransformPoint(center);
    Vector3 s = glm::abs(t->lossyScale());
    // A sphere stays a sphere under uneven scale by taking the largest factor: radius 0.5 with
    // scale (1, 2, -3) becomes 1.5.
    worldRadius_ = radius * std::max({s.x, s.y, s.z});
    bounds_.min = worldCenter_ - Vector3(worldRadius_);
    bounds_.max = worldCenter_ + Vector3(worldRadius_);
}

bool SphereCollider::IntersectsSphere(const Vector3& c, float r) const {
    Vector3 d = c - worldCenter_;
    float rr = r + worldRadius_;
    return glm::dot(d, d) <= rr * rr;
}

// Solves |m + t * dir| = radius for the nearer t, which needs dir to be of unit length. From 5
// units in front of a unit sphere, b = -5 and c = 24, so disc = 1 and t = 4.
bool SphereCollider::Raycast(const Vector3& o, const Vector3& dir, float maxDistance, float& distance,
                             Vector3& normal) const {
    Vector3 m = o - worldCenter_;
    float b = glm::dot(m, dir);
    float c = glm::dot(m, m) - worldRadius_ * worldRadius_;
    if (c <= 0.0f) return false;  // starts inside
    // The start is outside and the ray heads away from the centre, so it can't hit.
    if (b > 0.0f) return false;
    float disc = b * b - c;
    if (disc < 0.0f) return false;
    float t = -b - std::sqrt(disc);
    if (t < 0.0f || t > maxDistance) return false;
    distance = t;
    normal = Normalized(o + dir * t - worldCenter_);
    return true;
}

Vector3 SphereCollider::ClosestPoint(const Vector3& p) const {
    Vector3 d = p - worldCenter_;
    float len = glm::length(d);
    if (len <= worldRadius_) return p;
    return worldCenter_ + d / len * worldRadius_;
}

void BoxCollider::RefreshShape() {
    refreshedSize_ = size;
    Transform* t = transform();
    worldCenter_ = t->TransformPoint(center);
    rot_ = t->rotation();
    // The absolute value keeps the half extents positive when a mirrored object has a negative
    // scale.
    half_ = glm::abs(size * t->lossyScale()) * 0.5f;
    axes_[0] = rot_ * kVecRight;
    axes_[1] = rot_ * kVecUp;
    axes_[2] = rot_ * kVecForward;
    Vector3 ext(0.0f);
    // The world box must enclose the turned one, so each axis adds its share in every world
    // direction. A box with half extents of 1 turned 45 degrees about y reaches 0.707 + 0.707 =
    // 1.414 along x.
    for (int i = 0; i < 3; ++i)
        ext += glm::abs(axes_[i]) * half_[i];
    bounds_.min = worldCenter_ - ext;
    bounds_.max = worldCenter_ + ext;
}

// Clamps the offset from the centre along each of the box's own axes. A point inside is not
// clamped at all and comes back as itself, apart from rounding, which is why IntersectsSphere()
// also reports a sphere whose centre is in the box.
Vector3 BoxCollider::ClosestPoint(const Vector3& p) const {
    Vector3 d = p - worldCenter_;
    Vector3 q = worldCenter_;
    for (int i = 0; i < 3; ++i) {
        float dist = mathf::Clamp(glm::dot(d, axes_[i]), -half_[i], half_[i]);
        q += axes_[i] * dist;
    }
    return q;
}

bool BoxCollider::IntersectsSphere(const Vector3& c, float r) const {
    Vector3 q = ClosestPoint(c);
    Vector3 d = q - c;
    return glm::dot(d, d) <= r * r;
}

// The slab test again, but in the box's own frame, and keeping track of which face was entered
// last, since that face gives the normal. With half extent 1, a start at -5 and direction +1 on
// one axis, t runs from 4 to 6, the distance is 4 and the normal points along minus that axis.
bool BoxCollider::Raycast(const Vector3& o, const Vector3& dir, float maxDistance, float& distance,
                          Vector3& normal) const {
    Vector3 lo, ld;
    Vector3 rel = o - worldCenter_;
    for (int i = 0; i < 3; ++i) {
        lo[i] = glm::dot(rel, axes_[i]);
        ld[i] = glm::dot(dir, axes_[i]);
    }
    // Starts at minus infinity, not 0 as in RayAabb(), so that a start inside the box shows up as
    // a negative tmin and is rejected at the end.
    float tmin = -std::numeric_limits<float>::infinity(), tmax = std::numeric_limits<float>::infinity();
    int hitAxis = -1;
    float hitSign = 1.0f;
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(ld[i]) < 1e-12f) {
            if (lo[i] < -half_[i] || lo[i] > half_[i]) return false;
            continue;
        }
        float inv = 1.0f / ld[i];
        float t1 = (-half_[i] - lo[i]) * inv, t2 = (half_[i] - lo[i]) * inv;
        float sign = -1.0f;
        // Travelling towards the negative side, the ray enters by the far positive face, so the
        // normal's sign flips with the swap.
        if (t1 > t2) {
            std::swap(t1, t2);
            sign = 1.0f;
        }
        if (t1 > tmin) {
            tmin = t1;
            hitAxis = i;
            hitSign = sign;
        }
        tmax = std::min(tmax, t2);
        if (tmin > tmax) return false;
    }
    if (tmin < 0.0f || tmin > maxDistance || hitAxis < 0) return false;  // starts inside, or too far
    distance = tmin;
    normal = axes_[hitAxis] * hitSign;
    return true;
}

// The boxes are apart as soon as the gap between centres along one axis exceeds the sum of their
// half extents projected on it; if none of the axes separates them, they overlap. R holds the
// other box's axes in this box's frame, so the work is done in that frame.
bool BoxCollider::IntersectsBox(const BoxCollider& o) const {
    // Separating axis test over the 15 candidate axes.
    const Vector3* A = axes_;
    const Vector3* B = o.axes_;
    Vector3 t = o.worldCenter_ - worldCenter_;
    float R[3][3], AbsR[3][3];
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            R[i][j] = glm::dot(A[i], B[j]);
            // When edges are nearly parallel, their cross product is close to zero and both sides
            // of the test below vanish. The small addition keeps rounding from reporting a
            // separation there.
            AbsR[i][j] = std::fabs(R[i][j]) + 1e-6f;
        }
    }
    Vector3 tl(glm::dot(t, A[0]), glm::dot(t, A[1]), glm::dot(t, A[2]));
    const Vector3& a = half_;
    const Vector3& b = o.half_;
    for (int i = 0; i < 3; ++i) {
        float ra = a[i], rb = b[0] * AbsR[i][0] + b[1] * AbsR[i][1] + b[2] * AbsR[i][2];
        if (std::fabs(tl[i]) > ra + rb) return false;
    }
    for (int j = 0; j < 3; ++j) {
        float ra = a[0] * AbsR[0][j] + a[1] * AbsR[1][j] + a[2] * AbsR[2][j], rb = b[j];
        if (std::fabs(tl[0] * R[0][j] + tl[1] * R[1][j] + tl[2] * R[2][j]) > ra + rb) return false;
    }
    // Axes along the cross product of an edge of each box. They are not normalised, which does no
    // harm because both sides of the comparison carry the same length.
    for (int i = 0; i < 3; ++i) {
        int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            float ra = a[i1] * AbsR[i2][j] + a[i2] * AbsR[i1][j];
            float rb = b[j1] * AbsR[i][j2] + b[j2] * AbsR[i][j1];
            float d = std::fabs(tl[i2] * R[i1][j] - tl[i1] * R[i2][j]);
            if (d > ra + rb) return false;
        }
    }
    return true;
}

// ---- bodies ----

void Rigidbody::OnEnable() {
    auto& w = PhysicsWorld::Get();
    index_ = static_cast<int>(w.bodies.size());
    w.bodies.push_back(this);
    // Makes every cached collider-to-body link stale, as this body may now be the nearest one for
    // colliders below it.
    ++w.bodyEpoch;
}

void Rigidbody::OnDisable() {
    auto& w = PhysicsWorld::Get();
    if (index_ < 0) return;
    Rigidbody* last = w.bodies.back();
    w.bodies[static_cast<size_t>(index_)] = last;
    last->index_ = index_;
    w.bodies.pop_back();
    index_ = -1;
    ++w.bodyEpoch;
}

// Changes the velocity at once; the position follows at the next Step(). With a push of 10, mass 2
// and a fixed step of 0.02, Force adds 0.1, Acceleration 0.2, Impulse 5 and VelocityChange 10. A
// mass of zero or less counts as 1.
void Rigidbody::AddForce(const Vector3& f, ForceMode mode) {
    if (isKinematic) return;
    float dt = Time::fixedDeltaTime();
    float m = mass > 0.0f ? mass : 1.0f;
    switch (mode) {
        case ForceMode::Force:
            velocity += f / m * dt;
            break;
        case ForceMode::Acceleration:
            velocity += f * dt;
            break;
        case ForceMode::Impulse:
            velocity += f / m;
            break;
        case ForceMode::VelocityChange:
            velocity += f;
            break;
    }
}

// Mirrors AddForce(), with the mass standing in for the moment of inertia: the shape of the body
// and the axis of the turn make no difference.
void Rigidbody::AddTorque(const Vector3& t, ForceMode mode) {
    if (isKinematic) return;
    float dt = Time::fixedDeltaTime();
    float m = mass > 0.0f ? mass : 1.0f;
    switch (mode) {
        case ForceMode::Force:
            angularVelocity += t / m * dt;
            break;
        case ForceMode::Acceleration:
            angularVelocity += t * dt;
            break;
        case ForceMode::Impulse:
            angularVelocity += t / m;
            break;
        case ForceMode::VelocityChange:
            angularVelocity += t;
            break;
    }
}

// The push fades linearly to nothing at the radius: force 100 at distance 5 of radius 10 gives 50,
// and a spin of 10. A radius of zero or less means no limit and no fading. The upwards modifier
// lowers the point the push comes from, but distance and fading still use the real position.
void Rigidbody::AddExplosionForce(float force, const Vector3& position, float radius, float upwardsModifier,
                                  ForceMode mode) {
    if (isKinematic) return;
    Vector3 p = transform()->position();
    float dist = Distance(p, position);
    if (radius > 0.0f && dist > radius) return;
    float falloff = radius > 0.0f ? 1.0f - dist / radius : 1.0f;
    Vector3 dir = Normalized(p - (position - kVecUp * upwardsModifier));
    // The body sits exactly on the lowered source, so there is no direction to take. Straight up
    // also yields no spin axis below, and so no torque.
    if (glm::dot(dir, dir) == 0.0f) dir = kVecUp;
    Vector3 push = dir * force * falloff;
    AddForce(push, mode);
    // A blast tumbles what it throws: spin about the axis across the push.
    Vector3 spinAxis = glm::cross(kVecUp, dir);
    if (glm::dot(spinAxis, spinAxis) > 1e-6f) AddTorque(Normalized(spinAxis) * force * falloff * 0.2f, mode);
}

// ---- layers ----

int LayerMask::NameToLayer(std::string_view name) {
    auto& n = LayerNames();
    for (int i = 0; i < 32; ++i) {
        if (n[static_cast<size_t>(i)] == name) return i;
    }
    return -1;
}

void LayerMask::SetLayerName(int layer, std::string_view name) {
    if (layer >= 0 && layer < 32) LayerNames()[static_cast<size_t>(layer)] = std::string(name);
}

// One bit per layer, as the queries test it: with the default names, "Water" and "UI" give 16 + 32
// = 48. Unknown names add nothing.
int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    int mask = 0;
    for (auto n : names) {
        int l = NameToLayer(n);
        if (l >= 0) mask |= 1 << l;
    }
    return mask;
}

// ---- the step and queries ----

void Physics::Step(float dt) {
    auto& w = PhysicsWorld::Get();
    // Bodies that are not kinematic fly.
    for (size_t i = 0; i < w.bodies.size(); ++i) {
        Rigidbody* rb = w.bodies[i];
        if (rb->isKinematic) continue;
        // Velocity is updated before the position uses it, so a body at rest already falls during
        // its first step.
        if (rb->useGravity) rb->velocity += gravity * dt;
        // Dividing instead of subtracting means that even a huge drag can only slow the body, not
        // turn it round. Drag 1 with dt 0.02 keeps about 98 percent.
        if (rb->drag > 0.0f) rb->velocity *= 1.0f / (1.0f + rb->drag * dt);
        if (rb->angularDrag > 0.0f) rb->angularVelocity *= 1.0f / (1.0f + rb->angularDrag * dt);
        Transform* t = rb->transform();
        t->SetPosition(t->position() + rb->velocity * dt);
        float spin = glm::length(rb->angularVelocity);
        if (spin > 1e-6f) {
            // The angular velocity is in radians per second, unlike the degrees used by the
            // helpers in Math.h. Its length is the rate and its direction the axis; the check
            // above avoids dividing by zero.
            Quaternion q = glm::angleAxis(spin * dt, rb->angularVelocity / spin);
            t->SetRotation(q * t->rotation());
        }
    }

    // Must follow the movement above and precede the sweep, or the pairs would be found from last
    // step's positions.
    for (Collider* c : w.colliders)
        c->Refresh();

    // Sweep and prune along the axis where the colliders spread most.
    if (w.stepsSinceAxis++ % 64 == 0 && !w.colliders.empty()) {
        Vector3 mean(0.0f), sq(0.0f);
        for (Collider* c : w.colliders) {
            Vector3 m = c->bounds_.center();
            mean += m;
            sq += m * m;
        }
        float n = static_cast<float>(w.colliders.size());
        // Variance of the centres per axis, as the mean of squares less the square of the mean.
        // The wider the spread, the fewer intervals overlap on that axis and the fewer pairs need
        // the full test.
        Vector3 var = sq / n - (mean / n) * (mean / n);
        int axis = var.x >= var.y && var.x >= var.z ? 0 : (var.y >= var.z ? 1 : 2);
        if (axis != w.axis) {
            w.axis = axis;
            // A new axis can shuffle the whole order, which would make the insertion sort below
            // quadratic, so this case gets a full sort.
            std::sort(w.sweep.begin(), w.sweep.end(), [axis](Collider* a, Collider* b) {
                return a->bounds_.min[axis] != b->bounds_.min[axis]
                           ? a->bounds_.min[axis] < b->bounds_.min[axis]
                           : a->serial() < b->serial();
            });
        }
    }
    const int axis = w.axis;
    auto less = [axis](const Collider* a, const Collider* b) {
        return a->bounds_.min[axis] != b->bounds_.min[axis] ? a->bounds_.min[axis] < b->bounds_.min[axis]
                                                            : a->serial() < b->serial();
    };
    // Insertion sort: the order barely changes between steps.
    auto& s = w.sweep;
    for (size_t i = 1; i < s.size(); ++i) {
        Collider* c = s[i];
        size_t j = i;
        while (j > 0 && less(c, s[j - 1])) {
            s[j] = s[j - 1];
            --j;
        }
        s[j] = c;
    }

    // No game code runs between here and the events, so each collider's body is read once.
    auto& e = w.entries;
    e.resize(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        Collider* c = s[i];
        e[i] = {c->bounds_.min[axis],   c->bounds_.max[axis], c,
                c->attachedRigidbody(), c->gameObject(),      c->isTrigger};
    }

    w.current.clear();
    for (size_t i = 0; i < e.size(); ++i) {
        const auto& ea = e[i];
        Collider* a = ea.collider;
        Rigidbody* ra = ea.body;
        const float maxA = ea.max;
        // Entries are sorted by min, so the first one that begins beyond a's max ends the search
        // for a: the ones after it begin later still.
        for (size_t j = i + 1; j < e.size() && e[j].min <= maxA; ++j) {
            const auto& eb = e[j];
            // The cheap rejections come first. A pair counts only if at least one side is a
            // trigger and at least one has a body, and the two belong neither to the same body nor
            // to the same object.
            if (!ea.trigger && !eb.trigger) continue;
            Rigidbody* rb = eb.body;
            if (!ra && !rb) continue;
            if (ra == rb || ea.object == eb.object) continue;
            Collider* b = eb.collider;
            if (!a->bounds_.Intersects(b->bounds_) || !Collider::Overlap(a, b)) continue;
            uint64_t sa = a->serial(), sb = b->serial();
            if (sa < sb) {
                w.current.push_back({sa, sb, Ref<Collider>(a), Ref<Collider>(b)});
            } else {
                w.current.push_back({sb, sa, Ref<Collider>(b), Ref<Collider>(a)});
            }
        }
    }
    // The set differences below need both lists sorted by the same order; this one becomes the
    // previous list of the next step.
    std::sort(w.current.begin(), w.current.end());

    w.enters.clear();
    w.exits.clear();
    std::set_difference(w.current.begin(), w.current.end(), w.pairs.begin(), w.pairs.end(),
                        std::back_inserter(w.enters));
    std::set_difference(w.pairs.begin(), w.pairs.end(), w.current.begin(), w.current.end(),
                        std::back_inserter(w.exits));
    // Stored before any handler runs, so activePairCount() called from a handler already gives the
    // new state.
    w.pairs.swap(w.current);

    // Gives null for a collider that is destroyed or no longer registered. One that was disabled
    // while overlapping, and still is, therefore brings no exit event to either side.
    auto live = [](const Ref<Collider>& r) {
        Collider* c = r.get();
        return c && c->index_ >= 0 ? c : nullptr;
    };
    for (auto& p : w.exits) {
        Collider* a = live(p.ca);
        Collider* b = live(p.cb);
        if (a && b) SendTrigger(a, b, false);
        // Looked up again, because the handlers of the first call may have destroyed or disabled
        // either collider.
        if ((a = live(p.ca)) && (b = live(p.cb))) SendTrigger(b, a, false);
    }
    for (auto& p : w.enters) {
        Collider* a = live(p.ca);
        Collider* b = live(p.cb);
        if (a && b) SendTrigger(a, b, true);
        if ((a = live(p.ca)) && (b = live(p.cb))) SendTrigger(b, a, true);
    }
}

// Finds the nearest hit. Positions are those of each collider's last Refresh(), and a collider
// that contains the origin is not hit. On a miss, hit is left untouched; it may also be null.
bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit* hit, float maxDistance,
                      int layerMask, bool hitTriggers) {
    Vector3 dir = Normalized(direction);
    if (glm::dot(dir, dir) == 0.0f) return false;
    auto& w = PhysicsWorld::Get();
    RaycastHit best;
    bool found = false;
    float limit = maxDistance;
    for (Collider* c : w.colliders) {
        if (!hitTriggers && c->isTrigger) continue;
        if (!(layerMask & (1 << c->gameObject()->layer()))) continue;
        if (!RayAabb(origin, dir, c->bounds_, limit)) continue;
        float d;
        Vector3 n;
        if (c->Raycast(origin, dir, limit, d, n)) {
            if (!found || d < best.distance ||
                (d == best.distance && c->serial() < best.collider->serial())) {
                best = {c, origin + dir * d, n, d};
                found = true;
                // Later colliders need only be searched up to the best hit so far. One at exactly
                // the same distance still gets through, and the lower serial then wins.
                limit = d;
            }
        }
    }
    if (found && hit) *hit = best;
    return found;
}

// Collects one hit per collider, nearest first. The output is emptied even when the direction is
// zero and nothing is searched.
int Physics::RaycastAll(const Vector3& origin, const Vector3& direction, std::vector<RaycastHit>& out,
                        float maxDistance, int layerMask, bool hitTriggers) {
    out.clear();
    Vector3 dir = Normalized(direction);
    if (glm::dot(dir, dir) == 0.0f) return 0;
    for (Collider* c : PhysicsWorld::Get().colliders) {
        if (!hitTriggers && c->isTrigger) continue;
        if (!(layerMask & (1 << c->gameObject()->layer()))) continue;
        if (!RayAabb(origin, dir, c->bounds_, maxDistance)) continue;
        float d;
        Vector3 n;
        if (c->Raycast(origin, dir, maxDistance, d, n)) out.push_back({c, origin + dir * d, n, d});
    }
    std::sort(out.begin(), out.end(), [](const RaycastHit& a, const RaycastHit& b) {
        return a.distance != b.distance ? a.distance < b.distance
                                        : a.collider->serial() < b.collider->serial();
    });
    return static_cast<int>(out.size());
}

int Physics::OverlapSphere(const Vector3& center, float radius, std::vector<Collider*>& out, int layerMask,
                           bool hitTriggers) {
    out.clear();
    Bounds q{center - Vector3(radius), center + Vector3(radius)};
    for (Collider* c : PhysicsWorld::Get().colliders) {
        if (!hitTriggers && c->isTrigger) continue;
        if (!(layerMask & (1 << c->gameObject()->layer()))) continue;
        // The box around the sphere rules out most colliders cheaply before the exact test.
        if (!c->bounds_.Intersects(q) || !c->IntersectsSphere(center, radius)) continue;
        out.push_back(c);
    }
    std::sort(out.begin(), out.end(), [](Collider* a, Collider* b) { return a->serial() < b->serial(); });
    return static_cast<int>(out.size());
}

// Forgets everything registered without disabling it. The index of -1 makes a later OnDisable()
// return early instead of reaching into the emptied lists, and makes the event loops in Step()
// skip these colliders if a handler calls this.
void Physics::Clear() {
    auto& w = PhysicsWorld::Get();
    for (Collider* c : w.colliders)
        c->index_ = -1;
    for (Rigidbody* b : w.bodies)
        b->index_ = -1;
    w.colliders.clear();
    w.bodies.clear();
    w.sweep.clear();
    w.pairs.clear();
    w.axis = 0;
    w.stepsSinceAxis = 0;
    ++w.bodyEpoch;
}

int Physics::colliderCount() {
    return static_cast<int>(PhysicsWorld::Get().colliders.size());
}
// Pairs as the last Step() found them: one whose collider has since been disabled is counted until
// the next step.
int Physics::activePairCount() {
    return static_cast<int>(PhysicsWorld::Get().pairs.size());
}

}  // namespace engine
