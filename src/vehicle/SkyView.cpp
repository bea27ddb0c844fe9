/*
 * Reads the main camera's view late in the frame and derives from it the horizon's height, whether
 * the haze shows, and the marker's place, with each object left out if its reference is empty.
 */
#include "vehicle/SkyView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"

void SkyView::LateUpdate() {
  dr::Camera* camera = dr::Camera::main();
  if (!camera) return;
  const dr::Rect view = camera->ViewRect();
  if (dr::GameObject* h = horizon.Get()) {
    const dr::Vector3 p = h->transform()->position();
    const float centre = view.y + view.h / 2;
    // A view centre at or below the surface gives 0. With surface 0 and parallax 0.8, a centre at
    // 10 puts the horizon at 8.
    const float raised = std::max(0.f, centre - surface) * parallax;
    h->transform()->SetPosition({p.x, surface + raised, p.z});
    if (dr::GameObject* below = haze.Get(); below && below->activeSelf() != (raised > 1))
      below->SetActive(raised > 1);
  }
  dr::GameObject* m = marker.Get();
  if (!m) return;
  // Shown only while the surface is below the view.
  const bool high = view.y > surface + 0.5f;
  if (m->activeSelf() != high) m->SetActive(high);
  if (!high) return;
  const float bob = 0.15f * std::sin(dr::Time::time() * 4.f);
  // Kept clear of the controls in the screen's lower corners.
  const float margin = std::min(7.5f, view.w / 2);
  // In a view narrower than 15 the margin is half the width, which keeps the lower bound from
  // passing the upper one, as std::clamp requires.
  const float x = std::clamp(baseX, view.x + margin, view.x + view.w - margin);
  m->transform()->SetPosition({x, view.y + 4.5f + bob, m->transform()->position().z});
}
