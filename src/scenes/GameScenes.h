#pragma once
/// Registers the game's scenes with the SceneManager and names the one the
/// game starts in.
#include <string>

/// Registers every game scene; returns the start scene's name ("LoginScene").
std::string RegisterGameScenes();
/// Loads the catalogues the art depends on and paints every game sprite;
/// runs once the content folder is known, before the atlas is built. Throws
/// dr::ContentError for bad content.
void PrepareGameContent();
/// Waits for the save files still being written when the game ends.
void ShutdownGame();
