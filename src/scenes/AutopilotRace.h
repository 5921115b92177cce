#pragma once
// For programs that drive a race themselves (benchmarks, drawing tests): the race scene loaded
// from the record's selection, with the autopilot in the player's seat.
#include "progress/PlayerData.h"

class PlayerCarControl;

/// Selects `mode` (and `level` in level mode) and the kart `model` in the record, loads the race
/// scene and runs frames of `frameSeconds` until the player's car is there (at most 400), then
/// puts the autopilot in its seat. With `untilStart`, also runs frames until the start signal
/// (at most 600). The player's driver, or nullptr when no car appeared. RegisterScenes() first.
PlayerCarControl* StartAutopilotRace(PlayerData::GameMode mode, int level, int model, float frameSeconds,
                                     bool untilStart);
