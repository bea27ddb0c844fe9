#pragma once
/// The component catalogue of the running scene, in its authored order (the
/// display order of every component list). Placed once in the game scene.
#include <string>
#include <vector>

#include "data/CarCompAssets.h"
#include "engine/core/Behaviour.h"

class AllCarComp : public dr::Behaviour {
 public:
  /// The catalogue; never changes while the scene runs, so pointers into it
  /// stay valid for the holder's lifetime.
  std::vector<CarCompAssets> carCompAssets;

  /// Reads the catalogue file and names each record's template after its
  /// visual. Throws dr::ContentError naming the file, the entry and the field
  /// when the file is not a usable catalogue: empty or missing title,
  /// carName, icon or visual; a repeated id or carName; a slot outside
  /// Days; a negative price, tank, cargo or life contribution; a nominal
  /// level below 1; or a new-game component (head 13, flight unit 6, tail
  /// 18, body 1, foot 9) missing or not of its slot.
  static std::vector<CarCompAssets> LoadCatalogue(const std::string& path);

  /// Registers, for each record whose template is not registered yet, a
  /// template that builds one sprite renderer showing the record's visual.
  /// Templates registered earlier (visuals with behaviours of their own) are
  /// kept.
  static void RegisterVisualTemplates(const std::vector<CarCompAssets>& records);

  void Awake() override;
  void OnDestroy() override;

  /// The first record in list order with this id; nullptr when none has it.
  const CarCompAssets* GetCarComp(int id) const;
};
