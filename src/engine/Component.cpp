/*
 * Connects a component to its object, the update loop and the routine system. Timed calls are
 * routines owned by the component, so they can be stopped by name, and one requested while the
 * component is inactive is dropped, not postponed. The base update methods act as markers that
 * take the component off the loop's lists.
 */
#include "engine/Component.h"

#include <typeindex>
#include <unordered_map>

#include "engine/GameObject.h"
#include "engine/detail/World.h"

namespace engine {

uint32_t detail::ComponentClassIndex(const std::type_info& type) {
    static std::unordered_map<std::type_index, uint32_t> indices;
    // The size is read before the insertion, so the first class gets 1 and the next 2; 0 stays
    // free to mean not attached.
    return indices.try_emplace(std::type_index(type), static_cast<uint32_t>(indices.size() + 1))
        .first->second;
}

Component::~Component() = default;

Transform* Component::transform() const {
    return gameObject_->transform();
}
const std::string& Component::name() const {
    return gameObject_->name();
}

bool Component::isActiveAndEnabled() const {
    return onEnableCalled_;
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled || destroyed_) return;
    enabled_ = enabled;
    // While the object cannot wake, only the flag changes and no activation or deactivation runs
    // here.
    if (!gameObject_->CanWake()) return;
    if (enabled) {
        GameObject::ActivateComponent(this);
    } else {
        GameObject::DeactivateComponent(this);
    }
}

void Component::FixedUpdate() {
    // An override that calls this base method sets the flag too, and so loses its own later calls.
    noFixedUpdate_ = true;
    WorldState::Get().listsNeedCompaction = true;
}
void Component::Update() {
    noUpdate_ = true;
    WorldState::Get().listsNeedCompaction = true;
}
void Component::LateUpdate() {
    noLateUpdate_ = true;
    WorldState::Get().listsNeedCompaction = true;
}

RoutineHandle Component::StartCoroutine(Routine routine, std::string name) {
    // A routine cannot run on an inactive component.
    if (!isActiveAndEnabled()) return {};
    return Routines::Start(this, std::move(routine), std::move(name));
}
void Component::StopCoroutine(RoutineHandle handle) {
    Routines::Stop(handle);
}
void Component::StopCoroutine(std::string_view name) {
    Routines::StopByName(this, name);
}
void Component::StopAllCoroutines() {
    Routines::StopAllOf(this);
}
bool Component::IsCoroutineRunning(std::string_view name) const {
    return Routines::IsRunning(const_cast<Component*>(this), name);
}

namespace {
Routine InvokeRoutine(std::function<void()> fn, float delay, float rate) {
    co_await Wait(delay);
    fn();
    // A rate of 0 or less ends after one call; delay 1 with rate 0.5 calls at about 1, 1.5 and 2
    // seconds.
    while (rate > 0.0f) {
        co_await Wait(rate);
        fn();
    }
}
}  // namespace

void Component::Invoke(std::function<void()> fn, float delay, std::string name) {
    StartCoroutine(InvokeRoutine(std::move(fn), delay, 0.0f), std::move(name));
}
void Component::InvokeRepeating(std::function<void()> fn, float delay, float rate, std::string name) {
    StartCoroutine(InvokeRoutine(std::move(fn), delay, rate), std::move(name));
}

}  // namespace engine
