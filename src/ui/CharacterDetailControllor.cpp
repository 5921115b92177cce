/*
 * Builds and runs the screen where racers are viewed, bought and upgraded: values on the left, the
 * 3D character and the buttons on the right. The carousel holds which racer is shown, its level
 * and its price; its onChanged callback leads to SetButtonData, which sets the buttons and then
 * fills the left panel through SetModelInfo. A purchase is paid first and then stored in
 * PlayerData, whose model event brings the new id back to the carousel. In a race the screen is
 * fixed to the selected racer, with turning switched off; elsewhere, closing it hands the shown
 * slot to the main menu.
 */
#include "ui/CharacterDetailControllor.h"

#include <algorithm>
#include <exception>

#include "audio/AudioManger.h"
#include "data/ConvertTool.h"
#include "data/GlobalConst.h"
#include "data/IDTool.h"
#include "data/ModelData.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "engine/ui/UIControls.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "progress/PlayerData.h"
#include "progress/UIGuideType.h"
#include "rewards/AutoGiftChecker.h"
#include "services/GAManager.h"
#include "services/PayJsonData.h"
#include "ui/ActorCameraController1.h"
#include "ui/CharacterCarousel.h"
#include "ui/GameRebornControllor.h"
#include "ui/MainInterfaceControllor.h"
#include "ui/MenuCommon.h"
#include "ui/OneKeyToFullLevelControllor.h"
#include "ui/QualitySetting.h"
#include "ui/ToolController.h"
#include "ui/UIGuideControllor.h"
#include "ui/UIKit.h"
#include "ui/UIModuleManager.h"

using engine::GameObject;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;
using M = UISceneModuleType;

namespace {

// Resting places of the two panels, used both when building them and as the ends of their slide in
// SlidePanels, so the two cannot drift apart.
const Vector3 kLeftPanelPos{-215, -18, 0};
const Vector3 kRightPanelPos{240, -18, 0};
constexpr Vector2 kLeftPanelSize{500, 560};
constexpr Vector2 kRightPanelSize{460, 560};
// The width and height a character is fitted into on the stage, whatever its kind's own size.
constexpr Vector2 kModelBox{300, 220};
// The largest scale allowed, in design units per metre; a model too big for kModelBox at this
// scale is made smaller.
constexpr float kModelScale = 58.0f;
// The buttons' places in the right panel.
const Vector3 kButtonAlone{0, -180, 0};
// Used while the one-step offer is shown. The 210 wide upgrade button then covers x -217 to -7 and
// the 160 wide offer button -6 to 154, so they stand side by side without overlapping.
const Vector3 kButtonBesideOneKey{-112, -180, 0};
const Vector3 kOneKeyPos{74, -180, 0};
constexpr Vector2 kUpgradeSize{210, 78};
/// The arrows' picture in the race (they do not turn there).
const engine::Color kGreyedOut{0.5f, 0.5f, 0.5f, 1.0f};

struct ValueRow {
    const char* name;
    const char* caption;
};
// The names become the row nodes at build time and are looked up again in SetModelInfo, whose
// array of values must keep this same order.
const ValueRow kRows[] = {{"Speed", "Top speed"}, {"Accel", "Acceleration"}, {"Shape", "Robot time"}};

/// An arrow: a touch area with its picture in the child "BtnImage".
engine::UIButton* Arrow(Transform* parent, const char* name, const char* sprite, Vector2 pos,
                        std::function<void()> onClick) {
    GameObject* go = uikit::Node(parent, name, pos);
    // The touch area is slightly larger than the 76 unit picture. It sits on the arrow's own node,
    // which lets Show switch it off in a race while the picture stays visible.
    go->AddComponent<engine::UITouchArea>()->size = {80, 80};
    engine::UISprite* image = uikit::Sprite(go->transform(), "BtnImage", sprite, {0, 0}, {76, 76});
    auto* b = go->AddComponent<engine::UIButton>();
    b->tweenTarget = image;
    b->AddOnClick(std::move(onClick));
    return b;
}

// Rounds to two decimals before the text is made: 3.14159 becomes 314.159, then 314, then 3.14.
std::string Num(float v) {
    return ConvertTool::ToText(std::round(v * 100.0f) / 100.0f);
}

}  // namespace

// Makes the whole box under root. The node names given here are the paths the methods below search
// for, so a renamed node must be renamed there too.
void BuildCharacterDetail(GameObject* root) {
    Transform* r = root->transform();
    auto* box = root->AddComponent<CharacterDetailControllor>();
    auto* carousel = root->AddComponent<CharacterCarousel>();
    // Has to be set before Init runs, which uses the carousel without checking it.
    box->carousel = carousel;

    Transform* left = uikit::Panel(r, kLeftPanelSize, "Racer", "LeftPanel");
    left->SetLocalPosition(kLeftPanelPos);
    for (int i = 0; i < 3; ++i) {
        // Rows stand 92 units apart, at 176, 84 and -8, which leaves the space below for the skill
        // plate.
        const float y = 176.0f - i * 92.0f;
        GameObject* row = uikit::Node(left, kRows[i].name, {0, y});
        engine::UILabel* caption =
            uikit::Label(row->transform(), "Caption", kRows[i].caption, 26, {-212, 16});
        // Left aligned with the pivot on the left edge, so the caption grows to the right from x
        // -212, where the bar below also begins. The value mirrors this at +212.
        caption->alignment = engine::UILabel::Alignment::Left;
        caption->pivot = {0.0f, 0.5f};
        engine::UILabel* value = uikit::Label(row->transform(), "Value", "", 26, {212, 16}, uikit::kTextGold);
        value->alignment = engine::UILabel::Alignment::Right;
        value->pivot = {1.0f, 0.5f};
        // The next level's bar behind the current one.
        engine::UIProgressBar* next = uikit::Bar(row->transform(), "NextBar", {0, -20}, {424, 24});
        next->foreground->color = engine::Color(1.0f, 1.0f, 1.0f, 0.35f);
        engine::UIProgressBar* now = uikit::Bar(row->transform(), "CurBar", {0, -20}, {424, 24});
        // Makes the front bar's own background transparent; otherwise it would cover the next
        // level's bar behind it.
        now->GetComponent<engine::UISprite>()->color = engine::Color(1, 1, 1, 0);
    }
    GameObject* skill = uikit::Node(left, "Skill", {0, -138});
    uikit::Sprite(skill->transform(), "Plate", "kit_slot", {0, 0}, {446, 150}, true);
    uikit::Sprite(skill->transform(), "SkillIcon", "speedup_icon", {-170, 20}, {80, 80});
    engine::UILabel* skillName =
        uikit::Label(skill->transform(), "SkillName", "", 28, {-116, 40}, uikit::kTextGold);
    skillName->alignment = engine::UILabel::Alignment::Left;
    skillName->pivot = {0.0f, 0.5f};
    engine::UILabel* skillDesc =
        uikit::TextBlock(skill->transform(), "SkillDesc", "", 22, {50, -8}, {320, 56});
    skillDesc->alignment = engine::UILabel::Alignment::Left;
    uikit::Label(skill->transform(), "SkillLevel", "", 22, {-170, -44});

    Transform* right = uikit::Panel(r, kRightPanelSize, "", "RightPanel");
    right->SetLocalPosition(kRightPanelPos);
    uikit::CloseButton(right, {kRightPanelSize.x * 0.5f - 10.0f, kRightPanelSize.y * 0.5f - 10.0f},
                       [box] { box->BackOnClick(); });
    GameObject* slide = uikit::Node(right, "SlideArea", {0, 50});
    slide->AddComponent<engine::UITouchArea>()->size = {320, 300};
    // The swipe area just reports press and release points; the carousel compares them and decides
    // whether to turn.
    auto* swipe = slide->AddComponent<SwipeArea>();
    swipe->onDown = [carousel](Vector2 p) { carousel->SlideOnDown(p); };
    swipe->onUp = [carousel](Vector2 p) { carousel->SlideOnUp(p); };
    // An empty node that marks where the characters stand; Init hands it to the carousel.
    uikit::Node(right, "ModelStage", {0, 46});
    Arrow(right, "LeftBtn", "arrow_left", {-180, 50}, [box] { box->LeftOnClick(); });
    Arrow(right, "RightBtn", "arrow_right", {180, 50}, [box] { box->RightOnClick(); });
    engine::UIButton* upgrade = uikit::Button(right, "ZaohuanBtn", uikit::kYellow, Vector2(kButtonAlone),
                                              kUpgradeSize, "", 28, [box] { box->ZaohuanOnClick(); });
    menu::BuildPriceGroups(upgrade->transform(), kUpgradeSize.x, "Buy");
    uikit::Badge(upgrade->transform(), "UpgradeBadge",
                 {kUpgradeSize.x * 0.5f - 6.0f, kUpgradeSize.y * 0.5f - 4.0f});
    uikit::Button(right, "OneKeyBtn", uikit::kRed, Vector2(kOneKeyPos), {160, 78}, "Max it!", 28,
                  [box] { box->OneKeyToFullOnClick(); });
    // Takes the place of the upgrade button once the racer is at its highest level, and has no
    // click action.
    uikit::Button(right, "MaxLevelBtn", uikit::kGrey, Vector2(kButtonAlone), {260, 78}, "Max level", 30, {});
}

void CharacterDetailControllor::Init() {
    UIBoxBase::Init();
    auto ref = engine::Ref<CharacterDetailControllor>(this);
    // Set before the carousel's InitData below, so the callbacks are in place when its slots are
    // filled.
    carousel->onChanged = [ref] {
        if (ref) ref->SetButtonData();
    };
    // A racer summoned or raised on this screen becomes the one the player drives; racers a pack
    // brings while the screen is closed (or kinds other than the one on show) leave the choice.
    carousel->onModelUpdated = [ref](int id) {
        if (ref && ref->gameObject()->activeInHierarchy() &&
            IDTool::GetModelType(id) == ref->carousel->modelType)
            PlayerData::Instance().SetSelectedModel(id);
    };
    carousel->StandInBox(transform()->Find("RightPanel/ModelStage"), kModelBox, kModelScale);
    carousel->InitData();
    // Starts on the slot the main menu shows. Without a main menu in the scene modelIndex keeps
    // its value.
    if (MainInterfaceControllor* main = MainInterfaceControllor::Instance.get())
        modelIndex = main->carousel->modelIndex;
    // The upgrade badge counts what the coins and jewels pay for: it follows them while open.
    PlayerData& record = PlayerData::Instance();
    // One handler serves both currencies. It ignores the new amount and does nothing while the box
    // is closed.
    auto refresh = [ref](int) {
        if (ref && ref->gameObject()->activeInHierarchy()) ref->SetButtonData();
    };
    coinEvent_ = record.CoinChangeEvent.Add(refresh);
    jewelEvent_ = record.JewelChangeEvent.Add(refresh);
}

void CharacterDetailControllor::OnDestroy() {
    // The ids come from the Add calls in Init; removing them stops the record, which outlives this
    // box, from keeping its handlers.
    PlayerData& record = PlayerData::Instance();
    record.CoinChangeEvent.Remove(coinEvent_);
    record.JewelChangeEvent.Remove(jewelEvent_);
    SceneSingletonBase::OnDestroy();
}

bool CharacterDetailControllor::InRace() const {
    const engine::Scene* scene = engine::SceneManager::GetActiveScene();
    return scene && scene->name() == SceneTypeName(SceneType::GameScene);
}

// While the box is closed the index is just remembered, and Show passes it to the carousel.
void CharacterDetailControllor::SetModelIndex(int index) {
    modelIndex = index;
    if (gameObject()->activeInHierarchy()) carousel->SetModelIndex(index);
}

void CharacterDetailControllor::Show() {
    UIBoxBase::Show();
    const bool race = InRace();
    if (race) {
        // The race's car is the one the player drives: the screen shows it alone.
        if (UIModuleManager* m = UIModuleManager::Current()) m->ShowModule(M::PropertyDisplay);
        // Kinds count from 1 and slots from 0: a selected racer of kind 3 is shown in slot 2.
        modelIndex = IDTool::GetModelType(PlayerData::Instance().GetSelectedModel()) - 1;
    }
    if (Transform* slide = transform()->Find("RightPanel/SlideArea")) slide->gameObject()->SetActive(!race);
    for (const char* arrow : {"RightPanel/LeftBtn", "RightPanel/RightBtn"}) {
        Transform* t = transform()->Find(arrow);
        if (!t) continue;
        if (auto* area = t->gameObject()->GetComponent<engine::UITouchArea>()) area->SetEnabled(!race);
        if (Transform* image = t->Find("BtnImage"))
            image->gameObject()->GetComponent<engine::UISprite>()->color =
                race ? kGreyedOut : engine::Color::White();
    }
    // Fills the slots from the record again before choosing one, so ids changed since the last
    // visit are the ones shown.
    carousel->InitData();
    carousel->SetModelIndex(modelIndex, true);
    iCurModelId = carousel->CurrentId();
    SlidePanels(true);
    // The tutorial's cue: the upgrade of the first racer at level 3.
    PlayerData& record = PlayerData::Instance();
    if (UIGuideControllor* guide = UIGuideControllor::Instance.get()) {
        if (GlobalConst::IsSignIn && record.GetUIGuideState(UIGuideType::CharaterDetailGuide) &&
            record.GetCurrentChallengeLevel() == 3 && carousel->modelIndex == 0 &&
            carousel->modelLevel == 1) {
            guide->Show(UIGuideType::CharaterDetailGuide);
            guide->ShowBubbleTipByID(4);
        }
    }
    AudioManger::Instance()->PlaySound(SoundName::UpgredeUi);
    // Ends a wait left from an earlier Show, so that one opening is not counted twice.
    StopCoroutine("AfterShow");
    StartCoroutine(AfterShow(), "AfterShow");
}

// Counts a visit once the box has stayed open for PlayTime; Hide stops the routine, so a shorter
// visit does not count. The id is read after the wait, so an upgrade made meanwhile is counted
// under the new id.
engine::Routine CharacterDetailControllor::AfterShow() {
    co_await engine::Wait(GlobalConst::PlayTime);
    AutoGiftChecker::iEnterModelUpgradeTimes(AutoGiftChecker::iEnterModelUpgradeTimes() + 1, iCurModelId);
}

void CharacterDetailControllor::SlidePanels(bool in) {
    menu::SidePanels{kLeftPanelPos, kRightPanelPos}.Slide(gameObject(), in);
}

// Brings the buttons in line with the shown slot. There are three cases: at the highest level just
// the "Max level" button shows; below it the upgrade button shows with its price; and an owned
// racer may have the one-step offer beside it.
void CharacterDetailControllor::SetButtonData() {
    Transform* right = transform()->Find("RightPanel");
    if (!right) return;
    const int id = carousel->CurrentId();
    ModelData& models = ModelData::Instance();
    const bool owned = carousel->CurrentOwned();
    // A kind that is not owned has level 0 and is never treated as finished, so it keeps its buy
    // button.
    const bool atTop = owned && carousel->modelLevel >= carousel->maxLevel;
    Transform* upgrade = right->Find("ZaohuanBtn");
    Transform* oneKey = right->Find("OneKeyBtn");
    Transform* top = right->Find("MaxLevelBtn");
    try {
        // Read before SetModelInfo at the end, which prints it. If the lookup throws, the previous
        // value stays and the buttons are still updated.
        skillLevel = models.GetSkillLevel(id);
    } catch (const std::exception& e) {
        engine::Log::Errorf("model {}: {}", id, e.what());
    }
    if (top) top->gameObject()->SetActive(atTop);
    if (atTop) {
        if (upgrade) upgrade->gameObject()->SetActive(false);
        if (oneKey) oneKey->gameObject()->SetActive(false);
    } else if (upgrade) {
        upgrade->gameObject()->SetActive(true);
        // The one-step offer stands beside the upgrade while its pay entry is on sale; its box
        // must exist in this scene.
        const bool offer = owned && menu::HasBox(M::OneKeyToFullLevel) &&
                           PayJsonData::Instance().GetIsActivedState(PayType::OneKey2FullLV);
        if (oneKey) oneKey->gameObject()->SetActive(offer);
        // Moves back to the middle when there is no offer, since an earlier racer may have left
        // the button at the side.
        upgrade->SetLocalPosition(offer ? kButtonBesideOneKey : kButtonAlone);
        menu::SetPriceGroups(upgrade, carousel->upgradeType, carousel->upgradeCount);
        for (const char* group : {"CoinType", "JewelType"})
            uikit::SetText(upgrade, std::string(group) + "/BtnText", owned ? "Buy" : "Refit");
        // The badge shows the count ToolController gives for this id, worked out anew on each call
        // because it depends on the coins and jewels.
        if (Transform* badge = upgrade->Find("UpgradeBadge"))
            uikit::SetBadge(badge->gameObject(), ToolController::GetTipCounnt(id));
    }
    SetModelInfo(id);
}

// Fills the left panel. The table lookups may throw, and a failure is logged and ends the filling
// there, leaving the rest of the panel as it was.
void CharacterDetailControllor::SetModelInfo(int id) {
    Transform* left = transform()->Find("LeftPanel");
    if (!left) return;
    ModelData& models = ModelData::Instance();
    try {
        const int level = IDTool::GetModelLevel(id);
        const bool atTop = level >= models.GetMaxLevel(id);
        std::string title = models.GetName(id);
        // Level 0 means not owned, so the title is then the bare name.
        if (level > 0) title += " Lvl." + std::to_string(level);
        uikit::SetText(left, "Title/Text", title);
        struct Values {
            float now, next, best;
        };
        // The values are all read before the first row is changed, so a failed lookup does not
        // leave rows of two racers mixed.
        const Values values[3] = {
            {models.GetRunSpeed(id), models.GetNextRunSpeed(id), models.GetMaxRunSpeed(id)},
            {models.GetAcceleration(id), models.GetNextAcceleration(id), models.GetMaxAcceleration(id)},
            {models.GetShapeTime(id), models.GetNextShapeTime(id), models.GetMaxShapeTime(id)},
        };
        for (int i = 0; i < 3; ++i) {
            Transform* row = left->Find(kRows[i].name);
            if (!row) continue;
            const Values& v = values[i];
            uikit::SetText(row, "Value", atTop ? Num(v.now) : Num(v.now) + "->" + Num(v.next));
            // Both bars are measured against the highest level's value: now 30, next 33 and best
            // 60 fill them to 0.5 and 0.55. A best value of 0 is replaced by 1 to avoid dividing
            // by zero.
            const float best = v.best > 0.0f ? v.best : 1.0f;
            if (Transform* bar = row->Find("CurBar"))
                bar->gameObject()->GetComponent<engine::UIProgressBar>()->SetValue(v.now / best);
            // At the highest level there is no next value, so this bar gets the same length as the
            // front one and nothing sticks out behind it.
            if (Transform* bar = row->Find("NextBar"))
                bar->gameObject()->GetComponent<engine::UIProgressBar>()->SetValue((atTop ? v.now : v.next) /
                                                                                   best);
        }
        Transform* skill = left->Find("Skill");
        uikit::SetText(skill, "SkillName", models.GetLevelSkill(id));
        uikit::SetText(skill, "SkillDesc", models.GetLevelSkillDesc(id));
        uikit::SetText(skill, "SkillLevel", "Level: " + std::to_string(skillLevel));
        if (Transform* icon = skill->Find("SkillIcon"))
            icon->gameObject()->GetComponent<engine::UISprite>()->SetSpriteName(models.GetLevelSkillIcon(id));
    } catch (const std::exception& e) {
        engine::Log::Errorf("values of model {}: {}", id, e.what());
    }
}

// Buys the next step of the shown racer, or its first level when it is not owned. The steps must
// keep their order: check the level, pay, store the new id, then play the effects.
void CharacterDetailControllor::ZaohuanOnClick() {
    menu::PlayClick();
    const int id = carousel->CurrentId();
    const int level = IDTool::GetModelLevel(id);
    // Repeats the check behind the hidden button, because the retry below calls this method
    // without a click.
    if (level > 0 && level >= carousel->maxLevel) return;
    auto retry = [ref = engine::Ref<CharacterDetailControllor>(this), id] {
        // The offer was bought: the same step again, if it is still the one shown.
        if (ref && ref->carousel->CurrentId() == id) ref->ZaohuanOnClick();
    };
    // When the payment does not go through, this returns before the record is touched; the retry
    // can later start the whole step again.
    if (!ToolController::PayForStep(carousel->upgradeType, carousel->upgradeCount, retry)) return;
    // An id is kind x 100 plus level, so adding 1 is one level up: 300 (kind 3, not owned) becomes
    // 301, and 301 becomes 302.
    iCurModelId = id + 1;
    const int newLevel = IDTool::GetModelLevel(iCurModelId);
    PlayerData::Instance().UpdateModelState(iCurModelId);
    AudioManger* audio = AudioManger::Instance();
    if (newLevel == skillLevel) {
        audio->PlaySound(SoundName::UpgredeMidLevel);
    } else if (newLevel == carousel->maxLevel) {
        audio->PlaySound(SoundName::UpgredeMaxLevel);
    }
    carousel->PopCurrent();
    // Level 1 means the racer was just obtained, so upgrades do not send this event. A failed name
    // lookup drops the event but not the purchase, which is already stored.
    if (newLevel == 1) {
        try {
            GAManager::CallEvent(GA_EventType::buyRole, ModelData::Instance().GetName(iCurModelId));
        } catch (const std::exception&) {
        }
    }
}

void CharacterDetailControllor::OneKeyToFullOnClick() {
    menu::PlayClick();
    // The offer gets the shown racer's id before its box opens, so that it is about this racer.
    if (OneKeyToFullLevelControllor* offer = OneKeyToFullLevelControllor::Instance.get())
        offer->InitData(carousel->CurrentId());
    if (UIModuleManager* m = UIModuleManager::Current()) m->ShowModule(M::OneKeyToFullLevel);
}

void CharacterDetailControllor::LeftOnClick() {
    // The arrow's picture stays on screen in a race, so the check is made here as well as on its
    // touch area.
    if (!InRace()) carousel->TurnToLeft();
}

void CharacterDetailControllor::RightOnClick() {
    if (!InRace()) carousel->TurnToRight();
}

// Checked each frame, because another box may open over this one or close again without telling
// it. The characters have their own camera and would otherwise stay drawn while this box is
// covered.
void CharacterDetailControllor::Update() {
    const UIModuleManager* manager = UIModuleManager::Current();
    const bool top = manager && manager->VisibleBoxType() == M::CharacterDetail;
    // The scene has one actor camera for all boxes that show characters, so its depth is set again
    // whenever this box is on top.
    if (top) ActorCameraController1::Ensure()->SetCameraDepth(ActorCameraController1::kDialogDepth);
    carousel->ShowModels(top);
}

void CharacterDetailControllor::Hide() {
    // The characters are drawn by the actor camera rather than as part of the box, so they are
    // hidden separately, before the panels slide out.
    carousel->ShowModels(false);
    StopCoroutine("AfterShow");
    UIBoxBase::Hide();
    SlidePanels(false);
    HideModule();
    if (InRace()) {
        // Takes away the currency display that Show brought up for the race.
        if (UIModuleManager* m = UIModuleManager::Current()) m->HideModule(M::PropertyDisplay);
        // The revive box under it counts the upgrades left to pay for anew.
        if (GameRebornControllor* reborn = GameRebornControllor::Instance.get()) reborn->RefreshTipsNum();
    } else if (MainInterfaceControllor* main = MainInterfaceControllor::Instance.get()) {
        // The player may have turned the carousel here, so the menu moves to the slot last shown.
        main->SetModelIndex(carousel->modelIndex);
    }
}

void CharacterDetailControllor::Back() {
    menu::PlayClose();
    Hide();
}

void CharacterDetailControllor::BackOnClick() {
    menu::PlayClose();
    Hide();
}

// In a race no key is taken, as there is nothing to turn. Elsewhere Left and Right also turn while
// the focus is on the "Max level" button, so a finished racer does not hold the player there.
bool CharacterDetailControllor::TakeKey(engine::KeyCode key, engine::UIButton* focused) {
    if (InRace()) return false;
    return CarouselTakesKey(*carousel, key, focused, {transform()->Find("RightPanel/MaxLevelBtn")});
}

// The upgrade button is hidden at the highest level; the focus then goes to the close button.
engine::UIButton* CharacterDetailControllor::DefaultFocus() {
    engine::UIButton* upgrade = uikit::FindButton(transform(), "RightPanel/ZaohuanBtn");
    if (upgrade && upgrade->gameObject()->activeInHierarchy()) return upgrade;
    return uikit::FindButton(transform(), "RightPanel/CloseBtn");
}
