/*
 * Builds a scene's boxes one after another in a coroutine, then tracks which module is current as
 * they open and close. StartBoxCreation resets the state and starts UIBoxInit, which makes the
 * dimming mask first and then spawns, parks and initialises the boxes that CreationOrder lists.
 * From there ShowModule and HideModule keep curBoxType, the touch tier and the mask in step, with
 * preBoxType in the box as the way back. GetBox gives null until a box is made, so its result is
 * tested before use.
 */
#include "ui/UIModuleManager.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Pool.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "ui/EventLayerController.h"
#include "ui/GameUIManager.h"
#include "ui/PropertyDisplayControllor.h"
#include "ui/PublicSceneObject.h"
#include "ui/TranslucentUIMaskManager.h"
#include "ui/UIManager.h"

namespace {
constexpr float kMaskFadeSeconds = 0.3f;
}

// Both managers can be alive at once, and then the active scene's name decides: "GameScene" gives
// the race manager, while any other scene, or none, gives the menu's.
UIModuleManager* UIModuleManager::Current() {
    GameUIManager* race = GameUIManager::Instance.get();
    UIManager* menu = UIManager::Instance.get();
    if (race && menu) {
        const engine::Scene* scene = engine::SceneManager::GetActiveScene();
        const bool inRace = scene && scene->name() == "GameScene";
        return inRace ? static_cast<UIModuleManager*>(race) : menu;
    }
    if (race) return race;
    return menu;
}

void UIModuleManager::OnEnable() {
    BindBackKey();
}

// Runs from OnEnable and again from StartBoxCreation, so it clears the earlier handlers before
// adding its own; otherwise one press could call Back() twice. The handler holds a Ref and tests
// it, because it can outlive this manager.
void UIModuleManager::BindBackKey() {
    PublicSceneObject* keys = PublicSceneObject::Instance();
    keys->ClearAndroidBackKeyEvent();
    backKeyHandler_ = keys->AddAndroidBackKeyEvent([ref = engine::Ref<UIModuleManager>(this)] {
        if (ref) ref->AndroidBackOnClick();
    });
}

engine::Transform* UIModuleManager::CanvasOf(Canvas c) const {
    switch (c) {
        case Canvas::UICanvas:
            return UICanvas.get();
        case Canvas::FirstCanvas:
            return FirstCanvas.get();
        case Canvas::SecondCanvas:
            return SecondCanvas.get();
        case Canvas::ThirdCanvas:
            return ThirdCanvas.get();
        case Canvas::None:
            break;
    }
    return nullptr;
}

// A step of 0 means the scene does not create the module, so its row is dropped. The rest go by
// step, not by enum value: in the menu UIGuide (value 60, step 3) comes before PropertyDisplay
// (value 2, step 4).
std::vector<UIModuleManager::Entry> UIModuleManager::OrderFromTable(bool menuScene) {
    std::vector<std::pair<int, Entry>> steps;
    for (int i = 0; i < kUISceneModuleTypeCount; ++i) {
        const auto t = static_cast<UISceneModuleType>(i);
        const UIModuleInfo& info = ModuleInfo(t);
        const int step = menuScene ? info.menuStep : info.raceStep;
        if (step > 0) steps.push_back({step, {t, menuScene ? info.menuCanvas : info.raceCanvas}});
    }
    std::sort(steps.begin(), steps.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Entry> out;
    for (const auto& s : steps)
        out.push_back(s.second);
    return out;
}

void UIModuleManager::StartBoxCreation() {
    created_ = false;
    boxes_ = {};
    EventLayerController::Init();
    BindBackKey();
    StartCoroutine(UIBoxInit(), "UIBoxInit");
}

engine::Transform* UIModuleManager::CreateUIBox(const char* name, engine::Transform* parent) {
    if (!spUIModules) spUIModules = &engine::PoolManager::Pools("UIModulesPool");
    if (!engine::Templates::Has(name)) return nullptr;
    engine::GameObject* go =
        spUIModules->Spawn(name, engine::Vector3(0.0f), engine::Quaternion(1, 0, 0, 0), parent);
    if (!go) return nullptr;
    go->transform()->SetLocalPosition(engine::Vector3(0.0f));
    go->SetActive(false);
    return go->transform();
}

engine::Routine UIModuleManager::UIBoxInit() {
    co_await engine::EndOfFrame();
    engine::GameObject* mask = TranslucentUIMaskManager::Build(transform());
    tranUIMask = mask->transform();
    mask->GetComponent<TranslucentUIMaskManager>()->Init();
    co_await engine::EndOfFrame();
    const std::vector<Entry> order = CreationOrder();
    for (size_t i = 0; i < order.size(); ++i) {
        const Entry& e = order[i];
        engine::Transform* t = CreateUIBox(ModuleName(e.module), CanvasOf(e.canvas));
        UIBoxBase* box = t ? t->gameObject()->GetComponent<UIBoxBase>() : nullptr;
        if (box) {
            boxes_[static_cast<size_t>(e.module)] = box;
            box->Init();
        } else if (t) {
            engine::Log::Errorf("box template {} has no box component", ModuleName(e.module));
        }
        // Runs even when no box was made for the entry, so UIManager sets its ready flags once
        // LevelInfo's turn comes, with or without a template.
        AfterBoxCreated(e.module);
        // A module without a template costs no frame; the last box does not wait either.
        if (box && i + 1 < order.size()) co_await engine::EndOfFrame();
    }
    created_ = true;
}

void UIModuleManager::ShowModule(UISceneModuleType t) {
    // The property bar opens beside the current module, so curBoxType, the touch tier and the mask
    // stay as they are.
    if (t == UISceneModuleType::PropertyDisplay) {
        if (UIBoxBase* bar = GetBox(t)) bar->Show();
        return;
    }
    UIBoxBase* box = GetBox(t);
    // Must come before curBoxType is overwritten. Opening LevelInfo over LevelSelect stores
    // LevelSelect here, and HideModule(LevelInfo) makes it current again.
    if (box) box->preBoxType = curBoxType;
    curBoxType = t;
    EventLayerController::SetEventLayer(t);
    if (TranslucentUIMaskManager::Instance)
        TranslucentUIMaskManager::Instance->Show(curBoxType, kMaskFadeSeconds);
    if (box) box->Show();
    PropertyDisplayControllor::FollowTopBox(t);
}

void UIModuleManager::HideModule(UISceneModuleType t) {
    if (t == UISceneModuleType::PropertyDisplay) {
        if (UIBoxBase* bar = GetBox(t)) bar->Hide();
    } else if (UIBoxBase* box = GetBox(t)) {
        curBoxType = box->preBoxType;
    }
    EventLayerController::SetEventLayer(curBoxType);
    if (TranslucentUIMaskManager::Instance)
        TranslucentUIMaskManager::Instance->Show(curBoxType, kMaskFadeSeconds);
    PropertyDisplayControllor::FollowTopBox(t);
}

void UIModuleManager::AndroidBackOnClick() {
    if (UIBoxBase* box = GetBox(curBoxType)) box->Back();
}

// Looks one step back through the preBoxType that ShowModule stored: with UIGuide opened over
// LevelSelect the answer is LevelSelect. If the guide's box is not made yet, the answer is UIGuide
// itself.
UISceneModuleType UIModuleManager::VisibleBoxType() const {
    if (curBoxType != UISceneModuleType::UIGuide) return curBoxType;
    const UIBoxBase* guide = GetBox(UISceneModuleType::UIGuide);
    return guide ? guide->preBoxType : curBoxType;
}
