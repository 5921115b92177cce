#pragma once
// The menus' own pictures, drawn by code: the level map's buttons, ground and scenery, the level
// icons of the track themes, the collectibles' pictures, page dots, the tick of a done mission and
// the plus of the currency bar.
#include <string>

void RegisterMenuSprites();

/// The map's scenery picture of a track theme ("Seaside" -> "map_seaside"); "map_meadow" for
/// themes without one.
std::string MapSceneryOf(const std::string& sceneType);
