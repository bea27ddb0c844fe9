// The component catalogue: the shipped content, the loader's checks and the lookup.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "../engine/io/TempFolder.h"
#include "common/SceneContext.h"
#include "data/AllCarComp.h"
#include "engine/core/ContentError.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/io/FileSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "support/SourcePaths.h"

namespace {

using Days = CarCompAssets::Days;
// Read when a test runs, not at start-up, so listing the tests needs no environment.
std::string Catalogue() { return dr::test::ContentFile("economy/components.json"); }

// Fills only what the lookup and template tests need. These records go straight into the component
// or into RegisterVisualTemplates, so the loader's checks never see them.
CarCompAssets Record(int id, const std::string& carName, Days type = Days::Fly) {
  CarCompAssets r;
  r.id = id;
  r.title = "组件" + std::to_string(id);
  r.carName = carName;
  r.type = type;
  return r;
}

TEST(ComponentContent, CoversEverySlotWithTheStartersAndDistinctKeys) {
  const std::vector<CarCompAssets> records = AllCarComp::LoadCatalogue(Catalogue());
  // The counts here and below are lower bounds, so content can be added without touching the test.
  EXPECT_GE(records.size(), 20u);
  std::map<Days, int> perSlot;
  std::set<std::string> icons, visuals;
  for (const CarCompAssets& r : records) {
    ++perSlot[r.type];
    // Titles are shown to the player, so they must be Chinese (non-ASCII UTF-8).
    EXPECT_TRUE(static_cast<unsigned char>(r.title[0]) >= 0xE4) << r.title;
    // The loader makes the template from the visual's name; the file has no separate entry for it.
    EXPECT_EQ(r.template_.name(), r.visual);
    // insert gives false in second when the value is already in the set, which is how a repeated
    // icon or visual shows up.
    EXPECT_TRUE(icons.insert(r.icon).second) << r.icon;
    EXPECT_TRUE(visuals.insert(r.visual).second) << r.visual;
    // Stricter than the loader, which refuses only negative prices: nothing shipped may be free.
    EXPECT_GT(r.coin, 0) << r.carName;
  }
  for (Days slot : {Days::Fly, Days::Tail, Days::Body, Days::Head, Days::Foot})
    EXPECT_GE(perSlot[slot], 4) << "slot " << static_cast<int>(slot);

  // These are the ids a new PlayerData has equipped. If one were gone or in another slot, a new
  // game would start without that part.
  const std::pair<int, Days> starters[] = {
      {13, Days::Head}, {6, Days::Fly}, {18, Days::Tail}, {1, Days::Body}, {9, Days::Foot}};
  for (auto [id, slot] : starters) {
    // The lambda copies id by an init capture because C++17 does not let a lambda capture a
    // structured binding by its plain name.
    auto it =
        std::find_if(records.begin(), records.end(), [id = id](auto& r) { return r.id == id; });
    ASSERT_NE(it, records.end()) << id;
    EXPECT_EQ(it->type, slot) << id;
  }
}

// Within a slot, in display order, each component is dearer and better at the
// slot's main job than the one before it; and the best ones cost fuel.
TEST(ComponentContent, LaterComponentsOfASlotAreBetterAndDearer) {
  // Pointers to members let one loop compare a different stat for each slot. AllComp has no entry,
  // so at() would throw if two records of that type were compared.
  const std::map<Days, double CarCompAssets::*> mainStat = {{Days::Head, &CarCompAssets::atk},
                                                            {Days::Fly, &CarCompAssets::flyForce},
                                                            {Days::Tail, &CarCompAssets::oliMax},
                                                            {Days::Body, &CarCompAssets::lifeMax},
                                                            {Days::Foot, &CarCompAssets::runSpeed}};
  // Holds the last record seen in each slot. The pointers lead into records, which must therefore
  // stay unchanged during the loop. A slot met for the first time gives null, and its first
  // component is compared with nothing.
  std::map<Days, const CarCompAssets*> previous;
  const std::vector<CarCompAssets> records = AllCarComp::LoadCatalogue(Catalogue());
  for (const CarCompAssets& r : records) {
    const CarCompAssets* before = previous[r.type];
    if (before) {
      EXPECT_GT(r.*mainStat.at(r.type), before->*mainStat.at(r.type)) << r.carName;
      EXPECT_GT(r.coin, before->coin) << r.carName;
    }
    previous[r.type] = &r;
  }
  // After the loop previous holds the last component of each slot, which the checks above make the
  // dearest one. A positive decOli burns fuel, a negative one saves it.
  for (auto [slot, best] : previous) EXPECT_GT(best->decOli, 0.2) << best->carName;
}

// The loader tests start from a catalogue that loads, change one thing in the JSON, write it to
// the temporary folder and load that file, so a refusal can be put down to that one change.
class CatalogueLoaderTest : public ::testing::Test {
 protected:
  // A small valid catalogue: the five starters and one more body.
  static nlohmann::json Valid() {
    // The stats and the level are left out on purpose: the loader must accept an entry without
    // them. Icon and visual are built from the id, so they differ between entries.
    auto entry = [](int id, const char* name, int type) {
      return nlohmann::json{{"id", id},
                            {"title", "部件"},
                            {"carName", name},
                            {"icon", "comp_icon_" + std::to_string(id)},
                            {"visual", "comp_x_" + std::to_string(id)},
                            {"decOli", -0.5},
                            {"type", type},
                            {"coin", 10}};
    };
    // The tests below address entries by position. 0 to 4 are the starters for head, flight, tail,
    // body and foot, with the slot numbers 3, 0, 1, 2 and 4. Entry 5 is a spare body that can be
    // changed without touching the check on the starters.
    return {{"components",
             {entry(13, "h", 3), entry(6, "f", 0), entry(18, "t", 1), entry(1, "b", 2),
              entry(9, "o", 4), entry(2, "b2", 2)}}};
  }
  std::string Write(const nlohmann::json& json) {
    const std::string path = folder_ / "components.json";
    dr::FileSystem::WriteTextAtomic(path, json.dump());
    return path;
  }
  dr::test::TempFolder folder_;
};

TEST_F(CatalogueLoaderTest, ReadsEveryFieldInOrder) {
  nlohmann::json json = Valid();
  // The seven stats get seven different values, so a number read into the wrong stat would be
  // noticed.
  json["components"][5].update({{"flyForce", 1.5},
                                {"runSpeed", 2},
                                {"atk", 3},
                                {"def", 4},
                                {"oliMax", 5},
                                {"itemMax", 6},
                                {"lifeMax", 7},
                                {"level", 2}});
  const auto records = AllCarComp::LoadCatalogue(Write(json));
  ASSERT_EQ(records.size(), 6u);
  // Id 13 comes first because the file lists it first; the loader does not sort by id.
  EXPECT_EQ(records[0].id, 13);
  const CarCompAssets& r = records[5];
  EXPECT_EQ(r.id, 2);
  EXPECT_EQ(r.carName, "b2");
  EXPECT_EQ(r.title, "部件");
  EXPECT_EQ(r.icon, "comp_icon_2");
  EXPECT_EQ(r.template_.name(), "comp_x_2");
  EXPECT_EQ(r.type, Days::Body);
  // A negative decOli is valid, unlike a negative price or cargo.
  EXPECT_EQ(r.decOli, -0.5);
  EXPECT_EQ(r.flyForce, 1.5);
  EXPECT_EQ(r.runSpeed, 2);
  EXPECT_EQ(r.atk, 3);
  EXPECT_EQ(r.def, 4);
  EXPECT_EQ(r.oliMax, 5);
  EXPECT_EQ(r.itemMax, 6);
  EXPECT_EQ(r.lifeMax, 7);
  EXPECT_EQ(r.coin, 10);
  EXPECT_EQ(r.level, 2);
}

TEST_F(CatalogueLoaderTest, BadContentIsRefusedNamingEntryAndField) {
  struct Case {
    const char* what;
    // Changes the valid document in place, before it is written to the file.
    std::function<void(nlohmann::json&)> spoil;
    std::string expected;  // part of the message after the file name
  };
  // The messages come in two forms. A value that can be read but breaks a rule is reported as
  // "components[5]: type: ...", one that cannot be read into its field as "components[5].type:
  // ...". So slot 6 fails the range rule while slot -1 already fails the reading. A missing
  // carName or visual is reported like an empty one.
  const Case cases[] = {
      {"repeated id", [](auto& j) { j["components"][5]["id"] = 13; },
       "components[5]: id: 13 is used twice"},
      {"repeated carName", [](auto& j) { j["components"][5]["carName"] = "h"; },
       "components[5]: carName: \"h\" is used twice"},
      {"empty title", [](auto& j) { j["components"][2]["title"] = ""; },
       "components[2]: title: is empty"},
      {"missing carName", [](auto& j) { j["components"][1].erase("carName"); },
       "components[1]: carName: is empty"},
      {"missing visual", [](auto& j) { j["components"][1].erase("visual"); },
       "components[1]: visual: is empty"},
      {"slot past AllComp", [](auto& j) { j["components"][5]["type"] = 6; },
       "components[5]: type: must be 0 to 5"},
      {"negative slot", [](auto& j) { j["components"][5]["type"] = -1; },
       "components[5].type: integer out of range"},
      {"negative price", [](auto& j) { j["components"][0]["coin"] = -1; },
       "components[0]: coin: must not be negative"},
      {"negative cargo", [](auto& j) { j["components"][0]["itemMax"] = -2; },
       "components[0]: itemMax: must not be negative"},
      {"level 0", [](auto& j) { j["components"][0]["level"] = 0; },
       "components[0]: level: must be 1 or more"},
      {"text for a number", [](auto& j) { j["components"][3]["atk"] = "lots"; },
       "components[3].atk: expected a number"},
      {"starter missing", [](auto& j) { j["components"].erase(4); },
       "components: new-game footCompId 9 is missing"},
      {"starter in the wrong slot", [](auto& j) { j["components"][0]["type"] = 2; },
       "components[0]: type: new-game headCompId 13 must be of slot 3"},
  };
  for (const Case& c : cases) {
    // Built anew for each case, so that one spoiled field does not reach the next case.
    nlohmann::json json = Valid();
    c.spoil(json);
    const std::string path = Write(json);
    try {
      AllCarComp::LoadCatalogue(path);
      // Reached only when nothing was thrown. EXPECT_THROW would not do here, as the text of the
      // message is checked as well.
      ADD_FAILURE() << c.what << ": accepted";
    } catch (const dr::ContentError& e) {
      // rfind with position 0 can match only at the very start, so this asks whether the message
      // begins with the file's path.
      EXPECT_EQ(std::string(e.what()).rfind(path + ": ", 0), 0u) << c.what << ": " << e.what();
      EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos)
          << c.what << ": " << e.what();
    }
  }
}

TEST_F(CatalogueLoaderTest, MissingOrBrokenFileIsRefused) {
  EXPECT_THROW(AllCarComp::LoadCatalogue(folder_ / "absent.json"), dr::ContentError);
  const std::string path = folder_ / "broken.json";
  // The array is never closed, so this fails in the JSON parser, before any check on entries.
  dr::FileSystem::WriteTextAtomic(path, "{\"components\": [");
  EXPECT_THROW(AllCarComp::LoadCatalogue(path), dr::ContentError);
}

class AllCarCompTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dr::Engine::Get().Reset();
    // The component is added without loading a file, so the catalogue starts empty and each test
    // puts in its own records.
    holder_ = dr::GameObject::Create("AllCarComp")->AddComponent<AllCarComp>();
  }
  void TearDown() override { dr::Engine::Get().Reset(); }
  AllCarComp* holder_ = nullptr;
};

TEST_F(AllCarCompTest, IsTheScenesCatalogueUntilDestroyed) {
  // No frame has run yet: adding the component is enough to make it the scene's catalogue.
  EXPECT_EQ(SceneContext::Active().components.Get(), holder_);
  // From here on holder_ points to a destroyed component and must not be used; only the scene's
  // reference is looked at.
  dr::Object::DestroyImmediate(holder_->gameObject());
  EXPECT_EQ(SceneContext::Active().components.Get(), nullptr);
}

TEST_F(AllCarCompTest, GetCarCompFindsTheFirstRecordInListOrder) {
  EXPECT_EQ(holder_->GetCarComp(13), nullptr);  // empty catalogue
  // Id 4 appears twice to show that the earlier record wins, and -1 is an id like any other, not a
  // mark for "none".
  holder_->carCompAssets = {Record(4, "a"), Record(7, "b", Days::AllComp), Record(4, "c"),
                            Record(-1, "d")};
  ASSERT_NE(holder_->GetCarComp(4), nullptr);
  EXPECT_EQ(holder_->GetCarComp(4)->carName, "a");
  // The address is compared, not the content: the lookup returns a pointer into carCompAssets, so
  // replacing or growing that list leaves earlier results dangling.
  EXPECT_EQ(holder_->GetCarComp(7), &holder_->carCompAssets[1]);  // a record of no slot
  EXPECT_EQ(holder_->GetCarComp(-1), &holder_->carCompAssets[3]);
  EXPECT_EQ(holder_->GetCarComp(0), nullptr);
}

TEST_F(AllCarCompTest, VisualTemplatesShowTheVisualAndKeepRicherOnes) {
  CarCompAssets plain = Record(1, "p", Days::Body);
  plain.visual = "comp_test_plain";
  plain.template_ = dr::Template(plain.visual);
  CarCompAssets custom = Record(2, "c", Days::Head);
  custom.template_ = dr::Template("comp_test_custom");
  // Registered before RegisterVisualTemplates runs, since the point is that an existing builder is
  // kept. The tag shows later which builder made the object.
  dr::Template::Register("comp_test_custom", [](dr::GameObject& root) { root.tag = "Custom"; });

  AllCarComp::RegisterVisualTemplates({plain, custom});
  dr::GameObject* built = dr::Instantiate(plain.template_);
  ASSERT_NE(built, nullptr);
  // Nothing was registered under the plain name beforehand, so the sprite renderer must come from
  // RegisterVisualTemplates.
  EXPECT_NE(built->GetComponent<dr::SpriteRenderer>(), nullptr);
  dr::GameObject* kept = dr::Instantiate(custom.template_);
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(kept->tag, "Custom");
  // Without this check a builder that had been extended with a sprite, rather than kept as it was,
  // would pass.
  EXPECT_EQ(kept->GetComponent<dr::SpriteRenderer>(), nullptr);
  // Templates are registered by name through static calls, so the two names are taken back for the
  // tests that follow.
  dr::Template::Unregister("comp_test_plain");
  dr::Template::Unregister("comp_test_custom");
}

}  // namespace
