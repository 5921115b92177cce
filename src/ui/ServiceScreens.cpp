#include "ui/ServiceScreens.h"

#include "engine/GameObject.h"
#include "engine/ui/UIWidget.h"
#include "services/AdManager.h"
#include "ui/HouseAdView.h"
#include "ui/SandboxStoreSheet.h"
#include "ui/UIKit.h"
#include "ui/UILayers.h"

namespace {

/// A dark pill with the message, on the overlay layer so that it shows over any box.
engine::GameObject* BuildNoVideoNotice(engine::Transform* parent) {
    engine::GameObject* hint = uikit::Node(parent, "CoinLessHint");
    hint->AddComponent<engine::UIPanel>()->sortingOrder = 200;
    uikit::Sprite(hint->transform(), "Plate", "bar_bg", {0, 0}, {560, 76}, true);
    uikit::Label(hint->transform(), "Text", "No video is ready yet. Try again soon!", 30, {0, 2});
    hint->SetLayerRecursively(UILayers::kOverlay);
    hint->SetActive(false);
    return hint;
}

}  // namespace

void InstallServiceScreens() {
    // Once for the run (a reset world, as the tests make, gets them again).
    static engine::Ref<engine::GameObject> installed;
    if (installed) return;
    engine::GameObject* go = engine::GameObject::Create("ServiceScreens");
    installed = go;
    engine::GameObject::DontDestroyOnLoad(go);
    engine::Transform* t = go->transform();
    AdManager::CoinLessHint = BuildNoVideoNotice(t);
    if (!HouseAdView::Instance) HouseAdView::Install(t);
    SandboxStoreSheet::Install(t);
}
