#pragma once
// The menu scene's box manager. Its boxes are created one per frame once the scene starts; the
// menu is usable as soon as the level briefing exists, while the rest keep coming.
#include "data/SceneSingletonBase.h"
#include "ui/UIModuleManager.h"

class UIManager : public SceneSingletonBase<UIManager, UIModuleManager> {
public:
    void Start() override;

protected:
    std::vector<Entry> CreationOrder() const override { return OrderFromTable(true); }
    void AfterBoxCreated(UISceneModuleType t) override;
};
