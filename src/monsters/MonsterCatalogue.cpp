/*
 * Turns the monster JSON into a checked MonsterCatalogue, or throws ContentError at the first
 * problem. Load reads the text and hands it to Parse, which runs the three sections through
 * ReadSection; that wraps each list element in an Entry and passes it to the matching reader. A
 * reader starts from the struct's defaults and lets Entry overwrite the fields the JSON gives.
 * References between sections are checked last, once the lists are filled, so entries may stand in
 * any order in the file.
 */
#include "monsters/MonsterCatalogue.h"

#include <cmath>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/core/ContentError.h"
#include "engine/io/FileSystem.h"

using dr::ContentError;
using nlohmann::json;

// Walkers and throwers share one prefix and only a box differs: a kind "chest" of type box gives
// Box_chest.
std::string MonsterKind::TemplateName() const {
  return (type == Type::Box ? "Box_" : "Monster_") + kind;
}

namespace {

/// Reads the fields of one entry, refusing unknown keys and wrong types.
class Entry {
 public:
  // Keeps references to the JSON element and the source name, so both must outlive the Entry.
  // ReadSection makes it as a temporary for a single reader call.
  Entry(const json& j, const std::string& source, std::string name)
      : j_(j), source_(source), name_(std::move(name)) {}

  // Goes through the keys present, not the keys expected, so a misspelt optional field is an error
  // instead of silently leaving its default.
  void Known(std::initializer_list<const char*> keys) const {
    for (auto it = j_.begin(); it != j_.end(); ++it) {
      bool ok = false;
      for (const char* k : keys) ok = ok || it.key() == k;
      if (!ok) Fail(it.key(), "unknown key");
    }
  }
  [[noreturn]] void Fail(const std::string& field, const std::string& problem) const {
    throw ContentError(source_, name_, field, problem);
  }
  // A missing key leaves out at the default it came with. Both bounds are allowed values, and an
  // integer target takes 3.0 but refuses 3.5. The range is checked before the cast, because
  // converting a double that does not fit the integer type is undefined.
  template <class T>
  void Number(const char* key, T& out, double min, double max) const {
    if (!j_.contains(key)) return;
    const json& v = j_[key];
    if (!v.is_number() || !std::isfinite(v.get<double>())) Fail(key, "must be a number");
    const double d = v.get<double>();
    if (d < min || d > max) Fail(key, "must lie between " + Text(min) + " and " + Text(max));
    if constexpr (std::is_integral_v<T>) {
      if (d != std::floor(d)) Fail(key, "must be a whole number");
    }
    out = static_cast<T>(d);
  }
  void Bool(const char* key, bool& out) const {
    if (!j_.contains(key)) return;
    if (!j_[key].is_boolean()) Fail(key, "must be true or false");
    out = j_[key].get<bool>();
  }
  // The required flag matters only when the key is absent: a text that is present must be
  // non-empty even where it is optional.
  void String(const char* key, std::string& out, bool required) const {
    if (!j_.contains(key)) {
      if (required) Fail(key, "is missing");
      return;
    }
    if (!j_[key].is_string() || j_[key].get<std::string>().empty())
      Fail(key, "must be a non-empty text");
    out = j_[key].get<std::string>();
  }
  void Pair(const char* key, dr::Vector2& out, double min, double max) const {
    if (!j_.contains(key)) return;
    const json& v = j_[key];
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
      Fail(key, "must be two numbers");
    for (const json& n : v)
      if (!std::isfinite(n.get<double>()) || n.get<double>() < min || n.get<double>() > max)
        Fail(key, "must be two numbers between " + Text(min) + " and " + Text(max));
    out = {v[0].get<float>(), v[1].get<float>()};
  }
  // Appends to out and keeps repeated elements. Unlike Number, a list of int refuses 3.0, since
  // the test is on the JSON integer type.
  template <class T>
  void List(const char* key, std::vector<T>& out) const {
    if (!j_.contains(key)) return;
    const json& v = j_[key];
    if (!v.is_array()) Fail(key, "must be a list");
    for (const json& e : v) {
      if constexpr (std::is_same_v<T, int>) {
        if (!e.is_number_integer()) Fail(key, "must be a list of whole numbers");
      } else {
        if (!e.is_string()) Fail(key, "must be a list of texts");
      }
      out.push_back(e.get<T>());
    }
  }

 private:
  // %g keeps the limits short in messages: 0.01 prints as 0.01 and 1e9 as 1e+09.
  static std::string Text(double d) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", d);
    return buf;
  }
  const json& j_;
  const std::string& source_;
  std::string name_;
};

// The section must be there even when it has no entries; an empty list passes. The result refers
// into root, so root must outlive it.
const json& Section(const json& root, const char* key, const std::string& source) {
  if (!root.contains(key) || !root[key].is_array())
    throw ContentError(source, "", key, "must be a list");
  return root[key];
}

// Until the kind is known to be good, errors name the entry by position, such as monsters[2] for
// the third monster.
std::string KindOf(const json& e, const char* section, size_t i, const std::string& source) {
  const std::string where = std::string(section) + "[" + std::to_string(i) + "]";
  if (!e.is_object()) throw ContentError(source, where, "", "must be an object");
  if (!e.contains("kind") || !e["kind"].is_string() || e["kind"].get<std::string>().empty())
    throw ContentError(source, where, "kind", "must be a non-empty text");
  const std::string kind = e["kind"].get<std::string>();
  // The cast is needed because isalnum is undefined for negative char values, which bytes of
  // non-ASCII text can give.
  for (char c : kind)
    if (!std::isalnum(static_cast<unsigned char>(c)))
      throw ContentError(source, where, "kind", "must hold letters and digits only");
  return kind;
}

ProjectileKind ReadProjectile(const Entry& e, const std::string& kind) {
  e.Known({"kind", "type", "speed", "follow", "g", "radius", "look"});
  ProjectileKind p;
  p.kind = kind;
  std::string type = "straight";
  e.String("type", type, false);
  if (type == "rock")
    p.type = ProjectileKind::Type::Rock;
  else if (type != "straight")
    e.Fail("type", "must be straight or rock");
  e.Number("speed", p.speed, 0.01, 100);
  e.Bool("follow", p.follow);
  e.Number("g", p.g, -1000, -0.01);
  e.Number("radius", p.radius, 0.01, 2);
  e.String("look", p.look, true);
  return p;
}

MonsterKind ReadMonster(const Entry& e, const std::string& kind) {
  e.Known({"kind", "type", "look", "maxLife", "runSpeed", "fireSpeed", "atk", "atkRadius",
           "followRadius", "beAtkForce", "mass", "size", "bullet", "muzzle", "awardOre",
           "lifeText"});
  MonsterKind m;
  m.kind = kind;
  std::string type = "walker";
  e.String("type", type, false);
  if (type == "thrower")
    m.type = MonsterKind::Type::Thrower;
  else if (type == "box")
    m.type = MonsterKind::Type::Box;
  else if (type != "walker")
    e.Fail("type", "must be walker, thrower or box");
  e.String("look", m.look, true);
  e.Number("maxLife", m.maxLife, 0.01, 1e9);
  e.Number("runSpeed", m.runSpeed, 0, 100);
  e.Number("fireSpeed", m.fireSpeed, 0.01, 3600);
  e.Number("atk", m.atk, 0, 1e9);
  e.Number("atkRadius", m.atkRadius, 0, 100);
  e.Number("followRadius", m.followRadius, 0, 100);
  e.Number("beAtkForce", m.beAtkForce, 0, 1e6);
  e.Number("mass", m.mass, 0.01, 1000);
  e.Pair("size", m.size, 0.05, 4);
  e.Pair("muzzle", m.muzzle, -4, 4);
  e.List("awardOre", m.awardOre);
  e.Bool("lifeText", m.lifeText);
  // Read after type, because each type except box must name a bullet. A box may still name one,
  // and Parse then checks it too.
  e.String("bullet", m.bullet, m.type != MonsterKind::Type::Box);
  return m;
}

NestKind ReadNest(const Entry& e, const std::string& kind) {
  e.Known({"kind", "open", "count", "time", "isRand", "isShuaxing", "shuaxingMinTime",
           "shuaxingMaxTime", "allMaster"});
  NestKind n;
  n.kind = kind;
  e.Bool("open", n.open);
  e.Number("count", n.count, 0, 1000);
  e.Number("time", n.time, 0, 3600);
  e.Bool("isRand", n.isRand);
  e.Bool("isShuaxing", n.isShuaxing);
  e.Number("shuaxingMinTime", n.shuaxingMinTime, 0, 86400);
  e.Number("shuaxingMaxTime", n.shuaxingMaxTime, 0, 86400);
  // Compares the final values, defaults included: a nest that gives shuaxingMinTime 5 and no
  // maximum has 0 as its maximum and is refused.
  if (n.shuaxingMaxTime < n.shuaxingMinTime)
    e.Fail("shuaxingMaxTime", "must not be less than shuaxingMinTime");
  // A repeating wave with no pause and no time would spin without end.
  if (n.isShuaxing && n.shuaxingMinTime <= 0 && (n.time <= 0 || n.count <= 0))
    e.Fail("time", "a repeating nest needs a pause or a wave time above 0");
  e.List("allMaster", n.allMaster);
  return n;
}

// Kinds must be unique within one section only. A projectile and a monster may share a kind, since
// their template names have different prefixes. File order is kept.
template <class T, class Read>
std::vector<T> ReadSection(const json& root, const char* key, const std::string& source,
                           Read read) {
  std::vector<T> out;
  std::set<std::string> seen;
  const json& list = Section(root, key, source);
  for (size_t i = 0; i < list.size(); ++i) {
    const std::string kind = KindOf(list[i], key, i, source);
    if (!seen.insert(kind).second) throw ContentError(source, kind, "kind", "appears twice");
    out.push_back(read(Entry(list[i], source, kind), kind));
  }
  return out;
}

}  // namespace

// Searches from the front and returns null when the kind is absent. The pointer leads into the
// vector, so it must not be kept after the list changes or its catalogue goes away.
template <class T>
static const T* FindKind(const std::vector<T>& list, std::string_view kind) {
  for (const T& t : list)
    if (t.kind == kind) return &t;
  return nullptr;
}

const ProjectileKind* MonsterCatalogue::FindProjectile(std::string_view kind) const {
  return FindKind(projectiles, kind);
}
const MonsterKind* MonsterCatalogue::FindMonster(std::string_view kind) const {
  return FindKind(monsters, kind);
}
const NestKind* MonsterCatalogue::FindNest(std::string_view kind) const {
  return FindKind(nests, kind);
}

MonsterCatalogue MonsterCatalogue::Load(const std::string& path) {
  std::optional<std::string> text = dr::FileSystem::ReadText(path);
  if (!text) throw ContentError(path, "", "", "cannot be read");
  return Parse(*text, path);
}

MonsterCatalogue MonsterCatalogue::Parse(std::string_view text, const std::string& source) {
  // The false turns off parse exceptions: malformed text gives a discarded value, which the next
  // check reports as a ContentError like the other problems.
  json root = json::parse(text, nullptr, false);
  if (root.is_discarded() || !root.is_object())
    throw ContentError(source, "", "", "is not a JSON object");
  for (auto it = root.begin(); it != root.end(); ++it)
    if (it.key() != "projectiles" && it.key() != "monsters" && it.key() != "nests")
      throw ContentError(source, "", it.key(), "unknown key");
  MonsterCatalogue c;
  c.projectiles = ReadSection<ProjectileKind>(root, "projectiles", source, ReadProjectile);
  c.monsters = ReadSection<MonsterKind>(root, "monsters", source, ReadMonster);
  c.nests = ReadSection<NestKind>(root, "nests", source, ReadNest);
  // An empty bullet passes here, because ReadMonster lets only a box leave it out.
  for (const MonsterKind& m : c.monsters)
    if (!m.bullet.empty() && !c.FindProjectile(m.bullet))
      throw ContentError(source, m.kind, "bullet", "names no projectile kind '" + m.bullet + "'");
  // Boxes are in the monsters list too, so a nest may name them.
  for (const NestKind& n : c.nests)
    for (const std::string& m : n.allMaster)
      if (!c.FindMonster(m))
        throw ContentError(source, n.kind, "allMaster", "names no monster kind '" + m + "'");
  return c;
}
