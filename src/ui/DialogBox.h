#pragma once
// The race's small notice ("Not enough jewels", "No video is ready"): it slides in, stays for a
// while and goes away by itself, or when tapped.
#include <string>

#include "data/SceneSingletonBase.h"
#include "engine/Component.h"
#include "engine/GameObject.h"

namespace engine {
class UILabel;
}

class DialogBox : public SceneSingletonBase<DialogBox> {
public:
    engine::Ref<engine::GameObject> goBgImageBtn;
    engine::UILabel* TextInfo = nullptr;
    /// Seconds left on show.
    float TimeHideTime = 2.0f;

    void Init();
    void ShowDialog(const std::string& text, float time = 2.0f);
    void Hide();
    void OnButtonClick();
    /// The notice's object (on the top tier, parked out of view).
    static engine::GameObject* Build(engine::Transform* parent);

private:
    engine::Routine TimeHide();
};
