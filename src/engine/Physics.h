#pragma once
// Colliders, rigid bodies, trigger events and scene queries.
//
// Trigger events: after the physics step, every pair of enabled colliders that overlap, where at
// least one is a trigger and at least one belongs to a rigid body (kinematic or not), raises
// OnTriggerEnter once on both objects when the overlap begins, and OnTriggerExit when it ends
// while both are still enabled. Bodies that are not kinematic fall with gravity and fly by their
// velocity; nothing collides solidly (the game needs triggers and ballistic tumbles only).
#include <limits>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class Rigidbody;

struct Bounds {
    Vector3 min{0.0f};
    Vector3 max{0.0f};
    Vector3 center() const { return (min + max) * 0.5f; }
    bool Intersects(const Bounds& o) const {
        return min.x <= o.max.x && max.x >= o.min.x && min.y <= o.max.y && max.y >= o.min.y &&
               min.z <= o.max.z && max.z >= o.min.z;
    }
};

class Collider : public Component {
public:
    bool isTrigger = false;
    /// Centre of the shape in the object's local space.
    Vector3 center{0.0f};

    /// The body this collider moves with: on its own object or the nearest parent.
    Rigidbody* attachedRigidbody() const;
    /// World-space box around the shape (as of the last physics step or query).
    const Bounds& bounds() const { return bounds_; }
    /// Brings the world shape up to date with the transform and the settings; does nothing when
    /// neither changed since the last time.
    void Refresh();

    void OnEnable() override;
    void OnDisable() override;
    void OnTransformParentChanged() override;

    // Shape tests in world space, on the refreshed shape.
    virtual bool IntersectsSphere(const Vector3& c, float r) const = 0;
    virtual bool Raycast(const Vector3& origin, const Vector3& dir, float maxDistance, float& distance,
                         Vector3& normal) const = 0;
    virtual Vector3 ClosestPoint(const Vector3& p) const = 0;

protected:
    enum class Shape : uint8_t { Sphere, Box };
    explicit Collider(Shape shape) : shape_(shape) {}
    virtual void RefreshShape() = 0;
    Bounds bounds_;

private:
    friend class Physics;
    friend struct PhysicsWorld;
    /// The exact shape test, after the boxes around the shapes overlapped.
    static bool Overlap(const Collider* a, const Collider* b);
    /// The shape's own settings changed since RefreshShape last read them.
    bool SettingsChanged() const;
    /// The shape made anew from the transform and the settings (Refresh's slow path).
    [[gnu::noinline]] void Reshape();
    /// The nearest enabled body up the hierarchy, remembered while the world's bodies stay.
    [[gnu::noinline]] Rigidbody* FindBody() const;
    const Shape shape_;
    uint64_t refreshedVersion_ = 0;  // the transform's version the shape was made from
    Vector3 refreshedCenter_{0.0f};
    int index_ = -1;  // position in the physics world's list while enabled
    mutable Rigidbody* body_ = nullptr;
    mutable uint64_t bodyEpoch_ = 0;  // body_ is valid while this matches the world's
};

class SphereCollider final : public Collider {
public:
    SphereCollider() : Collider(Shape::Sphere) {}
    float radius = 0.5f;

    Vector3 worldCenter() const { return worldCenter_; }
    float worldRadius() const { return worldRadius_; }
    bool IntersectsSphere(const Vector3& c, float r) const override;
    bool Raycast(const Vector3& origin, const Vector3& dir, float maxDistance, float& distance,
                 Vector3& normal) const override;
    Vector3 ClosestPoint(const Vector3& p) const override;

protected:
    void RefreshShape() override;

private:
    friend class Collider;
    Vector3 worldCenter_{0.0f};
    float worldRadius_ = 0.5f;
    float refreshedRadius_ = 0.5f;
};

/// An oriented box.
class BoxCollider final : public Collider {
public:
    BoxCollider() : Collider(Shape::Box) {}
    Vector3 size{1.0f};

    Vector3 worldCenter() const { return worldCenter_; }
    Vector3 halfExtents() const { return half_; }
    const Quaternion& worldRotation() const { return rot_; }
    bool IntersectsSphere(const Vector3& c, float r) const override;
    bool Raycast(const Vector3& origin, const Vector3& dir, float maxDistance, float& distance,
                 Vector3& normal) const override;
    Vector3 ClosestPoint(const Vector3& p) const override;
    bool IntersectsBox(const BoxCollider& o) const;

protected:
    void RefreshShape() override;

private:
    friend class Collider;
    Vector3 refreshedSize_{1.0f};
    Vector3 worldCenter_{0.0f};
    Vector3 half_{0.5f};
    Quaternion rot_{1, 0, 0, 0};
    Vector3 axes_[3] = {kVecRight, kVecUp, kVecForward};
};

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

class Rigidbody final : public Component {
public:
    /// Moved by its transform only; no gravity, no velocity.
    bool isKinematic = false;
    bool useGravity = true;
    float mass = 1.0f;
    /// Fraction of speed lost per second (linear) and of spin (angular).
    float drag = 0.0f;
    float angularDrag = 0.05f;
    /// Units per second.
    Vector3 velocity{0.0f};
    /// Radians per second about each world axis.
    Vector3 angularVelocity{0.0f};

    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    /// A blast at `position`: the push falls off linearly to nothing at `radius` (0: no falloff)
    /// and points away from the blast seen from `upwardsModifier` units below it, which lifts.
    void AddExplosionForce(float force, const Vector3& position, float radius, float upwardsModifier = 0.0f,
                           ForceMode mode = ForceMode::Force);

    void OnEnable() override;
    void OnDisable() override;

private:
    friend struct PhysicsWorld;
    friend class Physics;
    int index_ = -1;
};

struct RaycastHit {
    Collider* collider = nullptr;
    Vector3 point{0.0f};
    Vector3 normal{0.0f};
    float distance = 0.0f;
};

/// Layer names for masks. Layers 0..31; a mask has bit (1 << layer) set for each layer it takes.
class LayerMask {
public:
    static int NameToLayer(std::string_view name);
    static void SetLayerName(int layer, std::string_view name);
    /// Mask of the named layers; unknown names add nothing.
    static int GetMask(std::initializer_list<std::string_view> names);
    static constexpr int kIgnoreRaycastLayer = 2;
    /// Every layer but "Ignore Raycast".
    static constexpr int kDefaultRaycastLayers = ~(1 << kIgnoreRaycastLayer);
};

class Physics {
public:
    static inline Vector3 gravity{0.0f, -9.81f, 0.0f};

    /// Nearest hit of a ray (direction need not be unit length). Triggers are hit too unless
    /// `hitTriggers` is false.
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit* hit = nullptr,
                        float maxDistance = std::numeric_limits<float>::infinity(),
                        int layerMask = LayerMask::kDefaultRaycastLayers, bool hitTriggers = true);
    /// Every hit of a ray, nearest first. Returns the count.
    static int RaycastAll(const Vector3& origin, const Vector3& direction, std::vector<RaycastHit>& out,
                          float maxDistance = std::numeric_limits<float>::infinity(),
                          int layerMask = LayerMask::kDefaultRaycastLayers, bool hitTriggers = true);
    /// Colliders touching a sphere, in a fixed order. Returns the count.
    static int OverlapSphere(const Vector3& center, float radius, std::vector<Collider*>& out,
                             int layerMask = ~0, bool hitTriggers = true);

    /// Moves bodies and raises trigger events; the loop calls it after FixedUpdate.
    static void Step(float dt);
    static void Clear();
    static int colliderCount();
    /// Overlapping pairs that raise events, as of the last step.
    static int activePairCount();
};

}  // namespace engine
