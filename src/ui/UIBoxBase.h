#pragma once
// A box: one screen or dialog bound to a UISceneModuleType. Its scene's manager creates it once,
// parks it inactive, and opens it with ShowModule; the box closes itself.
//
// The closing convention every box follows: its Hide() calls the base Hide() (which starts the
// hide animation, or leaves a box without one as it is), deactivates itself if it has no
// animation, and then tells its manager with HideModule(own module), which only restores the
// current module, the touch tier and the dimming. Close buttons and Back() play a click sound
// and call Hide().
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "ui/UISceneModuleType.h"

namespace engine {
class UIButton;
enum class KeyCode;
}  // namespace engine

/// The operations every box offers, in this order.
class UIBase : public engine::Component {
public:
    /// Once, right after the box was created.
    virtual void Init() = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    /// The back key (Escape, the phone's back button) while this box is current.
    virtual void Back() = 0;
};

class UIBoxBase : public UIBase {
public:
    /// The module that was current when this box was last opened; closing it makes that module
    /// current again.
    UISceneModuleType preBoxType = UISceneModuleType::MainInterface;
    /// The box's touchable buttons (filled by Init).
    std::vector<engine::Ref<engine::UIButton>> BoxAllButtonList;

    /// The module this box serves.
    virtual UISceneModuleType moduleType() const = 0;

    /// Collects the buttons that can be touched and registers them for key navigation.
    void Init() override;
    /// Activates the box and starts its show animation.
    void Show() override;
    /// Starts the hide animation; a box without one is left as it is (see the convention above).
    void Hide() override;
    void Back() override {}

    /// Key navigation: a menu key (an arrow, Q or E) before it moves the focus, with the button
    /// focused now (or null). True when the box used it (a carousel turning).
    virtual bool TakeKey(engine::KeyCode /*key*/, engine::UIButton* /*focused*/) { return false; }
    /// The button the focus starts on when the keys first reach this box (null: the first one).
    virtual engine::UIButton* DefaultFocus() { return nullptr; }
    /// Whether Show() shrinks the box to fit the window (uikit::ContentSize): a box laid out on
    /// the screen's edges, or one that follows other boxes' buttons, lays itself out instead.
    virtual bool FitsToWindow() const { return true; }

protected:
    /// The manager of the scene this box lives in is told that the box closed.
    void HideModule();
    /// Opens another module of this box's scene.
    static void ShowModule(UISceneModuleType t);
    /// Hide() for boxes without animation: deactivates and tells the manager.
    void HideNow();

private:
    /// The size the box's content needs (zero: the box does not shrink to the window).
    engine::Vector2 contentSize_{0.0f};
    bool contentMeasured_ = false;
};
