/*
 * Drives the whole engine from Frame, which advances the clock, runs as many fixed steps as the
 * accumulated time allows, then does the per-frame work and the destruction. Time left over from
 * the fixed steps is carried to the next frame in accumulator_. Outside systems take part through
 * one shared hook list, filtered by phase at each point of the frame. Reset returns the clock and
 * the systems to their starting state but keeps the hooks and reset handlers.
 */
#include "engine/Engine.h"

#include <algorithm>
#include <vector>

#include "engine/Physics.h"
#include "engine/Pool.h"
#include "engine/Routine.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "engine/detail/Guard.h"
#include "engine/detail/World.h"

namespace engine {
namespace {

struct HookEntry {
    int id;
    FramePhase phase;
    Engine::Hook hook;
};

// Built on first use, so a static initialiser in another source file can already register a hook.
std::vector<HookEntry>& Hooks() {
    static std::vector<HookEntry> hooks;
    return hooks;
}
std::vector<std::function<void()>>& ResetHandlers() {
    static std::vector<std::function<void()>> handlers;
    return handlers;
}
int g_nextHook = 1;

void RunHooks(FramePhase phase) {
    auto& hooks = Hooks();
    for (size_t i = 0; i < hooks.size(); ++i) {
        if (hooks[i].phase == phase) detail::Guarded("frame hook", hooks[i].hook);
    }
}

}  // namespace

int Engine::AddHook(FramePhase phase, Hook hook) {
    // Ids are not reused, not even after Reset, so an old id cannot remove a newer hook.
    int id = g_nextHook++;
    Hooks().push_back({id, phase, std::move(hook)});
    return id;
}

void Engine::RemoveHook(int id) {
    std::erase_if(Hooks(), [id](const HookEntry& h) { return h.id == id; });
}

void Engine::AddResetHandler(std::function<void()> handler) {
    ResetHandlers().push_back(std::move(handler));
}

// Must be above zero, or the fixed-step loop in Frame would never end. Frame copies the value
// before that loop, so a change made inside a fixed step counts from the next frame.
void Engine::SetFixedDeltaTime(float seconds) {
    Time::fixedDeltaTime_ = seconds;
}

void Engine::Frame(float deltaSeconds) {
    auto& w = WorldState::Get();
    float dt = std::clamp(deltaSeconds, 0.0f, 1.0f / 3.0f);
    Time::frameCount_ += 1;
    Time::deltaTime_ = dt;
    Time::time_ += dt;
    // Takes the unclamped duration: a frame of 1 s moves realtime_ by 1 but time_ by only a third.
    Time::realtime_ += deltaSeconds;
    Time::smoothDeltaTime_ += (dt - Time::smoothDeltaTime_) * 0.2f;
    w.inFrame = true;

    RunHooks(FramePhase::BeforeFrame);
    w.RunStarts();

    // With a step of 0.02, a frame of 0.033 runs one step and leaves 0.013; the next such frame
    // reaches 0.046, runs two and leaves 0.006.
    accumulator_ += dt;
    const double step = Time::fixedDeltaTime_;
    // A little slack so that frame times summing to a whole step do not lose it to rounding.
    while (accumulator_ + 1e-7 >= step) {
        accumulator_ -= step;
        Time::fixedTime_ += step;
        Time::fixedStepCount_ += 1;
        Time::inFixedStep_ = true;
        w.RunFixedUpdate();
        Physics::Step(static_cast<float>(step));
        RunHooks(FramePhase::PhysicsStep);
        Routines::ResumeFixedStep();
        Time::inFixedStep_ = false;
        // Components created during this step get their Start before the next step's FixedUpdate.
        w.RunStarts();
    }
    // The slack can let a step run slightly early and leave a tiny negative remainder.
    if (accumulator_ < 0.0) accumulator_ = 0.0;

    w.RunStarts();
    w.RunUpdate();
    Routines::ResumeFrame();
    RunHooks(FramePhase::AfterUpdate);
    Tweens::Update(dt);
    RunHooks(FramePhase::Tweens);
    w.RunLateUpdate();
    RunHooks(FramePhase::AfterLateUpdate);
    RunHooks(FramePhase::Render);
    Routines::ResumeEndOfFrame();
    RunHooks(FramePhase::EndOfFrame);
    w.FlushDestroy();
    w.inFrame = false;
    SceneManager::AdvanceLoads();
    // Anything destroyed during the load step goes now, not at the end of the next frame.
    w.FlushDestroy();
}

void Engine::RunFrames(int frames, float frameSeconds) {
    for (int i = 0; i < frames && !quitRequested_; ++i)
        Frame(frameSeconds);
}

void Engine::NotifyApplicationPause(bool paused) {
    auto& objs = WorldState::Get().objects;
    // Indexed, with the size read again on each pass, so a handler that appends objects does not
    // break the walk.
    for (size_t i = 0; i < objs.size(); ++i) {
        GameObject* go = objs[i].get();
        if (go->isDestroyed() || !go->activeInHierarchy()) continue;
        for (size_t j = 0; j < go->components().size(); ++j) {
            Component* c = go->components()[j].get();
            if (c->isActiveAndEnabled())
                detail::Guarded("OnApplicationPause", [&] { c->OnApplicationPause(paused); });
        }
    }
}

void Engine::NotifyApplicationQuit() {
    auto& objs = WorldState::Get().objects;
    for (size_t i = 0; i < objs.size(); ++i) {
        GameObject* go = objs[i].get();
        // Unlike the pause notice, this one also reaches inactive objects and disabled components.
        if (go->isDestroyed()) continue;
        for (size_t j = 0; j < go->components().size(); ++j) {
            detail::Guarded("OnApplicationQuit", [&] { go->components()[j]->OnApplicationQuit(); });
        }
    }
}

void Engine::Reset() {
    SceneManager::Clear();
    Physics::Clear();
    WorldState::Get().Reset();
    Routines::Clear();
    Tweens::Clear();
    PoolManager::Clear();
    for (auto& h : ResetHandlers())
        h();
    Time::deltaTime_ = 0.0f;
    Time::smoothDeltaTime_ = 1.0f / 30.0f;
    // A step length set through SetFixedDeltaTime is lost here and must be set again, whereas the
    // target frame rate is kept.
    Time::fixedDeltaTime_ = 0.02f;
    Time::time_ = 0.0;
    Time::fixedTime_ = 0.0;
    Time::realtime_ = 0.0;
    Time::frameCount_ = 0;
    Time::fixedStepCount_ = 0;
    Time::inFixedStep_ = false;
    accumulator_ = 0.0;
    quitRequested_ = false;
}

}  // namespace engine
