#pragma once
/// The base's painted art: the special items' icons ("sp_icon_<id>"), the
/// buildings of the surface base and the shop screens' pictures. Crisp pixel
/// art at 16 pixels per world unit, in the palette of the ground and the rig.
/// Call Paint() before SpriteAtlas::Build().
class EconomyArt {
 public:
  static void Paint();

  static constexpr const char* kSaleHouse = "base_sale";
  static constexpr const char* kServiceHouse = "base_service";
  static constexpr const char* kStoreHouse = "base_store";
  static constexpr const char* kWorkshopHouse = "base_workshop";
  static constexpr const char* kStatsPicture = "equip_stats";
  static constexpr const char* kPlaceMarker = "place_marker";  ///< one cell, a dashed frame

 private:
  static void PaintIcons();
  static void PaintBuildings();
};
