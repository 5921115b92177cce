#pragma once
// What the benchmarks of whole races share.

/// The game's frame, seconds (its 30 frames a second).
inline constexpr float kFrame = 1.0f / 30.0f;

/// Puts the shipped assets on the resource path (and, with `sounds`, the sound bank made at build
/// time, so that sounds are found as in the game) and registers the game's scenes.
void LoadGame(bool sounds);
