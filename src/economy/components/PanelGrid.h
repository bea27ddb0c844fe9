#pragma once
/// One detail line of the equipment screen's detail panel.
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace dr::ui {
class Text;
}

class PanelGrid : public dr::Behaviour {
 public:
  dr::Ref<dr::ui::Text> infoText;
};
