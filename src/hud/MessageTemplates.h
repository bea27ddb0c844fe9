#pragma once
/// The overlay as the game scene builds it: the templates of the tip
/// ("UITips"), the warning tip ("CZTips") and the yes/no dialog ("UIModel"),
/// and the overlay object that carries the canvas, the UIManager and the fade
/// cover. Sizes are canvas units at the 1280 x 720 reference.
///
/// Call MessageArt::Paint() before SpriteAtlas::Build(); the templates look
/// their sprites up when they are instantiated.
namespace dr {
class Transform;
}
class UIManager;

class MessageTemplates {
 public:
  static constexpr const char* kTips = "UITips";
  static constexpr const char* kCzTips = "CZTips";
  static constexpr const char* kModel = "UIModel";
  /// The overlay canvas draws over the game's other panels (a shop's dialog
  /// must sit on the shop).
  static constexpr int kSortingOrder = 100;

  /// Registers the three templates (again: replaces them).
  static void Register();
  /// Registers the templates and builds the overlay object "UIManager" (under
  /// `parent` if given): a Canvas, the manager wired to the templates, and the
  /// hidden full-screen cover "planeTo" as its first child.
  static UIManager* CreateOverlay(dr::Transform* parent = nullptr);
};
