#include "ui/GameRankControler.h"

#include <algorithm>

#include "race/CarManager.h"
#include "race/CarMove.h"
#include "race/GameController.h"
#include "ui/GamePlayerUIControllor.h"
#include "ui/GameUIManager.h"

void GameRankControler::Show() {
    if (GamePlayerUIControllor::Instance) GamePlayerUIControllor::Instance->gameObject()->SetActive(false);
    UIBoxBase::Show();
    Fill();
    StartCoroutine(CloseLater(), "CloseLater");
}

void GameRankControler::Fill() {
    rows.clear();
    CarManager* manager = CarManager::Instance.get();
    if (!manager) return;
    std::vector<CarMove*> cars = manager->GetCarMoveSortList();
    std::reverse(cars.begin(), cars.end());
    std::vector<std::pair<CarMove*, float>> entries;
    if (manager->gameLevelModel == GameLevelModel::Weedout) {
        const CarMove* p = manager->playerCarMove;
        for (CarMove* c : cars)
            entries.emplace_back(c, p && c->moveLen >= p->moveLen ? p->runningTime : -1.0f);
    } else {
        for (CarMove* c : cars)
            entries.emplace_back(c, c->runningTime);
        std::stable_sort(entries.begin(), entries.end(),
                         [](const auto& a, const auto& b) { return a.second < b.second; });
    }
    for (size_t i = 0; i < entries.size(); ++i) {
        rows.push_back({static_cast<int>(i) + 1, entries[i].first->carId, entries[i].second,
                        entries[i].first->isPlayer});
    }
}

engine::Routine GameRankControler::CloseLater() {
    co_await engine::Wait(kShowSeconds);
    Hide();
}

void GameRankControler::Hide() {
    HideNow();
    if (GameController::Instance) GameController::Instance->ShowEndGame();
}
