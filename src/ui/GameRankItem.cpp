/*
 * Fills one row of the ranking board from plain values, so the row keeps no tie to the car.
 * Widgets the layout left out are skipped.
 */
#include "ui/GameRankItem.h"

#include <exception>

#include "data/ModelData.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "ui/GamePlayerUIControllor.h"

void GameRankItem::SetData(int rank, int id, float useTime, bool isPlayer, bool eliminationRace) {
    carId = id;
    if (rankIndexText) rankIndexText->SetText(std::to_string(rank));
    // A failed model lookup is logged and costs only the name or portrait; the rank above and the
    // time below are still set.
    try {
        const ModelData& models = ModelData::Instance();
        if (nameText) nameText->SetText(isPlayer ? models.GetName(id) + " (you)" : models.GetName(id));
        if (iconSprite) iconSprite->SetSpriteName(models.GetPlayerIcon(id));
    } catch (const std::exception& e) {
        engine::Log::Errorf("racer {} on the board: {}", id, e.what());
    }
    // Zero counts as a finished time; only negative values mark a racer without one.
    const bool finished = useTime >= 0.0f;
    if (timeText) {
        timeText->gameObject()->SetActive(finished);
        if (finished) timeText->SetText(GamePlayerUIControllor::SecondsToTimeStr(useTime));
    }
    if (unFinishText) {
        unFinishText->gameObject()->SetActive(!finished);
        unFinishText->SetText(eliminationRace ? "Eliminated" : "Not finished");
    }
    if (particleGO) particleGO->SetActive(isPlayer);
}
