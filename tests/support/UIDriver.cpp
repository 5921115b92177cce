/*
 * Plays the UI from a test by feeding Input and running engine frames. Each driven frame calls
 * Input::BeginFrame first, then puts in its event if it has one, then runs Engine::Frame. Find
 * goes from the current module manager to a box and on to a path under it, and a missing link
 * gives null, which the readers of text, picture and visibility turn into an empty string or
 * false. Tap joins both halves: it finds the object, checks by raycast that a touch would land on
 * it, and only then sends the finger.
 */
#include "support/UIDriver.h"

#include "data/GlobalConst.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/ui/UIControls.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UISystem.h"
#include "ui/LoadingPage.h"
#include "ui/UIBoxBase.h"
#include "ui/UIManager.h"
#include "ui/UIModuleManager.h"

using engine::Input;

namespace kr_test {

void UIDriver::Frames(int n) {
    for (int i = 0; i < n; ++i) {
        Input::BeginFrame();
        engine::Engine::Frame(frameSeconds);
    }
}

bool UIDriver::RunUntil(const std::function<bool()>& done, float maxSeconds) {
    const double end = engine::Time::time() + maxSeconds;
    // The condition is tested before the time limit, so one that already holds runs no frame, and
    // one that comes true in the last frame still counts.
    while (!done()) {
        if (engine::Time::time() >= end) return false;
        Frames(1);
    }
    return true;
}

void UIDriver::Wait(float seconds) {
    const double end = engine::Time::time() + seconds;
    while (engine::Time::time() < end)
        Frames(1);
}

bool UIDriver::LoadMenuScene(UISceneModuleType box, float maxSeconds) {
    // LoadScene takes no arguments, so the scene and the box to open are set in GlobalConst before
    // the call.
    GlobalConst::SceneName = SceneType::UIScene;
    GlobalConst::ShowModuleType = box;
    LoadingPage::Instance()->LoadScene();
    return RunUntil(
        [] {
            // The manager is tested for null first, as this runs on frames when it may not exist
            // yet.
            return UIManager::Instance && UIManager::Instance->allBoxesCreated() &&
                   !LoadingPage::Instance()->isLoading;
        },
        maxSeconds);
}

UIBoxBase* UIDriver::Box(UISceneModuleType t) const {
    UIModuleManager* m = UIModuleManager::Current();
    return m ? m->GetBox(t) : nullptr;
}

UISceneModuleType UIDriver::CurrentModule() const {
    UIModuleManager* m = UIModuleManager::Current();
    // With no manager the answer is MainInterface too, so that value alone does not prove that a
    // menu is up.
    return m ? m->curBoxType : UISceneModuleType::MainInterface;
}

engine::Transform* UIDriver::Find(UISceneModuleType box, const std::string& path) const {
    UIBoxBase* b = Box(box);
    if (!b) return nullptr;
    return path.empty() ? b->transform() : b->transform()->Find(path);
}

engine::UIButton* UIDriver::FindButton(UISceneModuleType box, const std::string& path) const {
    engine::Transform* t = Find(box, path);
    return t ? t->gameObject()->GetComponent<engine::UIButton>() : nullptr;
}

std::string UIDriver::Text(UISceneModuleType box, const std::string& path) const {
    engine::Transform* t = Find(box, path);
    if (!t) return {};
    auto* l = t->gameObject()->GetComponent<engine::UILabel>();
    if (!l) {
        if (engine::Transform* inner = t->Find("Label"))
            l = inner->gameObject()->GetComponent<engine::UILabel>();
    }
    return l ? l->text() : std::string();
}

std::string UIDriver::Sprite(UISceneModuleType box, const std::string& path) const {
    engine::Transform* t = Find(box, path);
    auto* s = t ? t->gameObject()->GetComponent<engine::UISprite>() : nullptr;
    return s ? s->spriteName() : std::string();
}

bool UIDriver::Shown(UISceneModuleType box, const std::string& path) const {
    engine::Transform* t = Find(box, path);
    return t && t->gameObject()->activeInHierarchy();
}

engine::Vector2 UIDriver::CentreOf(const engine::Transform* t) const {
    engine::Vector2 centre(t->position());
    // A touch area need not be centred on its object. One from (0, -40) to (200, 40) has its local
    // centre at (100, 0); on an unscaled, unrotated object at (50, 20) the tap goes to (150, 20).
    // The w of 1 lets the matrix add the position.
    if (auto* area = t->gameObject()->GetComponent<engine::UITouchArea>()) {
        engine::Vector2 mn, mx;
        area->LocalRect(mn, mx);
        const engine::Vector3 local((mn + mx) * 0.5f, 0.0f);
        centre = engine::Vector2(t->localToWorldMatrix() * engine::Vector4(local, 1.0f));
    }
    return centre;
}

engine::GameObject* UIDriver::HitAt(UISceneModuleType box, const std::string& path) const {
    engine::Transform* t = Find(box, path);
    if (!t || !t->gameObject()->activeInHierarchy()) return nullptr;
    return engine::UISystem::Raycast(engine::Screen::DesignToScreen(CentreOf(t)));
}

bool UIDriver::Tap(UISceneModuleType box, const std::string& path) {
    engine::Transform* t = Find(box, path);
    // The raycast must return this very object; a hit on a cover, or on a child of it, refuses the
    // tap before any input is sent.
    if (!t || HitAt(box, path) != t->gameObject()) return false;
    TapAt(CentreOf(t));
    return true;
}

void UIDriver::TapAt(engine::Vector2 design) {
    const engine::Vector2 screen = engine::Screen::DesignToScreen(design);
    // Each tap takes a new finger number (1, 2, 3 and on), so it is never the continuation of an
    // earlier touch.
    const int finger = finger_++;
    Input::BeginFrame();
    Input::TouchDown(finger, screen);
    engine::Engine::Frame(frameSeconds);
    Input::BeginFrame();
    Input::TouchUp(finger, screen);
    engine::Engine::Frame(frameSeconds);
}

void UIDriver::Press(engine::KeyCode key) {
    Hold(key, true);
    Hold(key, false);
}

// Nothing here lifts the key after the frame, so a hold needs its own later call with false, as
// Press makes.
void UIDriver::Hold(engine::KeyCode key, bool down) {
    Input::BeginFrame();
    Input::SetKey(key, down);
    engine::Engine::Frame(frameSeconds);
}

}  // namespace kr_test
