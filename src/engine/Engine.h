#pragma once
// The loop. One frame, in order: input (fed by the platform before the frame), pending Starts,
// fixed steps of 0.02 s (each: FixedUpdate, physics, trigger events, fixed-step routines),
// Update, routines, tweens, LateUpdate, rendering, end-of-frame routines, destruction, and one
// step of any scene load. Systems outside the object world (physics, tweens, particles, the
// renderer) hook into the phases.
#include <functional>

namespace engine {

enum class FramePhase {
    BeforeFrame,      // after input, before anything else
    PhysicsStep,      // inside each fixed step, after FixedUpdate
    AfterUpdate,      // after Update and routines, before tweens
    Tweens,           // tweens
    AfterLateUpdate,  // animation and particles
    Render,           // drawing
    EndOfFrame,       // after end-of-frame routines, before destruction
};

class Engine {
public:
    using Hook = std::function<void()>;

    /// Runs one frame that lasted `deltaSeconds` (clamped to 1/3 s, as a slow frame must not
    /// run a burst of physics steps).
    static void Frame(float deltaSeconds);
    /// Runs `frames` frames of a fixed length: the headless driver.
    static void RunFrames(int frames, float frameSeconds);

    static void SetFixedDeltaTime(float seconds);
    /// Frames per second the windowed loop aims for; 0 or less runs uncapped.
    static void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }
    static int targetFrameRate() { return targetFrameRate_; }

    /// Adds a system to a phase; hooks of a phase run in the order they were added.
    static int AddHook(FramePhase phase, Hook hook);
    static void RemoveHook(int id);

    /// Asks the running program to end after this frame.
    static void Quit() { quitRequested_ = true; }
    static bool quitRequested() { return quitRequested_; }
    /// Tells every component that the application went to the background or came back.
    static void NotifyApplicationPause(bool paused);
    static void NotifyApplicationQuit();

    /// Destroys every object and clears every engine system, clock included. Hooks stay.
    static void Reset();
    /// Registered by systems to clear their state in Reset.
    static void AddResetHandler(std::function<void()> handler);

private:
    static inline int targetFrameRate_ = 30;
    static inline bool quitRequested_ = false;
    static inline double accumulator_ = 0.0;
};

}  // namespace engine
