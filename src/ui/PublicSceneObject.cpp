#include "ui/PublicSceneObject.h"

#include "data/GlobalConst.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/render/Camera.h"
#include "engine/Transform.h"
#include "engine/ui/UIControls.h"
#include "engine/ui/UISystem.h"
#include "platform/DeviceInfo.h"
#include "progress/PlayerData.h"
#include "race/GameData.h"
#include "ui/GamePlayerUIControllor.h"
#include "ui/QualitySetting.h"
#include "ui/UILayers.h"

using engine::Input;
using engine::KeyCode;

namespace {

constexpr int kFrameRate = 30;
constexpr float kStickThreshold = 0.4f;

const char* LayerName(int layer) {
    switch (layer) {
        case 5:
            return "UI";
        case 11:
            return "FirstDialog";
        case 12:
            return "SecondDialog";
        case 13:
            return "ThirdDialog";
        case 14:
            return "FourthDialog";
        case 17:
            return "Guide";
        default:
            return "Default";
    }
}

bool AnyDown(std::initializer_list<KeyCode> keys) {
    for (KeyCode k : keys) {
        if (Input::GetKeyDown(k)) return true;
    }
    return false;
}

}  // namespace

void PublicSceneObject::Init() {
    engine::GameObject::DontDestroyOnLoad(gameObject());
    platform::KeepScreenAwake(true);
    QualitySetting::Init();
    engine::Engine::SetTargetFrameRate(kFrameRate);
    // The camera of what lies above every scene's boxes (the video promo, notices, diagnostics).
    engine::Camera* overlay = engine::UISystem::CreateCamera("OverlayCamera", 10, 1 << UILayers::kOverlay,
                                                             1 << UILayers::kOverlay);
    overlay->transform()->SetParent(transform(), true);
}

int PublicSceneObject::AddAndroidBackKeyEvent(AndroidBackKeyEventHandler handler) {
    return AndroidBackKeyEvent.Add([h = std::move(handler)](const std::monostate&) { h(); });
}

void PublicSceneObject::RemoveAndroidBackKeyEvent(int id) {
    AndroidBackKeyEvent.Remove(id);
}

void PublicSceneObject::ClearAndroidBackKeyEvent() {
    AndroidBackKeyEvent.Clear();
}

void PublicSceneObject::RegisterBoxAllButton(const std::vector<engine::Ref<engine::UIButton>>& buttons,
                                             int layerMask) {
    auto& list = layerBtnDic[layerMask];
    list.insert(list.end(), buttons.begin(), buttons.end());
}

void PublicSceneObject::ChangeLayerEvent(int layerMask) {
    StopCoroutine("ShowFocusPoint");
    if (layerMask != 0 && layerBtnDic.count(layerMask))
        StartCoroutine(ShowFocusPoint(layerMask), "ShowFocusPoint");
}

engine::Routine PublicSceneObject::ShowFocusPoint(int layerMask) {
    co_await engine::Wait(0.1f);
    curSelectBtnList.clear();
    for (const auto& b : layerBtnDic[layerMask]) {
        if (b && b->gameObject()->activeInHierarchy()) curSelectBtnList.push_back(b);
    }
    if (curSelectBtnList.empty()) {
        int layer = 0;
        while (layer < 31 && !(layerMask & (1 << layer)))
            ++layer;
        engine::Log::Errorf("{} Layer hasn't any button, please check again!", LayerName(layer));
    }
}

void PublicSceneObject::ChangeScene() {
    StopCoroutine("ShowFocusPoint");
    layerBtnDic.clear();
    curSelectBtnList.clear();
}

bool PublicSceneObject::IsPlayingGame() const {
    const engine::Scene* scene = engine::SceneManager::GetActiveScene();
    if (!scene || scene->name() != SceneTypeName(SceneType::GameScene)) return false;
    const GameData* data = GameData::Instance.get();
    return data && !data->IsPause() && !data->IsWin;
}

void PublicSceneObject::KeyBoardHandle(KeyOrder key) {
    if (!IsPlayingGame()) return;
    GamePlayerUIControllor* hud = GamePlayerUIControllor::Instance.get();
    if (!hud) return;
    switch (key) {
        case KeyOrder::Up:
            hud->UsePropOnClick();
            break;
        case KeyOrder::LeftDown:
            hud->LeftDown();
            break;
        case KeyOrder::LeftUp:
            hud->LeftUp();
            break;
        case KeyOrder::RightDown:
            hud->RightDown();
            break;
        case KeyOrder::RightUp:
            hud->RightUp();
            break;
        case KeyOrder::Attack:
            hud->UseFlyBmobProp();
            break;
        case KeyOrder::Jump:
            hud->UseSpeedUpProp();
            break;
        case KeyOrder::Shield:
            hud->UseShieldProp();
            break;
        case KeyOrder::Pause:
            hud->PuaseButtonOnClick();
            break;
        case KeyOrder::Down:
        case KeyOrder::Enter:
        case KeyOrder::Back:
            break;
    }
}

void PublicSceneObject::Update() {
    if (Input::GetKeyDown(KeyCode::Escape)) {
        if (!isReceiveAndroidBackKeyEvent) return;
        AndroidBackKeyEvent.Invoke({});
    }
    RaceKeys();
}

void PublicSceneObject::RaceKeys() {
    // Steering keys: either key of a side holds it; the stick acts as the arrows.
    const float stick = Input::gamepadStick().x;
    const bool stickLeft = stick<-kStickThreshold, stickRight = stick> kStickThreshold;
    auto edge = [&](KeyCode a, KeyCode b, bool stickNow, bool& stickWas, KeyOrder down, KeyOrder up) {
        if (Input::GetKeyDown(a) || Input::GetKeyDown(b) || (stickNow && !stickWas)) KeyBoardHandle(down);
        const bool held = Input::GetKey(a) || Input::GetKey(b) || stickNow;
        if (!held && (Input::GetKeyUp(a) || Input::GetKeyUp(b) || (!stickNow && stickWas)))
            KeyBoardHandle(up);
        stickWas = stickNow;
    };
    edge(KeyCode::LeftArrow, KeyCode::A, stickLeft, stickLeft_, KeyOrder::LeftDown, KeyOrder::LeftUp);
    edge(KeyCode::RightArrow, KeyCode::D, stickRight, stickRight_, KeyOrder::RightDown, KeyOrder::RightUp);
    if (AnyDown({KeyCode::UpArrow, KeyCode::W, KeyCode::Space, KeyCode::Return}))
        KeyBoardHandle(KeyOrder::Up);
    if (Input::GetKeyDown(KeyCode::DownArrow)) KeyBoardHandle(KeyOrder::Down);
    if (AnyDown({KeyCode::Q, KeyCode::Alpha1})) KeyBoardHandle(KeyOrder::Jump);
    if (AnyDown({KeyCode::E, KeyCode::Alpha2})) KeyBoardHandle(KeyOrder::Attack);
    if (AnyDown({KeyCode::R, KeyCode::Alpha3, KeyCode::Tab})) KeyBoardHandle(KeyOrder::Shield);
    if (Input::GetKeyDown(KeyCode::P)) KeyBoardHandle(KeyOrder::Pause);
}

void PublicSceneObject::OnApplicationPause(bool paused) {
    if (paused) {
        // The phone's rule is to stop rendering in the background; the desktop loop keeps its
        // cap, as an uncapped loop behind a minimised window would only burn the battery.
        PlayerData::Instance().SaveData();
    } else {
        engine::Engine::SetTargetFrameRate(kFrameRate);
    }
}

void PublicSceneObject::OnDisable() {
    PlayerData::Instance().SaveData();
}
