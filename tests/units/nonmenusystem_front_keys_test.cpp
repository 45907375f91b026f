// Who holds the keys: the screen drawn in front, and a screen behind it
// never moves while it stands there. One table: what stands in front, the
// keys pressed, what the viewer sees a moment later (which screens show,
// which texts read whole), and the way on once it has gone. From a new set's
// defaults, driven by keys and the set's own events through the GUI loop.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "app_fixture.h"
#include "platform/xpm/xpm_record.h"
#include "platform/xpm/xpm_event_ids.h"
#include "platform/xpm/xpm_settings.h"
#include "runtime/auto_object.h"
#include "strings/SkinBinWrapper.h"
#include "units/PersistentData/PersistentData.h"

namespace {

constexpr const char* kPrompt = "Locked programme";
constexpr const char* kEntry = "NonMenuSystem::ChannelEntry";

class FrontKeysTest : public apptest::AppTest {
 public:
  void SetUpData() override {
    if (threeD_) {
      ASSERT_TRUE(Tv().SetState("oem.38", "0"));  // a 3D panel
    }
  }

  // --- What comes to stand in front ----------------------------------------
  // The PIN set, channel 2-2 locked and tuned: its prompt waits.
  void LockedChannel() {
    kv::GetAutoObject<PersistentData::PersistentData>(MainApp::PersistentData)
        ->PutString(SkinBinWrapper::KEY_PIN, kv::String::FromUtf8("1234"));
    ASSERT_EQ(XPM_SetChannelLock(2, 2, 1), XPM_OK);
    Press("ch+");
    Run(3000);
    ASSERT_TRUE(Sees(kPrompt)) << SeenList();
  }
  void ReminderOverPrompt() {
    LockedChannel();
    Inject(XPM_EVT_UBN_UPDATE_REMIND, nullptr, 0);
    Run(1000);
  }
  void VolumeBarOverPrompt() {
    LockedChannel();
    Press("vol+");
    Run(300);
  }
  void ThreeDChoiceOverMenu() {
    Press("menu");
    Run(1500);
    Press("3d");
    Run(500);
    ASSERT_TRUE(Sees("3D mode selection")) << SeenList();
  }
  // Timeshift running, the quick menu's Picture settings page on its
  // "Enhance colour" row.
  void QuickPictureSettings() {
    sim::MountUsbDisk(Tv());
    Run(1000);
    for (const char* key : {"exit", "red", "ok", "quick", "ok"}) {
      Press(key);
      Run(1000);
    }
    Press("down", 6);
    Run(300);
    ASSERT_TRUE(Sees("Picture settings")) << SeenList();
  }

  // A screen of that class shows (names with "::"), or a text reads whole.
  bool Shows(std::string_view what) {
    if (what.find("::") == std::string_view::npos) return Sees(what);
    for (const apptest::OpenScreen& s : Screens())
      if (s.cls == what && s.visible) return true;
    return false;
  }

  bool threeD_ = false;
};

struct Step {
  std::vector<const char*> keys;
  int64_t wait;                    // ms after the keys
  std::vector<const char*> shown;  // screens (with "::") or texts seen then
  std::vector<const char*> gone;   // neither shows
};

struct Row {
  const char* front;
  void (FrontKeysTest::*bring)();
  bool threeD;
  std::vector<Step> steps;
};

TEST_F(FrontKeysTest, TheScreenInFrontHoldsTheKeys) {
  const Row rows[] = {
      // The reminder closed the prompt (the same layer); the digits are no
      // channel number. Back answers it, the prompt is back and takes the PIN.
      {"the update reminder over a locked channel's prompt", &FrontKeysTest::ReminderOverPrompt, false,
       {{{"1", "2"}, 300, {"NonMenuSystem::ConfirmMultiOptionDialog"}, {kEntry}},
        {{"3", "4"}, 9000, {}, {kEntry}},
        {{"back"}, 1000, {kPrompt}, {kEntry, "NonMenuSystem::ConfirmMultiOptionDialog"}},
        {{"1", "2", "3", "4"}, 500, {}, {kPrompt, kEntry}}}},
      // The volume bar stands over the prompt: the digits are dropped.
      {"the volume bar over a locked channel's prompt", &FrontKeysTest::VolumeBarOverPrompt, false,
       {{{"1", "2"}, 300, {"NonMenuSystem::CommonVolumeBar"}, {kEntry}},
        {{}, 6000, {kPrompt}, {kEntry, "NonMenuSystem::CommonVolumeBar"}},
        {{"1", "2", "3", "4"}, 500, {}, {kPrompt, kEntry}}}},
      // The 3D key's choice over the menu: the menu's column stays on
      // Picture, Right does not enter its page, OK opens nothing of it.
      {"the 3D choice over the menu, used", &FrontKeysTest::ThreeDChoiceOverMenu, true,
       {{{"down", "down"}, 500, {"3D mode selection", "MenuSystem::VidiPictureMenu"}, {"MenuSystem::VidiChannelsMenu"}},
        {{"right"}, 500, {"3D mode selection"}, {"MenuSystem::VidiChannelsMenu"}},
        {{"ok"}, 1000, {}, {"Channels::ChannelOptionDialog", "3D mode selection"}}}},
      // Then left alone, it goes at its time-out; the next key is answered.
      {"the 3D choice over the menu, left", &FrontKeysTest::ThreeDChoiceOverMenu, true,
       {{{"down"}, 300, {"3D mode selection", "MenuSystem::VidiPictureMenu"}, {"MenuSystem::VidiAudioMenu"}},
        {{}, 6500, {}, {"3D mode selection"}},
        {{"menu"}, 1500, {"MenuSystem::VidiMainMenu"}, {}}}},
      // Pause over the quick menu's page: the page closes, the timeshift
      // status shows alone, and Right and Up bring nothing back.
      {"the quick menu's Picture settings page", &FrontKeysTest::QuickPictureSettings, false,
       {{{"pause"}, 500, {"Record::TimeshiftStatusDialog", "Metro HD"}, {"Picture settings"}},
        {{"right", "up"}, 300, {}, {"Picture settings", "Enhance colour"}}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.front);
    threeD_ = row.threeD;
    StartAfresh();
    Run(1000);
    (this->*row.bring)();
    int n = 0;
    for (const Step& step : row.steps) {
      SCOPED_TRACE("step " + std::to_string(++n));
      for (const char* key : step.keys) Press(key);
      Run(step.wait);
      for (const char* what : step.shown) EXPECT_TRUE(Shows(what)) << what << "\n" << SeenList();
      for (const char* what : step.gone) EXPECT_FALSE(Shows(what)) << what << "\n" << SeenList();
    }
  }
}

}  // namespace
