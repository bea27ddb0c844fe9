// The monster content: the game's own file loads, and broken entries are
// refused with a message naming the file, the entry and the field.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/ContentError.h"
#include "monsters/MonsterCatalogue.h"
#include "support/SourcePaths.h"

using dr::ContentError;

namespace {

// Loads the shipped monster file and checks the kinds other code relies on, then feeds Parse small
// broken texts and compares the whole error message. The first test uses lower bounds for the kind
// counts, so adding content doesn't break it, while the names it looks up must stay. The second
// derives its broken entries from one valid text, so each failure has a single cause.
TEST(MonsterCatalogue, TheGamesContentHasFourPaintedKindsAndASurfaceNest) {
  const MonsterCatalogue c =
      MonsterCatalogue::Load(dr::test::ContentFile("monsters/monsters.json"));
  int walkers = 0, throwers = 0, boxes = 0;
  for (const MonsterKind& m : c.monsters) {
    walkers += m.type == MonsterKind::Type::Walker;
    throwers += m.type == MonsterKind::Type::Thrower;
    boxes += m.type == MonsterKind::Type::Box;
  }
  EXPECT_GE(walkers, 2);
  EXPECT_GE(throwers, 1);
  EXPECT_GE(boxes, 1);
  const MonsterKind* thrower = c.FindMonster("Thrower");
  ASSERT_NE(thrower, nullptr);
  // The lookup is dereferenced unchecked: a bullet that names no projectile kind is already
  // refused while loading.
  EXPECT_EQ(c.FindProjectile(thrower->bullet)->type, ProjectileKind::Type::Rock);
  const NestKind* surface = c.FindNest("Surface");
  ASSERT_NE(surface, nullptr);
  EXPECT_TRUE(surface->open && surface->isShuaxing);
  EXPECT_EQ(c.FindMonster("Chest")->TemplateName(), "Box_Chest");
}

TEST(MonsterCatalogue, BrokenEntriesNameFileEntryAndField) {
  const std::string good = R"({"projectiles": [{"kind": "P", "look": "p"}],
    "monsters": [{"kind": "M", "look": "m", "bullet": "P"}],
    "nests": [{"kind": "N", "allMaster": ["M"]}]})";
  // The unedited text must parse, or the refusals below could come from a fault they all share.
  EXPECT_NO_THROW(MonsterCatalogue::Parse(good, "m.json"));
  auto with = [&](const std::string& from, const std::string& to) {
    std::string text = good;
    // Only the first match is replaced. A fragment missing from the valid text makes find return
    // npos and replace throw, so a stale case can't pass unnoticed.
    text.replace(text.find(from), from.size(), to);
    return text;
  };
  // Messages run file, entry, field, fault. An entry whose own kind is invalid is named by its
  // position instead, as in monsters[0].
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"not json", "m.json: is not a JSON object"},
      {with(R"("bullet": "P")", R"("bullet": "Q")"),
       "m.json: M: bullet: names no projectile kind 'Q'"},
      {with(R"(["M"])", R"(["X"])"), "m.json: N: allMaster: names no monster kind 'X'"},
      {with(R"("look": "m")", R"("look": "m", "maxLife": -5)"),
       "m.json: M: maxLife: must lie between 0.01 and 1e+09"},
      {with(R"("look": "m")", R"("look": "m", "speed": 1)"), "m.json: M: speed: unknown key"},
      {with(R"("kind": "M")", R"("kind": "M x")"),
       "m.json: monsters[0]: kind: must hold letters and digits only"},
      {with(R"("kind": "N")", R"("kind": "N", "isShuaxing": true, "time": 0)"),
       "m.json: N: time: a repeating nest needs a pause or a wave time above 0"},
      {with(R"("kind": "N")", R"("kind": "N", "count": 1.5)"),
       "m.json: N: count: must be a whole number"},
      {with(
           R"({"kind": "M", "look": "m", "bullet": "P"})",
           R"({"kind": "M", "look": "m", "bullet": "P"}, {"kind": "M", "look": "m", "bullet": "P"})"),
       "m.json: M: kind: appears twice"},
  };
  for (const auto& [text, message] : cases) {
    try {
      MonsterCatalogue::Parse(text, "m.json");
      // Reached only when Parse accepts the text; the failure is not fatal, so the remaining cases
      // still run.
      ADD_FAILURE() << "accepted: " << text;
    } catch (const ContentError& e) {
      EXPECT_EQ(std::string(e.what()), message);
    }
  }
}

}  // namespace
