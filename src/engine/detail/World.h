#pragma once
// Internal state of the engine's object world. Not for game code.
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Scene.h"

namespace engine {

struct WorldState {
    std::vector<std::unique_ptr<GameObject>> objects;  // every object, in creation order
    // Started components that may take part in each pass, in the order they were attached. The
    // many that never run (dormant templates, pooled objects, closed boxes) stay off the lists.
    std::vector<Component*> fixedList;
    std::vector<Component*> updateList;
    std::vector<Component*> lateList;
    uint64_t nextAttachOrder = 1;
    // The pass under way: its list and the index of the component it calls.
    std::vector<Component*>* passList = nullptr;
    size_t passIndex = 0;
    std::vector<Component*> pendingStart;
    std::vector<Object*> pendingDestroy;
    std::vector<std::unique_ptr<Component>> graveyard;  // destroyed components awaiting Reap
    struct Delayed {
        double at;
        Ref<Object> object;
    };
    std::vector<Delayed> delayedDestroy;

    std::vector<std::unique_ptr<Scene>> scenes;
    Scene* activeScene = nullptr;
    Scene* buildingScene = nullptr;  // new objects go here while a scene is being built
    Scene* persistentScene = nullptr;

    bool inFrame = false;
    bool listsNeedCompaction = false;

    static WorldState& Get();
    Scene* NewScene(std::string name, bool activated);
    void RegisterComponent(Component* c);
    /// Puts a started, enabled component on the update lists it belongs to, in attach order.
    void Enlist(Component* c);
    void RunStarts();
    void RunFixedUpdate();
    void RunUpdate();
    void RunLateUpdate();
    void RunPass(std::vector<Component*>& list, bool Component::*skip, void (Component::*call)());
    void FlushDestroy();
    void CompactLists();
    void DestroyNow(Object* o);
    /// Frees what DestroyNow ended. Never while a pass walks the lists.
    void Reap();
    void DestroySceneObjects(Scene* scene);
    void Reset();
    void Wake(GameObject* go) { go->Wake(); }
};

}  // namespace engine
