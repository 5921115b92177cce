/*
 * Creates, wakes, switches, finds and destroys the engine's objects, working on the one shared
 * WorldState that owns them. Attach, Wake and PropagateActive are the ways a component comes to
 * life, and all three go through ActivateComponent once the object is active in a loaded scene.
 * Destroy marks and queues its target for later, while DestroyImmediate hands it to the world at
 * once. Callbacks may change components, children and active flags at any step, so the walks that
 * run them use indices and recheck state as they go.
 */
#include "engine/GameObject.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/detail/Guard.h"
#include "engine/detail/World.h"

namespace engine {

const std::vector<std::unique_ptr<GameObject>>& WorldAccess::Objects() {
    return WorldState::Get().objects;
}

GameObject::GameObject(std::string name) : name_(std::move(name)), transform_(this) {}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Transform* parent) {
    auto& w = WorldState::Get();
    // make_unique cannot reach the private constructor, hence the plain new.
    auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
    GameObject* go = owned.get();
    w.objects.push_back(std::move(owned));
    go->scene_ = w.buildingScene ? w.buildingScene : w.activeScene;
    if (parent) go->transform_.SetParent(parent, false);
    return go;
}

// An object without a scene counts as not loaded: its components stay asleep and the searches pass
// over it.
bool GameObject::InLoadedScene(const GameObject* go) {
    return go->scene_ && go->scene_->activated_;
}

// destroyed_ is set as soon as Destroy is called, so an object waiting for its end gets no new
// OnEnable although its memory is still there.
bool GameObject::CanWake() const {
    return activeInHierarchy_ && InLoadedScene(this) && !destroyed_;
}

// Awake runs once in a component's life, OnEnable each time it comes into effect. Callers check
// first that the object may wake. Each flag is set before its callback, so a callback that leads
// back here does not run a second time.
void GameObject::ActivateComponent(Component* c) {
    if (c->destroyed_) return;
    if (!c->awoken_) {
        c->awoken_ = true;
        detail::Guarded("Awake", [&] { c->Awake(); });
    }
    // Tested after Awake, which may have disabled the component or switched its object off;
    // OnEnable then waits for a later activation.
    if (c->enabled_ && !c->onEnableCalled_ && c->gameObject_->CanWake()) {
        c->onEnableCalled_ = true;
        // A component that has already started goes straight back on the update lists. One that
        // has not goes through pendingStart below, and startQueued_ keeps it from being queued
        // twice when it is switched off and on before its start.
        if (c->started_) WorldState::Get().Enlist(c);
        detail::Guarded("OnEnable", [&] { c->OnEnable(); });
        if (!c->started_ && !c->startQueued_) {
            c->startQueued_ = true;
            WorldState::Get().pendingStart.push_back(c);
        }
    }
}

// OnDisable runs only to match an earlier OnEnable, but routines are stopped in either case.
void GameObject::DeactivateComponent(Component* c) {
    if (c->onEnableCalled_) {
        c->onEnableCalled_ = false;
        WorldState::Get().listsNeedCompaction = true;  // off the update lists
        detail::Guarded("OnDisable", [&] { c->OnDisable(); });
    }
    Routines::StopAllOf(c);
}

void GameObject::Attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    // The owner and class index must be in place before the component is registered and its
    // callbacks run.
    raw->gameObject_ = this;
    raw->classIndex_ = detail::ComponentClassIndex(typeid(*raw));
    components_.push_back(std::move(c));
    WorldState::Get().RegisterComponent(raw);
    if (CanWake()) ActivateComponent(raw);
}

void GameObject::Wake() {
    // Index loops: callbacks may add components or children while we walk.
    for (size_t i = 0; i < components_.size(); ++i) {
        // Leaving here skips the children too, since a callback has switched off or destroyed this
        // object.
        if (!CanWake()) return;
        ActivateComponent(components_[i].get());
    }
    for (size_t i = 0; i < transform_.children().size(); ++i) {
        GameObject* child = transform_.children()[i]->gameObject();
        if (child->activeInHierarchy_) child->Wake();
    }
}

// The flag changes before any callback, so callbacks and CanWake see the new state. In a scene
// that is not yet activated only the flags spread; Wake runs the callbacks later.
void GameObject::PropagateActive(bool active) {
    activeInHierarchy_ = active;
    if (active) {
        if (InLoadedScene(this)) {
            for (size_t i = 0; i < components_.size(); ++i) {
                if (!activeInHierarchy_) return;
                ActivateComponent(components_[i].get());
            }
        }
    } else {
        for (size_t i = 0; i < components_.size(); ++i)
            DeactivateComponent(components_[i].get());
    }
    for (size_t i = 0; i < transform_.children().size(); ++i) {
        GameObject* child = transform_.children()[i]->gameObject();
        // A child switched off by itself is inactive whatever its parent does, so its whole
        // subtree can be skipped.
        if (!child->activeSelf_) continue;
        if (active != activeInHierarchy_) break;  // a callback changed our state again
        child->PropagateActive(active);
    }
}

// Under an inactive parent only activeSelf_ changes: switching a child on there gives now = false,
// equal to activeInHierarchy_, and no callback runs until the parent comes on.
void GameObject::SetActive(bool active) {
    if (activeSelf_ == active || destroyed_) return;
    activeSelf_ = active;
    Transform* p = transform_.parent();
    bool now = active && (!p || p->gameObject()->activeInHierarchy_);
    if (now != activeInHierarchy_) PropagateActive(now);
}

void GameObject::OnParentChanged() {
    NotifyParentChanged();
    Transform* p = transform_.parent();
    // Children belong to their root's scene.
    Scene* s = p ? p->gameObject()->scene_ : (scene_ ? scene_ : WorldState::Get().activeScene);
    if (s != scene_) {
        std::vector<GameObject*> stack{this};
        while (!stack.empty()) {
            GameObject* g = stack.back();
            stack.pop_back();
            g->scene_ = s;
            for (Transform* c : g->transform_.children())
                stack.push_back(c->gameObject());
        }
    }
    bool now = activeSelf_ && (!p || p->gameObject()->activeInHierarchy_);
    if (now != activeInHierarchy_) PropagateActive(now);
}

// Reaches the whole subtree, inactive objects included, because their chain of ancestors has
// changed as well.
void GameObject::NotifyParentChanged() {
    for (size_t i = 0; i < components_.size(); ++i)
        components_[i]->OnTransformParentChanged();
    for (size_t i = 0; i < transform_.children().size(); ++i)
        transform_.children()[i]->gameObject()->NotifyParentChanged();
}

void GameObject::SetLayerRecursively(int layer) {
    SetLayer(layer);
    for (Transform* c : transform_.children())
        c->gameObject()->SetLayerRecursively(layer);
}

void GameObject::Destroy(Object* object, float delay) {
    if (!object) return;
    auto& w = WorldState::Get();
    if (delay > 0.0f) {
        // Held through a Ref because the object may be gone before the delay ends. Nothing is
        // marked yet: a delay of 2 asked at time 10 falls due at 12, and until then the object can
        // still be found.
        w.delayedDestroy.push_back({Time::time() + delay, Ref<Object>(object)});
        return;
    }
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        if (go->destroyed_) return;
        go->destroyed_ = true;
    } else if (auto* c = dynamic_cast<Component*>(object)) {
        if (c->destroyed_ || c->destroyRequested_) return;
        // Unlike an object, a component is only marked as requested, so GetComponent still returns
        // it until destroyed_ is set.
        c->destroyRequested_ = true;
    } else {
        return;  // transforms go with their object
    }
    w.pendingDestroy.push_back(object);
}

void GameObject::DestroyImmediate(Object* object) {
    if (!object) return;
    auto& w = WorldState::Get();
    w.DestroyNow(object);
    // Within a frame the reaping is left for later, as loops further up the call stack may still
    // hold pointers to what it would free.
    if (!w.inFrame) w.Reap();
}

void GameObject::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    Transform* root = object->transform_.root();
    GameObject* r = root->gameObject();
    auto& w = WorldState::Get();
    std::vector<GameObject*> stack{r};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        g->scene_ = w.persistentScene;
        for (Transform* c : g->transform_.children())
            stack.push_back(c->gameObject());
    }
    // A dormant object moved out of a loading scene wakes now.
    if (r->CanWake()) r->Wake();
}

// A path is split at its first slash: "A/B/C" looks for a root "A" and then "B/C" beneath it. A
// plain name matches at any depth, and the first match in list order wins.
GameObject* GameObject::Find(std::string_view nameOrPath) {
    auto& objs = WorldState::Get().objects;
    size_t slash = nameOrPath.find('/');
    if (slash != std::string_view::npos) {
        std::string_view rootName = nameOrPath.substr(0, slash);
        std::string_view rest = nameOrPath.substr(slash + 1);
        for (const auto& go : objs) {
            if (go->destroyed_ || !go->activeInHierarchy_ || !InLoadedScene(go.get())) continue;
            if (go->transform_.parent() || go->name_ != rootName) continue;
            Transform* t = go->transform_.Find(rest);
            // An absent or inactive target does not end the search, as another root may bear the
            // same name.
            if (t && t->gameObject()->activeInHierarchy_) return t->gameObject();
        }
        return nullptr;
    }
    for (const auto& go : objs) {
        if (go->destroyed_ || !go->activeInHierarchy_ || !InLoadedScene(go.get())) continue;
        if (go->name_ == nameOrPath) return go.get();
    }
    return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    for (const auto& go : WorldState::Get().objects) {
        if (go->destroyed_ || !go->activeInHierarchy_ || !InLoadedScene(go.get())) continue;
        if (go->tag_ == tag) return go.get();
    }
    return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    for (const auto& go : WorldState::Get().objects) {
        if (go->destroyed_ || !go->activeInHierarchy_ || !InLoadedScene(go.get())) continue;
        if (go->tag_ == tag) out.push_back(go.get());
    }
    return out;
}

}  // namespace engine
