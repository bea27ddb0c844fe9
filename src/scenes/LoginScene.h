#pragma once
/// "LoginScene": the title screen. The game's name over a painted cut-away of
/// the mine, and two big buttons: "NewGame" (新游戏) and "Continue" (继续游戏),
/// run by a ComeManger on the title canvas (dialogs open under it).
///
/// Register() also brings what the title shares with the game scene: the
/// loading overlay's and the menu's templates, the dialog template, their art
/// and the dump keys "paused", "loading" and "dialogs".
#include "engine/core/Scene.h"

class LoginScene {
 public:
  static constexpr const char* kName = "LoginScene";

  /// Registers the templates, the dump keys and the scene (Paint() brings
  /// the art, before the atlas is built).
  static void Register();
  static void Build(dr::Scene& scene);
  /// The title's, the loading overlay's and the dialogs' sprites.
  static void Paint();
  /// The dump keys the title and the menu add (idempotent).
  static void RegisterDumpProviders();
};
