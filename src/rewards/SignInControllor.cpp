/*
 * Runs the daily sign-in box: turns the stored claim and the clock into a SignInDay, draws tiles
 * and buttons from it, and books the claim. Init and Show go through Refresh, which reads
 * everything anew; Claim adjusts the state already held and redraws. GlobalConst::IsSignIn mirrors
 * that state and decides whether the claim and video buttons claim or just close. After a claim
 * the reward box takes over, and its collect button calls Hide and then SetSignIn here, which
 * counts the menu visit that may push an offer.
 */
#include "rewards/SignInControllor.h"

#include <algorithm>
#include <string>

#include "audio/AudioManger.h"
#include "data/GlobalConst.h"
#include "data/IDTool.h"
#include "data/SignInData.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/UIControls.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "progress/PlayerData.h"
#include "progress/UIGuideType.h"
#include "rewards/AutoGiftChecker.h"
#include "rewards/SignInBoxes.h"
#include "rewards/SignInRewardControllor.h"
#include "services/AdManager.h"
#include "services/CollectInfoEvent.h"
#include "services/GAManager.h"
#include "ui/TranslucentUIMaskManager.h"
#include "ui/UIBoxTween.h"
#include "ui/UIGuideControllor.h"
#include "ui/UIKit.h"
#include "ui/UIModuleManager.h"

using engine::Transform;

namespace {

// A path that is not found is passed over, so a tile lacking one of its marks still shows the
// others.
void SetActive(Transform* root, const std::string& path, bool on) {
    if (Transform* t = uikit::Find(root, path)) t->gameObject()->SetActive(on);
}

/// Gift rows of a tile, from its centre (design units): one row sits low, under the caption.
constexpr float kRowStep = 48.0f;
constexpr float kRowsCentreY = -14.0f;

}  // namespace

// ---- a day's tile ----

void SignInItem::Init(int d) {
    // Fills the tile with the undoubled gifts (multiplier 1). They depend on the player's record:
    // an entry that offers a driver shows its substitute goods once a driver of that kind is
    // owned, so the tile is filled again at each redraw.
    day = d;
    Transform* t = transform();
    std::string title;
    // A title that cannot be read must not stop the box: it stays empty and the caption falls back
    // to "Day 3" for day 3.
    try {
        title = SignInData::Instance().GetTitle(d);
    } catch (const std::exception&) {
    }
    uikit::SetText(t, "Title", title.empty() ? "Day " + std::to_string(d) : title);
    const std::vector<SignInGift> gifts = SignInGifts(d, 1, PlayerData::Instance());
    const int shown = std::min<int>(kRows, static_cast<int>(gifts.size()));
    for (int i = 0; i < kRows; ++i) {
        Transform* row = t->Find("Reward" + std::to_string(i));
        if (!row) continue;
        row->gameObject()->SetActive(i < shown);
        if (i >= shown) continue;
        // Centres the rows in use around -14: a single row sits at -14, two rows at 10 and -38.
        row->SetLocalPosition({0, kRowsCentreY + ((shown - 1) * 0.5f - i) * kRowStep, 0});
        if (i < static_cast<int>(IconImages.size()) && IconImages[i])
            IconImages[i]->SetSpriteName(gifts[i].icon);
        if (i < static_cast<int>(CountTexts.size()) && CountTexts[i])
            CountTexts[i]->SetText("+" + uikit::Thousands(gifts[i].count));
    }
}

void SignInItem::SetState(bool claimed, bool today, bool tomorrow) {
    Transform* t = transform();
    SetActive(t, "Glow", today);
    SetActive(t, "Shade", claimed);
    SetActive(t, "Tick", claimed);
    SetActive(t, "Tag", today || tomorrow);
    // Today wins over tomorrow. When neither holds the text is set as well, but the tag is hidden.
    uikit::SetText(t, "Tag/Text", today ? "Today" : "Tomorrow");
    if (Transform* tag = t->Find("Tag")) {
        if (auto* s = tag->gameObject()->GetComponent<engine::UISprite>())
            s->SetSpriteName(today ? uikit::kYellow : uikit::kBlue);
    }
}

// ---- the box ----

void SignInControllor::Init() {
    Transform* root = transform();
    signInBtn = uikit::FindButton(root, "Panel/ClaimBtn");
    videoBtn = uikit::FindButton(root, "Panel/VideoBtn");
    closeBtn = uikit::FindButton(root, "Panel/CloseBtn");
    signInBtnText = uikit::FindLabel(root, "Panel/ClaimBtn/Label");
    if (signInBtn) signInBtn->AddOnClick([this] { SignInOnClick(); });
    if (videoBtn) videoBtn->AddOnClick([this] { VideoClick(); });
    if (closeBtn) closeBtn->AddOnClick([this] { CloseOnClick(); });
    items.clear();
    if (Transform* tiles = uikit::Find(root, "Panel/Days")) {
        for (int d = 1; d <= SignInData::kDays; ++d) {
            Transform* tile = tiles->Find("Day" + std::to_string(d));
            // A missing tile keeps its place as a null entry, because InitData takes the index
            // plus one as the day.
            items.emplace_back(tile ? tile->gameObject()->GetComponent<SignInItem>() : nullptr);
        }
    }
    Refresh();
    UIBoxBase::Init();
}

void SignInControllor::Refresh() {
    PlayerData& record = PlayerData::Instance();
    // This reading of the clock is kept, and Claim stamps the record with it. The day claimed and
    // the stamp thus come from the same moment, and the next 24 hours run from here, not from the
    // tap on the button.
    nowTime = platform::LocalNow();
    state = SignInDay::Read(record.GetLastSignInDate(), record.GetSignInTimes(), nowTime);
    // The stored date was unreadable or too far ahead of the clock. Writing the present time makes
    // the next reading find a claim made now; otherwise the box would stay claimed without an end
    // in sight.
    if (state.restamp) record.SetLastSignInDate(platform::StampText(platform::UtcOf(nowTime)));
    SignInCount = state.signInCount;
    DeltaDay = state.deltaDay;
    GlobalConst::IsSignIn = state.isSignIn;
    InitData();
    SetButtons();
}

// Redraws the tiles from `state`. With three days claimed and the fourth open, tiles 1 to 3 are
// ticked, 4 is lit and 5 reads "Tomorrow"; after the claim tile 4 is both lit and ticked. On day 7
// the next tile is 1, so "Tomorrow" stands on a tile that is still ticked.
void SignInControllor::InitData() {
    const int today = state.TodayTile();
    const int claimed = state.ClaimedDays();
    toDaySignInItem = nextDaySignInItem = nullptr;
    for (size_t i = 0; i < items.size(); ++i) {
        SignInItem* item = items[i].get();
        if (!item) continue;
        const int d = static_cast<int>(i) + 1;
        item->Init(d);
        item->SetState(d <= claimed, d == today, d == state.NextTile() && d != today);
        if (d == today) toDaySignInItem = item;
        if (d == state.NextTile()) nextDaySignInItem = item;
    }
    std::string line;
    // Claimed comes first, then a broken streak. A finished seventh day does not count as broken,
    // so a new cycle starts with the ordinary line.
    if (GlobalConst::IsSignIn) {
        line = "Come back tomorrow for the gift of day " + std::to_string(state.NextTile()) + ".";
    } else if (state.streakBroken) {
        line = "A day was missed, so the streak starts again at day 1.";
    } else {
        line = "Sign in 7 days in a row: day 7 brings the biggest gift!";
    }
    uikit::SetText(transform(), "Panel/StreakText", line);
}

void SignInControllor::SetButtons() {
    const bool claimed = GlobalConst::IsSignIn;
    // Until today's gift is claimed the box is left by claiming.
    if (closeBtn) closeBtn->gameObject()->SetActive(claimed);
    if (signInBtnText) signInBtnText->SetText(claimed ? "Claimed" : "Claim");
    if (videoBtn) videoBtn->gameObject()->SetActive(!claimed);
    if (signInBtn) {
        const engine::Vector3 at = signInBtn->transform()->localPosition();
        // Only x changes, so the height set by the builder is kept.
        signInBtn->transform()->SetLocalPosition({claimed ? 0.0f : -signin_layout::kButtonX, at.y, at.z});
    }
}

void SignInControllor::Show() {
    hiding_ = false;
    UIBoxBase::Show();
    // The box may be shown again hours after Init, so record and clock are read anew.
    Refresh();
}

void SignInControllor::Hide() {
    // Hide can be reached from the buttons, the back key and the reward box; the flag, cleared by
    // Show, keeps the module call and the guide cues from running twice for one opening.
    if (hiding_) return;
    hiding_ = true;
    UIBoxBase::Hide();
    if (!GetComponent<UIBoxTween>()) gameObject()->SetActive(false);
    HideModule();
    GuideCues();
}

void SignInControllor::Back() {
    AudioManger::Instance()->PlaySound(SoundName::CloseBtClick);
    Hide();
}

void SignInControllor::CloseOnClick() {
    AudioManger::Instance()->PlaySound(SoundName::CloseBtClick);
    Hide();
}

void SignInControllor::SignInOnClick() {
    Claim(1);
}

void SignInControllor::VideoClick() {
    AudioManger::Instance()->PlaySound(SoundName::ButtonClick);
    if (GlobalConst::IsSignIn) {
        Hide();
        return;
    }
    // The ad may outlast the box, so the callback holds a Ref and checks it instead of relying on
    // `this`.
    AdManager::Ins()->ShowRewardedAd([ref = engine::Ref<SignInControllor>(this)] {
        if (ref) ref->VideoCallBack();
    });
}

void SignInControllor::VideoCallBack() {
    Claim(2);
}

void SignInControllor::Claim(int multiplier) {
    AudioManger::Instance()->PlaySound(SoundName::ButtonClick);
    // Checked here too, since a video claim arrives after the ad, when the gift may already be
    // taken.
    if (GlobalConst::IsSignIn) {
        Hide();
        return;
    }
    // Example: day 3 claimed 30 hours ago gives 1.25 days and so day 4; after 50 hours the streak
    // has been reset and this is day 1.
    const int day = state.DayToClaim();
    SignInCount = day;
    // The gifts are booked exactly once on either path: the reward box's InitData calls Grant
    // itself, and without that box Grant is called directly.
    if (SignInRewardControllor* reward = SignInRewardControllor::Instance.get()) {
        reward->InitData(day, multiplier);
        ShowModule(UISceneModuleType::SignInReward);
    } else {
        SignInRewardControllor::Grant(day, multiplier);
    }
    PlayerData& record = PlayerData::Instance();
    record.SetSignInTimes(day);
    record.SetLastSignInDate(platform::StampText(platform::UtcOf(nowTime)));
    // Goods were granted: the record is written now, so that no crash loses or repeats a claim.
    record.SaveData();
    GlobalConst::IsSignIn = true;
    // The tiles show the day claimed.
    state.isSignIn = true;
    // Sets what a fresh reading would give right after the claim. The count must rise together
    // with isSignIn: 3 unclaimed and 4 claimed both make tile 4 today's, so the lit tile stays
    // put.
    state.signInCount = day;
    state.deltaDay = 0.0;
    state.streakBroken = false;
    InitData();
    SetButtons();
    if (multiplier > 1) {
        GAManager::CallEvent(GA_EventType::signInVideo, "");
    } else {
        CollectInfoEvent::SendEvent(
            CollectInfoEvent::EventType::SignIn,
            {"The number of days the user has checked in continuously", std::to_string(day)});
    }
}

void SignInControllor::SetSignIn() {
    if (signInBtnText) signInBtnText->SetText("Claimed");
    // The menu is back in view: a visit for the pushed offers.
    visitAfterClaim = false;
    // The setter takes the old count plus one, counts the visit and may open an offer, which is
    // why the reward box calls this after hiding both boxes.
    if (GlobalConst::IsSignIn)
        AutoGiftChecker::iEnterMainInterfaceTimes(AutoGiftChecker::iEnterMainInterfaceTimes() + 1);
}

void SignInControllor::GuideCues() {
    UIGuideControllor* guide = UIGuideControllor::Instance.get();
    // Leaving with the back key before claiming gives no cue.
    if (!guide || !GlobalConst::IsSignIn) return;
    PlayerData& record = PlayerData::Instance();
    const int level = record.GetCurrentChallengeLevel();
    bool firstKindAtLevel1 = false;
    for (int id : record.GetModelState())
        if (IDTool::GetModelType(id) == 1) firstKindAtLevel1 = IDTool::GetModelLevel(id) == 1;
    // The two cues ask for different levels (3 and 4), so at most one is shown per closing.
    if (level == 3 && record.GetUIGuideState(UIGuideType::CharaterDetailGuide) && firstKindAtLevel1) {
        guide->Show(UIGuideType::MainInterfaceUpgradeGuide);
        guide->ShowBubbleTipByID(2);
        UIGuideControllor::HideFingerGuide();
    } else if (record.GetUIGuideState(UIGuideType::LeftRoleGuide) && level == 4) {
        UIGuideControllor::ShowLeftRoleGuide();
    }
}

// A true answer uses up the day's offer, so ask only when the box will really be opened. While the
// gift is claimed the day is not marked, and the offer can still come later that day if the box
// falls due again.
bool SignInControllor::TakeDailyOffer() {
    if (GlobalConst::IsSignIn) return false;
    const int today = platform::LocalNow().DayNumber();
    if (offeredDay == today) return false;
    offeredDay = today;
    return true;
}
