/*
 * Adds up frame times, skipping frames in which GameData reports a pause.
 */
#include "race/TimeManager.h"

#include "engine/Time.h"
#include "race/GameData.h"

void TimeManager::Update() {
    if (GameData::Instance && GameData::Instance->IsPause()) return;
    realTotaleTime_ += engine::Time::deltaTime();
}
