#pragma once
/// The game-over panel's title and hint, read from the rig's record while the
/// panel shows: a wrecked rig, or a fallen base (its life at 0 or below),
/// whose rebuilding the plain reset charges (PlayerController::BaseRebuildCost)
/// and the revival gives for nothing. The base can fall while the panel is
/// already up (the monsters go on shooting a wreck's base), so the texts are
/// checked every frame and rewritten when the cost changes.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"

class GameOverText : public dr::Behaviour {
 public:
  static constexpr const char* kWreckTitle = "矿车损毁了！";
  static constexpr const char* kBaseTitle = "基地被摧毁了！";
  static constexpr const char* kWreckHint =
      "免费复活：满生命、满燃料回到地面\n回到地面：背包里的矿石会丢失";

  dr::Ref<dr::ui::Text> title;
  dr::Ref<dr::ui::Text> hint;

  /// The hint for a plain reset that costs `rebuildCost` energy (0: the base stands).
  static std::string Hint(int rebuildCost);
  /// Writes both labels for `rebuildCost`.
  void Write(int rebuildCost);

  void OnEnable() override;
  void LateUpdate() override;

 private:
  void Follow();
  int written_ = -1;
};
