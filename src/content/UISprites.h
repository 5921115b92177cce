#pragma once
// The UI atlas's pictures, drawn by code: plates and buttons (nine-sliced), bars, stars,
// arrows, and every icon the tables name ("coin_icon", "missile_icon", "player_icon_3", ...),
// made from the colour pictogram font where one fits. A name nobody knows gets a plate with a
// question mark, so a missing picture shows instead of a hole.

namespace content {

void RegisterSprites();

}  // namespace content
