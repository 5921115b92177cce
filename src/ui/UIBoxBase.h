#pragma once
// A box: one screen or dialog bound to a UISceneModuleType. Its manager opens it (Show) and it
// closes itself (Hide, then the manager's HideModule). The base Show activates the box.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "ui/UISceneModuleType.h"

class UIBoxBase : public engine::Component {
public:
    /// The module that was current when this box was last opened.
    UISceneModuleType preBoxType = UISceneModuleType::MainInterface;

    /// The module this box serves.
    virtual UISceneModuleType moduleType() const = 0;
    virtual void Init() {}
    virtual void Show() { gameObject()->SetActive(true); }
    virtual void Hide() {}
    virtual void Back() {}
};
