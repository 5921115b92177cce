#pragma once
// The scenes of the game, registered by name with the engine. Programs call RegisterScenes()
// once at start-up.

/// Registers "GameScene" (and names the race's collision layers).
void RegisterScenes();

/// Builds the race scene's objects under the scene being loaded (the "GameScene" builder).
void BuildGameScene();
