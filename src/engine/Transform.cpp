/*
 * Keeps an object's placement as local position, rotation and scale, and works out the world
 * placement lazily. The setters write local values and call MarkDirty, which flags the subtree;
 * the next world read rebuilds through Refresh or RefreshRotation, parents first. World-space
 * setters turn their argument into the parent's space and store the local result, so the local
 * values are the source of truth and the world fields are a cache. Rebuilt matrices get a fresh
 * version number, which worldToLocalMatrix uses to know whether a stored inverse still fits.
 */
#include "engine/Transform.h"

#include <algorithm>

#include "engine/GameObject.h"

namespace engine {

namespace {
// One counter shared by all transforms, so two placements never carry the same number. It is
// raised before use: the first rebuild gets 2, which differs from the 1 a new transform starts
// with.
uint64_t g_transformVersion = 1;
}

// Both flags must be set before the walk may stop. Reading a child's rotation clears
// rotationDirty_ on it and its ancestors while dirty_ stays set; stopping on dirty_ alone would
// then leave the child with an old world rotation after the next turn of its parent.
void Transform::MarkDirty() {
    // A clean child always has a clean parent, so a dirty transform has only dirty descendants.
    if (dirty_ && rotationDirty_) return;
    dirty_ = true;
    rotationDirty_ = true;
    for (Transform* c : children_)
        c->MarkDirty();
}

// Climbs until it meets an ancestor whose rotation is current, then multiplies back down. It
// leaves dirty_ and version_ alone, so a later read of the position or matrix still triggers a
// full Refresh.
void Transform::RefreshRotation() const {
    if (!rotationDirty_) return;
    if (parent_) {
        parent_->RefreshRotation();
        worldRotation_ = parent_->worldRotation_ * localRotation_;
    } else {
        worldRotation_ = localRotation_;
    }
    rotationDirty_ = false;
}

void Transform::Refresh() const {
    if (!dirty_) return;
    // Keeps the rule that a transform with dirty_ clear has a current rotation too.
    RefreshRotation();
    // The rightmost factor acts first: scale, then rotation, then translation. Under an unrotated
    // parent at (10, 0, 0) with scale 2, a child at local (1, 0, 0) therefore lands at world (12,
    // 0, 0).
    Matrix4 local = glm::translate(Matrix4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                    glm::scale(Matrix4(1.0f), localScale_);
    if (parent_) {
        parent_->Refresh();
        worldMatrix_ = parent_->worldMatrix_ * local;
        worldPosition_ = Vector3(worldMatrix_[3]);
    } else {
        worldMatrix_ = local;
        worldPosition_ = localPosition_;
    }
    // Stamped on rebuild, not on change: several setter calls between two reads cost one number.
    version_ = ++g_transformVersion;
    dirty_ = false;
}

Matrix4 Transform::worldToLocalMatrix() const {
    // Children of one parent (the cars of a pool, the traffic of an item group, the parts of a
    // model) are placed in world space one after the other: the parent's inverse is worked out
    // once per placement of it. A version number belongs to one placement of one transform, so
    // it is a safe key; the table is indexed by address, and big enough (74 KB) that the few
    // dozen parents placed in one step seldom push each other out.
    struct Inverse {
        const Transform* of = nullptr;
        uint64_t version = 0;
        Matrix4 matrix{1.0f};
    };
    static Inverse cache[1024];
    // Must come before version_ is read below, because this call refreshes a dirty transform and
    // gives it its new number.
    const Matrix4& m = localToWorldMatrix();
    // The multiplication spreads the address over the high bits and the shift keeps the top ten of
    // them, which gives 1024 slots.
    const uint64_t slot = (reinterpret_cast<uintptr_t>(this) * 0x9E3779B97F4A7C15ull) >> 54;  // 0..1023
    Inverse& c = cache[slot];
    // Two transforms may share a slot, so the owner is compared as well as the version. An
    // untouched entry has a null owner and never matches.
    if (c.of != this || c.version != version_) c = {this, version_, glm::inverse(m)};
    return c.matrix;
}

void Transform::SetLocalPosition(const Vector3& p) {
    localPosition_ = p;
    MarkDirty();
}
void Transform::SetLocalRotation(const Quaternion& q) {
    // Normalized on the way in, so that rounding errors do not build up when a rotation is
    // repeatedly multiplied and stored.
    localRotation_ = glm::normalize(q);
    MarkDirty();
}
void Transform::SetLocalScale(const Vector3& s) {
    localScale_ = s;
    MarkDirty();
}
void Transform::SetLocalPositionAndRotation(const Vector3& p, const Quaternion& q) {
    localPosition_ = p;
    localRotation_ = glm::normalize(q);
    MarkDirty();
}

// Multiplies the scales up the chain axis by axis and ignores rotations between the levels, so it
// is exact only while the axes line up. Local (1, 2, 1) under (2, 2, 2) under (0.5, 1, 1) gives
// (1, 4, 2).
Vector3 Transform::lossyScale() const {
    Vector3 s = localScale_;
    for (Transform* p = parent_; p; p = p->parent_)
        s *= p->localScale_;
    return s;
}

void Transform::SetPosition(const Vector3& p) {
    if (parent_) {
        // The fourth component 1 makes the parent's translation count. With an unrotated parent at
        // (10, 0, 0) and scale 2, world (14, 0, 0) is stored as local (2, 0, 0).
        localPosition_ = Vector3(parent_->worldToLocalMatrix() * Vector4(p, 1.0f));
    } else {
        localPosition_ = p;
    }
    MarkDirty();
}

void Transform::SetRotation(const Quaternion& q) {
    if (parent_) {
        // World rotation is parent * local, so the parent's inverse goes on the left to solve for
        // local.
        localRotation_ = glm::normalize(glm::inverse(parent_->rotation()) * q);
    } else {
        localRotation_ = glm::normalize(q);
    }
    MarkDirty();
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    SetPosition(p);
    SetRotation(q);
}

// In Self space the delta is turned by the world rotation but not scaled, so its length is in
// world units even under a scaled parent.
void Transform::Translate(const Vector3& delta, Space space) {
    if (space == Space::Self) {
        SetPosition(position() + rotation() * delta);
    } else {
        SetPosition(position() + delta);
    }
}

// Multiplying on the right turns about the object's own axes; multiplying on the left turns about
// the world's.
void Transform::Rotate(const Vector3& eulerDegrees, Space space) {
    Quaternion r = Euler(eulerDegrees);
    if (space == Space::Self) {
        SetLocalRotation(localRotation_ * r);
    } else {
        SetRotation(r * rotation());
    }
}

void Transform::Rotate(const Vector3& axis, float degrees, Space space) {
    if (space == Space::Self) {
        SetLocalRotation(localRotation_ * AngleAxis(degrees, axis));
    } else {
        SetRotation(AngleAxis(degrees, axis) * rotation());
    }
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float degrees) {
    Quaternion q = AngleAxis(degrees, axis);
    Vector3 p = position();
    // Swings the offset from the pivot, then turns the object by the same rotation. At (1, 0, 0),
    // half a turn about the y axis through the origin leads to (-1, 0, 0).
    SetPosition(point + q * (p - point));
    SetRotation(q * rotation());
}

void Transform::LookAt(const Vector3& worldTarget, const Vector3& worldUp) {
    Vector3 d = worldTarget - position();
    // Closer than about 1e-6 units the direction is meaningless, so the present rotation stays.
    if (glm::dot(d, d) < 1e-12f) return;
    SetRotation(LookRotation(d, worldUp));
}

Vector3 Transform::TransformPoint(const Vector3& p) const {
    return Vector3(localToWorldMatrix() * Vector4(p, 1.0f));
}

Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
    return Vector3(worldToLocalMatrix() * Vector4(p, 1.0f));
}

// A null parent makes this a root. Without `worldPositionStays` the local values are kept and the
// object may jump in the world.
void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_ || parent == this) return;
    if (parent && parent->IsChildOf(this)) return;  // would make a cycle
    Vector3 wp;
    Quaternion wr;
    Vector3 ws;
    // The world values have to be read before the links change, as they are computed through the
    // old parent.
    if (worldPositionStays) {
        wp = position();
        wr = rotation();
        ws = lossyScale();
    }
    if (parent_) std::erase(parent_->children_, this);
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (worldPositionStays) {
        if (parent_) {
            localPosition_ = Vector3(parent_->worldToLocalMatrix() * Vector4(wp, 1.0f));
            localRotation_ = glm::normalize(glm::inverse(parent_->rotation()) * wr);
            Vector3 ps = parent_->lossyScale();
            // Divides the parent's scale out: world scale 3 under a parent of 2 becomes 1.5. An
            // axis the parent flattens to 0 cannot be divided, so it takes the world value as it
            // is.
            localScale_ = Vector3(ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y,
                                  ps.z != 0 ? ws.z / ps.z : ws.z);
        } else {
            localPosition_ = wp;
            localRotation_ = wr;
            localScale_ = ws;
        }
    }
    // Needed even when the local values did not change, since the world placement now depends on
    // another parent.
    MarkDirty();
    gameObject_->OnParentChanged();
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->parent_)
        t = t->parent_;
    return const_cast<Transform*>(t);
}

// An empty path gives this transform itself. At each level the first child with the name is
// followed, with no return to a later namesake if the rest of the path fails below it.
Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : cur->children_) {
            if (c->gameObject_->name() == part) {
                next = c;
                break;
            }
        }
        if (!next) return nullptr;
        cur = next;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return const_cast<Transform*>(cur);
}

// A match below the first child wins over the second child itself. This transform's own name is
// not tested.
Transform* Transform::FindDeep(std::string_view name) const {
    for (Transform* c : children_) {
        if (c->gameObject_->name() == name) return c;
        if (Transform* t = c->FindDeep(name)) return t;
    }
    return nullptr;
}

// Counts a transform as a child of itself; a null `other` gives false.
bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_) {
        if (t == other) return true;
    }
    return false;
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return static_cast<int>(it - parent_->children_.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& sib = parent_->children_;
    std::erase(sib, this);
    // Clamped after the removal, so the index is a place among the other siblings: in A, B, C,
    // moving A to 2 gives B, C, A.
    index = std::clamp(index, 0, static_cast<int>(sib.size()));
    sib.insert(sib.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    if (!parent_) return;
    SetSiblingIndex(static_cast<int>(parent_->children_.size()));
}

}  // namespace engine
