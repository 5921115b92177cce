#pragma once
// The one component of kind T in the loaded scene, published as T::Instance when its object
// wakes. Instance is a handle: it reads null before the object exists, once it is destroyed, and
// from the moment its OnDestroy runs (so teardown of the rest of the scene never reaches it).
// A new scene's object replaces the old one's.
//
//   class CarManager : public SceneSingletonBase<CarManager> { ... };
//   class GameRankControler : public SceneSingletonBase<GameRankControler, UIBoxBase> { ... };
//   if (CarManager::Instance) CarManager::Instance->GetPlayerRank();
//
// A class that overrides Awake or OnDestroy calls the base's too.
#include "engine/Component.h"
#include "engine/Object.h"

template <typename T, typename Base = engine::Component>
class SceneSingletonBase : public Base {
public:
    static inline engine::Ref<T> Instance;

    void Awake() override { Instance = static_cast<T*>(this); }
    void OnDestroy() override {
        if (Instance.get() == static_cast<T*>(this)) Instance.reset();
    }

protected:
    SceneSingletonBase() = default;
};
