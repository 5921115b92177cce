/*
 * Presents the end of a race with a banner, a subtitle and, for a win, fireworks. InitData chooses
 * which objects are active and sets the text; Show then dims the screen and animates what it finds
 * active, so InitData must come first. The fireworks run as a coroutine that uses up the sparks in
 * groups.
 */
#include "ui/HintInGameControllor.h"

#include <cmath>
#include <string>

#include "audio/AudioManger.h"
#include "data/GlobalConst.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "race/CarManager.h"
#include "race/GameData.h"
#include "ui/GamePlayerUIControllor.h"

using engine::Vector3;

namespace {

void SetShown(engine::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}

/// The line under the banner: the place, or what ended the race.
std::string Subtitle(HintType type) {
    const CarManager* manager = CarManager::Instance.get();
    const GameData* data = GameData::Instance.get();
    // With either object missing the subtitle is empty, though InitData still activates it for a
    // win or a fail.
    if (!manager || !data) return {};
    const int rank = data->GetRank();
    const std::string place = std::to_string(rank) + GamePlayerUIControllor::RankSuffix(rank);
    if (type == HintType::Win) return "You finished " + place;
    // Only a lost race gets here. Two modes say what ended it; the others give the place, as a win
    // does.
    switch (manager->gameLevelModel) {
        case GameLevelModel::Weedout:
            return "You were eliminated";
        case GameLevelModel::DualMeet:
            return "Your rival crossed the line first";
        default:
            return "You finished " + place;
    }
}

}  // namespace

void HintInGameControllor::InitData(HintType type) {
    hintType = type;
    switch (type) {
        case HintType::RoleRelay:
        case HintType::DeadFly:
            SetEffects(false, false);
            SetShown(failGO, false);
            break;
        case HintType::Win:
            AudioManger::Instance()->PlaySound(SoundName::WinCheer);
            SetEffects(true, true);
            SetShown(failGO, false);
            AudioManger::Instance()->PlaySound(SoundName::CompleteLevel);
            break;
        case HintType::Fail:
            SetEffects(false, false);
            if (failGO) {
                failGO->SetActive(true);
                engine::Transform* t = failGO->transform();
                // Stops a scale still running from an earlier call, so the banner grows from
                // nothing again; OutBack carries it slightly past full size before it settles.
                engine::Tweens::KillTarget(t);
                t->SetLocalScale(Vector3(0.0f));
                engine::Tweens::Scale(t, Vector3(1.0f), 0.4f).SetEase(engine::Ease::OutBack);
            }
            break;
    }
    if (subtitle) {
        subtitle->SetText(Subtitle(type));
        subtitle->gameObject()->SetActive(type == HintType::Win || type == HintType::Fail);
    }
}

// The sparks go dark whatever the flags say; Fireworks lights them again burst by burst.
void HintInGameControllor::SetEffects(bool win, bool fireworks) {
    SetShown(psWin, win);
    SetShown(psLihua, fireworks);
    for (engine::GameObject* s : sparks)
        s->SetActive(false);
}

void HintInGameControllor::Show() {
    UIBoxBase::Show();
    transform()->SetLocalPosition(GlobalConst::ShowPos);
    if (dim) {
        dim->color.a = 0.0f;
        // Tied to the dim's transform, so the fade can be stopped through that target.
        engine::Tweens::Float(0.0f, kDimAlpha, kDimSeconds, [d = dim](float a) {
            d->color.a = a;
        }).SetTarget(dim->transform());
    }
    SetShown(psHint, true);
    // The win banner grows only if InitData has activated it; a fail banner already has its own
    // tween from there.
    if (psHint && psWin && psWin->activeSelf()) {
        engine::Transform* t = psWin->transform();
        t->SetLocalScale(Vector3(0.0f));
        engine::Tweens::Scale(t, Vector3(1.0f), 0.45f).SetEase(engine::Ease::OutBack);
    }
    if (psLihua && psLihua->activeSelf()) StartCoroutine(Fireworks(), "Fireworks");
}

engine::Routine HintInGameControllor::Fireworks() {
    co_await engine::Wait(kFireworksDelay);
    // Bursts of sparks at a few points of the sky, one after another.
    const size_t perBurst = 8;
    // Each burst takes the next eight sparks and the last takes what is left: 20 sparks give
    // bursts of 8, 8 and 4. With no sparks the loop does not run.
    for (size_t burst = 0; burst * perBurst < sparks.size(); ++burst) {
        const Vector3 centre(engine::Random::Range(-380.0f, 380.0f), engine::Random::Range(80.0f, 250.0f),
                             0.0f);
        for (size_t i = 0; i < perBurst && burst * perBurst + i < sparks.size(); ++i) {
            engine::GameObject* s = sparks[burst * perBurst + i];
            engine::Transform* t = s->transform();
            // Spreads the burst evenly round a circle: spark 2 of 8 gets a quarter turn, about
            // 1.57, and flies 120 along +y from the centre.
            const float a = 6.2831853f * static_cast<float>(i) / perBurst;
            s->SetActive(true);
            t->SetLocalPosition(centre);
            t->SetLocalScale(Vector3(1.0f));
            // Has to precede the two new tweens, which share this target and would be stopped with
            // the old ones.
            engine::Tweens::KillTarget(t);
            engine::Tweens::LocalMove(t, centre + Vector3(std::cos(a), std::sin(a), 0.0f) * 120.0f, 0.7f)
                .SetEase(engine::Ease::OutCubic);
            engine::Tweens::Scale(t, Vector3(0.0f), 0.7f).SetEase(engine::Ease::InQuad).OnComplete([s] {
                s->SetActive(false);
            });
        }
        // Shorter than the 0.7 s flight, so bursts overlap; they can because no two share a spark.
        co_await engine::Wait(0.4f);
    }
}

void HintInGameControllor::Hide() {
    SetShown(psHint, false);
    HideNow();
}
