/*
 * Builds a button and a hint under one hidden node, and decides anew each frame whether they show.
 * The button and the Enter key both end in StartRace, which writes the mode and level to the
 * player record before the loading page takes over.
 */
#include "MenuFallback.h"

#include <string>

#include "data/GlobalConst.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/ui/UIControls.h"
#include "progress/PlayerData.h"
#include "ui/LoadingPage.h"
#include "ui/UIKit.h"
#include "ui/UILayers.h"
#include "ui/UIManager.h"

namespace {
constexpr engine::Vector2 kButtonPos{0, -250};
constexpr engine::Vector2 kButtonSize{320, 96};
}  // namespace

MenuFallback* MenuFallback::Create() {
    engine::GameObject* go = engine::GameObject::Create("MenuFallback");
    engine::GameObject::DontDestroyOnLoad(go);
    auto* m = go->AddComponent<MenuFallback>();
    m->Build();
    return m;
}

// Update looks the node up by the name "Root" and uses it without a null check, so the name must
// stay the same in both places.
void MenuFallback::Build() {
    engine::GameObject* root = uikit::Node(transform(), "Root");
    uikit::Button(root->transform(), "RaceBtn", uikit::kGreen, kButtonPos, kButtonSize, "Race!", 44,
                  [this] { StartRace(); });
    uikit::Label(root->transform(), "Hint", "Enter to race", 26, {0, kButtonPos.y - 70});
    root->SetLayerRecursively(UILayers::kUI);
    root->SetActive(false);
}

void MenuFallback::Update() {
    const engine::Scene* scene = engine::SceneManager::GetActiveScene();
    const UIManager* menu = UIManager::Instance.get();
    // A missing main menu box means something only once all boxes are created, so that test comes
    // before GetBox.
    const bool wanted = scene && scene->name() == SceneTypeName(SceneType::UIScene) && menu &&
                        menu->allBoxesCreated() && !menu->GetBox(UISceneModuleType::MainInterface) &&
                        menu->curBoxType == UISceneModuleType::MainInterface && LoadingPage::HasInstance() &&
                        !LoadingPage::Instance()->isLoading;
    engine::Transform* root = transform()->Find("Root");
    if (root->gameObject()->activeSelf() != wanted) root->gameObject()->SetActive(wanted);
    if (wanted && engine::Input::GetKeyDown(engine::KeyCode::Return)) StartRace();
}

void MenuFallback::StartRace() {
    // Update already tests this for the key, but a click on the button comes straight here, and a
    // second load must not start during the first.
    if (LoadingPage::Instance()->isLoading) return;
    PlayerData& record = PlayerData::Instance();
    record.SetGameMode(PlayerData::GameMode::Level);
    record.SetSelectedLevel(record.GetCurrentChallengeLevel());
    // LoadScene takes no argument, so the target scene is set before the call.
    GlobalConst::SceneName = SceneType::GameScene;
    LoadingPage::Instance()->LoadScene();
}
