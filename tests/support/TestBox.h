#pragma once
// A box for tests of the box system and of the screens around it: it counts what was asked of
// it, has one button ("OkBtn"), and closes by the convention (without an animation unless asked).
#include "engine/GameObject.h"
#include "ui/UIBoxBase.h"
#include "ui/UIBoxTween.h"
#include "ui/UIKit.h"

namespace kr_test {

class TestBox : public UIBoxBase {
public:
    UISceneModuleType module = UISceneModuleType::MainInterface;
    int inits = 0, shows = 0, backs = 0;
    UISceneModuleType moduleType() const override { return module; }
    void Init() override {
        UIBoxBase::Init();
        ++inits;
    }
    void Show() override {
        UIBoxBase::Show();
        ++shows;
    }
    void Hide() override { HideNow(); }
    void Back() override {
        ++backs;
        Hide();
    }
};

/// Registers a TestBox as the template of `module` (with a UIBoxTween when `tween`).
inline void RegisterTestBox(UISceneModuleType module, bool tween = false) {
    uikit::RegisterBox(module, [module, tween](engine::GameObject* root) {
        uikit::Button(root->transform(), "OkBtn", uikit::kGreen, {0, 0}, {200, 80}, "OK");
        root->AddComponent<TestBox>()->module = module;
        if (tween) root->AddComponent<UIBoxTween>();
    });
}

}  // namespace kr_test
