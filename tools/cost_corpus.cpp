// The cost corpus: files from outside whose few bytes on disk would cost the
// set far more to read than they are worth (pictures that take the
// library's time and memory of their claimed size, scans repeated without
// end, pictures at the whole-decode limit), written here, never stored.
// Each is played through tvui as a person meets it, each run under a limit
// of CPU seconds and memory: the set must stay within its budget for a file
// from outside (about a second of CPU and 200 MB on top of what it takes
// without the file), refusing the file as broken or unsupported past it,
// and must go on answering keys.
//
//   cost_corpus write OUT_DIR         writes every file into OUT_DIR/<name>/
//   cost_corpus check OUT_DIR [NAME]  writes them and plays each through the
//                                     tvui beside this program; status 1 when
//                                     any file is past the budget
//
// The table kCorpus lists the files; kPlays says how each kind of file is
// played. The check measures the child's own CPU seconds and peak resident
// memory (wait4), never the wall time, so a busy machine does not fail it.
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "media_writer.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

// --- Writers of the files ---------------------------------------------------------------

// Bits written most significant first, as JPEG's entropy-coded data has
// them, with a zero byte stuffed after each 0xFF.
class JpegBits {
 public:
  explicit JpegBits(Bytes* out) : out_(out) {}
  void Put(uint32_t value, int bits) {
    for (int i = bits - 1; i >= 0; --i) {
      acc_ = uint8_t(acc_ << 1 | ((value >> i) & 1));
      if (++n_ == 8) Byte();
    }
  }
  // Zero bits, in bulk.
  void Zeros(uint64_t bits) {
    while (n_ != 0 && bits > 0) Put(0, 1), --bits;
    out_->insert(out_->end(), size_t(bits / 8), uint8_t(0));
    Put(0, int(bits % 8));
  }
  // The last byte padded with ones.
  void Flush() {
    while (n_ != 0) Put(1, 1);
  }

 private:
  void Byte() {
    out_->push_back(acc_);
    if (acc_ == 0xFF) out_->push_back(0);
    acc_ = 0, n_ = 0;
  }
  Bytes* out_;
  uint8_t acc_ = 0;
  int n_ = 0;
};

void Marker(Bytes* d, uint8_t code, const Bytes& body) {
  d->push_back(0xFF), d->push_back(code);
  const size_t len = body.size() + 2;
  d->push_back(uint8_t(len >> 8)), d->push_back(uint8_t(len));
  d->insert(d->end(), body.begin(), body.end());
}

// The blocks of 8 x 8 of one component of w x h (every component 1x1).
uint64_t Blocks(uint32_t w, uint32_t h) { return uint64_t((w + 7) / 8) * ((h + 7) / 8); }

struct ProgressiveJpegSpec {
  uint32_t width = 0, height = 0;
  int components = 1;
  bool arithmetic = false;
  // Huffman: copies of one AC scan coding every block of the first
  // component as end-of-band runs; `emptyScans`: scans with no data at all.
  int acScans = 0;
  int emptyScans = 0;
};

// A progressive JPEG (SOF2, or SOF10 arithmetic-coded) of one flat colour,
// every component sampled 1x1: a DC scan of all components, then the AC
// scans asked for. Huffman: a bit a block in the DC scan, EOB runs of up to
// 32,767 blocks in an AC scan. Arithmetic: sixteen zero bytes of DC data.
Bytes ProgressiveJpeg(const ProgressiveJpegSpec& s) {
  Bytes d = {0xFF, 0xD8};
  Bytes dqt(65, 1);
  dqt[0] = 0;
  Marker(&d, 0xDB, dqt);
  Bytes sof = {8, uint8_t(s.height >> 8), uint8_t(s.height), uint8_t(s.width >> 8), uint8_t(s.width),
               uint8_t(s.components)};
  for (int c = 0; c < s.components; ++c) sof.insert(sof.end(), {uint8_t(c + 1), 0x11, 0});
  Marker(&d, s.arithmetic ? 0xCA : 0xC2, sof);
  if (!s.arithmetic) {
    // DC: one code "0" for a difference of 0; AC: EOB0 .. EOB14 in 4 bits each.
    Bytes dc(17, 0);
    dc[0] = 0x00, dc[1] = 1;
    dc.push_back(0);
    Bytes ac(17, 0);
    ac[0] = 0x10, ac[4] = 15;
    for (int r = 0; r <= 14; ++r) ac.push_back(uint8_t(r << 4));
    dc.insert(dc.end(), ac.begin(), ac.end());
    Marker(&d, 0xC4, dc);
  }
  Bytes sos = {uint8_t(s.components)};
  for (int c = 0; c < s.components; ++c) sos.insert(sos.end(), {uint8_t(c + 1), 0x00});
  sos.insert(sos.end(), {0, 0, 0});
  Marker(&d, 0xDA, sos);
  if (s.arithmetic) {
    d.insert(d.end(), 16, uint8_t(0));
  } else {
    JpegBits bits(&d);
    bits.Zeros(Blocks(s.width, s.height) * uint64_t(s.components));
    bits.Flush();
  }
  const Bytes acSos = {1, 1, 0x00, 1, 63, 0};
  for (int i = 0; i < s.acScans; ++i) {
    Marker(&d, 0xDA, acSos);
    JpegBits bits(&d);
    for (uint64_t left = Blocks(s.width, s.height); left > 0;) {
      const uint32_t run = uint32_t(std::min<uint64_t>(left, 32767));
      int r = 0;
      while ((run >> (r + 1)) != 0) ++r;
      bits.Put(uint32_t(r), 4);  // the code of EOBr is r in 4 bits
      bits.Put(run - (1u << r), r);
      left -= run;
    }
    bits.Flush();
  }
  for (int i = 0; i < s.emptyScans; ++i) Marker(&d, 0xDA, acSos);
  d.push_back(0xFF), d.push_back(0xD9);
  return d;
}

// A sequential arithmetic-coded JPEG (SOF9) of w x h, 3 components, one
// scan of sixteen zero bytes: a plain picture of any size in a few bytes.
Bytes ArithmeticJpeg(uint32_t w, uint32_t h) {
  Bytes d = ProgressiveJpeg({w, h, 3, true, 0, 0});
  for (size_t at = 2; at + 1 < d.size(); at += 2 + (size_t(d[at + 2]) << 8 | d[at + 3]))
    if (d[at + 1] == 0xCA) {
      d[at + 1] = 0xC9;
      break;
    }
  return d;
}

// A real progressive photo of w x h (4:2:0, quality 85), made by libjpeg.
Bytes ProgressivePhoto(int w, int h) {
  std::vector<uint8_t> rgb(size_t(w) * size_t(h) * 3);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint8_t* p = &rgb[(size_t(y) * size_t(w) + size_t(x)) * 3];
      p[0] = uint8_t(x * 255 / w), p[1] = uint8_t(y * 255 / h), p[2] = uint8_t((x ^ y) & 0xFF);
    }
  jpeg_compress_struct c;
  jpeg_error_mgr err;
  c.err = jpeg_std_error(&err);
  jpeg_create_compress(&c);
  unsigned char* mem = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&c, &mem, &size);
  c.image_width = unsigned(w), c.image_height = unsigned(h), c.input_components = 3, c.in_color_space = JCS_RGB;
  jpeg_set_defaults(&c);
  jpeg_set_quality(&c, 85, TRUE);
  jpeg_simple_progression(&c);
  jpeg_start_compress(&c, TRUE);
  while (c.next_scanline < c.image_height) {
    JSAMPROW row = &rgb[size_t(c.next_scanline) * size_t(w) * 3];
    jpeg_write_scanlines(&c, &row, 1);
  }
  jpeg_finish_compress(&c);
  jpeg_destroy_compress(&c);
  Bytes out(mem, mem + size);
  free(mem);
  return out;
}

// A PNG of w x h of one colour, written a row at a time.
bool WideFlatPng(const std::string& path, uint32_t w, uint32_t h) {
  media_writer::MakeParent(path);
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  bool ok = png && info;
  std::vector<uint8_t> row(size_t(w) * 3);
  for (size_t i = 0; i < row.size(); i += 3) row[i] = 0x20, row[i + 1] = 0x80, row[i + 2] = 0xE0;
  if (ok && setjmp(png_jmpbuf(png)) == 0) {
    png_init_io(png, f);
    png_set_IHDR(png, info, w, h, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (uint32_t y = 0; y < h; ++y) png_write_row(png, row.data());
    png_write_end(png, nullptr);
  } else {
    ok = false;
  }
  png_destroy_write_struct(&png, &info);
  return std::fclose(f) == 0 && ok;
}

// A lossless WebP of w x h of one colour: every prefix code has one symbol,
// so the pixels take no bits at all.
Bytes FlatLosslessWebp(uint32_t w, uint32_t h) {
  Bytes vp8l = {0x2F};
  uint64_t acc = 0;
  int n = 0;
  auto put = [&](uint32_t v, int bits) {  // least significant first
    acc |= uint64_t(v) << n, n += bits;
    while (n >= 8) vp8l.push_back(uint8_t(acc)), acc >>= 8, n -= 8;
  };
  put(w - 1, 14), put(h - 1, 14), put(0, 1), put(0, 3);
  put(0, 1);  // no transform
  put(0, 1);  // no colour cache
  put(0, 1);  // no meta prefix codes
  for (uint32_t symbol : {0x80u, 0x20u, 0xE0u, 0xFFu}) put(1, 1), put(0, 1), put(1, 1), put(symbol, 8);  // G R B A
  put(1, 1), put(0, 1), put(0, 1), put(0, 1);  // distance
  if (n > 0) vp8l.push_back(uint8_t(acc));
  if (vp8l.size() & 1) vp8l.push_back(0);
  Bytes d;
  auto le32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) d.push_back(uint8_t(v >> (8 * i))); };
  d.insert(d.end(), {'R', 'I', 'F', 'F'});
  le32(uint32_t(4 + 8 + vp8l.size()));
  d.insert(d.end(), {'W', 'E', 'B', 'P', 'V', 'P', '8', 'L'});
  le32(uint32_t(vp8l.size()));
  d.insert(d.end(), vp8l.begin(), vp8l.end());
  return d;
}

// A GIF whose logical screen is w x h, holding one picture of 1 x 1 and a
// comment long enough that its bytes could hold the screen's LZW codes.
Bytes WideScreenGif(uint32_t w, uint32_t h) {
  Bytes d = {'G', 'I', 'F', '8', '9', 'a', uint8_t(w), uint8_t(w >> 8), uint8_t(h), uint8_t(h >> 8), 0x80, 0, 0};
  d.insert(d.end(), {0x20, 0x80, 0xE0, 0, 0, 0});  // two colours
  d.insert(d.end(), {0x21, 0xFE});
  for (uint64_t need = uint64_t(w) * h * 12 / 8 / 4096 + 1; need > 0; need -= std::min<uint64_t>(need, 255)) {
    d.push_back(255);
    d.insert(d.end(), 255, uint8_t('x'));
  }
  d.push_back(0);
  d.insert(d.end(), {0x2C, 0, 0, 0, 0, 1, 0, 1, 0, 0});
  d.insert(d.end(), {2, 2, 0x44, 0x01, 0, 0x3B});  // clear, colour 0, end
  return d;
}

// A 24-bit BMP of w x h of one colour, written a row at a time.
bool FlatBmp(const std::string& path, uint32_t w, uint32_t h) {
  media_writer::MakeParent(path);
  std::ofstream out(path, std::ios::binary);
  const uint32_t row = (w * 3 + 3) & ~3u, pixels = row * h;
  Bytes head;
  auto le16 = [&](uint32_t v) { head.push_back(uint8_t(v)), head.push_back(uint8_t(v >> 8)); };
  auto le32 = [&](uint32_t v) { le16(v), le16(v >> 16); };
  head.insert(head.end(), {'B', 'M'});
  le32(54 + pixels), le32(0), le32(54);
  le32(40), le32(w), le32(h), le16(1), le16(24), le32(0), le32(pixels), le32(2835), le32(2835), le32(0), le32(0);
  out.write(reinterpret_cast<const char*>(head.data()), std::streamsize(head.size()));
  std::vector<char> line(row, 0);
  for (uint32_t x = 0; x < w; ++x) line[3 * x] = char(0xE0), line[3 * x + 1] = char(0x80), line[3 * x + 2] = 0x20;
  for (uint32_t y = 0; y < h; ++y) out.write(line.data(), std::streamsize(row));
  return bool(out);
}

bool Write(const fs::path& file, const Bytes& bytes) { return media_writer::WriteBytes(file.string(), bytes); }

// --- The corpus -------------------------------------------------------------------------

// How a file is played; each kind has its key scripts in kPlays.
enum class Kind {
  kPicture,  // on a stick: the grid and the viewer; in the wallpaper store: the photo frame and its preview
  kSong,     // on a stick: the music list, then played
  kFilm,     // on a stick: the movie list's preview, then played
  kListing,  // a folder on a stick: the stick's count at plug, then the media menu
};

struct Entry {
  const char* name;  // the folder it is written to, and its name in the report
  Kind kind;
  const char* file;  // the file's name on the stick (a listing: a folder)
  std::function<bool(const fs::path& file)> write;
};

constexpr uint32_t kClaimW = 16384, kClaimH = 6103;

const std::vector<Entry>& Corpus() {
  static const std::vector<Entry> corpus = {
      // JPEG: arithmetic coding, repeated scans, the coefficients of a
      // progressive picture kept whole whatever the scale shown.
      {"jpeg-arith-progressive", Kind::kPicture, "arith.jpg",
       [](const fs::path& f) { return Write(f, ProgressiveJpeg({kClaimW, kClaimH, 3, true, 0, 0})); }},
      {"jpeg-arith-sequential", Kind::kPicture, "arith.jpg",
       [](const fs::path& f) { return Write(f, ArithmeticJpeg(kClaimW, kClaimH)); }},
      {"jpeg-ac-scans", Kind::kPicture, "scans.jpg",
       [](const fs::path& f) { return Write(f, ProgressiveJpeg({kClaimW, kClaimH, 1, false, 2000, 0})); }},
      {"jpeg-empty-scans", Kind::kPicture, "empty.jpg",
       [](const fs::path& f) { return Write(f, ProgressiveJpeg({kClaimW, kClaimH, 1, false, 0, 20000})); }},
      {"jpeg-scans-in-memory", Kind::kPicture, "scans.jpg",
       [](const fs::path& f) { return Write(f, ProgressiveJpeg({4000, 3000, 1, false, 0, 20000})); }},
      {"jpeg-progressive-whole", Kind::kPicture, "whole.jpg",
       [](const fs::path& f) { return Write(f, ProgressiveJpeg({10000, 10000, 3, false, 2, 0})); }},
      {"jpeg-progressive-photo", Kind::kPicture, "photo.jpg",
       [](const fs::path& f) { return Write(f, ProgressivePhoto(4000, 3000)); }},
      // Pictures at the limit of those decoded whole.
      {"png-7000", Kind::kPicture, "flat.png", [](const fs::path& f) { return WideFlatPng(f.string(), 7000, 7000); }},
      {"webp-lossless-7000", Kind::kPicture, "flat.webp",
       [](const fs::path& f) { return Write(f, FlatLosslessWebp(7000, 7000)); }},
      {"gif-screen-7000", Kind::kPicture, "screen.gif",
       [](const fs::path& f) { return Write(f, WideScreenGif(7000, 7000)); }},
      {"bmp-4600", Kind::kPicture, "flat.bmp", [](const fs::path& f) { return FlatBmp(f.string(), 4600, 4600); }},
      // Songs: TagLib asked to find a song in what holds none, tags and
      // picture blocks of the largest size their headers can state.
      {"song-zeros", Kind::kSong, "zeros.mp3",
       [](const fs::path& f) { return media_writer::WriteSparse(f.string(), {}, 64ull << 20); }},
      {"song-zeros-20g", Kind::kSong, "zeros.mp3",
       [](const fs::path& f) { return media_writer::WriteSparse(f.string(), {}, 20ull << 30); }},
      {"song-noise", Kind::kSong, "noise.mp3",
       [](const fs::path& f) { return media_writer::WriteNoise(f.string(), 64u << 20, 1); }},
      {"flac-hole-pictures", Kind::kSong, "pictures.flac",
       [](const fs::path& f) { return media_writer::WriteHolePicturesFlac(f.string(), 40); }},
      {"mp3-id3-256m", Kind::kSong, "tag.mp3", [](const fs::path& f) { return media_writer::WriteHugeTagMp3(f.string()); }},
      // Films: an MJPEG film of pictures of the claimed size, one a second.
      {"film-mjpeg-16384", Kind::kFilm, "huge.avi",
       [](const fs::path& f) { return media_writer::WriteMjpegMovie(f.string(), kClaimW, kClaimH, 30); }},
      // The stick's listing: 20,000 extensionless texts of 1.1 MB (hard links to one).
      {"listing-20000-texts", Kind::kListing, "Docs",
       [](const fs::path& f) {
         fs::create_directories(f / "texts");
         const fs::path first = f / "texts" / "note0";
         {
           std::ofstream out(first, std::ios::binary);
           const std::string line = "A line of a plain text note, written again and again.\n";
           for (size_t n = 0; n < (1100u << 10); n += line.size()) out << line;
         }
         std::error_code ec;
         for (int i = 1; i < 20000 && !ec; ++i) fs::create_hard_link(first, f / "texts" / ("note" + std::to_string(i)), ec);
         return !ec;
       }},
  };
  return corpus;
}

// --- Playing them -------------------------------------------------------------------------

// The key scripts of a kind: each run starts tvui afresh on a set past its
// first-time setup. `stick`: the file lies on the plugged stick; otherwise
// it is the stored wallpaper. `lastShot`: the shot that proves the screens
// were reached and the keys still answered.
struct Play {
  const char* name;
  bool stick;
  const char* script;
  const char* lastShot;
};

const std::map<Kind, std::vector<Play>>& Plays() {
  static const std::map<Kind, std::vector<Play>> plays = {
      {Kind::kPicture,
       {{"grid+viewer", true, "wait 1500\nok\nwait 3000\nok\nwait 4000\nsnap grid\nok\nwait 3000\nshot viewer\nexit\n",
         "viewer"},
        {"wallpaper", false,
         "state MediaPlayer::PhotoFrameSetup\nwait 2000\nshot preview\nexit\nstate MediaPlayer::PhotoFrame\nwait "
         "2000\nshot frame\nexit\n",
         "frame"}}},
      // The music list (the third entry of the stick's menu), then the song played.
      {Kind::kSong,
       {{"music-list+play", true,
         "wait 1500\nok\nwait 3000\ndown\ndown\nok\nwait 3000\nsnap list\nok\nwait 3000\nvol+\nwait 500\nshot player\nexit\n",
         "player"}}},
      // The movie list (the second entry) with its preview, then the film played.
      {Kind::kFilm,
       {{"movie-list+play", true,
         "wait 1500\nok\nwait 3000\ndown\nok\nwait 6000\nsnap list\nok\nwait 3000\nvol+\nwait 500\nshot "
         "player\nexit\n",
         "player"}}},
      // The stick counted at plug, then the media menu and the photos.
      {Kind::kListing, {{"plug", true, "wait 1500\nok\nwait 3000\nok\nwait 2000\nshot photos\nexit\n", "photos"}}},
  };
  return plays;
}

// The budget on top of a run without the file: CPU seconds and megabytes of
// peak resident memory. The sanitised build spends several times both.
#if defined(__SANITIZE_ADDRESS__)
constexpr double kCpuBudget = 6.0, kMemBudgetMb = 600;
#else
constexpr double kCpuBudget = 1.0, kMemBudgetMb = 200;
#endif
// A run that takes longer than this is stopped (a hang guard only).
constexpr int kHangSeconds = 600;
// Runs at once: each measures its own CPU seconds, so they may share the machine.
constexpr int kParallel = 3;

struct Run {
  std::string label;
  fs::path dir;
  std::string lastShot;
  pid_t pid = 0;
  double cpu = 0;
  double mb = 0;
  int status = 0;
};

// Starts tvui (beside this program) on the run's folder.
pid_t Start(const fs::path& here, const Run& r, const fs::path& stick) {
  const std::string log = (r.dir / "log.txt").string();
  const pid_t pid = fork();
  if (pid != 0) return pid;
  if (chdir(here.c_str()) != 0 || !freopen(log.c_str(), "w", stdout) || !freopen(log.c_str(), "a", stderr)) _exit(127);
  // A hang guard: past it the kernel stops the run (SIGXCPU, then SIGKILL).
  rlimit cpu{kHangSeconds, kHangSeconds + 5};
  setrlimit(RLIMIT_CPU, &cpu);
  // The sanitiser keeps freed memory aside; little of it, so that the peak
  // measured is what the run holds.
  const char* asan = std::getenv("ASAN_OPTIONS");
  const std::string options = std::string(asan ? asan : "") + (asan && *asan ? ":" : "") +
                              "quarantine_size_mb=8:thread_local_quarantine_size_kb=64";
  setenv("ASAN_OPTIONS", options.c_str(), 1);
  const std::string keys = (r.dir / "keys").string(), shots = (r.dir / "shots").string(),
                    data = (r.dir / "data").string();
  execl("./tvui", "tvui", "--headless", "--keys", keys.c_str(), "--shots", shots.c_str(), "--data-dir", data.c_str(),
        "--media-dir", stick.c_str(), static_cast<char*>(nullptr));
  _exit(127);
}

// Plays every run, kParallel at once; fills in each one's CPU and memory.
void PlayAll(const fs::path& here, std::vector<Run>* runs, const std::vector<fs::path>& sticks) {
  size_t next = 0, running = 0;
  std::map<pid_t, size_t> of;
  const auto started = std::chrono::steady_clock::now();
  while (next < runs->size() || running > 0) {
    while (running < kParallel && next < runs->size()) {
      (*runs)[next].pid = Start(here, (*runs)[next], sticks[next]);
      of[(*runs)[next].pid] = next;
      ++next, ++running;
    }
    int status = 0;
    rusage usage{};
    const pid_t pid = wait4(-1, &status, WNOHANG, &usage);
    if (pid <= 0) {
      if (std::chrono::steady_clock::now() - started > std::chrono::seconds(kHangSeconds))
        for (const auto& [p, i] : of) kill(p, SIGKILL);
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      continue;
    }
    Run& r = (*runs)[of[pid]];
    of.erase(pid);
    --running;
    r.status = status;
    r.cpu = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    r.mb = usage.ru_maxrss / 1024.0;
  }
}

// Writes the file of an entry; the folder of its stick.
bool WriteEntry(const fs::path& out, const Entry& e) {
  const fs::path stick = out / e.name / "stick";
  fs::create_directories(stick);
  if (!e.write(stick / e.file)) {
    std::printf("%s: cannot be written\n", e.name);
    return false;
  }
  return true;
}

int Check(const fs::path& out, const std::string& only) {
  const fs::path here = fs::canonical("/proc/self/exe").parent_path();
  std::vector<Run> runs;
  std::vector<fs::path> sticks;
  // The baselines: a small file of each kind, played the same ways.
  static const std::vector<Entry> bases = {
      {"baseline", Kind::kPicture, "photo.jpg",
       [](const fs::path& f) { return Write(f, media_writer::Jpeg(640, 480, 0x102060, 0xF0A040)); }},
      {"baseline-song", Kind::kSong, "song.wav", [](const fs::path& f) { return media_writer::WriteWav(f.string(), 5); }},
      {"baseline-film", Kind::kFilm, "film.avi",
       [](const fs::path& f) { return media_writer::WriteMovie(f.string(), 30, 320, 180, 120, 100, 160); }},
      {"baseline-listing", Kind::kListing, "Docs",
       [](const fs::path& f) { return Write(f / "texts" / "note0", Bytes(1000, uint8_t('x'))); }},
  };
  std::vector<const Entry*> entries;
  for (const Entry& b : bases) entries.push_back(&b);
  for (const Entry& e : Corpus())
    if (only.empty() || only == e.name) entries.push_back(&e);
  for (const Entry* e : entries) {
    if (!WriteEntry(out, *e)) return 2;
    for (const Play& p : Plays().at(e->kind)) {
      Run r;
      r.label = std::string(e->name) + " " + p.name;
      r.dir = out / e->name / p.name;
      r.lastShot = p.lastShot;
      fs::create_directories(r.dir / "shots");
      const fs::path stick = out / e->name / "stick";
      if (!p.stick) {
        fs::create_directories(r.dir / "data" / "wallpaper");
        fs::copy_file(stick / e->file, r.dir / "data" / "wallpaper" / e->file, fs::copy_options::overwrite_existing);
      }
      std::ofstream(r.dir / "keys") << p.script;
      runs.push_back(r);
      sticks.push_back(p.stick ? stick : out / "empty-stick");
    }
  }
  fs::create_directories(out / "empty-stick");
  PlayAll(here, &runs, sticks);
  std::map<std::string, const Run*> baseline;
  for (const Run& r : runs)
    if (r.label.rfind("baseline", 0) == 0) baseline[r.label.substr(r.label.rfind(' ') + 1)] = &r;
  std::printf("budget: %.1f s of CPU and %.0f MB over the baseline run of each play\n", kCpuBudget, kMemBudgetMb);
  bool ok = true;
  for (const Run& r : runs) {
    const Run* b = baseline[r.label.substr(r.label.rfind(' ') + 1)];
    std::string why;
    if (!WIFEXITED(r.status) || WEXITSTATUS(r.status) != 0)
      why = "tvui ended with " + (WIFSIGNALED(r.status) ? "signal " + std::to_string(WTERMSIG(r.status))
                                                        : "status " + std::to_string(WEXITSTATUS(r.status)));
    else if (!fs::exists(r.dir / "shots" / (r.lastShot + ".png")))
      why = "the last shot was not reached";
    else if (b && r.cpu > b->cpu + kCpuBudget)
      why = "past the CPU budget";
    else if (b && r.mb > b->mb + kMemBudgetMb)
      why = "past the memory budget";
    std::printf("%-40s %7.2f s CPU %8.1f MB peak  %s\n", r.label.c_str(), r.cpu, r.mb,
                why.empty() ? "ok" : (why + "; log: " + (r.dir / "log.txt").string()).c_str());
    ok &= why.empty();
  }
  return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  av_log_set_level(AV_LOG_ERROR);
  const std::string mode = argc >= 3 ? argv[1] : "";
  if (mode != "write" && mode != "check") {
    std::fprintf(stderr, "usage: cost_corpus write OUT_DIR | cost_corpus check OUT_DIR [NAME]\n");
    return 2;
  }
  const fs::path out = argv[2];
  std::error_code ec;
  fs::remove_all(out, ec);
  fs::create_directories(out);
  if (mode == "check") return Check(out, argc >= 4 ? argv[3] : "");
  for (const Entry& e : Corpus())
    if (!WriteEntry(out, e)) return 2;
  return 0;
}
