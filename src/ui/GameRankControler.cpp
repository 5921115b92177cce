/*
 * Ranks the racers after a race and lays the result out as rows that slide in from the side. Show
 * hides the race HUD, has Fill rebuild the rows from the cars' state, then sizes the panel and
 * hands each row to a widget. The rows are a snapshot: nothing here updates them until Fill runs
 * again.
 */
#include "ui/GameRankControler.h"

#include <algorithm>
#include <limits>

#include "data/GlobalConst.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "engine/ui/UISprite.h"
#include "race/CarManager.h"
#include "race/CarMove.h"
#include "race/GameData.h"
#include "ui/GamePlayerUIControllor.h"
#include "ui/GameRankItem.h"
#include "ui/UIKit.h"

void GameRankControler::Show() {
    if (GamePlayerUIControllor::Instance) GamePlayerUIControllor::Instance->gameObject()->SetActive(false);
    UIBoxBase::Show();
    transform()->SetLocalPosition(GlobalConst::ShowPos);
    const float s = uikit::FitScale({780, 600});
    transform()->SetLocalScale(engine::Vector3(s, s, 1.0f));
    Fill();
    // The panel fits the racers: a row each under the title.
    constexpr float kRowHeight = 84.0f, kTop = 100.0f, kBottom = 40.0f;
    // Fill must have run by now, since the height follows the row count. Five rows give 100 + 40 +
    // 5 * 84 = 560, so the title sits at y 280 and the row centres run from 138 down to -198. An
    // empty list still gets the height of one row.
    const float height = kTop + kBottom + kRowHeight * static_cast<float>(std::max<size_t>(rows.size(), 1));
    if (panel) panel->size.y = height;
    if (title) title->SetLocalPosition(engine::Vector3(0.0f, height * 0.5f, 0.0f));
    const bool elimination =
        CarManager::Instance && CarManager::Instance->gameLevelModel == GameLevelModel::Weedout;
    for (size_t i = 0; i < itemList.size(); ++i) {
        GameRankItem* item = itemList[i];
        const bool shown = i < rows.size();
        item->gameObject()->SetActive(shown);
        if (!shown) continue;
        const Row& r = rows[i];
        item->SetData(r.rank, r.carId, r.useTime, r.isPlayer, elimination);
        engine::Transform* t = item->transform();
        const engine::Vector3 at(0.0f, height * 0.5f - kTop - kRowHeight * (static_cast<float>(i) + 0.5f),
                                 0.0f);
        // A slide left from an earlier showing would go on moving the row, so it is ended before
        // the row is put back at its start.
        engine::Tweens::KillTarget(t);
        t->SetLocalPosition(engine::Vector3(kRowStartX, at.y, at.z));
        engine::Tweens::LocalMove(t, engine::Vector3(0.0f, at.y, at.z), kRowSlideSeconds)
            .SetEase(engine::Ease::OutBack)
            .SetDelay(kRowDelay * static_cast<float>(i))
            .SetIgnorePauseAll(true);
    }
}

void GameRankControler::Fill() {
    rows.clear();
    CarManager* manager = CarManager::Instance.get();
    if (!manager) return;
    std::vector<CarMove*> cars = manager->GetCarMoveSortList();
    // The order is turned round so that the leader comes first; ranks are handed out from the
    // front.
    std::reverse(cars.begin(), cars.end());
    struct Entry {
        CarMove* car;
        float shownTime;  // negative: not finished
        float order;      // sort key
    };
    std::vector<Entry> entries;
    if (manager->gameLevelModel == GameLevelModel::Weedout) {
        // The elimination race has no finish line, so no car's own clock runs: the player's
        // time is the race's.
        const CarMove* p = manager->playerCarMove;
        for (CarMove* c : cars) {
            // The player meets this test too, and without a player car everyone counts as not
            // finished.
            const float t = p && c->moveLen >= p->moveLen ? manager->playerUseTime : -1.0f;
            entries.push_back({c, t, 0.0f});
        }
    } else {
        // A car still on the road has a running clock too; it comes after every finisher, in the
        // order of the road.
        for (CarMove* c : cars) {
            const bool done = c->isFinish && manager->totalPathLen > 0.0f;
            entries.push_back({c, done ? c->runningTime : -1.0f,
                               done ? c->runningTime : std::numeric_limits<float>::infinity()});
        }
        // Unfinished cars share an infinite key, so the sort must be stable to keep their road
        // order. Times of 62.1 and 60.4 with two cars still driving give 60.4, 62.1, then those
        // two as they stood.
        std::stable_sort(entries.begin(), entries.end(),
                         [](const Entry& a, const Entry& b) { return a.order < b.order; });
    }
    for (size_t i = 0; i < entries.size(); ++i) {
        rows.push_back(
            {static_cast<int>(i) + 1, entries[i].car->carId, entries[i].shownTime, entries[i].car->isPlayer});
    }
}

void GameRankControler::Hide() {
    gameObject()->SetActive(false);
    transform()->SetLocalPosition(GlobalConst::LeftHidePos);
    HideModule();
}
