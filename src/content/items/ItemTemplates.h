#pragma once
// The templates of the track's things, by the names the item groups and the race use: pick-ups
// ("CoinProp", "RandomProp", ...), traffic ("NormalCar1".."NormalCar5", "NormalNPCCar1".."4"),
// obstacles, weapons ("MissileBehaviour", ...), car and scene effects ("FX_..." and
// "explosion") and the HUD's flying coin, banner and ink. Each carries its logic, its trigger
// volume with tag and layer, and its look. Headless programs register them too: the race needs
// the volumes and components even without a window. Registering again replaces them.
#include <string>
#include <vector>

void RegisterItemTemplates();

/// The templates configured for the item pool, in order (pick-ups, traffic and obstacles,
/// weapons): what the pool's template collection searches.
const std::vector<std::string>& ItemPoolTemplateNames();
