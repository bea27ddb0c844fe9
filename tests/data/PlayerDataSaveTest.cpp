// The player record through the save store: every stored field survives a
// save and load, and a file that lacks keys keeps the new-game values.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "../engine/io/TempFolder.h"
#include "common/JsonUtil.h"
#include "data/AllCarComp.h"
#include "data/PlayerData.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/io/FileSystem.h"
#include "support/SourcePaths.h"

namespace {

class PlayerDataSaveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dr::Engine::Get().Reset();
    dr::FileSystem::SetDataFolder(folder_.Path());
    JsonUtil::instance().Init();
    dr::FileSystem::CreateDirectories(JsonUtil::instance().persistentDataPath);
  }
  void TearDown() override { dr::Engine::Get().Reset(); }

  // A record in which every stored field differs from the new game.
  static PlayerData Played() {
    PlayerData d;
    d.version = 2;
    d.space = PlayerData::PositionText({1.25f, -30.5f, 0});
    d.hartLife = 55.5;
    d.hartLifeMax = 120;
    d.maxDeep = -42;
    d.chuanSongData = {{"门1", "(3.00, -4.00, 0.00)", ChuanSongStatus::Used},
                       {"门2", "", ChuanSongStatus::UnUsed}};
    d.life = 12.25;
    d.lifeMax = 130;
    d.oli = 0.1;
    d.oliMax = 1.0 / 3;
    d.itemMax = 17;
    d.flyForce = 0.3;
    d.runSpeed = 1.5;
    d.atk = 2.25;
    d.def = 3;
    d.decOli = -0.7;
    d.coin = -20;  // repairs may overdraw
    d.goldCoin = 9;
    d.ores = {{1, 4}, {3, 2}};
    d.carComp = {{13, "head_basic", 5}, {2, "body_reinforced", 3}};
    d.sps = {{1, 2}};
    d.headCompId = 14;
    d.flyCompId = 7;
    d.tailCompId = 19;
    d.bodyCompId = 2;
    d.footCompId = 10;
    d.activeTaskIndex = 3;
    d.wreckReset = true;
    return d;
  }
  dr::test::TempFolder folder_;
};

TEST_F(PlayerDataSaveTest, SaveAndLoadKeepEveryStoredField) {
  const PlayerData saved = Played();
  // The fixture must change every key, or the round trip proves nothing for it.
  const auto played = nlohmann::json::parse(dr::ToJson(saved));
  const auto fresh = nlohmann::json::parse(dr::ToJson(PlayerData()));
  for (const auto& item : played.items()) EXPECT_NE(item.value(), fresh[item.key()]) << item.key();

  JsonUtil::instance().Save("Player_data", saved);
  const std::string text = *dr::FileSystem::ReadText(JsonUtil::instance().JsonPath("Player_data"));
  EXPECT_NE(text.find(R"x({"index":"门1","space":"(3.00, -4.00, 0.00)","status":0})x"),
            std::string::npos);
  std::optional<PlayerData> loaded = JsonUtil::instance().Load<PlayerData>("Player_data");
  ASSERT_TRUE(loaded.has_value());
  EXPECT_EQ(dr::ToJson(*loaded), dr::ToJson(saved));
  EXPECT_EQ(loaded->oliMax, 1.0 / 3);
  EXPECT_EQ(loaded->chuanSongData[1].status, ChuanSongStatus::UnUsed);

  // Run-time references are not stored: they come back with Init.
  EXPECT_TRUE(loaded->PlayerCarComp.empty());
  EXPECT_EQ(loaded->headComp, nullptr);
  auto* holder = dr::GameObject::Create("AllCarComp")->AddComponent<AllCarComp>();
  holder->carCompAssets =
      AllCarComp::LoadCatalogue(dr::test::ContentFile("economy/components.json"));
  loaded->Init();
  ASSERT_NE(loaded->headComp, nullptr);
  EXPECT_EQ(loaded->headComp->id, 14);
  EXPECT_EQ(loaded->carComp.size(), 2u);  // owned list kept as saved
}

TEST_F(PlayerDataSaveTest, MissingKeysKeepTheNewGameValues) {
  // A file from before tasks existed: every key but activeTaskIndex.
  nlohmann::ordered_json old = nlohmann::ordered_json::parse(dr::ToJson(Played()));
  old.erase("activeTaskIndex");
  dr::FileSystem::WriteTextAtomic(JsonUtil::instance().JsonPath("Player_data"), old.dump());
  std::optional<PlayerData> loaded = JsonUtil::instance().Load<PlayerData>("Player_data");
  ASSERT_TRUE(loaded.has_value());
  EXPECT_EQ(loaded->activeTaskIndex, 0);
  EXPECT_EQ(loaded->coin, -20);

  // Only a few keys (and one the game does not know): the rest are new-game values.
  std::optional<PlayerData> sparse =
      dr::ParseRecord<PlayerData>(R"({"coin":7,"ores":[{"id":2}],"future":true})");
  ASSERT_TRUE(sparse.has_value());
  PlayerData expected;
  expected.coin = 7;
  expected.ores = {{2, 0}};
  EXPECT_EQ(dr::ToJson(*sparse), dr::ToJson(expected));
  EXPECT_EQ(dr::ToJson(*dr::ParseRecord<PlayerData>("{}")), dr::ToJson(PlayerData()));
}

TEST_F(PlayerDataSaveTest, AFileWithAWrongTypeIsRefusedWhole) {
  dr::FileSystem::WriteTextAtomic(JsonUtil::instance().JsonPath("Player_data"),
                                  R"({"coin":9,"carComp":[{"id":1,"carName":"b","level":"x"}]})");
  try {
    JsonUtil::instance().Load<PlayerData>("Player_data");
    ADD_FAILURE() << "accepted";
  } catch (const dr::RecordError& e) {
    EXPECT_EQ(e.Error().key, "carComp[0].level");
  }
}

}  // namespace
