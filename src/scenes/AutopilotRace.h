#pragma once
// For programs that drive a race of the game itself, with its screens (the game's autopilot,
// the audio recorder, benchmarks, tests): the race scene loaded through the loading page from the
// record's selection, with the autopilot and the box answers in the player's seat
// (scenes/HeadlessRace.h), and a finger for the tutorial's overlay.
#include "engine/Math.h"
#include "progress/PlayerData.h"
#include "scenes/HeadlessRace.h"

class PlayerCarControl;

/// Selects `mode` (and `level` in level mode) and the kart `model` in the record, loads the race
/// scene and runs frames of `frameSeconds` until the player's car is there (at most 400), then
/// seats the autopilot. With `untilStart`, also runs frames until the start signal (at most 600).
/// The player's driver, or nullptr when no car appeared. RegisterScenes() first.
PlayerCarControl* StartAutopilotRace(PlayerData::GameMode mode, int level, int model, float frameSeconds,
                                     bool untilStart);

/// A player's finger for the tutorial, which stops a race at its markers (and the menus at its
/// steps) until the player taps what it points at. Feed it once a frame, between the frame's
/// input and the frame (Input::BeginFrame, Feed, Engine::Frame): while the overlay shows a step
/// it puts the finger down on the copy, and lifts it at the next feed, through the same touch
/// path a player's finger takes. True while it is tapping.
class TutorialFinger {
public:
    bool Feed();

private:
    bool down_ = false;
    engine::Vector2 at_{0.0f};
};

/// One tap of the tutorial's copy with a finger of its own: while the overlay is open, the
/// finger goes down for one frame of `frameSeconds` and up for the next. True when it tapped.
bool TapTutorialStep(float frameSeconds);
