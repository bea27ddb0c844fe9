/*
 * Switches between the dig and place controls and, every frame, puts a marker on the neighbouring
 * cell the stick points to. SetButton picks the control; GetFangSpace reads stick and vehicle, and
 * NeighbourOf turns the deflection into a cell offset.
 */
#include "economy/items/FunBtn.h"

#include <cmath>

#include "common/SceneContext.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Joystick.h"
#include "vehicle/PlayerController.h"
#include "world/MapManger.h"

void FunBtn::Awake() {
  SceneContext::Of(*this).functionButton = this;
  SetButton(ShowButton::wa);
}

void FunBtn::Start() {
  // A joystick set beforehand is kept. The search includes inactive children, as Awake has already
  // hidden the place control.
  if (!joystick)
    if (dr::GameObject* fang = fangBtn.Get())
      joystick = fang->GetComponentInChildren<dr::ui::Joystick>(true);
}

void FunBtn::OnDestroy() {}

void FunBtn::SetButton(ShowButton tp) {
  shown_ = tp;
  if (dr::GameObject* fang = fangBtn.Get()) fang->SetActive(tp == ShowButton::fang);
  if (dr::GameObject* wa = waBtn.Get()) wa->SetActive(tp == ShowButton::wa);
}

FunBtn::Offset FunBtn::NeighbourOf(float h, float v) {
  // Compares squared lengths: (0.6, 0.6) gives 0.72 and points nowhere, (0.9, 0) gives 0.81 and
  // counts.
  if (h * h + v * v < 0.8f) return {};
  // The angle from (1, 0), 0 to 180, negative below; turned so that each
  // 45-degree sector starts at a multiple of 45 with "up" first.
  float theta = std::acos(std::clamp(h / std::sqrt(h * h + v * v), -1.f, 1.f)) * 180.f /
                static_cast<float>(M_PI);
  // acos cannot tell up from down, so the sign of v decides.
  if (v < 0) theta = -theta;
  // Adds 292.5 in total. Up is 90, giving 382.5, wrapped to 22.5, the middle of sector 0; right is
  // 0, giving 292.5 and sector 6.
  float a = theta + 180 - 22.5f + 135;
  if (a > 360) a -= 360;
  const int d = static_cast<int>(a);
  // Counter-clockwise from up, in the order of the sectors.
  static const int kOffsets[8][2] = {{0, 1},  {-1, 1}, {-1, 0}, {-1, -1},
                                     {0, -1}, {1, -1}, {1, 0},  {1, 1}};
  if (d >= 360) return {0, 0, true};
  const int sector = std::clamp(d / 45, 0, 7);
  return {kOffsets[sector][0], kOffsets[sector][1], true};
}

void FunBtn::GetFangSpace() {
  dr::GameObject* marker = item.Get();
  dr::ui::Joystick* stick = joystick.Get();
  if (!marker) return;
  const Offset o = stick && stick->isActiveAndEnabled()
                       ? NeighbourOf(stick->Horizontal(), stick->Vertical())
                       : Offset{};
  PlayerController* rig = SceneContext::Of(*this).vehicle.Get();
  const MapManger* map = SceneContext::Of(*this).world.Get();
  if (!o.shown || !rig || !map) {
    marker->SetActive(false);
    return;
  }
  marker->SetActive(true);
  // With the vehicle in cell (3, -7) and the stick pushed right, the marker goes to (4.5, -6.5).
  const dr::Vector3Int c = map->LocalToCell(rig->transform()->position());
  marker->transform()->SetPosition({c.x + 0.5f + o.dx, c.y + 0.5f + o.dy, static_cast<float>(c.z)});
}
