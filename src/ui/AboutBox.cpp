/*
 * Shows one page for two uses, "About" and "More games", from a single object that is built on
 * first opening and kept across scenes. Open goes through Get and Show, which sets the texts,
 * shows the page and takes the back key away from the shared PublicSceneObject. The OK button and
 * the keys read in Update both end in Hide, which starts GiveBackKey to return the key a frame
 * later.
 */
#include "ui/AboutBox.h"

#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Transform.h"
#include "engine/ui/UIControls.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "ui/LoadingPage.h"
#include "ui/PlatformSetting.h"
#include "ui/PublicSceneObject.h"
#include "ui/UIKit.h"
#include "ui/UILayers.h"

using engine::GameObject;
using engine::KeyCode;

namespace {

constexpr const char* kObjectName = "AboutBox";
constexpr engine::Vector2 kPanelSize{760, 500};
constexpr engine::Vector2 kTextPos{0, -20};
constexpr engine::Vector2 kTextArea{680, 170};
constexpr engine::Vector2 kOkPos{0, -180};
constexpr engine::Vector2 kOkSize{240, 84};

// Filled by Get once the page is built. Close and IsOpen read it directly, so asking about a box
// that was never opened does not create one.
engine::Ref<AboutBox> g_box;

}  // namespace

AboutBox* AboutBox::Get() {
    if (AboutBox* box = g_box.get()) return box;
    GameObject* go = GameObject::Create(kObjectName);
    GameObject::DontDestroyOnLoad(go);
    auto* box = go->AddComponent<AboutBox>();
    box->Build();
    g_box = box;
    return box;
}

void AboutBox::Build() {
    LoadingPage::OverlayCamera();
    GameObject* page = uikit::Node(transform(), "Page");
    engine::Transform* p = page->transform();
    // Dims the game behind and takes every touch that misses the panel.
    engine::UISprite* dim = uikit::Sprite(p, "Dim", "mask_plate", {0, 0}, {8000, 4000}, true);
    // The sprite is far larger than the 760 by 500 panel, so touches around the panel land on it.
    dim->gameObject()->AddComponent<engine::UITouchArea>();
    dim->gameObject()->AddComponent<engine::UIEventListener>();
    engine::Transform* panel = uikit::Panel(p, kPanelSize, "About");
    uikit::Label(panel, "Name", PlatformSetting::AppName(), 64, {0, 150}, uikit::kTextGold);
    uikit::Label(panel, "Version", "Version " + engine::Application::version, 26, {0, 100});
    uikit::TextBlock(panel, "Text", "", 28, kTextPos, kTextArea);
    uikit::Button(panel, "OkBtn", uikit::kGreen, kOkPos, kOkSize, "OK", 36, [] { AboutBox::Close(); });
    // Set after the whole page is built, because the layer is applied to the children that exist
    // at this moment.
    page->SetLayerRecursively(UILayers::kLoading);
    // Only the page is switched off. The root object stays active, so Update and the coroutine
    // started by Hide can still run.
    page->SetActive(false);
}

void AboutBox::Open(bool moreGames) {
    Get()->Show(moreGames);
}

void AboutBox::Close() {
    if (AboutBox* box = g_box.get()) box->Hide();
}

bool AboutBox::IsOpen() {
    const AboutBox* box = g_box.get();
    return box && box->open_;
}

void AboutBox::Show(bool moreGames) {
    engine::Transform* page = transform()->Find("Page");
    // These paths must match the node names given in Build. The texts are set on every opening
    // because both uses share the same labels.
    uikit::SetText(page, "Panel/Title/Text", moreGames ? "More games" : "About");
    uikit::SetText(page, "Panel/Text",
                   moreGames
                       ? "More games are on their way.\nThank you for racing with us!"
                       : "Every kart, track, picture and sound of this game is made by its own code.\n\n"
                         "Steer with the arrows or A and D, use items with Up or Space, pause with Esc.");
    page->gameObject()->SetActive(true);
    // Opening an open box only changes its texts. Saving the flag again would read the false
    // written here and lose the value found at the first opening.
    if (!open_) {
        // The back key closes this page, not the box below it.
        PublicSceneObject* keys = PublicSceneObject::Instance();
        backKeyWas_ = keys->isReceiveAndroidBackKeyEvent;
        keys->isReceiveAndroidBackKeyEvent = false;
        StopCoroutine("GiveBackKey");
    }
    open_ = true;
}

void AboutBox::Hide() {
    // A second close, such as a key and the OK button in one frame, must not start another
    // GiveBackKey.
    if (!open_) return;
    open_ = false;
    transform()->Find("Page")->gameObject()->SetActive(false);
    // Next frame, so that the key that closed the page does not reach the box below.
    StartCoroutine(GiveBackKey(), "GiveBackKey");
}

// Writes back the saved value, not simply true, so a back key that was already off before the
// opening stays off.
engine::Routine AboutBox::GiveBackKey() {
    co_await engine::NextFrame();
    PublicSceneObject::Instance()->isReceiveAndroidBackKeyEvent = backKeyWas_;
}

void AboutBox::Update() {
    if (!open_) return;
    if (engine::Input::GetKeyDown(KeyCode::Escape) || engine::Input::GetKeyDown(KeyCode::Return) ||
        engine::Input::GetKeyDown(KeyCode::Space))
        Hide();
}
