// Pictures of a few hundred bytes whose headers claim 16384 x 6103 pixels
// (a lossy WebP 16383 x 6103, the most its header holds), and the cost
// corpus's pictures (tools/cost_pictures.h: progressive and arithmetic-coded
// JPEGs of that size, repeated and empty scans, pictures at the limit of
// those decoded whole),
// one format at a time alone on a stick, played through tvui as a person
// meets them: the stick's question answered, the thumbnail grid, the
// picture opened in the viewer; and the same GIF as the stored wallpaper,
// shown by the photo frame (decoded by the media service's worker). Each run prints its
// time and tvui's peak resident memory. Such a picture's bytes cannot hold
// what it claims: the set refuses it as broken at once, where decoding the
// size it claims took minutes and more than a gigabyte.
//
// tvui runs as a process of its own in the folder of this program (its font
// and the default wallpaper lie there).
//
//   cd build-bench && ./bench_pictures
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "cost_pictures.h"
#include "media_writer.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kTimeoutSeconds = 600;
constexpr uint32_t kClaimW = 16384, kClaimH = 6103;

// The grid, then the viewer (the script of a person who plugs the stick).
constexpr const char* kBrowse = "wait 1500\nok\nwait 3000\nok\nwait 4000\nsnap grid\nok\nwait 3000\nsnap viewer\n";
// The photo frame's setup and the photo frame on the stored wallpaper.
constexpr const char* kFrame =
    "state MediaPlayer::PhotoFrameSetup\nexit\nstate MediaPlayer::PhotoFrame\nwait 1000\nsnap frame\nexit\n";

struct Case {
  const char* name;
  const char* file;
  std::vector<uint8_t> bytes;
  bool wallpaper = false;
  bool claim = true;  // the header changed to claim 16384 x 6103
};

std::vector<uint8_t> PngBytes(const fs::path& work) {
  const fs::path png = work / "small.png";
  media_writer::WritePng(png.string(), 37, 23, 0xE02020);
  std::ifstream in(png, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// Runs tvui on the case's folder; false when it does not end well in time.
bool Run(const fs::path& here, const fs::path& work, const Case& c, double* seconds, long* peakKiB) {
  const fs::path dir = work / c.name, stick = dir / "stick", data = dir / "data", shots = dir / "shots";
  fs::create_directories(stick);
  fs::create_directories(shots);
  const fs::path picture = c.wallpaper ? data / "wallpaper" / c.file : stick / c.file;
  media_writer::WriteBytes(picture.string(), c.claim ? media_writer::ClaimSize(c.bytes, kClaimW, kClaimH) : c.bytes);
  const fs::path script = dir / "keys";
  std::ofstream(script) << (c.wallpaper ? kFrame : kBrowse) << "exit\n";
  const std::string log = (dir / "log.txt").string();
  std::fflush(stdout);
  const Clock::time_point start = Clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    if (chdir(here.c_str()) != 0) _exit(127);
    if (!freopen(log.c_str(), "w", stdout) || !freopen(log.c_str(), "a", stderr)) _exit(127);
    execl("./tvui", "tvui", "--headless", "--keys", script.c_str(), "--shots", shots.c_str(), "--data-dir",
          data.c_str(), "--media-dir", stick.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  const Clock::time_point deadline = start + std::chrono::seconds(kTimeoutSeconds);
  pid_t ended = 0;
  while ((ended = wait4(pid, &status, WNOHANG, &usage)) == 0 && Clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  if (ended == 0) {
    kill(pid, SIGKILL);
    wait4(pid, &status, 0, &usage);
    std::printf("%-22s tvui did not end within %d s; its log: %s\n", c.name, kTimeoutSeconds, log.c_str());
    return false;
  }
  *seconds = std::chrono::duration<double>(Clock::now() - start).count();
  *peakKiB = usage.ru_maxrss;
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::printf("%-22s tvui ended with status %d; its log: %s\n", c.name, WIFEXITED(status) ? WEXITSTATUS(status) : -1,
                log.c_str());
    return false;
  }
  // The last shot of the script: the screens were there to be seen.
  if (!fs::exists(shots / (c.wallpaper ? "frame.png" : "viewer.png"))) {
    std::printf("%-22s tvui did not reach the last shot; its log: %s\n", c.name, log.c_str());
    return false;
  }
  return true;
}

}  // namespace

int main() {
  av_log_set_level(AV_LOG_ERROR);
  const fs::path here = fs::canonical("/proc/self/exe").parent_path();
  const fs::path work = fs::temp_directory_path() / ("tvui-bench-pictures-" + std::to_string(getpid()));
  fs::remove_all(work);
  fs::create_directories(work);
  const std::vector<uint8_t> gif = media_writer::Still(AV_CODEC_ID_GIF, 37, 23, 0xE02020);
  const std::vector<Case> cases = {
      {"gif", "claims.gif", gif},
      {"webp-lossy", "claims.webp", media_writer::Still(AV_CODEC_ID_WEBP, 37, 23, 0xE02020)},
      {"webp-lossless", "claims.webp", media_writer::Still(AV_CODEC_ID_WEBP, 37, 23, 0xE02020, "lossless=1")},
      {"bmp", "claims.bmp", media_writer::Still(AV_CODEC_ID_BMP, 37, 23, 0xE02020)},
      {"png", "claims.png", PngBytes(work)},
      {"jpeg", "claims.jpg", media_writer::Jpeg(37, 23, 0xE02020, 0xE02020)},
      {"gif-wallpaper", "claims.gif", gif, true},
      {"jpeg-arith-progressive", "arith.jpg", cost_pictures::ProgressiveJpeg({kClaimW, kClaimH, 3, true, 0, 0}), false, false},
      {"jpeg-2000-ac-scans", "scans.jpg", cost_pictures::ProgressiveJpeg({kClaimW, kClaimH, 1, false, 2000, 0}), false, false},
      {"jpeg-20000-empty-scans", "empty.jpg", cost_pictures::ProgressiveJpeg({4000, 3000, 1, false, 0, 20000}), false, false},
      {"jpeg-progressive-photo", "photo.jpg", cost_pictures::ProgressivePhoto(4000, 3000), false, false},
      {"webp-lossless-7000", "flat.webp", cost_pictures::FlatLosslessWebp(7000, 7000), false, false},
      {"gif-screen-7000", "screen.gif", cost_pictures::WideScreenGif(7000, 7000), false, false},
      {"jpeg-progressive-wallpaper", "photo.jpg", cost_pictures::ProgressivePhoto(4000, 3000), true, false},
  };
  std::printf("pictures of 37 x 23 whose headers claim %u x %u (lossy WebP: 16383), then the cost corpus's pictures,\n"
              "each alone: the grid and the viewer\n"
              "(the wallpaper: the photo frame); tvui's whole run, its time and peak resident memory\n",
              kClaimW, kClaimH);
  bool ok = true;
  for (const Case& c : cases) {
    if (c.bytes.empty()) {
      std::printf("%-22s cannot be written here (no encoder)\n", c.name);
      continue;
    }
    double seconds = 0;
    long peakKiB = 0;
    if (!Run(here, work, c, &seconds, &peakKiB)) {
      ok = false;
      continue;
    }
    std::printf("%-22s %5zu bytes  %7.2f s  %8.1f MB peak\n", c.name, c.bytes.size(), seconds, peakKiB / 1024.0);
  }
  if (ok) fs::remove_all(work);
  return ok ? 0 : 1;
}
