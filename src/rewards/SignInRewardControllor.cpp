/*
 * Works out a sign-in day's gifts, books them in the player's record and shows them in the reward
 * box. SignInGifts only reads the table and the record, so the day tiles use it as a preview;
 * Grant takes the same list and books it. InitData grants first and then draws what was granted,
 * so the collect button gives nothing more: it closes this box and the sign-in box and reports
 * back to SignInControllor.
 */
#include "rewards/SignInRewardControllor.h"

#include <algorithm>
#include <exception>

#include "audio/AudioManger.h"
#include "data/ConvertTool.h"
#include "data/IDTool.h"
#include "data/ModelData.h"
#include "data/RewardData.h"
#include "data/SignInData.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/ui/UIControls.h"
#include "engine/ui/UISprite.h"
#include "progress/PlayerData.h"
#include "rewards/SignInControllor.h"
#include "ui/UIBoxTween.h"
#include "ui/UIKit.h"

namespace {

// Any level above 0 counts, so owning another level of the same driver kind is enough for the
// substitute goods.
bool OwnsKind(const PlayerData& record, int modelId) {
    const int kind = IDTool::GetModelType(modelId);
    for (int owned : record.GetModelState())
        if (IDTool::GetModelType(owned) == kind && IDTool::GetModelLevel(owned) > 0) return true;
    return false;
}

// modelId is left untouched, since Grant tells a driver from goods by it.
SignInGift ItemGift(int rewardId, int count) {
    const RewardData& rewards = RewardData::Instance();
    SignInGift g;
    g.kind = rewards.GetItemType(rewardId);
    g.icon = rewards.GetIconName(rewardId);
    g.name = rewards.GetName(rewardId);
    g.count = count;
    return g;
}

}  // namespace

// An entry is one reward id, or a driver and its substitute joined by "^". For "12^3" with count 5
// and multiplier 2, a player without that driver kind gets driver 12 once, never doubled; an owner
// gets 10 of reward 3.
std::vector<SignInGift> SignInGifts(int day, int multiplier, const PlayerData& record) {
    std::vector<SignInGift> out;
    try {
        const SignInData& table = SignInData::Instance();
        const auto entries = table.GetRewardIdArr(day);
        const auto counts = table.GetRewardCountArr(day);
        if (!entries) return out;
        for (size_t i = 0; i < entries->size(); ++i) {
            // A missing count reads as 0, so the gift is still listed, as "+0".
            const int count = counts && i < counts->size() ? (*counts)[i] : 0;
            try {
                const auto ids = ConvertTool::StringToAnyTypeArray<int>((*entries)[i], '^');
                // Thrown to the inner handler below: one bad entry is logged and dropped while the
                // day's other gifts remain.
                if (!ids || ids->empty() || ids->size() > 2)
                    throw FormatError("not one or two ids joined by \"^\"");
                if (ids->size() == 2 && !OwnsKind(record, (*ids)[0])) {
                    const int model = (*ids)[0];
                    SignInGift g;
                    g.modelId = model;
                    g.icon = ModelData::Instance().GetPlayerIcon(model);
                    g.name = ModelData::Instance().GetName(model);
                    g.count = 1;
                    out.push_back(std::move(g));
                } else {
                    // The last id is the goods in both forms: the sole id, or the substitute after
                    // the driver.
                    out.push_back(ItemGift(ids->back(), count * multiplier));
                }
            } catch (const std::exception& e) {
                engine::Log::Errorf("sign-in day {}: the reward \"{}\" cannot be read: {}", day,
                                    (*entries)[i], e.what());
            }
        }
    } catch (const std::exception& e) {
        // If the table itself fails, the caller gets the gifts read so far, possibly none, and no
        // exception.
        engine::Log::Errorf("sign-in day {}: {}", day, e.what());
    }
    return out;
}

std::vector<SignInGift> SignInRewardControllor::Grant(int day, int multiplier) {
    PlayerData& record = PlayerData::Instance();
    // The list is complete before anything is booked, and it is returned for display. Working it
    // out again afterwards could turn a driver just given into its substitute.
    std::vector<SignInGift> gifts = SignInGifts(day, multiplier, record);
    for (const SignInGift& g : gifts) {
        if (g.modelId > 0) {
            record.UpdateModelState(g.modelId);
        } else {
            record.AddItemNum(g.kind, g.count);
        }
    }
    return gifts;
}

// Two gifts read like "Congratulations: Coin x200, Gem x5"; an empty list leaves the bare opening.
std::string SignInRewardControllor::Summary(const std::vector<SignInGift>& gifts) {
    std::string s = "Congratulations: ";
    for (size_t i = 0; i < gifts.size(); ++i) {
        if (i > 0) s += ", ";
        s += gifts[i].name + " x" + uikit::Thousands(gifts[i].count);
    }
    return s;
}

void SignInRewardControllor::Init() {
    if (engine::UIButton* ok = uikit::FindButton(transform(), "Panel/GetBtn"))
        ok->AddOnClick([this] { GetOnClick(); });
    UIBoxBase::Init();
}

void SignInRewardControllor::InitData(int day, int multiplier) {
    closing_ = false;
    index = day;
    // The goods are booked here, before the player taps anything, so call this once per claim and
    // never just to redraw.
    gifts = Grant(day, multiplier);
    engine::Transform* slots = uikit::Find(transform(), "Panel/Slots");
    // Gifts beyond the slots have no picture, but they are granted and named in the summary all
    // the same.
    const int shown = std::min<int>(kSlots, static_cast<int>(gifts.size()));
    constexpr float kStep = 150.0f;
    for (int i = 0; i < kSlots; ++i) {
        engine::Transform* slot = slots ? slots->Find("Slot" + std::to_string(i)) : nullptr;
        if (!slot) continue;
        slot->gameObject()->SetActive(i < shown);
        if (i >= shown) continue;
        // Centres the slots in use: two stand at -75 and 75, three at -150, 0 and 150.
        slot->SetLocalPosition({(i - (shown - 1) * 0.5f) * kStep, 0, 0});
        if (engine::Transform* icon = slot->Find("Icon")) {
            if (auto* s = icon->gameObject()->GetComponent<engine::UISprite>())
                s->SetSpriteName(gifts[i].icon);
        }
        uikit::SetText(slot, "Count", "+" + uikit::Thousands(gifts[i].count));
    }
    uikit::SetText(transform(), "Panel/Summary", Summary(gifts));
    uikit::SetText(transform(), "Panel/Title/Text", multiplier > 1 ? "Double gift!" : "Daily gift");
}

void SignInRewardControllor::Hide() {
    UIBoxBase::Hide();
    // Without a tween nothing else here would take the box off the screen, so it is switched off
    // directly.
    if (!GetComponent<UIBoxTween>()) gameObject()->SetActive(false);
    HideModule();
}

void SignInRewardControllor::GetOnClick() {
    // A second tap while the box is closing would close and count the menu visit again; InitData
    // clears the flag for the next claim.
    if (closing_ || !gameObject()->activeSelf()) return;
    closing_ = true;
    AudioManger::Instance()->PlaySound(SoundName::ButtonClick);
    Hide();
    SignInControllor* signIn = SignInControllor::Instance.get();
    // The sign-in box goes first, with its guide cues; SetSignIn then counts the visit, so a
    // pushed offer does not open beneath it.
    if (signIn && signIn->gameObject()->activeSelf()) signIn->Hide();
    AudioManger::Instance()->PlaySound(SoundName::CashMachine);
    if (signIn) signIn->SetSignIn();
}
