#pragma once
// A race with a player of its own and no screen: the autopilot in the player's seat and a stand-in
// for the player's answers to what the race asks (the revival offer, the gift box's offer, the
// tutorial's steps). The simulator races this way; programs with the screens seat the same
// autopilot and answers (scenes/AutopilotRace.h).
//
// The stand-in answers at the frames a player of the game does (the simulator's races are the
// game's, to the step): the loading page's pace before the hand-over, a tap of two frames (finger
// down, up) for a tutorial step, an offer answered after the frame it opened in.
//
//   SelectRace(PlayerData::GameMode::Level, 7, 0);
//   HeadlessRace::Load();
//   while (!HeadlessRace::Over()) {
//       if (!HeadlessRace::AnswerTutorialStep(dt)) engine::Engine::Frame(dt);
//       SeatAutopilot();
//       HeadlessRace::AnswerGiftOffer();
//   }
#include "engine/ChangeEvent.h"
#include "engine/Component.h"
#include "progress/PlayerData.h"

class PlayerCarControl;

/// Answers the revival offer the moment it shows, in the frame after it came: given up (or,
/// with `revive`, taken).
class RaceBoxAnswers : public engine::Component {
public:
    bool revive = false;
    /// Offers answered each way.
    int revivesTaken = 0;
    int revivesDeclined = 0;

    void Update() override;
};

/// Puts the autopilot and the box answers in the player's seat (once the player's car is there);
/// the answers, or nullptr without a player's car.
RaceBoxAnswers* SeatAutopilot();

/// Selects `mode` (and `level` in level mode) and, when above 0, the kart `model` in the record,
/// and the race scene as the scene the loading page loads next.
void SelectRace(PlayerData::GameMode mode, int level, int model);

namespace HeadlessRace {

/// Seconds a loading page takes before it hands a new race over: its bar's 60 frames, then 0.2 s,
/// then the scene's ready flag asked every 0.2 s.
constexpr float kPollSeconds = 0.2f;

/// Loads the race scene the record selects (the race scene alone, RegisterRaceScene) at the
/// game's loading page's pace and starts the race as that page does, with no page.
void Load();
/// The tutorial's step the race waits for, tapped as a player's finger does (down for one frame
/// of `frameSeconds`, up for the next, then the step's action); true when it tapped.
bool AnswerTutorialStep(float frameSeconds);
/// The gift box's offer, answered after the frame it opened in: a free gift is taken (its wave of
/// fly bombs; the store's goods need the game's services), a paid one passed; true when it
/// answered.
bool AnswerGiftOffer();
/// The race handed over to its result.
bool Over();

}  // namespace HeadlessRace
