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

#include "cost_pictures.h"
#include "media_writer.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;
using namespace cost_pictures;

bool Write(const fs::path& file, const Bytes& bytes) { return media_writer::WriteBytes(file.string(), bytes); }

// --- The corpus -------------------------------------------------------------------------

// How a file is played; each kind has its key scripts in kPlays.
enum class Kind {
  kPicture,  // on a stick: the grid and the viewer; in the wallpaper store: the photo frame and its preview
  // Songs, films and the stick's listing add their kinds here.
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
      // Songs, films and the stick's listing: their entries follow here.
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
  };
  return plays;
}

// The budget on top of a run without the file: CPU seconds and megabytes of
// peak resident memory. The sanitised build spends about three times the
// CPU in our own code (the libraries are not instrumented); its memory for
// large buffers is what they hold.
#if defined(__SANITIZE_ADDRESS__)
constexpr double kCpuBudget = 3.0, kMemBudgetMb = 200;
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
  // The baseline: a small photo, played the same ways.
  const Entry base{"baseline", Kind::kPicture, "photo.jpg",
                   [](const fs::path& f) { return Write(f, media_writer::Jpeg(640, 480, 0x102060, 0xF0A040)); }};
  std::vector<const Entry*> entries = {&base};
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
    if (r.label.rfind("baseline ", 0) == 0) baseline[r.label.substr(9)] = &r;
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
