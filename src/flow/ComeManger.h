#pragma once
/// The title scene's controller: New game and Continue.
///
/// At first activation it makes sure the save folder exists and, when there
/// is no player record file, makes Continue not interactable until one
/// appears: coming back from a new game, the record may still be on its way
/// to the disk on a worker when the title starts.
///
/// New game over an existing record asks first (the record would be lost);
/// New game itself empties the save folder and loads the game scene.
/// Continue reads the record at once: a record written by this version
/// (version 2 or later) goes straight into the game; an older one asks
/// whether to go on anyway. A record that cannot be read asks too, and says
/// what going on will do: carry on from the backup of the last save when that
/// one reads (kBackupText), else start from a new record (kUnreadableText).
/// The title reads only: the game scene keeps an unreadable record aside as a
/// ".bad" copy, so going on loses nothing that was not lost.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Templates.h"
#include "hud/ModelInfo.h"

namespace dr::ui {
class Button;
}
class UIModel;

class ComeManger : public dr::Behaviour {
 public:
  dr::Template loadScenePrb;           ///< the loading overlay (LoadScenes)
  dr::Ref<dr::ui::Button> newButton;   ///< New game
  dr::Ref<dr::ui::Button> nextButton;  ///< Continue
  dr::Template uIModel;                ///< the yes/no dialog (UIModel)

  static constexpr const char* kGameScene = "GameScene";
  static constexpr const char* kOverwriteText = "新游戏会覆盖原来的存档，请确认是否继续！";
  static constexpr const char* kOverwriteNo = "取消";
  static constexpr const char* kOverwriteYes = "继续";
  static constexpr const char* kOldSaveText =
      "请开始新的游戏，原来的存档数据可能会导致游戏进程混乱，新版更有趣哦！！";
  static constexpr const char* kOldSaveNo = "去开始新游戏";
  static constexpr const char* kOldSaveYes = "依旧继续";
  static constexpr const char* kBackupText = "存档无法读取，将从上次保存的备份继续";
  static constexpr const char* kBackupNo = "取消";
  static constexpr const char* kBackupYes = "继续";
  static constexpr const char* kUnreadableText = "存档无法读取，继续将从新存档开始";
  static constexpr const char* kUnreadableNo = "取消";
  static constexpr const char* kUnreadableYes = "依旧继续";

  void Start() override;
  void Update() override;

  /// The New game button: starts at once without a record, else asks.
  void NewGame();
  /// Starts a new game: the save folder is emptied, then the game scene loads.
  /// If the old folder cannot be deleted nothing is loaded (logged): the game
  /// would otherwise carry on with the old save under the name of a new one.
  void NewGameNow();
  /// The Continue button.
  void NextGame();
  /// Shows a dialog from uIModel under this object (local placement kept,
  /// scale 1) with `options`; nullptr when the template is unknown.
  UIModel* Model(ModelInfo options);

 private:
  /// Asks `text` with `no` and `yes`; yes loads the game.
  void AskThenLoad(const char* text, const char* no, const char* yes);
  void LoadGame();
  bool awaitingRecord_ = false;  ///< Continue greyed until the record file shows
};
