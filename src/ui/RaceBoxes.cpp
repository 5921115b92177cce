// The layouts of the race boxes, one builder each. Positions and sizes are in the 1280 x 720
// design space (origin at the centre, y up); the HUD's groups are pinned to the screen's edges
// and corners, so their positions count from there.
#include "ui/RaceBoxes.h"

#include <optional>
#include <string>

#include "engine/GameObject.h"
#include "engine/Pool.h"
#include "engine/Transform.h"
#include "engine/ui/UIControls.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIWidget.h"
#include "items/PropType.h"
#include "progress/PlayerData.h"
#include "race/GameController.h"
#include "race/GameData.h"
#include "ui/GamePauseControllor.h"
#include "ui/GamePlayerUIControllor.h"
#include "ui/GameRankControler.h"
#include "ui/GameRankItem.h"
#include "ui/GameRebornControllor.h"
#include "ui/GameResumeControllor.h"
#include "ui/GameSkillControl.h"
#include "ui/HintInGameControllor.h"
#include "ui/LevelGiftControllor.h"
#include "ui/PropTips.h"
#include "ui/ProtectShieldControllor.h"
#include "ui/UIItemData.h"
#include "ui/UIKit.h"
#include "ui/UILayers.h"
#include "ui/UIModuleManager.h"
#include "ui/UIModuleTable.h"

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::UIAnchor;
using engine::UILabel;
using engine::UISprite;
using engine::Vector2;
using engine::Vector3;
using M = UISceneModuleType;

namespace {

// The tints shared by the builders below. kPlate fades a plate to 85% opacity, kCaption marks
// secondary words such as units and captions, and the two golds are the ends of the gradient that
// Gold sets.
const Color kPlate{1.0f, 1.0f, 1.0f, 0.85f};
const Color kCaption{0.78f, 0.84f, 1.0f};
const Color kGoldTop{1.0f, 0.95f, 0.45f};
const Color kGoldBottom{1.0f, 0.62f, 0.1f};
/// Room for a mission's words on the HUD, beside its count (design units).
constexpr float kMissionWordsWidth = 250.0f;

/// A handler that calls `fn` on the box while the box is alive.
template <typename T>
std::function<void()> Call(T* box, void (T::*fn)()) {
    // The handler keeps a Ref instead of the raw pointer and asks it again at each call, so a
    // press that comes after the box is gone does nothing. T is deduced from both arguments, so
    // `fn` must be declared in the box's own class; a method it merely inherits would not compile
    // here.
    return [ref = engine::Ref<T>(box), fn] {
        if (T* b = ref.get()) (b->*fn)();
    };
}

/// A group pinned to a side or corner of the screen.
Transform* Edge(Transform* parent, const char* name, UIAnchor::Side side) {
    // The node gets no position of its own because the anchor places it. Children then count from
    // that edge with y up: under TopRight, the 88-unit pause button at {-58, -58} ends 58 - 44 =
    // 14 units from both sides. The caller adds the group to the HUD's edgeGroups itself.
    GameObject* go = uikit::Node(parent, name);
    go->AddComponent<UIAnchor>()->side = side;
    return go->transform();
}

/// A label whose left end sits at `pos`.
UILabel* LeftLabel(Transform* parent, const std::string& name, const std::string& text, float size,
                   Vector2 pos, Color color = uikit::kTextLight) {
    // Pivot x 0 fixes the left end, so a text that gets longer grows to the right and keeps its
    // distance from the icon before it. The alignment matters as well once a label has a fixed
    // width, as the mission words do: it holds short words at the left of that width.
    UILabel* l = uikit::Label(parent, name, text, size, pos, color);
    l->pivot = {0.0f, 0.5f};
    l->alignment = UILabel::Alignment::Left;
    return l;
}

// The mirror of LeftLabel: the right end stays at `pos` and longer text grows to the left. It
// suits numbers followed by a unit or a suffix, and columns that end at a plate's right side.
UILabel* RightLabel(Transform* parent, const std::string& name, const std::string& text, float size,
                    Vector2 pos, Color color = uikit::kTextLight) {
    UILabel* l = uikit::Label(parent, name, text, size, pos, color);
    l->pivot = {1.0f, 0.5f};
    l->alignment = UILabel::Alignment::Right;
    return l;
}

// Sets the gradient alone; the outline stays as the label had it, so callers that want a thicker
// one set it afterwards, as the win title does.
void Gold(UILabel* l) {
    l->gradient = true;
    l->gradientTop = kGoldTop;
    l->gradientBottom = kGoldBottom;
}

/// A translucent dark plate behind HUD readouts.
UISprite* HudPlate(Transform* parent, const std::string& name, Vector2 pos, Vector2 size) {
    // The plate is returned so that callers can hang the readouts from its transform, with
    // positions counted from the plate's centre, or change the tint, as the mission rows do with a
    // fainter 0.6.
    UISprite* s = uikit::Sprite(parent, name, "panel", pos, size, true);
    s->color = kPlate;
    return s;
}

// ---- the HUD ----

/// A skill button: the plate with the item's icon, its count, the price tags for when none is
/// left, the cool-down overlay and (for the shield) the shine while a shield is up.
UIItemData* SkillButton(Transform* parent, const char* name, const char* icon, Vector2 pos,
                        GamePlayerUIControllor* hud, void (GamePlayerUIControllor::*press)(), bool shine) {
    // The button's diameter. The cool-down disc is 6 units smaller, 110, which leaves a rim of 3
    // units of the plate visible all round.
    constexpr float kSize = 116.0f;
    engine::UIButton* button = uikit::IconButton(parent, name, "hud_round", pos, kSize, Call(hud, press));
    Transform* t = button->transform();
    uikit::Sprite(t, "Icon", icon, {0, 4}, {74, 74});
    // A filled sprite can be drawn in part, so the dark disc can drain vertically as the wait runs
    // down. It starts hidden, so a new button looks ready.
    UISprite* cool = uikit::Sprite(t, "Cool", "circle", {0, 0}, {kSize - 6, kSize - 6});
    cool->color = Color(0.0f, 0.0f, 0.05f, 0.6f);
    cool->type = UISprite::Type::Filled;
    cool->fillDirection = UISprite::FillDirection::Vertical;
    cool->gameObject()->SetActive(false);
    UILabel* count = uikit::Label(t, "Count", "X0", 30, {30, -40});
    // Builds one hidden price tag. The jewel and the coin tag use the same place under the button,
    // so they would cover each other if both were shown. The label must keep the name "Text",
    // since it is looked up by that name below.
    auto price = [&](const char* tagName, const char* currency) {
        GameObject* tag = uikit::Node(t, tagName, {0, -54});
        uikit::Sprite(tag->transform(), "Plate", "hud_pill", {0, 0}, {92, 38}, true);
        uikit::Sprite(tag->transform(), "Icon", currency, {-24, 0}, {30, 30});
        uikit::Label(tag->transform(), "Text", "0", 26, {12, 0});
        tag->SetActive(false);
        return tag;
    };
    GameObject* jewel = price("JewelCost", "jewel_icon");
    GameObject* coin = price("CoinCost", "coin_icon");
    // The data component goes on the button's own object. BuildBottomRight relies on this when it
    // takes the data's gameObject() as the button to show or hide.
    auto* data = t->gameObject()->AddComponent<UIItemData>();
    data->ClippedSprite = cool;
    data->UINumberText = count;
    data->UIJewelCostObj = jewel;
    data->UICoinCostObj = coin;
    data->UIJewelCostText = uikit::FindLabel(jewel->transform(), "Text");
    data->UICoinCostText = uikit::FindLabel(coin->transform(), "Text");
    data->button = button;
    // Only the shield button is built with `shine` set; for the speed-up and the fly bomb
    // ProtectShieldParticle is not assigned here, so code that uses it has to allow for that.
    if (shine) {
        UISprite* glow = uikit::Sprite(t, "Shine", "soft_glow", {0, 0}, {170, 170});
        glow->color = Color(0.5f, 0.9f, 1.0f, 0.55f);
        glow->gameObject()->SetActive(false);
        data->ProtectShieldParticle = glow->gameObject();
    }
    return data;
}

/// A steering button: held while a finger or the mouse presses it.
GameObject* SteerButton(Transform* parent, const char* name, const char* sprite, Vector2 pos,
                        GamePlayerUIControllor* hud, void (GamePlayerUIControllor::*down)(),
                        void (GamePlayerUIControllor::*up)()) {
    // No click handler is given, because steering needs to know when the press begins and when it
    // ends, not that a click was completed. The listener added below supplies both moments.
    engine::UIButton* b = uikit::IconButton(parent, name, sprite, pos, 150.0f);
    b->pressScale = 0.9f;
    auto* press = b->gameObject()->AddComponent<engine::UIEventListener>();
    // One callback serves both edges: `pressed` true calls `down`, false calls `up`. Without the
    // second call the steering would stay held after the finger lifts. The Ref makes a release
    // that comes after the HUD is gone harmless.
    press->onPress = [ref = engine::Ref<GamePlayerUIControllor>(hud), down, up](bool pressed) {
        if (GamePlayerUIControllor* h = ref.get()) (h->*(pressed ? down : up))();
    };
    return b->gameObject();
}

// Fills the corner from the top down: rank, lap, route bar, time and missions. The y positions are
// offsets from the top edge, so making one readout taller means moving the ones below it.
void BuildTopLeft(Transform* root, GamePlayerUIControllor* hud) {
    Transform* g = Edge(root, "TopLeft", UIAnchor::Side::TopLeft);
    hud->edgeGroups.push_back(g);
    Transform* rank = HudPlate(g, "RankPanel", {118, -62}, {208, 100})->transform();
    // The number ends at x -12 and its suffix starts at -6, so the pair keeps a gap of 6 units
    // however wide the number is. "of 5" starts at the same x as the suffix, on a lower line.
    hud->rankText = RightLabel(rank, "RankText", "1", 84, {-12, 0});
    Gold(hud->rankText);
    hud->rankDescText = LeftLabel(rank, "RankDesc", "st", 36, {-6, 18});
    Gold(hud->rankDescText);
    hud->rankOfText = LeftLabel(rank, "RankOf", "of 5", 24, {-6, -24}, kCaption);
    hud->lapText = LeftLabel(g, "LapText", "Lap 1/1", 30, {22, -132});

    // The route bar's parts share this node. The back is 180 wide around x 75, so it spans -15 to
    // 165; the dots and the player's icon start at -6, near its left end, and the flag stands at
    // 172, just past the right end.
    GameObject* path = uikit::Node(g, "PathLen", {34, -172});
    hud->pathLenGO = path;
    Transform* p = path->transform();
    uikit::Sprite(p, "Back", "bar_bg", {75, 0}, {180, 18}, true);
    hud->pathProgressFront = uikit::Sprite(p, "Front", "bar_fill", {75, 0}, {176, 14}, true);
    hud->pathProgressFront->type = UISprite::Type::Filled;
    hud->pathProgressFront->fillAmount = 0.2f;
    hud->pathEndGO = uikit::Sprite(p, "Point", "flag_icon", {172, 6}, {34, 34})->gameObject();
    // One colour for each dot; the array and the loop below must have the same length. Dots are
    // added in order, so carPointList[i] is the object named "Car" plus i and has colour i.
    const Color dots[5] = {{1.0f, 0.84f, 0.2f},
                           {0.95f, 0.35f, 0.35f},
                           {0.4f, 0.75f, 1.0f},
                           {0.55f, 0.9f, 0.45f},
                           {0.85f, 0.55f, 1.0f}};
    for (int i = 0; i < 5; ++i) {
        UISprite* dot = uikit::Sprite(p, "Car" + std::to_string(i), "hud_dot", {-6, 0}, {18, 18});
        dot->color = dots[i];
        hud->carPointList.push_back(dot);
    }
    // The icon number is the model number without its last two digits: 301 / 100 gives 3 and
    // "player_icon_3". A model below 100 would give 0, which std::max raises to 1, so the name
    // never asks for icon 0.
    const int model = PlayerData::Instance().GetSelectedModel();
    hud->imageCarProgerss =
        uikit::Sprite(p, "PlayerCar", "player_icon_" + std::to_string(std::max(1, model / 100)), {-6, 0},
                      {36, 36})
            ->transform();

    Transform* time = uikit::Node(g, "TimePanel", {22, -216})->transform();
    hud->timeCaption = LeftLabel(time, "Caption", "Time", 22, {0, 0}, kCaption);
    hud->timeText = LeftLabel(time, "TimeText", "0:00:00", 38, {0, -34});

    // Three rows, 42 units apart with plates 38 high, so 4 units stay free between them: their
    // centres lie at -300, -342 and -384 from the top edge. The check mark has the same place as
    // the mission icon and starts hidden.
    Transform* missions = uikit::Node(g, "Missions", {16, -300})->transform();
    for (int i = 0; i < 3; ++i) {
        Transform* slot = uikit::Node(missions, "Mission" + std::to_string(i), {0, -42.0f * i})->transform();
        HudPlate(slot, "Plate", {184, 0}, {368, 38})->color = Color(1, 1, 1, 0.6f);
        uikit::Sprite(slot, "Icon", "mission_icon", {18, 0}, {28, 28});
        UISprite* done = uikit::Sprite(slot, "Complete", "hud_check", {18, 0}, {30, 30});
        done->gameObject()->SetActive(false);
        // The words shrink before they reach the count (at most "65/65" or "21:51").
        UILabel* desc = LeftLabel(slot, "Desc", "", 22, {38, 0});
        // Shrinking needs a fixed box to fit into. The words start at 38 and are 250 wide, so they
        // end at 288; the count ends at 358, which leaves it 70 units. A change to
        // kMissionWordsWidth takes from or adds to that room.
        desc->overflow = UILabel::Overflow::Shrink;
        desc->size = {kMissionWordsWidth, 30};
        RightLabel(slot, "Count", "", 22, {358, 0}, uikit::kTextGold);
        // The HUD is handed just the row's root. The icon, check mark and labels are not stored
        // here, so their names matter to code that looks them up under the row.
        hud->tranMissionList.push_back(slot);
    }
}

// Offsets from the right edge are negative. The coin plate spans -326 to -130 and the pause button
// begins at -102, so 28 units separate them; the gift button hangs straight below the pause
// button.
void BuildTopRight(Transform* root, GamePlayerUIControllor* hud) {
    Transform* g = Edge(root, "TopRight", UIAnchor::Side::TopRight);
    hud->edgeGroups.push_back(g);
    hud->pauseBtnGO = uikit::IconButton(g, "PauseBtn", "pause", {-58, -58}, 88,
                                        Call(hud, &GamePlayerUIControllor::PuaseButtonOnClick))
                          ->gameObject();
    Transform* coins = HudPlate(g, "CoinPanel", {-228, -58}, {196, 66})->transform();
    // The coin icon is handed over as a transform, apart from the count, so its place on the
    // screen can be read or its scale changed without touching the number beside it.
    hud->coinIcon = uikit::Sprite(coins, "Icon", "coin_icon", {-64, 0}, {52, 52})->transform();
    hud->coinText = LeftLabel(coins, "CoinText", "0", 40, {-30, 0}, uikit::kTextGold);
    engine::UIButton* gift = uikit::IconButton(g, "GiftBtn", "hud_round", {-58, -168}, 84,
                                               Call(hud, &GamePlayerUIControllor::GiftBtnOnClick));
    uikit::Sprite(gift->transform(), "Icon", "gift_icon", {0, 2}, {56, 56});
    hud->giftBagGO = gift->gameObject();
}

// The tip's plate, icon, distance and arrow all hang from one node, so moving that node moves the
// whole tip. It is built 300 units above the bottom edge, which is 60 below the centre of a
// 720-unit screen, and starts hidden.
void BuildBottom(Transform* root, GamePlayerUIControllor* hud) {
    Transform* g = Edge(root, "Bottom", UIAnchor::Side::Bottom);
    hud->edgeGroups.push_back(g);
    GameObject* tips = uikit::Node(g, "OpponentTips", {0, 300});
    Transform* t = tips->transform();
    uikit::Sprite(t, "Plate", "hud_pill", {0, 0}, {156, 54}, true);
    hud->opponentIcon = uikit::Sprite(t, "Icon", "player_icon_1", {-46, 0}, {44, 44});
    hud->opponentDistanceText = uikit::Label(t, "Distance", "0 m", 28, {20, 0});
    uikit::Sprite(t, "Arrow", "hud_arrow_down", {0, -40}, {30, 20});
    tips->SetActive(false);
    hud->opponentTipsGO = tips;
}

// The buttons are 150 wide, centred at 104 and 272, so they cover 29 to 179 and 197 to 347. The 18
// units between them keep the two touch areas apart.
void BuildBottomLeft(Transform* root, GamePlayerUIControllor* hud) {
    Transform* g = Edge(root, "BottomLeft", UIAnchor::Side::BottomLeft);
    hud->edgeGroups.push_back(g);
    hud->leftBtnGO = SteerButton(g, "LeftBtn", "arrow_left", {104, 106}, hud,
                                 &GamePlayerUIControllor::LeftDown, &GamePlayerUIControllor::LeftUp);
    hud->rightBtnGO = SteerButton(g, "RightBtn", "arrow_right", {272, 106}, hud,
                                  &GamePlayerUIControllor::RightDown, &GamePlayerUIControllor::RightUp);
}

void BuildBottomRight(Transform* root, GamePlayerUIControllor* hud) {
    Transform* g = Edge(root, "BottomRight", UIAnchor::Side::BottomRight);
    hud->edgeGroups.push_back(g);
    // The centre shared by the item button and its glow; both must use it to stay concentric. The
    // glow is 250 wide and the button 176, so 37 units of light show around it. The glow, the
    // "ITEM" word, the icon and the lock are all left active here, so the HUD has to choose which
    // are seen.
    const Vector2 item{-116, 118};
    UISprite* glow = uikit::Sprite(g, "PropGlow", "soft_glow", item, {250, 250});
    glow->color = Color(1.0f, 0.85f, 0.3f, 0.8f);
    hud->propEffectGO = glow->gameObject();
    engine::UIButton* use = uikit::IconButton(g, "UsePropBtn", "hud_round_gold", item, 176,
                                              Call(hud, &GamePlayerUIControllor::UsePropOnClick));
    hud->pickPropBtnGO = use->gameObject();
    UILabel* empty =
        uikit::Label(use->transform(), "Empty", "ITEM", 30, {0, 0}, Color(0.8f, 0.8f, 1.0f, 0.45f));
    empty->outline = false;
    hud->propEmptyGO = empty->gameObject();
    hud->propIconSprite = uikit::Sprite(use->transform(), "PropIcon", "missile_icon", {0, 2}, {112, 112});
    GameObject* lock = uikit::Node(use->transform(), "Lock");
    UISprite* shade = uikit::Sprite(lock->transform(), "Shade", "circle", {0, 0}, {168, 168});
    shade->color = Color(0.0f, 0.0f, 0.05f, 0.55f);
    uikit::Sprite(lock->transform(), "Icon", "lock_icon", {44, -44}, {60, 60});
    hud->lockGO = lock;

    // The three skill buttons lie in an arc around the item button. Their centres are about 200,
    // 201 and 189 units from its centre, while the two radii together take 88 + 58 = 146, so at
    // least 43 units stay free between edges.
    hud->SpeedUpItemData = SkillButton(g, "SpeedUpBtn", "speedup_icon", {-312, 80}, hud,
                                       &GamePlayerUIControllor::UseSpeedUpProp, false);
    hud->FlyBombItemData = SkillButton(g, "FlyBombBtn", "flybomb_icon", {-286, 226}, hud,
                                       &GamePlayerUIControllor::UseFlyBmobProp, false);
    hud->ShieldItemData = SkillButton(g, "ShieldBtn", "shield_icon", {-150, 304}, hud,
                                      &GamePlayerUIControllor::UseShieldProp, true);
    // The data components sit on the button objects, so these are the whole buttons with icon,
    // count and price tags; hiding one hides everything that belongs to it.
    hud->useSpeedupBtnGO = hud->SpeedUpItemData->gameObject();
    hud->useFlyBombBtnGO = hud->FlyBombItemData->gameObject();
    hud->useShieldBtnGO = hud->ShieldItemData->gameObject();
}

// The HUD component is added before the groups because each group builder stores its parts in it
// and binds its buttons to it.
void BuildHud(GameObject* root) {
    auto* hud = root->AddComponent<GamePlayerUIControllor>();
    Transform* r = root->transform();
    // The ink overlay comes from a template that may not be registered. In that case, or when
    // making the copy fails, inkSprite is not assigned and the rest of the HUD is still built.
    if (engine::Templates::Has("InkSprite")) {
        if (GameObject* ink = engine::Templates::Instantiate("InkSprite", r)) {
            ink->SetActive(false);
            hud->inkSprite = ink;
        }
    }
    BuildTopLeft(r, hud);
    BuildTopRight(r, hud);
    BuildBottom(r, hud);
    BuildBottomLeft(r, hud);
    BuildBottomRight(r, hud);
    Transform* top = Edge(r, "Top", UIAnchor::Side::Top);
    hud->edgeGroups.push_back(top);
    // The speed ends at x 14 and "km/h" begins at 22, so the 8-unit gap holds from one digit to
    // three. The big countdown number below is hidden until it is needed.
    hud->speedText = RightLabel(top, "SpeedText", "0", 46, {14, -40});
    LeftLabel(top, "SpeedUnit", "km/h", 24, {22, -48}, kCaption);
    hud->timeDownText = uikit::Label(top, "TimeDown", "10", 130, {0, -170});
    hud->timeDownText->gradient = true;
    hud->timeDownText->gradientTop = Color(1.0f, 0.55f, 0.45f);
    hud->timeDownText->gradientBottom = Color(0.9f, 0.1f, 0.1f);
    hud->timeDownText->outlineWidth = 6.0f;
    hud->timeDownText->gameObject()->SetActive(false);
}

// ---- countdowns ----

UILabel* BigNumber(Transform* parent, const char* name, float size) {
    // The large digit of both the start and the resume countdown. It is made as a child of the
    // disc behind it, so it follows when that disc moves, scales or is hidden.
    UILabel* l = uikit::Label(parent, name, "3", size, {0, 4});
    l->gradient = true;
    l->gradientTop = Color(1.0f, 1.0f, 1.0f);
    l->gradientBottom = Color(1.0f, 0.9f, 0.55f);
    l->outlineWidth = 7.0f;
    return l;
}

void BuildCountdown(GameObject* root) {
    auto* box = root->AddComponent<GameSkillControl>();
    UISprite* burst = uikit::Sprite(root->transform(), "CountDownSprite", "Countdown_3", {0, 70}, {270, 270});
    // The panel is on the burst, and the number is the burst's child, so one panel covers both of
    // them. The burst is hidden at first and not the root, which leaves the object that carries
    // the box component active.
    box->fade = burst->gameObject()->AddComponent<engine::UIPanel>();
    box->CountDownSprite = burst;
    box->CountDownText = BigNumber(burst->transform(), "Number", 130);
    burst->gameObject()->SetActive(false);
}

// Unlike the start countdown, nothing is hidden here: the disc, the digit and "Get ready!" are
// visible as soon as the box is.
void BuildResume(GameObject* root) {
    auto* box = root->AddComponent<GameResumeControllor>();
    Transform* r = root->transform();
    box->imageCountDown = uikit::Sprite(r, "Plate", "hud_round_gold", {0, 70}, {230, 230});
    box->textCountDown = BigNumber(box->imageCountDown->transform(), "Number", 140);
    uikit::Label(r, "Ready", "Get ready!", 40, {0, -90});
}

// ---- finish effect ----

void BuildHint(GameObject* root) {
    auto* box = root->AddComponent<HintInGameControllor>();
    Transform* r = root->transform();
    // The dimming sheet is far larger than the 1280 x 720 design space, so it also covers wider or
    // taller windows. Its alpha starts at 0, so it is not seen until the box raises it.
    box->dim = uikit::Sprite(r, "Dim", "white", {0, 0}, {4000, 2000});
    box->dim->color = Color(0.0f, 0.0f, 0.0f, 0.0f);
    // The winning title and its glow are under "Hint", while "Fail" is a sibling under the root.
    // The two outcomes can therefore be switched separately; as built, the win is active and the
    // fail hidden.
    GameObject* hint = uikit::Node(r, "Hint", {0, 110});
    UISprite* glow = uikit::Sprite(hint->transform(), "Glow", "soft_glow", {0, 0}, {620, 400});
    glow->color = Color(1.0f, 0.85f, 0.35f, 0.55f);
    box->psHint = hint;
    GameObject* win = uikit::Node(hint->transform(), "Win");
    uikit::Sprite(win->transform(), "Rays", "Countdown_1", {0, 0}, {330, 330})->color = Color(1, 1, 1, 0.9f);
    UILabel* title = uikit::Label(win->transform(), "Title", "YOU WIN!", 104, {0, 0});
    Gold(title);
    title->outlineWidth = 7.0f;
    box->psWin = win;
    GameObject* fail = uikit::Node(r, "Fail", {0, 110});
    UISprite* ribbon = uikit::Sprite(fail->transform(), "Ribbon", "kit_title", {0, 0}, {600, 130}, true);
    ribbon->color = Color(1.0f, 0.45f, 0.45f);
    uikit::Label(fail->transform(), "Title", "RACE OVER", 76, {0, 4});
    fail->SetActive(false);
    box->failGO = fail;
    box->subtitle = uikit::Label(r, "Subtitle", "", 42, {0, -20});
    GameObject* fireworks = uikit::Node(r, "Fireworks");
    const Color colours[4] = {
        {1.0f, 0.85f, 0.3f}, {0.5f, 0.9f, 1.0f}, {1.0f, 0.5f, 0.7f}, {0.6f, 1.0f, 0.5f}};
    // The sparks form three groups of eight. Adding i / 8 starts each group one colour later:
    // spark 0 takes colour 0, spark 8 takes (1 + 8) % 4 = 1 and spark 16 takes (2 + 16) % 4 = 2.
    // Within a group each colour comes twice. All start hidden at the node's centre.
    for (int i = 0; i < 24; ++i) {
        UISprite* s = uikit::Sprite(fireworks->transform(), "Spark" + std::to_string(i), "hint_spark", {0, 0},
                                    {40, 40});
        s->color = colours[(i / 8 + i) % 4];
        s->gameObject()->SetActive(false);
        box->sparks.push_back(s->gameObject());
    }
    box->psLihua = fireworks;
}

// ---- dialogs ----

void BuildPause(GameObject* root) {
    // The button heights come from constants of the box itself, so the layout and the box's own
    // code use the same numbers. The box also keeps hold of all three buttons, which lets it
    // rearrange them or hide one.
    auto* box = root->AddComponent<GamePauseControllor>();
    Transform* panel = uikit::Panel(root->transform(), {540, 500}, "Paused");
    box->levelText = uikit::Label(panel, "Level", "", 30, {0, 150}, kCaption);
    uikit::Label(panel, "Keys", "Esc: continue", 24, {0, -218}, kCaption);
    box->continueBtn =
        uikit::Button(panel, "ContinueBtn", uikit::kGreen, {0, GamePauseControllor::kContinueY}, {380, 92},
                      "Continue", 38, Call(box, &GamePauseControllor::ContinueOnClick))
            ->transform();
    box->restartBtn =
        uikit::PriceButton(panel, "RestartBtn", uikit::kBlue, {0, GamePauseControllor::kRestartY}, {380, 92},
                           "strength_icon", "Restart", Call(box, &GamePauseControllor::RestartOnClick))
            ->transform();
    box->menuBtnGO = uikit::Button(panel, "MenuBtn", uikit::kGrey, {0, GamePauseControllor::kMenuY},
                                   {380, 92}, "Main menu", 38, Call(box, &GamePauseControllor::MenuOnClick))
                         ->gameObject();
}

void BuildReborn(GameObject* root) {
    auto* box = root->AddComponent<GameRebornControllor>();
    Transform* panel = uikit::Panel(root->transform(), {640, 520}, "Out of time!");
    // The corner cross and the "Give up" button below share one handler, so both ways of declining
    // have the same result.
    uikit::CloseButton(panel, {290, 228}, Call(box, &GameRebornControllor::CloseOnClick));
    box->hintText1 = uikit::Label(panel, "Hint1", "", 34, {0, 158});
    box->hintText2 = uikit::Label(panel, "Hint2", "", 26, {0, 114}, kCaption);
    engine::UIButton* revive =
        uikit::PriceButton(panel, "RebornBtn", uikit::kGreen, {0, 22}, {400, 104}, "jewel_icon", "Revive",
                           Call(box, &GameRebornControllor::RebornBtnOnClick));
    // The icon and the price label are made by uikit::PriceButton and found here by name. The icon
    // lookup is used at once without a test, so that helper must go on naming the child "Icon".
    box->imageCostType = revive->transform()->Find("Icon")->gameObject()->GetComponent<UISprite>();
    box->priceText = uikit::FindLabel(revive->transform(), "Price");
    // The rotation is on the arrow and the position on its parent node, so the node can be moved
    // back and forth as a pointer without disturbing the quarter turn that lays the arrow on its
    // side.
    GameObject* finger = uikit::Node(revive->transform(), "FingerGuide", {GameRebornControllor::kFingerX, 0});
    UISprite* arrow = uikit::Sprite(finger->transform(), "Arrow", "hud_arrow_down", {0, 0}, {54, 36});
    arrow->color = uikit::kTextGold;
    arrow->transform()->SetLocalEulerAngles(Vector3(0, 0, -90));
    box->fingerGuideGO = finger;
    uikit::Button(panel, "CancelBtn", uikit::kGrey, {0, -88}, {300, 72}, "Give up", 32,
                  Call(box, &GameRebornControllor::CloseOnClick));
    // The upgrade row holds two alternatives at the same centre: the upgrade text and the
    // top-level message. Both are active as built, so the box has to pick one. The count badge at
    // {278, 30} sits on the upper right corner of the Upgrade button, which ends at x 286 and y
    // 33.
    Transform* up = uikit::Node(panel, "Upgrade", {0, -186})->transform();
    GameObject* desc = uikit::Node(up, "Desc");
    box->upgradeText = uikit::Label(desc->transform(), "Text", "", 26, {0, 0});
    box->upgradeText->overflow = engine::UILabel::Overflow::Shrink;
    box->upgradeText->size = {GameRebornControllor::kUpgradeTextAlone, 40};
    box->goUpgradeDesc = desc;
    box->goManjiDesc =
        uikit::Label(up, "Manji", "Your racer is at the top level", 26, {0, 0}, kCaption)->gameObject();
    engine::UIButton* upgrade = uikit::Button(up, "UpgradeBtn", uikit::kBlue, {196, 0}, {180, 66}, "Upgrade",
                                              30, Call(box, &GameRebornControllor::UpgradeOnClick));
    box->upgradeBtnGO = upgrade->gameObject();
    GameObject* tips = uikit::Node(up, "Tips", {278, 30});
    uikit::Sprite(tips->transform(), "Badge", "kit_badge", {0, 0}, {40, 40});
    box->textTipsNum = uikit::Label(tips->transform(), "Num", "0", 24, {0, 1});
    box->goTips = tips;
}

// Here the cross and "No thanks" go to different methods, unlike in the revive box, so a change to
// one does not reach the other. The pack's count label goes into a list, and its "X5" is the text
// until the box writes another.
void BuildShieldOffer(GameObject* root) {
    auto* box = root->AddComponent<ProtectShieldControllor>();
    Transform* panel = uikit::Panel(root->transform(), {600, 460}, "Shield pack");
    uikit::CloseButton(panel, {270, 198}, Call(box, &ProtectShieldControllor::CloseOnClick));
    uikit::TextBlock(panel, "Desc1", "A shield takes one hit for you.", 32, {0, 128}, {540, 50});
    GameObject* pack = uikit::ItemIcon(panel, "Item0", {0, 16}, "shield_icon", "X5", 124);
    box->countTexts.push_back(uikit::FindLabel(pack->transform(), "Count"));
    uikit::Button(panel, "BuyBtn", uikit::kGreen, {-130, -140}, {240, 86}, "Buy", 36,
                  Call(box, &ProtectShieldControllor::BuyOnClick));
    uikit::Button(panel, "CancelBtn", uikit::kGrey, {130, -140}, {240, 86}, "No thanks", 32,
                  Call(box, &ProtectShieldControllor::CancelOnClick));
}

// Nothing is stored in the box: the icon and the words are fixed, and the two buttons alone
// connect the layout to it.
void BuildLevelGift(GameObject* root) {
    auto* box = root->AddComponent<LevelGiftControllor>();
    Transform* panel = uikit::Panel(root->transform(), {600, 440}, "Bomb barrage");
    uikit::CloseButton(panel, {270, 188}, Call(box, &LevelGiftControllor::CloseOnClick));
    UISprite* glow = uikit::Sprite(panel, "Glow", "soft_glow", {0, 60}, {220, 220});
    glow->color = Color(1.0f, 0.8f, 0.3f, 0.6f);
    uikit::Sprite(panel, "Icon", "flybomb_icon", {0, 60}, {130, 130});
    uikit::TextBlock(panel, "Desc", "Twenty fly bombs rain on the road ahead of you!", 30, {0, -50},
                     {540, 80});
    uikit::Button(panel, "BuyBtn", uikit::kGreen, {0, -148}, {300, 86}, "Get it", 36,
                  Call(box, &LevelGiftControllor::BuyOnClick));
}

// The panel's background and title come from uikit::Panel and are handed to the box along with the
// rows.
void BuildRank(GameObject* root) {
    auto* box = root->AddComponent<GameRankControler>();
    Transform* panel = uikit::Panel(root->transform(), {760, 580}, "Results");
    box->panel = panel->gameObject()->GetComponent<UISprite>();
    box->title = uikit::Find(panel, "Title");
    for (int i = 0; i < 5; ++i) {
        // Rows go down from y 170 in steps of 84: 170, 86, 2, -82 and -166. The glow is 80 high,
        // so neighbouring rows stay 4 units apart. itemList is filled in the same order, so index
        // 0 is the top row.
        GameObject* row = uikit::Node(panel, "Row" + std::to_string(i), {0, 170.0f - 84.0f * i});
        Transform* t = row->transform();
        auto* item = row->AddComponent<GameRankItem>();
        UISprite* glow = uikit::Sprite(t, "Glow", "button_yellow", {0, 0}, {712, 80}, true);
        item->particleGO = glow->gameObject();
        uikit::Sprite(t, "Plate", "kit_slot", {0, 0}, {690, 68}, true);
        item->rankIndexText = uikit::Label(t, "Rank", "1", 42, {-304, 0}, uikit::kTextGold);
        item->iconSprite = uikit::Sprite(t, "Icon", "player_icon_1", {-238, 0}, {58, 58});
        item->nameText = LeftLabel(t, "Name", "", 32, {-196, 0});
        // The time and the unfinished text end at the same point, so a row should show one or the
        // other. Both grow to the left, towards the name.
        item->timeText = RightLabel(t, "Time", "", 32, {316, 0});
        item->unFinishText = RightLabel(t, "UnFinish", "", 30, {316, 0}, kCaption);
        box->itemList.push_back(item);
    }
}

// Builds one message panel, writes its parts into `out` and leaves it hidden. The icon and words
// given here stand until a message replaces them.
void BuildPropTipsPanel(Transform* parent, const char* name, Vector2 pos, const char* text, Color color,
                        PropTips::Panel& out) {
    GameObject* go = uikit::Node(parent, name, pos);
    uikit::Sprite(go->transform(), "Plate", "hud_pill", {0, 0}, {300, 68}, true);
    out.icon = uikit::Sprite(go->transform(), "Icon", "missile_icon", {-108, 0}, {54, 54});
    out.text = uikit::Label(go->transform(), "Text", text, 32, {22, 0}, color);
    out.go = go;
    go->SetActive(false);
}

}  // namespace

// The three panels are 68 high and 74 apart, so they can be seen together without overlapping. The
// layer is set last because the call has to reach the children just made; anything added
// afterwards needs its layer set separately.
void BuildPropTips(PropTips* tips) {
    Transform* t = tips->transform();
    BuildPropTipsPanel(t, "Use", {0, 250}, "used", uikit::kTextLight, tips->typeUseGO);
    BuildPropTipsPanel(t, "Hit", {0, 176}, "Hit!", uikit::kTextGold, tips->typeHit);
    BuildPropTipsPanel(t, "BeHit", {0, 102}, "Ouch!", Color(1.0f, 0.6f, 0.55f), tips->typeBeHit);
    tips->gameObject()->SetLayerRecursively(UILayers::kUI);
}

// The sprites are registered first, since the builders ask for them by name. A new race box needs
// its builder listed here under its module type.
void RegisterRaceBoxes() {
    RegisterRaceSprites();
    uikit::RegisterBox(M::GamePlayerUI, BuildHud);
    uikit::RegisterBox(M::GameSkill, BuildCountdown);
    uikit::RegisterBox(M::GameResume, BuildResume);
    uikit::RegisterBox(M::HintInGame, BuildHint);
    uikit::RegisterBox(M::GamePause, BuildPause);
    uikit::RegisterBox(M::GameRank, BuildRank);
    uikit::RegisterBox(M::GameReborn, BuildReborn);
    uikit::RegisterBox(M::ProtectShield, BuildShieldOffer);
    uikit::RegisterBox(M::LevelGift, BuildLevelGift);
}

// ---- opening a box for a picture ----

bool ShowRaceBox(std::string_view name) {
    // All three exist during a race; without one of them the answer is false and nothing is
    // touched. Most cases below go through the race's own methods rather than ShowModule, so the
    // race's state changes together with the box.
    UIModuleManager* boxes = UIModuleManager::Current();
    GameController* flow = GameController::Instance.get();
    GamePlayerUIControllor* hud = GamePlayerUIControllor::Instance.get();
    if (!boxes || !flow || !hud) return false;
    // The item messages are not a module, so they are caught before the name lookup. All three
    // kinds are raised at once to fill every panel.
    if (name == "PropTips") {
        PropTips* tips = PropTips::Instance.get();
        if (!tips) return false;
        tips->ShowHit(PropType::Missile);
        tips->ShowBeHit(PropType::BananaPeel);
        tips->ShowUse(301, static_cast<int>(PropType::Mine));
        return true;
    }
    const std::optional<M> module = ModuleFromName(name);
    if (!module) return false;
    switch (*module) {
        case M::GamePlayerUI:
            return true;
        case M::GamePause:
            hud->PuaseButtonOnClick();
            return true;
        case M::GameResume:
            // The resume countdown is reached as a player reaches it: pause first, then press
            // Continue in the pause box. The order matters, because Continue acts on a race that
            // is already paused.
            hud->PuaseButtonOnClick();
            if (auto* pause = boxes->GetBox<GamePauseControllor>()) pause->ContinueOnClick();
            return true;
        case M::GameReborn:
            flow->Dead();
            return true;
        case M::HintInGame:
            flow->FinishGame(true);
            return true;
        case M::ProtectShield:
            // This offer is shown directly, so the race has to be paused here first; otherwise it
            // would run on behind the dialog.
            flow->PauseGame();
            boxes->ShowModule(*module);
            return true;
        case M::LevelGift:
            hud->GiftBtnOnClick();
            return true;
        default:
            // The remaining modules, among them the start countdown and the results, need no
            // preparation here. A name can be a valid module and still have no box in the current
            // manager; then the answer is false.
            if (!boxes->GetBox(*module)) return false;
            boxes->ShowModule(*module);
            return true;
    }
}
