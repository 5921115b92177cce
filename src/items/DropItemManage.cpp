#include "items/DropItemManage.h"

#include <cstdio>

#include "data/ModelData.h"
#include "data/PropConfigData.h"
#include "engine/Pool.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "engine/render/Camera.h"
#include "engine/ui/UILabel.h"

using engine::Vector3;

void DropItemManage::Start() {
    FindScene();
}

// Looks up just the pointers that are still null, so it is cheap to call before each drop or
// banner, and a camera missing at Start can be found later. The fallback to this object's own
// transform is kept once taken.
void DropItemManage::FindScene() {
    if (!dropItemPool) dropItemPool = &engine::PoolManager::Pools("DropItemPool");
    if (!uiCanva) {
        engine::GameObject* canvas = engine::GameObject::Find("UICanvas");
        uiCanva = canvas ? canvas->transform() : transform();
    }
    if (!uiCamera) {
        if (engine::GameObject* go = engine::GameObject::Find("UICamera"))
            uiCamera = go->GetComponent<engine::Camera>();
    }
    if (!mainCamera) {
        if (engine::GameObject* go = engine::GameObject::Find("MainCamera"))
            mainCamera = go->GetComponent<engine::Camera>();
    }
}

// Goes through screen space: the main camera projects the point and the UI camera turns it back
// into a position. It resolves no cameras itself, so FindScene has to run first.
Vector3 DropItemManage::GetUIPos(const Vector3& worldPos) const {
    if (!mainCamera || !uiCamera) return Vector3(0.0f);
    Vector3 screen = mainCamera->WorldToScreenPoint(worldPos);
    screen.z = 0.0f;  // onto the HUD's plane
    Vector3 ui = uiCamera->ScreenToWorldPoint(screen);
    ui.z = 0.0f;
    return ui;
}

void DropItemManage::DropCoin(const Vector3& worldPos, int count) {
    FindScene();
    const Vector3 at = GetUIPos(worldPos);
    for (int i = 0; i < count; ++i) {
        ++droppedCoinCount;
        // Skips the icon rather than leaving the loop, so droppedCoinCount still grows by the full
        // count.
        if (!engine::Templates::Has("DropCoinItem")) continue;
        engine::GameObject* go =
            dropItemPool->Spawn("DropCoinItem", Vector3(0.0f), engine::Quaternion(1, 0, 0, 0), uiCanva);
        if (!go) continue;
        // Must come before ShowOneAndMoveToBar, which reads the local position as the start of the
        // hop.
        go->transform()->SetLocalPosition(at);
        if (auto* coin = go->GetComponent<DropCoinItem>()) coin->ShowOneAndMoveToBar();
    }
}

void DropItemManage::ShowBanner(std::string_view text) {
    lastBanner.assign(text);
    ++bannerCount;
    FindScene();
    if (!engine::Templates::Has("ShowLabel")) return;
    engine::GameObject* go =
        dropItemPool->Spawn("ShowLabel", Vector3(0.0f), engine::Quaternion(1, 0, 0, 0), uiCanva);
    if (!go) return;
    if (auto* label = go->GetComponent<::ShowLabel>()) label->Show(text);
}

void DropItemManage::ShowWeedOut(int playerID) {
    const std::string& name = ModelData::Instance().GetName(playerID);
    ShowBanner(name.empty() ? std::string("Eliminated") : "Eliminated: " + name);
}

void DropItemManage::ShowCircleCount(int count) {
    char text[16];
    // The buffer just fits the longest 32-bit value: 4 characters of "Lap ", 11 of -2147483648 and
    // the terminator make 16.
    const auto n = std::snprintf(text, sizeof text, "Lap %d", count);
    ShowBanner(std::string_view(text, static_cast<size_t>(n > 0 ? n : 0)));
}

void DropItemManage::ShowCircleCount(std::string_view text) {
    ShowBanner(text);
}

void DropItemManage::ShowGetColorEgg() {
    ShowBanner("Egg treasure");
}

int DropItemManage::GetRandomPropId(bool isPlayer) {
    const int r = engine::Random::Range(1, 101);
    float sum = 0.0f;
    const PropConfigData& props = PropConfigData::Instance();
    for (int id = PropConfigData::kFirstRandomPropId; id <= PropConfigData::kLastRandomPropId; ++id) {
        const std::optional<float> rate =
            props.Read(isPlayer ? &PropConfigData::GetPropRate : &PropConfigData::GetNPCPropRate, id);
        if (!rate) break;
        sum += *rate * 100.0f;
        // A little slack: rates of two decimals add up to whole percents.
        if (sum + 1e-3f >= static_cast<float>(r)) return id;
    }
    return PropConfigData::kFirstRandomPropId;
}

void DropItemManage::Recycle(engine::GameObject* item) {
    if (!item) return;
    if (!dropItemPool) dropItemPool = &engine::PoolManager::Pools("DropItemPool");
    // An object that this pool has not spawned is merely switched off.
    if (dropItemPool->IsSpawned(item)) {
        dropItemPool->Despawn(item);
    } else {
        item->SetActive(false);
    }
}

// ---- coin icon ----

void DropCoinItem::ShowOneAndMoveToBar() {
    if (coutText) coutText->gameObject()->SetActive(false);
    from_ = transform()->localPosition();
    const float u = engine::Random::value();
    const float v = engine::Random::value();
    // Separate draws for x and y spread icons that start from one point; u = 0.5 gives a hop of 60
    // to the right.
    to_ = from_ + Vector3(kHop + kHop * u, kHop + kHop * v, 0.0f);
    elapsed_ = 0.0f;
    phase_ = 1;
}

void DropCoinItem::Update() {
    if (phase_ == 0) return;
    elapsed_ += engine::Time::deltaTime();
    const float t = std::min(elapsed_ / kMoveSeconds, 1.0f);
    const engine::Ease ease = phase_ == 1 ? engine::Ease::OutExpo : engine::Ease::OutQuad;
    const float k = engine::EaseValue(ease, t);
    transform()->SetLocalPosition(from_ + (to_ - from_) * k);
    if (t < 1.0f) return;
    if (phase_ == 1) {
        from_ = to_;
        to_ = kBarPos;
        // To the HUD's coin counter wherever the screen's shape put it.
        const DropItemManage* drops = DropItemManage::Instance.get();
        const engine::Transform* counter = drops ? drops->coinCounter.get() : nullptr;
        if (counter && counter->gameObject()->activeInHierarchy() && transform()->parent())
            to_ = transform()->parent()->InverseTransformPoint(counter->position());
        elapsed_ = 0.0f;
        phase_ = 2;
        return;
    }
    phase_ = 0;
    if (DropItemManage* drops = DropItemManage::Instance.get()) {
        drops->Recycle(gameObject());
    } else {
        gameObject()->SetActive(false);
    }
}

// ---- banner ----

void ShowLabel::Show(std::string_view text) {
    gameObject()->SetActive(true);
    if (coutText) coutText->SetText(std::string(text));
    transform()->SetLocalPosition(Vector3(-kEdge, 0.0f, 0.0f));
    elapsed_ = 0.0f;
    showing_ = true;
}

// Position follows from elapsed time alone: in until 0.4 s, still until 1.2 s, out until 1.6 s. At
// 1.4 s the exit is half way through its time, as (1.4 - 0.4 - 0.8) / 0.4 = 0.5.
void ShowLabel::Update() {
    if (!showing_) return;
    elapsed_ += engine::Time::deltaTime();
    float x;
    if (elapsed_ < kMoveSeconds) {
        x = -kEdge + kEdge * engine::EaseValue(engine::Ease::OutBounce, elapsed_ / kMoveSeconds);
    } else if (elapsed_ < kMoveSeconds + kHoldSeconds) {
        x = 0.0f;
    } else if (elapsed_ < 2.0f * kMoveSeconds + kHoldSeconds) {
        x = kEdge * engine::EaseValue(engine::Ease::InBounce,
                                      (elapsed_ - kMoveSeconds - kHoldSeconds) / kMoveSeconds);
    } else {
        showing_ = false;
        if (DropItemManage* drops = DropItemManage::Instance.get()) {
            drops->Recycle(gameObject());
        } else {
            gameObject()->SetActive(false);
        }
        return;
    }
    transform()->SetLocalPosition(Vector3(x, 0.0f, 0.0f));
}
