#pragma once
// Templates by name and the named object pools that spawn them.
//
// A template is a builder that makes a fresh object ("CoinProp", "NormalCar1",
// "Road/RoadA"). A builder can also serve every name under a prefix ("Road/", "Environment/").
// Pools ("ItemPool", "CharactersPool", ...) keep despawned instances inactive under their root
// and hand them out again; they belong to the scene that first used them.
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {

class GameObject;
class Transform;

class Templates {
public:
    /// Builds the object for `name` under `parent` (or as a root). The builder gets the full name.
    using Builder = std::function<GameObject*(std::string_view name, Transform* parent)>;

    static void Register(std::string name, Builder builder);
    /// Serves every name that starts with `prefix` and has no template of its own.
    static void RegisterPrefix(std::string prefix, Builder builder);
    static bool Has(std::string_view name);
    /// A new object from the template, named like it; nullptr (and a log line) when unknown.
    static GameObject* Instantiate(std::string_view name, Transform* parent = nullptr);
    static std::vector<std::string> Names();
    static void Clear();
};

/// Marks a pooled instance with its pool and template.
class PoolItem final : public Component {
public:
    std::string templateName;
    class SpawnPool* pool = nullptr;
    bool spawned = false;
};

struct StringHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

class SpawnPool final : public Component {
public:
    /// An instance of `templateName`, active, placed at `position`/`rotation` in world space
    /// under `parent` (or under the pool's root). nullptr when the template is unknown.
    GameObject* Spawn(std::string_view templateName, const Vector3& position = Vector3(0.0f),
                      const Quaternion& rotation = Quaternion(1, 0, 0, 0), Transform* parent = nullptr);
    /// Takes an instance back: deactivated and moved under the pool's root.
    void Despawn(GameObject* instance);
    /// Takes it back after `seconds` of game time (unless it was despawned meanwhile).
    void Despawn(GameObject* instance, float seconds);
    bool IsSpawned(const GameObject* instance) const;
    void DespawnAll();
    /// Instances currently out of the pool.
    int SpawnedCount() const;
    /// Makes `count` inactive instances ahead of need.
    void Prewarm(std::string_view templateName, int count);
    const std::string& poolName() const { return poolName_; }

    void OnDestroy() override;

private:
    friend class PoolManager;
    std::string poolName_;
    std::unordered_map<std::string, std::vector<Ref<GameObject>>, StringHash, std::equal_to<>> idle_;
    std::vector<Ref<GameObject>> spawned_;
    Ref<GameObject> staging_;
};

class PoolManager {
public:
    /// The pool of this name, created (in the active scene) on first use.
    static SpawnPool& Pools(std::string_view name);
    static bool HasPool(std::string_view name);
    static void Clear();
};

}  // namespace engine
