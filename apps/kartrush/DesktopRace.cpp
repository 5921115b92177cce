#include "DesktopRace.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "engine/ui/UIControls.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UISystem.h"
#include "race/CarManager.h"
#include "race/CarMove.h"
#include "race/GameController.h"
#include "race/GameData.h"
#include "ui/GameEndingScoreControllor.h"
#include "ui/GamePlayerUIControllor.h"
#include "ui/GameSkillControl.h"

using engine::Input;
using engine::KeyCode;
using engine::Vector2;
using engine::Vector3;

namespace {

constexpr int kHudLayer = 5;

std::string Ordinal(int n) {
    int t = n % 100;
    const char* suffix = (t >= 11 && t <= 13) ? "th"
                         : n % 10 == 1        ? "st"
                         : n % 10 == 2        ? "nd"
                         : n % 10 == 3        ? "rd"
                                              : "th";
    return std::to_string(n) + suffix;
}

std::string Clock(float seconds) {
    int whole = static_cast<int>(seconds);
    int tenths = static_cast<int>((seconds - whole) * 10.0f);
    return fmt::format("{:02d}:{:02d}.{}", whole / 60, whole % 60, tenths);
}

engine::UILabel* Label(engine::Transform* parent, const char* name, float size, engine::UIAnchor::Side side,
                       Vector2 offset, Vector2 pivot) {
    engine::GameObject* go = engine::GameObject::Create(name, parent);
    go->SetLayer(kHudLayer);
    auto* a = go->AddComponent<engine::UIAnchor>();
    a->side = side;
    a->offset = offset;
    auto* l = go->AddComponent<engine::UILabel>("", size);
    l->pivot = pivot;
    l->outline = true;
    l->outlineWidth = 2.5f;
    l->outlineColor = engine::Color(0.05f, 0.05f, 0.1f);
    return l;
}

}  // namespace

DesktopRace* DesktopRace::Create() {
    engine::GameObject* go = engine::GameObject::Create("DesktopRace");
    engine::GameObject::DontDestroyOnLoad(go);
    auto* d = go->AddComponent<DesktopRace>();
    d->BuildReadout();
    Instance = d;
    return d;
}

void DesktopRace::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void DesktopRace::BuildReadout() {
    engine::Transform* root = transform();
    engine::GameObject* plate = engine::GameObject::Create("StatsBacking", root);
    plate->SetLayer(kHudLayer);
    auto* pa = plate->AddComponent<engine::UIAnchor>();
    pa->side = engine::UIAnchor::Side::TopLeft;
    pa->offset = {14, -14};
    backing_ = plate->AddComponent<engine::UISprite>("panel");
    backing_->type = engine::UISprite::Type::Sliced;
    backing_->pivot = {0, 1};
    backing_->size = {300, 196};
    backing_->color = engine::Color(1, 1, 1, 0.8f);
    stats_ = Label(root, "Stats", 30, engine::UIAnchor::Side::TopLeft, {32, -28}, {0, 1});
    stats_->alignment = engine::UILabel::Alignment::Left;
    stats_->lineSpacing = 4;
    centre_ = Label(root, "Centre", 110, engine::UIAnchor::Side::Center, {0, 80}, {0.5f, 0.5f});
    centre_->gradient = true;
    centre_->gradientTop = engine::Color(1.0f, 0.95f, 0.4f);
    centre_->gradientBottom = engine::Color(1.0f, 0.55f, 0.1f);
    centre_->outlineWidth = 5;
    hint_ = Label(root, "Hint", 32, engine::UIAnchor::Side::Bottom, {0, 120}, {0.5f, 0.5f});
}

double DesktopRace::raceTime() const {
    return raceStart_ < 0.0 ? -1.0 : engine::Time::time() - raceStart_;
}

void DesktopRace::Update() {
    // A new race scene: start its clock.
    if (GameController::Instance && sceneMarker_.get() != GameController::Instance->gameObject()) {
        sceneMarker_ = GameController::Instance->gameObject();
        raceStart_ = engine::Time::time();
        raceClock_ = 0.0f;
        left_ = right_ = false;
        pausedByUs_ = false;
    }
    if (!GameController::Instance) raceStart_ = -1.0;

    bool ended = GameEndingScoreControllor::Instance && GameEndingScoreControllor::Instance->isShown;
    GameData* data = GameData::Instance.get();
    // Once the result screen is up, its buttons take the player on.
    if (!ended && Input::GetKeyDown(KeyCode::Escape) && data && GameController::Instance) {
        // Escape pauses a running race and resumes the pause it made.
        if (!data->IsPause()) {
            GameController::Instance->PauseGame();
            pausedByUs_ = true;
        } else if (pausedByUs_) {
            GameController::Instance->ResumeGame();
            pausedByUs_ = false;
        }
    }
    if (!ended) Steer();
    if (!ended && data && !data->IsPause()) raceClock_ += engine::Time::deltaTime();
    UpdateReadout();
}

void DesktopRace::Steer() {
    GamePlayerUIControllor* hud = GamePlayerUIControllor::Instance.get();
    bool wantLeft =
        Input::GetKey(KeyCode::LeftArrow) || Input::GetKey(KeyCode::A) || Input::gamepadStick().x < -0.4f;
    bool wantRight =
        Input::GetKey(KeyCode::RightArrow) || Input::GetKey(KeyCode::D) || Input::gamepadStick().x > 0.4f;
    // Holding either half of the screen, with the mouse or a finger (not on a button).
    float half = engine::Screen::width() * 0.5f;
    auto hold = [&](const Vector2& p) {
        if (engine::UISystem::IsOverUI(p)) return;
        (p.x < half ? wantLeft : wantRight) = true;
    };
    if (Input::GetMouseButton(0)) hold(Input::mousePosition());
    for (int i = 0; i < Input::touchCount(); ++i) {
        const engine::Touch& t = Input::GetTouch(i);
        if (t.phase != engine::TouchPhase::Ended && t.phase != engine::TouchPhase::Canceled) hold(t.position);
    }
    if (wantLeft && wantRight) wantLeft = wantRight = false;  // both at once: straight on
    if (!hud) {
        left_ = right_ = false;
        return;
    }
    if (wantLeft != left_) {
        wantLeft ? hud->LeftDown() : hud->LeftUp();
        left_ = wantLeft;
    }
    if (wantRight != right_) {
        wantRight ? hud->RightDown() : hud->RightUp();
        right_ = wantRight;
    }
}

void DesktopRace::UpdateReadout() {
    GameData* data = GameData::Instance.get();
    CarManager* race = CarManager::Instance.get();
    const CarMove* car = race ? race->playerCarMove : nullptr;
    bool ended = GameEndingScoreControllor::Instance && GameEndingScoreControllor::Instance->isShown;
    bool inRace = data && car && !ended;
    stats_->gameObject()->SetActive(inRace);
    backing_->gameObject()->SetActive(inRace);
    if (inRace) {
        int laps = std::max(1, race->circleCount);
        int lap = std::min(car->circleCount, laps);
        std::string lapText = race->gameLevelModel == GameLevelModel::WuJing
                                  ? fmt::format("Lap     {}", car->circleCount)
                                  : fmt::format("Lap     {}/{}", lap, laps);
        stats_->SetText(fmt::format("Speed  {}\nRank   {}\n{}\nTime   {}\nCoins  {}",
                                    static_cast<int>(std::lround(car->speed * 2.0f)),
                                    Ordinal(std::max(1, data->GetRank())), lapText, Clock(raceClock_),
                                    data->GetCurCoin()));
    }

    std::string big, small;
    GameSkillControl* countdown = nullptr;
    if (GameController::Instance) countdown = engine::GameObject::FindObjectOfType<GameSkillControl>();
    if (ended) {
        // The result screen says it all.
    } else if (countdown && countdown->gameObject()->activeInHierarchy() && !countdown->shownSprite.empty()) {
        const std::string& s = countdown->shownSprite;
        big = s == "Countdown_go" ? "GO!" : s.substr(s.find('_') + 1);
    } else if (data && data->IsPause() && pausedByUs_) {
        big = "Paused";
        small = "Press Esc to resume";
    } else if (data && data->IsPause() && !data->IsWin && raceTime() >= 0.0) {  // the start orbit
        small = "Steer with the arrow keys, A and D, or hold either side of the screen";
    }
    centre_->SetText(big);
    centre_->gameObject()->SetActive(!big.empty());
    hint_->SetText(small);
    hint_->gameObject()->SetActive(!small.empty());
}
