/*
 * Lays out the level briefing and runs it from opening to the loading of the race. BuildLevelInfo
 * creates the nodes by name, and the methods find them again by the same paths, so a renamed node
 * must be renamed in both places. InitData fills the left panel from the level tables, while the
 * carousel drives the right one: each change it reports comes back through SetButtonData.
 * StartOnClick checks racer, tables and energy, records the choice and sets the starting flag,
 * which shuts out further input until FlyAndLoad has loaded the race.
 */
#include "ui/LevelInfoControllor.h"

#include <exception>
#include <string>

#include "data/GameLevelData.h"
#include "data/GlobalConst.h"
#include "data/IDTool.h"
#include "data/LevelData.h"
#include "data/MissionData.h"
#include "data/ModelData.h"
#include "data/RewardData.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "engine/ui/UIControls.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "progress/PlayerData.h"
#include "progress/UIGuideType.h"
#include "ui/ActorCameraController1.h"
#include "ui/CharacterCarousel.h"
#include "ui/EventLayerController.h"
#include "ui/LoadingPage.h"
#include "ui/MenuCommon.h"
#include "ui/Notice.h"
#include "ui/PublicSceneObject.h"
#include "ui/QualitySetting.h"
#include "ui/TranslucentUIMaskManager.h"
#include "ui/UIGuideControllor.h"
#include "ui/UIKit.h"
#include "ui/UIModuleManager.h"
#include "ui/ValtmanZhaohuanControllor.h"

using engine::GameObject;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;
using M = UISceneModuleType;

namespace {

// Layout (design units).
const Vector3 kLeftPanelPos{-215, -18, 0};
const Vector3 kRightPanelPos{262, -18, 0};
constexpr Vector2 kLeftPanelSize{500, 560};
// Both panels are centred on their positions: the left one spans x -465 to 35 and the right one 64
// to 460, which leaves a gap of 29 units.
constexpr Vector2 kRightPanelSize{396, 560};
/// The characters in the right panel: scale (design units per metre), turn and drop.
constexpr Vector2 kModelBox{280, 190};
constexpr float kModelScale = 64.0f;
/// Where the start's level icon flies from (the level text's corner of the screen).
const Vector3 kFlyFrom{-552, 355, 0};
/// Test drives: a player who failed a level this often, among these levels, is lent this model.
constexpr int kTestDriveFails = 3;
// Both ends count: levels 3 and 10 still qualify.
constexpr int kTestDriveFirst = 3, kTestDriveLast = 10;
constexpr int kTestDriveModel = 505;
constexpr int kTestDriveSlot = 4;

// A model name that matches none of the three gets the plain race text, so an unknown name still
// shows a goal.
const char* GoalText(const std::string& model) {
    if (model == "DualMeet") return "Duel: beat your rival to the line";
    if (model == "Weedout") return "Elimination: the last car drops out";
    if (model == "LimitTime") return "Time trial: beat the clock to the finish";
    return "Race: finish as high as you can";
}

}  // namespace

// Runs once per box root. The texts left empty here are filled later: the left panel by InitData,
// the racer's name and price by SetButtonData.
void BuildLevelInfo(GameObject* root) {
    Transform* r = root->transform();
    auto* box = root->AddComponent<LevelInfoControllor>();
    auto* carousel = root->AddComponent<CharacterCarousel>();
    // Init uses the carousel without a test, so it has to be set here, before the box is
    // initialised.
    box->carousel = carousel;

    Transform* left = uikit::Panel(r, kLeftPanelSize, "Level 1", "LeftPanel");
    left->SetLocalPosition(kLeftPanelPos);
    uikit::TextBlock(left, "GoalText", "", 24, {0, 212}, {440, 36}, uikit::kTextGold);
    uikit::Label(left, "TaskTitle", "Missions", 30, {-160, 168});
    for (int i = 0; i < 3; ++i) {
        // The rows stand 74 units apart, at y 112, 38 and -36; being 64 high, they leave 10 units
        // between them.
        const float y = 112.0f - i * 74.0f;
        engine::UISprite* row =
            uikit::Sprite(left, "TaskItem" + std::to_string(i + 1), "kit_slot", {0, y}, {446, 64}, true);
        uikit::Sprite(row->transform(), "Tick", "tick_empty", {-190, 0}, {44, 44});
        engine::UILabel* text = uikit::TextBlock(row->transform(), "Text", "", 24, {26, 0}, {360, 54});
        text->alignment = engine::UILabel::Alignment::Left;
    }
    uikit::Label(left, "DropTitle", "Can drop", 30, {-150, -110});
    for (int i = 0; i < 3; ++i) {
        GameObject* drop =
            uikit::Node(left, "DropItem" + std::to_string(i + 1), {-140.0f + i * 140.0f, -188});
        uikit::Sprite(drop->transform(), "Plate", "kit_slot", {0, 0}, {96, 96}, true);
        uikit::Sprite(drop->transform(), "IconImage", "apple_icon", {0, 4}, {70, 70});
        uikit::Label(drop->transform(), "Name", "", 20, {0, -62});
    }

    Transform* right = uikit::Panel(r, kRightPanelSize, "Racer", "RightPanel");
    right->SetLocalPosition(kRightPanelPos);
    // Panel positions count from the centre, so half the size less 10 puts the button just inside
    // the top right corner, at (188, 270).
    uikit::CloseButton(right, {kRightPanelSize.x * 0.5f - 10.0f, kRightPanelSize.y * 0.5f - 10.0f},
                       [box] { box->BackOnClick(); });
    GameObject* slide = uikit::Node(right, "SlideArea", {0, 56});
    slide->AddComponent<engine::UITouchArea>()->size = {300, 250};
    auto* swipe = slide->AddComponent<SwipeArea>();
    swipe->onDown = [carousel](Vector2 p) { carousel->SlideOnDown(p); };
    swipe->onUp = [carousel](Vector2 p) { carousel->SlideOnUp(p); };
    uikit::Node(right, "ModelStage", {0, 50});
    engine::UILabel* name = uikit::Label(right, "NameText", "", 34, {0, 212});
    name->overflow = engine::UILabel::Overflow::Shrink;
    name->size = {320, 44};
    uikit::IconButton(right, "LeftBtn", "arrow_left", {-156, 56}, 72, [box] { box->LeftOnClick(); });
    uikit::IconButton(right, "RightBtn", "arrow_right", {156, 56}, 72, [box] { box->RightOnClick(); });
    // The button has no caption of its own; its price groups are added below, and SetButtonData
    // sets them for the racer shown.
    engine::UIButton* buy = uikit::Button(right, "ZaohuanBtn", uikit::kYellow, {0, -126}, {300, 70}, "", 30,
                                          [box] { box->ZaohuanOnClick(); });
    menu::BuildPriceGroups(buy->transform(), 300, "Buy");
    engine::UIButton* start = uikit::Button(right, "StartBtn", uikit::kGreen, {0, -216}, {320, 92}, "", 44,
                                            [box] { box->StartOnClick(); });
    // The word stands 30 units left of centre, so that the energy icon at 86 and its cost at 124
    // fit on the button beside it.
    uikit::Label(start->transform(), "Label", "Start", 44, {-30, 2});
    uikit::Sprite(start->transform(), "EnergyIcon", "strength_icon", {86, 2}, {44, 44});
    uikit::Label(start->transform(), "EnergyCost", "-1", 26, {124, 2}, uikit::kTextGold);
    // The icon rests over the start button, at (262, -234), and is hidden until the start.
    // FlyAndLoad reads this resting place as the end of the flight.
    engine::UISprite* fly =
        uikit::Sprite(r, "FlyIcon", "level_meadow", {kRightPanelPos.x, kRightPanelPos.y - 216}, {96, 96});
    fly->sortingOrder = 20;
    fly->gameObject()->SetActive(false);
}

void LevelInfoControllor::Init() {
    UIBoxBase::Init();
    // The callback is set before the carousel is filled below, so a change reported during the
    // filling reaches the buttons too. It holds a Ref, as the carousel may call it when the box is
    // gone.
    carousel->onChanged = [ref = engine::Ref<LevelInfoControllor>(this)] {
        if (ref) ref->SetButtonData();
    };
    carousel->StandInBox(transform()->Find("RightPanel/ModelStage"), kModelBox, kModelScale);
    carousel->InitData();
}

// `index` counts from 0. A level without missions, or an index outside its list, gives an empty
// text. If the number list is shorter than the mission list, the number is 0: with two missions
// and one number, index 1 shows 0.
std::string LevelInfoControllor::MissionText(int level, int index) {
    LevelData& levels = LevelData::Instance();
    const auto ids = levels.GetMissionIdList(level);
    const auto nums = levels.GetMissionNumList(level);
    if (!ids || index < 0 || index >= static_cast<int>(ids->size())) return {};
    const int m = (*ids)[static_cast<size_t>(index)];
    int n = nums && index < static_cast<int>(nums->size()) ? (*nums)[static_cast<size_t>(index)] : 0;
    MissionData& missions = MissionData::Instance();
    // A time mission ignores the number from the list and takes the level's own time limit, so the
    // briefing and the level's table cannot disagree.
    if (missions.GetMissionType(m) == MissionType::LimitTime) n = GameLevelData::Instance().GetUseTime(level);
    return MissionData::WithTarget(missions.GetDesc(m), n);
}

// Fills the left panel and the flying icon. It can run while the box is closed, and the level map
// calls it before showing the briefing.
void LevelInfoControllor::InitData(int level) {
    levelId = level;
    Transform* left = transform()->Find("LeftPanel");
    uikit::SetText(left, "Title/Text", "Level " + std::to_string(level));
    PlayerData& record = PlayerData::Instance();
    // The table lookups may throw. The title is already set by then; whatever follows the failing
    // lookup keeps its former content, and the error is logged instead of stopping the menu.
    try {
        uikit::SetText(left, "GoalText", GoalText(GameLevelData::Instance().GetGameLevelModel(level)));
        const auto ids = LevelData::Instance().GetMissionIdList(level);
        const auto drops = LevelData::Instance().GetDropItemRewardIdList(level);
        for (int i = 0; i < 3; ++i) {
            const std::string row = "TaskItem" + std::to_string(i + 1);
            // Rows beyond the level's list are hidden: with two missions, TaskItem3 goes. A level
            // without a list hides all three. The drop slots below follow the same rule.
            const bool has = ids && i < static_cast<int>(ids->size());
            if (Transform* t = left->Find(row)) t->gameObject()->SetActive(has);
            if (has) {
                uikit::SetText(left, row + "/Text", MissionText(level, i));
                // The done state is stored under the mission's id, not its row, so the order of
                // the list can change without moving a tick.
                const bool done = record.GetLevelMissionState(level, (*ids)[static_cast<size_t>(i)]);
                if (Transform* tick = left->Find(row + "/Tick"))
                    tick->gameObject()->GetComponent<engine::UISprite>()->SetSpriteName(done ? "tick"
                                                                                             : "tick_empty");
            }
            const std::string slot = "DropItem" + std::to_string(i + 1);
            const bool drop = drops && i < static_cast<int>(drops->size());
            if (Transform* t = left->Find(slot)) t->gameObject()->SetActive(drop);
            if (drop) {
                const int reward = (*drops)[static_cast<size_t>(i)];
                if (Transform* icon = left->Find(slot + "/IconImage"))
                    icon->gameObject()->GetComponent<engine::UISprite>()->SetSpriteName(
                        RewardData::Instance().GetIconName(reward));
                uikit::SetText(left, slot + "/Name", RewardData::Instance().GetName(reward));
            }
        }
        if (Transform* fly = transform()->Find("FlyIcon"))
            fly->gameObject()->GetComponent<engine::UISprite>()->SetSpriteName(
                LevelData::Instance().GetLevelIcon(level));
    } catch (const std::exception& e) {
        engine::Log::Errorf("briefing of level {}: {}", level, e.what());
    }
}

// The box object is reused, so the marks of an earlier start, the flag and the flying icon, are
// cleared first. The carousel is then refilled before its slot is chosen, because the slot refers
// to the new content.
void LevelInfoControllor::Show() {
    UIBoxBase::Show();
    starting = false;
    if (Transform* fly = transform()->Find("FlyIcon")) fly->gameObject()->SetActive(false);
    carousel->InitData();
    carousel->SetModelIndex(modelIndex, true);
    SlidePanels(true);
    GuideCue();
    // Stopping by name first keeps a single AfterShow running when the box is shown again within
    // its wait.
    StopCoroutine("AfterShow");
    StartCoroutine(AfterShow(), "AfterShow");
}

void LevelInfoControllor::SlidePanels(bool in) {
    menu::SidePanels{kLeftPanelPos, kRightPanelPos}.Slide(gameObject(), in);
}

// Gives the tutorial cue of level 1. Levels 2 and 4 leave at once, because GuideCue has handled
// them in Show without a wait.
engine::Routine LevelInfoControllor::AfterShow() {
    const int c = PlayerData::Instance().GetCurrentChallengeLevel();
    if (c == 2 || c == 4) co_return;
    if (QualitySetting::IsHighQuality()) co_await engine::Wait(GlobalConst::PlayTime);
    // The briefing's own gift check offers nothing in this game; its end is the tutorial's cue.
    PlayerData& record = PlayerData::Instance();
    // Asked again after the wait, as the player's state may have changed meanwhile.
    if (record.GetNewPlayerState() && record.GetCurrentChallengeLevel() == 1) {
        if (UIGuideControllor* guide = UIGuideControllor::Instance.get())
            guide->Show(UIGuideType::LevelInfoGuide);
    }
}

// Shows the guide at challenge levels 2 and 4, provided the record's state for this guide is set.
// Level 4 also gets a bubble tip and moves the mask to another layer, in that order after the
// guide itself.
void LevelInfoControllor::GuideCue() {
    UIGuideControllor* guide = UIGuideControllor::Instance.get();
    PlayerData& record = PlayerData::Instance();
    if (!guide || !record.GetUIGuideState(UIGuideType::LevelInfoGuide)) return;
    const int c = record.GetCurrentChallengeLevel();
    if (c == 2) {
        guide->Show(UIGuideType::LevelInfoGuide);
    } else if (c == 4) {
        guide->Show(UIGuideType::LevelInfoGuide);
        guide->ShowBubbleTipByID(1);
        if (TranslucentUIMaskManager::Instance) TranslucentUIMaskManager::Instance->SetLayer(12);
    }
}

// Brings the name and the buy button in line with the racer in the carousel. An owned racer shows
// its level, as in "Name Lvl3", and no buy button; one not owned shows its price.
void LevelInfoControllor::SetButtonData() {
    Transform* right = transform()->Find("RightPanel");
    const int id = carousel->CurrentId();
    std::string name;
    // An id the table does not know leaves the name empty and is logged; the buy button is still
    // set below.
    try {
        name = ModelData::Instance().GetName(id);
    } catch (const std::exception& e) {
        engine::Log::Errorf("model {}: {}", id, e.what());
    }
    if (carousel->CurrentOwned()) name += " Lvl" + std::to_string(carousel->modelLevel);
    uikit::SetText(right, "NameText", name);
    Transform* buy = right->Find("ZaohuanBtn");
    if (buy) {
        buy->gameObject()->SetActive(!carousel->CurrentOwned());
        if (!carousel->CurrentOwned())
            menu::SetPriceGroups(buy, carousel->upgradeType, carousel->upgradeCount);
    }
}

void LevelInfoControllor::Update() {
    // The racers stand on the briefing while it is the top box, drawn above its tier.
    const UIModuleManager* manager = UIModuleManager::Current();
    // The flag is part of the test so that the racers, hidden by StartOnClick, do not come back in
    // the next frame while the icon flies.
    const bool top = manager && manager->VisibleBoxType() == M::LevelInfo && !starting;
    if (top) {
        // Set again in each frame the briefing is on top, so a depth chosen by another box does
        // not outlast that box.
        ActorCameraController1::Ensure()->SetCameraDepth(ActorCameraController1::kDialogDepth);
    }
    carousel->ShowModels(top);
}

// The models go first, as they are drawn apart from the panels. AfterShow is stopped, or its guide
// could open after the briefing has closed.
void LevelInfoControllor::Hide() {
    carousel->ShowModels(false);
    StopCoroutine("AfterShow");
    UIBoxBase::Hide();
    SlidePanels(false);
    HideModule();
}

void LevelInfoControllor::Back() {
    // Once the start is pressed the energy is spent, so the briefing can no longer be left.
    if (starting) return;
    menu::PlayClose();
    Hide();
}

void LevelInfoControllor::BackOnClick() {
    if (starting) return;
    menu::PlayClose();
    Hide();
}

void LevelInfoControllor::LeftOnClick() {
    carousel->TurnToLeft();
}

void LevelInfoControllor::RightOnClick() {
    carousel->TurnToRight();
}

void LevelInfoControllor::ZaohuanOnClick() {
    menu::PlayClick();
    // The carousel gets a callback that presses this button again. It tests its Ref, since the box
    // may be gone by the time it is called.
    carousel->BuyShown([ref = engine::Ref<LevelInfoControllor>(this)] {
        if (ref) ref->ZaohuanOnClick();
    });
}

// The checks run in a fixed order: racer, tables, energy. Each one that fails leaves before
// anything is spent or recorded, so a refused start costs nothing and can be repeated.
void LevelInfoControllor::StartOnClick() {
    if (starting) return;
    menu::PlayClick();
    PlayerData& record = PlayerData::Instance();
    // A racer the player does not own cannot start: its summon box opens instead. The tutorial
    // shows a new player a racer to try and then presses Start: that racer is lent for the race.
    const bool tutorialStart = UIGuideControllor::Pressing() == UIGuideType::LevelInfoGuide;
    if (!carousel->CurrentOwned() && !tutorialStart) {
        // The summon box is given the racer before it is shown, so it opens with the one the
        // player was looking at.
        if (ValtmanZhaohuanControllor* summon = ValtmanZhaohuanControllor::Instance.get())
            summon->InitData(carousel->CurrentId());
        ShowModule(M::ValtmanZhaohuan);
        return;
    }
    // A level the tables cannot carry costs no energy: the player is told and stays here.
    if (!menu::RaceCanStart(false, levelId, carousel->CurrentId())) return;
    if (record.GetItemNum(ItemType::Strength) < 1) {
        ShowNotice("Out of energy");
        ShowModule(M::FreeEnergy);
        return;
    }
    // All checks have passed: from here on nothing returns early, and the point spent always leads
    // to a race.
    record.ReduceItemNum(ItemType::Strength, 1);
    record.SetSelectedLevel(levelId);
    record.SetGameMode(PlayerData::GameMode::Level);
    // A player stuck on an early level gets the strongest racer for one race.
    const bool testDrive = record.GetEachLevelFailCount() >= kTestDriveFails && levelId >= kTestDriveFirst &&
                           levelId <= kTestDriveLast && record.GetLevePlayCount() <= levelId;
    // Example: after 3 failures on level 5 with a play count of 5 the racer is lent; with a play
    // count of 6 it is not. This case comes first, so it also replaces a racer the player owns.
    if (testDrive) {
        // The carousel moves to its last slot and the lent model is put into its slot before
        // CurrentId is asked, because that id is what gets lent.
        carousel->SetModelIndex(carousel->modelCount - 1);
        carousel->SetSlotId(kTestDriveSlot, kTestDriveModel);
        menu::LendForRace(carousel->CurrentId());
    } else if (!carousel->CurrentOwned()) {
        // The tutorial's racer, at its first level, as the carousel shows it.
        menu::LendForRace(IDTool::MakeModelId(carousel->modelType, 1));
    } else {
        // An owned racer is the player's own choice: the test-drive mark is cleared and the id
        // stored as the selection.
        record.SetSelectModelIsTestDrive(false);
        record.SetSelectedModel(carousel->CurrentId());
    }
    // From here Back, the close button, the keys and a second press do nothing, and Update keeps
    // the racers hidden. It has to be set before the flight begins.
    starting = true;
    carousel->ShowModels(false);
    StopCoroutine("FlyAndLoad");
    StartCoroutine(FlyAndLoad(), "FlyAndLoad");
}

engine::Routine LevelInfoControllor::FlyAndLoad() {
    // Nothing takes a touch or the back key while the level icon flies in.
    EventLayerController::SetEventLayer(EventLayer::Nothing);
    PublicSceneObject::Instance()->isReceiveAndroidBackKeyEvent = false;
    if (Transform* fly = transform()->Find("FlyIcon")) {
        // The resting place must be read before the icon is moved to its starting corner, or the
        // flight would end where it began. The tween brings it back there, so a later start reads
        // the same place.
        const Vector3 home = fly->localPosition();
        fly->gameObject()->SetActive(true);
        fly->SetLocalPosition(kFlyFrom);
        // An earlier flight leaves the icon at 1.6 times its size, so the scale starts from 1
        // again.
        fly->SetLocalScale(Vector3(1.0f));
        engine::Tweens::LocalMove(fly, home, kFlySeconds).SetEase(engine::Ease::OutCubic).SetTarget(fly);
        engine::Tweens::Scale(fly, Vector3(1.6f), kFlySeconds).SetEase(engine::Ease::OutCubic).SetTarget(fly);
    }
    // The wait is as long as both tweens, so loading begins when the icon has landed.
    co_await engine::Wait(kFlySeconds);
    // LoadScene takes no argument, so the scene to load is named here first.
    GlobalConst::SceneName = SceneType::GameScene;
    LoadingPage::Instance()->LoadScene();
}

// While the race is starting each key counts as taken, so none reaches the buttons. Otherwise the
// carousel's shared key handling decides, with the start and buy buttons as its targets.
bool LevelInfoControllor::TakeKey(engine::KeyCode key, engine::UIButton* focused) {
    if (starting) return true;
    return CarouselTakesKey(
        *carousel, key, focused,
        {transform()->Find("RightPanel/StartBtn"), transform()->Find("RightPanel/ZaohuanBtn")});
}

engine::UIButton* LevelInfoControllor::DefaultFocus() {
    return uikit::FindButton(transform(), "RightPanel/StartBtn");
}
