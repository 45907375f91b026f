// One screen in front: what the viewer sees and what the set records when
// something arrives while a question waits for its answer (the timer's, the
// update's, the reminder, the media player's) or while a software update
// runs and shows its result. From a new set's defaults with a disk, through
// the set's own events and the remote's keys: a moment after the arrival,
// then once what stood has ended by its answer or its own time-out.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "host/script_events.h"
#include "media_fixture.h"
#include "platform/sim/sim_tv_state.h"
#include "platform/xpm/xpm_record.h"
#include "platform/xpm/xpm_settings.h"
#include "runtime/auto_object.h"
#include "runtime/clock.h"
#include "units/Agent/MessageAgent.h"
#include "units/Constants/Constants.h"
#include "units/Constants/MessageTypes.h"
#include "units/NonMenuSystem/NonMenuSystem.h"
#include "units/Structures/Message.h"

namespace {

constexpr const char* kTimerText = "Start it now?";
constexpr const char* kUpdateText = "Start the software update now?";
constexpr const char* kReminderText = "A software update is available";
constexpr const char* kStickText = "Open the media player?";
constexpr const char* kUpdatingText = "Updating the TV software";
constexpr const char* kFailedText = "The update failed";
// A timer stored by the "timer-due" event falls due this long after.
constexpr int64_t kTimerLead = 121000;

enum class Stand { Timer, Update, Reminder, Stick, Updating, Failed };
enum class Arrive { Timer, Update, Reminder, ThreeD, Stick, Sleep, Notice, Standby };

struct FrontRow {
  Stand stand;
  Arrive arrive;
  std::vector<const char*> seenNow;     // a moment after the arrival
  std::vector<const char*> hiddenNow;   // not readable then
  std::vector<const char*> end;         // the keys that end what stands; none: its time-out
  int64_t endWait;                      // then this long
  std::vector<const char*> seenAfter;   // what comes once what stood has gone
  size_t timerRecordings;               // XPM_RECORDING_START the set received in all
};

class FrontRuleTest : public listtest::MediaTest {
 protected:
  void SetUpData() override {
    listtest::MediaTest::SetUpData();
    if (threeD_) {
      ASSERT_TRUE(Tv().SetState("oem.38", "0"));  // a 3D panel
    }
  }
  void Event(const char* name) { ASSERT_TRUE(host::RunScriptEvent(name)) << name; }
  // The same timer on the other tuner (a source other than 0), due with it.
  void TimerOnTheOtherTuner() {
    XPM_TimerRecord t{};
    ASSERT_EQ(XPM_GetTimer(sim::kFirstTimerId, &t), XPM_OK);
    t.source = 1;
    ASSERT_EQ(XPM_SetTimer(sim::kFirstTimerId + 1, t), XPM_OK);
  }
  void Notice(int32_t type) {
    auto* msg = kv::New<Structures::Message>();
    msg->Initialize(Constants::MSG_SHOW_MESSAGE, nullptr, type);
    kv::GetAutoObject<Agent::MessageAgent>(MainApp::MessageAgent)->Dispatch(msg);
  }
  // The update found, answered Yes: its screen runs.
  void StartUpdate() {
    Event("update-found");
    Run(1000);
    Press("right");
    Press("ok");
    Run(500);
  }
  // `stored`: the timer that stands is stored already.
  void SetUpStanding(Stand s, bool stored) {
    switch (s) {
      case Stand::Timer: if (!stored) Event("timer-due"); break;
      case Stand::Update: Event("update-found"); break;
      case Stand::Reminder: Event("update-reminder"); break;
      case Stand::Stick: Plug("stick"); break;
      case Stand::Updating: StartUpdate(); break;
      case Stand::Failed: StartUpdate(); Run(8000); break;
    }
    Run(s == Stand::Timer ? kTimerLead : s == Stand::Updating ? 0 : 1500);
  }
  void Arrival(Arrive a) {
    switch (a) {
      case Arrive::Timer: break;  // stored before what stands, due now
      case Arrive::Update: Event("update-found"); break;
      case Arrive::Reminder: Event("update-reminder"); break;
      case Arrive::ThreeD: Event("3d-signal"); break;
      case Arrive::Stick: Plug("stick"); break;
      case Arrive::Sleep: Event("sleep-warning"); break;
      case Arrive::Notice: Notice(Constants::DirectMsgTypeRecordStopped); break;
      case Arrive::Standby: Press("power"); break;
    }
  }
  size_t RecordingFiles() {
    size_t n = 0;
    const std::filesystem::path disk = Tv().TargetPath(sim::kUsbMountPoint);
    if (std::filesystem::is_directory(disk))
      for (const auto& e : std::filesystem::directory_iterator(disk)) n += e.path().filename().string().starts_with("REC_");
    return n;
  }
  bool threeD_ = false;
};

TEST_F(FrontRuleTest, WhatArrivesWhileAQuestionWaitsOrAnUpdateRunsNeverTakesItsPlace) {
  const FrontRow rows[] = {
      // The timer's question: what arrives waits for its 15 s (or its answer).
      {Stand::Timer, Arrive::Update, {kTimerText}, {kUpdateText}, {}, 16000, {kUpdateText}, 1},
      {Stand::Timer, Arrive::Reminder, {kTimerText}, {kReminderText}, {"ok"}, 1000, {kReminderText}, 1},
      {Stand::Timer, Arrive::Stick, {kTimerText}, {kStickText}, {}, 16000, {kStickText}, 1},
      {Stand::Timer, Arrive::ThreeD, {kTimerText}, {"3D"}, {}, 16000, {"3D"}, 1},
      {Stand::Timer, Arrive::Sleep, {kTimerText}, {}, {}, 16000, {}, 1},
      // Two timers due at once on both tuners: the second asks after the first, about its own timer.
      {Stand::Timer, Arrive::Timer, {kTimerText}, {}, {}, 16000, {"on tuner 2. Start it now?"}, 1},
      // A notice stands apart; the question keeps its keys (No cancels the timer).
      {Stand::Timer, Arrive::Notice, {kTimerText, "Recording stopped"}, {}, {"back"}, 1000, {"Recording stopped"}, 0},
      // Standby answers it as its time-out does: the timer records.
      {Stand::Timer, Arrive::Standby, {}, {kTimerText}, {}, 1000, {}, 1},
      // The update's questions and the media player's have no time-out a timer could wait for.
      {Stand::Update, Arrive::Timer, {kTimerText}, {kUpdateText}, {}, 16000, {}, 1},
      {Stand::Reminder, Arrive::Timer, {kTimerText}, {kReminderText}, {}, 16000, {}, 1},
      {Stand::Stick, Arrive::Timer, {kTimerText}, {kStickText}, {}, 16000, {}, 1},
      {Stand::Reminder, Arrive::Update, {kReminderText}, {kUpdateText}, {"exit"}, 1000, {kUpdateText}, 0},
      {Stand::Stick, Arrive::Reminder, {kStickText}, {kReminderText}, {"exit"}, 1000, {kReminderText}, 0},
      // A running update stays until its result shows.
      {Stand::Updating, Arrive::ThreeD, {kUpdatingText}, {"3D"}, {}, 8000, {kFailedText}, 0},
      {Stand::Updating, Arrive::Update, {kUpdatingText}, {kUpdateText}, {}, 8000, {kFailedText}, 0},
      // Its result is not covered by the next question, nor the question by it; a timer
      // due cannot wait for it.
      {Stand::Failed, Arrive::Update, {kFailedText}, {kUpdateText}, {"exit"}, 1000, {kUpdateText}, 0},
      {Stand::Failed, Arrive::Timer, {kTimerText}, {kFailedText}, {}, 16000, {}, 1},
  };
  for (const FrontRow& row : rows) {
    SCOPED_TRACE("stands " + std::to_string(static_cast<int>(row.stand)) + ", arrives " +
                 std::to_string(static_cast<int>(row.arrive)));
    threeD_ = row.arrive == Arrive::ThreeD;
    StartAfresh();
    Run(1000);
    sim::MountUsbDisk(Tv());
    Run(1000);
    Press("exit");  // the question the new disk raises
    Run(500);
    WriteStick("stick", {"a.jpg"});
    // A timer that arrives is stored first, to fall due while the other stands.
    const int64_t start = kv::GetClock().Now();
    if (row.arrive == Arrive::Timer) {
      Event("timer-due");
      if (row.stand == Stand::Timer) TimerOnTheOtherTuner();
    }
    SetUpStanding(row.stand, row.arrive == Arrive::Timer);
    if (row.arrive == Arrive::Timer && row.stand != Stand::Timer) Run(start + kTimerLead - kv::GetClock().Now());
    ClearCallLog();
    Arrival(row.arrive);
    Run(1000);
    for (const char* text : row.seenNow) EXPECT_TRUE(Sees(text)) << text << "\n" << SeenList();
    for (const char* text : row.hiddenNow) EXPECT_FALSE(Sees(text)) << text << "\n" << SeenList();
    for (const char* key : row.end) {
      Press(key);
      Run(300);
    }
    Run(row.endWait);
    for (const char* text : row.seenAfter) EXPECT_TRUE(Sees(text)) << text << "\n" << SeenList();
    if (row.stand == Stand::Timer && row.arrive == Arrive::Timer) {
      // The second timer's question ends by its own time-out too: both record.
      Run(16000);
      EXPECT_EQ(Calls("XPM_RECORDING_START").size(), 2u);
      EXPECT_EQ(RecordingFiles(), 2u);
    } else {
      EXPECT_EQ(Calls("XPM_RECORDING_START").size(), row.timerRecordings);
      EXPECT_EQ(RecordingFiles(), row.timerRecordings) << "a timer recorded on the disk";
    }
  }
}

}  // namespace
