#include "platform/storage/kept_aside.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/storage/SimpleFileReader.h"
#include "runtime/escaped_text.h"

namespace storage {

namespace {

namespace fs = std::filesystem;

bool Taken(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0;
}

std::string Older(const std::string& aside, int n) { return n == 0 ? aside : aside + "." + std::to_string(n); }

const char* KindOf(const struct stat& st) {
  return S_ISREG(st.st_mode) ? "a file that cannot be written" : SFR_KindOf(st.st_mode);
}

}  // namespace

bool MakeRoomAside(const std::string& aside, std::string* error) {
  if (!Taken(aside)) return true;
  std::error_code ec;
  fs::remove_all(Older(aside, kKeptAside - 1), ec);
  for (int n = kKeptAside - 2; n >= 0; --n) {
    const std::string from = Older(aside, n);
    if (Taken(from) && std::rename(from.c_str(), Older(aside, n + 1).c_str()) != 0) {
      if (error) *error = std::strerror(errno);
      return false;
    }
  }
  return true;
}

bool MoveAside(const std::string& path, const std::string& aside, std::string* error) {
  if (!MakeRoomAside(aside, error)) return false;
  if (std::rename(path.c_str(), aside.c_str()) == 0) return true;
  if (error) *error = std::strerror(errno);
  return false;
}

namespace {

// Moves what stands at `path` (`kind` in words) aside and says so in
// `said`; false when it stays.
bool MoveAsideSaying(const std::string& path, const std::string& aside, const char* kind, std::string* said) {
  std::string why;
  const bool moved = MoveAside(path, aside, &why);
  if (said)
    *said = kv::EscapedText(path, kv::kMaxLoggedPath) + " (" + kind + ")" +
            (moved ? " is kept as " + kv::EscapedText(aside, kv::kMaxLoggedPath) : " cannot be moved aside: " + why);
  return moved;
}

// Opens a plain file for writing with `flags`, never through a link and never
// waiting: whatever else stands there, or a file `refuse` names, is moved aside.
int OpenPlainFile(const std::string& path, const std::string& aside, int flags, std::string* movedAside,
                  const std::function<const char*(const struct stat&)>& refuse) {
  flags |= O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK;
  // The open descriptor is judged, not the name: a pipe that took the
  // file's place after the look is never written into.
  auto open = [&]() {
    const int fd = ::open(path.c_str(), flags, 0644);
    if (fd < 0) return -1;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
      ::close(fd);
      errno = EEXIST;
      return -1;
    }
    ::fcntl(fd, F_SETFL, flags & O_APPEND);  // writes wait as any file's do
    return fd;
  };
  struct stat st {};
  if (::lstat(path.c_str(), &st) == 0) {
    const char* refused = S_ISREG(st.st_mode) && refuse ? refuse(st) : nullptr;
    const int fd = S_ISREG(st.st_mode) && !refused ? open() : -1;
    if (fd >= 0) return fd;
    if (!MoveAsideSaying(path, aside, refused ? refused : KindOf(st), movedAside)) {
      errno = EEXIST;
      return -1;
    }
  }
  return open();
}

}  // namespace

int OpenNewFile(const std::string& path, const std::string& aside, std::string* movedAside) {
  return OpenPlainFile(path, aside, O_TRUNC, movedAside, {});
}

int OpenToAppend(const std::string& path, const std::string& aside, std::size_t maxBytes, std::string* movedAside) {
  std::string larger;
  return OpenPlainFile(path, aside, O_APPEND, movedAside, [&](const struct stat& st) -> const char* {
    if (static_cast<uint64_t>(st.st_size) <= maxBytes) return nullptr;
    larger = "a file larger than " + std::to_string(maxBytes) + " bytes";
    return larger.c_str();
  });
}

bool MakePipe(const std::string& path, const std::string& aside, std::string* movedAside, std::string* error) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) == 0) {
    if (S_ISFIFO(st.st_mode)) return true;
    if (!MoveAsideSaying(path, aside, SFR_KindOf(st.st_mode), movedAside)) {
      if (error) *error = "it cannot be moved aside";
      return false;
    }
  }
  if (::mkfifo(path.c_str(), 0600) == 0) return true;
  if (error) *error = std::strerror(errno);
  return false;
}

}  // namespace storage
