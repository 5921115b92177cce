#pragma once
// Drives the UI the way a player does: finds a button by its path under a box, taps it through the
// same touch path a finger takes (the UI cameras decide whether the tap lands), presses keys,
// advances frames, and reads the current module and label texts.
//
//   kr_test::UIDriver ui;
//   ASSERT_TRUE(ui.RunUntil([&] { return ui.CurrentModule() == UISceneModuleType::GamePlayerUI; }, 10));
//   EXPECT_TRUE(ui.Tap(UISceneModuleType::GamePlayerUI, "PauseBtn"));
//   EXPECT_EQ(ui.CurrentModule(), UISceneModuleType::GamePause);
#include <functional>
#include <string>

#include "engine/Input.h"
#include "engine/Math.h"
#include "ui/UISceneModuleType.h"

namespace engine {
class GameObject;
class UIButton;
class UILabel;
class Transform;
}  // namespace engine

class UIBoxBase;

namespace kr_test {

class UIDriver {
public:
    /// Seconds of one frame (the game's 30 frames per second by default).
    float frameSeconds = 1.0f / 30.0f;

    void Frames(int n);
    /// Runs frames until `done` holds, at most `maxSeconds` of game time; returns done().
    bool RunUntil(const std::function<bool()>& done, float maxSeconds);
    /// Runs `seconds` of game time.
    void Wait(float seconds);
    /// Loads the menu scene through the loading page, opening `box` (the main menu by default),
    /// and runs until every box is made and the page has handed over; false when it never came.
    bool LoadMenuScene(UISceneModuleType box = UISceneModuleType::MainInterface, float maxSeconds = 30.0f);

    /// The current scene's box of a module, or null.
    UIBoxBase* Box(UISceneModuleType t) const;
    /// The current module of the current scene's manager.
    UISceneModuleType CurrentModule() const;
    engine::Transform* Find(UISceneModuleType box, const std::string& path) const;
    engine::UIButton* FindButton(UISceneModuleType box, const std::string& path) const;
    /// The text of the label at `path` (or of the label child "Label" of a button there).
    std::string Text(UISceneModuleType box, const std::string& path) const;
    /// The picture of the sprite at `path` ("" when there is none).
    std::string Sprite(UISceneModuleType box, const std::string& path) const;
    /// Whether the object at `path` is shown (active in the hierarchy).
    bool Shown(UISceneModuleType box, const std::string& path) const;

    /// Taps the button at `path`: a finger goes down on its centre, a frame passes, the finger
    /// lifts, a frame passes. False (and nothing pressed) when the tap would not land on it:
    /// missing, hidden, covered, or on a tier that does not take touches now.
    bool Tap(UISceneModuleType box, const std::string& path);
    /// A tap at a point of the design space (origin at the centre, y up).
    void TapAt(engine::Vector2 design);
    /// The object a tap at the centre of `path` would land on (null when none).
    engine::GameObject* HitAt(UISceneModuleType box, const std::string& path) const;
    /// Presses and releases a key over two frames.
    void Press(engine::KeyCode key);
    /// Holds a key down (true) or releases it, for one frame.
    void Hold(engine::KeyCode key, bool down);

private:
    engine::Vector2 CentreOf(const engine::Transform* t) const;
    int finger_ = 1;
};

}  // namespace kr_test
