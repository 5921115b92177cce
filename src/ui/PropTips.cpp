/*
 * Turns item events of the race into short pop-up notices. Start subscribes to the player's two
 * hit events and keeps the subscriptions in hits_, while ShowUse is called directly. The three
 * Show methods pass through Pop, which restarts the panel's scale sequence and counts the visible
 * panels in showing_, so isShowing ends with the last of them.
 */
#include "ui/PropTips.h"

#include <exception>

#include "data/ModelData.h"
#include "data/PropConfigData.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "race/PlayerCarControl.h"
#include "ui/RaceBoxes.h"

using engine::Vector3;

namespace {

// A failed lookup is logged and gives an empty name, on which Pop keeps the icon the panel already
// has.
std::string IconOf(int propId) {
    try {
        return PropConfigData::Instance().GetIconName(propId);
    } catch (const std::exception& e) {
        engine::Log::Errorf("icon of item {}: {}", propId, e.what());
        return {};
    }
}

}  // namespace

void PropTips::Awake() {
    SceneSingletonBase::Awake();
    BuildPropTips(this);
}

void PropTips::Start() {
    if (PlayerCarControl* player = PlayerCarControl::Instance.get()) {
        hits_.push_back(player->HitEvent.Subscribe([this](PropType t) { ShowHit(t); }));
        hits_.push_back(player->BeHitEvent.Subscribe([this](PropType t) { ShowBeHit(t); }));
    }
}

void PropTips::ShowHit(PropType type) {
    lastHit = type;
    ++hitCount;
    Pop(typeHit, IconOf(static_cast<int>(type)));
}

void PropTips::ShowBeHit(PropType type) {
    lastBeHit = type;
    ++beHitCount;
    Pop(typeBeHit, IconOf(static_cast<int>(type)));
}

void PropTips::ShowUse(int carId, int propId) {
    if (typeUseGO.text) {
        std::string name;
        try {
            name = ModelData::Instance().GetName(carId);
        } catch (const std::exception& e) {
            engine::Log::Errorf("name of model {}: {}", carId, e.what());
        }
        typeUseGO.text->SetText(name + " used");
    }
    Pop(typeUseGO, IconOf(propId));
}

void PropTips::Pop(Panel& panel, const std::string& icon) {
    isShowing = true;
    if (!panel.go) return;
    if (panel.icon && !icon.empty()) panel.icon->SetSpriteName(icon);
    engine::GameObject* go = panel.go;
    engine::Transform* t = go->transform();
    curTransform = t;
    const bool wasShown = go->activeSelf();
    go->SetActive(true);
    // A panel already on show is not counted again: its running sequence is killed next, along
    // with the callback that would have counted it down.
    if (!wasShown) ++showing_;
    engine::Tweens::KillTarget(t);
    t->SetLocalScale(Vector3(0.0f));
    auto ref = engine::Ref<PropTips>(this);
    engine::Tweens::NewSequence()
        .Append(engine::Tweens::Scale(t, Vector3(2.0f), kPopSeconds))
        .Append(engine::Tweens::Scale(t, Vector3(1.0f), kSettleSeconds))
        .AppendInterval(kStaySeconds)
        .Append(engine::Tweens::Scale(t, Vector3(0.0f), kShrinkSeconds))
        .AppendCallback([ref, go] {
            go->SetActive(false);
            // With two notices up, the first to end leaves showing_ at 1 and isShowing true.
            if (ref && --ref->showing_ <= 0) {
                ref->showing_ = 0;
                ref->isShowing = false;
            }
        })
        .SetTarget(t);
}

void PropTips::Recycle() {
    for (Panel* p : {&typeUseGO, &typeBeHit, &typeHit}) {
        if (!p->go) continue;
        // Killed before the counter is reset, so no late callback counts down a notice shown
        // afterwards.
        engine::Tweens::KillTarget(p->go->transform());
        p->go->SetActive(false);
    }
    showing_ = 0;
    isShowing = false;
}
