#pragma once
// A thing in a scene: a name, a tag, a layer, an active flag, a transform and components.
// Objects are created with GameObject::Create and owned by the engine; Destroy removes them at
// the end of the frame. Keep a Ref<> to an object whose life you do not control.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Transform.h"

namespace engine {

class Scene;

class GameObject final : public Object {
public:
    /// A new, active object. Created under `parent` when given, else as a root of the scene
    /// being built or, outside a scene load, of the active scene.
    static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);
    /// Ends an object (with its children) or a component at the end of the frame, or after
    /// `delay` seconds.
    static void Destroy(Object* object, float delay = 0.0f);
    /// Ends it now. Only for code outside the frame's callbacks (tests, tools, scene unloads).
    static void DestroyImmediate(Object* object);
    /// Moves a root object into the scene that survives scene loads.
    static void DontDestroyOnLoad(GameObject* object);

    /// An active object by name, or by path from a root ("AllCamera/MainCamera").
    static GameObject* Find(std::string_view nameOrPath);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);
    /// The first component of kind T on an active object of a loaded scene, in creation order.
    template <typename T>
    static T* FindObjectOfType(bool includeInactive = false);
    template <typename T>
    static std::vector<T*> FindObjectsOfType(bool includeInactive = false);

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    /// 0..31
    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer & 31; }
    void SetLayerRecursively(int layer);

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    bool isDestroyed() const { return destroyed_; }

    Transform* transform() { return &transform_; }
    const Transform* transform() const { return &transform_; }
    Scene* scene() const { return scene_; }

    template <typename T, typename... Args>
    T* AddComponent(Args&&... args);
    template <typename T>
    T* GetComponent() const;
    template <typename T>
    void GetComponents(std::vector<T*>& out) const;
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    template <typename T>
    T* GetComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    ~GameObject() override;

private:
    friend class Transform;
    friend class Component;
    friend class SceneManager;
    friend class Scene;
    friend class Engine;
    friend struct WorldAccess;
    friend struct WorldState;
    explicit GameObject(std::string name);

    void Attach(std::unique_ptr<Component> c);
    void OnParentChanged();
    void NotifyParentChanged();
    void PropagateActive(bool active);
    bool CanWake() const;
    void Wake();
    static void ActivateComponent(Component* c);
    static void DeactivateComponent(Component* c);
    static bool InLoadedScene(const GameObject* go);

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyed_ = false;  // destruction requested
    bool dead_ = false;       // callbacks done; memory goes at the next compaction
    Scene* scene_ = nullptr;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
};

/// Internal access to the list of all objects, for the templates below.
struct WorldAccess {
    static const std::vector<std::unique_ptr<GameObject>>& Objects();
};

// ---- templates ----

template <typename T, typename... Args>
T* GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    Attach(std::move(c));
    return raw;
}

template <typename T>
T* GameObject::GetComponent() const {
    for (const auto& c : components_) {
        if (c->destroyed_) continue;
        if (auto* t = ComponentAs<T>(c.get())) return t;
    }
    return nullptr;
}

template <typename T>
void GameObject::GetComponents(std::vector<T*>& out) const {
    for (const auto& c : components_) {
        if (c->destroyed_) continue;
        if (auto* t = ComponentAs<T>(c.get())) out.push_back(t);
    }
}

template <typename T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* child : transform_.children()) {
        if (T* t = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
}

template <typename T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    GetComponents<T>(out);
    for (Transform* child : transform_.children()) {
        child->gameObject()->GetComponentsInChildren<T>(out, includeInactive);
    }
}

template <typename T>
T* GameObject::GetComponentInParent() const {
    for (const Transform* t = &transform_; t; t = t->parent()) {
        if (T* c = t->gameObject()->GetComponent<T>()) return c;
    }
    return nullptr;
}

template <typename T>
T* GameObject::FindObjectOfType(bool includeInactive) {
    for (const auto& go : WorldAccess::Objects()) {
        if (go->destroyed_ || !InLoadedScene(go.get())) continue;
        if (!includeInactive && !go->activeInHierarchy_) continue;
        if (T* t = go->GetComponent<T>()) return t;
    }
    return nullptr;
}

template <typename T>
std::vector<T*> GameObject::FindObjectsOfType(bool includeInactive) {
    std::vector<T*> out;
    for (const auto& go : WorldAccess::Objects()) {
        if (go->destroyed_ || !InLoadedScene(go.get())) continue;
        if (!includeInactive && !go->activeInHierarchy_) continue;
        go->GetComponents<T>(out);
    }
    return out;
}

template <typename T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <typename T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <typename T>
T* Component::GetComponentInParent() const {
    return gameObject_->GetComponentInParent<T>();
}

}  // namespace engine
