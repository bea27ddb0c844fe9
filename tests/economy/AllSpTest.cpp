// The special-item catalogue: the shipped content, the loader's checks and the lookup.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>

#include "../engine/io/TempFolder.h"
#include "common/SceneContext.h"
#include "economy/items/AllSp.h"
#include "engine/core/ContentError.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/io/FileSystem.h"
#include "support/SourcePaths.h"

namespace {

// Read when a test runs, not at start-up, so listing the tests needs no environment.
std::string Catalogue() { return dr::test::ContentFile("economy/shop_items.json"); }

TEST(SpecialContent, HasEveryEffectIdWithAChineseTitleAnIconAndAPrice) {
  const SpecialCatalogue c = AllSp::LoadCatalogue(Catalogue());
  std::set<int> ids;
  std::set<std::string> sprites;
  for (const CenterShopItemAssets& r : c.items) {
    ids.insert(r.id);
    sprites.insert(r.sprite);
    // Titles are UTF-8: ASCII bytes stay below 0x80, while a Chinese character starts with a
    // higher one (道 with 0xE9). The cast matters because plain char may be signed, which would
    // make such a byte negative and the comparison false.
    EXPECT_TRUE(static_cast<unsigned char>(r.title[0]) >= 0x80) << r.title;
    EXPECT_FALSE(r.info.empty()) << r.id;
    EXPECT_GT(r.goldCoin, 0) << r.id;
  }
  // A set swallows repeats, so this catches a missing or an extra id but not one listed twice.
  EXPECT_EQ(ids, (std::set<int>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(sprites.size(), c.items.size()) << "each item has its own icon";
  EXPECT_EQ(c.onSale.size(), 6u);
}

class SpecialLoader : public ::testing::Test {
 protected:
  // Content the loader accepts, for the tests to change: ids run from 1 to 6 in order, so items[k]
  // has id k + 1, and an empty info is no error.
  static nlohmann::json Valid() {
    nlohmann::json items = nlohmann::json::array();
    for (int id = 1; id <= 6; ++id)
      items.push_back(
          {{"id", id}, {"title", "道具"}, {"info", ""}, {"sprite", "sp"}, {"goldCoin", id}});
    // {6, 1} stays an array: nlohmann makes an object of a braced list only when every element is
    // a pair that starts with a string.
    return {{"items", items}, {"onSale", {6, 1}}};
  }
  // Every call overwrites the same file, so the path stands for the latest json only.
  std::string Write(const nlohmann::json& json) {
    const std::string path = folder_ / "shop_items.json";
    dr::FileSystem::WriteTextAtomic(path, json.dump());
    return path;
  }
  dr::test::TempFolder folder_;
};

TEST_F(SpecialLoader, ReadsTheItemsAndTheGoodsOnSaleInOrder) {
  nlohmann::json json = Valid();
  json["items"].push_back(
      {{"id", 9}, {"title", "彩蛋"}, {"info", "x"}, {"sprite", "egg"}, {"goldCoin", 0}});
  const SpecialCatalogue c = AllSp::LoadCatalogue(Write(json));
  ASSERT_EQ(c.items.size(), 7u);
  EXPECT_EQ(c.items[6].title, "彩蛋");
  EXPECT_EQ(c.items[6].goldCoin, 0) << "a free item is allowed";
  EXPECT_EQ(c.onSale, (std::vector<int>{6, 1}));
}

TEST_F(SpecialLoader, BadContentIsRefusedNamingEntryAndField) {
  // spoil damages one thing and message is the part of the error text expected for it. Indexes
  // count from zero: erase(3) removes id 4, and the 8 pushed behind 6 and 1 is onSale[2].
  struct Case {
    std::function<void(nlohmann::json&)> spoil;
    std::string message;
  } cases[] = {
      {[](auto& j) { j["items"][2]["title"] = ""; }, "items[2]: title: is empty"},
      {[](auto& j) { j["items"][0]["sprite"] = ""; }, "items[0]: sprite: is empty"},
      {[](auto& j) { j["items"][1]["goldCoin"] = -1; }, "items[1]: goldCoin: must not be negative"},
      {[](auto& j) { j["items"][5]["id"] = 1; }, "items[5]: id: 1 is used twice"},
      {[](auto& j) { j["items"].erase(3); }, "items: id 4 is missing"},
      {[](auto& j) { j["onSale"].push_back(8); }, "onSale[2]: id 8 is not in items"},
      {[](auto& j) { j["items"][0]["goldCoin"] = "ten"; }, "goldCoin"},
  };
  for (const Case& c : cases) {
    // Built anew for each case, so that one case's damage does not reach the next.
    nlohmann::json json = Valid();
    c.spoil(json);
    const std::string path = Write(json);
    try {
      AllSp::LoadCatalogue(path);
      ADD_FAILURE() << "accepted: " << c.message;
    } catch (const dr::ContentError& e) {
      EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
  EXPECT_THROW(AllSp::LoadCatalogue(folder_ / "none.json"), dr::ContentError);
}

TEST(AllSpHolder, RegistersAndFindsTheFirstRecordOfAnId) {
  dr::Engine::Get().Reset();
  auto* holder = dr::GameObject::Create("AllSp")->AddComponent<AllSp>();
  EXPECT_EQ(SceneContext::Active().items.Get(), holder);
  // Assigned directly, past LoadCatalogue, which would refuse the repeated id 5.
  holder->carCompAssets = {{5, "燃料罐", "", "a", 15}, {5, "又一个", "", "b", 1}};
  ASSERT_NE(holder->GetById(5), nullptr);
  EXPECT_EQ(holder->GetById(5)->title, "燃料罐");
  EXPECT_EQ(holder->GetById(7), nullptr);
  // Takes effect at once, without a frame; holder must not be used after it.
  dr::Object::DestroyImmediate(holder->gameObject());
  EXPECT_EQ(SceneContext::Active().items.Get(), nullptr);
  dr::Engine::Get().Reset();
}

}  // namespace
