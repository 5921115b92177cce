/*
 * Makes objects from named builders and recycles them through named pools. Spawn() takes an idle
 * instance of the template when one is left and otherwise builds one through Templates; Despawn()
 * puts it back on the idle list of the same template name. The PoolItem added to each built
 * instance records its pool, its template and whether it is out, and the other calls rely on it.
 * The registry and the pool map are shared by the whole program.
 */
#include "engine/Pool.h"

#include <algorithm>
#include <map>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Routine.h"

namespace engine {
namespace {

struct Registry {
    std::map<std::string, Templates::Builder, std::less<>> exact;
    std::vector<std::pair<std::string, Templates::Builder>> prefixes;  // longest first
};

Registry& R() {
    static Registry r;
    return r;
}

// An exact name wins over a prefix. The result points into the registry, so it must not be kept
// across RegisterPrefix() or Clear().
const Templates::Builder* FindBuilder(std::string_view name) {
    auto& r = R();
    if (auto it = r.exact.find(name); it != r.exact.end()) return &it->second;
    for (auto& [prefix, b] : r.prefixes) {
        // The name must be longer than the prefix: "Road/" serves "Road/RoadA" but not "Road/"
        // itself.
        if (name.size() > prefix.size() && name.substr(0, prefix.size()) == prefix) return &b;
    }
    return nullptr;
}

std::map<std::string, Ref<SpawnPool>, std::less<>>& PoolMap() {
    static std::map<std::string, Ref<SpawnPool>, std::less<>> pools;
    return pools;
}

}  // namespace

void Templates::Register(std::string name, Builder builder) {
    R().exact[std::move(name)] = std::move(builder);
}

void Templates::RegisterPrefix(std::string prefix, Builder builder) {
    auto& p = R().prefixes;
    // Registering a prefix again replaces its builder. The sort below keeps longer prefixes in
    // front, so with "Road/" and "Road/Big/" the name "Road/Big/A" reaches the second one.
    std::erase_if(p, [&](const auto& e) { return e.first == prefix; });
    p.emplace_back(std::move(prefix), std::move(builder));
    std::stable_sort(p.begin(), p.end(),
                     [](const auto& a, const auto& b) { return a.first.size() > b.first.size(); });
}

bool Templates::Has(std::string_view name) {
    return FindBuilder(name) != nullptr;
}

GameObject* Templates::Instantiate(std::string_view name, Transform* parent) {
    const Builder* b = FindBuilder(name);
    if (!b) {
        Log::Errorf("no template named '{}'", name);
        return nullptr;
    }
    GameObject* go = (*b)(name, parent);
    // A builder may ignore the parent it was given, so the link is made here if it is missing.
    if (go && parent && go->transform()->parent() != parent) go->transform()->SetParent(parent, false);
    return go;
}

std::vector<std::string> Templates::Names() {
    std::vector<std::string> out;
    // Only exact names are listed, in sorted order; names served by a prefix cannot be enumerated.
    for (auto& [n, b] : R().exact)
        out.push_back(n);
    return out;
}

void Templates::Clear() {
    R() = Registry{};
}

GameObject* SpawnPool::Spawn(std::string_view templateName, const Vector3& position,
                             const Quaternion& rotation, Transform* parent) {
    Transform* under = parent ? parent : transform();
    GameObject* go = nullptr;
    auto it = idle_.find(templateName);
    if (it != idle_.end()) {
        auto& list = it->second;
        // Takes the instance returned last and drops entries whose reference has become null,
        // until a live one turns up or the list is empty.
        while (!list.empty() && !go) {
            go = list.back().get();
            list.pop_back();
        }
    }
    if (go) {
        go->transform()->SetParent(under, false);
        go->transform()->SetPositionAndRotation(position, rotation);
    } else {
        // Build under an inactive holder, so that the instance wakes only once it is in place.
        if (!staging_) {
            GameObject* holder = GameObject::Create("(staging)", transform());
            holder->SetActive(false);
            staging_ = Ref<GameObject>(holder);
        }
        go = Templates::Instantiate(templateName, staging_->transform());
        if (!go) return nullptr;
        auto* item = go->AddComponent<PoolItem>();
        item->templateName = std::string(templateName);
        item->pool = this;
        // Deactivated while still under the holder; otherwise moving it under an active parent
        // would wake it before it has its position.
        go->SetActive(false);
        go->transform()->SetParent(under, false);
        go->transform()->SetPositionAndRotation(position, rotation);
    }
    auto* item = go->GetComponent<PoolItem>();
    // Set before activation, so that IsSpawned() is already true for code that runs in SetActive()
    // or OnSpawned().
    item->spawned = true;
    spawned_.push_back(Ref<GameObject>(go));
    go->SetActive(true);
    // Walks by index and reads the size anew each time, because a callback may add components.
    for (size_t i = 0; i < go->components().size(); ++i)
        go->components()[i]->OnSpawned();
    return go;
}

void SpawnPool::Despawn(GameObject* instance) {
    if (!instance) return;
    auto* item = instance->GetComponent<PoolItem>();
    // Objects of another pool, objects without a PoolItem and instances already taken back are
    // ignored.
    if (!item || item->pool != this || !item->spawned) return;
    // Cleared before the callbacks: a Despawn() of the same instance from OnDespawned() then stops
    // at the check above and cannot put it on the idle list twice.
    item->spawned = false;
    for (size_t i = 0; i < instance->components().size(); ++i)
        instance->components()[i]->OnDespawned();
    instance->SetActive(false);
    instance->transform()->SetParent(transform(), false);
    // Null references left by destroyed instances are swept out along with this one.
    std::erase_if(spawned_, [instance](const Ref<GameObject>& r) { return !r || r.get() == instance; });
    auto it = idle_.find(item->templateName);
    if (it == idle_.end()) it = idle_.emplace(item->templateName, std::vector<Ref<GameObject>>{}).first;
    it->second.push_back(Ref<GameObject>(instance));
}

namespace {
// Holds a Ref rather than a raw pointer, so an instance destroyed during the wait is skipped.
Routine DespawnLater(SpawnPool* pool, Ref<GameObject> instance, float seconds) {
    co_await Wait(seconds);
    if (GameObject* go = instance.get()) pool->Despawn(go);
}
}  // namespace

void SpawnPool::Despawn(GameObject* instance, float seconds) {
    StartCoroutine(DespawnLater(this, Ref<GameObject>(instance), seconds));
}

bool SpawnPool::IsSpawned(const GameObject* instance) const {
    if (!instance) return false;
    auto* item = instance->GetComponent<PoolItem>();
    return item && item->pool == this && item->spawned;
}

void SpawnPool::DespawnAll() {
    // Works on a copy, since each Despawn() erases from spawned_.
    std::vector<Ref<GameObject>> out = spawned_;
    for (auto& r : out) {
        if (GameObject* go = r.get()) Despawn(go);
    }
    spawned_.clear();
}

int SpawnPool::SpawnedCount() const {
    int n = 0;
    // Null references stay in the list until the next sweep, so the list's size could be too high.
    for (auto& r : spawned_) {
        if (r) ++n;
    }
    return n;
}

void SpawnPool::Prewarm(std::string_view templateName, int count) {
    // All instances are taken out before any goes back; returning each at once would hand out the
    // same one every time. Idle instances count too: with 2 idle, a count of 3 builds 1 and leaves
    // 3 idle.
    std::vector<GameObject*> made;
    for (int i = 0; i < count; ++i) {
        if (GameObject* go = Spawn(templateName)) made.push_back(go);
    }
    for (GameObject* go : made)
        Despawn(go);
}

void SpawnPool::OnDestroy() {
    auto& pools = PoolMap();
    auto it = pools.find(poolName_);
    // The name may by now belong to a newer pool, whose entry must stay.
    if (it != pools.end() && it->second.get() == this) pools.erase(it);
}

SpawnPool& PoolManager::Pools(std::string_view name) {
    auto& pools = PoolMap();
    auto it = pools.find(name);
    if (it != pools.end()) {
        // An entry can outlive its pool's root object; it is then replaced by a new root and pool
        // under the same name.
        if (SpawnPool* p = it->second.get(); p && !p->gameObject()->isDestroyed()) return *p;
        pools.erase(it);
    }
    GameObject* root = GameObject::Create(std::string(name));
    auto* pool = root->AddComponent<SpawnPool>();
    // OnDestroy() finds the map entry by this name, so it must match the key used below.
    pool->poolName_ = std::string(name);
    pools.emplace(std::string(name), Ref<SpawnPool>(pool));
    return *pool;
}

bool PoolManager::HasPool(std::string_view name) {
    auto& pools = PoolMap();
    auto it = pools.find(name);
    return it != pools.end() && it->second;
}

void PoolManager::Clear() {
    PoolMap().clear();
}

}  // namespace engine
