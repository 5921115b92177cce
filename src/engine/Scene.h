#pragma once
// Scenes registered by name with a builder, loaded over several frames.
//
// A builder creates the scene's objects, either at once or in steps that run one per frame
// (build.Step(...)). Objects created while a scene loads stay dormant (no Awake) until the whole
// scene is built; then the previous scene's objects are destroyed, except those moved to the
// scene kept across loads, and the new objects wake in creation order.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;
struct SceneLoading;

class Scene {
public:
    const std::string& name() const { return name_; }
    /// Built and woken.
    bool isLoaded() const { return activated_; }
    std::vector<GameObject*> GetRootGameObjects() const;

private:
    friend class SceneManager;
    friend class GameObject;
    friend struct WorldState;
    friend struct SceneLoading;
    std::string name_;
    bool activated_ = false;
};

class AsyncOperation {
public:
    /// 0..1; reaches 0.9 when all steps ran and 1 when the scene is active.
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    /// When false, a fully built scene waits at 0.9 instead of becoming active.
    bool allowSceneActivation = true;

private:
    friend class SceneManager;
    friend struct SceneLoading;
    float progress_ = 0.0f;
    bool done_ = false;
};

class SceneBuild {
public:
    /// Work for a later frame of the load (each step gets its own frame).
    void Step(std::function<void()> work) { steps_.push_back(std::move(work)); }
    const std::string& sceneName() const { return name_; }

private:
    friend class SceneManager;
    friend struct SceneLoading;
    std::string name_;
    std::vector<std::function<void()>> steps_;
};

class SceneManager {
public:
    using Builder = std::function<void(SceneBuild&)>;

    static void Register(std::string name, Builder builder);
    static bool IsRegistered(std::string_view name);
    /// Starts loading; the load advances at the end of each frame.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string name);
    /// Loads at once when called outside a frame, else at the end of the current frame.
    static void LoadScene(std::string name);
    static Scene* GetActiveScene();
    /// The scene of objects kept across loads.
    static Scene* PersistentScene();
    static bool IsLoading();

    // Called by the loop at the end of a frame.
    static void AdvanceLoads();
    static void Clear();
};

}  // namespace engine
