#pragma once
// Registers the templates of the racers and the track: "CharacterKL" and "MechaKL" (kind K,
// level L), and the prefixes "Road/" and "Environment/" (the road and scenery of whatever track
// the race built). Also registers the UI atlas's sprites. The track's things, weapons and
// effects are RegisterItemTemplates()'s. Safe to call more than once.

namespace content {

void RegisterTemplates();

}  // namespace content
