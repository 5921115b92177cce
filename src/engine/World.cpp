/*
 * Runs the life of components and objects: start, the three update passes, destruction and the
 * freeing of memory. A component waits in pendingStart until RunStarts puts it into the update
 * lists, which are kept in attach order and walked by RunPass. Destruction has two stages:
 * DestroyNow runs the callbacks and sets flags, while Reap later clears the lists and frees the
 * memory. That gap keeps raw pointers held by a pass or a batch valid while callbacks run.
 */
#include <algorithm>

#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/detail/Guard.h"
#include "engine/detail/World.h"

namespace engine {

// Built on first use. The scenes live on the heap behind unique pointers, so activeScene and
// persistentScene stay valid when the state is returned or the scene list grows.
WorldState& WorldState::Get() {
    static WorldState w = [] {
        WorldState s;
        s.activeScene = s.NewScene("Default", true);
        s.persistentScene = s.NewScene("DontDestroyOnLoad", true);
        return s;
    }();
    return w;
}

// The world owns the scene; the returned pointer is good until Reset clears the list.
Scene* WorldState::NewScene(std::string name, bool activated) {
    auto s = std::make_unique<Scene>();
    s->name_ = std::move(name);
    s->activated_ = activated;
    scenes.push_back(std::move(s));
    return scenes.back().get();
}

void WorldState::RegisterComponent(Component* c) {
    // An ever-growing number, used by Enlist as the sort key, so a component that leaves a list
    // and comes back regains its old place.
    c->attachOrder_ = nextAttachOrder++;
}

void WorldState::Enlist(Component* c) {
    auto put = [&](std::vector<Component*>& list, bool Component::*on, bool Component::*skip) {
        // The membership flag makes a second call harmless; without it a component could stand in
        // a list twice and be updated twice per pass.
        if (c->*on || c->*skip) return;
        c->*on = true;
        // Finds the place by attach order. An insertion at or before the running component pushes
        // it one slot on, so passIndex must follow: with passIndex 2 and an insertion at 1, the
        // running component moves to 3 and the pass goes on at 4. Otherwise the running one would
        // be called again.
        auto at =
            std::upper_bound(list.begin(), list.end(), c->attachOrder_,
                             [](uint64_t order, const Component* x) { return order < x->attachOrder_; });
        // One that comes before the component being called waits for the next pass.
        if (&list == passList && at - list.begin() <= static_cast<std::ptrdiff_t>(passIndex)) ++passIndex;
        list.insert(at, c);
    };
    put(fixedList, &Component::onFixedList_, &Component::noFixedUpdate_);
    put(updateList, &Component::onUpdateList_, &Component::noUpdate_);
    put(lateList, &Component::onLateList_, &Component::noLateUpdate_);
}

void WorldState::RunStarts() {
    // Start may create objects whose components need a Start too: loop until none is left.
    while (!pendingStart.empty()) {
        std::vector<Component*> batch;
        // The swap leaves pendingStart free to grow while the batch is walked.
        batch.swap(pendingStart);
        for (Component* c : batch) {
            c->startQueued_ = false;
            // A component queued again after its start is dropped here, so Start runs once.
            if (c->destroyed_ || c->started_) continue;
            if (!c->onEnableCalled_) continue;  // queued again by its next OnEnable
            // Set before Start is called, so that queueing the component from within its own Start
            // does not run it a second time.
            c->started_ = true;
            Enlist(c);
            detail::Guarded("Start", [&] { c->Start(); });
        }
    }
}

// One update pass over a list. Components started during the pass wait for the next one (Start
// runs between passes); one enabled again during the pass takes part if it comes later.
void WorldState::RunPass(std::vector<Component*>& list, bool Component::*skip, void (Component::*call)()) {
    // Published so that Enlist can tell that this list is being walked and correct passIndex.
    passList = &list;
    for (passIndex = 0; passIndex < list.size(); ++passIndex) {
        Component* c = list[passIndex];
        // Checked at call time: a component disabled or destroyed earlier in the pass stays in the
        // list but is no longer called.
        if (c->*skip || c->destroyed_ || !c->onEnableCalled_) continue;
        detail::Guarded("update", [&] { (c->*call)(); });
    }
    passList = nullptr;
    // Waits until the walk is over, because removing entries during it would shift the ones not
    // yet called.
    if (listsNeedCompaction) CompactLists();
}

void WorldState::RunFixedUpdate() {
    RunPass(fixedList, &Component::noFixedUpdate_, &Component::FixedUpdate);
}
void WorldState::RunUpdate() {
    RunPass(updateList, &Component::noUpdate_, &Component::Update);
}
void WorldState::RunLateUpdate() {
    RunPass(lateList, &Component::noLateUpdate_, &Component::LateUpdate);
}

void WorldState::CompactLists() {
    auto compact = [](std::vector<Component*>& list, bool Component::*on, bool Component::*skip) {
        std::erase_if(list, [&](Component* c) {
            if (!(c->*skip) && !c->destroyed_ && c->onEnableCalled_) return false;
            // Clearing the flag lets Enlist take the component in again later; left set, it would
            // be shut out of this list.
            c->*on = false;
            return true;
        });
    };
    compact(fixedList, &Component::onFixedList_, &Component::noFixedUpdate_);
    compact(updateList, &Component::onUpdateList_, &Component::noUpdate_);
    compact(lateList, &Component::onLateList_, &Component::noLateUpdate_);
    // Destroyed components must leave the queue before Reap frees them. Disabled ones may stay, as
    // RunStarts passes over them.
    std::erase_if(pendingStart, [](Component* c) { return c->destroyed_; });
    listsNeedCompaction = false;
}

void WorldState::DestroyNow(Object* o) {
    // Callbacks run now; memory goes in Reap(), once no pass can still be holding a pointer.
    if (auto* c = dynamic_cast<Component*>(o)) {
        GameObject* go = c->gameObject_;
        if (go->dead_ || c->destroyed_) return;
        // Deactivation comes before OnDestroy, while the component is not yet marked destroyed.
        GameObject::DeactivateComponent(c);
        c->destroyed_ = true;
        // A component that never awoke gets no OnDestroy.
        if (c->awoken_) detail::Guarded("OnDestroy", [&] { c->OnDestroy(); });
        Routines::StopAllOf(c);
        listsNeedCompaction = true;
        auto& comps = go->components_;
        for (auto& p : comps) {
            if (p.get() == c) {
                // Moves ownership out and leaves an empty slot, which the erase below removes. The
                // memory lives on in the graveyard until Reap.
                graveyard.push_back(std::move(p));
                break;
            }
        }
        std::erase_if(comps, [](const std::unique_ptr<Component>& p) { return !p; });
        return;
    }
    auto* go = dynamic_cast<GameObject*>(o);
    if (!go || go->dead_) return;
    go->destroyed_ = true;
    // Disable first (the whole subtree), then destroy, children before their parent.
    if (go->activeInHierarchy_) go->PropagateActive(false);
    std::vector<GameObject*> order;
    // The stack walk lists a parent before its descendants, so the reverse order has children
    // first. For A with children B and C, and D under B, it yields A, C, B, D and destroys D, B,
    // C, A.
    std::vector<GameObject*> stack{go};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        order.push_back(g);
        for (Transform* t : g->transform_.children())
            stack.push_back(t->gameObject());
    }
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        GameObject* g = *it;
        g->destroyed_ = true;
        // Goes by index and reads the size anew each time, so a callback that changes the
        // component list does not break the loop.
        for (size_t i = 0; i < g->components_.size(); ++i) {
            Component* c = g->components_[i].get();
            Routines::StopAllOf(c);
            if (!c->destroyed_) {
                c->destroyed_ = true;
                if (c->awoken_) detail::Guarded("OnDestroy", [&] { c->OnDestroy(); });
            }
        }
    }
    listsNeedCompaction = true;
    // Only the top object is unlinked, from a parent that lives on; the links inside the subtree
    // remain as they are.
    if (Transform* p = go->transform_.parent()) std::erase(p->children_, &go->transform_);
    go->transform_.parent_ = nullptr;
    // Set last, after the callbacks of the whole subtree: dead_ is what lets Reap free an object
    // and what makes a repeated DestroyNow return at once.
    for (GameObject* g : order)
        g->dead_ = true;
}

// The order matters: the lists drop their pointers first, while the flags of the destroyed
// components can still be read, and then the memory goes. It must not run while a pass is walking
// a list.
void WorldState::Reap() {
    CompactLists();
    graveyard.clear();
    std::erase_if(objects, [](const std::unique_ptr<GameObject>& g) { return g->dead_; });
}

void WorldState::FlushDestroy() {
    // Delayed destruction that is due.
    if (!delayedDestroy.empty()) {
        double now = Time::time();
        for (auto& d : delayedDestroy) {
            if (d.at <= now) {
                // The object may be gone already, in which case the entry is simply dropped.
                if (Object* o = d.object.get()) GameObject::Destroy(o);
                d.object.reset();
            }
        }
        std::erase_if(delayedDestroy, [](const Delayed& d) { return !d.object; });
    }
    bool any = false;
    // OnDestroy may destroy more.
    while (!pendingDestroy.empty()) {
        std::vector<Object*> batch;
        // Taken as a batch because callbacks may append to the queue. An object queued twice is
        // harmless, since its memory lasts until after the loop and the second call sees dead_.
        batch.swap(pendingDestroy);
        for (Object* o : batch)
            DestroyNow(o);
        any = true;
    }
    // The graveyard is checked as well, for components destroyed outside this queue.
    if (any || !graveyard.empty()) Reap();
}

void WorldState::DestroySceneObjects(Scene* scene) {
    // Roots are gathered first because callbacks may change the object list. Children go with
    // their root, whatever scene they name themselves.
    std::vector<GameObject*> roots;
    for (auto& go : objects) {
        if (!go->dead_ && go->scene_ == scene && !go->transform_.parent()) roots.push_back(go.get());
    }
    for (GameObject* r : roots)
        DestroyNow(r);
    Reap();
}

void WorldState::Reset() {
    // Tear everything down with its callbacks, newest scene first.
    pendingDestroy.clear();
    delayedDestroy.clear();
    // OnDestroy may create objects, so the teardown repeats, but at most four times so that it
    // ends. What is left after that is freed below without DestroyNow.
    for (int pass = 0; pass < 4 && !objects.empty(); ++pass) {
        std::vector<GameObject*> roots;
        for (auto& go : objects) {
            if (!go->dead_ && !go->transform_.parent()) roots.push_back(go.get());
        }
        for (auto it = roots.rbegin(); it != roots.rend(); ++it)
            DestroyNow(*it);
        // Requests made by the callbacks can be dropped: the next pass collects the living roots
        // anyway, and the pointers would dangle after Reap.
        pendingDestroy.clear();
        Reap();
    }
    objects.clear();
    graveyard.clear();
    fixedList.clear();
    updateList.clear();
    lateList.clear();
    passList = nullptr;
    pendingStart.clear();
    // Ends the life of the old scenes, so the scene pointers are replaced right after.
    scenes.clear();
    activeScene = NewScene("Default", true);
    persistentScene = NewScene("DontDestroyOnLoad", true);
    buildingScene = nullptr;
    inFrame = false;
    listsNeedCompaction = false;
}

// Scans the objects of all scenes on each call. Inactive roots are included, and so is one queued
// for destruction until it is dead.
std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    for (auto& go : WorldState::Get().objects) {
        if (!go->dead_ && go->scene() == this && !go->transform()->parent()) out.push_back(go.get());
    }
    return out;
}

}  // namespace engine
