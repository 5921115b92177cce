#pragma once
// The templates of the race scene's boxes, registered by their modules' names, and their
// pictures.
#include <string_view>

class PropTips;

void RegisterRaceBoxes();
/// The pictures the race boxes draw (button plates, countdown bursts, sparks).
void RegisterRaceSprites();
/// The panels of the floating item notices, under the notices' own object.
void BuildPropTips(PropTips* tips);

/// Opens a race box by its module's name the way the race would (the pause box through the
/// pause button, the revive offer through a time-out, the finish effect through a won finish,
/// ...), over a running race; "PropTips" pops the item notices. False when the race is not
/// there or no race box has that name.
bool ShowRaceBox(std::string_view name);
