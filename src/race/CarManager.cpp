/*
 * Runs the rules of one race: it sets up the cars, measures how far each has come and decides who
 * has finished, dropped out or run out of time. Start reads the level, InitCarModel fills the car
 * lists, and InitGameModel derives lengths and deadlines from both. From then on FixedUpdate
 * applies the rule for gameLevelModel, watches for a race that does not end, and adjusts the
 * opponents. Nearly all decisions compare the cars' moveLen, and carMoveList and propConList must
 * stay parallel, with the player's car first.
 */
#include "race/CarManager.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "data/GameLevelData.h"
#include "data/IDTool.h"
#include "data/LevelData.h"
#include "data/MissionData.h"
#include "data/ModelData.h"
#include "data/RaceDataCheck.h"
#include "data/SelfLocalGameLevelData.h"
#include "data/WuJingScenepathData.h"
#include "engine/Log.h"
#include "engine/Pool.h"
#include "engine/Time.h"
#include "items/AnimatorManager.h"
#include "items/DropItemManage.h"
#include "items/PropControl.h"
#include "race/CarMove.h"
#include "race/GameController.h"
#include "race/GameData.h"
#include "race/OpponenetCarControl.h"
#include "race/PlayerCarControl.h"
#include "race/RaceSetup.h"
#include "race/RoadPathManager.h"

using engine::Vector3;

void CarManager::Start() {
    // In a test the car, level and goal stay as they were set by hand.
    if (!isTest) {
        const RaceSetup& setup = RaceSetup::Current();
        playerCarID = setup.playerModel;
        if (setup.endless) {
            gameLevelModel = GameLevelModel::WuJing;
            SetWujinOpponentIDList();
        } else {
            curLevel = setup.level;
            const GameLevelData& levels = GameLevelData::Instance();
            const LevelData& rows = LevelData::Instance();
            // A value the tables cannot give leaves the field as it was; only the opponent list
            // falls back to empty.
            gameLevelModel = levels.Read(&GameLevelTable::GetGoal, curLevel).value_or(gameLevelModel);
            opponnetCarIDList =
                levels.Read(&GameLevelTable::GetOpponentList, curLevel).value_or(std::vector<int>{});
            aheadSpeedDownDis = rows.Read(&LevelData::GetAheadDis, curLevel).value_or(aheadSpeedDownDis);
            lastSpeedUpDis = rows.Read(&LevelData::GetLastDis, curLevel).value_or(lastSpeedUpDis);
            minRank = RankTargetOf(curLevel);
        }
    }
    // The order matters: InitGameModel copies the car list that InitCarModel builds, and
    // FixedUpdate does nothing until isStart is set.
    InitCarModel();
    InitGameModel();
    isStart = true;
}

// Reads the two lists as pairs, mission and number, and ignores the surplus of the longer one. A
// ranking mission with number 3 gives 3, so third place still wins. With several ranking missions
// the last one counts; with none the result is kAnyPlace.
int CarManager::RankTargetOf(int level) {
    int target = kAnyPlace;
    const auto ids = LevelData::Instance().Read(&LevelData::GetMissionIdList, level);
    const auto nums = LevelData::Instance().Read(&LevelData::GetMissionNumList, level);
    if (!ids || !nums) return target;
    for (size_t i = 0; i < ids->size() && i < nums->size(); ++i) {
        // An unknown mission is left out (the mission board leaves it out too).
        if (MissionData::Instance().Read(&MissionData::GetMissionType, (*ids)[i]) == MissionType::Ranking)
            target = (*nums)[i];
    }
    return target;
}

void CarManager::Update() {
    const GameController* flow = GameController::Instance.get();
    if (!flow || !flow->PlayerControlsLive()) return;
    // Only frames in which the player has control are counted, so the place is published on every
    // kRankEveryFrames-th of those.
    if (++checkRankCount < kRankEveryFrames) return;
    checkRankCount = 0;
    // Once the race has its final place, the cars still running no longer move it.
    if (!playerCarMove || finalRank > 0) return;
    if (GameData::Instance) GameData::Instance->SetRank(GetPlayerRank());
}

void CarManager::SetWujinOpponentIDList() {
    // Opponents get the player's model level. The list holds five types, the player's own
    // included; InitCarModel leaves that one out, which makes four opponents for four slots.
    const int level = IDTool::GetModelLevel(playerCarID);
    opponnetCarIDList.clear();
    for (int type = 1; type <= 5; ++type)
        opponnetCarIDList.push_back(IDTool::MakeModelId(type, level));
}

engine::GameObject* CarManager::SpawnModel(const std::string& templateName, engine::Transform* parent,
                                           const Vector3& localPos, const Vector3& scale) {
    // Shared by all calls, so each missing name is logged once and not again for every car or
    // race.
    static std::set<std::string> reported;
    if (templateName.empty() || !engine::Templates::Has(templateName)) {
        if (reported.insert(templateName).second) {
            engine::Log::Warningf("model template \"{}\" is missing: the car drives without it",
                                  templateName);
        }
        return nullptr;
    }
    engine::GameObject* go = engine::PoolManager::Pools("CharactersPool")
                                 .Spawn(templateName, parent->position(), parent->rotation(), parent);
    if (!go) return nullptr;
    engine::Transform* t = go->transform();
    if (t->parent() != parent) t->SetParent(parent, false);
    // A pooled object may still carry the pose and scale of its last use, so both are set anew.
    t->SetLocalPositionAndRotation(localPos, engine::Quaternion(1, 0, 0, 0));
    t->SetLocalScale(scale);
    return go;
}

void CarManager::SetUpModels(CarMove* car, PropControl* prop, engine::GameObject* model,
                             engine::GameObject* robot) {
    // A missing body or robot clears the transforms, so that nothing points to the model of an
    // earlier set-up.
    car->carTransform = model ? model->transform() : nullptr;
    if (model) {
        if (auto* anim = model->GetComponentInChildren<AnimatorManager>(true)) {
            anim->Init();
            anim->Setting();
            car->animManager = anim;
        }
    }
    if (robot) {
        car->mechaAnimManager = robot->GetComponentInChildren<MechaAnimatorManager>(true);
        // The robot is spawned with the car but stays hidden until it is needed.
        robot->SetActive(false);
    }
    if (prop) {
        prop->carTrans = model ? model->transform() : nullptr;
        prop->shapeShiftTrans = robot ? robot->transform() : nullptr;
    }
}

// Adds each car to carMoveList and propConList together, even when its PropControl is null, so
// that one index means the same car in both. The player goes in first, because RubberBand and
// UpdateOpponentTips start at index 1 to pass over that car.
void CarManager::InitCarModel() {
    carMoveList.clear();
    propConList.clear();
    eliminatedCarList.clear();
    auto templates = [](int id, std::string& body, std::string& robot) {
        body = ModelData::Instance().GetTemplateName(id);
        robot = ModelData::Instance().GetMechaTemplateName(id);
    };

    if (engine::GameObject* player = playerCarTrans.get()) {
        engine::Transform* pt = player->transform();
        pt->SetLocalScale(Vector3(1.0f));
        std::string body, robot;
        templates(playerCarID, body, robot);
        engine::GameObject* model = SpawnModel(body, pt, carBackOffset, carScale);
        auto* car = player->GetComponent<CarMove>();
        auto* prop = player->GetComponent<PropControl>();
        if (car) {
            car->isPlayer = true;
            car->SetDataById(playerCarID);
            // SetUpModels sets this again; it is set here as well so that the body is in place
            // when control->Init runs.
            car->carTransform = model ? model->transform() : nullptr;
            carMoveList.push_back(car);
            propConList.push_back(prop);
            if (auto* control = player->GetComponent<PlayerCarControl>()) control->Init();
            engine::GameObject* mecha = SpawnModel(robot, pt, Vector3(1.0f), Vector3(1.0f));
            SetUpModels(car, prop, model, mecha);
            racerMaterials_.ApplyPlayerShader(model);
        }
    }

    // Hiding all slots first keeps those that get no opponent out of the race.
    for (auto& slot : opponentCarTrans)
        if (auto* go = slot.get()) go->SetActive(false);
    const int playerKind = IDTool::GetModelType(playerCarID);
    int nextSlot = 0;
    for (int id : opponnetCarIDList) {
        // Skipping the player's own type uses up no slot: with types 1 to 5 and a player of type
        // 3, slots 0 to 3 take types 1, 2, 4 and 5.
        if (IDTool::GetModelType(id) == playerKind) continue;
        // A duel puts its one opponent in slot 2, and the loop ends once that car is set up. The
        // other modes fill the slots in list order, at most four.
        const int slot = gameLevelModel == GameLevelModel::DualMeet ? 2 : nextSlot++;
        if (slot >= static_cast<int>(opponentCarTrans.size()) || slot >= 4) break;
        engine::GameObject* go = opponentCarTrans[static_cast<size_t>(slot)].get();
        if (!go) continue;
        go->SetActive(true);
        engine::Transform* ot = go->transform();
        ot->SetLocalScale(Vector3(1.0f));
        std::string body, robot;
        templates(id, body, robot);
        engine::GameObject* model = SpawnModel(body, ot, carBackOffset, carScale);
        auto* car = go->GetComponent<CarMove>();
        auto* prop = go->GetComponent<PropControl>();
        if (!car) continue;
        car->isPlayer = false;
        car->xOffset = kOpponentSlotOffsets[slot];
        car->SetDataById(id);
        car->carTransform = model ? model->transform() : nullptr;
        carMoveList.push_back(car);
        propConList.push_back(prop);
        engine::GameObject* mecha = SpawnModel(robot, ot, carBackOffset, Vector3(1.0f));
        SetUpModels(car, prop, model, mecha);
        if (auto* control = go->GetComponent<OpponenetCarControl>()) control->Init();
        racerMaterials_.ApplyPlayerShader(model);
        if (gameLevelModel == GameLevelModel::DualMeet) break;
    }
}

void CarManager::InitGameModel() {
    playerCarMove = PlayerCarControl::Instance ? PlayerCarControl::Instance->carMove : nullptr;
    // Without a player control the first car in the list stands in for the player.
    if (!playerCarMove && !carMoveList.empty()) playerCarMove = carMoveList.front();
    const RoadPathManager* path = RoadPathManager::Instance.get();
    const float pathLen = path ? path->pathLen : 0.0f;
    int useTime = 0;
    if (gameLevelModel != GameLevelModel::WuJing) {
        const GameLevelTable& table =
            isTestSelfLocalLevelData ? static_cast<const GameLevelTable&>(SelfLocalGameLevelData::Instance())
                                     : static_cast<const GameLevelTable&>(GameLevelData::Instance());
        circleCount = table.Read(&GameLevelTable::GetCircleCount, curLevel).value_or(circleCount);
        if (gameLevelModel == GameLevelModel::Weedout || gameLevelModel == GameLevelModel::LimitTime)
            useTime = table.Read(&GameLevelTable::GetUseTime, curLevel).value_or(0);
    }
    switch (gameLevelModel) {
        case GameLevelModel::Rank:
        case GameLevelModel::DualMeet:
            totalPathLen = pathLen * static_cast<float>(circleCount);
            // RuleRank removes finishers from this copy; carMoveList keeps them, so the places
            // still count every car.
            rankTempList = carMoveList;
            rankFinalList.clear();
            rankFinalList.reserve(carMoveList.size());
            break;
        case GameLevelModel::Weedout:
            // weedoutTime is the length of a round and totalUseTime the next deadline: with 30
            // seconds, cars drop out at 30, 60, 90 and so on.
            weedoutTime = static_cast<float>(useTime);
            totalUseTime = weedoutTime;
            weedoutCarList = carMoveList;
            break;
        case GameLevelModel::LimitTime:
            totalUseTime = static_cast<float>(useTime);
            totalPathLen = pathLen * static_cast<float>(circleCount);
            break;
        case GameLevelModel::WuJing: {
            const int track = path ? path->wujinPathId : 1;
            const WuJingScenepathData& tracks = WuJingScenepathData::Instance();
            wujinInitTime = tracks.Read(&WuJingScenepathData::GetInitTime, track).value_or(wujinInitTime);
            wujinReduceTime =
                tracks.Read(&WuJingScenepathData::GetReduceTime, track).value_or(wujinReduceTime);
            wujinMinTime = tracks.Read(&WuJingScenepathData::GetMinTime, track).value_or(wujinMinTime);
        }
            // An endless race starts with one lap and its time; RuleWuJing moves both on at each
            // lap.
            totalUseTime = wujinInitTime;
            totalPathLen = pathLen;
            break;
    }
    sortCarList.reserve(carMoveList.size());
    targetCarList.reserve(carMoveList.size());

    // Estimates the race's length for the overtime check: four cars in rounds of 30 seconds give
    // 120, and 6000 units at 100 per second give 60. An endless race gets no estimate, since it
    // has no planned end.
    const float topSpeed = playerCarMove ? playerCarMove->origMaxSpeed : 0.0f;
    if (topSpeed > 0.0f) {
        if (gameLevelModel == GameLevelModel::Weedout) {
            expectedSeconds = weedoutTime * static_cast<float>(carMoveList.size());
        } else if (gameLevelModel != GameLevelModel::WuJing) {
            expectedSeconds = totalPathLen / topSpeed;
        }
    }
    // Only a race with a player on a track is checked (tests set up the rest by hand).
    if (playerCarMove && path) raceError = SetUpProblem();
}

// Returns the first problem found, or an empty string when the race can run. playerCarMove must be
// set, which the caller checks.
std::string CarManager::SetUpProblem() const {
    const float lap = RoadPathManager::Instance ? RoadPathManager::Instance->pathLen : 0.0f;
    // Written as a negated comparison so that a length that is not a number is caught too; the
    // speed check below does the same.
    if (!(lap >= RaceDataCheck::kMinLapLength)) {
        return "a lap of the track is " + std::to_string(static_cast<long long>(lap)) + " units long";
    }
    const float topSpeed = playerCarMove->origMaxSpeed;
    if (!(topSpeed >= RaceDataCheck::kMinSpeed && topSpeed <= RaceDataCheck::kMaxSpeed)) {
        return "the player's car has a top speed of " + std::to_string(topSpeed) + " units per second";
    }
    if (gameLevelModel != GameLevelModel::WuJing && gameLevelModel != GameLevelModel::Weedout &&
        expectedSeconds > RaceDataCheck::kMaxExpectedRaceSeconds) {
        return "the race would take " + std::to_string(static_cast<long long>(expectedSeconds)) +
               " seconds at the player's top speed";
    }
    return {};
}

// FixedUpdate passes raceError itself as the reason; assigning the string to itself leaves it
// unchanged. Setting isFinish keeps later steps from reporting the error again.
void CarManager::EndWithError(const std::string& reason) {
    isFinish = true;
    raceError = reason;
    engine::Log::Errorf("the race cannot go on: {}", reason);
    if (GameController::Instance) GameController::Instance->FinishGame(false);
}

void CarManager::FixedUpdate() {
    const GameData* data = GameData::Instance.get();
    if ((data && data->IsPause()) || !isStart || isFinish || !playerCarMove) return;
    if (!raceError.empty()) {
        // Found at set-up; the race ends as soon as it starts.
        EndWithError(raceError);
        return;
    }
    // Race time advances only on steps that pass the checks above, so pauses and the time after
    // the finish are not counted.
    playerUseTime += engine::Time::fixedDeltaTime();
    switch (gameLevelModel) {
        case GameLevelModel::Rank:
            RuleRank(false);
            break;
        case GameLevelModel::DualMeet:
            RuleRank(true);
            break;
        case GameLevelModel::Weedout:
            RuleWeedout();
            break;
        case GameLevelModel::LimitTime:
            RuleLimitTime();
            break;
        case GameLevelModel::WuJing:
            RuleWuJing();
            break;
    }
    // A player who is already across the line may wait for slower cars without this counting as a
    // race that fails to end.
    const bool playerDone =
        std::find(rankFinalList.begin(), rankFinalList.end(), playerCarMove) != rankFinalList.end();
    if (!isFinish && !playerDone && expectedSeconds > 0.0f &&
        playerUseTime > expectedSeconds * kOvertimeFactor + kOvertimeGrace) {
        EndWithError("the race ran " + std::to_string(static_cast<int>(kOvertimeFactor)) +
                     " times its expected length without an end");
        return;
    }
    UpdateOpponentTips();
    // The opponents' speeds are adjusted on every fortieth step, not on each one.
    if (++changeSpeedCal >= 40) {
        changeSpeedCal = 0;
        RubberBand();
    }
}

// Moves cars that have covered the full length to the final list, in order of arrival. Cars that
// arrive in the same step are taken in list order, which puts the player ahead of the others.
void CarManager::RuleRank(bool duel) {
    for (size_t i = 0; i < rankTempList.size();) {
        CarMove* car = rankTempList[i];
        if (car->moveLen < totalPathLen) {
            // The index moves on only past a car that stays; after an erase the next car already
            // sits at i.
            ++i;
            continue;
        }
        rankFinalList.push_back(car);
        rankTempList.erase(rankTempList.begin() + static_cast<long>(i));
        if (car == playerCarMove) {
            const int finishers = static_cast<int>(rankFinalList.size());
            // The player is already in the final list, so its size is the player's place: a duel
            // needs first place, other races a place no worse than minRank.
            const bool won = duel ? finishers < 2 : finishers <= minRank;
            if (GameController::Instance) GameController::Instance->FinishGame(won);
        }
    }
    // The player's result is given at once, but the rules keep running until the last car is in.
    if (rankTempList.empty()) isFinish = true;
}

void CarManager::RuleWeedout() {
    if (playerUseTime < totalUseTime) return;
    // The deadline moves before anything else, so one round removes one car.
    totalUseTime += weedoutTime;
    if (weedoutCarList.empty()) return;
    size_t last = 0;
    // The strict comparison keeps the first of several cars with the same distance, so in a tie
    // for last place the player is the one to go.
    for (size_t i = 1; i < weedoutCarList.size(); ++i)
        if (weedoutCarList[i]->moveLen < weedoutCarList[last]->moveLen) last = i;
    CarMove* car = weedoutCarList[last];
    if (car == playerCarMove) {
        // The list still holds the player, so its size is the place reached: out as one of three
        // is third and wins, out as one of four loses.
        const bool won = weedoutCarList.size() < 4;
        isFinish = true;
        if (GameController::Instance) GameController::Instance->FinishGame(won);
        return;
    }
    car->gameObject()->SetActive(false);
    if (DropItemManage::Instance) DropItemManage::Instance->ShowWeedOut(car->carId);
    weedoutCarList.erase(weedoutCarList.begin() + static_cast<long>(last));
    Eliminate(car);
    // The player's own exit returned above, so the one car left is the player's.
    if (weedoutCarList.size() <= 1) {
        isFinish = true;
        if (GameController::Instance) GameController::Instance->FinishGame(true);
    }
}

// Erases the same index from both lists to keep them parallel. The car then no longer counts for
// places, tips or speeds, but eliminatedCarList keeps it for GetCarMoveSortList.
void CarManager::Eliminate(CarMove* car) {
    for (size_t i = 0; i < carMoveList.size(); ++i) {
        if (carMoveList[i] != car) continue;
        carMoveList.erase(carMoveList.begin() + static_cast<long>(i));
        if (i < propConList.size()) propConList.erase(propConList.begin() + static_cast<long>(i));
        break;
    }
    eliminatedCarList.push_back(car);
}

void CarManager::RuleLimitTime() {
    // Distance is checked before time, so crossing the line in the very step in which the time
    // runs out still wins.
    if (playerCarMove->moveLen >= totalPathLen) {
        isFinish = true;
        if (GameController::Instance) GameController::Instance->FinishGame(true);
    } else if (playerUseTime > totalUseTime) {
        isFinish = true;
        if (GameController::Instance) GameController::Instance->Dead();
    }
}

void CarManager::RuleWuJing() {
    if (playerCarMove->moveLen >= totalPathLen) {
        totalPathLen += RoadPathManager::Instance ? RoadPathManager::Instance->pathLen : 0.0f;
        // With 60 seconds at first, 5 less per lap and a minimum of 30, a count of 2 gives 50 and
        // a count of 6 or more gives 30.
        const float allowance =
            std::max(wujinInitTime - wujinReduceTime * static_cast<float>(wujinCircleCount), wujinMinTime);
        // The new deadline counts from this moment, so time left over from the lap is not carried
        // on.
        totalUseTime = playerUseTime + allowance;
        ++wujinCircleCount;
    } else if (playerUseTime > totalUseTime) {
        isFinish = true;
        if (GameController::Instance) GameController::Instance->Dead();
    }
}

// Finds the closest car behind the player and shows it only when the gap is above 5 and below
// tipsMinDistance.
void CarManager::UpdateOpponentTips() {
    const CarMove* p = playerCarMove;
    const CarMove* nearest = nullptr;
    float gap = 0.0f;
    for (size_t i = 1; i < carMoveList.size(); ++i) {
        const CarMove* o = carMoveList[i];
        if (o->moveLen >= p->moveLen) continue;
        const float g = p->moveLen - o->moveLen;
        if (!nearest || g < gap) {
            nearest = o;
            gap = g;
        }
    }
    if (!nearest || gap <= 5.0f || gap >= tipsMinDistance) {
        opponentTip.shown = false;
        return;
    }
    // The third value is the sideways position, 0.5 when both cars have the same offset; a
    // difference of a quarter of maxXOffset gives 0.75 or 0.25. It is not clamped, so it can leave
    // the range 0 to 1.
    opponentTip = {true, nearest->carId, (p->xOffset - nearest->xOffset) / nearest->maxXOffset + 0.5f, gap};
}

// Holds the field together by setting the opponents' top speeds. With the player at 500 and limits
// of 50 ahead and 30 behind, cars past 550 are held below the player's speed, cars short of 470
// may go faster than the player, and those between get their own top speed back.
// speedUpChangeValue is the amount subtracted and speedDownChangeValue the amount added.
void CarManager::RubberBand() {
    const CarMove* p = playerCarMove;
    for (size_t i = 1; i < carMoveList.size(); ++i) {
        CarMove* o = carMoveList[i];
        if (o->moveLen > p->moveLen + aheadSpeedDownDis) {
            // A stunned or slow player must not send the leader backwards.
            o->maxSpeed = std::max(p->speed - speedUpChangeValue, 0.0f);
        } else if (o->moveLen < p->moveLen - lastSpeedUpDis) {
            o->maxSpeed = p->speed + speedDownChangeValue;
        } else {
            const PropControl* prop = i < propConList.size() ? propConList[i] : nullptr;
            const bool boosted = prop && (prop->speedUp.running || prop->mushroom.running ||
                                          prop->shapeShift.running || prop->speedAdd.running);
            // While one of these effects runs, maxSpeed is left alone; resetting it would cut the
            // boost short.
            if (!boosted) o->maxSpeed = o->origMaxSpeed;
        }
    }
}

// One more than the number of cars strictly ahead, so equal distances share the better place.
// Eliminated cars are not in the list and do not count.
int CarManager::GetPlayerRank() const {
    if (!playerCarMove) return 1;
    int rank = 1;
    for (const CarMove* c : carMoveList)
        if (c->moveLen > playerCarMove->moveLen) ++rank;
    return rank;
}

void CarManager::SetFinalRank() {
    // The place is at least 1, and any value above 0 stops Update from publishing new ones.
    finalRank = GetPlayerRank();
    if (GameData::Instance) GameData::Instance->SetRank(finalRank);
}

int CarManager::CompareList(const CarMove* x, const CarMove* y) {
    if (x->moveLen < y->moveLen) return -1;
    if (x->moveLen > y->moveLen) return 1;
    return 0;
}

// Returns all cars, eliminated ones included, from the shortest distance to the longest, so the
// leader comes last. Equal cars keep their list order.
std::vector<CarMove*> CarManager::GetCarMoveSortList() const {
    std::vector<CarMove*> out = carMoveList;
    out.insert(out.end(), eliminatedCarList.begin(), eliminatedCarList.end());
    std::stable_sort(out.begin(), out.end(),
                     [](const CarMove* a, const CarMove* b) { return CompareList(a, b) < 0; });
    return out;
}

// Gives up to preCount cars ahead of the given one, nearest first: at 100, with others at 80, 120,
// 150 and 300 and a count of 2, the result is 120 and 150. The reference points to a member that
// the next call overwrites, so a caller that keeps the list must copy it.
const std::vector<CarMove*>& CarManager::GetPreCarList(const CarMove* playerCar, int preCount) {
    sortCarList.clear();
    for (CarMove* c : carMoveList)
        if (c != playerCar) sortCarList.push_back(c);
    std::stable_sort(sortCarList.begin(), sortCarList.end(),
                     [](const CarMove* a, const CarMove* b) { return CompareList(a, b) < 0; });
    targetCarList.clear();
    for (CarMove* c : sortCarList) {
        if (static_cast<int>(targetCarList.size()) >= preCount) break;
        if (c->moveLen > playerCar->moveLen) targetCarList.push_back(c);
    }
    return targetCarList;
}

// Looks both ahead and behind, and returns null when no other car is left.
CarMove* CarManager::GetNearestCar(const CarMove* playerCar) const {
    CarMove* best = nullptr;
    float bestGap = 0.0f;
    for (CarMove* c : carMoveList) {
        if (c == playerCar) continue;
        const float g = std::fabs(c->moveLen - playerCar->moveLen);
        if (!best || g < bestGap) {
            best = c;
            bestGap = g;
        }
    }
    return best;
}

// Lets a race ended by the clock go on. Clearing isFinish makes FixedUpdate run again, and since
// playerUseTime stood still meanwhile, a deadline of 60 that has just passed becomes 80 and leaves
// nearly the full 20 seconds.
void CarManager::Reborn() {
    isFinish = false;
    totalUseTime += 20.0f;
}
