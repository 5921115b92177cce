#pragma once
// The loading page, kept across scenes: every scene change goes through it. It loads the scene
// named by GlobalConst::SceneName in the background, waits until the scene reports ready, then
// opens the scene's first box and (in the race) starts the race flow and its music.
#include <memory>

#include "data/MonoSingletonBase.h"
#include "engine/Scene.h"
#include "ui/UISceneModuleType.h"

class LoadingPage : public MonoSingletonBase<LoadingPage> {
public:
    /// Seconds between the checks of the scene's ready flags.
    static constexpr float kPollSeconds = 0.2f;

    bool isLoading = false;
    /// Scenes handed over so far.
    int loadCount = 0;

    void LoadScene();

private:
    engine::Routine LoadRoutine();
};
