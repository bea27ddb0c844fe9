#pragma once
/// Keeps the monsters' life texts over their monsters: one component on the
/// floating-label canvas that places every life text made under it in a
/// single pass each frame, instead of each label finding the camera, the
/// canvas and its own widgets again. The camera's mapping and the canvas's
/// scale are worked out once per pass.
///
/// A label joins the board of the layer it is made on (MasterLifeText::Create
/// adds the board there if it is missing) while it is enabled, and leaves when
/// it is disabled or destroyed. Each pass, a label whose monster is gone or
/// queued for destruction is destroyed; the others are put at their monster's
/// position plus their height, mapped to the screen by the main camera and to
/// the canvas by its scale, and their text is switched off while they are far
/// off screen. Labels of bunched monsters are then stacked: left to right,
/// each climbs a row at a time until it is clear of the labels placed before
/// it and of the rig; past three rows a crowd's further labels are not shown. Without a main camera
/// or a canvas nothing is placed (the labels of gone monsters are still removed). A label stays
/// under the layer it was made on: the board places it on that layer's canvas.
#include <optional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "monsters/MasterLifeText.h"

class LifeTextBoard : public dr::Behaviour {
 public:
  /// The board on `layer`, added to it if it has none yet.
  static LifeTextBoard* On(dr::GameObject& layer);

  void Join(MasterLifeText* label);
  void Leave(MasterLifeText* label);
  /// The labels on the board, in the order they joined.
  const std::vector<MasterLifeText*>& labels() const { return labels_; }

  /// Places one label now, as the pass would (a label just made shows at its
  /// place in the frame it is made).
  void PlaceNow(MasterLifeText& label);

  void LateUpdate() override;
  void OnDestroy() override;

 private:
  /// This pass's view (none without a main camera or a canvas).
  std::optional<MasterLifeText::View> CurrentView() const;

  /// Moves bunched labels apart (see the class comment).
  void Unbunch(const MasterLifeText::View& view);
  /// The rig's box in canvas units, or an empty one without a rig.
  dr::Rect RigBox(const MasterLifeText::View& view) const;

  /// Rows a crowd's labels may climb before the rest go unshown.
  static constexpr int kMaxRows = 3;
  /// Half the rig's size in world units, its life bar included.
  static constexpr dr::Vector2 kRigHalf{0.7f, 0.7f};

  std::vector<MasterLifeText*> labels_;
};
