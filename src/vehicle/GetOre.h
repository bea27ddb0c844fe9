#pragma once
/// The floating label shown where a pickup was collected ("+1" with the ore's
/// picture) and over the vehicle when its life changes (the heart and the
/// change). A small UI object: an image and a text, kept over the world point
/// it was created at while it rises and fades.
///
/// Made from its template (RegisterTemplate) at a world position; at its
/// first frame it moves under the floating-label canvas (the object named
/// kLayerName), or stays hidden without one.
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace dr {
struct Sprite;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace dr

class GetOre : public dr::Behaviour {
 public:
  dr::ui::Image* spriteRenderer = nullptr;  ///< the picture (ore or heart)
  dr::ui::Text* count = nullptr;            ///< the number

  static constexpr const char* kTemplate = "GetOre";
  /// The canvas object the labels are shown on.
  static constexpr const char* kLayerName = "FloatingLabels";
  /// The template's own text colour, kept for zero and negative numbers.
  static constexpr dr::Color kTemplateColor{1.f, 0.3f, 0.25f, 1.f};
  /// Seconds the label rises before its animation ends (and calls Remove).
  static constexpr float kRiseTime = 0.8f;
  /// World units it rises in that time.
  static constexpr float kRise = 0.8f;

  /// Registers the label template under kTemplate.
  static void RegisterTemplate();

  /// Shows `sprite` and `num`: "+num" in pure green when num > 0, otherwise
  /// the number as it is in the template's colour.
  void Init(const dr::Sprite* sprite, int num);
  /// Destroys the label 1.5 s later (the end of its animation calls it).
  void Remove();
  /// The world point the label hangs over (its creation position plus the rise).
  dr::Vector3 WorldPoint() const;
  bool Removing() const { return removing_; }

  void Start() override;
  void Update() override;
  void LateUpdate() override;

 private:
  void Follow();
  dr::Vector3 origin_;
  float age_ = 0;
  bool removing_ = false;
};
