// The key script's events happen to the set as they would: what the viewer
// sees a moment later.
#include <gtest/gtest.h>

#include <string>

#include "app_fixture.h"
#include "host/script_events.h"
#include "units/MainApp/Root.h"
#include "units/MainApp/Standby.h"

namespace {

class ScriptEventsTest : public apptest::AppTest {
 protected:
  void SetUpData() override {
    if (threeD_) {
      ASSERT_TRUE(Tv().SetState("oem.38", "0"));  // a 3D panel
    }
  }
  bool threeD_ = false;
};

// Every event of a key script, played on a new set watching live TV: what it
// is seen to bring, and not before it.
TEST_F(ScriptEventsTest, EachEventReachesTheViewer) {
  struct Case {
    const char* event;
    int64_t wait;          // ms after it
    const char* seen;      // a text on screen then, or null
    bool standby = false;  // the set is in standby then
    bool threeD = false;   // played on a 3D set
    int64_t early = 0;     // ms after it, the text not yet on screen
  };
  const Case kCases[] = {
      {"update-reminder", 1000, "A software update is available. Check for it now?"},
      {"update-found", 1000, "Start the software update now?"},
      // A timer on the channel shown falls due two minutes later: the set
      // warns and the program asks, not a moment before.
      {"timer-due", 121000, "A timer recording of channel 2-1 starts soon on tuner 1. Start it now?", false, false,
       110000},
      {"recording-ends", 1000, "Recording stopped"},
      {"sleep-warning", 61000, "Sleep timer"},
      {"sleep-ends", 61000, nullptr, true},
      {"3d-signal", 1000, "3D signal detected", false, true},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.event);
    threeD_ = c.threeD;
    StartAfresh();
    Run(1000);
    if (c.seen) {
      ASSERT_FALSE(Sees(c.seen)) << SeenList();
    }
    ASSERT_TRUE(host::RunScriptEvent(c.event));
    if (c.early > 0) {
      Run(c.early);
      EXPECT_FALSE(Sees(c.seen)) << SeenList();
      Run(c.wait - c.early);
    } else {
      Run(c.wait);
    }
    if (c.seen) {
      EXPECT_TRUE(Sees(c.seen)) << SeenList();
    }
    EXPECT_EQ(App().GetStandby()->IsInStandby(), c.standby);
  }
  EXPECT_FALSE(host::RunScriptEvent("rain"));
}

}  // namespace
