#pragma once
// The race HUD: rank with its suffix, lap, the race clock (the time left where the mode has a
// limit, with its 10-second countdown), the coin counter rolling up to the race's coins, the
// track progress with a dot per car, the held item with its lock, the three skill buttons
// (speed-up, fly bomb, shield), the steering buttons, the pause and gift buttons, the tip of the
// nearest opponent behind, and the level's three missions. Steering also works by holding either
// half of the screen off the buttons, so that the first level, which hides the buttons, can be
// driven by touch. Its buttons press the player's controls (PlayerCarControl); what it shows of
// the player's car comes from the controls' events and the race's state.
#include <string>
#include <string_view>
#include <vector>

#include "data/ItemType.h"
#include "data/SceneSingletonBase.h"
#include "engine/ChangeEvent.h"
#include "engine/GameObject.h"
#include "items/PropType.h"
#include "race/PlayerCarControl.h"
#include "ui/UIBoxBase.h"

namespace engine {
class UILabel;
class UISprite;
class Transform;
}  // namespace engine

class UIItemData;

class GamePlayerUIControllor : public SceneSingletonBase<GamePlayerUIControllor, UIBoxBase>,
                               public PlayerDriver {
public:
    /// Seconds the coin counter takes to roll to a new count.
    static constexpr float kCoinRollSeconds = 0.8f;

    // ---- display, set by the layout (a HUD made without one shows nothing) ----
    engine::UILabel* speedText = nullptr;
    engine::UILabel* rankText = nullptr;
    engine::UILabel* rankDescText = nullptr;
    /// "of 5": the racers in the race.
    engine::UILabel* rankOfText = nullptr;
    engine::UILabel* lapText = nullptr;
    engine::UILabel* timeText = nullptr;
    engine::UILabel* timeCaption = nullptr;
    engine::UILabel* timeDownText = nullptr;
    engine::UILabel* coinText = nullptr;
    /// Where the flying coins land.
    engine::Transform* coinIcon = nullptr;
    engine::UILabel* opponentDistanceText = nullptr;
    engine::UISprite* opponentIcon = nullptr;
    engine::GameObject* opponentTipsGO = nullptr;
    /// The track progress: the group, its fill (clipped from the right), the finish marker, the
    /// player's marker and one dot per car.
    engine::GameObject* pathLenGO = nullptr;
    engine::UISprite* pathProgressFront = nullptr;
    engine::GameObject* pathEndGO = nullptr;
    engine::Transform* imageCarProgerss = nullptr;
    std::vector<engine::UISprite*> carPointList;
    engine::GameObject* useShieldBtnGO = nullptr;
    engine::GameObject* useSpeedupBtnGO = nullptr;
    engine::GameObject* useFlyBombBtnGO = nullptr;
    UIItemData* SpeedUpItemData = nullptr;
    UIItemData* FlyBombItemData = nullptr;
    /// The shield skill button, whose cool-down a broken shield ends.
    UIItemData* ShieldItemData = nullptr;
    engine::UISprite* propIconSprite = nullptr;
    engine::GameObject* propEffectGO = nullptr;
    /// What the item button shows while nothing is held.
    engine::GameObject* propEmptyGO = nullptr;
    engine::GameObject* lockGO = nullptr;
    engine::GameObject* pickPropBtnGO = nullptr;
    engine::GameObject* leftBtnGO = nullptr;
    engine::GameObject* rightBtnGO = nullptr;
    engine::GameObject* giftBagGO = nullptr;
    engine::GameObject* pauseBtnGO = nullptr;
    /// The three mission slots (children "Desc", "Count", "Complete"), in mission order; the
    /// mission board fills them.
    std::vector<engine::Transform*> tranMissionList;
    /// The groups pinned to the screen's edges; they shrink together on narrow windows.
    std::vector<engine::Transform*> edgeGroups;
    /// The ink a cuttle fish throws over the player's screen (shown while it lasts).
    engine::Ref<engine::GameObject> inkSprite;

    // ---- state ----
    /// The time left is on show (modes with a limit, until its last 10 seconds).
    bool isShowTime = false;
    /// The race clock is on show instead (modes without a limit).
    bool isShowRaceClock = false;
    /// The coin number shown.
    int iCoinCount = 0;
    int checkRankCount = 0;
    /// The rank shown.
    int shownRank = 1;
    /// Opponent-behind tip: shown, the opponent's model id, x in HUD units, whole distance.
    bool isShowOpponentTips = false;
    int tipsCarId = 0;
    float tipsX = 0.0f;
    int tipsDistance = 0;
    /// The held item's icon (the item table's icon name); empty when nothing is held.
    std::string propIconName;

    UISceneModuleType moduleType() const override { return UISceneModuleType::GamePlayerUI; }
    /// Laid out on the screen's edges, whose groups shrink together on narrow windows.
    bool FitsToWindow() const override { return false; }
    void Init() override;
    void Show() override;
    void Hide() override;
    /// The pause button's action.
    void Back() override { PuaseButtonOnClick(); }
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    /// The held item changed (empty: nothing held).
    void SetPropIcon(std::string_view iconName);
    /// Shows the item button locked (while a speed-up or a transformation runs) or not.
    void SetPropLock(bool locked);
    /// The hold of either half of the road steers (the controls ask every frame).
    void Drive(PlayerCarControl& controls) override;
    void ShowOpponentTips(int carId, float xPercent, float distance);
    void HideOpponentTips();

    void LeftDown();
    void LeftUp();
    void RightDown();
    void RightUp();
    /// The steering buttons and the item button press the player's controls; the held item is
    /// used unless the item button is locked, and the icon clears.
    void UsePropOnClick();
    /// The three skill buttons.
    void UseSpeedUpProp();
    void UseFlyBmobProp();
    void UseShieldProp();
    /// The level gift's reward: a fly-bomb barrage, free.
    void UseFreeFlyBmobProp();
    void GiftBtnOnClick();
    /// The pause button (and the back key while the HUD is current); only while the race runs.
    void PuaseButtonOnClick();

    void CoinCountChange(int n);
    void SpeedUpCountChange(int n);
    void FlyBombCountChange(int n);
    void ShieldCountChange(int n);
    /// Seconds as minutes:seconds:hundredths ("1:15:50").
    static std::string SecondsToTimeStr(float seconds);
    /// "st", "nd", "rd" or "th" after a rank.
    static const char* RankSuffix(int rank);
    void StartTimeDown();
    void StopTimeDown();

    /// One skill button's row: the item kind, the effect it starts and its analytics event.
    struct Skill;

private:
    void UseSkill(const Skill& skill);
    UIItemData* ButtonOf(ItemType kind) const;
    void UpdateSteeringByHold(PlayerCarControl& controls);
    void UpdateOpponentTips();
    void UpdateRank();
    void UpdateProgress();
    void UpdateClock();
    void UpdateCoinRoll();
    void FitToScreen();
    /// The gift button shows once the level gift's box exists (boxes come one per frame).
    void RefreshGiftButton();
    void ShowMissions();
    engine::Routine IETimeDown();

    bool holdLeft_ = false, holdRight_ = false;
    /// The item button shows only while an item is held (the first level).
    bool itemButtonOnlyWhenHeld_ = false;
    int coinFrom_ = 0, coinTo_ = 0;
    float coinElapsed_ = -1.0f;
    int shownSpeed_ = -1, shownLap_ = -1, shownLaps_ = -1, shownCars_ = -1;
    int shownClock_ = -1;
    int timeDownShown_ = 0;
    float fitWidth_ = 0.0f;
    float tipsBaseY_ = 0.0f;
    bool giftButtonKnown_ = false;
    bool giftButtonHidden_ = false;
    int coinHandler_ = 0, speedUpHandler_ = 0, flyBombHandler_ = 0, shieldHandler_ = 0;
    engine::Subscription phases_;
    /// To the player's controls: the held item, the lock, the ink, a broken shield.
    std::vector<engine::Subscription> car_;
};
