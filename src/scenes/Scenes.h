#pragma once
// The scenes of the game, registered by name with the engine. Programs call RegisterScenes()
// once at start-up.

/// Registers "UIScene" and "GameScene" (and names the race's collision layers).
void RegisterScenes();

/// Builds the menu scene's objects under the scene being loaded (the "UIScene" builder).
void BuildMenuScene();
/// Builds the race scene's objects under the scene being loaded (the "GameScene" builder).
void BuildGameScene();
