#pragma once
// The tutorial overlay. For now a step answers itself one frame after it opens, as if the player
// tapped the highlighted button: the overlay closes, the button's action runs (the use-item
// step uses the held item) and the race resumes. The overlay's copies, hand and bubble come with
// the tutorial.
#include "data/SceneSingletonBase.h"
#include "progress/UIGuideType.h"
#include "ui/UIBoxBase.h"

class UIGuideControllor : public SceneSingletonBase<UIGuideControllor, UIBoxBase> {
public:
    /// The step on show, the last bubble shown, and the steps opened in this scene.
    UIGuideType curStep = UIGuideType::GamePlayerUIShowTextGuide;
    int bubbleId = 0;
    int showCount = 0;

    UISceneModuleType moduleType() const override { return UISceneModuleType::UIGuide; }
    using UIBoxBase::Hide;
    using UIBoxBase::Show;
    void Show(UIGuideType step);
    void ShowBubbleTipByID(int id) { bubbleId = id; }
    void Hide(UIGuideType step);

private:
    engine::Routine Answer(UIGuideType step);
};
