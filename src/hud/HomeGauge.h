#pragma once
/// The way-home gauge under the HUD's fuel number, and the point-of-no-return
/// warning.
///
/// Every frame, once the vehicle's record is applied: the bar shows the tank's fill,
/// and while the rig is underground a marker on it stands at the fuel the
/// way home needs (HomeFuel): green while the tank holds it with more than
/// 25 % to spare, amber within 25 % of it, red at or below it. At and above
/// the surface the marker is hidden. When the tank falls to the line while
/// underground, the warning tip kWarningTip (3 s) and the warning sound go
/// off, once per crossing (HomeWarning).
///
/// Nothing is shown before the vehicle's record is applied, and no warning is
/// raised before the opening fade has let the rig go, so a rig that loads
/// deep with a low tank warns as soon as the player can see it and turn back.
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "vehicle/HomeFuel.h"
#include "vehicle/HomeWarning.h"

namespace dr::ui {
class Text;
}

class HomeGauge : public dr::Behaviour {
 public:
  enum class Level { Hidden, Green, Amber, Red };

  static constexpr const char* kWarningTip = "燃料不足以返回地面！";
  static constexpr float kWarningTime = 3;
  /// The amber band: a tank within this share above the line.
  static constexpr double kAmberShare = 0.25;
  static constexpr float kWidth = 150;
  static constexpr float kHeight = 5;

  dr::Ref<dr::ui::RectTransform> fill;  ///< the tank's share of the bar
  dr::Ref<dr::ui::Image> marker;        ///< the way home's fuel

  /// The marker's colour for a tank of `fuel` and a way home of `needed`.
  static Level LevelFor(const HomeFuel::Estimate& home, double fuel);
  static dr::Color ColorOf(Level level);

  /// Puts the gauge under the fuel number `oliLabel` (additive: the label
  /// itself is left as it is) and returns it; nullptr without a label.
  static HomeGauge* Build(dr::ui::Text* oliLabel);

  /// The marker's level this frame (Hidden before the first frame).
  Level level() const { return level_; }
  const HomeFuel::Estimate& estimate() const { return estimate_; }

  void Awake() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  void Show(double fuel, double tank);
  void Warn();

  HomeWarning warning_;
  HomeFuel::Estimate estimate_;
  Level level_ = Level::Hidden;
};
