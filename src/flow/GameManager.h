#pragma once
/// Scene-wide game services of the game scene.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

class GameManager : public dr::Behaviour {
 public:
  /// The manager of the running scene; set at creation, cleared when it goes.
  static GameManager* Instance;

  void Awake() override;
  void OnDestroy() override;

  /// Reads a position text as written by PlayerData::PositionText (and the
  /// new-game "(20.0, 1.0, 0.0)"): every "(" and ")" removed, the rest split
  /// at each ",", the first three parts read as floats with a point as
  /// decimal separator whatever the locale, blanks around them allowed, a
  /// leading "+" too; parts after the third are ignored.
  ///
  /// A text with fewer than three parts, or one of the three not a finite
  /// float, gives (0, 0, 0) and an error log line naming the text.
  static dr::Vector3 Vector3Parse(std::string name);
};
