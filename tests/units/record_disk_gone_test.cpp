// The USB disk going while the set uses it: pulled out while it records or
// timeshifts, formatted while it records. Each way, a moment later, the
// viewer is told, the set records and timeshifts no more, the recorded show
// is closed, and the next channel key changes the channel.
#include <gtest/gtest.h>

#include <string>

#include "platform/db/db.h"
#include "platform/xpm/xpm_record.h"
#include "record_support.h"
#include "strings/MenuSystem.h"
#include "strings/NonMenuSystem.h"
#include "strings/Record.h"
#include "units/Record/USBDiskDialogs.h"
#include "units/Structures/VirtualChannel.h"

namespace recordtest {
namespace {

std::string S(const kv::MultiTextId& id) { return kv::GetVariantOfString(id).ToUtf8(); }

class DiskGoneTest : public RecordTest {
 protected:
  // Timeshift started as the viewer does (Red, Yes) and paused.
  void Timeshift() {
    sim::MountUsbDisk(Tv());
    Settle();
    Press("exit");  // the question the new disk raises
    Press("red");
    Press("ok");
    Run(1000);
    Press("pause");
  }
  // Menu > Record > format, Yes: the format starts.
  void Format() {
    Ms()->SetMenuIndex(1, 7);
    Press("menu");
    for (int i = 0; i < 8 && !kv::Cast<MenuSystem::VidiRecordMenu>(Page()); ++i) Step("up");
    Press("ok");
    for (int i = 0; i < 10 && FocusedCaption() != S(MenuSystem::USB_FORMAT_CAPTION); ++i) Step("down");
    Press("ok");
    ASSERT_NE(Open<Record::USBDiskFormatDialog>(), nullptr) << SeenList();
    Press("left");  // Yes
    Press("ok");
  }
  // The shows of the recording database with the status given.
  int ShowsWithStatus(int32_t status) {
    int n = 0;
    DB_RecordedEntry e{};
    for (int32_t s = DB_Get_First_Recorded_Show(&e); s == DB_OK; s = DB_Get_Recorded_Show_Next(e.id, &e))
      n += e.status == status;
    return n;
  }
  std::string Channel() {
    Structures::VirtualChannel* c = W()->GetCurrentChannel();
    return std::to_string(c->Major) + "-" + std::to_string(c->Minor);
  }
};

// Each way the disk goes, from the state it breaks into, with the notice the
// viewer then reads and the recorded shows left closed (a format takes them
// with the disk's files).
struct DiskGoes {
  const char* name;
  bool recording;  // else timeshifting
  bool format;     // else pulled out
  const kv::MultiTextId* notice;
  int finishedShows;
};
const DiskGoes kWays[] = {
    {"pulled out while recording", true, false, &NonMenuSystem::MSG_TEXT_39, 1},
    {"pulled out while timeshifting", false, false, &NonMenuSystem::MSG_TEXT_42, 0},
    {"formatted while recording", true, true, &NonMenuSystem::MSG_TEXT_40, 0},
};

TEST_F(DiskGoneTest, EachWayTheDiskGoesEndsWhatRanOnItAndLiveTvAnswersAgain) {
  for (const DiskGoes& way : kWays) {
    SCOPED_TRACE(way.name);
    StartAfresh();
    ASSERT_TRUE(SwitchToSourceType(Constants::XPM_SOURCE_TYPE_RF_TUNER));
    Nms()->ClearAll();
    Settle();
    if (way.recording)
      RecordOnANewDisk();
    else
      Timeshift();
    Run(5000);
    ASSERT_EQ(Skin()->GetLiveTVState(0), way.recording ? XPM_TV_STATE_RECORD : XPM_TV_STATE_TIMESHIFT);
    if (way.format)
      Format();
    else
      sim::RemoveUsbDisk(Tv());
    Run(1000);
    EXPECT_TRUE(Sees(S(*way.notice))) << SeenList();
    for (const apptest::OpenScreen& s : Screens()) EXPECT_NE(s.cls, "Record::TimeshiftStatusDialog");
    EXPECT_EQ(Skin()->GetLiveTVState(0), XPM_TV_STATE_LIVE) << "the set neither records nor timeshifts";
    EXPECT_EQ(ShowsWithStatus(1), 0) << "no show is left recording";
    EXPECT_EQ(ShowsWithStatus(2), way.finishedShows);
    // The format ends; OK leaves its result for the record menu.
    if (way.format) {
      Run(2000);
      ASSERT_TRUE(Sees(S(Record::USB_FORMAT_DONE))) << SeenList();
      Press("ok");
    }
    // Back on live TV the channel key changes the channel.
    Press("exit");
    Press("exit");
    Run(2000);
    const std::string was = Channel();
    Press("ch+");
    Run(2000);
    EXPECT_NE(Channel(), was);
    EXPECT_FALSE(Sees(S(NonMenuSystem::MSG_TEXT_41))) << SeenList();
    // The disk back, the closed show deletes as the recorded list's Delete asks.
    if (way.finishedShows == 0) continue;
    sim::MountUsbDisk(Tv());
    DB_RecordedEntry e{};
    ASSERT_EQ(DB_Get_First_Recorded_Show(&e), DB_OK);
    EXPECT_EQ(Skin()->DB_DeleteRecordedShow(e.id), DB_OK);
  }
}

}  // namespace
}  // namespace recordtest
