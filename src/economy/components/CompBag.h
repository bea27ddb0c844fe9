#pragma once
/// Holds the card template of a card bag; it has no operations of its own.
#include "engine/core/Behaviour.h"
#include "engine/core/Templates.h"

class CompBag : public dr::Behaviour {
 public:
  dr::Template item;  ///< one card (a TabCompItem)
};
