#pragma once
// The game's process-wide state put back as a new run of the program finds it, so that a test
// program run as one process gives every test the start that a process of its own would. The
// engine fixture resets it before and after every test; a test that starts the game anew (a new
// day) resets the run alone.
namespace kr_test {

/// Takes the start values that ResetGameState() puts back. Called once by the test main, before
/// any test runs.
void RememberStartState();

/// What a new run of the game on the same device starts with: the start-up and scene flags, a
/// record and the other singletons read again from the data folder, the offers' visit counts, the
/// tutorial's and sign-in's marks, the quality, the random stream and input. The data folder, the
/// installation's preferences, the clock, the ad and platform layers and the screen stay. What
/// the game registers at its start (RegisterScenes()) is registered again by the caller.
void ResetRunState();

/// A new run on a new device: ResetRunState() and the data folder, the device id, empty
/// preferences, the screen's size and safe area, the real clock, and the default ad and
/// platform layers with no message waiting.
void ResetGameState();

/// With the world gone (Engine::Reset()), no subscription of a box or a scene object to the
/// events that outlive every scene (the race's events, the menu's counters, the trophies' slots)
/// may be left: one that is would call a box that is gone. Adds a test failure naming each such
/// event. (The record's own change events are swept by every scene load.)
void ExpectNoSubscriptionOutlivesTheWorld();

}  // namespace kr_test
