/*
 * Builds the node trees of the daily sign-in box and its reward box, and registers a builder for
 * each module. The builders fix sizes, places and starting art; the controllor components later
 * fill in texts, icons and on/off states, finding the parts by node name ("Panel/ClaimBtn",
 * "Reward0", "Tag/Text"). A node renamed here must be renamed in those lookups too, because a part
 * that is not found is mostly just skipped there. Both boxes get a UIBoxTween, and its presence
 * changes how their Hide works.
 */
#include "rewards/SignInBoxes.h"

#include <string>

#include "data/SignInData.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/UIControls.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "rewards/SignInControllor.h"
#include "rewards/SignInRewardControllor.h"
#include "ui/UIBoxTween.h"
#include "ui/UIKit.h"

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector2;
using M = UISceneModuleType;

namespace {

// The sign-in box (design units).
constexpr Vector2 kPanelSize{980, 560};
// Heights from the panel's centre: the tiles span 164 to -36, the streak line -78 to -114, the
// buttons -152 to -240, and the panel ends at -280.
constexpr float kDaysY = 64;
constexpr Vector2 kTileSize{124, 200};
constexpr float kTileStep = 132;
constexpr float kStreakY = -96;
constexpr float kButtonsY = -196;
constexpr Vector2 kButtonSize{280, 88};
// A tile's parts, from its centre.
constexpr float kTitleY = 74;
// 36 high around -92, the tag reaches down to -110 and hangs 10 below the tile's edge at -100.
constexpr float kTagY = -92;
constexpr float kIconSize = 40;
constexpr float kIconX = -38;
// The icon covers -58 to -18, so a count that starts at -14 clears it by 4.
constexpr float kCountX = -14;
constexpr Vector2 kTagSize{116, 36};
constexpr float kTileMargin = 6;
constexpr Vector2 kTickPos{48, 102};
constexpr float kTickSize = 36;

const Color kDim{0.62f, 0.68f, 0.8f};

void BuildTile(Transform* parent, int day) {
    // Centres the row on 0: of seven days, day 1 stands at -396, day 4 at 0 and day 7 at 396. Half
    // a tile more makes 458, inside the panel's half width of 490.
    const float x = (day - 1 - (SignInData::kDays - 1) * 0.5f) * kTileStep;
    GameObject* tile = uikit::Node(parent, "Day" + std::to_string(day), {x, 0});
    Transform* t = tile->transform();
    engine::UISprite* glow = uikit::Sprite(t, "Glow", "soft_glow", {0, 0}, kTileSize * 1.5f);
    glow->color = Color(1.0f, 0.85f, 0.35f, 0.9f);
    engine::UISprite* plate = uikit::Sprite(t, "Plate", "kit_slot", {0, 0}, kTileSize, true);
    // The last day's tile is warmer: it holds the biggest gift.
    if (day == SignInData::kDays) plate->color = Color(1.0f, 0.78f, 0.42f);
    uikit::Label(t, "Title", "Day " + std::to_string(day), 26, {0, kTitleY}, uikit::kTextGold);
    auto* item = tile->AddComponent<SignInItem>();
    for (int i = 0; i < SignInItem::kRows; ++i) {
        // Rows get no position here: SignInItem::Init spreads them by the number of gifts shown.
        Transform* row = uikit::Node(t, "Reward" + std::to_string(i))->transform();
        // Icons and counts are added in row order, since Init uses the row number as the index
        // into both lists.
        item->IconImages.emplace_back(
            uikit::Sprite(row, "Icon", "coin_icon", {kIconX, 0}, {kIconSize, kIconSize}));
        engine::UILabel* count = uikit::Label(row, "Count", "+0", 21, {kCountX, 0});
        // With the pivot on the left edge, x is where the count starts, so its box extends away
        // from the icon.
        count->pivot = {0.0f, 0.5f};
        count->alignment = engine::UILabel::Alignment::Left;
        // Big counts shrink to stay on the tile.
        count->overflow = engine::UILabel::Overflow::Shrink;
        // 62 + 14 - 6 = 70 wide: from -14 to 56, which is 6 short of the tile's right edge.
        count->size = {kTileSize.x * 0.5f - kCountX - kTileMargin, kIconSize};
        item->CountTexts.emplace_back(count);
    }
    engine::UISprite* shade = uikit::Sprite(t, "Shade", "kit_slot", {0, 0}, kTileSize, true);
    shade->color = Color(0.05f, 0.05f, 0.12f, 0.55f);
    // A claimed day's tick sits on the tile's top right corner, clear of its gifts.
    uikit::Sprite(t, "Tick", "mark_done", kTickPos, {kTickSize, kTickSize});
    engine::UISprite* tag = uikit::Sprite(t, "Tag", uikit::kYellow, {0, kTagY}, kTagSize, true);
    engine::UILabel* tagText = uikit::Label(tag->transform(), "Text", "Today", 20, {0, 1});
    tagText->overflow = engine::UILabel::Overflow::Shrink;
    tagText->size = {kTagSize.x - 2 * kTileMargin, kTagSize.y};
}

void BuildSignIn(GameObject* root) {
    // The children do not exist yet at this point; the controllor's Init looks them up by path, so
    // it has to run after this builder.
    auto* box = root->AddComponent<SignInControllor>();
    (void)box;
    Transform* panel = uikit::Panel(root->transform(), kPanelSize, "Daily sign-in");
    uikit::CloseButton(panel, {kPanelSize.x * 0.5f - 30, kPanelSize.y * 0.5f - 30});
    Transform* days = uikit::Node(panel, "Days", {0, kDaysY})->transform();
    for (int d = 1; d <= SignInData::kDays; ++d)
        BuildTile(days, d);
    engine::UILabel* streak = uikit::Label(panel, "StreakText", "", 26, {0, kStreakY}, kDim);
    streak->overflow = engine::UILabel::Overflow::Shrink;
    streak->size = {kPanelSize.x - 80, 36};
    // Centres at -170 and 170 with a width of 280 leave a gap of 60 between the two buttons.
    uikit::Button(panel, "ClaimBtn", uikit::kGreen, {-signin_layout::kButtonX, kButtonsY}, kButtonSize,
                  "Claim", 36);
    engine::UIButton* video = uikit::Button(panel, "VideoBtn", uikit::kYellow,
                                            {signin_layout::kButtonX, kButtonsY}, kButtonSize, "", 34);
    uikit::Sprite(video->transform(), "Icon", "video", {-96, 2}, {50, 50});
    uikit::Label(video->transform(), "Label", "Claim x2", 32, {22, 2});
    auto* tween = root->AddComponent<UIBoxTween>();
    tween->ShowTweenMode = _ShowTweenMode::Enlarge;
    tween->HideTweenMode = _HideTweenMode::Shrink;
}

constexpr Vector2 kRewardSize{620, 420};
constexpr float kSlotSize = 120;

void BuildSignInReward(GameObject* root) {
    Transform* panel = uikit::Panel(root->transform(), kRewardSize, "Daily gift");
    uikit::Sprite(panel, "Glow", "soft_glow", {0, 40}, {420, 260})->color = Color(1.0f, 0.9f, 0.5f, 0.7f);
    Transform* slots = uikit::Node(panel, "Slots", {0, 50})->transform();
    // The slots start stacked at 0; SignInRewardControllor::InitData sets those in use 150 apart,
    // which leaves 30 between them.
    for (int i = 0; i < SignInRewardControllor::kSlots; ++i)
        uikit::ItemIcon(slots, "Slot" + std::to_string(i), {0, 0}, "coin_icon", "+0", kSlotSize);
    engine::UILabel* summary = uikit::TextBlock(panel, "Summary", "", 24, {0, -80}, {kRewardSize.x - 40, 60});
    summary->color = kDim;
    uikit::Button(panel, "GetBtn", uikit::kGreen, {0, -158}, {240, 80}, "Collect", 36);
    root->AddComponent<SignInRewardControllor>();
    auto* tween = root->AddComponent<UIBoxTween>();
    tween->ShowTweenMode = _ShowTweenMode::Enlarge;
    tween->HideTweenMode = _HideTweenMode::Shrink;
}

}  // namespace

void RegisterSignInBoxes() {
    uikit::RegisterBox(M::SignIn, BuildSignIn);
    uikit::RegisterBox(M::SignInReward, BuildSignInReward);
}
