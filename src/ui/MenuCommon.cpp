/*
 * Free functions the menu boxes call to check a race before it starts, to lend a racer and take it
 * back, and to fill in prices and offers. LendForRace and EndLentRace work as a pair through
 * ownBeforeLend and the record's test-drive mark. BuildPriceGroups makes the child nodes that
 * SetPriceGroups later finds by name, so the names in both must stay the same. StyleOffer and
 * SidePanels::Slide also go by node names, and return without doing anything when a panel they
 * need is missing.
 */
#include "ui/MenuCommon.h"

#include <algorithm>
#include <vector>

#include "audio/AudioManger.h"
#include "data/GlobalConst.h"
#include "data/IDTool.h"
#include "data/RaceDataCheck.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "engine/ui/UIControls.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "progress/PlayerData.h"
#include "services/PayJsonData.h"
#include "ui/Notice.h"
#include "ui/PayUIConfigurator.h"
#include "ui/QualitySetting.h"
#include "ui/ToolController.h"
#include "ui/UIKit.h"
#include "ui/UIModuleManager.h"

namespace menu {

void PlayClick() {
    AudioManger::Instance()->PlaySound(SoundName::ButtonClick);
}

void PlayClose() {
    AudioManger::Instance()->PlaySound(SoundName::CloseBtClick);
}

bool RaceCanStart(bool endless, int level, int model) {
    const auto problem = RaceDataCheck::CheckRace(endless, level, model);
    if (!problem) return true;
    engine::Log::Errorf("the race cannot start: {}", problem->message);
    ShowNotice(problem->message, 4.0f);
    return false;
}

// Without a current module manager the answer is false, so doors stay shut instead of reaching
// through a null pointer.
bool HasBox(UISceneModuleType t) {
    const UIModuleManager* m = UIModuleManager::Current();
    return m && m->GetBox(t);
}

PayVersionItemType PayVersion() {
    return PlatformSetting::Instance ? PlatformSetting::Instance->payVersionType
                                     : PayVersionItemType::LiBaoBai;
}

namespace {
/// The racer the player had selected before one was lent (0: none kept).
int ownBeforeLend = 0;
}  // namespace

void LendForRace(int modelId) {
    PlayerData& record = PlayerData::Instance();
    // This test must come before the mark is set. Once a loan runs, the selected racer is itself a
    // lent one, so a second loan must not overwrite the kept id: own 101, lent 203, then lent 305
    // still keeps 101.
    if (!record.GetSelectModelIsTestDrive()) ownBeforeLend = record.GetSelectedModel();
    record.SetSelectModelIsTestDrive(true);
    record.SetSelectedModel(modelId);
}

void EndLentRace() {
    PlayerData& record = PlayerData::Instance();
    // Without a loan nothing changes, so a menu may call this on each return without knowing
    // whether one was made.
    if (!record.GetSelectModelIsTestDrive()) return;
    record.SetSelectModelIsTestDrive(false);
    const std::vector<int> owned = record.GetModelState();
    auto isOwned = [&](int id) { return std::find(owned.begin(), owned.end(), id) != owned.end(); };
    // 0 means that no racer is chosen yet. The kept racer counts only if it is still in the owned
    // list, and each fallback below runs only while back is 0.
    int back = isOwned(ownBeforeLend) ? ownBeforeLend : 0;
    // Read before SetSelectedModel below replaces the lent racer, whose kind would otherwise be
    // lost.
    const int lentKind = IDTool::GetModelType(record.GetSelectedModel());
    for (int id : owned)
        if (!back && IDTool::GetModelType(id) == lentKind) back = id;
    if (!back && !owned.empty()) back = owned.front();
    // With an empty owned list back is still 0, and the selection is left as it is.
    if (back) record.SetSelectedModel(back);
    ownBeforeLend = 0;
}

void BuildPriceGroups(engine::Transform* button, float width, const std::string& text) {
    // Wide buttons carry the price beside the text; narrow ones the text above the price.
    const bool stacked = width < 330.0f;
    // Both groups are built at the same place, and SetPriceGroups picks the one to show. At width
    // 400 the icon is at x -166, the price starts at -138 and the text ends at 178. At width 300
    // the icon is at (-34, -14), the price starts at -12 and the text is centred above at y 16.
    for (const char* group : {"CoinType", "JewelType"}) {
        engine::GameObject* g = uikit::Node(button, group);
        const bool coin = std::string(group) == "CoinType";
        const engine::Vector2 iconAt =
            stacked ? engine::Vector2(-34, -14) : engine::Vector2(-width * 0.5f + 34.0f, 2);
        uikit::Sprite(g->transform(), "Icon", coin ? "coin_icon" : "jewel_icon", iconAt,
                      {stacked ? 34.0f : 44.0f, stacked ? 34.0f : 44.0f});
        engine::UILabel* cost =
            uikit::Label(g->transform(), "CostCount", "0", stacked ? 24.0f : 28.0f,
                         {iconAt.x + (stacked ? 22.0f : 28.0f), iconAt.y}, uikit::kTextGold);
        // The pivot on the left edge lets a longer price grow away from the icon instead of over
        // it.
        cost->alignment = engine::UILabel::Alignment::Left;
        cost->pivot = {0.0f, 0.5f};
        engine::UILabel* label =
            uikit::Label(g->transform(), "BtnText", text, stacked ? 26.0f : 30.0f,
                         stacked ? engine::Vector2(0, 16) : engine::Vector2(width * 0.5f - 22.0f, 2));
        if (!stacked) {
            label->alignment = engine::UILabel::Alignment::Right;
            label->pivot = {1.0f, 0.5f};
        }
    }
}

void SetPriceGroups(engine::Transform* button, const std::string& costType, int price) {
    if (!button) return;
    // Any currency other than "Coin", card prices included, goes to the jewel group.
    const bool coin = costType == "Coin";
    engine::Transform* show = button->Find(coin ? "CoinType" : "JewelType");
    engine::Transform* hide = button->Find(coin ? "JewelType" : "CoinType");
    // Hidden before the wanted group is checked, so a wrong price never stays up when that group
    // is missing.
    if (hide) hide->gameObject()->SetActive(false);
    if (!show) return;
    show->gameObject()->SetActive(true);
    uikit::SetText(show, "CostCount", uikit::Thousands(price));
    // A card price shows the jewel's picture (cards are not spent yet).
    if (auto* icon = show->Find("Icon")) {
        if (auto* s = icon->gameObject()->GetComponent<engine::UISprite>())
            s->SetSpriteName(ToolController::CostIcon(costType));
    }
}

void StyleOffer(engine::Transform* box, PayType entry, const std::string& hintPath,
                const std::string& buyPath, const std::function<void(bool)>& setCancelBt) {
    engine::Transform* panel = box->Find("Panel");
    if (!panel) return;
    const std::string title = PayJsonData::Instance().GetGiftTitle(entry);
    // An entry without a configured title keeps the title the box was built with.
    if (!title.empty()) uikit::SetText(panel, "Title/Text", title);
    PayUIConfigurator::Parts parts;
    if (!hintPath.empty()) parts.textHint1 = uikit::FindLabel(box, hintPath);
    if (!buyPath.empty()) {
        parts.textPayBt = uikit::FindLabel(box, buyPath + "/Label");
        if (engine::Transform* buy = box->Find(buyPath))
            parts.buyBtArea = buy->gameObject()->GetComponent<engine::UITouchArea>();
    }
    if (engine::Transform* close = panel->Find("CloseBtn"))
        parts.imageCloseBt = close->gameObject()->GetComponent<engine::UISprite>();
    PayUIConfigurator::PayUIConfig(entry, parts, setCancelBt);
}

void SidePanels::Slide(engine::GameObject* box, bool in) const {
    engine::Transform* left = box->transform()->Find("LeftPanel");
    engine::Transform* right = box->transform()->Find("RightPanel");
    if (!left || !right) return;
    // A slide still running on either panel would pull against the new one. The SetTarget calls
    // below are what let KillTarget find these tweens next time.
    engine::Tweens::KillTarget(left);
    engine::Tweens::KillTarget(right);
    const bool animate = QualitySetting::IsHighQuality();
    const float t = GlobalConst::PlayTime;
    if (in) {
        if (!animate) {
            left->SetLocalPosition(leftPos);
            right->SetLocalPosition(rightPos);
            return;
        }
        // The start is set outright, wherever the panel was left. With the default leftSlide a
        // panel whose place is x -400 starts at -585.
        left->SetLocalPosition(leftPos + engine::Vector3(leftSlide, 0, 0));
        right->SetLocalPosition(rightPos + engine::Vector3(rightSlide, 0, 0));
        engine::Tweens::LocalMove(left, leftPos, t).SetEase(engine::Ease::OutBack).SetTarget(left);
        engine::Tweens::LocalMove(right, rightPos, t).SetEase(engine::Ease::OutBack).SetTarget(right);
        return;
    }
    if (!animate) {
        box->SetActive(false);
        return;
    }
    engine::Tweens::LocalMove(left, GlobalConst::LeftHidePos, t)
        .SetEase(engine::Ease::InBack)
        .SetTarget(left);
    // The box may be destroyed while the slide runs, so the callback tests a Ref and not a raw
    // pointer.
    engine::Ref<engine::GameObject> self(box);
    // Only this tween carries the callback. Both slides take the same time t, so one is enough to
    // switch the box off at the end.
    engine::Tweens::LocalMove(right, GlobalConst::RightHidePos, t)
        .SetEase(engine::Ease::InBack)
        .SetTarget(right)
        .OnComplete([self] {
            if (self) self->SetActive(false);
        });
}

}  // namespace menu
