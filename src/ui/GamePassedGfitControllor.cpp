/*
 * Collects a list of gifts, merges repeats of a kind, lays the entries out in a centred row and
 * reports back once when closed. SetGifts has to run before Show, which only reads the stored
 * list. The OK button and the back key both end in Hide, which hands control to the stored
 * callback.
 */
#include "ui/GamePassedGfitControllor.h"

#include <string>

#include "audio/AudioManger.h"
#include "data/RewardData.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/UIControls.h"
#include "engine/ui/UISprite.h"
#include "ui/UIKit.h"

void GamePassedGfitControllor::Init() {
    if (engine::UIButton* ok = uikit::FindButton(transform(), "Panel/OkBtn")) {
        ok->AddOnClick([this] {
            AudioManger::Instance()->PlaySound(SoundName::ButtonClick);
            Hide();
        });
    }
    UIBoxBase::Init();
}

void GamePassedGfitControllor::SetGifts(const std::vector<std::pair<ItemType, int>>& granted,
                                        std::function<void()> closed) {
    // The list is rebuilt on each call, and repeats are added to the entry already there: coins
    // 100, jewel 5, coins 50 become coins 150, jewel 5.
    gifts.clear();
    for (const auto& [kind, count] : granted) {
        bool merged = false;
        for (auto& [k, c] : gifts) {
            if (k == kind) {
                c += count;
                merged = true;
            }
        }
        if (!merged) gifts.emplace_back(kind, count);
    }
    onClose = std::move(closed);
}

void GamePassedGfitControllor::Show() {
    UIBoxBase::Show();
    engine::Transform* items = uikit::Find(transform(), "Panel/Items");
    // Entries past kSlots stay in the list but get no slot.
    const int shown = std::min<int>(kSlots, static_cast<int>(gifts.size()));
    for (int i = 0; i < kSlots; ++i) {
        engine::Transform* slot = items ? items->Find("Item" + std::to_string(i)) : nullptr;
        if (!slot) continue;
        slot->gameObject()->SetActive(i < shown);
        if (i >= shown) continue;
        // Centre the shown slots.
        const float step = 116.0f;
        // Offsets are symmetric around 0: three gifts stand at -116, 0 and 116, two at -58 and 58.
        slot->SetLocalPosition({(i - (shown - 1) * 0.5f) * step, 0, 0});
        const auto& [kind, count] = gifts[i];
        std::string icon;
        try {
            icon = RewardData::Instance().GetIconName(static_cast<int>(kind));
        } catch (const std::exception&) {
            icon = std::string(ItemTypeName(kind)) + "_icon";
        }
        if (auto* s = slot->Find("Icon")->gameObject()->GetComponent<engine::UISprite>())
            s->SetSpriteName(icon);
        uikit::SetText(slot, "Count", "x" + std::to_string(count));
    }
}

void GamePassedGfitControllor::Hide() {
    HideNow();
    if (onClose) {
        // The callback is moved out and the member emptied before the call, so a second Hide runs
        // nothing and a callback that stores a new onClose keeps it.
        auto closed = std::move(onClose);
        onClose = {};
        closed();
    }
}

void GamePassedGfitControllor::Back() {
    AudioManger::Instance()->PlaySound(SoundName::CloseBtClick);
    Hide();
}
