#pragma once
/// The spikes placed inside a prebuilt structure: they hurt like Ryan but
/// claim no cell of the world and are not watched (the structure carries
/// them).
#include "monsters/Ryan.h"

class RyanBuild : public Ryan {
 public:
  void Start() override {}
};
