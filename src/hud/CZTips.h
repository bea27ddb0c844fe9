#pragma once
/// The warning tip: behaves exactly like UITips; only its template differs.
///
/// DismissAll() takes every warning tip off the screen at once (hidden now,
/// destroyed at the end of the frame); ordinary tips stay.
#include "hud/UITips.h"

class CZTips : public UITips {
 public:
  static void DismissAll();
};
