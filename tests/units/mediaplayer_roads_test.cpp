// The ways into and out of the media player as a person takes them: the
// question a plugged stick raises and the media kind menu behind it, the
// sources the device dialog offers, and standby from a browse screen.
// Driven by keys through the GUI loop with real sticks and server folders.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "picture_watch.h"
#include "platform/xpm/xpm_record.h"
#include "player_fixture.h"
#include "units/MediaPlayer/ListViews.h"
#include "units/MediaPlayer/MediaPlayerDialogs.h"
#include "units/MediaPlayer/PhotoMultiView.h"
#include "units/MediaPlayer/Players.h"
#include "units/MediaPlayer/SourceSelect.h"
#include "units/NonMenuSystem/HelpBar.h"
#include "units/PersistentData/PersistentData.h"
#include "units/SkinBin/StatusRecords.h"

namespace playertest {
namespace {

using namespace MediaPlayer;

class MediaRoadTest : public PlayerTest {
 protected:
  std::string HelpText() {
    for (Primitives::KeyRoutingForm* f : OpenForms())
      if (auto* bar = kv::Cast<NonMenuSystem::HelpBar>(f); bar && bar->IsVisible())
        return bar->HelpStringList.ToUtf8();
    return {};
  }
  int32_t Source() { return W()->GetCurrentSource(0); }
  // The stick plugged anew: the question, then Yes: the media kind menu.
  USBMediaPlayerMenu* KindMenuByQuestion(int32_t& stick) {
    if (stick) psl::Unplug(stick);
    Settle();
    Run(500);
    stick = Plug("stick");
    Run(1500);
    if (!Find<MediaPlayerOpenConfirmDialog>()) return nullptr;
    Press("ok");
    Run(500);
    return Find<USBMediaPlayerMenu>();
  }
  // A key that reaches live TV: the menu opens.
  bool MenuKeyAnswers() {
    Press("menu");
    Run(300);
    const bool open = Wm()->FindFormOf(KV_LATE_CLASS("MenuSystem::VidiMainMenu")) != nullptr;
    Press("exit");
    Run(300);
    return open;
  }
};

TEST_F(MediaRoadTest, TheMediaKindMenuClosesWithBackAndExitAndTakesNoHelpBarAlong) {
  WriteStick("stick", {"a.jpg", "b.jpg", "c.wav"});
  int32_t stick = 0;
  for (const char* key : {"back", "exit"}) {
    SCOPED_TRACE(key);
    ASSERT_NE(KindMenuByQuestion(stick), nullptr);
    Press(key);
    Run(300);
    EXPECT_EQ(Find<USBMediaPlayerMenu>(), nullptr);
    // Back goes to the previous state, the question; Exit closes them all.
    EXPECT_EQ(Find<MediaPlayerOpenConfirmDialog>() != nullptr, std::string(key) == "back");
    Press("exit");
    Run(300);
    EXPECT_TRUE(MenuKeyAnswers());
  }
  // Photo, the grid of the only stick, Back at its top: the kind menu again,
  // without the grid's help bar.
  const int32_t tv = Source();
  ASSERT_NE(KindMenuByQuestion(stick), nullptr);
  Press("ok");
  Run(2000);
  ASSERT_NE(Find<PhotoMultiView>(), nullptr);
  ASSERT_NE(HelpText(), "");
  Press("back");
  Run(1000);
  ASSERT_NE(Find<USBMediaPlayerMenu>(), nullptr);
  EXPECT_EQ(HelpText(), "");
  EXPECT_EQ(Source(), tv);
  Press("back");
  Run(300);
  EXPECT_EQ(Find<USBMediaPlayerMenu>(), nullptr);
  Press("exit");
  Run(300);
  EXPECT_TRUE(MenuKeyAnswers());
}

TEST_F(MediaRoadTest, StandbyFromABrowseScreenWakesOnTheLastTvSource) {
  WriteStick("stick", {"a.wav", "b.wav"});
  Plug("stick");
  const int32_t tv = Source();
  ASSERT_NE(tv, kMediaSource);
  // The music list through the menu's media page.
  MenuMediaEntry(1);
  ASSERT_NE(Find<MusicListView>(), nullptr);
  ASSERT_EQ(Source(), kMediaSource);
  Press("power");
  Run(2000);
  ASSERT_TRUE(App().GetStandby()->IsInStandby());
  Press("power");
  Run(3000);
  EXPECT_FALSE(App().GetStandby()->IsInStandby());
  EXPECT_EQ(Find<MusicListView>(), nullptr);
  EXPECT_EQ(Source(), tv) << "awake on the empty media input";
  EXPECT_TRUE(MenuKeyAnswers());
}

// Standby closes a browse screen without its way out. The browse screen of
// another kind opened after the wake-up lists its own kind of files: every
// one of them, none of the kind browsed before, in a folder too (where a
// folder of songs read for pictures counted only its picture).
TEST_F(MediaRoadTest, AfterStandbyEachBrowseScreenListsItsOwnKindWhateverWasBrowsedBefore) {
  WriteStick("stick", {"a.jpg", "b.jpg", "song1.wav", "song2.wav", "film.avi", "tunes/", "tunes/cover.jpg",
                       "tunes/x.wav", "tunes/y.wav", "tunes/z.wav"});
  Plug("stick");
  // The device dialog opened with a media type as the menu's media pages
  // open it: with the one stick it passes straight on to the browse screen.
  const auto browse = [this](int32_t type) {
    Nms()->OpenWithValue(&MediaDeviceSelectDialog::StaticClass(), type, Constants::MSG_FROM_MENUSYSTEM);
    Run(2000);
  };
  constexpr int32_t kMusic = 1, kPhoto = 2, kMovie = 3;
  struct Case {
    const char* what;
    int32_t before;  // the kind browsed before standby
    int32_t after;   // the kind browsed after the wake-up
    std::vector<std::string> listed, notListed, inFolder;
  };
  const std::vector<std::string> songs = {"song1.wav", "song2.wav"}, tunes = {"x.wav", "y.wav", "z.wav"};
  const Case cases[] = {{"photos, then music", kPhoto, kMusic, songs, {"a.jpg", "b.jpg", "film.avi"}, tunes},
                        {"movies, then music", kMovie, kMusic, songs, {"film.avi", "a.jpg"}, tunes},
                        {"photos, then movies", kPhoto, kMovie, {"film.avi"}, {"a.jpg", "song1.wav"}, {}},
                        {"music, then movies", kMusic, kMovie, {"film.avi"}, {"song1.wav", "song2.wav"}, {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    browse(c.before);
    ASSERT_EQ(Source(), kMediaSource) << SeenList();
    Press("power");
    Run(2000);
    Press("power");
    Run(3000);
    browse(c.after);
    for (const std::string& name : c.listed) EXPECT_TRUE(Sees(name)) << name << "\n" << SeenList();
    for (const std::string& name : c.notListed) EXPECT_FALSE(Sees(name)) << name << "\n" << SeenList();
    if (!c.inFolder.empty()) {
      ASSERT_TRUE(Sees("tunes")) << SeenList();
      Press("ok");  // the folder comes first, focused
      Run(2000);
      for (const std::string& name : c.inFolder) EXPECT_TRUE(Sees(name)) << name << "\n" << SeenList();
      EXPECT_FALSE(Sees("cover.jpg")) << SeenList();
    }
    for (int i = 0; i < 3; ++i) {
      Press("exit");
      Run(500);
    }
    Run(20000);
    EXPECT_TRUE(MenuKeyAnswers());
  }
}

// Switched off, the screen is black whatever played: no screen, nothing on
// the on-screen display, and the video plane under it black, by the power
// key from each place a picture plays and by the sleep timer. The movie
// list's preview (also the list a stopped movie goes back to) went on
// drawing its frames, now over the whole screen, into the switched-off set.
TEST_F(MediaRoadTest, SwitchedOffTheWholePictureIsBlackWhateverPlayed) {
  apptest::PictureWatch picture(Tv());
  media_writer::WriteMovie(StickDir("stick") + "/clip.avi", 30, 64, 48, 120, 100, 160);
  media_writer::WriteWav(StickDir("stick") + "/song.wav", 30);
  Plug("stick");
  Run(1500);
  Press("exit");  // not now, to the stick's question
  Run(300);
  struct Road {
    const char* name;
    const kv::Class* browser;  // the list opened first, or none: live TV
    std::vector<const char*> keys;  // then these, 2 s apart
    bool sleepTimer;  // the sleep timer switches off, not the power key
  };
  const Road roads[] = {
      {"the movie list, its preview playing", &MovieListView::StaticClass(), {}, false},
      {"the movie player, stopped back to its list", &MovieListView::StaticClass(), {"ok", "stop"}, false},
      {"the movie player", &MovieListView::StaticClass(), {"ok"}, false},
      {"the music list", &MusicListView::StaticClass(), {}, false},
      {"live TV", nullptr, {}, false},
      {"the movie list, by the sleep timer", &MovieListView::StaticClass(), {}, true},
  };
  for (const Road& road : roads) {
    SCOPED_TRACE(road.name);
    if (road.browser) {
      ASSERT_NE(OpenBrowser(road.browser), nullptr);
    }
    Run(2000);
    for (const char* key : road.keys) {
      Press(key);
      Run(2000);
    }
    if (road.browser != &MusicListView::StaticClass()) {
      ASSERT_GT(picture.Lit(), 1000u) << "a picture plays before the set is switched off";
    }
    if (road.sleepTimer) {
      ASSERT_EQ(W()->SetSleepTimer(1), 0);
      Run(62000);
    } else {
      Press("power");
    }
    // The preview drew a frame every two seconds.
    for (int look = 0; look < 3; ++look) {
      Run(2000);
      ASSERT_TRUE(App().GetStandby()->IsInStandby());
      EXPECT_EQ(picture.Lit(), 0u) << "pixels of the picture lit after " << 2 * (look + 1) << " s in standby";
      App().Redraw();
      size_t drawn = 0;
      for (int32_t y = 0; y < Osd().height; ++y)
        for (int32_t x = 0; x < Osd().width; ++x) drawn += (Osd().Row(y)[x] >> 24) != 0;
      EXPECT_EQ(drawn, 0u) << SeenList();
    }
    Press("power");
    Run(3000);
    ASSERT_FALSE(App().GetStandby()->IsInStandby());
  }
}

// A stick or the USB disk plugged while the set is off raises no question:
// nothing is drawn on the switched-off screen, and the set wakes to live TV
// without one; taken out and plugged again once the set is on, the question
// comes as before.
TEST_F(MediaRoadTest, ADevicePluggedInStandbyRaisesNoQuestionThenNorOnWaking) {
  WriteStick("stick", {"a.jpg"});
  for (const bool disk : {false, true}) {
    SCOPED_TRACE(disk ? "the USB disk" : "a stick");
    int32_t stick = 0;
    auto plug = [&] {
      if (disk)
        sim::MountUsbDisk(Tv());
      else
        stick = Plug("stick");
      Run(2000);
    };
    auto unplug = [&] {
      if (disk)
        sim::RemoveUsbDisk(Tv());
      else
        psl::Unplug(stick);
      Run(2000);
    };
    Press("power");
    Run(2000);
    ASSERT_TRUE(App().GetStandby()->IsInStandby());
    plug();
    EXPECT_TRUE(SeenTexts().empty()) << "drawn on the switched-off screen:\n" << SeenList();
    Press("info");
    Run(500);
    EXPECT_TRUE(SeenTexts().empty()) << SeenList();
    Press("power");
    Run(3000);
    ASSERT_FALSE(App().GetStandby()->IsInStandby());
    EXPECT_EQ(Find<MediaPlayerOpenConfirmDialog>(), nullptr) << SeenList();
    EXPECT_TRUE(MenuKeyAnswers());
    unplug();
    plug();
    EXPECT_NE(Find<MediaPlayerOpenConfirmDialog>(), nullptr) << "plugged while the set is on\n" << SeenList();
    Press("exit");
    Run(500);
    unplug();
  }
}

// A set switched off at the plug while a browse screen is open starts again
// on the TV source the viewer left for the media player, with its channel:
// TV 1 on the channel watched, HDMI 1 when the player was entered from
// there; a set whose settings keep no such source starts on TV 1's channel.
TEST_F(MediaRoadTest, APowerCutOnABrowseScreenStartsOnTheLastTvSourceAndItsChannel) {
  WriteStick("stick", {"a.wav", "b.wav"});
  Plug("stick");
  const int32_t tv = Source();
  ASSERT_NE(tv, kMediaSource);
  // Away from the first channel, so that the channel is the one left.
  Press("ch+");
  Run(3000);
  Press("exit");
  Run(300);
  SkinBin::CurrentChannelInfo* watched = W()->GetCurrentChannelDetailInfo();
  ASSERT_NE(watched, nullptr);
  const std::string name = watched->Name.ToUtf8();
  ASSERT_FALSE(name.empty());
  const int32_t hdmi = W()->GetSourceByType(0, Constants::XPM_SOURCE_TYPE_AV_HDMI, 1);
  ASSERT_GE(hdmi, 0);
  struct Case {
    const char* what;
    int32_t from;       // the source the media player is entered from
    bool keep;          // the settings keep it across the power cut
    int32_t expected;   // the source the set starts on
    std::string reads;  // what Info shows there
  };
  const Case cases[] = {{"from TV 1", tv, true, tv, name},
                        {"from HDMI 1", hdmi, true, hdmi, "HDMI 1"},
                        {"none kept", hdmi, false, tv, name}};
  bool restarted = false;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The stick plugged again after the power cut.
    if (restarted) Plug("stick");
    restarted = true;
    if (Source() != c.from) {
      W()->SetSource(0, c.from);
      Run(3000);
      Press("exit");
      Run(300);
    }
    MenuMediaEntry(1);
    ASSERT_NE(Find<MusicListView>(), nullptr) << SeenList();
    ASSERT_EQ(Source(), kMediaSource);
    // A set whose settings keep no source to return to (written before it kept one).
    if (!c.keep)
      kv::GetAutoObject<PersistentData::PersistentData>(MainApp::PersistentData)
          ->RemoveString(kv::NewStringAnsi("PreviousSource"));
    Settle();
    Restart();
    Run(3000);
    EXPECT_EQ(Source(), c.expected);
    // The stick's question aside, Info tells what is on.
    Press("exit");
    Run(500);
    Press("info");
    Run(500);
    EXPECT_TRUE(Sees(c.reads)) << SeenList();
    Press("exit");
    Run(500);
    EXPECT_TRUE(MenuKeyAnswers());
  }
}

TEST_F(MediaRoadTest, AServerWhoseSettingsNameNothingIsListedByItsFolder) {
  WriteStick("stick", {"a.wav"});
  Plug("stick");
  for (const char* folder : {"attic", "den"}) {
    const std::filesystem::path dir = DataDir() / "media" / "servers" / folder;
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "server.ini") << (std::string(folder) == "attic" ? "name=\n" : "name=  \n") << "address=10.0.0.9\n";
    media_writer::WriteWav((dir / "x.wav").string(), 2);
  }
  psl::Rescan();
  Settle();
  // The media page's Music: three sources, the device dialog lists them.
  MenuMediaEntry(1);
  auto* dialog = Find<MediaDeviceSelectDialog>();
  ASSERT_NE(dialog, nullptr);
  std::vector<std::string> rows;
  for (Forms::Ctrl* row : dialog->List().GetRows()) rows.push_back(Text(row));
  EXPECT_EQ(rows, (std::vector<std::string>{"USB: stick", "DLNA: attic", "DLNA: den"}));
}

// A file deep in long folder names, chosen in the photo grid or the music
// list: the viewer or the player opens that file, never one whose path
// begins the same. Four folders of 249, 249, 249 and 250 letters make
// "file:///mnt/usb1/.../b.png" 1023 bytes, beside "b.png_green.png"; a
// hundred nested folders hold one picture at a Uri of some 1,400 bytes.
TEST_F(MediaRoadTest, AFileAtTheEndOfALongPathIsTheOneTheViewerOrThePlayerOpens) {
  const std::string longFolders = std::string(249, 'a') + "/" + std::string(249, 'b') + "/" + std::string(249, 'c') + "/" +
                                  std::string(250, 'd') + "/";
  std::string deepFolders;
  for (int i = 0; i < 100; ++i) deepFolders += "level" + std::to_string(100 + i).substr(1) + "_abcd/";
  struct Case {
    const char* name;
    std::string folders;
    std::vector<std::string> files;  // written in the innermost folder
    int kindDowns;                   // the kind menu's row: 0 photos, 2 music
    int folderDepth;
    const char* step;                // the key to the file chosen from the first, or ""
    std::string opens;               // a text the viewer or the player shows, whole
    std::string notShown;            // the other file's text
  };
  const Case cases[] = {
      {"picture", longFolders, {"b.png", "b.png_green.png"}, 0, 4, "right", "b.png_green.png", "b.png"},
      {"song", longFolders, {"b.mp3", "b.mp3_other.flac"}, 2, 4, "down", "Title: b.mp3_other.flac", "Title: b.mp3"},
      {"deep picture", deepFolders, {"deep.jpg"}, 0, 100, "", "deep.jpg", "Unsupported file"},
  };
  int32_t stick = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(StickDir("stick"));
    for (const std::string& f : c.files) {
      const std::string path = StickDir("stick") + "/" + c.folders + f;
      if (f.ends_with(".png")) {
        ASSERT_TRUE(media_writer::WritePng(path, 320, 240, f == "b.png" ? 0xC02020 : 0x00C000));
      } else if (f.ends_with(".jpg")) {
        ASSERT_TRUE(media_writer::WriteBytes(path, media_writer::Jpeg(320, 240, 0xF0F000, 0x800080)));
      } else {
        ASSERT_TRUE(media_writer::WriteTone(path, f.ends_with(".mp3") ? AV_CODEC_ID_MP3 : AV_CODEC_ID_FLAC, 8, 440));
      }
    }
    ASSERT_NE(KindMenuByQuestion(stick), nullptr);
    for (int i = 0; i < c.kindDowns; ++i) {
      Press("down");
      Run(300);
    }
    Press("ok");
    Run(2000);
    for (int i = 0; i < c.folderDepth; ++i) {
      Press("ok");
      Run(1500);
    }
    if (*c.step) {
      Press(c.step);
      Run(1000);
    }
    Press("ok");
    Run(3000);
    bool opened = false, other = false;
    for (const Core::SeenText& t : SeenTexts()) {
      opened = opened || t.text == c.opens;
      other = other || t.text == c.notShown;
    }
    EXPECT_TRUE(opened) << SeenList();
    EXPECT_FALSE(other) << SeenList();
    EXPECT_TRUE(Sees(c.files.size() == 2 ? "2 / 2" : "1 / 1")) << SeenList();
    Press("exit");
    Run(500);
    EXPECT_TRUE(MenuKeyAnswers());
  }
}

}  // namespace
}  // namespace playertest
