#include "scenes/HeadlessRace.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "data/GlobalConst.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Tween.h"
#include "items/CreatePropManager.h"
#include "items/LiBaoProp.h"
#include "items/PropControl.h"
#include "progress/RaceTutorial.h"
#include "race/GameController.h"
#include "race/GameData.h"
#include "race/PlayerCarControl.h"
#include "race/RaceAutopilot.h"

void RaceBoxAnswers::Update() {
    GameController* flow = GameController::Instance.get();
    if (!flow || flow->phase() != RacePhase::RevivalOffer) return;
    if (revive) {
        ++revivesTaken;
        flow->Reborn();
    } else {
        ++revivesDeclined;
        flow->DeclineRevival();
    }
}

RaceBoxAnswers* SeatAutopilot() {
    PlayerCarControl* player = PlayerCarControl::Instance.get();
    if (!player) return nullptr;
    engine::GameObject* seat = player->gameObject();
    if (!seat->GetComponent<RaceAutopilot>()) seat->AddComponent<RaceAutopilot>();
    auto* answers = seat->GetComponent<RaceBoxAnswers>();
    return answers ? answers : seat->AddComponent<RaceBoxAnswers>();
}

void SelectRace(PlayerData::GameMode mode, int level, int model) {
    PlayerData& record = PlayerData::Instance();
    record.SetGameMode(mode);
    if (mode == PlayerData::GameMode::Level) record.SetSelectedLevel(level);
    if (model > 0) record.SetSelectedModel(model);
    GlobalConst::SceneName = SceneType::GameScene;
}

namespace {

/// The loading page's bar: 5 % a frame up to 50, then 1 % a frame; then its pause when full.
constexpr float kCompleteDelay = 0.2f;
float NextProgress(float percent) {
    return std::min(100.0f, percent + (percent < 50.0f ? 5.0f : 1.0f));
}

/// Kept across the race scene's load: it loads the scene and hands the race over.
class HeadlessLoader : public engine::Component {
public:
    void Load() {
        StopCoroutine("Load");
        StartCoroutine(LoadRoutine(), "Load");
    }

private:
    engine::Routine LoadRoutine() {
        async_ = engine::SceneManager::LoadSceneAsync(SceneTypeName(SceneType::GameScene));
        float percent = 0.0f;
        while (percent < 100.0f) {
            percent = NextProgress(percent);
            co_await engine::NextFrame();
        }
        co_await engine::Wait(kCompleteDelay);
        while (!GlobalConst::IsReady)
            co_await engine::Wait(HeadlessRace::kPollSeconds);
        if (GameController::Instance) GameController::Instance->StartFromLoading();
    }
    std::shared_ptr<engine::AsyncOperation> async_;
};

/// What the race asked and the stand-in has not answered yet.
struct Asked {
    engine::Ref<RaceTutorial> tutorial;
    engine::Ref<GameController> flow;
    engine::Subscription steps, gifts;
    std::optional<RaceTutorial::Step> step;
    std::optional<bool> gift;  // free
    /// The revival offer whose tutorial hand was tapped.
    bool rebornTapped = false;
};

Asked& Pending() {
    static Asked asked;
    return asked;
}

/// Listens to the race in play (a new scene brings a new tutorial and flow).
void Follow() {
    Asked& a = Pending();
    if (RaceTutorial* t = RaceTutorial::Instance.get(); t && a.tutorial.get() != t) {
        a.tutorial = t;
        a.step.reset();
        a.steps = t->StepEvent.Subscribe([](const RaceTutorial::Step& s) { Pending().step = s; });
    }
    if (GameController* f = GameController::Instance.get(); f && a.flow.get() != f) {
        a.flow = f;
        a.gift.reset();
        a.rebornTapped = false;
        a.gifts = f->GiftBoxEvent.Subscribe([](bool free) { Pending().gift = free; });
    }
}

/// A skill button pressed as the tutorial's copy of it does: one of the record's items is used
/// (the tutorial shows the step only to a player who holds one).
void UseSkill(ItemType kind, PropType effect) {
    PlayerCarControl* player = PlayerCarControl::Instance.get();
    PropControl* props = player ? player->propCon : nullptr;
    if (!props) return;
    if (kind == ItemType::SpeedUp && props->speedUp.running) return;
    PlayerData& record = PlayerData::Instance();
    if (record.GetItemNum(kind) < 1) return;
    record.ReduceItemNum(kind, 1);
    props->UsePropByType(effect);
    if (kind == ItemType::SpeedUp && CreatePropManager::Instance) CreatePropManager::Instance->InsertGruop();
}

/// The action of the button a step points at, and the race going on, as the tap on its copy.
void Perform(UIGuideType step) {
    PlayerCarControl* player = PlayerCarControl::Instance.get();
    GameController* flow = GameController::Instance.get();
    switch (step) {
        case UIGuideType::GamePlayerUILeftGuide:
        case UIGuideType::GamePlayerUIRightGuide: {
            const bool left = step == UIGuideType::GamePlayerUILeftGuide;
            if (flow) flow->ResumeGame();
            if (!player) return;
            left ? player->LeftDown() : player->RightDown();
            engine::Tweens::Delay(left ? RaceTutorial::kLeftHold : RaceTutorial::kRightHold)
                .SetIgnorePauseAll(true)
                .OnComplete([left, ref = engine::Ref<PlayerCarControl>(player)] {
                    if (ref) left ? ref->LeftUp() : ref->RightUp();
                });
            return;
        }
        case UIGuideType::GamePlayerUIUseCurPropGuide:
            if (player) player->UseHeldItem();
            if (flow) flow->ResumeGame();
            return;
        case UIGuideType::GamePlayerUIUseFlyBmobGuide:
            UseSkill(ItemType::FlyBomb, PropType::FlyBmob);
            if (flow) flow->ResumeGame();
            return;
        case UIGuideType::GamePlayerUIUseSpeedupGuide:
            UseSkill(ItemType::SpeedUp, PropType::SpeedUp);
            if (flow) flow->ResumeGame();
            return;
        default:
            if (flow) flow->ResumeGame();
            return;
    }
}

/// A finger down for one frame and up for the next; the tap lands as the second frame begins,
/// where the screens take their touches.
void TwoFrameTap(float frameSeconds, std::function<void()> tap) {
    engine::Engine::Frame(frameSeconds);
    const int hook = engine::Engine::AddHook(engine::FramePhase::BeforeFrame, [&tap] {
        if (tap) std::exchange(tap, nullptr)();
    });
    engine::Engine::Frame(frameSeconds);
    engine::Engine::RemoveHook(hook);
}

}  // namespace

namespace HeadlessRace {

void Load() {
    PlayerData& record = PlayerData::Instance();
    // As before every scene change: the old scene's record listeners go, and the record is saved.
    record.ClearPlayerDataChangeEvent();
    record.SaveData();
    GlobalConst::IsReady = false;
    GlobalConst::IsUIReady = false;
    engine::GameObject* go = engine::GameObject::Find("HeadlessRace");
    if (!go) {
        go = engine::GameObject::Create("HeadlessRace");
        engine::GameObject::DontDestroyOnLoad(go);
    }
    auto* loader = go->GetComponent<HeadlessLoader>();
    if (!loader) loader = go->AddComponent<HeadlessLoader>();
    loader->Load();
}

bool AnswerTutorialStep(float frameSeconds) {
    Follow();
    Asked& a = Pending();
    if (a.step) {
        const UIGuideType step = a.step->step;
        a.step.reset();
        TwoFrameTap(frameSeconds, [step] { Perform(step); });
        return true;
    }
    // The tutorial's hand over a revival offer while its step is to come: the offer is answered
    // while the finger is down, and the tap then finds the offer gone (the step stays to come).
    const GameController* flow = GameController::Instance.get();
    if (flow && flow->phase() == RacePhase::RevivalOffer && !a.rebornTapped &&
        PlayerData::Instance().GetUIGuideState(UIGuideType::GameRebornGuide)) {
        a.rebornTapped = true;
        TwoFrameTap(frameSeconds, [] {});
        return true;
    }
    return false;
}

bool AnswerGiftOffer() {
    Follow();
    Asked& a = Pending();
    if (!a.gift) return false;
    const bool free = *a.gift;
    a.gift.reset();
    if (GameController* flow = GameController::Instance.get()) flow->ResumeGame();
    if (free) LiBaoProp::Complete();
    return true;
}

bool Over() {
    const GameController* flow = GameController::Instance.get();
    return flow && flow->phase() == RacePhase::Result;
}

}  // namespace HeadlessRace
