#pragma once
// Behaviour attached to an object. The loop calls the lifecycle methods in this order:
// Awake when created (or when its object first becomes active), OnEnable, Start before the
// first step or frame it takes part in, then FixedUpdate every physics step, Update every
// frame, LateUpdate after routines and tweens, and OnDisable / OnDestroy at the end.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/Object.h"
#include "engine/Routine.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
class Component;

namespace detail {
/// A dense number (from 1) for each component class, given to a component when it is attached.
uint32_t ComponentClassIndex(const std::type_info& type);
/// Whether components of each class (by that number) are a T: 0 not asked yet, 1 yes, 2 no.
template <typename T>
inline std::vector<uint8_t> componentIsA;
}  // namespace detail

/// `c` as a T, or null: what dynamic_cast answers, asked once per pair of classes and then read
/// from a table, because looking components up by kind runs many times every step.
template <typename T>
T* ComponentAs(Component* c);

class Component : public Object {
public:
    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    const std::string& name() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    /// Enabled, awake, and its object active in the hierarchy.
    bool isActiveAndEnabled() const;

    template <typename T>
    T* GetComponent() const;
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    T* GetComponentInParent() const;

    // Lifecycle; override what the component needs. The loop stops calling an update method
    // that a component does not override.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate();
    virtual void Update();
    virtual void LateUpdate();
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    /// Another collider started to overlap one of this object's colliders.
    virtual void OnTriggerEnter(Collider* /*other*/) {}
    virtual void OnTriggerExit(Collider* /*other*/) {}
    /// This object or one of its parents was moved to another parent.
    virtual void OnTransformParentChanged() {}
    /// Taken from / given back to an object pool.
    virtual void OnSpawned() {}
    virtual void OnDespawned() {}
    /// The application went to the background (true) or came back (false).
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

    // Routines owned by this component; all stop when it is disabled or destroyed.
    RoutineHandle StartCoroutine(Routine routine, std::string name = {});
    void StopCoroutine(RoutineHandle handle);
    void StopCoroutine(std::string_view name);
    void StopAllCoroutines();
    bool IsCoroutineRunning(std::string_view name) const;
    /// Calls `fn` once after `delay` seconds.
    void Invoke(std::function<void()> fn, float delay, std::string name = {});
    /// Calls `fn` after `delay` seconds and then every `rate` seconds.
    void InvokeRepeating(std::function<void()> fn, float delay, float rate, std::string name = {});
    void CancelInvoke(std::string_view name) { StopCoroutine(name); }

    ~Component() override;

protected:
    Component() = default;

private:
    friend class GameObject;
    friend struct WorldState;
    template <typename T>
    friend T* ComponentAs(Component* c);
    GameObject* gameObject_ = nullptr;
    uint32_t classIndex_ = 0;  // ComponentClassIndex of its class once attached
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool onEnableCalled_ = false;  // OnEnable ran and OnDisable has not yet
    bool destroyRequested_ = false;
    bool destroyed_ = false;  // OnDestroy ran (or is running)
    bool startQueued_ = false;
    // The loop drops the component from a list once the base method runs.
    bool noFixedUpdate_ = false;
    bool noUpdate_ = false;
    bool noLateUpdate_ = false;
    // On the loop's update lists: from its Start while enabled, until the next compaction after
    // it is disabled. The lists keep the order of attachOrder_.
    bool onFixedList_ = false;
    bool onUpdateList_ = false;
    bool onLateList_ = false;
    uint64_t attachOrder_ = 0;
};

template <typename T>
T* ComponentAs(Component* c) {
    if constexpr (std::is_same_v<T, Component>) {
        return c;
    } else if constexpr (std::is_base_of_v<Component, T>) {
        auto& known = detail::componentIsA<T>;
        const uint32_t k = c->classIndex_;
        if (k < known.size() && known[k] != 0) return known[k] == 1 ? static_cast<T*>(c) : nullptr;
        T* t = dynamic_cast<T*>(c);
        if (k == 0) return t;  // not attached yet
        if (k >= known.size()) known.resize(k + 1, 0);
        known[k] = t ? 1 : 2;
        return t;
    } else {
        return dynamic_cast<T*>(c);
    }
}

}  // namespace engine
