#pragma once
// Registers every template the game spawns by name: "CharacterKL" and "MechaKL" (kind K,
// level L), the traffic cars, the track's pick-ups and weapons, the particle effects, and the
// prefixes "Road/" and "Environment/" (the road and scenery of whatever track the race built).
// Also registers the UI atlas's sprites. Safe to call more than once.

namespace content {

void RegisterTemplates();

}  // namespace content
