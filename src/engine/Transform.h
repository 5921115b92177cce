#pragma once
// Position, rotation and scale of an object, relative to its parent, and the hierarchy.
#include <string_view>
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {

class GameObject;

// Self means the object's own axes, World the axes of the scene.
enum class Space { Self, World };

class Transform final : public Object {
public:
    GameObject* gameObject() const { return gameObject_; }

    // Local state
    const Vector3& localPosition() const { return localPosition_; }
    void SetLocalPosition(const Vector3& p);
    const Quaternion& localRotation() const { return localRotation_; }
    void SetLocalRotation(const Quaternion& q);
    const Vector3& localScale() const { return localScale_; }
    void SetLocalScale(const Vector3& s);
    Vector3 localEulerAngles() const { return EulerAngles(localRotation_); }
    void SetLocalEulerAngles(const Vector3& e) { SetLocalRotation(Euler(e)); }
    // Sets both values with a single pass over the descendants.
    void SetLocalPositionAndRotation(const Vector3& p, const Quaternion& q);

    // World state (the clean case, read most often, inline).
    Vector3 position() const {
        if (dirty_) Refresh();
        return worldPosition_;
    }
    void SetPosition(const Vector3& p);
    Quaternion rotation() const {
        if (rotationDirty_) RefreshRotation();
        return worldRotation_;
    }
    void SetRotation(const Quaternion& q);
    void SetPositionAndRotation(const Vector3& p, const Quaternion& q);
    Vector3 eulerAngles() const { return EulerAngles(rotation()); }
    void SetEulerAngles(const Vector3& e) { SetRotation(Euler(e)); }
    Vector3 lossyScale() const;

    // The axis vectors come from the rotation alone, so scale does not change their length.
    Vector3 forward() const { return rotation() * kVecForward; }
    Vector3 right() const { return rotation() * kVecRight; }
    Vector3 up() const { return rotation() * kVecUp; }
    /// Turns the object so that its forward points along `dir`.
    void SetForward(const Vector3& dir) { SetRotation(LookRotation(dir, kVecUp)); }

    void Translate(const Vector3& delta, Space space = Space::Self);
    void Rotate(const Vector3& eulerDegrees, Space space = Space::Self);
    void Rotate(const Vector3& axis, float degrees, Space space = Space::Self);
    void RotateAround(const Vector3& point, const Vector3& axis, float degrees);
    void LookAt(const Vector3& worldTarget, const Vector3& worldUp = kVecUp);

    Vector3 TransformPoint(const Vector3& p) const;
    Vector3 InverseTransformPoint(const Vector3& p) const;
    Vector3 TransformDirection(const Vector3& d) const { return rotation() * d; }
    Vector3 InverseTransformDirection(const Vector3& d) const { return glm::inverse(rotation()) * d; }
    const Matrix4& localToWorldMatrix() const {
        if (dirty_) Refresh();
        return worldMatrix_;
    }
    Matrix4 worldToLocalMatrix() const;
    /// Increases whenever the world placement of this transform may have changed.
    uint64_t version() const {
        if (dirty_) Refresh();
        return version_;
    }
    /// Whether the world placement is still the one that version() gave as `v`, read without
    /// rebuilding anything.
    bool StillAt(uint64_t v) const { return !dirty_ && version_ == v; }

    // Hierarchy
    Transform* parent() const { return parent_; }
    // With worldPositionStays false the local values are kept and the object moves along into the
    // new parent's space. A request that would form a cycle is ignored.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* root() const;
    int childCount() const { return static_cast<int>(children_.size()); }
    // An index out of range throws std::out_of_range; a negative one turns into a huge size_t and
    // throws too.
    Transform* GetChild(int index) const { return children_.at(static_cast<size_t>(index)); }
    // This is the live list. Copy it before a loop that reparents or reorders the children.
    const std::vector<Transform*>& children() const { return children_; }
    /// A direct child by name, or a path of names separated by "/" ("Body/Wheel_FL").
    Transform* Find(std::string_view path) const;
    /// The first descendant (depth first) with this name.
    Transform* FindDeep(std::string_view name) const;
    bool IsChildOf(const Transform* other) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling() { SetSiblingIndex(0); }

private:
    friend class GameObject;
    friend struct WorldState;
    explicit Transform(GameObject* owner) : gameObject_(owner) {}
    void MarkDirty();
    void Refresh() const;
    /// The world rotation alone, without the matrix (a car turning reads its heading between
    /// two moves).
    void RefreshRotation() const;

    GameObject* gameObject_;
    // These links do not own anything. SetParent updates parent_ and the parent's children_
    // together.
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vector3 localPosition_{0.0f};
    Quaternion localRotation_{1, 0, 0, 0};
    Vector3 localScale_{1.0f};

    // A dirty flag set on a transform is set on all its descendants too.
    mutable bool dirty_ = true;          // world matrix and position
    mutable bool rotationDirty_ = true;  // world rotation
    mutable Vector3 worldPosition_{0.0f};
    mutable Quaternion worldRotation_{1, 0, 0, 0};
    mutable Matrix4 worldMatrix_{1.0f};
    mutable uint64_t version_ = 1;
};

}  // namespace engine
