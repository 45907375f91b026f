// A notice that the set raises over the Record key's choice: where the
// notice hides the button in focus, no key acts on that button until the
// notice goes (the set records nothing the viewer could not see asked for);
// a notice at the foot of the screen leaves the choice its keys; a notice
// that any key closes takes the first key only. Once the notice has gone the
// choice answers OK again. Driven from a new set's defaults by keys and the
// set's own messages through the GUI loop. A notice that comes while a locked
// channel's PIN prompt waits stands clear of it and leaves it the digits.
#include <gtest/gtest.h>

#include <string>

#include "app_fixture.h"
#include "platform/xpm/xpm_record.h"
#include "runtime/auto_object.h"
#include "platform/xpm/xpm_settings.h"
#include "strings/SkinBinWrapper.h"
#include "units/Agent/MessageAgent.h"
#include "units/Constants/Constants.h"
#include "units/Constants/MessageTypes.h"
#include "units/NonMenuSystem/DirectMessageBar.h"
#include "units/NonMenuSystem/ChannelEntry.h"
#include "units/NonMenuSystem/NonMenuSystem.h"
#include "units/ParentalLocks/PinPrompts.h"
#include "units/PersistentData/PersistentData.h"
#include "units/Record/RecordOptionsDialog.h"
#include "units/Structures/Message.h"
#include "units/Wrapper/Wrapper.h"

namespace {

class NoticeKeysTest : public apptest::AppTest {
 protected:
  // The set's own message to live TV, as the recorder and the timers send it.
  void ShowMessage(int32_t type) {
    auto* msg = kv::New<Structures::Message>();
    msg->Initialize(Constants::MSG_SHOW_MESSAGE, nullptr, type);
    kv::GetAutoObject<Agent::MessageAgent>(MainApp::MessageAgent)
        ->DispatchTo(msg, &NonMenuSystem::NonMenuSystem::StaticClass());
  }
  bool ChoiceOpen() {
    auto* d = Find<Record::RecordOptionsDialog>();
    return d && d->IsOpen();
  }
  size_t Recordings() { return Calls("XPM_RECORDING_START").size(); }
};

struct NoticeRow {
  const char* what;
  int32_t type;
  bool okRecordsAtOnce;  // the first OK under the notice starts the recording
};

TEST_F(NoticeKeysTest, ANoticeOverTheRecordChoiceLetsNoKeyActOnAButtonItHides) {
  const NoticeRow rows[] = {
      // Centred over the choice's buttons, for 4 s; it takes no key itself.
      {"the timer's channel is not valid (centred)", Constants::DirectMsgTypeInvalidTimerChannel, false},
      // At the foot of the screen, clear of the buttons.
      {"a recording stopped (at the foot)", Constants::DirectMsgTypeRecordStopped, true},
      // Centred, and any key closes it: OK only closes the notice.
      {"a timer overlaps another (any key closes it)", Constants::DirectMsgTypeTimerOverlap, false},
  };
  for (const NoticeRow& row : rows) {
    SCOPED_TRACE(row.what);
    StartAfresh();
    Run(1000);
    // A disk to record to; its question closed.
    sim::MountUsbDisk(Tv());
    Run(1000);
    Press("exit");
    Run(500);
    Press("record");
    Run(300);
    ASSERT_TRUE(ChoiceOpen()) << SeenList();
    ShowMessage(row.type);
    Run(300);
    ASSERT_NE(Find<NonMenuSystem::DirectMessageBar>(), nullptr) << SeenList();
    ClearCallLog();
    Press("ok");
    Run(300);
    EXPECT_EQ(Recordings(), row.okRecordsAtOnce ? 1u : 0u) << SeenList();
    if (row.okRecordsAtOnce) continue;
    // Whatever took that OK, the choice is still there; once the notice has
    // gone it shows whole and OK records the channel in tune.
    ASSERT_TRUE(ChoiceOpen()) << SeenList();
    for (int i = 0; i < 50 && Find<NonMenuSystem::DirectMessageBar>(); ++i) Run(100);
    EXPECT_EQ(Find<NonMenuSystem::DirectMessageBar>(), nullptr) << SeenList();
    ASSERT_TRUE(ChoiceOpen()) << SeenList();
    EXPECT_TRUE(Sees("Record this channel now")) << SeenList();
    Press("ok");
    Run(300);
    EXPECT_EQ(Recordings(), 1u) << SeenList();
  }
}

// Over a locked channel's PIN prompt, each kind of notice that comes (the
// sleep timer's warning, weak signal, the picture's own notice, the audio
// set-up's, "not available"): the notice stands clear of the prompt, which
// stays readable; the digits typed go to the prompt, never to a channel
// number, and the right PIN lifts the lock. Exit, Exit, Exit and 20 s leave
// no channel entry and no notice but the picture's own; Menu then opens the menu.
TEST_F(NoticeKeysTest, ANoticeOverALockedChannelsPromptLeavesItTheDigits) {
  struct Row {
    const char* what;
    int32_t type;  // 0: the sleep timer's warning, raised by the sleep timer itself
  };
  const Row rows[] = {
      {"the sleep timer's warning", 0},
      {"weak signal", Constants::DirectMsgTypeLowSignal},
      {"the picture's own notice", Constants::DirectMsgTypeSignalFailure},
      {"the audio set-up's notice", Constants::DirectMsgTypeAudioConfigWarning},
      {"not available", Constants::DirectMsgTypeNotAvailable},
  };
  const char* prompt = "Locked programme";
  const auto channelEntry = [this] {
    for (const apptest::OpenScreen& s : Screens())
      if (s.cls == "NonMenuSystem::ChannelEntry" && s.visible) return true;
    return false;
  };
  const auto locksState = [] {
    int32_t state = 0;
    XPM_GetParentalLocksState(&state);
    return state;
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    StartAfresh();
    Run(1000);
    kv::GetAutoObject<PersistentData::PersistentData>(MainApp::PersistentData)
        ->PutString(SkinBinWrapper::KEY_PIN, kv::String::FromUtf8("1234"));
    ASSERT_EQ(XPM_SetChannelLock(2, 2, 1), XPM_OK);
    Press("ch+");
    Run(3000);
    ASSERT_TRUE(Sees(prompt)) << SeenList();
    if (row.type == 0) {
      ASSERT_EQ(kv::GetAutoObject<Wrapper::Wrapper>(MainApp::Wrapper)->SetSleepTimer(2), 0);
      Run(61000);
    } else {
      ShowMessage(row.type);
    }
    Run(300);
    auto* notice = Find<NonMenuSystem::DirectMessageBar>();
    ASSERT_NE(notice, nullptr) << SeenList();
    auto* pin = Find<ParentalLocks::ChannelLockEnterPin>();
    ASSERT_NE(pin, nullptr) << SeenList();
    EXPECT_FALSE(notice->GetAbsoluteBounds().Intersects(pin->GetAbsoluteBounds())) << SeenList();
    EXPECT_TRUE(Sees(prompt)) << SeenList();
    Press("1");
    Press("2");
    Run(300);
    EXPECT_FALSE(channelEntry()) << SeenList();
    EXPECT_TRUE(Sees(prompt)) << SeenList();
    // The way out: nothing the digits opened, the prompt back alone.
    Press("exit", 3);
    Run(20000);
    EXPECT_FALSE(channelEntry()) << SeenList();
    Press("menu");
    Run(800);
    EXPECT_TRUE(Sees("Picture")) << SeenList();
    Press("exit");
    Run(1500);
    // The PIN typed under a notice again lifts the lock.
    ASSERT_TRUE(Sees(prompt)) << SeenList();
    if (row.type != 0) ShowMessage(row.type);
    Run(300);
    Press("1");
    Press("2");
    Press("3");
    Press("4");
    Run(500);
    EXPECT_FALSE(channelEntry()) << SeenList();
    EXPECT_FALSE(Sees(prompt)) << SeenList();
    EXPECT_EQ(locksState(), 1);
  }
}

}  // namespace
