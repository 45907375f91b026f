// Timers and the set's clock, through the whole system by keys: a timer
// made from the guide records its programme whatever the clock is set to
// afterwards, in every menu language; a timer set by hand falls due on its
// minute after the clock is set and leaves the list once it has recorded;
// a timer in the time of another is stored, or its refusal is on screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sim/sim_guide.h"
#include "platform/xpm/xpm_record.h"
#include "record_support.h"
#include "units/NonMenuSystem/DateTimeDialog.h"
#include "units/NonMenuSystem/OptionDialogs.h"
#include "units/Record/RecordListScreens.h"

namespace {

using Record::RecordedShowsDialog;
using Record::ScheduledRecordDialog;

class RecordClockTest : public recordtest::RecordTest {
 protected:
  // A new set with a disk, in the menu language `language`.
  void NewSetWithADisk(int32_t language) {
    StartAfresh();
    sim::MountUsbDisk(Tv());
    Settle();
    Press("exit");  // the question the new disk raises
    Skin()->SetMenuLanguage(language);
    Settle();
  }
  // The programme after the one on now on the channel shown (2-1).
  sim::GuideEvent NextProgramme() { return sim::GuideEvents(2, 1, Tv().Tv().NetworkTime(), 2).at(1); }
  // Guide, the next programme, OK: the timer editor; Done.
  void GuideTimerOnTheNextProgramme() {
    Press("guide");
    Run(1000);
    Press("right");
    Press("down");
    Press("ok");
    Settle();
    Press("down");
    Press("ok");
    Settle();
    Press("exit");
    Settle();
  }
  // The date-and-time dialog: the automatic update off, then these keys in
  // the time editor (it opens on the hour; Right steps to the minute).
  void SetClockBy(const std::vector<std::string>& keys) {
    Nms()->Open(&NonMenuSystem::DateTimeDialog::StaticClass());
    Settle();
    Press("ok");
    Press("up");
    Press("right");
    Press("ok");
    for (const std::string& key : keys) Press(key);
    Press("back");
    Press("exit");
    Settle();
  }
  // Runs until `seconds` of network time after `at`.
  void RunTo(int64_t at, int64_t seconds) { Run((at + seconds - Tv().Tv().NetworkTime()) * 1000); }
};

// Evening News airs at 20:30 on a new set's clock (19:00 when it starts).
// Its timer is made in the guide; then the clock is set by hand. The set
// records Evening News and nothing else, at the time the clock now gives
// it, and the timer list and the recorded list both show that time.
TEST_F(RecordClockTest, AGuideTimerRecordsItsProgrammeWhateverTheClockIsSetTo) {
  struct Step {
    const char* what;
    std::vector<std::string> keys;  // in the time editor
    const char* shown;              // the programme's start on the set's clock then
  };
  const Step kSteps[] = {
      {"the clock left alone", {}, "20:30"},
      {"an hour on", {"up"}, "21:30"},
      {"67 minutes on", {"up", "right", "up", "up", "up", "up", "up", "up", "up"}, "21:37"},
      {"two hours back", {"down", "down"}, "18:30"},
  };
  for (const int32_t language : {0, 1, 2}) {
    for (const Step& step : kSteps) {
      SCOPED_TRACE(std::string(step.what) + ", language " + std::to_string(language));
      NewSetWithADisk(language);
      const sim::GuideEvent news = NextProgramme();
      ASSERT_EQ(news.title, "Evening News");
      GuideTimerOnTheNextProgramme();
      if (!step.keys.empty()) SetClockBy(step.keys);
      ScheduledRecordDialog* timers = OpenFromRecordMenu<ScheduledRecordDialog>();
      ASSERT_NE(timers, nullptr);
      EXPECT_TRUE(Sees("Evening News") && Sees(step.shown)) << SeenList();
      Press("exit");
      RunTo(news.start + news.duration, 120);
      // The set recorded that programme, once.
      int32_t ids[4] = {};
      int32_t count = 0;
      ASSERT_EQ(DB_Get_Recorded_Show_IDs(ids, 4, &count), DB_OK);
      ASSERT_EQ(count, 1);
      DB_RecordedEntry shown{};
      ASSERT_EQ(DB_Get_Recorded_Show(ids[0], &shown), DB_OK);
      EXPECT_EQ(shown.eventId, news.id);
      EXPECT_LT(shown.start - news.start, 60);
      RecordedShowsDialog* recorded = OpenFromRecordMenu<RecordedShowsDialog>();
      ASSERT_NE(recorded, nullptr);
      EXPECT_TRUE(Sees("Evening News") && Sees(step.shown)) << SeenList();
      Press("exit");
    }
  }
  Skin()->SetMenuLanguage(0);
}

// A one-time timer set by hand for 20:10, then the clock set 67 minutes on
// (19:00 to 20:07): the timer falls due at 20:10 on the clock, not minutes
// late; once it has recorded, it leaves the list and its id is free again.
TEST_F(RecordClockTest, ATimerSetByHandFallsDueOnItsMinuteAndLeavesTheListOnceItHasRecorded) {
  NewSetWithADisk(0);
  Record::RecordTimerDialog* e = OpenEditorFromMenu();
  ASSERT_NE(e, nullptr);
  const int32_t id = Skin()->OnGetActiveTimerId();
  Press("ok");  // Active
  ASSERT_TRUE(FocusBy("up", &e->InputButton));
  Press("left");
  Press("ok");  // the repeat type's choices: two rows down to "Once"
  Press("down", 2);
  Press("ok");
  Settle();
  ASSERT_EQ(Focused(), &e->TypeButton);
  Press("up");
  Press("right");
  Press("ok");  // the time editor: 08 PM, then ten minutes on
  Press("up");
  Press("right");
  for (int i = 0; i < 10; ++i) Press("up");
  Press("back");
  ASSERT_TRUE(FocusBy("down", &e->DoneButton));
  Press("ok");
  Settle();
  ASSERT_EQ(Editor(), nullptr) << SeenList();
  Press("exit");  // the record menu it came back to
  const int64_t set = Tv().Tv().NetworkTime();
  SetClockBy({"up", "right", "up", "up", "up", "up", "up", "up", "up"});
  ClearCallLog();
  // 20:07 and some seconds on the clock: nothing before 20:10, the recording
  // at 20:10 (and the quarter minute of the question before it starts).
  const int64_t due = set + 3 * 60 - (set % 60);
  RunTo(due, -30);
  EXPECT_TRUE(Calls("XPM_RECORDING_START").empty());
  RunTo(due, 45);
  EXPECT_EQ(Calls("XPM_RECORDING_START").size(), 1u);
  RunTo(due, 3600 + 120);
  ScheduledRecordDialog* timers = OpenFromRecordMenu<ScheduledRecordDialog>();
  ASSERT_NE(timers, nullptr);
  EXPECT_EQ(timers->List.GetItemsNum(), 0);
  EXPECT_FALSE(Sees("20:10")) << SeenList();
  int32_t free = -1;
  ASSERT_EQ(DB_Get_TimerId(&free), XPM_OK);
  EXPECT_EQ(free, id);
}

// A timer by hand from 19:00 for two hours, made after a guide timer on
// Evening News (20:30): switched off, the guide timer holds no time, nor
// does one whose recording the power cut; a refusal of the recording
// database is on screen with the editor open, as the set's own is.
TEST_F(RecordClockTest, ATimerInTheTimeOfAnotherIsStoredOrItsRefusalIsOnScreen) {
  enum class Before { kNothing, kGuideTimerOff, kPowerCut, kSchedulerConflict, kSchedulerFails, kNewTimerOn };
  struct Row {
    const char* what;
    Before before;
    const char* refusal;  // on screen, or null: the timer is stored
  };
  const Row kRows[] = {
      {"the guide timer on, the new one off", Before::kNothing, nullptr},
      {"the guide timer switched off", Before::kGuideTimerOff, nullptr},
      {"the guide timer's recording cut by the power", Before::kPowerCut, nullptr},
      {"the scheduler finds an overlap", Before::kSchedulerConflict, "This recording overlaps another one"},
      {"the scheduler fails", Before::kSchedulerFails, "The schedule is full"},
      {"both timers on: the set refuses", Before::kNewTimerOn, "This recording overlaps another one"},
  };
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.what);
    NewSetWithADisk(0);
    const sim::GuideEvent news = NextProgramme();
    GuideTimerOnTheNextProgramme();
    if (row.before == Before::kGuideTimerOff) {
      ASSERT_NE(OpenFromRecordMenu<ScheduledRecordDialog>(), nullptr);
      Press("ok");  // the timer's editor, the focus on Active
      Settle();
      Record::RecordTimerDialog* guide = Editor();
      ASSERT_NE(guide, nullptr);
      Press("ok");
      ASSERT_TRUE(FocusBy("down", &guide->DoneButton));
      Press("ok");
      Settle();
      Press("exit");
    } else if (row.before == Before::kPowerCut) {
      RunTo(news.start, 60);
      Restart();
      // Its row deletes like any other: no recording runs.
      ASSERT_NE(OpenFromRecordMenu<ScheduledRecordDialog>(), nullptr);
      Press("red");
      Settle();
      EXPECT_TRUE(Sees("Delete this scheduled recording?")) << SeenList();
      EXPECT_FALSE(Sees("A recording in progress cannot be deleted"));
      Press("exit");
      Settle();
    } else if (row.before == Before::kSchedulerConflict) {
      FailCall("DB_Insert_Scheduled_Data", DB_ERR_CONFLICT);
    } else if (row.before == Before::kSchedulerFails) {
      FailCall("DB_Insert_Scheduled_Data", DB_ERR_FAILED);
    }
    Record::RecordTimerDialog* e = OpenEditorFromMenu();
    ASSERT_NE(e, nullptr);
    const int32_t id = Skin()->OnGetActiveTimerId();
    if (row.before == Before::kNewTimerOn) Press("ok");  // Active
    ASSERT_TRUE(FocusBy("up", &e->ChannelButton));
    Press("left");
    ASSERT_EQ(Focused(), &e->DurationButton);
    Press("ok");  // the duration editor: two hours
    Press("up");
    Press("back");
    ASSERT_TRUE(FocusBy("down", &e->DoneButton));
    Press("ok");
    Run(300);
    if (row.refusal) {
      EXPECT_TRUE(Sees(row.refusal)) << SeenList();
      EXPECT_EQ(Editor(), e);
      EXPECT_FALSE(InDatabase(id));
    } else {
      EXPECT_EQ(Editor(), nullptr) << SeenList();
      EXPECT_TRUE(InDatabase(id));
    }
    Tv().ClearFailures();
  }
}

}  // namespace
