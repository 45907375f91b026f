// The media service on a simulated set and a fake clock, answering into a
// recording table of GUI objects: the test thread is the GUI task, and the
// closures the service posts there run when the test drains them.
#pragma once

#include <gtest/gtest.h>
extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
}
#include <jpeglib.h>
#include <png.h>
#include <zlib.h>

#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "kv_test.h"
#include "media_writer.h"
#include "platform/display/surface.h"
#include "platform/psl/psl.h"
#include "platform/sim/program_exports.h"
#include "platform/sim/sim.h"
#include "platform/xpm/xpm.h"
#include "platform/xpm/xpm_event_ids.h"
#include "platform/xpm/xpm_events.h"
#include "runtime/clock.h"
#include "runtime/member.h"
#include "runtime/object.h"
#include "support/capture.h"

namespace psltest {

// Every object the service builds: items, sources, metadata, events.
class Rec : public kv::Object {
  KV_CLASS(psltest, Rec, kv::Object)
 public:
  std::string what;  // "root", "folder", "file", "metadata", "list", "metadataEvent", ...
  std::string uri, title, text;
  std::vector<std::string> strings;
  // The service's own handle for the object. handleOf returns it to the service unchanged.
  uint32_t handle = 0;
  int32_t count = 0, start = 0, value = 0, rootClass = -1;
  // Both hold 0xFFFF until the service calls setPictureInfo or setThumbState.
  uint16_t pictureState = 0xFFFF, thumbState = 0xFFFF;
  int32_t width = 0, height = 0;
  // Used both ways: a metadata or picture event points at its item, and createMetadata makes an
  // item point at its metadata.
  kv::Member<Rec> item;      // events: their item; items: their metadata
  kv::Member<Rec> source;    // list events: the source
  // Owned by the Rec. createThumb makes a 160x120 surface and passes the service a raw pointer,
  // valid while this Rec lives.
  std::unique_ptr<dfb::Surface> thumb;
  // Lets a test check order. Entries come from createMetadata ("metadata"), setPictureInfo ("info
  // N"), newMetadataEvent ("event") and imageDecoded ("decoded N").
  std::vector<std::string> steps;  // what happened to an item, in order
};

// Guards g_gui and g_status. Service threads write them through PostGui and OnEvent, and the test
// thread reads them in Drain and TakeStatus.
inline std::mutex g_mutex;
// Closures the service posts for the GUI task. Only Drain runs them, on the test thread, so
// nothing posted runs until a test drains.
inline std::deque<std::function<void()>> g_gui;
inline std::vector<XPM_MediaStatusPayload> g_status;
// Points at the fixture's events_ only between SetUp and TearDown. deliver appends through it, so
// nothing may be delivered outside that span.
inline std::vector<kv::Persistent<Rec>>* g_events = nullptr;
// One decode target shared by every decodedPicture call. It is made at 960x540 on first use and
// dropped in TearDown.
inline std::unique_ptr<dfb::Surface> g_picture;

// Installed as runOnGuiTask. It only queues and reports the closure as accepted; running it is
// left to Drain.
inline bool PostGui(std::function<void()> fn) {
  std::lock_guard<std::mutex> lock(g_mutex);
  g_gui.push_back(std::move(fn));
  return true;
}

// Keeps only media-status events of exactly the payload's size. The bytes are copied into a local
// of the payload type rather than read through the void pointer.
inline void OnEvent(uint32_t id, const void* payload, uint32_t length) {
  if (id != XPM_EVT_MEDIA_STATUS || length != sizeof(XPM_MediaStatusPayload)) return;
  XPM_MediaStatusPayload p;
  std::memcpy(&p, payload, sizeof p);
  std::lock_guard<std::mutex> lock(g_mutex);
  g_status.push_back(p);
}

// Only meaningful for objects made by these exports, all of which are Recs.
inline Rec* R(PslObject o) { return static_cast<Rec*>(o); }

inline Rec* NewRec(const char* what) {
  Rec* r = kv::New<Rec>();
  r->what = what;
  return r;
}

// Each export builds or updates a Rec and stores the arguments it is given, so tests read back
// exactly what the service passed. Arguments left unnamed are dropped.
inline PslExports RecordingExports() {
  PslExports ex;
  ex.createRoot = [](PslObject, int32_t cls, const char* uri, const char* title, uint32_t h, int32_t count, bool,
                     const char*) -> PslObject {
    Rec* r = NewRec("root");
    r->uri = uri, r->title = title, r->handle = h, r->count = count, r->rootClass = cls;
    return r;
  };
  ex.createContainer = [](PslObject, const char* uri, const char* title, uint32_t h, int32_t count, bool,
                          bool) -> PslObject {
    Rec* r = NewRec("folder");
    r->uri = uri, r->title = title, r->handle = h, r->count = count;
    return r;
  };
  ex.createItem = [](PslObject, const char* uri, const char* title, int32_t, uint32_t h) -> PslObject {
    Rec* r = NewRec("file");
    r->uri = uri, r->title = title, r->handle = h;
    return r;
  };
  ex.handleOf = [](PslObject o) { return R(o)->handle; };
  ex.createMetadata = [](PslObject item) -> PslObject {
    Rec* md = NewRec("metadata");
    R(item)->item = md;
    R(item)->steps.push_back("metadata");
    return md;
  };
  ex.initPictureMetadata = [](PslObject md, const char* a, const char* b, const char* c, const char* d, const char* e,
                              int32_t v) {
    R(md)->strings = {a, b, c, d, e};
    R(md)->value = v;
  };
  ex.initMusicMetadata = [](PslObject md, const char* a, const char* b, const char* c, const char* d, const char* e,
                            const char* f, int32_t v) {
    R(md)->strings = {a, b, c, d, e, f};
    R(md)->value = v;
  };
  ex.initVideoMetadata = [](PslObject md, const char* a) { R(md)->strings = {a}; };
  ex.setPictureInfo = [](PslObject item, uint16_t state, int32_t w, int32_t h) {
    R(item)->pictureState = state, R(item)->width = w, R(item)->height = h;
    R(item)->steps.push_back("info " + std::to_string(state));
  };
  ex.createThumb = [](PslObject item) -> dfb::Surface* {
    R(item)->thumb = std::make_unique<dfb::Surface>(160, 120);
    return R(item)->thumb.get();
  };
  ex.setThumbState = [](PslObject item, uint16_t s) { R(item)->thumbState = s; };
  ex.decodedPicture = [](PslObject) -> dfb::Surface* {
    if (!g_picture) g_picture = std::make_unique<dfb::Surface>(960, 540);
    return g_picture.get();
  };
  // A canvas of PslGuiDecodeImage: a Rec whose uri is the file it shows and
  // whose thumb is its surface; the answer's status in value.
  ex.imageSurface = [](PslObject canvas, const char* file) -> dfb::Surface* {
    // Only an exact match of the file against the canvas's uri yields its surface; any other file
    // gets null. A test must therefore set both uri and thumb on the canvas first.
    return R(canvas)->uri == file ? R(canvas)->thumb.get() : nullptr;
  };
  ex.imageDecoded = [](PslObject canvas, int32_t status, int32_t w, int32_t h) {
    R(canvas)->value = status, R(canvas)->width = w, R(canvas)->height = h;
    R(canvas)->steps.push_back("decoded " + std::to_string(status));
  };
  ex.newListEvent = [](PslObject source, uint32_t h, int32_t count, int32_t start) -> PslObject {
    Rec* e = NewRec("list");
    e->source = R(source), e->handle = h, e->count = count, e->start = start;
    return e;
  };
  ex.newMetadataEvent = [](PslObject item) -> PslObject {
    Rec* e = NewRec("metadataEvent");
    e->item = R(item);
    R(item)->steps.push_back("event");
    return e;
  };
  ex.newPictureEvent = [](PslObject item, int32_t v) -> PslObject {
    Rec* e = NewRec("pictureEvent");
    e->item = R(item), e->value = v;
    return e;
  };
  ex.newNetworkEvent = [](int32_t v) -> PslObject {
    Rec* e = NewRec("networkEvent");
    e->value = v;
    return e;
  };
  ex.newServerEvent = [](uint8_t code, const char* text) -> PslObject {
    Rec* e = NewRec("serverEvent");
    e->value = code, e->text = text;
    return e;
  };
  // Appends to events_, keeping the Rec alive there; TakeEvents reads it back.
  ex.deliver = [](PslObject e) { g_events->push_back(R(e)); };
  return ex;
}

// SetUp puts the fake clock, the log capture, the exports and the GUI hook in place before the
// simulated set starts and the status subscription is made. TearDown undoes them in roughly
// reverse order.
class PslTest : public kvtest::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    kv::SetClock(&clock_);
    log_.Start();
    dir_ = kvtest::FreshTestDir("psl");
    g_events = &events_;
    GetProgramExports().runOnGuiTask = PostGui;
    psl::SetExports(RecordingExports());
    tv_ = std::make_unique<sim::Sim>(dir_.string());
    tv_->Start();
    ASSERT_EQ(XPM_SubscribeEvents(OnEvent), XPM_OK);
  }
  void TearDown() override {
    // The service is shut down and the set dropped before the final Drain. That way closures
    // posted during shutdown still run with the exports installed and g_events valid; only then
    // are the knobs and globals reset.
    PslDeinit(globalPsl);
    tv_.reset();
    Drain();
    psl::SetExports(PslExports{});
    psl::SetAnswerDelay(0);
    psl::SetNeverAnswer(false);
    psl::SetFailDecode(false);
    psl::SetStartupFolders({});
    GetProgramExports().runOnGuiTask = nullptr;
    events_.clear();
    g_picture.reset();
    {
      std::lock_guard<std::mutex> lock(g_mutex);
      g_gui.clear();
      g_status.clear();
    }
    g_events = nullptr;
    log_.Stop();
    kv::SetClock(nullptr);
    kvtest::RemoveTestDir(dir_);
    RuntimeTest::TearDown();
  }

  // Kept out of SetUp, so a test can call the psl setters that TearDown resets before the service
  // starts.
  void Start(bool dlna = true) { ASSERT_EQ(PslInit(nullptr, nullptr, dlna, 0, 0), PSL_OK); }

  // Runs what is due: the set's time line, the worker, the GUI closures.
  void Drain() {
    // A closure may post further closures, so draining repeats. It stops at the first round that
    // finds the queue empty; anything still queued after ten rounds waits for the next Drain.
    for (int round = 0; round < 10; ++round) {
      if (tv_) tv_->Quiesce();
      std::deque<std::function<void()>> todo;
      {
        std::lock_guard<std::mutex> lock(g_mutex);
        // The queue is swapped out under the lock and run outside it. Closures can then call
        // PostGui without blocking on the non-recursive mutex.
        todo.swap(g_gui);
      }
      if (todo.empty()) return;
      for (auto& fn : todo) fn();
    }
  }
  void Advance(int64_t ms) {
    // The clock moves in 500 ms steps with a Drain after each, so a time not a multiple of 500
    // rounds up. Advance(1200) runs steps at t=0, 500 and 1000, moving the clock 1500 ms.
    for (int64_t t = 0; t < ms; t += 500) {
      clock_.Advance(500);
      Drain();
    }
  }

  std::vector<XPM_MediaStatusPayload> TakeStatus() {
    Drain();
    std::lock_guard<std::mutex> lock(g_mutex);
    // Hands the collected payloads over and leaves g_status empty.
    return std::exchange(g_status, {});
  }
  std::vector<uint16_t> TakeCodes() {
    std::vector<uint16_t> out;
    for (const auto& s : TakeStatus()) out.push_back(s.code);
    return out;
  }
  // Filters by kind without clearing events_; the returned pointers stay valid while events_ holds
  // them.
  std::vector<Rec*> TakeEvents(const std::string& what) {
    Drain();
    std::vector<Rec*> out;
    for (auto& e : events_)
      if (e->what == what) out.push_back(e.get());
    return out;
  }

  std::string Media(const std::string& rel) {
    const std::string p = dir_.string() + "/media/" + rel;
    const std::filesystem::path path(p);
    // A name with a dot is a file to be written, anything else a folder.
    std::filesystem::create_directories(path.filename().string().find('.') == std::string::npos ? path
                                                                                              : path.parent_path());
    return p;
  }

  // The medium list's roots.
  std::vector<Rec*> Roots() {
    // Reads the first page of the medium list and converts each index into an object; keep_ holds
    // each one for the rest of the test.
    PslPage page{};
    EXPECT_EQ(PslMediaGetMediumList(globalPsl, 0, &page), PSL_OK);
    std::vector<Rec*> out;
    for (int32_t i = 0; i < page.count; ++i) {
      PslObject item = nullptr;
      EXPECT_EQ(PslMediaConvertObject(globalPsl, page.handle, i, nullptr, &item), PSL_OK);
      out.push_back(R(item));
      keep_.push_back(R(item));
    }
    return out;
  }
  // One page of a folder; its items.
  std::vector<Rec*> Browse(Rec* folder, int32_t type, int32_t start = 0, int32_t length = 100) {
    // Cleared first so the single list event expected below is this request's answer. TakeEvents
    // drains without moving the clock, so the answer must come without time passing.
    events_.clear();
    EXPECT_EQ(PslMediaRequestBrowse(globalPsl, folder, type, start, length), PSL_OK);
    std::vector<Rec*> lists = TakeEvents("list");
    EXPECT_EQ(lists.size(), 1u);
    std::vector<Rec*> out;
    if (lists.empty()) return out;
    EXPECT_EQ(lists[0]->source.get(), folder);
    EXPECT_EQ(lists[0]->start, start);
    for (int32_t i = 0; i < lists[0]->count; ++i) {
      PslObject item = nullptr;
      // The folder is passed as the parent of each converted item.
      EXPECT_EQ(PslMediaConvertObject(globalPsl, lists[0]->handle, i, folder, &item), PSL_OK);
      out.push_back(R(item));
      keep_.push_back(R(item));
    }
    return out;
  }
  static std::vector<std::string> Titles(const std::vector<Rec*>& items) {
    std::vector<std::string> out;
    for (Rec* r : items) out.push_back(r->title);
    return out;
  }

  // Starts at 1000 ms, not zero.
  kv::FakeClock clock_{1000};
  kvtest::LogCapture log_;
  std::filesystem::path dir_;
  std::unique_ptr<sim::Sim> tv_;
  std::vector<kv::Persistent<Rec>> events_;
  std::vector<kv::Persistent<Rec>> keep_;
};

// --- Media files the tests write ---------------------------------------------------------------

using media_writer::ExifBlock;

// A JPEG whose left half is `left` and right half `right` (RGB), with EXIF.
inline void WriteJpeg(const std::string& path, int w, int h, uint32_t left, uint32_t right, uint16_t orientation = 1,
                      const std::string& make = "Acme", const std::string& date = "2023:07:14 18:02:33") {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  // Sizes are computed in size_t so w*h*3 is not formed in int.
  std::vector<uint8_t> rgb(size_t(w) * size_t(h) * 3);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Uses integer halving: with w=5, w/2 is 2, so columns 0 and 1 take `left` and columns 2 to
      // 4 take `right`.
      const uint32_t c = x < w / 2 ? left : right;
      uint8_t* p = &rgb[(size_t(y) * size_t(w) + size_t(x)) * 3];
      // Unpacks 0xRRGGBB into the three bytes in R, G, B order.
      p[0] = uint8_t(c >> 16), p[1] = uint8_t(c >> 8), p[2] = uint8_t(c);
    }
  // Encoded at quality 95, with an EXIF block carrying the orientation, make, model "Model X" and
  // date.
  ASSERT_TRUE(media_writer::WriteBytes(
      path, media_writer::EncodeJpeg(rgb, w, h, 95, ExifBlock(orientation, make, "Model X", date))));
}

inline void WritePng(const std::string& path, int w, int h, uint32_t rgb) {
  ASSERT_TRUE(media_writer::WritePng(path, w, h, rgb));
}

// A PNG whose header claims w x h (with a valid CRC) and nothing after it.
inline void WritePngHeaderOnly(const std::string& path, uint32_t w, uint32_t h) {
  // The PNG signature, then the IHDR chunk's big-endian data length of 13.
  std::vector<uint8_t> b = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13};
  // The index where the chunk type begins. The CRC below covers the type and data, 4 + 13 = 17
  // bytes from here.
  const size_t chunk = b.size();
  const uint8_t ihdr[] = {'I', 'H', 'D', 'R', uint8_t(w >> 24), uint8_t(w >> 16), uint8_t(w >> 8), uint8_t(w),
                          uint8_t(h >> 24), uint8_t(h >> 16), uint8_t(h >> 8), uint8_t(h), 8, 2, 0, 0, 0};
  b.insert(b.end(), std::begin(ihdr), std::end(ihdr));
  const uLong crc = crc32(0, b.data() + chunk, 17);
  // The CRC is appended big-endian, most significant byte first.
  for (int i = 3; i >= 0; --i) b.push_back(uint8_t(crc >> (8 * i)));
  // No image data or end chunk follows, so a reader sees a valid header and then end of file.
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<char*>(b.data()), std::streamsize(b.size()));
}

// A silent PCM WAV of `seconds`.
inline void WriteWav(const std::string& path, int seconds) { ASSERT_TRUE(media_writer::WriteWav(path, seconds)); }

// A movie of `seconds` at 5 pictures a second, MPEG-4 in an AVI, every
// picture one colour (Y, U, V).
inline void WriteMovie(const std::string& path, int seconds, int w, int h, uint8_t y, uint8_t u, uint8_t v) {
  ASSERT_TRUE(media_writer::WriteMovie(path, seconds, w, h, y, u, v));
}

}  // namespace psltest
