/*
 * Loads and checks the component catalogue, registers a plain sprite template for visuals that
 * have none, and looks records up by id. LoadCatalogue returns the records rather than storing
 * them in carCompAssets, where GetCarComp looks. RegisterVisualTemplates needs records that went
 * through LoadCatalogue, because the template names it goes by are set there. Loading stops at the
 * first fault with a ContentError, so a caller never receives a partly checked list.
 */
#include "data/AllCarComp.h"

#include <set>

#include "common/SceneContext.h"
#include "data/PlayerData.h"
#include "engine/core/ContentError.h"
#include "engine/core/GameObject.h"
#include "engine/io/FileSystem.h"
#include "engine/io/JsonRecord.h"
#include "engine/render/SpriteRenderer.h"

namespace {
struct Catalogue {
  std::vector<CarCompAssets> components;
  static constexpr auto Fields() {
    return dr::FieldList(dr::Field("components", &Catalogue::components));
  }
};

// Checks one record by itself; `fail` throws, so only the first bad field in this order is
// reported. Rules that need the other records, such as unique ids, are left to LoadCatalogue.
void CheckRecord(const std::string& path, const std::string& entry, const CarCompAssets& r) {
  auto fail = [&](const char* field, const std::string& problem) {
    throw dr::ContentError(path, entry, field, problem);
  };
  if (r.title.empty()) fail("title", "is empty");
  if (r.carName.empty()) fail("carName", "is empty");
  if (r.icon.empty()) fail("icon", "is empty");
  if (r.visual.empty()) fail("visual", "is empty");
  if (r.type > CarCompAssets::Days::AllComp) fail("type", "must be 0 to 5");
  if (r.coin < 0) fail("coin", "must not be negative");
  if (r.oliMax < 0) fail("oliMax", "must not be negative");
  if (r.itemMax < 0) fail("itemMax", "must not be negative");
  if (r.lifeMax < 0) fail("lifeMax", "must not be negative");
  if (r.level < 1) fail("level", "must be 1 or more");
}

// Every new game equips these; a catalogue without them cannot start a game.
void CheckStarters(const std::string& path, const std::vector<CarCompAssets>& records) {
  // A default PlayerData supplies the ids, so changing a new-game component there changes what is
  // demanded here.
  const PlayerData fresh;
  const struct {
    const char* field;
    int id;
    CarCompAssets::Days slot;
  } starters[] = {{"headCompId", fresh.headCompId, CarCompAssets::Days::Head},
                  {"flyCompId", fresh.flyCompId, CarCompAssets::Days::Fly},
                  {"tailCompId", fresh.tailCompId, CarCompAssets::Days::Tail},
                  {"bodyCompId", fresh.bodyCompId, CarCompAssets::Days::Body},
                  {"footCompId", fresh.footCompId, CarCompAssets::Days::Foot}};
  for (const auto& s : starters) {
    const std::string what = "new-game " + std::string(s.field) + " " + std::to_string(s.id);
    size_t k = 0;
    while (k < records.size() && records[k].id != s.id) ++k;
    if (k == records.size()) throw dr::ContentError(path, "", "components", what + " is missing");
    // Finding the id is not enough: if the head id names a record of type Foot, the error says it
    // must be of slot 3.
    if (records[k].type != s.slot)
      throw dr::ContentError(path, "components[" + std::to_string(k) + "]", "type",
                             what + " must be of slot " + std::to_string(static_cast<int>(s.slot)));
  }
}
}  // namespace

std::vector<CarCompAssets> AllCarComp::LoadCatalogue(const std::string& path) {
  std::optional<std::string> text = dr::FileSystem::ReadText(path);
  if (!text) throw dr::ContentError(path, "", "", "cannot be read");
  Catalogue catalogue;
  dr::JsonError error;
  if (!dr::FromJson(*text, catalogue, &error))
    throw dr::ContentError(path, "", error.key, error.message);
  std::set<int> ids;
  std::set<std::string> names;
  for (size_t k = 0; k < catalogue.components.size(); ++k) {
    CarCompAssets& r = catalogue.components[k];
    const std::string entry = "components[" + std::to_string(k) + "]";
    CheckRecord(path, entry, r);
    if (!ids.insert(r.id).second)
      throw dr::ContentError(path, entry, "id", std::to_string(r.id) + " is used twice");
    // Ownership and level are keyed by carName: two records sharing one would share a level.
    if (!names.insert(r.carName).second)
      throw dr::ContentError(path, entry, "carName", "\"" + r.carName + "\" is used twice");
    r.template_ = dr::Template(r.visual);
  }
  // Runs once the ids are known to be unique, so the first match for a starter is the only one.
  CheckStarters(path, catalogue.components);
  return catalogue.components;
}

void AllCarComp::RegisterVisualTemplates(const std::vector<CarCompAssets>& records) {
  for (const CarCompAssets& r : records) {
    const std::string& name = r.template_.name();
    // Records sharing a visual share its template: the first registers it, a later one finds it
    // here and moves on.
    if (name.empty() || dr::Template::Exists(name)) continue;
    // The builder keeps its own copy of the name, since it may run after the records are gone.
    const std::string sprite = r.visual;
    dr::Template::Register(name, [sprite](dr::GameObject& root) {
      root.AddComponent<dr::SpriteRenderer>()->SetSprite(sprite);
    });
  }
}

void AllCarComp::Awake() { SceneContext::Of(*this).components = this; }

// Nothing to undo here: the context holds this object through a Ref, not a raw pointer.
void AllCarComp::OnDestroy() {}

const CarCompAssets* AllCarComp::GetCarComp(int id) const {
  for (const CarCompAssets& r : carCompAssets) {
    if (r.id == id) return &r;
  }
  return nullptr;
}
