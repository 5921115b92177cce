/*
 * Keeps a table of scene builders by name and a queue of requested loads, and moves the front load
 * forward a little on each AdvanceLoads call. A load first runs its builder, then one recorded
 * step per call, and at last swaps scenes: the old scene's objects are destroyed, the new scene
 * becomes active and its roots wake. The caller follows progress through an AsyncOperation that it
 * shares with the queue. LoadScene uses the same queue but marks its entry to run through in one
 * call.
 */
#include "engine/Scene.h"

#include <map>

#include "engine/Log.h"
#include "engine/detail/World.h"

namespace engine {
namespace {

struct PendingLoad {
    std::string name;
    std::shared_ptr<AsyncOperation> op;
    Scene* scene = nullptr;
    SceneBuild build;
    size_t nextStep = 0;
    bool built = false;  // builder ran
    bool sync = false;   // finish in one go
};

struct Loader {
    // The transparent std::less<> lets IsRegistered look up a string_view without building a
    // string.
    std::map<std::string, SceneManager::Builder, std::less<>> builders;
    std::vector<PendingLoad> queue;  // the front one advances
    bool advancing = false;
};

Loader& L() {
    static Loader l;
    return l;
}

}  // namespace

struct SceneLoading {
    // One frame's worth of a load. Returns true when the load is complete.
    static bool Advance(PendingLoad& p, bool allAtOnce) {
        auto& w = WorldState::Get();
        auto it = L().builders.find(p.name);
        if (it == L().builders.end()) {
            Log::Errorf("scene '{}' is not registered", p.name);
            // Marked done although nothing was built, so that a caller waiting on isDone does not
            // wait forever; progress stays at 0.
            p.op->done_ = true;
            return true;
        }
        do {
            if (!p.built) {
                p.scene = w.NewScene(p.name, false);
                p.build.name_ = p.name;
                // buildingScene is set just while builder or step code runs and cleared again
                // before control returns to the loop.
                w.buildingScene = p.scene;
                it->second(p.build);
                w.buildingScene = nullptr;
                p.built = true;
            } else if (p.nextStep < p.build.steps_.size()) {
                w.buildingScene = p.scene;
                p.build.steps_[p.nextStep++]();
                w.buildingScene = nullptr;
            }
            // The builder counts as one unit beside the steps. With three steps progress goes
            // 0.225, 0.45, 0.675, 0.9.
            size_t total = p.build.steps_.size() + 1;
            size_t done = 1 + p.nextStep;
            p.op->progress_ = 0.9f * static_cast<float>(done) / static_cast<float>(total);
            if (p.nextStep >= p.build.steps_.size()) {
                // Returns even in a one-go load; later calls find no work left and come straight
                // back to this test.
                if (!p.op->allowSceneActivation) return false;
                // Activation: the old scene goes, the new one wakes.
                Scene* old = w.activeScene;
                if (old && old != p.scene) w.DestroySceneObjects(old);
                std::erase_if(w.scenes, [old, &p](const std::unique_ptr<Scene>& s) {
                    return s.get() == old && old != p.scene;
                });
                w.activeScene = p.scene;
                p.scene->activated_ = true;
                // The scene is already active here, so waking code sees it as such. The list is a
                // copy, and a root destroyed by an earlier wake is skipped.
                std::vector<GameObject*> roots = p.scene->GetRootGameObjects();
                for (GameObject* r : roots) {
                    if (!r->isDestroyed() && r->activeInHierarchy()) w.Wake(r);
                }
                p.op->progress_ = 1.0f;
                p.op->done_ = true;
                return true;
            }
        } while (allAtOnce);
        return false;
    }
};

void SceneManager::Register(std::string name, Builder builder) {
    L().builders[std::move(name)] = std::move(builder);
}

bool SceneManager::IsRegistered(std::string_view name) {
    return L().builders.contains(name);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string name) {
    PendingLoad p;
    p.name = std::move(name);
    p.op = std::make_shared<AsyncOperation>();
    auto op = p.op;
    L().queue.push_back(std::move(p));
    return op;
}

void SceneManager::LoadScene(std::string name) {
    auto op = LoadSceneAsync(std::move(name));
    if (!WorldState::Get().inFrame) {
        L().queue.back().sync = true;
        while (!op->isDone())
            AdvanceLoads();
    } else {
        // Finished in one go at the end of this frame.
        L().queue.back().sync = true;
    }
}

Scene* SceneManager::GetActiveScene() {
    return WorldState::Get().activeScene;
}
Scene* SceneManager::PersistentScene() {
    return WorldState::Get().persistentScene;
}
bool SceneManager::IsLoading() {
    return !L().queue.empty();
}

void SceneManager::AdvanceLoads() {
    auto& l = L();
    // A call made from inside a builder, a step or a wake returns here, so the front load is
    // neither advanced twice nor erased while it runs.
    if (l.queue.empty() || l.advancing) return;
    l.advancing = true;
    PendingLoad& p = l.queue.front();
    if (SceneLoading::Advance(p, p.sync)) l.queue.erase(l.queue.begin());
    l.advancing = false;
}

void SceneManager::Clear() {
    L().queue.clear();
}

}  // namespace engine
