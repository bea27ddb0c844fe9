#pragma once
/// One page of component cards, rebuilt from scratch every time it is shown
/// and by UpdateTab(): with `all` a card for every catalogue record (with `my`
/// the cards of components not owned hide themselves a frame later), else a
/// card per record of slot `type`, in catalogue order. Cards are named
/// "Card_<carName>".
#include "data/CarCompAssets.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Templates.h"

namespace dr {
class GameObject;
}

class CompTab : public dr::Behaviour {
 public:
  bool all = false;
  bool my = false;
  CarCompAssets::Days type = CarCompAssets::Days::Fly;
  dr::Template item;  ///< one card (a TabCompItem)
  dr::Ref<dr::GameObject> group;

  void UpdateTab();
  void OnEnable() override { UpdateTab(); }
};
