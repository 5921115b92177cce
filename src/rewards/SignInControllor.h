#pragma once
// The daily sign-in box: the seven days of the cycle as tiles (today's lit, tomorrow's marked, the
// claimed ones ticked), a claim button and a video button that doubles the claim. While today's
// gift is unclaimed the box has no close button (the back key still closes it); once claimed its
// buttons only close it. The day rules are SignInDay's.
//
// The menu opens the box by itself at its first visit of a day once the player is past the first
// level (TakeDailyOffer); closing it gives the tutorial its sign-in cues.
#include <vector>

#include "data/SceneSingletonBase.h"
#include "data/SignInData.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "platform/LocalClock.h"
#include "rewards/SignInDay.h"
#include "ui/UIBoxBase.h"

namespace engine {
class UIButton;
class UILabel;
class UISprite;
}  // namespace engine

/// One day's tile: the day's caption, a row per gift (icon and "+count"), and its state marks.
class SignInItem : public engine::Component {
public:
    /// Gift rows a tile has.
    static constexpr int kRows = SignInData::kGiftsPerDay;

    int day = 0;
    std::vector<engine::Ref<engine::UISprite>> IconImages;
    std::vector<engine::Ref<engine::UILabel>> CountTexts;

    /// Shows the gifts of `day` for the player's record.
    void Init(int day);
    /// claimed: ticked and dimmed; today: lit with the "Today" tag; tomorrow: the "Tomorrow" tag.
    void SetState(bool claimed, bool today, bool tomorrow);
};

class SignInControllor : public SceneSingletonBase<SignInControllor, UIBoxBase> {
public:
    /// When the box last read the clock.
    platform::LocalDateTime nowTime;
    /// The last claimed day of the streak (the claimed day once claimed today), and the days since
    /// the last claim.
    int SignInCount = 0;
    double DeltaDay = 0.0;
    /// Everything read from the record and the clock.
    SignInDay state;

    engine::Ref<engine::UIButton> signInBtn, closeBtn, videoBtn;
    engine::Ref<engine::UILabel> signInBtnText;
    /// The seven tiles, day 1 first; today's and tomorrow's among them.
    std::vector<engine::Ref<SignInItem>> items;
    engine::Ref<SignInItem> toDaySignInItem, nextDaySignInItem;

    UISceneModuleType moduleType() const override { return UISceneModuleType::SignIn; }
    void Init() override;
    void Show() override;
    void Hide() override;
    void Back() override;

    /// Claims today's gift; the video claim doubles it (after the video paid).
    void SignInOnClick();
    void VideoClick();
    void VideoCallBack();
    void CloseOnClick();
    /// After the reward box closed: the claim button reads "Claimed".
    void SetSignIn();

    /// The menu's first visit of a day (in this run) opens the box while today's gift is
    /// unclaimed: true once per day, and only then.
    static bool TakeDailyOffer();
    /// The calendar day (yyyyMMdd) of the last such opening in this run; 0 before the first.
    static inline int offeredDay = 0;
    /// The menu opens with the day's gift over it: the main menu's visit for the pushed offers
    /// waits for the claim (SetSignIn counts it), so that no offer opens under the gift.
    static inline bool visitAfterClaim = false;

private:
    /// Reads the record and the clock, and shows the tiles and buttons for it.
    void Refresh();
    void InitData();
    void SetButtons();
    void Claim(int multiplier);
    /// The tutorial steps that wait for the sign-in to close.
    void GuideCues();
    bool hiding_ = false;
};
