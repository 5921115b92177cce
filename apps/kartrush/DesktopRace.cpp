/*
 * Times a race in game time and opens one chosen box over it. Each frame, Update compares the
 * controller's object with the remembered one; a different one means a new race scene and restarts
 * the clocks, where -1 stands for "not started".
 */
#include "DesktopRace.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "race/GameController.h"
#include "race/GameData.h"
#include "ui/RaceBoxes.h"

DesktopRace* DesktopRace::Create() {
    engine::GameObject* go = engine::GameObject::Create("DesktopRace");
    engine::GameObject::DontDestroyOnLoad(go);
    auto* d = go->AddComponent<DesktopRace>();
    Instance = d;
    return d;
}

void DesktopRace::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

double DesktopRace::raceTime() const {
    return raceStart_ < 0.0 ? -1.0 : engine::Time::time() - raceStart_;
}

double DesktopRace::shownTime() const {
    return shownAt_ < 0.0 ? -1.0 : engine::Time::time() - shownAt_;
}

void DesktopRace::Update() {
    // A new race scene: start its clock.
    if (GameController::Instance && sceneMarker_.get() != GameController::Instance->gameObject()) {
        sceneMarker_ = GameController::Instance->gameObject();
        raceStart_ = engine::Time::time();
        runningSince_ = shownAt_ = -1.0;
    }
    if (!GameController::Instance) raceStart_ = -1.0;

    const GameData* data = GameData::Instance.get();
    if (showBox.empty() || shownAt_ >= 0.0 || !data) return;
    // The wait counts from the first unpaused frame, and a later pause does not stop it: unpaused
    // at 5.0 s, the box opens on the first frame at or after 7.0 s.
    if (runningSince_ < 0.0 && !data->IsPause()) runningSince_ = engine::Time::time();
    if (runningSince_ >= 0.0 && engine::Time::time() - runningSince_ >= kShowAfterStart) {
        if (!ShowRaceBox(showBox)) engine::Log::Errorf("no race box {} to show", showBox);
        // Set even when the box could not be opened, so there is one try per race scene.
        shownAt_ = engine::Time::time();
    }
}
