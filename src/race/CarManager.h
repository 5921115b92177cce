#pragma once
// The referee of one race: decides the goal, spawns the racers' models into the car objects,
// sets up distances and time budgets, and on every unpaused physics step advances the race time,
// applies the goal's rule, keeps the opponents near the player (the rubber band) and drives the
// HUD's indicator of the nearest opponent behind. Answers the ranking questions.
#include <string>
#include <vector>

#include "data/GameLevelModel.h"
#include "data/SceneSingletonBase.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "race/RacerMaterials.h"

class CarMove;
class PropControl;

class CarManager : public SceneSingletonBase<CarManager> {
public:
    /// Lateral start offsets of the four opponent slots.
    static constexpr float kOpponentSlotOffsets[4] = {-18.0f, -9.0f, 9.0f, 18.0f};

    /// Use the ids and the goal configured here instead of the player's selection.
    bool isTest = false;
    /// Laps and time budget from the local test copy of the level table.
    bool isTestSelfLocalLevelData = false;
    int playerCarID = 0;
    engine::Ref<engine::GameObject> playerCarTrans;
    /// The four opponent car objects, slots 0..3.
    std::vector<engine::Ref<engine::GameObject>> opponentCarTrans;
    std::vector<int> opponnetCarIDList;
    /// Every racer still in the race; index 0 is the player, then the opponents in slot order.
    /// An eliminated car leaves both lists (and so every ranking and targeting query).
    std::vector<CarMove*> carMoveList;
    std::vector<PropControl*> propConList;
    /// Elimination races: the cars out, in the order they left.
    std::vector<CarMove*> eliminatedCarList;
    engine::Vector3 carScale{1.0f};
    /// Local position of a spawned character model inside its car object.
    engine::Vector3 carBackOffset{0.0f, 0.0f, -1.8f};

    // Rubber band (track units, units per second).
    float aheadSpeedDownDis = 150.0f;
    float lastSpeedUpDis = 150.0f;
    float speedUpChangeValue = 20.0f;
    float speedDownChangeValue = 70.0f;
    /// Step counter; the rubber band acts every 40th step.
    int changeSpeedCal = 0;
    /// A rank race is won at this place or better: the target of the level's ranking mission, 5
    /// when it has none (set at the start of a level race).
    static constexpr int kAnyPlace = 5;
    int minRank = kAnyPlace;
    /// The target of level `level`'s ranking mission, or kAnyPlace without one.
    static int RankTargetOf(int level);
    /// The player's place is asked for every this many frames; frames counted towards the next.
    static constexpr int kRankEveryFrames = 9;
    int checkRankCount = 0;
    /// The opponent-behind indicator shows gaps below this.
    float tipsMinDistance = 100.0f;
    /// The opponent-behind indicator, as each physics step leaves it (the HUD shows it).
    struct OpponentTip {
        bool shown = false;
        /// The opponent's model id; its place across the road, 0 (left) .. 1 (right), unclamped;
        /// and its distance behind the player, track units.
        int carId = 0;
        float xPercent = 0.0f;
        float distance = 0.0f;
    };
    OpponentTip opponentTip;

    GameLevelModel gameLevelModel = GameLevelModel::Rank;
    int curLevel = 0;
    CarMove* playerCarMove = nullptr;
    /// Player's rank frozen at the finish.
    int finalRank = 0;
    /// Unpaused race seconds since the start signal.
    float playerUseTime = 0.0f;
    /// The instant (on the playerUseTime scale) at which the current time limit expires.
    float totalUseTime = 0.0f;
    /// Race distance (endless: the next checkpoint).
    float totalPathLen = 0.0f;
    /// Laps of the level.
    int circleCount = 1;
    /// The goal's rule has concluded.
    bool isFinish = false;
    /// Set-up done.
    bool isStart = false;
    std::vector<CarMove*> rankTempList;
    std::vector<CarMove*> rankFinalList;
    float weedoutTime = 0.0f;
    std::vector<CarMove*> weedoutCarList;
    /// Endless: checkpoints reached + 1.
    int wujinCircleCount = 1;
    /// Endless lap allowance of the drawn track: first lap, shrink per lap, floor (seconds).
    float wujinInitTime = 0.0f;
    float wujinReduceTime = 0.0f;
    float wujinMinTime = 0.0f;
    /// Why the race cannot go on ("" while it runs as it should): a track of no length, a player's
    /// car that cannot move or runs absurdly fast, or a race past kOvertimeFactor times its expected
    /// length. The race then ends as a loss, never a win, and the simulator reports an error.
    std::string raceError;
    /// Unpaused seconds the race should take at the player's top speed (0: no such bound, as in
    /// the endless mode, whose lap allowances end it).
    float expectedSeconds = 0.0f;
    /// A race still going after this many times its expected length (plus a minute) is stuck.
    static constexpr float kOvertimeFactor = 10.0f;
    static constexpr float kOvertimeGrace = 60.0f;
    void Start() override;
    void FixedUpdate() override;
    /// Writes the player's place into the race state every kRankEveryFrames frames while the
    /// player races (the HUD shows it, the ranking mission follows it).
    void Update() override;

    void SetWujinOpponentIDList();
    void InitCarModel();
    void InitGameModel();

    /// 1 + racers strictly further along than the player (ties favour the player).
    int GetPlayerRank() const;
    void SetFinalRank();
    /// Every racer by moveLen ascending (a new list), the eliminated ones included: they stand
    /// where they left, behind every car that outlasted them.
    std::vector<CarMove*> GetCarMoveSortList() const;
    /// Up to `preCount` racers ahead of `playerCar`, nearest first. Reused by the next call.
    const std::vector<CarMove*>& GetPreCarList(const CarMove* playerCar, int preCount);
    /// The other racer nearest in distance (the earlier in carMoveList on ties); null if none.
    CarMove* GetNearestCar(const CarMove* playerCar) const;
    static int CompareList(const CarMove* x, const CarMove* y);
    /// After a time-out: the rules run again with 20 more seconds.
    void Reborn();

private:
    void RuleRank(bool duel);
    void RuleWeedout();
    void RuleLimitTime();
    /// Takes an eliminated car out of the racers.
    void Eliminate(CarMove* car);
    void RuleWuJing();
    void UpdateOpponentTips();
    void RubberBand();
    /// The checks of InitGameModel on what it set up; "" when the race can run.
    std::string SetUpProblem() const;
    void EndWithError(const std::string& reason);
    /// Spawns a template from the character pool into `parent`; null (logged once per name) when
    /// the template is missing.
    engine::GameObject* SpawnModel(const std::string& templateName, engine::Transform* parent,
                                   const engine::Vector3& localPos, const engine::Vector3& scale);
    void SetUpModels(CarMove* car, PropControl* prop, engine::GameObject* model, engine::GameObject* robot);

    std::vector<CarMove*> sortCarList;
    std::vector<CarMove*> targetCarList;
    RacerMaterials racerMaterials_;
};
