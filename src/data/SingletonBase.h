#pragma once
// One process-wide instance of T, made with T's parameterless constructor on first access.
// A constructor that throws leaves no instance behind; the next access tries again.
//
//   class PlayerData : public SingletonBase<PlayerData> { friend class SingletonBase<PlayerData>; ... };
//   PlayerData::Instance().GetItemNum(...);
#include <memory>

template <typename T>
class SingletonBase {
public:
    static T& Instance() {
        auto& slot = Slot();
        if (!slot) slot.reset(new T());
        return *slot;
    }
    static bool HasInstance() { return Slot() != nullptr; }
    /// Drops the instance so that the next access makes a fresh one (tests and tools only).
    static void ResetInstance() { Slot().reset(); }

protected:
    SingletonBase() = default;
    ~SingletonBase() = default;
    SingletonBase(const SingletonBase&) = delete;
    SingletonBase& operator=(const SingletonBase&) = delete;

private:
    static std::unique_ptr<T>& Slot() {
        static std::unique_ptr<T> instance;
        return instance;
    }
};
