#pragma once
/// The equipment screen's detail panel: heading, value line, description,
/// picture, detail lines and the action buttons by index (see
/// WeaponPanelData). Init() shows an empty record: no texts, the default
/// picture, no lines, no buttons.
#include <string>
#include <vector>

#include "economy/components/WeaponPanelData.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Templates.h"

namespace dr::ui {
class Button;
class Image;
class Text;
}  // namespace dr::ui

class WeaponPanel : public dr::Behaviour {
 public:
  enum Action { kUse = 0, kLost = 1, kUnLock = 2, kUp = 3 };

  dr::Ref<dr::ui::Text> titleText;
  dr::Ref<dr::ui::Text> tileInfoText;
  dr::Ref<dr::ui::Text> infoText;
  dr::Ref<dr::ui::Image> iconImage;
  dr::Ref<dr::GameObject> infoGroup;
  dr::Template itemGrid;  ///< one detail line (a PanelGrid)
  const dr::Sprite* defaultIcon = nullptr;
  std::vector<dr::Ref<dr::ui::Button>> buttons;

  void Init();
  void SetPanelShow(const WeaponPanelData& data);
  /// A new detail line showing `text`, not yet attached anywhere shown.
  dr::GameObject* MakeLine(const std::string& text);
  /// Is action button `index` shown?
  bool Shows(int index) const;
};
