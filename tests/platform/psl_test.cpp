// The media service stand-in on real files in a fresh data folder: sticks
// and servers coming and going, browsing, metadata, pictures, playlists and
// the simulated players on the fake clock.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/psl/psl_library.h"
#include "platform/sim/sim_net_state.h"
#include "platform/sim/sim_tv_state.h"
#include "platform/xpm/xpm_record.h"
#include "platform/xpm/xpm_settings.h"
#include "psl_fixture.h"
#include "runtime/collector.h"

namespace psltest {
namespace fs = std::filesystem;

// DMR status payloads copied out by the event subscriber in
// ControllersPlayOnTheSetOnlyWithTheRendererOn; they are pushed and read under g_mutex and emptied
// at the end of that test, so a later test starts with none.
std::vector<XPM_DmrStatusPayload> g_dmr;

// Red sits in a pixel's low byte and blue in its third byte, the order the decoded surfaces and
// planes in these tests hold; green and alpha are not looked at.
uint8_t Red(uint32_t p) { return uint8_t(p); }
uint8_t Blue(uint32_t p) { return uint8_t(p >> 16); }

TEST_F(PslTest, SticksComeAndGoWithOneDeviceNumberAndALink) {
  Start();
  // Writing a picture under media/usb/Holiday makes that folder a stick at the next Rescan;
  // nothing is plugged before it.
  WriteJpeg(Media("usb/Holiday/a.jpg"), 8, 8, 0xFF0000, 0xFF0000);
  psl::Rescan();
  // One status per plug: code 18 with subCode[0] 4 on plugging (5 on removal, below) and
  // subCode[2] 242 for the first stick's device number, 243 for the second.
  auto st = TakeStatus();
  ASSERT_EQ(st.size(), 1u);
  EXPECT_EQ(st[0].code, 18);
  EXPECT_EQ(st[0].subCode[0], 4);
  EXPECT_EQ(st[0].subCode[2], 242);
  // The stick is reached through a link at mnt/usb1 in the data folder, which is also the root's
  // uri; the root's title is the stick folder's own name.
  EXPECT_TRUE(fs::is_symlink(dir_ / "mnt/usb1"));

  auto roots = Roots();
  ASSERT_EQ(roots.size(), 1u);
  EXPECT_EQ(roots[0]->uri, "file:///mnt/usb1");
  EXPECT_EQ(roots[0]->title, "Holiday");
  EXPECT_EQ(roots[0]->rootClass, PSL_ROOT_USB);

  // A second folder is the second stick; the same folder again changes nothing.
  const std::string other = Media("elsewhere/Stick2");
  fs::create_directories(other);
  // PlugFolder answers the stick's number; plugging a folder already plugged answers the same
  // number and sends no second status, so only one is taken below.
  EXPECT_EQ(psl::PlugFolder(other), 2);
  EXPECT_EQ(psl::PlugFolder(other), 2);
  st = TakeStatus();
  ASSERT_EQ(st.size(), 1u);
  EXPECT_EQ(st[0].subCode[2], 243);

  // The folder vanishing removes the stick with its number.
  fs::remove_all(dir_ / "media/usb/Holiday");
  // The removal is found by the Rescan alone: status 5 under the same 242 the stick was plugged
  // with, its link removed, and the second stick left as the only root.
  psl::Rescan();
  st = TakeStatus();
  ASSERT_EQ(st.size(), 1u);
  EXPECT_EQ(st[0].code, 18);
  EXPECT_EQ(st[0].subCode[0], 5);
  EXPECT_EQ(st[0].subCode[2], 242);
  EXPECT_FALSE(fs::is_symlink(dir_ / "mnt/usb1"));
  EXPECT_EQ(Roots().size(), 1u);
}

// The folders given with --media-dir are plugged at start; Ctrl+U pulls them
// out and plugs them in again, with the same device number.
TEST_F(PslTest, StartupFoldersArePluggedAndToggled) {
  const std::string stick = Media("elsewhere/Given");
  WriteJpeg(stick + "/a.jpg", 8, 8, 0xFF0000, 0xFF0000);
  // Given before Start, so the folder is plugged as the service starts and its status is the first
  // one taken.
  psl::SetStartupFolders({stick});
  Start();
  // Pairs of subCode[0] and subCode[2] from every status since the last take, so each toggle below
  // is checked for exactly one status.
  auto codes = [&] {
    std::vector<std::pair<int, int>> out;
    for (const auto& st : TakeStatus()) out.emplace_back(st.subCode[0], st.subCode[2]);
    return out;
  };
  EXPECT_EQ(codes(), (std::vector<std::pair<int, int>>{{4, 242}}));
  ASSERT_EQ(Roots().size(), 1u);
  // Each toggle flips the startup folders: out gives 5 and no roots, in gives 4 under the same
  // 242, so the device number is kept across the pull.
  psl::ToggleStartupFolders();
  EXPECT_EQ(codes(), (std::vector<std::pair<int, int>>{{5, 242}}));
  EXPECT_TRUE(Roots().empty());
  psl::ToggleStartupFolders();
  EXPECT_EQ(codes(), (std::vector<std::pair<int, int>>{{4, 242}}));
  ASSERT_EQ(Roots().size(), 1u);
  EXPECT_EQ(Roots()[0]->title, "Given");
}

TEST_F(PslTest, OnTheRealClockAFolderAppearingIsPluggedByItself) {
  kv::SetClock(nullptr);  // the real clock: the service watches the media folders
  Start();
  // The folder, with a sub-folder inside it, appears after Start with no Rescan, so only the
  // service's own watching can plug it.
  fs::create_directories(Media("usb/Late/sub"));
  std::vector<XPM_MediaStatusPayload> st;
  for (int i = 0; i < 12000 && st.empty(); ++i) {  // 10 min: only a hang
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    st = TakeStatus();
  }
  ASSERT_EQ(st.size(), 1u);
  EXPECT_EQ(st[0].subCode[0], 4);
  EXPECT_EQ(st[0].subCode[2], 242);
  fs::remove_all(dir_ / "media/usb/Late");
  st.clear();
  for (int i = 0; i < 12000 && st.empty(); ++i) {  // 10 min: only a hang
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    st = TakeStatus();
  }
  ASSERT_EQ(st.size(), 1u);
  EXPECT_EQ(st[0].subCode[0], 5);
  // The service is stopped while the real clock is still in force, and only then is the fake clock
  // set back.
  PslDeinit(globalPsl);
  kv::SetClock(&clock_);
}

TEST_F(PslTest, TheSetsUsbDiskIsAStickWhileMounted) {
  Start();
  // The simulated set's own USB disk, once mounted, is plugged like a folder: status 4 and the
  // root at mnt/usb1; removing it gives 5 under 242 and leaves no roots.
  sim::MountUsbDisk(*tv_);
  auto st = TakeStatus();
  ASSERT_EQ(st.size(), 1u);
  EXPECT_EQ(st[0].subCode[0], 4);
  EXPECT_EQ(Roots().at(0)->uri, "file:///mnt/usb1");
  sim::RemoveUsbDisk(*tv_);
  st = TakeStatus();
  ASSERT_EQ(st.size(), 1u);
  EXPECT_EQ(st[0].subCode[0], 5);
  EXPECT_EQ(st[0].subCode[2], 242);
  EXPECT_TRUE(Roots().empty());
}

TEST_F(PslTest, AtMostFiveSticks) {
  Start();
  // Six folders; only the first five get numbers 1 to 5, the sixth answers 0 and sends no status,
  // so five statuses in all.
  for (int i = 1; i <= 6; ++i) fs::create_directories(Media("s/" + std::to_string(i) + "/x"));
  for (int i = 1; i <= 5; ++i) EXPECT_EQ(psl::PlugFolder(Media("s/" + std::to_string(i))), i);
  EXPECT_EQ(psl::PlugFolder(Media("s/6")), 0);
  EXPECT_EQ(TakeStatus().size(), 5u);
}

TEST_F(PslTest, FoldersListPerTypeAndSortModeInPages) {
  Start();
  const std::string stick = Media("usb/S");
  WriteJpeg(stick + "/img10.jpg", 8, 8, 0, 0);
  WriteJpeg(stick + "/img2.jpg", 8, 8, 0, 0);
  WritePng(stick + "/Img1.png", 8, 8, 0);
  WriteWav(stick + "/song.wav", 1);
  std::ofstream(stick + "/notes.txt") << "text";
  WriteJpeg(stick + "/zeta/p1.jpg", 8, 8, 0, 0);
  WriteJpeg(stick + "/zeta/p2.jpg", 8, 8, 0, 0);
  fs::create_directories(stick + "/.hidden");
  psl::Rescan();
  // The only root is stick S, plugged by the Rescan.
  Rec* root = Roots().at(0);

  // Folders come first, then files with digit runs compared by value, so img2.jpg comes before
  // img10.jpg; the text file and the hidden folder are left out.
  auto items = Browse(root, PSL_TYPE_PICTURE);
  EXPECT_EQ(Titles(items), (std::vector<std::string>{"zeta", "Img1.png", "img2.jpg", "img10.jpg"}));
  EXPECT_EQ(items[0]->what, "folder");
  // The folder's count is its two pictures.
  EXPECT_EQ(items[0]->count, 2);
  EXPECT_EQ(items[2]->uri, "file:///mnt/usb1/img2.jpg");
  // The music listing still shows zeta, which holds only pictures, so folders are listed whatever
  // the type; song.wav is the only music file.
  EXPECT_EQ(Titles(Browse(root, PSL_TYPE_MUSIC)), (std::vector<std::string>{"zeta", "song.wav"}));
  // Start 2 and count 1 pick the third entry of the listing above (zeta, Img1.png, img2.jpg,
  // img10.jpg); a start of 9, past the four entries, gives an empty page.
  EXPECT_EQ(Titles(Browse(root, PSL_TYPE_PICTURE, 2, 1)), (std::vector<std::string>{"img2.jpg"}));
  EXPECT_TRUE(Browse(root, PSL_TYPE_PICTURE, 9, 5).empty());

  // Newest and oldest by file time; sub-folders stay first.
  const auto now = fs::file_time_type::clock::now();
  // Times set so img2 is newest (1 hour back), Img1 next (2 hours) and img10 oldest (3 hours):
  // newest order is img2, Img1, img10 and oldest its reverse, with zeta first in both.
  fs::last_write_time(stick + "/img10.jpg", now - std::chrono::hours(3));
  fs::last_write_time(stick + "/img2.jpg", now - std::chrono::hours(1));
  fs::last_write_time(stick + "/Img1.png", now - std::chrono::hours(2));
  ASSERT_EQ(PslMediaSetSortMode(globalPsl, PSL_SORT_NEWEST), PSL_OK);
  EXPECT_EQ(Titles(Browse(root, PSL_TYPE_PICTURE)), (std::vector<std::string>{"zeta", "img2.jpg", "Img1.png", "img10.jpg"}));
  ASSERT_EQ(PslMediaSetSortMode(globalPsl, PSL_SORT_OLDEST), PSL_OK);
  EXPECT_EQ(Titles(Browse(root, PSL_TYPE_PICTURE)), (std::vector<std::string>{"zeta", "img10.jpg", "Img1.png", "img2.jpg"}));

  // A folder's page, and unknown handles answered as such.
  EXPECT_EQ(Titles(Browse(items[0], PSL_TYPE_PICTURE)), (std::vector<std::string>{"p1.jpg", "p2.jpg"}));
  PslObject none = nullptr;
  // An unknown handle answers PSL_ERR_NOT_FOUND and leaves the out pointer as it was, null.
  EXPECT_EQ(PslMediaConvertObject(globalPsl, 999999, 0, root, &none), PSL_ERR_NOT_FOUND);
  EXPECT_EQ(none, nullptr);
}

// A folder whose entries pass the system's path limit: the listing leaves
// them out and names each in the log with the reason, once.
TEST_F(PslTest, AnEntryPastThePathLimitIsNamedWithItsReason) {
  Start();
  std::string folder = Media("usb/S");
  fs::create_directories(folder);
  // Folders of names up to 250 letters, each made inside the one above,
  // until the last is 20 bytes short of PATH_MAX: a photo in it fits, a
  // 250-letter entry beside it passes.
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // Each folder is made and opened relative to the one before through fd, since the full path soon
  // passes PATH_MAX and could not be named whole. A name is at most 250 letters and the last is
  // cut so the path ends at PATH_MAX - 20: with a PATH_MAX of 4096 that is 4076 bytes, so p.jpg
  // beside it ends at 4082 while the 250-letter entry ends at 4327. The loop's test keeps every
  // name at least one letter long.
  for (char c = 'a'; folder.size() + 21 < PATH_MAX; ++c) {
    const std::string name(std::min<size_t>(250, PATH_MAX - 21 - folder.size()), c);
    ASSERT_EQ(::mkdirat(fd, name.c_str(), 0700), 0);
    const int next = ::openat(fd, name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ::close(fd);
    fd = next;
    ASSERT_GE(fd, 0);
    folder += "/" + name;
  }
  const std::string tooLong(250, 'z');
  ASSERT_EQ(::mkdirat(fd, tooLong.c_str(), 0700), 0);
  const int photo = ::openat(fd, "p.jpg", O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
  ASSERT_GE(photo, 0);
  ::close(photo);
  kvtest::LogCapture log;
  log.Start();
  // Listed twice, with the photo the only entry each time; counting over both listings checks that
  // the too-long entry is logged in the first and not again in the second.
  for (int i = 0; i < 2; ++i) EXPECT_EQ(psl::ListFolder(folder, 0, 0).size(), 1u) << "the photo beside it";
  const std::vector<std::string> lines = log.Take();
  log.Stop();
  size_t naming = 0;
  // A line names the entry when it holds a run of z's and the system's text for ENAMETOOLONG.
  for (const std::string& line : lines)
    naming += line.find("zzzz") != std::string::npos && line.find(std::strerror(ENAMETOOLONG)) != std::string::npos;
  EXPECT_EQ(naming, 1u) << "said once, with its reason";
  // What passes the limit is taken away here, so that the folder can go.
  ::unlinkat(fd, tooLong.c_str(), AT_REMOVEDIR);
  ::close(fd);
}

TEST_F(PslTest, PictureMetadataCarriesExifAndTheUprightSizeFirst) {
  Start();
  // Stored 40 x 30 with orientation 6, a maker and a date with colons; the date reads back in the
  // form 2023-07-14T18:02:33.
  WriteJpeg(Media("usb/S/photo.jpg"), 40, 30, 0xFF0000, 0x0000FF, 6, "Acme", "2023:07:14 18:02:33");
  psl::Rescan();
  Rec* photo = Browse(Roots().at(0), PSL_TYPE_PICTURE).at(0);
  ASSERT_EQ(PslMediaRequestMetadata(globalPsl, photo), PSL_OK);
  ASSERT_EQ(TakeEvents("metadataEvent").size(), 1u);
  ASSERT_TRUE(photo->item);
  EXPECT_EQ(photo->item->strings,
            (std::vector<std::string>{"photo.jpg", "Acme", "Model X", "JPEG", "2023-07-14T18:02:33"}));
  // value carries the stored orientation, 6.
  EXPECT_EQ(photo->item->value, 6);
  // Turned upright: 30 wide, 40 high; the size comes before the event.
  EXPECT_EQ(photo->width, 30);
  EXPECT_EQ(photo->height, 40);
  // Only metadata was asked for, so the picture's state is still 0.
  EXPECT_EQ(photo->pictureState, 0);
  EXPECT_EQ(photo->steps, (std::vector<std::string>{"metadata", "info 0", "event"}));
}

TEST_F(PslTest, ThumbnailsStandUpright) {
  Start();
  // Stored with red left, blue right; orientation 6 turns it a quarter clockwise: red on top.
  WriteJpeg(Media("usb/S/turned.jpg"), 640, 480, 0xFF0000, 0x0000FF, 6);
  psl::Rescan();
  Rec* photo = Browse(Roots().at(0), PSL_TYPE_PICTURE).at(0);
  // Browsing asks for thumbnails; Drain runs the worker's answer so the state is READY here.
  Drain();
  ASSERT_EQ(photo->thumbState, PSL_STATE_READY);
  ASSERT_TRUE(photo->thumb);
  const dfb::Surface& t = *photo->thumb;
  // Sampled in one column near the top and near the bottom of the thumbnail; the channel that
  // should be absent must stay under 60, allowing for JPEG's loss.
  const uint32_t top = t.At(80, 10), bottom = t.At(80, 110);
  EXPECT_GT(Red(top), 200);
  EXPECT_LT(Blue(top), 60);
  EXPECT_GT(Blue(bottom), 200);
  EXPECT_LT(Red(bottom), 60);
  // Left and right of the upright 3:4 picture are black bars.
  EXPECT_EQ(t.At(2, 60) & 0xFFFFFF, 0u);
}

TEST_F(PslTest, BadPicturesAnswerStateTwoAndTheServiceGoesOn) {
  Start();
  const std::string stick = Media("usb/S");
  WriteJpeg(stick + "/good.jpg", 32, 32, 0xFF0000, 0xFF0000);
  {
    // The truncated copy is the good file's first half, cut mid-stream.
    std::ifstream in(stick + "/good.jpg", std::ios::binary);
    std::string all((std::istreambuf_iterator<char>(in)), {});
    std::ofstream(stick + "/truncated.jpg", std::ios::binary) << all.substr(0, all.size() / 2);
  }
  std::ofstream(stick + "/text.jpg") << "this is no picture";
  // A PNG of only a header claiming 20000 x 20000.
  WritePngHeaderOnly(stick + "/huge.png", 20000, 20000);
  // A JPEG whose frame header claims 12000 x 10000 (over 100 megapixels).
  {
    std::ifstream in(stick + "/good.jpg", std::ios::binary);
    std::string all((std::istreambuf_iterator<char>(in)), {});
    // FF C0 is the baseline frame marker; after it come a two-byte length and a precision byte, so
    // the height is at offsets 5 and 6 and the width at 7 and 8, each big-endian.
    const size_t sof = all.find("\xFF\xC0");
    ASSERT_NE(sof, std::string::npos);
    all[sof + 5] = char(12000 >> 8), all[sof + 6] = char(12000 & 0xFF);  // height
    all[sof + 7] = char(10000 >> 8), all[sof + 8] = char(10000 & 0xFF);  // width
    std::ofstream(stick + "/toomany.jpg", std::ios::binary) << all;
  }
  psl::Rescan();
  auto items = Browse(Roots().at(0), PSL_TYPE_PICTURE);
  // Five files: good, truncated, text, huge and toomany; each has a picture extension, so each is
  // listed though only one decodes.
  ASSERT_EQ(items.size(), 5u);
  for (Rec* item : items) {
    // Events are cleared before each request so the one taken belongs to this item.
    events_.clear();
    ASSERT_EQ(PslMediaRequestPicture(globalPsl, item, 0), PSL_OK);
    auto ev = TakeEvents("pictureEvent");
    ASSERT_EQ(ev.size(), 1u) << item->title;
    const bool good = item->title == "good.jpg";
    // value 0 for the good file and 2 for each bad one; a failed picture also marks the thumbnail
    // failed.
    EXPECT_EQ(ev[0]->value, good ? 0 : 2) << item->title;
    EXPECT_EQ(item->pictureState, good ? PSL_STATE_READY : PSL_STATE_FAILED) << item->title;
    EXPECT_EQ(item->thumbState, good ? PSL_STATE_READY : PSL_STATE_FAILED) << item->title;
    // No metadata for a bad file: state 2, and still the answer, so whoever
    // waits for it goes on.
    events_.clear();
    item->steps.clear();
    ASSERT_EQ(PslMediaRequestMetadata(globalPsl, item), PSL_OK);
    EXPECT_EQ(TakeEvents("metadataEvent").size(), 1u) << item->title;
    // A bad file skips the metadata step and records state 2 before the event.
    EXPECT_EQ(item->steps, good ? (std::vector<std::string>{"metadata", "info 0", "event"})
                                : (std::vector<std::string>{"info 2", "event"}))
        << item->title;
  }
  // At least one of the oversized files is refused with the words too large in the log.
  EXPECT_TRUE(kvtest::AnyContains(log_.Take(), "too large"));
}

TEST_F(PslTest, GifBmpAndWebpPicturesDecodeWithTheirSizeAndColour) {
  Start();
  const std::string stick = Media("usb/S");
  struct Case {
    const char* name;
    AVCodecID id;
    const char* type;
  };
  std::vector<Case> written;
  // A format is kept only when its encoder wrote the file; WebP may be missing, so two or three
  // are checked.
  for (const Case& c : {Case{"a.gif", AV_CODEC_ID_GIF, "GIF"}, Case{"b.bmp", AV_CODEC_ID_BMP, "BMP"},
                        Case{"c.webp", AV_CODEC_ID_WEBP, "WebP"}})
    if (media_writer::WriteStill(stick + "/" + c.name, c.id, 40, 30, 0xFF0000)) written.push_back(c);
  // The encoders for GIF and BMP are part of FFmpeg itself.
  ASSERT_GE(written.size(), 2u);
  psl::Rescan();
  auto items = Browse(Roots().at(0), PSL_TYPE_PICTURE);
  // Every file written is listed.
  ASSERT_EQ(items.size(), written.size());
  for (Rec* item : items) {
    events_.clear();
    ASSERT_EQ(PslMediaRequestPicture(globalPsl, item, 0), PSL_OK);
    auto ev = TakeEvents("pictureEvent");
    ASSERT_EQ(ev.size(), 1u) << item->title;
    EXPECT_EQ(ev[0]->value, 0) << item->title;
    EXPECT_EQ(item->pictureState, PSL_STATE_READY) << item->title;
    // The size reported is the picture's own, 40 x 30.
    EXPECT_EQ(item->width, 40) << item->title;
    EXPECT_EQ(item->height, 30) << item->title;
    // Red in the middle of the decoded picture (960 x 540, the picture centred).
    const uint32_t px = g_picture->At(480, 270);
    // Red is the low byte and green the second: red over 200 and green under 60 allow for lossy
    // coding.
    EXPECT_GT(px & 0xFF, 200u) << item->title;
    EXPECT_LT((px >> 8) & 0xFF, 60u) << item->title;
    EXPECT_EQ(item->thumbState, PSL_STATE_READY) << item->title;
    events_.clear();
    ASSERT_EQ(PslMediaRequestMetadata(globalPsl, item), PSL_OK);
    auto md = TakeEvents("metadataEvent");
    ASSERT_EQ(md.size(), 1u) << item->title;
  }
}

TEST_F(PslTest, FilesOpenOnlyOnAMedium) {
  Start();
  const std::string outside = Media("outside/secret.jpg");
  WriteJpeg(outside, 16, 16, 0xFF0000, 0xFF0000);
  const std::string stick = Media("usb/S");
  WriteJpeg(stick + "/ok.jpg", 16, 16, 0xFF0000, 0xFF0000);
  // A link on the stick that points at a file outside every medium is listed like a file and sorts
  // before ok.jpg.
  fs::create_symlink(outside, stick + "/link.jpg");
  psl::Rescan();
  auto items = Browse(Roots().at(0), PSL_TYPE_PICTURE);
  ASSERT_EQ(Titles(items), (std::vector<std::string>{"link.jpg", "ok.jpg"}));
  events_.clear();
  // Opening it is refused with value 2 and not on a medium in the log, as the link leads off the
  // medium.
  ASSERT_EQ(PslMediaRequestPicture(globalPsl, items[0], 0), PSL_OK);
  auto ev = TakeEvents("pictureEvent");
  ASSERT_EQ(ev.size(), 1u);
  EXPECT_EQ(ev[0]->value, 2);
  EXPECT_TRUE(kvtest::AnyContains(log_.Take(), "not on a medium"));

  // A canvas object kept alive by Persistent; its 100 x 100 thumb is the surface the decode draws
  // into.
  kv::Persistent<Rec> canvas(NewRec("canvas"));
  canvas->thumb = std::make_unique<dfb::Surface>(100, 100);
  // A plain path outside the media and a uri that climbs out of mnt/usb1 with .. are both refused
  // at once with PSL_ERR_NOT_FOUND.
  for (const std::string& file : {outside, std::string("file:///mnt/usb1/../../outside/secret.jpg")}) {
    canvas->uri = file;
    EXPECT_EQ(PslGuiDecodeImage(globalPsl, canvas.get(), file.c_str(), 100, 100), PSL_ERR_NOT_FOUND) << file;
  }
  canvas->uri = "file:///mnt/usb1/ok.jpg";
  // A file on the medium is accepted and decoded on the worker; after Drain the canvas records one
  // decoded 0 step, the source width 16 and red in its middle.
  EXPECT_EQ(PslGuiDecodeImage(globalPsl, canvas.get(), canvas->uri.c_str(), 100, 100), PSL_OK);
  Drain();
  EXPECT_EQ(canvas->steps, std::vector<std::string>{"decoded 0"});
  EXPECT_EQ(canvas->width, 16);
  EXPECT_GT(Red(canvas->thumb->At(50, 50)), 200);
}

TEST_F(PslTest, PicturesFitTheScreenAndRotationRefitsThem) {
  Start();
  WriteJpeg(Media("usb/S/wide.jpg"), 400, 200, 0xFF0000, 0x0000FF);
  psl::Rescan();
  Rec* item = Browse(Roots().at(0), PSL_TYPE_PICTURE).at(0);
  ASSERT_EQ(PslMediaRequestPicture(globalPsl, item, 0), PSL_OK);
  ASSERT_EQ(TakeEvents("pictureEvent").size(), 1u);
  EXPECT_EQ(item->width, 400);
  EXPECT_EQ(item->height, 200);
  ASSERT_TRUE(g_picture);
  // 400 x 200 is not enlarged: centred, red left and blue right.
  EXPECT_GT(Red(g_picture->At(380 + 50, 270)), 200);
  EXPECT_GT(Blue(g_picture->At(580 - 50, 270)), 200);
  EXPECT_EQ(g_picture->At(100, 270) & 0xFFFFFF, 0u);

  int32_t w = 400, h = 200;
  // A quarter turn swaps the size in w and h, 400 x 200 to 200 x 400, and redraws the picture at x
  // 380 to 580 and y 70 to 470: 170 lies in the red top half and 370 in the blue bottom half.
  ASSERT_EQ(PslGuiRotateImage(globalPsl, g_picture.get(), &w, &h, 90), PSL_OK);
  EXPECT_EQ(w, 200);
  EXPECT_EQ(h, 400);
  // A quarter clockwise: red on top, blue below.
  EXPECT_GT(Red(g_picture->At(480, 170)), 200);
  EXPECT_GT(Blue(g_picture->At(480, 370)), 200);
  EXPECT_EQ(PslGuiRotateImage(globalPsl, g_picture.get(), &w, &h, 45), PSL_ERR_INVALID);
}

TEST_F(PslTest, WallpaperIsCopiedIntoTheStore) {
  Start();
  WriteJpeg(Media("usb/S/wall.jpg"), 32, 18, 0xFF0000, 0xFF0000);
  psl::Rescan();
  Rec* item = Browse(Roots().at(0), PSL_TYPE_PICTURE).at(0);
  std::string path;
  // Before any wallpaper is chosen the path is empty.
  ASSERT_EQ(PslMediaWallpaperPath(globalPsl, &path), PSL_OK);
  EXPECT_EQ(path, "");
  // A picture request with 1 copies the file into the wallpaper store under its own name, the same
  // size as the stick's file.
  ASSERT_EQ(PslMediaRequestPicture(globalPsl, item, 1), PSL_OK);
  auto ev = TakeEvents("pictureEvent");
  ASSERT_EQ(ev.size(), 1u);
  EXPECT_EQ(ev[0]->value, 0);
  ASSERT_EQ(PslMediaWallpaperPath(globalPsl, &path), PSL_OK);
  EXPECT_EQ(path, (dir_ / "wallpaper/wall.jpg").string());
  EXPECT_EQ(fs::file_size(path), fs::file_size(Media("usb/S/wall.jpg")));
  // The copy opens like the medium's file even after the stick is gone.
  psl::Unplug(1);
  // The store's path is accepted by the decode though it lies on no medium, unlike the outside
  // file refused in FilesOpenOnlyOnAMedium.
  kv::Persistent<Rec> canvas(NewRec("canvas"));
  canvas->thumb = std::make_unique<dfb::Surface>(64, 36);
  canvas->uri = path;
  EXPECT_EQ(PslGuiDecodeImage(globalPsl, canvas.get(), path.c_str(), 64, 36), PSL_OK);
  Drain();
  EXPECT_EQ(canvas->value, PSL_OK);
  EXPECT_GT(Red(canvas->thumb->At(32, 18)), 200);
  // Deleting empties the path and removes the copy from the store.
  ASSERT_EQ(PslMediaWallpaperDelete(globalPsl), PSL_OK);
  ASSERT_EQ(PslMediaWallpaperPath(globalPsl, &path), PSL_OK);
  EXPECT_EQ(path, "");
  EXPECT_FALSE(fs::exists(dir_ / "wallpaper/wall.jpg"));
}

TEST_F(PslTest, PlaylistsHoldOneItemOrTheFolderInBrowseOrder) {
  Start();
  const std::string stick = Media("usb/S");
  WriteWav(stick + "/Music/t10.wav", 1);
  WriteWav(stick + "/Music/t2.wav", 1);
  // cover.jpg in the music folder is not a song, so the folder's playlist holds only its two
  // songs.
  WriteJpeg(stick + "/Music/cover.jpg", 8, 8, 0, 0);
  psl::Rescan();
  Rec* folder = Browse(Roots().at(0), PSL_TYPE_MUSIC).at(0);
  auto songs = Browse(folder, PSL_TYPE_MUSIC);
  ASSERT_EQ(songs.size(), 2u);

  uint32_t all = 0, one = 0;
  // Mode 5 takes a whole folder, passed twice here, and mode 4 one item with no folder.
  ASSERT_EQ(PslMediaPlaylistCreate(globalPsl, PSL_KIND_MUSIC, 5, folder, folder, &all), PSL_OK);
  ASSERT_EQ(PslMediaPlaylistCreate(globalPsl, PSL_KIND_MUSIC, 4, songs[1], nullptr, &one), PSL_OK);
  int32_t count = 0;
  ASSERT_EQ(PslMediaPlaylistCount(globalPsl, all, PSL_KIND_MUSIC, 5, &count), PSL_OK);
  EXPECT_EQ(count, 2);
  std::string uri;
  // Index 1 is t10.wav: the list keeps browse order, t2 before t10, counting from 0.
  ASSERT_EQ(PslMediaPlaylistGetItemAt(globalPsl, all, PSL_KIND_MUSIC, 5, 1, &uri), PSL_OK);
  EXPECT_EQ(uri, "file:///mnt/usb1/Music/t10.wav");
  ASSERT_EQ(PslMediaPlaylistCount(globalPsl, one, PSL_KIND_MUSIC, 4, &count), PSL_OK);
  EXPECT_EQ(count, 1);
  int32_t index = -1;
  // Seek makes index 1 current, which Current then reports with its uri.
  ASSERT_EQ(PslMediaPlaylistSeek(globalPsl, all, PSL_KIND_MUSIC, 5, 1, &uri), PSL_OK);
  ASSERT_EQ(PslMediaPlaylistCurrent(globalPsl, all, PSL_KIND_MUSIC, 5, &uri, &index), PSL_OK);
  EXPECT_EQ(index, 1);
  EXPECT_EQ(uri, "file:///mnt/usb1/Music/t10.wav");
  // Index 2 is past the two items.
  EXPECT_EQ(PslMediaPlaylistGetItemAt(globalPsl, all, PSL_KIND_MUSIC, 5, 2, &uri), PSL_ERR_NOT_FOUND);
  // Removing t2.wav leaves one item.
  ASSERT_EQ(PslMediaPlaylistRemove(globalPsl, all, PSL_KIND_MUSIC, 5, songs[0]), PSL_OK);
  ASSERT_EQ(PslMediaPlaylistCount(globalPsl, all, PSL_KIND_MUSIC, 5, &count), PSL_OK);
  EXPECT_EQ(count, 1);
  // A folder for one item, a file for a folder: refused.
  uint32_t bad = 0;
  EXPECT_EQ(PslMediaPlaylistCreate(globalPsl, PSL_KIND_MUSIC, 4, folder, nullptr, &bad), PSL_ERR_INVALID);
  EXPECT_EQ(PslMediaPlaylistCreate(globalPsl, PSL_KIND_MUSIC, 5, songs[0], nullptr, &bad), PSL_ERR_INVALID);
  // A destroyed list's id is unknown afterwards.
  ASSERT_EQ(PslMediaPlaylistDestroy(globalPsl, one, PSL_KIND_MUSIC, 4), PSL_OK);
  EXPECT_EQ(PslMediaPlaylistCount(globalPsl, one, PSL_KIND_MUSIC, 4, &count), PSL_ERR_NOT_FOUND);
}

// Plays a folder's playlist on the fake clock; each test drives it with nav commands and reads the
// statuses and the playback info.
class PslPlayTest : public PslTest {
 protected:
  // A music folder of two 2-second songs and a file that does not play; its playlist is set.
  void SetUpPlaylist(bool withBroken = false) {
    Start();
    const std::string stick = Media("usb/S");
    WriteWav(stick + "/a1.wav", 2);
    WriteWav(stick + "/a2.wav", 2);
    if (withBroken) std::ofstream(stick + "/a3.wav") << "no sound in here";
    psl::Rescan();
    Rec* root = Roots().at(0);
    // The root stands as the folder: all its songs, a1 then a2, then a3 when present.
    ASSERT_EQ(PslMediaPlaylistCreate(globalPsl, PSL_KIND_MUSIC, 5, root, root, &list_), PSL_OK);
    ASSERT_EQ(PslMediaSetPlaylist(globalPsl, list_, PSL_KIND_MUSIC, 5), PSL_OK);
    // Takes the stick's plug status, so the tests see only the player's.
    TakeStatus();
  }
  // A command, and the service's answer to it (an item is opened on its worker).
  void Nav(int32_t code, int32_t a = 0, int32_t b = 0) {
    ASSERT_EQ(PslExternalSendNavCommand(globalPsl, code, a, b), PSL_OK);
    // Drain runs the worker's opening of the item and its answer, so statuses and info read next
    // already reflect the command.
    Drain();
  }
  PslPlaybackInfo Info() {
    PslPlaybackInfo info;
    EXPECT_EQ(PslGuiPlaybackGetInfo(globalPsl, &info), PSL_OK);
    return info;
  }
  uint32_t list_ = 0;
};

TEST_F(PslPlayTest, StatusesFollowTheClockWithoutRepeat) {
  SetUpPlaylist();
  // 38 with a first argument of 1 opens the item numbered by the second, counting from 1; the
  // first status is 3 with every subCode 0.
  Nav(38, 1, 1);
  auto st = TakeStatus();
  ASSERT_EQ(st.size(), 1u);
  EXPECT_EQ(st[0].code, 3);
  for (int32_t v : st[0].subCode) EXPECT_EQ(v, 0);
  EXPECT_EQ(Info().total, 2u);
  EXPECT_EQ(Info().current, 1u);
  EXPECT_EQ(Info().duration, 2u);
  // One second into the 2-second song: 27, elapsed 1.
  Advance(1000);
  EXPECT_EQ(TakeCodes(), (std::vector<uint16_t>{27}));
  EXPECT_EQ(Info().elapsed, 1u);
  // At the song's end: 11, and the second song is current.
  Advance(1000);
  EXPECT_EQ(TakeCodes(), (std::vector<uint16_t>{11}));
  EXPECT_EQ(Info().current, 2u);
  // The second song gives 27 at its first second and 5 at its end, the last of the list without
  // repeat, leaving navStatus 7; the clock then brings nothing more.
  Advance(2000);
  EXPECT_EQ(TakeCodes(), (std::vector<uint16_t>{27, 5}));
  EXPECT_EQ(Info().navStatus, 7);
  Advance(3000);
  EXPECT_TRUE(TakeCodes().empty());
}

TEST_F(PslPlayTest, RepeatAllWrapsAndRepeatOneStays) {
  SetUpPlaylist();
  // Mode 2 repeats the list: starting on song 2, its end wraps to song 1 with 11.
  ASSERT_EQ(PslGuiSetRepeatMode(globalPsl, 2), PSL_OK);
  Nav(38, 1, 2);
  Advance(2000);
  EXPECT_EQ(TakeCodes(), (std::vector<uint16_t>{3, 27, 11}));
  EXPECT_EQ(Info().current, 1u);
  EXPECT_EQ(Info().repeat, 2);
  // Mode 7 repeats one song: two songs' time gives 27 and 11 twice with song 1 still current; mode
  // 3 is refused.
  ASSERT_EQ(PslGuiSetRepeatMode(globalPsl, 7), PSL_OK);
  Advance(4000);
  EXPECT_EQ(TakeCodes(), (std::vector<uint16_t>{27, 11, 27, 11}));
  EXPECT_EQ(Info().current, 1u);
  EXPECT_EQ(PslGuiSetRepeatMode(globalPsl, 3), PSL_ERR_INVALID);
}

TEST_F(PslPlayTest, PauseRatesAndSeek) {
  SetUpPlaylist();
  // 3 with nothing playing starts the playlist; 7 pauses it.
  Nav(3);
  Nav(7);
  // Paused, then once the position it stopped at.
  EXPECT_EQ(TakeCodes(), (std::vector<uint16_t>{3, 2, 27}));
  EXPECT_EQ(Info().navStatus, 2);
  // While paused the clock moves nothing: no statuses and elapsed stays 0.
  Advance(3000);
  EXPECT_TRUE(TakeCodes().empty());
  EXPECT_EQ(Info().elapsed, 0u);
  Nav(3);
  EXPECT_EQ(TakeCodes(), (std::vector<uint16_t>{3}));
  // Each 25 doubles the rate from 2 up to 32, then wraps back to 2.
  for (int32_t want : {2, 4, 8, 16, 32, 2}) {
    Nav(25);
    EXPECT_EQ(Info().rate, want);
  }
  // 27 gives the reverse rate -2.
  Nav(27);
  EXPECT_EQ(Info().rate, -2);
  // 38 with a first argument of 2 seeks to the position in the second, 1 second here.
  Nav(38, 2, 1);
  EXPECT_EQ(Info().elapsed, 1u);
  // 3 returns to normal speed, rate 1; 5 stops, navStatus 7.
  Nav(3);
  EXPECT_EQ(Info().rate, 1);
  Nav(5);
  EXPECT_EQ(Info().navStatus, 7);
}

TEST_F(PslPlayTest, AFileThatCannotBeOpenedAnswersOne) {
  SetUpPlaylist(true);
  // Opening a3, text under a .wav name, answers status 1 and stops; the log says why.
  Nav(38, 1, 3);
  EXPECT_EQ(TakeCodes(), (std::vector<uint16_t>{1}));
  EXPECT_EQ(Info().navStatus, 7);
  EXPECT_TRUE(kvtest::AnyContains(log_.Take(), "cannot play"));
}

// An item that cannot be opened, reached when the one before it ends: the
// player stops there (1, and nothing more) until it is asked for the next;
// Next after the last item ends the list without repeat and wraps with it.
TEST_F(PslPlayTest, AnItemThatCannotBeOpenedAfterTheEndOfTheOneBeforeStopsThePlayer) {
  SetUpPlaylist(true);
  Nav(38, 1, 2);
  // Song 2 ends after 2 seconds with 3 and 27 before it, then 1 as a3 fails to open; a3 stays
  // current with the player stopped, and three more seconds bring nothing.
  Advance(2000);
  EXPECT_EQ(TakeCodes(), (std::vector<uint16_t>{3, 27, 1}));
  EXPECT_EQ(Info().current, 3u);
  EXPECT_EQ(Info().navStatus, 7);
  Advance(3000);
  EXPECT_TRUE(TakeCodes().empty());
  // 21 asks for the next: past the last item without repeat the list ends with 5; with repeat all
  // it wraps to item 1 with 11.
  Nav(21);
  EXPECT_EQ(TakeCodes(), (std::vector<uint16_t>{5}));
  EXPECT_EQ(Info().navStatus, 7);
  ASSERT_EQ(PslGuiSetRepeatMode(globalPsl, 2), PSL_OK);
  Nav(21);
  EXPECT_EQ(TakeCodes(), (std::vector<uint16_t>{11}));
  EXPECT_EQ(Info().current, 1u);
}

TEST_F(PslTest, MoviesHaveTheirSummaryAndShowOnTheMediaInput) {
  Start();
  // A 3-second 64 x 48 movie; the summary gives its size, codec and length.
  WriteMovie(Media("usb/S/clip.avi"), 3, 64, 48, 81, 90, 240);  // red
  psl::Rescan();
  TakeStatus();
  Rec* movie = Browse(Roots().at(0), PSL_TYPE_VIDEO).at(0);
  ASSERT_EQ(PslMediaRequestMetadata(globalPsl, movie), PSL_OK);
  ASSERT_EQ(TakeEvents("metadataEvent").size(), 1u);
  ASSERT_TRUE(movie->item);
  EXPECT_EQ(movie->item->strings, (std::vector<std::string>{"64 \xC3\x97 48, MPEG-4, 0:00:03"}));
  // Its thumbnail is its first picture.
  ASSERT_EQ(movie->thumbState, PSL_STATE_READY);
  // Red high and blue low in the thumbnail's middle, allowing for the movie's lossy coding.
  EXPECT_GT(Red(movie->thumb->At(80, 60)), 180);
  EXPECT_LT(Blue(movie->thumb->At(80, 60)), 80);

  std::mutex m;
  std::vector<uint32_t> plane;
  int32_t pw = 0, ph = 0;
  // The sink may run off the test's thread, so each copy of the plane is taken under m; it
  // captures locals by reference.
  sim::SetPictureSink([&](const uint32_t* px, int32_t w, int32_t h) {
    std::lock_guard<std::mutex> lock(m);
    plane.assign(px, px + size_t(w) * size_t(h));
    pw = w, ph = h;
  });
  // Source 22 is the media input; the window of 480 x 270 at the origin is set before playing.
  ASSERT_EQ(XPM_SetSource(0, 22), XPM_OK);
  ASSERT_EQ(XPM_SetDisplayWindow(0, 0, 0, 480, 270), XPM_OK);
  // Frames drawn before the movie plays are dropped, so the plane checked is the movie's.
  Drain();
  {
    std::lock_guard<std::mutex> lock(m);
    plane.clear();
  }
  uint32_t list = 0;
  // A one-item video playlist; 3 plays it, and the plane is read once its status is taken.
  ASSERT_EQ(PslMediaPlaylistCreate(globalPsl, PSL_KIND_VIDEO, 4, movie, nullptr, &list), PSL_OK);
  ASSERT_EQ(PslMediaSetPlaylist(globalPsl, list, PSL_KIND_VIDEO, 4), PSL_OK);
  ASSERT_EQ(PslExternalSendNavCommand(globalPsl, 3, 0, 0), PSL_OK);
  EXPECT_EQ(TakeCodes(), (std::vector<uint16_t>{3}));
  {
    std::lock_guard<std::mutex> lock(m);
    ASSERT_EQ(pw, 480);
    ASSERT_EQ(ph, 270);
    // The movie fills the top-left quarter (the display window), black around it.
    const uint32_t inside = plane[size_t(60) * 480 + 120], outside = plane[size_t(200) * 480 + 400];
    EXPECT_GT(Red(inside), 180);
    EXPECT_LT(Blue(inside), 80);
    EXPECT_EQ(outside & 0xFFFFFF, 0u);
  }
  // Cleared because the sink refers to m, plane, pw and ph, which end with the test.
  sim::SetPictureSink(nullptr);
}

TEST_F(PslTest, ControllersPlayOnTheSetOnlyWithTheRendererOn) {
  Start();
  WriteWav(Media("usb/S/song.wav"), 3);
  psl::Rescan();
  TakeStatus();
  // With the renderer off a controller's play is not ready; EnableDLNA with 3 turns it on.
  EXPECT_EQ(psl::ControllerPlay(PSL_KIND_MUSIC, "file:///mnt/usb1/song.wav", "Song"), PSL_ERR_NOT_READY);
  ASSERT_EQ(PslMediaEnableDLNA(globalPsl, 3), PSL_OK);
  // A uri that climbs out of the medium with .. is refused even with the renderer on.
  EXPECT_EQ(psl::ControllerPlay(PSL_KIND_MUSIC, "file:///mnt/usb1/../secret.wav", "x"), PSL_ERR_NOT_FOUND);
  // A payload is copied out with memcpy only when the id is the DMR status and the length matches
  // the struct; every event is then passed on to OnEvent so the fixture's own recording goes on.
  ASSERT_EQ(XPM_SubscribeEvents([](uint32_t id, const void* payload, uint32_t length) {
              if (id == XPM_EVT_DMR_STATUS && length == sizeof(XPM_DmrStatusPayload)) {
                std::lock_guard<std::mutex> lock(g_mutex);
                XPM_DmrStatusPayload p;
                std::memcpy(&p, payload, sizeof p);
                g_dmr.push_back(p);
              }
              OnEvent(id, payload, length);
            }),
            XPM_OK);
  // The play starts the player, status 3, and sends one DMR status carrying the kind, state, uri
  // and title.
  ASSERT_EQ(psl::ControllerPlay(PSL_KIND_MUSIC, "file:///mnt/usb1/song.wav", "Song"), PSL_OK);
  EXPECT_EQ(TakeCodes(), (std::vector<uint16_t>{3}));
  // The lock covers the reads and the clearing of g_dmr, which the subscriber also writes.
  std::lock_guard<std::mutex> lock(g_mutex);
  ASSERT_EQ(g_dmr.size(), 1u);
  EXPECT_EQ(g_dmr[0].kind, 7);
  EXPECT_EQ(g_dmr[0].state, 3);
  EXPECT_STREQ(g_dmr[0].uri, "file:///mnt/usb1/song.wav");
  EXPECT_STREQ(g_dmr[0].title, "Song");
  g_dmr.clear();
}

TEST_F(PslTest, SongsShowTheCoverBesideThem) {
  Start();
  WriteWav(Media("usb/S/Album/t1.wav"), 1);
  // Album has a blue cover.jpg beside its song; Loose has none.
  WriteJpeg(Media("usb/S/Album/cover.jpg"), 32, 32, 0x0000FF, 0x0000FF);
  WriteWav(Media("usb/S/Loose/t2.wav"), 1);
  psl::Rescan();
  auto folders = Browse(Roots().at(0), PSL_TYPE_MUSIC);
  ASSERT_EQ(Titles(folders), (std::vector<std::string>{"Album", "Loose"}));
  Rec* withCover = Browse(folders[0], PSL_TYPE_MUSIC).at(0);
  Rec* without = Browse(folders[1], PSL_TYPE_MUSIC).at(0);
  // Drain runs the thumbnail answers the listing asked for.
  Drain();
  ASSERT_EQ(withCover->thumbState, PSL_STATE_READY);
  EXPECT_GT(Blue(withCover->thumb->At(80, 60)), 200);
  // With no cover beside it the song's thumbnail fails and none is made.
  EXPECT_EQ(without->thumbState, PSL_STATE_FAILED);
  EXPECT_FALSE(without->thumb);
  // Tags: a WAV has none, so the title is its file name and the length its own.
  ASSERT_EQ(PslMediaRequestMetadata(globalPsl, withCover), PSL_OK);
  ASSERT_EQ(TakeEvents("metadataEvent").size(), 1u);
  EXPECT_EQ(withCover->item->strings.at(0), "t1.wav");
  // value is the length in seconds of the 1-second WAV.
  EXPECT_EQ(withCover->item->value, 1);
}

TEST_F(PslTest, AStopMidDecodeJoinsAndNothingAnswersAfterIt) {
  Start();
  // Twenty requests for a 2000 x 1500 picture are queued, then the service is stopped before they
  // are drained.
  WriteJpeg(Media("usb/S/big.jpg"), 2000, 1500, 0xFF0000, 0x0000FF);
  psl::Rescan();
  Rec* item = Browse(Roots().at(0), PSL_TYPE_PICTURE).at(0);
  events_.clear();
  for (int i = 0; i < 20; ++i) ASSERT_EQ(PslMediaRequestPicture(globalPsl, item, 0), PSL_OK);
  // Deinit joins the worker; answers it posted before are left in the queue and run by the Drain
  // below.
  ASSERT_EQ(PslDeinit(globalPsl), PSL_OK);
  // Answers already posted find their objects released: nothing is built.
  Drain();
  EXPECT_TRUE(TakeEvents("pictureEvent").empty());
  // Once stopped, requests answer not ready.
  EXPECT_EQ(PslMediaRequestPicture(globalPsl, item, 0), PSL_ERR_NOT_READY);
  // A new start answers again.
  Start();
  psl::Rescan();
  // The stick's folder is still there, so the new start's Rescan plugs it again.
  EXPECT_EQ(Roots().size(), 1u);
}

// The GUI task runs the answers and collects while the worker still decodes:
// the worker never touches a GUI object (that check ends the process), the
// objects it waits on survive collections, and once answered it holds none.
TEST_F(PslTest, AnswersRunBesideBusyWorkersAndReleaseWhatTheyHeld) {
  Start();
  // Six 1600 x 1200 pictures, each asked for metadata and its picture at once, so answers run
  // while decodes are still under way.
  for (int i = 1; i <= 6; ++i) WriteJpeg(Media("usb/S/p" + std::to_string(i) + ".jpg"), 1600, 1200, 0xFF0000, 0xFF0000);
  psl::Rescan();
  TakeStatus();
  std::vector<Rec*> items = Browse(Roots().at(0), PSL_TYPE_PICTURE);
  ASSERT_EQ(items.size(), 6u);
  Drain();  // the thumbnails the listing asked for
  events_.clear();
  for (Rec* item : items) {
    ASSERT_EQ(PslMediaRequestMetadata(globalPsl, item), PSL_OK);
    ASSERT_EQ(PslMediaRequestPicture(globalPsl, item, 0), PSL_OK);
  }
  // Only the service keeps the items now.
  keep_.clear();
  items.clear();
  // Counts the Rec objects left on the heap after a full collection; zero when the type is absent
  // from the census.
  auto census = [] {
    kv::Collect();
    const auto c = kv::HeapCensus();
    const auto it = c.find("psltest::Rec");
    return it == c.end() ? size_t(0) : it->second;
  };
  size_t metadata = 0, pictures = 0;
  const auto until = std::chrono::steady_clock::now() + std::chrono::minutes(10);  // only a hang
  while ((metadata < 6 || pictures < 6) && std::chrono::steady_clock::now() < until) {
    // The queued GUI answers are swapped out under the lock and run outside it, so the worker can
    // post more meanwhile; a collection after each answer checks that the objects still waited on
    // survive.
    std::deque<std::function<void()>> todo;
    {
      std::lock_guard<std::mutex> lock(g_mutex);
      todo.swap(g_gui);
    }
    for (auto& fn : todo) {
      fn();
      census();
    }
    metadata = pictures = 0;
    for (auto& e : events_) {
      // Metadata counts only once the item carries its info and its width 1600; a picture once its
      // event says 0 and the item is READY.
      if (e->what == "metadataEvent" && e->item && e->item->item && e->item->width == 1600) ++metadata;
      if (e->what == "pictureEvent" && e->value == 0 && e->item && e->item->pictureState == PSL_STATE_READY) ++pictures;
    }
    // Each round waits 1 ms, bounded by the deadline set above.
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_EQ(metadata, 6u);
  EXPECT_EQ(pictures, 6u);
  Drain();
  // The events hold the items; without them nothing is left.
  events_.clear();
  EXPECT_EQ(census(), 0u);
}

TEST_F(PslTest, AFreedHandleIsNoLongerAnswered) {
  Start();
  WriteJpeg(Media("usb/S/a.jpg"), 16, 16, 0xFF0000, 0xFF0000);
  psl::Rescan();
  Rec* item = Browse(Roots().at(0), PSL_TYPE_PICTURE).at(0);
  // Deleting frees the handle: a second delete, and requests on the item, answer not found, and no
  // event comes.
  ASSERT_EQ(PslMediaDeleteObject(globalPsl, item->handle), PSL_OK);
  EXPECT_EQ(PslMediaDeleteObject(globalPsl, item->handle), PSL_ERR_NOT_FOUND);
  EXPECT_EQ(PslMediaRequestMetadata(globalPsl, item), PSL_ERR_NOT_FOUND);
  EXPECT_EQ(PslMediaRequestPicture(globalPsl, item, 0), PSL_ERR_NOT_FOUND);
  EXPECT_TRUE(TakeEvents("metadataEvent").empty());
}

TEST_F(PslTest, KnobsDelayOrWithholdAnswersAndFailDecoding) {
  Start();
  WriteJpeg(Media("usb/S/a.jpg"), 16, 16, 0xFF0000, 0xFF0000);
  psl::Rescan();
  Rec* root = Roots().at(0);
  // With a 500 ms delay the browse answer waits until the fake clock has moved 500 ms.
  psl::SetAnswerDelay(500);
  ASSERT_EQ(PslMediaRequestBrowse(globalPsl, root, 2, 0, 10), PSL_OK);
  EXPECT_TRUE(TakeEvents("list").empty());
  Advance(500);
  EXPECT_EQ(TakeEvents("list").size(), 1u);
  psl::SetAnswerDelay(0);
  events_.clear();
  // With answers withheld, two seconds bring no list.
  psl::SetNeverAnswer(true);
  ASSERT_EQ(PslMediaRequestBrowse(globalPsl, root, 2, 0, 10), PSL_OK);
  Advance(2000);
  EXPECT_TRUE(TakeEvents("list").empty());
  psl::SetNeverAnswer(false);
  // Failing decodes gives picture value 2 and a failed thumbnail.
  psl::SetFailDecode(true);
  Rec* item = Browse(root, PSL_TYPE_PICTURE).at(0);
  ASSERT_EQ(PslMediaRequestPicture(globalPsl, item, 0), PSL_OK);
  auto ev = TakeEvents("pictureEvent");
  ASSERT_EQ(ev.size(), 1u);
  EXPECT_EQ(ev[0]->value, 2);
  EXPECT_EQ(item->thumbState, PSL_STATE_FAILED);
  // FailCall makes the named call answer 9 instead of its own result.
  tv_->FailCall("PslMediaRequestBrowse", 9);
  EXPECT_EQ(PslMediaRequestBrowse(globalPsl, root, 2, 0, 10), 9);
}

TEST_F(PslTest, ServersComeGoAndHideWithDlnaOff) {
  Start();
  const std::string srv = Media("servers/nas");
  // server.ini gives the server's name, address and mac; the uri in the event is built from the
  // address, port 8200 and the folder's name, nas, and the name becomes the root's title.
  std::ofstream(srv + "/server.ini") << "name=Living Room NAS\naddress=192.168.1.7\nmac=00:11:22:33:44:55\n";
  WriteJpeg(srv + "/p.jpg", 8, 8, 0, 0);
  psl::Rescan();
  auto came = TakeEvents("serverEvent");
  ASSERT_EQ(came.size(), 1u);
  EXPECT_EQ(came[0]->value, 1);
  EXPECT_EQ(came[0]->text, "http://192.168.1.7:8200/nas");
  auto roots = Roots();
  ASSERT_EQ(roots.size(), 1u);
  EXPECT_EQ(roots[0]->title, "Living Room NAS");
  EXPECT_EQ(roots[0]->rootClass, PSL_ROOT_SERVER);
  EXPECT_EQ(Titles(Browse(roots[0], PSL_TYPE_PICTURE)), (std::vector<std::string>{"p.jpg"}));

  // DLNA off hides the server's root; on shows it again without a Rescan.
  ASSERT_EQ(PslMediaEnableDLNA(globalPsl, 0), PSL_OK);
  EXPECT_TRUE(Roots().empty());
  ASSERT_EQ(PslMediaEnableDLNA(globalPsl, 1), PSL_OK);
  EXPECT_EQ(Roots().size(), 1u);

  // The cable pulled with no wireless network joined: every server is gone.
  events_.clear();
  // Pulling the cable sends a network event with value 1 and drops every server; a Rescan does not
  // bring them back while the cable is out.
  tv_->Net().SetCablePlugged(false);
  auto net = TakeEvents("networkEvent");
  ASSERT_EQ(net.size(), 1u);
  EXPECT_EQ(net[0]->value, 1);
  EXPECT_TRUE(Roots().empty());
  psl::Rescan();
  EXPECT_TRUE(Roots().empty());
  events_.clear();
  // Plugging the cable in brings the server back with serverEvent 1.
  tv_->Net().SetCablePlugged(true);
  EXPECT_EQ(Roots().size(), 1u);
  auto back = TakeEvents("serverEvent");
  ASSERT_EQ(back.size(), 1u);
  EXPECT_EQ(back[0]->value, 1);

  events_.clear();
  // Removing the server's folder sends serverEvent 0 at the next Rescan.
  fs::remove_all(srv);
  psl::Rescan();
  auto gone = TakeEvents("serverEvent");
  ASSERT_EQ(gone.size(), 1u);
  EXPECT_EQ(gone[0]->value, 0);
  EXPECT_TRUE(Roots().empty());
}

TEST_F(PslTest, FileSizeAndDeleteOnAStick) {
  Start();
  WriteJpeg(Media("usb/S/del.jpg"), 8, 8, 0, 0);
  psl::Rescan();
  uint64_t size = 0;
  // Paths under /mnt/usb1 map to the stick's folder; a .. that climbs out of it, and usb2 with no
  // stick there, are refused.
  ASSERT_EQ(XPM_Get_File_Size("/mnt/usb1/del.jpg", &size), XPM_OK);
  EXPECT_EQ(size, fs::file_size(Media("usb/S/del.jpg")));
  EXPECT_NE(XPM_Get_File_Size("/mnt/usb1/../../tvsim.state", &size), XPM_OK);
  EXPECT_NE(XPM_Get_File_Size("/mnt/usb2/del.jpg", &size), XPM_OK);
  // Deleting removes the file from the stick's folder.
  ASSERT_EQ(XPM_Delete_File("/mnt/usb1/del.jpg"), XPM_OK);
  EXPECT_FALSE(fs::exists(Media("usb/S/del.jpg")));
  // A file that is not there is an answer, not a failure.
  EXPECT_EQ(XPM_Get_File_Size("/mnt/usb1/del.jpg", &size), XPM_ERR_NOT_FOUND);
  EXPECT_EQ(XPM_Delete_File("/mnt/usb1/del.jpg"), XPM_ERR_NOT_FOUND);
}

TEST_F(PslTest, MediaSourceAndDisplayWindow) {
  int32_t x = -1, y = -1, w = -1, h = -1;
  // Before any change the window is the whole 960 x 540 screen.
  ASSERT_EQ(XPM_GetDisplayWindow(0, &x, &y, &w, &h), XPM_OK);
  EXPECT_EQ(std::vector<int32_t>({x, y, w, h}), (std::vector<int32_t>{0, 0, 960, 540}));
  ASSERT_EQ(XPM_SetDisplayWindow(0, 100, 50, 480, 270), XPM_OK);
  ASSERT_EQ(XPM_GetDisplayWindow(0, &x, &y, &w, &h), XPM_OK);
  EXPECT_EQ(std::vector<int32_t>({x, y, w, h}), (std::vector<int32_t>{100, 50, 480, 270}));

  // Source 22 reads back as current, with type 9.
  ASSERT_EQ(XPM_SetSource(0, 22), XPM_OK);
  int32_t current = -1, type = -1;
  ASSERT_EQ(XPM_GetCurrentSource(0, &current), XPM_OK);
  EXPECT_EQ(current, 22);
  ASSERT_EQ(XPM_GetSourceType(22, &type), XPM_OK);
  EXPECT_EQ(type, 9);
  // Not among the inputs the lists walk.
  for (int32_t i = 0;; ++i) {
    int32_t id = -1;
    if (XPM_GetSourceID(i, &id) != XPM_OK) break;
    EXPECT_NE(id, 22);
  }
}

}  // namespace psltest
