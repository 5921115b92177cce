#pragma once
// One component of kind T that lives for the whole run. On first access Instance() takes the T
// already in a loaded scene, or creates an object "(Singleton)<T's name>" kept across scene
// loads and attaches a new T; Init() then runs once for that component.
#include <cxxabi.h>

#include <cstdlib>
#include <string>
#include <typeinfo>

#include "engine/GameObject.h"
#include "engine/Object.h"

template <typename T>
class MonoSingletonBase : public engine::Component {
public:
    static T* Instance() {
        if (T* t = current_.get()) return t;
        T* t = engine::GameObject::FindObjectOfType<T>();
        if (!t) {
            engine::GameObject* go = engine::GameObject::Create("(Singleton)" + TypeName());
            engine::GameObject::DontDestroyOnLoad(go);
            t = go->AddComponent<T>();
        }
        current_ = t;
        static_cast<MonoSingletonBase*>(t)->Init();
        return t;
    }
    static bool HasInstance() { return current_.get() != nullptr; }

    /// Set-up of the single instance; runs when Instance() first binds to it.
    virtual void Init() {}

protected:
    MonoSingletonBase() = default;

private:
    static std::string TypeName() {
        const char* raw = typeid(T).name();
        int status = 0;
        char* demangled = abi::__cxa_demangle(raw, nullptr, nullptr, &status);
        std::string name = (status == 0 && demangled) ? demangled : raw;
        std::free(demangled);
        return name;
    }

    static inline engine::Ref<T> current_;
};
