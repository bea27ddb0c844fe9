#pragma once
/// Registers the game's scenes with the SceneManager and names the one the
/// game starts in.
#include <string>

/// Registers every game scene; returns the start scene's name ("LoginScene"
/// once the title scene exists), or an empty string if there is none yet.
std::string RegisterGameScenes();
