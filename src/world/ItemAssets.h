#pragma once
/// One cell's record in a band of the world, as saved in the band file.
///
/// oreId: 0 plain ground, k >= 1 ore k, -1 / -2 the two falling hazards,
/// -1000 - n the anchor cell of structure n. life: -1 full but not yet taken
/// from the catalogue (the first painting does that), > 0 solid, 0 empty.
#include "engine/core/GameObject.h"
#include "engine/io/JsonRecord.h"

struct ItemAssets {
  enum class Type { soli = 0, ore = 1, block = 2 };

  int oreId = 0;
  float angle = -360;          ///< ore face rotation; -360: not turned yet
  Type blocType = Type::soli;  ///< kept in the file, not used by the game
  double life = -1;
  double maxLife = 0;  ///< kept in the file, not used by the game
  /// The object standing in this cell while its band is shown (not saved).
  dr::Ref<dr::GameObject> ryan;

  static constexpr double kUnsetLife = -1;
  static constexpr float kUnturned = -360;

  /// The unset life, within a millionth.
  bool HasUnsetLife() const { return life > -1.000001 && life < -0.999999; }
  /// An angle that differs from -360 by less than a millionth of 360.
  bool IsUnturned() const { return angle > -360.00036f && angle < -359.99964f; }

  static constexpr auto Fields() {
    return dr::FieldList(
        dr::Field("oreId", &ItemAssets::oreId), dr::Field("angle", &ItemAssets::angle),
        dr::Field("blocType", &ItemAssets::blocType), dr::Field("life", &ItemAssets::life),
        dr::Field("maxLife", &ItemAssets::maxLife));
  }
};
