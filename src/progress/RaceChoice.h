#pragma once
// The race the player chose, as the record holds it, for the race scene's builder.
#include <string>

#include "race/RaceSetup.h"

class PlayerData;

/// The record's mode, level and driver, its coin multiplier and open level, and whether the
/// exchange activity lays colour eggs in this distribution.
RaceSetup RaceSetupFromRecord(const PlayerData& record);

/// The distribution's pay version (member name): the settings object's while it exists, else
/// the one stored in the record.
std::string DistributionPayVersion(const PlayerData& record);
