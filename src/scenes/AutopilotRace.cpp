/*
 * Runs a real race, or one tutorial tap, by pumping engine frames from the caller. The start waits
 * in two bounded loops, for the car and then for the pause to end, while the finger alternates
 * between down and up on successive feeds.
 */
#include "scenes/AutopilotRace.h"

#include "engine/Engine.h"
#include "engine/Input.h"
#include "race/GameData.h"
#include "race/PlayerCarControl.h"
#include "ui/LoadingPage.h"
#include "ui/UIGuideControllor.h"

PlayerCarControl* StartAutopilotRace(PlayerData::GameMode mode, int level, int model, float frameSeconds,
                                     bool untilStart) {
    SelectRace(mode, level, model);
    LoadingPage::Instance()->LoadScene();
    for (int i = 0; i < 400 && !PlayerCarControl::Instance.get(); ++i)
        engine::Engine::Frame(frameSeconds);
    if (!SeatAutopilot()) return nullptr;
    if (untilStart) {
        // The car is returned even if the game is still paused after the 600 frames.
        for (int i = 0; i < 600 && GameData::Instance->IsPause(); ++i)
            engine::Engine::Frame(frameSeconds);
    }
    return PlayerCarControl::Instance.get();
}

bool TutorialFinger::Feed() {
    // A finger of its own, apart from the mouse and any real finger.
    constexpr int kFinger = 9001;
    // The lift comes before the overlay is looked up, so the finger is raised even if the overlay
    // closed meanwhile.
    if (down_) {
        engine::Input::TouchUp(kFinger, at_);
        down_ = false;
        return true;
    }
    UIGuideControllor* guide = UIGuideControllor::Instance.get();
    if (!guide || !guide->isOpen || !guide->CopyButton(guide->curStep)) return false;
    at_ = engine::Screen::DesignToScreen(guide->CopyCentre());
    engine::Input::TouchDown(kFinger, at_);
    down_ = true;
    return true;
}

bool TapTutorialStep(float frameSeconds) {
    TutorialFinger finger;
    engine::Input::BeginFrame();
    if (!finger.Feed()) return false;
    engine::Engine::Frame(frameSeconds);
    engine::Input::BeginFrame();
    // The finger is local, so this second feed has to lift it before the function returns.
    finger.Feed();
    engine::Engine::Frame(frameSeconds);
    engine::Input::BeginFrame();
    return true;
}
