#pragma once
// Opens and closes the race scene's boxes by module. For now the boxes are the children the scene
// builder placed under the manager; Init readies and parks them. The chain of open boxes lives in
// the boxes: each remembers the module that was current when it opened.
#include <array>

#include "data/SceneSingletonBase.h"
#include "engine/Component.h"
#include "ui/UIBoxBase.h"

class GameUIManager : public SceneSingletonBase<GameUIManager> {
public:
    UISceneModuleType curBoxType = UISceneModuleType::GamePlayerUI;

    /// Collects, initialises and parks the boxes; the UI is then ready.
    void Init();
    void ShowModule(UISceneModuleType boxType);
    /// Bookkeeping after a box closed itself.
    void HideModule(UISceneModuleType boxType);
    void AndroidBackOnClick();
    UIBoxBase* GetBox(UISceneModuleType t) const { return boxes_[static_cast<size_t>(t)]; }

private:
    std::array<UIBoxBase*, kUISceneModuleTypeCount> boxes_{};
};
