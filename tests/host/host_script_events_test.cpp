// The key script's events happen to the set as they would: what the viewer
// sees a moment later.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "app_fixture.h"
#include "host/script_events.h"
#include "media_writer.h"
#include "platform/psl/psl.h"
#include "platform/xpm/xpm_record.h"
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

// The events where the set is not on live TV's first tuner: played after a
// viewer's keys (one a word; "wait N" lets N ms go by, "disk" plugs the
// USB disk in, "stick" plugs a folder with a photo), then the keys that follow, each case on a new set.
// A timer is the one a viewer would make on the channel and tuner shown, and
// from a media screen on the TV channel shown last; and the set asks first
// and then records it. A sleep timer's event on a set that is off does
// nothing: the set wakes with the keys answered.
TEST_F(ScriptEventsTest, EventsComeAsTheyWouldWhereverTheViewerIs) {
  struct Case {
    const char* name;
    const char* before;  // the viewer's keys before the event
    const char* event;
    const char* after;   // after the event (its wait included)
    const char* seen;    // on screen then, or null
    int recordsOn = -1;  // the tuner (0 or 1) the set then records on, or none
  };
  const Case kCases[] = {
      // TV 2 switched to cable in Menu > Channels, TV on the antenna.
      {"a timer on TV 2 on cable",
       "input wait 500 down ok wait 3000 menu wait 1000 down wait 500 down wait 500 right wait 500 down wait 300 down "
       "wait 300 right wait 500 down ok wait 500 exit wait 3000",
       "timer-due", "wait 121000", "A timer recording of channel 15-1 starts soon on tuner 2. Start it now?"},
      // Yes: the set records it on the second tuner (on the antenna's map
      // it refused 15-1).
      {"TV 2's timer records",
       "disk input wait 500 down ok wait 3000 menu wait 1000 down wait 500 down wait 500 right wait 500 down wait 300 down "
       "wait 300 right wait 500 down ok wait 500 exit wait 3000",
       "timer-due", "wait 121000 ok wait 3000", nullptr, 1},
      {"a timer from the photo list", "stick wait 2000 ok wait 1500 ok wait 3000", "timer-due", "wait 121000",
       "A timer recording of channel 2-1 starts soon on tuner 1. Start it now?"},
      {"the sleep timer's end on a set that is off", "power wait 3000", "sleep-ends", "wait 61000 power wait 3000 menu wait 1500",
       "Picture"},
      {"its warning on a set that is off", "power wait 3000", "sleep-warning", "wait 61000 power wait 3000 menu wait 1500",
       "Picture"},
  };
  const std::filesystem::path stick = kvtest::FreshTestDir("events-stick");
  media_writer::WriteBytes((stick / "sea.jpg").string(), media_writer::Jpeg(320, 180, 0x103060, 0x60A0E0));
  const auto play = [&](const char* keys) {
    std::istringstream in(keys);
    for (std::string word; in >> word;) {
      if (word == "wait") {
        int64_t ms = 0;
        in >> ms;
        Run(ms);
      } else if (word == "disk") {
        sim::MountUsbDisk(Tv());
        Settle();
      } else if (word == "stick") {
        ASSERT_GT(psl::PlugFolder(stick.string()), 0);
        Settle();
      } else {
        Press(word);
      }
    }
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    StartAfresh();
    Run(1000);
    play(c.before);
    ASSERT_TRUE(host::RunScriptEvent(c.event));
    play(c.after);
    if (c.seen) {
      EXPECT_TRUE(Sees(c.seen)) << SeenList();
    }
    if (c.recordsOn >= 0) {
      int32_t state = 0;
      EXPECT_EQ(XPM_Get_TV_State(c.recordsOn, &state), XPM_OK);
      EXPECT_EQ(state, XPM_TV_STATE_RECORD) << "the set records on tuner " << c.recordsOn + 1;
    }
  }
  kvtest::RemoveTestDir(stick);
}

}  // namespace
