#pragma once
// Base of everything that lives in a scene, and the handle that can tell when it is gone.
#include <cstdint>
#include <vector>

namespace engine {

class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    /// Unique for the run and increasing in creation order (used to order events deterministically).
    uint64_t serial() const { return serial_; }

protected:
    Object();
    virtual ~Object();

private:
    template <typename T>
    friend class Ref;
    uint32_t slot_;
    uint32_t gen_;
    uint64_t serial_;
};

namespace detail {
/// Generation per slot; a handle is alive while its generation matches.
struct ObjectSlots {
    static inline std::vector<uint32_t> generations{0};
    static inline std::vector<uint32_t> freeSlots;
    static inline uint64_t nextSerial = 1;
    static bool Alive(uint32_t slot, uint32_t gen) { return slot != 0 && generations[slot] == gen; }
};
}  // namespace detail

/// A non-owning reference to an engine object that reads as null once the object is destroyed.
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) {
        if (p) {
            const Object* o = p;
            ptr_ = p;
            slot_ = o->slot_;
            gen_ = o->gen_;
        }
    }
    template <typename U>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

    T* get() const { return ptr_ && detail::ObjectSlots::Alive(slot_, gen_) ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    void reset() { *this = Ref(); }

private:
    T* ptr_ = nullptr;
    uint32_t slot_ = 0;
    uint32_t gen_ = 0;
};

}  // namespace engine
