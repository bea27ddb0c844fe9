// The game's screens played through the real binary: what the back key
// closes, and that nothing on screen covers anything else.
#include "GameRun.h"

namespace {

using e2e::json;

class ScreensE2ETest : public e2e::GameRun {};

// The rig parked at the base with gold to spend.
constexpr const char* kAtBase =
    R"j({"version":2,"life":120,"oli":150,"coin":100,"goldCoin":50,"hartLife":100,
        "space":"(14.50, 0.45, 0.00)"})j";

TEST_F(ScreensE2ETest, TheBackKeyClosesTheTopmostDialogOrPanelBeforeTheMenuOpens) {
  WriteSave("Player_data", kAtBase);
  auto r = Run(Script("screens_back.txt"), Quick());
  ASSERT_EQ(r.status, 0) << r.err;
  struct Step {
    const char* dump;
    size_t dialogs;
    std::vector<std::string> panels;
    bool paused;
  } steps[] = {
      {"asked.json", 1, {"StorePanel"}, false},
      {"dialog_closed.json", 0, {"StorePanel"}, false},
      {"store_closed.json", 0, {}, false},
      {"east_bare.json", 0, {}, false},
      {"menu.json", 0, {}, true},
      {"menu_closed.json", 0, {}, false},
  };
  for (const Step& s : steps) {
    json d = Dump(s.dump);
    EXPECT_EQ(d["dialogs"].size(), s.dialogs) << s.dump;
    EXPECT_EQ(Strings(d["panels"]), s.panels) << s.dump;
    EXPECT_EQ(d["paused"], s.paused) << s.dump;
  }
  EXPECT_EQ(Dump("store_closed.json")["player"]["goldCoin"], 50) << "closing is no purchase";
}

}  // namespace
