#include "hud/CZTips.h"

#include "engine/core/GameObject.h"

void CZTips::DismissAll() {
  for (UITips* tip : UITips::Shown()) {
    if (!dynamic_cast<CZTips*>(tip)) continue;
    // Hidden first: a destroy waits for the end of the frame, and this frame
    // is still to be drawn.
    tip->gameObject()->SetActive(false);
    dr::Object::Destroy(tip->gameObject());
  }
}
