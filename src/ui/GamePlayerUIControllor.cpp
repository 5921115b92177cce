/*
 * Draws the race HUD and turns its buttons and screen touches into calls on the player's kart.
 * Coins, skill counts, the held item, its lock and the ink arrive through events, while speed,
 * rank, laps, progress, clock and the opponent tip are polled from Update. The shown values
 * remember what a label last displayed, so a text is rebuilt only when it changes. Init makes the
 * kart and phase subscriptions, OnEnable and OnDisable add and remove the counter handlers as a
 * pair, and Show chooses what is visible for the mode and level. The clock and the ten-second
 * countdown pass the display to each other through isShowTime.
 */
#include "ui/GamePlayerUIControllor.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>

#include "audio/AudioManger.h"
#include "data/BuySkillData.h"
#include "data/ConvertTool.h"
#include "data/ModelData.h"
#include "data/PayType.h"
#include "data/PropConfigData.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Math.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UISystem.h"
#include "items/AnimatorManager.h"
#include "items/CreatePropManager.h"
#include "items/DropItemManage.h"
#include "items/PropControl.h"
#include "progress/MissionBoard.h"
#include "progress/PlayerData.h"
#include "progress/RaceTutorial.h"
#include "race/CarManager.h"
#include "race/CarMove.h"
#include "race/GameController.h"
#include "race/GameData.h"
#include "race/PlayerCarControl.h"
#include "services/CollectInfoEvent.h"
#include "services/GAManager.h"
#include "ui/GiftPackageControllor.h"
#include "ui/LevelGiftControllor.h"
#include "ui/PlatformSetting.h"
#include "ui/UIItemData.h"
#include "ui/UIModuleManager.h"

using engine::Vector3;

namespace {

/// The window width (design units) the HUD is laid out for; narrower windows shrink its groups.
constexpr float kLayoutWidth = 960.0f;
/// Progress bar: x of a marker = kBarLength x share + kBarStart.
constexpr float kBarLength = 162.0f;
// Together with the length above, markers run from x = -6 at share 0 to x = 156 at share 1.
constexpr float kBarStart = -6.0f;
/// The challenge level below which the skill buttons stay hidden.
constexpr int kSkillButtonsFromLevel = 3;

// Null while there is no kart control or it has no CarMove yet; callers must check.
CarMove* PlayerCar() {
    return PlayerCarControl::Instance ? PlayerCarControl::Instance->carMove : nullptr;
}

PlayerCarControl* Controls() {
    return PlayerCarControl::Instance.get();
}

void Click() {
    AudioManger::Instance()->PlaySound(SoundName::ButtonClick);
}

// Null is accepted, so optional layout elements need no check at the call. Comparing with
// activeSelf first spares the per-frame callers repeated SetActive calls.
void SetShown(engine::GameObject* go, bool on) {
    if (go && go->activeSelf() != on) go->SetActive(on);
}

void SetShown(engine::Component* c, bool on) {
    if (c) SetShown(c->gameObject(), on);
}

/// Whole number as text without going through the heap (short texts stay in the string).
std::string Number(int n) {
    // The longest 32-bit int, -2147483648, takes 11 characters plus the terminator, so 16 is
    // enough. The max below keeps a negative error result from turning into a huge size.
    char buf[16];
    const int len = std::snprintf(buf, sizeof buf, "%d", n);
    return std::string(buf, static_cast<size_t>(std::max(len, 0)));
}

// Gate for the gift and pause buttons: false without race data, during a pause and after a win.
bool RaceRunning() {
    const GameData* data = GameData::Instance.get();
    return data && !data->IsPause() && !data->IsWin;
}

std::string ModeText() {
    return PlayerData::Instance().IsWuJinGameMode() ? "WuJin" : "Level";
}

}  // namespace

// ---- the three skill buttons ----

struct GamePlayerUIControllor::Skill {
    ItemType kind;
    // Kept beside the item kind because the inventory counts by ItemType while PropControl starts
    // effects by PropType.
    PropType effect;
    CollectInfoEvent::EventType event;
    /// Its counter among the race's skill uses.
    int counter;
};

namespace {
const GamePlayerUIControllor::Skill* SkillOf(ItemType kind);
}

// ---- life cycle ----

void GamePlayerUIControllor::Init() {
    UIBoxBase::Init();
    transform()->SetLocalPosition(Vector3(0.0f));
    SetPropIcon({});
    SetPropLock(false);
    GAManager::initUseSkill();
    if (SpeedUpItemData) SpeedUpItemData->Init(ItemType::SpeedUp);
    if (FlyBombItemData) FlyBombItemData->Init(ItemType::FlyBomb);
    if (ShieldItemData) ShieldItemData->Init(ItemType::ProtectShield);
    if (DropItemManage* drops = DropItemManage::Instance.get()) drops->coinCounter = coinIcon;
    if (PlayerCarControl* controls = Controls()) {
        // These handlers capture this, so the subscriptions kept in car_ must not outlive the HUD.
        car_.push_back(controls->HeldItemChangeEvent.Subscribe([this](int propId) {
            // Id 0 means an empty slot and clears the icon without a lookup. If the lookup throws,
            // the error is logged and the icon stays as it was.
            if (propId == 0) {
                SetPropIcon({});
                return;
            }
            try {
                SetPropIcon(PropConfigData::Instance().GetIconName(propId));
            } catch (const std::exception& e) {
                engine::Log::Errorf("icon of item {}: {}", propId, e.what());
            }
        }));
        car_.push_back(controls->ItemLockChangeEvent.Subscribe([this](bool locked) { SetPropLock(locked); }));
        car_.push_back(controls->InkChangeEvent.Subscribe([this](bool on) {
            if (engine::GameObject* ink = inkSprite.get()) ink->SetActive(on);
        }));
        car_.push_back(controls->ShieldBrokenEvent.Subscribe([this](const std::monostate&) {
            if (ShieldItemData) ShieldItemData->HideClippedEffect();
        }));
    }
    if (GameController* flow = GameController::Instance.get()) {
        // The handler carries the previous phase in its own mutable capture, starting at Loading.
        // Only the step from RevivalOffer to Running starts the cool-down; Loading to Running does
        // not. The phase has to be stored on every event, also when nothing is shown, or the next
        // comparison would use an old one.
        phases_ = flow->PhaseChangeEvent.Subscribe([this, from = RacePhase::Loading](RacePhase p) mutable {
            // The revival's speed-up shows its cool-down on the speed-up button.
            if (p == RacePhase::Running && from == RacePhase::RevivalOffer && SpeedUpItemData)
                SpeedUpItemData->ShowClippedEffect();
            from = p;
        });
    }
}

void GamePlayerUIControllor::OnEnable() {
    iCoinCount = 0;
    // A negative value means no coin roll is in progress; UpdateCoinRoll returns at once.
    coinElapsed_ = -1.0f;
    if (coinText) coinText->SetText("0");
    SetShown(timeDownText, false);
    if (GameData* data = GameData::Instance.get()) {
        coinHandler_ = data->CoinChangeEvnet.Add([this](int n) { CoinCountChange(n); });
    }
    PlayerData& record = PlayerData::Instance();
    speedUpHandler_ = record.SpeedUpChangeEvent.Add([this](int n) { SpeedUpCountChange(n); });
    flyBombHandler_ = record.FlyBombChangeEvent.Add([this](int n) { FlyBombCountChange(n); });
    shieldHandler_ = record.ShieldChangeEvent.Add([this](int n) { ShieldCountChange(n); });
    // As a registered driver the HUD gets its Drive call from the kart control, and that is where
    // held touches become steering.
    if (PlayerCarControl* controls = Controls()) controls->AddDriver(this);
}

// Undoes OnEnable. The handlers capture this, so one left behind would keep calling into a
// disabled HUD. GameData may already be gone, hence its check; the handles go back to 0 so that
// they no longer name a removed handler.
void GamePlayerUIControllor::OnDisable() {
    if (GameData* data = GameData::Instance.get(); data && coinHandler_)
        data->CoinChangeEvnet.Remove(coinHandler_);
    coinHandler_ = 0;
    PlayerData& record = PlayerData::Instance();
    record.SpeedUpChangeEvent.Remove(speedUpHandler_);
    record.FlyBombChangeEvent.Remove(flyBombHandler_);
    record.ShieldChangeEvent.Remove(shieldHandler_);
    speedUpHandler_ = flyBombHandler_ = shieldHandler_ = 0;
    if (PlayerCarControl* controls = Controls()) controls->RemoveDriver(this);
}

void GamePlayerUIControllor::Show() {
    UIBoxBase::Show();
    transform()->SetLocalPosition(Vector3(0.0f));
    const CarManager* manager = CarManager::Instance.get();
    const GameLevelModel mode = manager ? manager->gameLevelModel : GameLevelModel::Rank;
    SetShown(pathLenGO, mode != GameLevelModel::Weedout);
    SetShown(pathEndGO, mode != GameLevelModel::WuJing);
    // The modes with a time limit show the time left (in the elimination race: until the next
    // car is out); the others show the race clock.
    isShowTime = mode == GameLevelModel::WuJing || mode == GameLevelModel::Weedout ||
                 mode == GameLevelModel::LimitTime;
    isShowRaceClock = !isShowTime;
    SetShown(timeText, true);
    SetShown(timeCaption, true);
    if (timeCaption) {
        timeCaption->SetText(mode == GameLevelModel::Weedout ? "Next out in"
                             : isShowTime                    ? "Time left"
                                                             : "Time");
    }
    // Clears a countdown left from an earlier showing. UpdateClock starts a new one if the time
    // left is already short.
    StopTimeDown();

    const int level = RaceTutorial::TeachingLevel(PlayerData::Instance());
    const bool firstLevel = level == 1;
    // SetPropIcon reads this flag to show the item button with each pickup in the first level. The
    // next line covers an item that is already held when the HUD opens.
    itemButtonOnlyWhenHeld_ = firstLevel;
    SetShown(pickPropBtnGO, !firstLevel || !propIconName.empty());
    SetShown(leftBtnGO, !firstLevel);
    SetShown(rightBtnGO, !firstLevel);
    SetShown(pauseBtnGO, !firstLevel);
    const bool skills = level >= kSkillButtonsFromLevel;
    SetShown(useShieldBtnGO, skills);
    SetShown(useSpeedupBtnGO, skills);
    SetShown(useFlyBombBtnGO, skills);
    const bool guangDian = PlatformSetting::Instance &&
                           PlatformSetting::Instance->payVersionType == PayVersionItemType::GuangDian;
    giftButtonHidden_ = firstLevel || guangDian;
    // Must be reset before the refresh, which returns early once the answer is known.
    giftButtonKnown_ = false;
    RefreshGiftButton();

    ShowMissions();
    // -1 marks a label as not written yet, so the next Update fills it in.
    shownSpeed_ = shownLap_ = shownLaps_ = shownCars_ = shownClock_ = -1;
    checkRankCount = CarManager::kRankEveryFrames - 1;  // the rank shows on the first frame
    // No real width is 0, so this forces the fit below to run even if the window has not changed.
    fitWidth_ = 0.0f;
    FitToScreen();
}

void GamePlayerUIControllor::Hide() {
    HideNow();
}

// The gift box may be created after the HUD opens, so Update repeats this until the answer is
// settled: the box is found, all boxes exist without it, or there is no module manager. From then
// on the call returns at once.
void GamePlayerUIControllor::RefreshGiftButton() {
    if (giftButtonKnown_) return;
    const UIModuleManager* boxes = UIModuleManager::Current();
    const bool box = boxes && boxes->GetBox(UISceneModuleType::LevelGift);
    SetShown(giftBagGO, !giftButtonHidden_ && box);
    giftButtonKnown_ = !boxes || box || boxes->allBoxesCreated();
}

void GamePlayerUIControllor::ShowMissions() {
    // The mission board keeps the slots: progress, description and the completion mark.
    if (MissionBoard* board = MissionBoard::Instance.get()) {
        board->SetMissionSlots(tranMissionList);
    } else {
        // Without a board nothing fills the slots, so they are switched off. The list must hold no
        // null entries.
        for (engine::Transform* slot : tranMissionList)
            slot->gameObject()->SetActive(false);
    }
}

// ---- every frame ----

void GamePlayerUIControllor::Update() {
    if (const CarMove* car = PlayerCar()) {
        // The karts stand on the grid until the race clock runs (whatever their engines hold).
        const CarManager* manager = CarManager::Instance.get();
        const bool started = manager && manager->playerUseTime > 0.0f;
        // The label shows twice the kart's speed with the fraction cut off: 41.7 becomes 83.
        const int speed = started ? static_cast<int>(car->speed * 2.0f) : 0;
        if (speedText && speed != shownSpeed_) {
            shownSpeed_ = speed;
            speedText->SetText(Number(speed));
        }
    }
    UpdateRank();
    UpdateOpponentTips();
    UpdateProgress();
    UpdateClock();
    UpdateCoinRoll();
    FitToScreen();
    RefreshGiftButton();
}

void GamePlayerUIControllor::Drive(PlayerCarControl& controls) {
    UpdateSteeringByHold(controls);
}

// Builds the wanted left and right state afresh from everything pressed at the moment, then
// compares it with the state last sent. Down and Up go to the kart only when that state changes,
// so lifting the last finger sends the matching Up without tracking single touches.
void GamePlayerUIControllor::UpdateSteeringByHold(PlayerCarControl& controls) {
    using engine::Input;
    bool wantLeft = false, wantRight = false;
    // The middle belongs to the right half: at a width of 1080, x = 539 steers left and x = 540
    // steers right.
    const float half = static_cast<float>(engine::Screen::width()) * 0.5f;
    auto hold = [&](const engine::Vector2& p) {
        // A press on a button or other UI must not turn the kart as well.
        if (engine::UISystem::IsOverUI(p)) return;
        (p.x < half ? wantLeft : wantRight) = true;
    };
    // A finger that is also reported as a mouse press lands in the same half and merely sets the
    // same flag twice.
    if (Input::GetMouseButton(0)) hold(Input::mousePosition());
    for (int i = 0; i < Input::touchCount(); ++i) {
        const engine::Touch& t = Input::GetTouch(i);
        if (t.phase != engine::TouchPhase::Ended && t.phase != engine::TouchPhase::Canceled) hold(t.position);
    }
    if (wantLeft && wantRight) wantLeft = wantRight = false;  // both halves at once: straight on
    // Each side is compared on its own, so a finger sliding from the left half to the right sends
    // LeftUp and then RightDown in the same call.
    if (wantLeft != holdLeft_) {
        holdLeft_ = wantLeft;
        wantLeft ? controls.LeftDown() : controls.LeftUp();
    }
    if (wantRight != holdRight_) {
        holdRight_ = wantRight;
        wantRight ? controls.RightDown() : controls.RightUp();
    }
}

// Ranking is looked up only once every kRankEveryFrames calls. Show sets the counter one short of
// that, so the first call after it passes.
void GamePlayerUIControllor::UpdateRank() {
    if (++checkRankCount < CarManager::kRankEveryFrames) return;
    checkRankCount = 0;
    CarManager* manager = CarManager::Instance.get();
    if (!manager || !manager->playerCarMove) return;
    // Once the race is over its final place stands: the cars still running pass a player who has
    // crossed the line, but not in the standings.
    const bool over = manager->finalRank > 0;
    const int rank = over ? manager->finalRank : manager->GetPlayerRank();
    // The empty-text test covers a rank equal to the initial shownRank, whose label would
    // otherwise never be written.
    if (rank != shownRank || (rankText && rankText->text().empty())) {
        shownRank = rank;
        if (rankText) rankText->SetText(Number(rank));
        if (rankDescText) rankDescText->SetText(RankSuffix(rank));
    }
    const int cars = manager->gameLevelModel == GameLevelModel::Weedout
                         ? static_cast<int>(manager->weedoutCarList.size())
                         : static_cast<int>(manager->carMoveList.size());
    if (cars != shownCars_) {
        shownCars_ = cars;
        if (rankOfText) rankOfText->SetText("of " + Number(cars));
        // In the elimination race the lap label counts the remaining racers instead.
        // UpdateProgress leaves the label alone in that mode, so the two do not overwrite each
        // other.
        if (lapText && manager->gameLevelModel == GameLevelModel::Weedout)
            lapText->SetText(Number(cars) + " racers left");
    }
}

void GamePlayerUIControllor::UpdateProgress() {
    const CarManager* manager = CarManager::Instance.get();
    const CarMove* car = PlayerCar();
    if (!manager || !car) return;
    const GameLevelModel mode = manager->gameLevelModel;
    // Lap: of the laps in the races over laps, counted up in the endless run.
    if (lapText && mode != GameLevelModel::Weedout) {
        // Here 0 laps stands for the endless run. The max keeps a race over laps with an unset
        // count from being taken for one.
        const int laps = mode == GameLevelModel::WuJing ? 0 : std::max(1, manager->circleCount);
        // Capped because the kart's count can pass the last lap: count 4 in a race of 3 still
        // reads "Lap 3/3".
        const int lap = laps > 0 ? std::min(car->circleCount, laps) : car->circleCount;
        if (lap != shownLap_ || laps != shownLaps_) {
            shownLap_ = lap;
            shownLaps_ = laps;
            lapText->SetText(laps > 0 ? "Lap " + Number(lap) + "/" + Number(laps) : "Lap " + Number(lap));
        }
    }
    if (mode == GameLevelModel::Weedout || !pathLenGO) return;
    // Instance needs no check here: PlayerCar() returned a kart above, which it only does when
    // Instance is set.
    const float p = engine::mathf::Clamp01(PlayerCarControl::Instance->GetPathPercent());
    // The fill starts at a fifth, not at zero: p = 0 gives 0.2, p = 0.5 gives 0.6 and p = 1 gives
    // 1. At p = 0.5 the marker below sits at x = 162 x 0.5 - 6 = 75.
    if (pathProgressFront) pathProgressFront->fillAmount = 0.2f + 0.8f * p;
    if (imageCarProgerss) imageCarProgerss->SetLocalPosition(Vector3(kBarLength * p + kBarStart, 0.0f, 0.0f));
    const size_t cars = manager->carMoveList.size();
    for (size_t i = 0; i < carPointList.size(); ++i) {
        engine::UISprite* dot = carPointList[i];
        // Dots go to cars by their index in carMoveList. Dots beyond the number of cars are
        // hidden, and so are all of them in the endless run.
        const bool shown = mode != GameLevelModel::WuJing && i < cars;
        SetShown(dot, shown);
        if (!shown) continue;
        const CarMove* c = manager->carMoveList[i];
        // A path length of 0 puts the dot at the start instead of dividing by zero.
        const float q =
            manager->totalPathLen > 0.0f ? engine::mathf::Clamp01(c->moveLen / manager->totalPathLen) : 0.0f;
        const Vector3& at = dot->transform()->localPosition();
        dot->transform()->SetLocalPosition(Vector3(kBarLength * q + kBarStart, at.y, at.z));
    }
}

// Shows the time left while isShowTime is set, else the elapsed time while isShowRaceClock is set.
// With neither set the countdown owns the display and the clock text is left alone.
void GamePlayerUIControllor::UpdateClock() {
    const CarManager* manager = CarManager::Instance.get();
    if (!manager || !timeText) return;
    float shown;
    if (isShowTime) {
        const float left = manager->totalUseTime - manager->playerUseTime;
        // Two frames of margin hand over slightly before 10 seconds: with frames of 0.02 s the
        // limit is 10.04. The countdown cuts off fractions, so it then opens with the number 10
        // rather than 9.
        if (left < 10.0f + 2.0f * engine::Time::deltaTime()) {
            SetShown(timeText, false);
            SetShown(timeCaption, false);
            isShowTime = false;
            StartTimeDown();
            return;
        }
        shown = left;
    } else if (isShowRaceClock) {
        shown = manager->playerUseTime;
    } else {
        return;
    }
    const int hundredths = static_cast<int>(shown * 100.0f);
    // Compares at the precision of the text, so the string is not rebuilt while the hundredths
    // stand still.
    if (hundredths == shownClock_) return;
    shownClock_ = hundredths;
    timeText->SetText(SecondsToTimeStr(shown));
}

void GamePlayerUIControllor::UpdateCoinRoll() {
    if (coinElapsed_ < 0.0f) return;
    coinElapsed_ += engine::Time::deltaTime();
    // Clamped to 1 so that the last step lands exactly on the target, however long the frame was.
    // From 10 to 30 coins, half the time shows 20.
    const float t = std::min(coinElapsed_ / kCoinRollSeconds, 1.0f);
    const int value = static_cast<int>(std::lround(coinFrom_ + (coinTo_ - coinFrom_) * t));
    if (value != iCoinCount) {
        iCoinCount = value;
        if (coinText) coinText->SetText(Number(value));
    }
    if (t >= 1.0f) coinElapsed_ = -1.0f;
}

// Does work only when the design width has changed. At a width of 720 the edge groups shrink to
// 0.75 and the tip rises by 0.25 x 200 = 50; from 960 upwards the scale stays 1 and the rise 0.
void GamePlayerUIControllor::FitToScreen() {
    const float width = engine::Screen::designWidth();
    if (width == fitWidth_) return;
    fitWidth_ = width;
    const float s = std::min(1.0f, width / kLayoutWidth);
    for (engine::Transform* g : edgeGroups)
        g->SetLocalScale(Vector3(s, s, 1.0f));
    // On a narrow screen the tip rises above the shrunk skill buttons.
    if (opponentTipsGO) {
        // The layout's own height is taken once, with 0 meaning not taken yet. Adding the rise to
        // the current height instead would lift the tip further with each resize.
        if (tipsBaseY_ == 0.0f) tipsBaseY_ = opponentTipsGO->transform()->localPosition().y;
        const Vector3& at = opponentTipsGO->transform()->localPosition();
        opponentTipsGO->transform()->SetLocalPosition(Vector3(at.x, tipsBaseY_ + (1.0f - s) * 200.0f, at.z));
    }
}

// ---- texts ----

std::string GamePlayerUIControllor::SecondsToTimeStr(float seconds) {
    int whole = 0, hundredths = 0;
    // The parts are minutes, seconds and hundredths: whole 83 with hundredths 50 prints "1:23:50".
    // Minutes do not roll over into hours, so 3600 seconds print "60:00:00".
    ConvertTool::SplitHundredths(seconds, whole, hundredths);
    char buf[32];
    const int len = std::snprintf(buf, sizeof buf, "%d:%02d:%02d", whole / 60, whole % 60, hundredths);
    return std::string(buf, static_cast<size_t>(std::max(len, 0)));
}

const char* GamePlayerUIControllor::RankSuffix(int rank) {
    return ConvertTool::OrdinalSuffix(rank);
}

// ---- coins and counts ----

void GamePlayerUIControllor::CoinCountChange(int n) {
    // Starts from the number on screen, not from the last target, so a change during a roll does
    // not jump. If a roll from 0 to 10 has reached 4 when the total becomes 15, it goes on from 4
    // to 15.
    coinFrom_ = iCoinCount;
    coinTo_ = n;
    coinElapsed_ = 0.0f;
}

void GamePlayerUIControllor::SpeedUpCountChange(int n) {
    if (SpeedUpItemData) SpeedUpItemData->SetNumberText(n);
}

void GamePlayerUIControllor::FlyBombCountChange(int n) {
    if (FlyBombItemData) FlyBombItemData->SetNumberText(n);
}

void GamePlayerUIControllor::ShieldCountChange(int n) {
    if (ShieldItemData) ShieldItemData->SetNumberText(n);
}

// ---- the 10-second countdown ----

void GamePlayerUIControllor::StartTimeDown() {
    // Stopping by name first keeps a second countdown from running beside the first. Without a
    // label or on an inactive object none is started.
    StopCoroutine("IETimeDown");
    if (!timeDownText || !gameObject()->activeInHierarchy()) return;
    StartCoroutine(IETimeDown(), "IETimeDown");
}

void GamePlayerUIControllor::StopTimeDown() {
    StopCoroutine("IETimeDown");
    if (!timeDownText) return;
    // A punch still running would go on scaling the hidden label.
    engine::Tweens::KillTarget(timeDownText->transform());
    SetShown(timeDownText, false);
}

// Shows the whole seconds left, looking at the race time each frame instead of counting by itself,
// so a pause in the race time or added time is followed automatically. It starts silently; each
// later change of the number plays the sound and a punch.
engine::Routine GamePlayerUIControllor::IETimeDown() {
    auto left = [] {
        const CarManager* m = CarManager::Instance.get();
        return m ? static_cast<int>(m->totalUseTime - m->playerUseTime) : 0;
    };
    auto punch = [this] {
        engine::Transform* t = timeDownText->transform();
        // Ends the previous punch and restores the scale, so each one starts from 1 even if cut
        // short. SetTarget ties the sequence to the transform, which lets this call and
        // StopTimeDown find it.
        engine::Tweens::KillTarget(t);
        t->SetLocalScale(Vector3(1.0f));
        engine::Tweens::NewSequence()
            .Append(engine::Tweens::Scale(t, Vector3(1.3f), 0.1f))
            .Append(engine::Tweens::Scale(t, Vector3(1.0f), 0.4f))
            .SetTarget(t);
    };
    timeDownShown_ = left();
    timeDownText->SetText(Number(timeDownShown_));
    SetShown(timeDownText, true);
    punch();
    while (true) {
        co_await engine::NextFrame();
        const int t = left();
        if (t == timeDownShown_) continue;
        // Only more than 10 whole seconds bring the clock back. With 3 left, 15 more give 18 and
        // end the countdown; 6 more give 9, and it carries on from there.
        if (t > 10) {
            // More time came (a checkpoint, the next elimination, a revival): the time text
            // comes back.
            StopTimeDown();
            isShowTime = true;
            // Forces UpdateClock to write the text again, even if the hundredths match those it
            // showed last.
            shownClock_ = -1;
            SetShown(timeText, true);
            SetShown(timeCaption, true);
            co_return;
        }
        timeDownShown_ = t;
        timeDownText->SetText(Number(t));
        punch();
        AudioManger::Instance()->PlaySound(SoundName::Fuelout);
    }
}

// ---- held item ----

void GamePlayerUIControllor::SetPropIcon(std::string_view iconName) {
    // An empty name means no item is held. The name is kept because Show reads it to decide on the
    // item button. The sprite gets its new picture before it is shown, so the previous item does
    // not flash up.
    propIconName.assign(iconName);
    const bool held = !propIconName.empty();
    if (propIconSprite) {
        if (held) propIconSprite->SetSpriteName(propIconName);
        SetShown(propIconSprite, held);
    }
    SetShown(propEffectGO, held);
    SetShown(propEmptyGO, !held);
    if (itemButtonOnlyWhenHeld_) SetShown(pickPropBtnGO, held);
}

void GamePlayerUIControllor::SetPropLock(bool locked) {
    SetShown(lockGO, locked);
}

void GamePlayerUIControllor::UsePropOnClick() {
    PlayerCarControl* controls = Controls();
    // A locked item returns before the click sound, so the button stays silent. An empty slot is
    // not tested here; the call is passed on to UseHeldItem.
    if (!controls || controls->isPropLock) return;
    Click();
    controls->UseHeldItem();
}

// ---- opponent behind ----

void GamePlayerUIControllor::UpdateOpponentTips() {
    const CarManager* manager = CarManager::Instance.get();
    if (!manager) return;
    const CarManager::OpponentTip& tip = manager->opponentTip;
    if (tip.shown) {
        ShowOpponentTips(tip.carId, tip.xPercent, tip.distance);
    } else {
        HideOpponentTips();
    }
}

void GamePlayerUIControllor::ShowOpponentTips(int carId, float xPercent, float distance) {
    // The icon is looked up again only when the tip appears or turns to another car, not on each
    // frame that it stays up.
    const bool changed = !isShowOpponentTips || carId != tipsCarId;
    isShowOpponentTips = true;
    tipsCarId = carId;
    // Maps the share across the screen to -120 to 120 around the middle: 0 gives -120, 0.5 gives 0
    // and 1 gives 120.
    tipsX = 240.0f * engine::mathf::Clamp01(xPercent) - 120.0f;
    const int whole = static_cast<int>(distance);
    const bool newDistance = whole != tipsDistance;
    tipsDistance = whole;
    if (!opponentTipsGO) return;
    SetShown(opponentTipsGO, true);
    // Only x follows the opponent; the height belongs to FitToScreen and must be kept.
    const Vector3& at = opponentTipsGO->transform()->localPosition();
    opponentTipsGO->transform()->SetLocalPosition(Vector3(tipsX, at.y, at.z));
    if (changed && opponentIcon) {
        try {
            opponentIcon->SetSpriteName(ModelData::Instance().GetPlayerIcon(carId));
        } catch (const std::exception& e) {
            engine::Log::Errorf("icon of model {}: {}", carId, e.what());
        }
    }
    if ((changed || newDistance) && opponentDistanceText) opponentDistanceText->SetText(Number(whole) + " m");
}

void GamePlayerUIControllor::HideOpponentTips() {
    isShowOpponentTips = false;
    SetShown(opponentTipsGO, false);
}

// ---- steering ----

void GamePlayerUIControllor::LeftDown() {
    // The steering buttons reach the kart directly. The screen-half holds ignore points over UI,
    // so a press on a button does not count there too.
    if (PlayerCarControl* controls = Controls()) controls->LeftDown();
}

void GamePlayerUIControllor::LeftUp() {
    if (PlayerCarControl* controls = Controls()) controls->LeftUp();
}

void GamePlayerUIControllor::RightDown() {
    if (PlayerCarControl* controls = Controls()) controls->RightDown();
}

void GamePlayerUIControllor::RightUp() {
    if (PlayerCarControl* controls = Controls()) controls->RightUp();
}

// ---- skill buttons ----

namespace {

// The last number is the counter passed to GAManager::AddUseSkill; it does not follow the order of
// the rows.
const GamePlayerUIControllor::Skill kSkills[] = {
    {ItemType::SpeedUp, PropType::SpeedUp, CollectInfoEvent::EventType::Prop_SpeedUp, 1},
    {ItemType::FlyBomb, PropType::FlyBmob, CollectInfoEvent::EventType::Prop_FlyBomb, 2},
    {ItemType::ProtectShield, PropType::Shield, CollectInfoEvent::EventType::Prop_Shield, 0},
};

// Points into the constant table, so the result stays valid. Other kinds give null, and the
// callers dereference without a check: pass only the three kinds listed.
const GamePlayerUIControllor::Skill* SkillOf(ItemType kind) {
    for (const auto& s : kSkills) {
        if (s.kind == kind) return &s;
    }
    return nullptr;
}

}  // namespace

// The shield is the default case, so any other kind would also get its button.
UIItemData* GamePlayerUIControllor::ButtonOf(ItemType kind) const {
    switch (kind) {
        case ItemType::SpeedUp:
            return SpeedUpItemData;
        case ItemType::FlyBomb:
            return FlyBombItemData;
        default:
            return ShieldItemData;
    }
}

void GamePlayerUIControllor::UseSpeedUpProp() {
    UseSkill(*SkillOf(ItemType::SpeedUp));
}

void GamePlayerUIControllor::UseFlyBmobProp() {
    UseSkill(*SkillOf(ItemType::FlyBomb));
}

void GamePlayerUIControllor::UseShieldProp() {
    UseSkill(*SkillOf(ItemType::ProtectShield));
}

// Checks whether the skill may start, takes the payment, then starts the effect, the button's
// cool-down and the reporting. An owned item is used up first; only with none left does the jewel
// price come into play. Each early return comes before anything is taken from the record.
void GamePlayerUIControllor::UseSkill(const Skill& skill) {
    UIItemData* button = ButtonOf(skill.kind);
    PropControl* props = Controls() ? Controls()->propCon : nullptr;
    // A button that is cooling down blocks the skill, while a missing button does not.
    if (!props || (button && button->coolFlag)) return;
    // Speed-up and shield cannot be started again while they run, which also saves the item. The
    // fly bomb has no such test and is held back by its cool-down alone.
    if (skill.kind == ItemType::SpeedUp && props->speedUp.running) return;
    if (skill.kind == ItemType::ProtectShield && props->shield.running) return;
    PlayerData& record = PlayerData::Instance();
    if (record.GetItemNum(skill.kind) < 1) {
        const bool guangDian = PlatformSetting::Instance &&
                               PlatformSetting::Instance->payVersionType == PayVersionItemType::GuangDian;
        // Without shields the button shows "X0" and does nothing: a tap in a race never stops it
        // to sell (only the broadcaster's distribution buys a shield with jewels there).
        if (skill.kind == ItemType::ProtectShield && !guangDian) return;
        Click();
        int price = 0;
        try {
            // The cost is stored as text, and stoi throws if it is not a number. The skill is then
            // given up before any jewels are taken.
            price = std::stoi(BuySkillData::Instance().GetCost(static_cast<int>(skill.kind)));
        } catch (const std::exception& e) {
            engine::Log::Errorf("price of skill {}: {}", static_cast<int>(skill.kind), e.what());
            return;
        }
        // The exact price is enough: at a price of 30, 30 jewels buy the skill and 29 open the
        // offer.
        if (record.GetItemNum(ItemType::Jewel) < price) {
            // Too few jewels: the jewel offer, and the same button again once it is bought.
            if (GameController::Instance) GameController::Instance->PauseGame();
            if (GiftPackageControllor* offer = GiftPackageControllor::Instance.get()) {
                const ItemType kind = skill.kind;
                offer->Show(
                    PayType::JewelGift,
                    [ref = engine::Ref<GamePlayerUIControllor>(this), kind] {
                        // The Ref guards against the HUD being gone by the time the offer calls
                        // back. UseSkill starts again from the top, so cool-down, stock and price
                        // are checked afresh.
                        if (ref) ref->UseSkill(*SkillOf(kind));
                    },
                    false);
            }
            return;
        }
        // A skill paid for with jewels is used at once and never enters the inventory, whose count
        // stays at 0.
        record.ReduceItemNum(ItemType::Jewel, price);
    } else {
        Click();
        record.ReduceItemNum(skill.kind, 1);
    }
    props->UsePropByType(skill.effect);
    if (button) button->ShowClippedEffect();
    CollectInfoEvent::SendEvent(skill.event,
                                {"选择模式", ModeText(), "选择关卡", Number(record.GetSelectedLevel())});
    GAManager::AddUseSkill(skill.counter);
    if (skill.kind == ItemType::SpeedUp && CreatePropManager::Instance)
        CreatePropManager::Instance->InsertGruop();
}

// The gift's bomb costs neither item nor jewels, ignores the button's cool-down and is not
// reported as a skill use. It does start that cool-down, so the next bomb from the button has to
// wait.
void GamePlayerUIControllor::UseFreeFlyBmobProp() {
    if (PropControl* props = Controls() ? Controls()->propCon : nullptr)
        props->UsePropByType(PropType::FlyBmob);
    if (FlyBombItemData) FlyBombItemData->ShowClippedEffect();
}

// ---- gift and pause ----

void GamePlayerUIControllor::GiftBtnOnClick() {
    LevelGiftControllor* gift = LevelGiftControllor::Instance.get();
    if (!gift || !RaceRunning()) return;
    Click();
    // Paused before the gift box opens, so the race does not run on behind it. The callback holds
    // a Ref because the box may answer after the HUD is gone.
    if (GameController::Instance) GameController::Instance->PauseGame();
    gift->Show(PayType::InnerGameGift, [ref = engine::Ref<GamePlayerUIControllor>(this)] {
        if (ref) ref->UseFreeFlyBmobProp();
    });
    CollectInfoEvent::SendEvent(
        CollectInfoEvent::EventType::Gift_Light,
        {"State", "手动弹出", "Level", Number(PlayerData::Instance().GetSelectedLevel())});
}

void GamePlayerUIControllor::PuaseButtonOnClick() {
    if (!RaceRunning()) return;
    Click();
    // Does not pause here: the pause box does that in its own Show.
    ShowModule(UISceneModuleType::GamePause);
}
