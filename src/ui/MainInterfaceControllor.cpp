/*
 * Builds the main menu's object tree by name, then drives it by looking the same names up again,
 * so a node renamed in one place silently stops responding in the other. The carousel holds which
 * racer is shown; its changes, and changes of coins or jewels, all end in SetButtonData, which
 * redraws the texts, price, dots and locks from scratch. Init subscribes and fills the carousel,
 * Show gives it the podium and picks the racer, and Update fits the layout to the window and times
 * the hot sale offer. A click first hands its data to the target box, where that box exists, and
 * then asks for the module to be shown. The endless race is the exception: it writes the player
 * record and changes the scene.
 */
#include "ui/MainInterfaceControllor.h"

#include <exception>
#include <string>

#include "audio/AudioManger.h"
#include "data/ConvertTool.h"
#include "data/GlobalConst.h"
#include "data/IDTool.h"
#include "data/ModelData.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Pool.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "engine/ui/UIControls.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "progress/PlayerData.h"
#include "progress/UIGuideType.h"
#include "rewards/AutoGiftChecker.h"
#include "rewards/SignInControllor.h"
#include "services/GAManager.h"
#include "services/PayJsonData.h"
#include "ui/AchievementControllor.h"
#include "ui/CharacterCarousel.h"
#include "ui/CharacterDetailControllor.h"
#include "ui/DailyMissionControllor.h"
#include "ui/LevelInfoControllor.h"
#include "ui/LevelSelectControllor.h"
#include "ui/LoadingPage.h"
#include "ui/LockTipControllor.h"
#include "ui/MenuCommon.h"
#include "ui/PropertyDisplayControllor.h"
#include "ui/ToolController.h"
#include "ui/TranslucentUIMaskManager.h"
#include "ui/UIGuideControllor.h"
#include "ui/UIKit.h"
#include "ui/UIModuleManager.h"
#include "ui/ValtmanZhaohuanControllor.h"

using engine::GameObject;
using engine::Transform;
using engine::Vector2;
using M = UISceneModuleType;

namespace {

/// A door: its button's name, the module it opens, its picture and its caption.
struct Door {
    // Also the node's name in the tree: RefreshDoors finds the button by it, and the badge paths
    // such as "LeftDoors/AchieveBtn/Badge" contain it, so change both together.
    const char* name;
    M module;
    const char* icon;
    const char* caption;
    /// Left or right column.
    bool left;
    /// The box behind it is one the game specifies (the door is always there).
    bool specified;
};

// The order here is the order down each column. RefreshDoors walks this table and gives each open
// door the next free place, so moving a row moves its door.
const Door kDoors[] = {
    {"ShopBtn", M::Shop, "shop_icon", "Shop", true, true},
    {"SignInBtn", M::SignIn, "signin_calendar", "Sign in", true, true},
    {"MissionBtn", M::DailyMission, "task_icon", "Missions", true, true},
    {"AchieveBtn", M::Achievement, "trophy_icon", "Trophies", true, true},
    {"ComplainBtn", M::HotSale, "hotsale_gift", "Hot sale", true, true},
    {"ValtmanFamilyBtn", M::ValtmanFamily, "family_gift", "All racers", false, true},
    {"RemoveAdsBtn", M::RemoveAds, "ad_icon", "No ads", false, true},
    {"ActivityBtn", M::Activity, "trophy_activity", "Events", false, false},
    {"TurnplateBtn", M::Turnplate, "wheel_icon", "Lucky wheel", false, false},
    {"SmashEggBtn", M::SmashEgg, "egg_icon", "Golden egg", false, false},
    {"ConversionBtn", M::ConvertCenter, "card_exchange", "Exchange", false, false},
    {"ExchagneActivityBtn", M::ExchangeActivity, "flag_exchange", "Collect", false, false},
    {"ExchangeCodeBtn", M::ExchangeCode, "key_icon", "Codes", false, false},
    {"DiscountGiftBtn", M::DiscountGift, "gift_discount", "Discount", false, false},
    {"MonthCardGiftBtn", M::MonthCardGift, "card_month", "Month card", false, false},
};

// Layout (design units).
constexpr float kDoorColumnX = 72.0f;  // from the screen's side
// Doors stack downwards from here: the first open one stands at 200, the second at 200 - 112 = 88,
// the third at -24.
constexpr float kDoorTopY = 200.0f;    // first door
constexpr float kDoorStep = 112.0f;    // between doors
constexpr float kDoorSize = 84.0f;
constexpr float kArrowX = 290.0f;
constexpr Vector2 kUpgradeSize{340, 84};
constexpr float kUpgradeY = -282.0f;
constexpr float kDotsY = -214.0f;
constexpr float kDotStep = 30.0f;
constexpr Vector2 kSlideArea{460, 390};
/// The narrowest screen (design units) with room for the title beside the currency bar.
constexpr float kTitleMinWidth = 1100.0f;
/// Half the settings button, which stands in the top left corner.
constexpr float kSettingRadius = 38.0f;
/// The narrowest screen the layout takes as it is; narrower ones shrink it.
constexpr float kLayoutWidth = 960.0f;

// Makes the button without a click handler and at the column's origin. BuildMainInterface adds the
// handler, and RefreshDoors sets the height once it knows which doors are open.
GameObject* DoorButton(Transform* parent, const Door& d) {
    engine::UIButton* b = uikit::IconButton(parent, d.name, "circle", {0, 0}, kDoorSize);
    b->GetComponent<engine::UISprite>()->color = engine::Color(0.13f, 0.2f, 0.42f, 0.92f);
    uikit::Sprite(b->transform(), "Icon", d.icon, {0, 4}, {62, 62});
    uikit::Label(b->transform(), "Caption", d.caption, 20, {0, -kDoorSize * 0.5f - 12.0f});
    uikit::Badge(b->transform(), "Badge", {kDoorSize * 0.36f, kDoorSize * 0.36f});
    return b->gameObject();
}

}  // namespace

// Creates the box and carousel components first, because the handlers below capture them as bare
// pointers; the buttons hang under the same root that carries both. FitToWindow later remembers
// the root's direct children by index, so the order of these groups must stay fixed once the menu
// runs.
void BuildMainInterface(GameObject* root) {
    Transform* r = root->transform();
    auto* box = root->AddComponent<MainInterfaceControllor>();
    auto* carousel = root->AddComponent<CharacterCarousel>();
    box->carousel = carousel;

    // The swipe area over the character, under every button.
    GameObject* slide = uikit::Node(r, "SlideArea", {0, 10});
    slide->AddComponent<engine::UITouchArea>()->size = kSlideArea;
    auto* swipe = slide->AddComponent<SwipeArea>();
    swipe->onDown = [carousel](Vector2 p) { carousel->SlideOnDown(p); };
    swipe->onUp = [carousel](Vector2 p) { carousel->SlideOnUp(p); };

    // Title, top left.
    GameObject* title = uikit::Node(r, "Title");
    // A group with an anchor is placed by its offset from a screen edge, one without by its local
    // position. FitToWindow handles the two differently, so a new group needs an anchor only if it
    // is to stick to an edge.
    auto* ta = title->AddComponent<engine::UIAnchor>();
    ta->side = engine::UIAnchor::Side::TopLeft;
    ta->offset = {232, -48};
    engine::UILabel* logo = uikit::Label(title->transform(), "Logo", "KART RUSH", 40, {0, 0});
    logo->gradient = true;
    logo->gradientTop = engine::Color(1.0f, 0.93f, 0.35f);
    logo->gradientBottom = engine::Color(1.0f, 0.52f, 0.1f);
    logo->outlineWidth = 4.0f;
    GameObject* settings = uikit::Node(r, "Setting");
    auto* sa = settings->AddComponent<engine::UIAnchor>();
    sa->side = engine::UIAnchor::Side::TopLeft;
    sa->offset = {58, -50};
    engine::UIButton* gear = uikit::IconButton(settings->transform(), "SettingBtn", "circle", {0, 0},
                                               2.0f * kSettingRadius, [box] { box->OpenDoor(M::Setting); });
    gear->GetComponent<engine::UISprite>()->color = engine::Color(0.13f, 0.2f, 0.42f, 0.92f);
    uikit::Sprite(gear->transform(), "Icon", "setting_icon", {0, 0}, {56, 56});

    // The character's name, level and description.
    GameObject* info = uikit::Node(r, "Info", {0, 232});
    engine::UISprite* plate = uikit::Sprite(info->transform(), "Plate", "bar_bg", {0, -26}, {620, 140}, true);
    plate->color = engine::Color(1, 1, 1, 0.75f);
    engine::UILabel* name = uikit::Label(info->transform(), "NameText", "", 48, {0, 0});
    name->gradient = true;
    name->gradientTop = engine::Color(1, 1, 1);
    name->gradientBottom = engine::Color(0.8f, 0.9f, 1.0f);
    name->outlineWidth = 4.0f;
    uikit::Sprite(info->transform(), "LockIcon", "lock_icon", {-150, 0}, {44, 44});
    uikit::TextBlock(info->transform(), "DescText", "", 24, {0, -58}, {560, 64});

    // Turning.
    uikit::IconButton(r, "LeftBtn", "arrow_left", {-kArrowX, 10}, 100, [box] { box->LeftOnClick(); });
    uikit::IconButton(r, "RightBtn", "arrow_right", {kArrowX, 10}, 100, [box] { box->RightOnClick(); });
    GameObject* dots = uikit::Node(r, "PageDots", {0, kDotsY});
    // The number of racers is not known yet, so eight hidden dots are made and SetButtonData shows
    // and places as many as there are kinds. Its loop uses the same 8; a ninth kind would have no
    // dot unless both are raised.
    for (int i = 0; i < 8; ++i) {
        engine::UISprite* dot =
            uikit::Sprite(dots->transform(), "Dot" + std::to_string(i), "page_dot", {0, 0}, {22, 22});
        dot->gameObject()->SetActive(false);
    }

    // Upgrade or buy the shown character; its top level.
    engine::UIButton* upgrade = uikit::Button(r, "ZaohuanBtn", uikit::kYellow, {0, kUpgradeY}, kUpgradeSize,
                                              "", 30, [box] { box->ZaohuanOnClick(); });
    // The button's own caption is left empty because these groups carry its text and price;
    // SetButtonData fills them through menu::SetPriceGroups.
    menu::BuildPriceGroups(upgrade->transform(), kUpgradeSize.x, "Upgrade");
    uikit::Badge(upgrade->transform(), "UpgradeBadge",
                 {kUpgradeSize.x * 0.5f - 6.0f, kUpgradeSize.y * 0.5f - 4.0f});
    // Stands on exactly the same spot as the upgrade button. SetButtonData switches one on and the
    // other off by a single flag, so the two do not overlap.
    uikit::Button(r, "MaxLevelBtn", uikit::kGrey, {0, kUpgradeY}, kUpgradeSize, "Max level", 32,
                  [box] { box->MaxLevelOnClick(); });

    // The two play buttons, bottom right.
    GameObject* play = uikit::Node(r, "Buttons");
    auto* pa = play->AddComponent<engine::UIAnchor>();
    pa->side = engine::UIAnchor::Side::BottomRight;
    pa->offset = {-152, 0};
    engine::UIButton* levels = uikit::Button(play->transform(), "LevelGameButton", uikit::kGreen, {0, 158},
                                             {264, 104}, "Levels", 46, [box] { box->LevelGameOnClick(); });
    engine::UISprite* finger =
        uikit::Sprite(levels->transform(), "FingerGuide", "soft_glow", {0, 0}, {360, 150});
    finger->color = engine::Color(1.0f, 0.95f, 0.5f, 0.55f);
    // Drawn behind the button's face, so the larger glow (360 x 150 against 264 x 104) shows as a
    // halo around it.
    finger->sortingOrder = -1;
    // With -1 loops and Yoyo the glow swells and shrinks without end, 0.7 seconds each way.
    // HideFingerGuide does not stop the tween, it switches the object off.
    engine::Tweens::Scale(finger->transform(), engine::Vector3(1.12f, 1.2f, 1.0f), 0.7f)
        .SetLoops(-1, engine::LoopType::Yoyo)
        .SetEase(engine::Ease::InOutSine)
        .SetTarget(finger->transform());
    engine::UIButton* endless = uikit::Button(play->transform(), "ClassicGameButton", uikit::kBlue, {0, 54},
                                              {264, 80}, "Endless", 36, [box] { box->ClassicGameOnClick(); });
    uikit::Sprite(endless->transform(), "LockIcon", "lock_icon", {-100, 2}, {40, 40});

    // The doors.
    for (bool left : {true, false}) {
        // These two names are the columns RefreshDoors walks and the start of the door badge
        // paths.
        GameObject* column = uikit::Node(r, left ? "LeftDoors" : "RightDoors");
        auto* a = column->AddComponent<engine::UIAnchor>();
        a->side = left ? engine::UIAnchor::Side::Left : engine::UIAnchor::Side::Right;
        a->offset = {left ? kDoorColumnX : -kDoorColumnX, 0};
        for (const Door& d : kDoors) {
            if (d.left != left) continue;
            GameObject* b = DoorButton(column->transform(), d);
            const M module = d.module;
            // The racers' offer has its own handler because it must also silence the shown racer's
            // voice; the other doors just open their module.
            b->GetComponent<engine::UIButton>()->AddOnClick([box, module] {
                if (module == M::ValtmanFamily)
                    box->ValtmanFamilyOnClick();
                else
                    box->OpenDoor(module);
            });
        }
    }
}

// ---- behaviour ----

void MainInterfaceControllor::Init() {
    // The carousel's callback is set before InitData, so a change reported while it fills already
    // reaches the menu. The callbacks hold a Ref and test it, so one that arrives after the menu
    // is gone does nothing.
    UIBoxBase::Init();
    // Back from a race run with a lent racer: the player's own is the selected one again.
    menu::EndLentRace();
    carousel->playVoices = true;
    carousel->onChanged = [ref = engine::Ref<MainInterfaceControllor>(this)] {
        if (ref) ref->SetButtonData();
    };
    carousel->InitData();
    PlayerData& record = PlayerData::Instance();
    // The new amount is ignored: SetButtonData reads what it needs itself, so one handler serves
    // both currencies.
    auto refresh = [ref = engine::Ref<MainInterfaceControllor>(this)](int) {
        if (ref) ref->SetButtonData();
    };
    // The handles are kept because OnDestroy needs them to unsubscribe.
    coinEvent_ = record.CoinChangeEvent.Add(refresh);
    jewelEvent_ = record.JewelChangeEvent.Add(refresh);
    // The trophies' and the missions' badges: their lists count the rewards ready when the scene
    // makes them, whenever progress is made and after every claim.
    auto self = engine::Ref<MainInterfaceControllor>(this);
    achievementEvent_ = AchievementControllor::AchievementCountEvent.Add([self](int n) {
        if (self) self->SetAchievementCount(n);
    });
    taskEvent_ = DailyMissionControllor::TaskCountEvent.Add([self](int n) {
        if (self) self->SetTaskCount(n);
    });
    // The hot sale counts from the menu's creation, whatever box is on show meanwhile.
    hotSaleFrom_ = engine::Time::time();
    // Update leaves its timer alone while the value is negative, so an offer already made, which
    // Update records under this key, is not made again.
    if (engine::PlayerPrefs::GetInt("showHotSale") == 1) hotSaleSeconds = -1.0f;
    SetButtonData();
}

// Falls back to the whole stage when it has no turntable, and returns null when the backdrop is
// absent; Show then leaves the carousel's stage settings as they are.
Transform* MainInterfaceControllor::Stage() const {
    GameObject* stage = GameObject::Find("MenuBackdrop/CharacterStage/Turntable");
    if (!stage) stage = GameObject::Find("MenuBackdrop/CharacterStage");
    return stage ? stage->transform() : nullptr;
}

void MainInterfaceControllor::Show() {
    UIBoxBase::Show();
    // The podium's own showcase gives way to the carousel.
    if (GameObject* showcase = GameObject::Find("MenuBackdrop/CharacterStage/Turntable/Showcase"))
        showcase->SetActive(false);
    // The parent must be set before InitAnim below, which shows the models. GuideCue, in between,
    // still sees the carousel as it stood before InitAnim chooses a racer.
    if (Transform* stage = Stage()) {
        carousel->stage.parent = stage;
        carousel->stage.scale = 1.0f;
        carousel->stage.dropHeight = 1.2f;
    }
    GuideCue();
    // The visit counts first: the random racer then asks about the visit after this one, so a
    // run's first visit (the game's start) shows the player's own racer. Under the day's gift
    // the claim counts the visit instead.
    if (!SignInControllor::visitAfterClaim)
        AutoGiftChecker::iEnterMainInterfaceTimes(AutoGiftChecker::iEnterMainInterfaceTimes() + 1);
    InitAnim();
    RefreshDoors();
}

// The models stand on the backdrop's stage and not under this box, so hiding the box alone would
// leave them on show.
void MainInterfaceControllor::Hide() {
    carousel->ShowModels(false);
    HideNow();
}

// Brings the menu back without going through Show: no visit is counted, no guide is cued, and the
// carousel stays on the racer it had. The texts and doors are redrawn since the record may have
// changed meanwhile.
void MainInterfaceControllor::ReturnFromMap() {
    gameObject()->SetActive(true);
    carousel->ShowModels(true);
    SetButtonData();
    RefreshDoors();
}

// Refills the carousel and shows the player's selected racer, or a random unowned one. Slots count
// from 0 and model types from 1, so type 3 is slot 2.
void MainInterfaceControllor::InitAnim() {
    carousel->InitData();
    int slot = IDTool::GetModelType(PlayerData::Instance().GetSelectedModel()) - 1;
    // The pushed offers may show a racer the player does not own instead (not under the day's
    // gift, which is the game's start: the claim counts that visit).
    if (!SignInControllor::visitAfterClaim && carousel->AnyUnowned() && AutoGiftChecker::bIsRandomModel()) {
        // Level 0 marks a racer the player does not own. With levels 2, 0, 1, 0 the list holds
        // slots 1 and 3, and the random number picks a place in the list, not a slot. AnyUnowned
        // in the condition above keeps the list from being empty here.
        std::vector<int> unowned;
        for (int k = 0; k < carousel->modelCount; ++k) {
            if (IDTool::GetModelLevel(carousel->modelAllStateIds[static_cast<size_t>(k)]) == 0)
                unowned.push_back(k);
        }
        slot = unowned[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(unowned.size())))];
    }
    carousel->ShowModels(true);
    carousel->SetModelIndex(slot, true);
}

void MainInterfaceControllor::SetModelIndex(int index) {
    carousel->SetModelIndex(index);
}

// Starts at most one guide: the branches are tried in order and the first that fits wins. They
// stand for challenge levels 1, 3 and 4, and the last two also need GlobalConst::IsSignIn. Each
// hides the glow on the Levels button so that it does not draw the eye away from the guide.
// Without a guide object nothing happens and the glow stays.
void MainInterfaceControllor::GuideCue() {
    UIGuideControllor* guide = UIGuideControllor::Instance.get();
    if (!guide) return;
    PlayerData& record = PlayerData::Instance();
    const int level = record.GetCurrentChallengeLevel();
    const bool startGuide = record.GetNewPlayerState() && level == 1;
    if (startGuide) {
        guide->Show(UIGuideType::MainInterfaceStartGameGuide);
        HideFingerGuide();
    } else if (GlobalConst::IsSignIn && level == 3 &&
               record.GetUIGuideState(UIGuideType::CharaterDetailGuide) && carousel->modelIndex == 0 &&
               carousel->modelLevel == 1) {
        guide->Show(UIGuideType::MainInterfaceUpgradeGuide);
        guide->ShowBubbleTipByID(2);
        HideFingerGuide();
    } else if (GlobalConst::IsSignIn && record.GetUIGuideState(UIGuideType::LeftRoleGuide) && level == 4) {
        guide->Show(UIGuideType::LeftRoleGuide);
        if (TranslucentUIMaskManager::Instance) TranslucentUIMaskManager::Instance->SetLayer(11);
        HideFingerGuide();
    }
}

// No other method here switches the glow back on, so it stays hidden when the menu is shown again.
void MainInterfaceControllor::HideFingerGuide() {
    if (Transform* f = transform()->Find("Buttons/LevelGameButton/FingerGuide"))
        f->gameObject()->SetActive(false);
}

// Redraws everything that depends on the shown racer or the record. It keeps no state of its own
// and may be called at any time after the carousel is filled, as often as needed.
void MainInterfaceControllor::SetButtonData() {
    Transform* r = transform();
    const int id = carousel->CurrentId();
    const bool owned = carousel->CurrentOwned();
    ModelData& models = ModelData::Instance();
    std::string name, desc;
    // The model table may throw for an id it cannot serve. The error is logged and the text not
    // yet read stays empty, so the rest of the menu is still drawn.
    try {
        name = models.GetName(id);
        desc = models.GetDesc(id);
    } catch (const std::exception& e) {
        engine::Log::Errorf("model {}: {}", id, e.what());
    }
    if (owned) name += " Lvl" + std::to_string(carousel->modelLevel);
    uikit::SetText(r, "Info/NameText", name);
    std::string lines;
    // A description "Fast|Strong" becomes two lines. A failed split counts as no parts and clears
    // the text. value_or returns the vector by value, so the loop keeps it alive until it ends.
    for (const std::string& part :
         ConvertTool::StringToAnyTypeArray<std::string>(desc, '|').value_or(std::vector<std::string>{})) {
        if (!lines.empty()) lines += "\n";
        lines += part;
    }
    uikit::SetText(r, "Info/DescText", lines);
    if (Transform* lock = r->Find("Info/LockIcon")) {
        lock->gameObject()->SetActive(!owned);
        // Puts the lock just left of the centred name: a name 200 units wide places it at -100 -
        // 34 = -134. The width is that of the printed text, so this must come after the name is
        // set.
        if (engine::UILabel* l = uikit::FindLabel(r, "Info/NameText"))
            lock->SetLocalPosition(engine::Vector3(-l->printedSize().x * 0.5f - 34.0f, 0, 0));
    }
    // Ownership is tested too, so a racer not yet bought keeps the buy button whatever its level
    // numbers say.
    const bool atTop = owned && carousel->modelLevel >= carousel->maxLevel;
    Transform* upgrade = r->Find("ZaohuanBtn");
    if (upgrade) upgrade->gameObject()->SetActive(!atTop);
    if (Transform* top = r->Find("MaxLevelBtn")) top->gameObject()->SetActive(atTop);
    if (!atTop) menu::SetPriceGroups(upgrade, carousel->upgradeType, carousel->upgradeCount);
    SetUpgradeCount(ToolController::GetTipCounnt(id));
    // Page dots: one per kind, the shown one lit.
    for (int i = 0; i < 8; ++i) {
        Transform* dot = r->Find("PageDots/Dot" + std::to_string(i));
        if (!dot) continue;
        const bool used = i < carousel->modelCount;
        dot->gameObject()->SetActive(used);
        if (!used) continue;
        // Centres the row on the number of kinds: with four, the dots stand at -45, -15, 15 and
        // 45; with three, at -30, 0 and 30.
        dot->SetLocalPosition(engine::Vector3((i - (carousel->modelCount - 1) * 0.5f) * kDotStep, 0, 0));
        if (auto* s = dot->gameObject()->GetComponent<engine::UISprite>())
            s->SetSpriteName(i == carousel->modelIndex ? "page_dot_on" : "page_dot");
    }
    // The endless mode's lock.
    const bool endlessOpen =
        PlayerData::Instance().GetCurrentChallengeLevel() >= GlobalConst::UnlockWujinLevel;
    // Uses the same comparison as ClassicGameOnClick, so the lock shows exactly while a click
    // would lead to the lock notice. Change both together.
    if (Transform* lock = r->Find("Buttons/ClassicGameButton/LockIcon"))
        lock->gameObject()->SetActive(!endlessOpen);
    if (Transform* remove = r->Find("RightDoors/RemoveAdsBtn")) remove->gameObject()->SetActive(false);
    // Checked here as well as in RefreshDoors, because buying the last missing racer must take the
    // offer away while the menu is on show. This changes visibility only; the places in the column
    // are given out by RefreshDoors.
    if (Transform* family = r->Find("RightDoors/ValtmanFamilyBtn")) {
        family->gameObject()->SetActive(DoorOpen(M::ValtmanFamily) && carousel->AnyUnowned());
    }
}

// Tells whether a door may be shown, from the distribution, the platform switches and the boxes
// available. A missing platform object closes the activity doors that depend on its switches. For
// the racers' offer the callers also ask whether any racer is still unowned.
bool MainInterfaceControllor::DoorOpen(M t) {
    const PayVersionItemType version = menu::PayVersion();
    const PlatformSetting* platform = PlatformSetting::Instance.get();
    switch (t) {
        case M::RemoveAds:
            return false;  // the purchase cannot complete (no store product)
        case M::ValtmanFamily:
            return version != PayVersionItemType::GuangDian &&
                   PayJsonData::Instance().GetIsActivedState(PayType::CharactersGift);
        case M::Shop:
        case M::SignIn:
        case M::DailyMission:
        case M::Achievement:
        case M::HotSale:
        case M::Setting:
            // There from the start, as soon as the game has their box (the scene makes them after
            // the main menu shows, so it asks for the template, not the box).
            return engine::Templates::Has(ModuleName(t));
        // The activities open where the distribution's platform switches them on and the scene
        // has their box; the others only where the scene has one.
        case M::Activity:
            // These two distributions keep the door shut even where the platform switches the
            // activity on.
            if (version == PayVersionItemType::ShenHe || version == PayVersionItemType::ChangWan)
                return false;
            return platform && platform->isOpenActivity && menu::HasBox(t);
        case M::ExchangeActivity:
            return platform && platform->isOpenExchangeActivity && menu::HasBox(t);
        case M::SmashEgg:
            return platform && platform->isOpenSmashEgg && menu::HasBox(t);
        default:
            return menu::HasBox(t);
    }
}

// Shows the open doors and closes the gaps between them. If Shop, Missions and Trophies are open
// but Sign in is not, they stand at 200, 88 and -24.
void MainInterfaceControllor::RefreshDoors() {
    for (const char* columnName : {"LeftDoors", "RightDoors"}) {
        Transform* column = transform()->Find(columnName);
        if (!column) continue;
        float y = kDoorTopY;
        for (const Door& d : kDoors) {
            // The table covers both columns; a door of the other column is not found here and is
            // skipped without using up a place.
            Transform* b = column->Find(d.name);
            if (!b) continue;
            bool open = DoorOpen(d.module);
            if (d.module == M::ValtmanFamily) open = open && carousel->AnyUnowned();
            b->gameObject()->SetActive(open);
            if (!open) continue;
            b->SetLocalPosition(engine::Vector3(0, y, 0));
            y -= kDoorStep;
        }
    }
}

// A path that leads nowhere is ignored, so a count may arrive for a door this tree does not have.
// The count is set on the badge whether or not its door is on show.
void MainInterfaceControllor::SetBadge(const char* path, int n) {
    if (Transform* t = transform()->Find(path)) uikit::SetBadge(t->gameObject(), n);
}
void MainInterfaceControllor::SetAchievementCount(int n) {
    SetBadge("LeftDoors/AchieveBtn/Badge", n);
}
void MainInterfaceControllor::SetConvertCount(int n) {
    SetBadge("RightDoors/ConversionBtn/Badge", n);
}
void MainInterfaceControllor::SetTurnplateCount(int n) {
    SetBadge("RightDoors/TurnplateBtn/Badge", n);
}
void MainInterfaceControllor::SetSmashEggCount(int n) {
    SetBadge("RightDoors/SmashEggBtn/Badge", n);
}
void MainInterfaceControllor::SetUpgradeCount(int n) {
    SetBadge("ZaohuanBtn/UpgradeBadge", n);
}
void MainInterfaceControllor::SetTaskCount(int n) {
    SetBadge("LeftDoors/MissionBtn/Badge", n);
}
void MainInterfaceControllor::SetExchangeActivityCount(int n) {
    SetBadge("RightDoors/ExchagneActivityBtn/Badge", n);
}

void MainInterfaceControllor::FitToWindow() {
    const float width = engine::Screen::designWidth();
    // Runs every frame from Update, so an unchanged width must cost nothing.
    if (width == fitWidth_) return;
    fitWidth_ = width;
    // On narrow screens the currency bar needs the title's room.
    if (Transform* title = transform()->Find("Title"))
        title->gameObject()->SetActive(width >= kTitleMinWidth);
    // Narrower than the layout (a phone held upright): every group shrinks towards the centre,
    // the pinned ones towards their edge.
    const float s = std::min(1.0f, width / kLayoutWidth);
    Transform* r = transform();
    // The places are recorded once, before the first scaling, and every later fit starts from
    // them. Scaling the current values instead would shrink the layout further with each resize.
    if (groupHome_.empty()) {
        for (int i = 0; i < r->childCount(); ++i) {
            Transform* g = r->GetChild(i);
            const auto* anchor = g->gameObject()->GetComponent<engine::UIAnchor>();
            groupHome_.push_back(anchor ? Vector2(anchor->offset) : Vector2(g->localPosition()));
        }
    }
    // Each group is matched to its recorded place by child index, so children must not be
    // reordered or removed; ones appended later are left unscaled. At a width of 720 the scale is
    // 0.75, and the settings button's offset goes from (58, -50) to (43.5, -37.5).
    for (int i = 0; i < r->childCount() && i < static_cast<int>(groupHome_.size()); ++i) {
        Transform* g = r->GetChild(i);
        g->SetLocalScale({s, s, 1.0f});
        if (auto* anchor = g->gameObject()->GetComponent<engine::UIAnchor>()) {
            anchor->offset = groupHome_[static_cast<size_t>(i)] * s;
            anchor->Apply();
        } else {
            g->SetLocalPosition({groupHome_[static_cast<size_t>(i)] * s, g->localPosition().z});
        }
    }
    // Where the currency bar spans the top, the settings button stands under it.
    if (Transform* g = r->Find("Setting")) {
        auto* anchor = g->gameObject()->GetComponent<engine::UIAnchor>();
        const Vector2 bar = PropertyDisplayControllor::Reach();
        // Compares the button's right edge with the left end of the currency bar. At width 480 the
        // scale is 0.5 and the edge lies at 29 + 19 = 48; a bar reaching 450 units in from the
        // right starts at 30, so the button moves down by the bar's height. The loop above has
        // just reset the offset, so the shift does not add up over several resizes.
        if (anchor && anchor->offset.x + kSettingRadius * s > width - bar.x) {
            anchor->offset.y -= bar.y;
            anchor->Apply();
        }
    }
}

void MainInterfaceControllor::Update() {
    FitToWindow();
    if (hotSaleSeconds < 0.0f) return;
    // Taken from the clock and not summed frame by frame, so time during which this menu is
    // switched off and gets no updates counts as well.
    hotSaleSeconds = static_cast<float>(engine::Time::time() - hotSaleFrom_);
    if (hotSaleSeconds < kHotSaleSeconds) return;
    // When the time is up but another box is on show, the offer is not dropped: the value stays
    // past the limit and the test is repeated each frame until the main menu is in front.
    const UIModuleManager* manager = UIModuleManager::Current();
    // The offer opens over the main menu only, and only once the scene has its box.
    if (!manager || manager->curBoxType != M::MainInterface || !menu::HasBox(M::HotSale)) return;
    // Ends the timer and stores the mark before opening the box, so the next frame cannot open it
    // a second time and Init finds the mark when the menu is made again.
    hotSaleSeconds = -1.0f;
    engine::PlayerPrefs::SetInt("showHotSale", 1);
    ShowModule(M::HotSale);
}

void MainInterfaceControllor::Back() {
    menu::PlayClick();
    // A distribution whose platform asks before leaving has its own question.
    if (PlatformSetting::Instance && PlatformSetting::Instance->channelType == ChannelItemType::SDK) {
        PlatformSetting::OnExitGame();
        return;
    }
    ShowModule(M::ExitGame);
}

// Goes to the level map with an owned racer, otherwise to the box that offers the shown one.
// During the level 4 guide the map opens even for an unowned racer, so the guide is not led
// astray.
void MainInterfaceControllor::LevelGameOnClick() {
    menu::PlayClick();
    PlayerData& record = PlayerData::Instance();
    const bool leftRoleGuide =
        record.GetUIGuideState(UIGuideType::LeftRoleGuide) && record.GetCurrentChallengeLevel() == 4;
    if (leftRoleGuide || carousel->CurrentOwned()) {
        // The map and the level briefing get their data before the module is shown; a box the
        // scene does not have is skipped.
        if (LevelSelectControllor* map = LevelSelectControllor::Instance.get())
            map->bMainInterfaceEnter = true;
        if (LevelInfoControllor* info = LevelInfoControllor::Instance.get())
            info->modelIndex = carousel->modelIndex;
        ShowModule(M::LevelSelect);
    } else {
        if (ValtmanZhaohuanControllor* summon = ValtmanZhaohuanControllor::Instance.get())
            summon->InitData(carousel->CurrentId());
        ShowModule(M::ValtmanZhaohuan);
    }
}

// The tests run in order: ownership, level reached, then RaceCanStart. The record is written only
// after all three pass, so a refused start leaves the mode and the selected racer as they were.
void MainInterfaceControllor::ClassicGameOnClick() {
    menu::PlayClick();
    PlayerData& record = PlayerData::Instance();
    if (!carousel->CurrentOwned()) {
        if (ValtmanZhaohuanControllor* summon = ValtmanZhaohuanControllor::Instance.get())
            summon->InitData(carousel->CurrentId());
        ShowModule(M::ValtmanZhaohuan);
        return;
    }
    if (record.GetCurrentChallengeLevel() >= GlobalConst::UnlockWujinLevel) {
        if (!menu::RaceCanStart(true, 0, carousel->CurrentId())) return;
        // The race reads its set-up after the scene change, so mode, racer and the cleared test
        // drive flag are saved first, and SceneName is set before LoadScene, which loads the scene
        // it names.
        record.SetGameMode(PlayerData::GameMode::WuJin);
        record.SetSelectedModel(carousel->CurrentId());
        record.SetSelectModelIsTestDrive(false);
        record.SaveData();
        GlobalConst::SceneName = SceneType::GameScene;
        LoadingPage::Instance()->LoadScene();
        return;
    }
    // Kind 0 is the "still locked" text; it is set before the notice opens.
    if (LockTipControllor* tip = LockTipControllor::Instance.get()) tip->InitData(0);
    ShowModule(M::LockTip);
}

// One button with two jobs, matching the price groups on it: for an owned racer it opens the
// details at the same slot, for any other it starts the purchase.
void MainInterfaceControllor::ZaohuanOnClick() {
    menu::PlayClick();
    if (carousel->CurrentOwned()) {
        if (CharacterDetailControllor* detail = CharacterDetailControllor::Instance.get())
            detail->SetModelIndex(carousel->modelIndex);
        ShowModule(M::CharacterDetail);
        return;
    }
    BuyShownCharacter();
}

// Hands the carousel a callback that starts this same purchase again, so it can be resumed without
// another click. The Ref covers the case that the menu has gone by then.
void MainInterfaceControllor::BuyShownCharacter() {
    carousel->BuyShown([ref = engine::Ref<MainInterfaceControllor>(this)] {
        if (ref) ref->BuyShownCharacter();
    });
}

void MainInterfaceControllor::MaxLevelOnClick() {
    menu::PlayClick();
    if (CharacterDetailControllor* detail = CharacterDetailControllor::Instance.get())
        detail->SetModelIndex(carousel->modelIndex);
    ShowModule(M::CharacterDetail);
}

void MainInterfaceControllor::LeftOnClick() {
    carousel->TurnToLeft();
}

void MainInterfaceControllor::RightOnClick() {
    carousel->TurnToRight();
}

void MainInterfaceControllor::OpenDoor(M t) {
    menu::PlayClick();
    ShowModule(t);
}

void MainInterfaceControllor::ValtmanFamilyOnClick() {
    menu::PlayClick();
    // Only the voice of the racer on show is stopped. Voices are looked up under the level 1 id,
    // so slot 2 uses type 3, level 1. The try stands inside the loop so that a racer without an
    // entry does not end the search for the others.
    for (int k = 0; k < carousel->modelCount; ++k) {
        try {
            const std::string& voice = ModelData::Instance().GetValtmanSound(IDTool::MakeModelId(k + 1, 1));
            if (k == carousel->modelIndex && !voice.empty()) AudioManger::Instance()->StopSoundByName(voice);
        } catch (const std::exception&) {
        }
    }
    ShowModule(M::ValtmanFamily);
}

// The record and the two static events do not belong to this menu and can outlast it, so its
// handlers are removed here; otherwise they would pile up with each new menu. The base class goes
// last.
void MainInterfaceControllor::OnDestroy() {
    PlayerData& record = PlayerData::Instance();
    record.CoinChangeEvent.Remove(coinEvent_);
    record.JewelChangeEvent.Remove(jewelEvent_);
    AchievementControllor::AchievementCountEvent.Remove(achievementEvent_);
    DailyMissionControllor::TaskCountEvent.Remove(taskEvent_);
    SceneSingletonBase::OnDestroy();
}

// Leaves the decision to the key handling for carousels and names the two buttons that share the
// place under the character, since either may be the one on show.
bool MainInterfaceControllor::TakeKey(engine::KeyCode key, engine::UIButton* focused) {
    return CarouselTakesKey(*carousel, key, focused,
                            {transform()->Find("ZaohuanBtn"), transform()->Find("MaxLevelBtn")});
}

engine::UIButton* MainInterfaceControllor::DefaultFocus() {
    return uikit::FindButton(transform(), "Buttons/LevelGameButton");
}
