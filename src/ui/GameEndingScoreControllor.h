#pragma once
// The result screen. For now it marks the hand-over: when it opens, the race is over and its
// result stands in GameData and the race manager. The evaluation and the record update come
// with the level result.
#include "data/SceneSingletonBase.h"
#include "ui/UIBoxBase.h"

class GameEndingScoreControllor : public SceneSingletonBase<GameEndingScoreControllor, UIBoxBase> {
public:
    /// The screen opened in this scene.
    bool isShown = false;

    UISceneModuleType moduleType() const override { return UISceneModuleType::GameEndingScore; }
    void Show() override {
        UIBoxBase::Show();
        isShown = true;
    }
};
