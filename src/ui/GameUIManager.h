#pragma once
// The race scene's box manager. The race flow starts it when the scene's objects are created;
// the race can start once the HUD and the countdown exist, while the other boxes keep coming one
// per frame. It also owns the race's small notice, the DialogBox.
#include "data/SceneSingletonBase.h"
#include "engine/Object.h"
#include "ui/UIModuleManager.h"

class DialogBox;

class GameUIManager : public SceneSingletonBase<GameUIManager, UIModuleManager> {
public:
    engine::Ref<engine::Transform> tranDialog;

    /// The race scene starts: its boxes begin to be made.
    void Init();

protected:
    std::vector<Entry> CreationOrder() const override { return OrderFromTable(false); }
    void AfterBoxCreated(UISceneModuleType t) override;
};
