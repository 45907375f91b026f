#include "host/factory_remote.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <thread>
#include <utility>

#include "platform/sim/sim.h"
#include "platform/storage/kept_aside.h"
#include "platform/xpm/xpm_event_ids.h"
#include "platform/xpm/xpm_events.h"
#include "runtime/trace.h"

namespace host {

namespace {

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

bool ParseCode(std::string_view s, uint32_t* code) {
  int base = 10;
  if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
    s.remove_prefix(2);
    base = 16;
  }
  if (s.empty()) return false;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), *code, base);
  return ec == std::errc() && end == s.data() + s.size();
}

// Said once a line, however long it goes on.
void SayDropped(std::string_view start) {
  kv::Log("factory remote: a line longer than " + std::to_string(kFactoryLineBytes) + " bytes (\"" +
          kv::EscapedText(start) + "\"), skipped to its end");
}

}  // namespace

bool ParseFactoryRemoteLine(std::string_view line, FactoryRemoteLine* out, std::string* error) {
  line = Trim(line);
  const size_t sp = line.find_first_of(" \t");
  const std::string_view word = line.substr(0, sp);
  std::string_view rest = sp == std::string_view::npos ? std::string_view() : Trim(line.substr(sp));
  if (word != "factory" && word != "discrete") {
    if (error) *error = "not a factory remote line";
    return false;
  }
  FactoryRemoteLine r;
  r.discrete = word == "discrete";
  const size_t codeEnd = rest.find_first_of(" \t");
  if (!ParseCode(rest.substr(0, codeEnd), &r.code)) {
    if (error) *error = "\"" + std::string(word) + "\" needs a code of at most 32 bits";
    return false;
  }
  const std::string_view text = codeEnd == std::string_view::npos ? std::string_view() : Trim(rest.substr(codeEnd));
  if (r.discrete && !text.empty()) {
    if (error) *error = "\"discrete\" takes a code only";
    return false;
  }
  r.text = std::string(text.substr(0, kFactoryTextBytes));
  *out = std::move(r);
  return true;
}

void SendFactoryRemote(sim::Sim& tv, const FactoryRemoteLine& line) {
  XPM_FactoryEvent ev{};
  ev.type = line.discrete ? XPM_FACTORY_TYPE_DISCRETE_KEY : XPM_FACTORY_TYPE_COMMAND;
  ev.command.code = line.code;
  std::memcpy(ev.command.text, line.text.data(), std::min(line.text.size(), kFactoryTextBytes));
  if (line.discrete)
    tv.Inject(XPM_EVT_FACTORY, &ev, 8);
  else
    tv.Inject(XPM_EVT_FACTORY, ev);
}

struct FactoryRemotePipe::Impl {
  std::atomic<bool> stop{false};
  std::thread thread;
  std::string path;
};

bool FactoryRemotePipe::Start(const std::string& dataDir) {
  if (impl_) return true;
  const std::string path = dataDir + "/factory-remote";
  // Only a pipe is read: a file left at the name (commands typed while the
  // set was off) or a link to a device would be read over and over without
  // a wait. It is kept aside, said, and the pipe made in its place.
  std::string movedAside, cause;
  const bool made = storage::MakePipe(path, path + ".old", &movedAside, &cause);
  if (!movedAside.empty()) kv::Log("factory remote: " + movedAside);
  if (!made) {
    kv::Log("factory remote: cannot make the pipe " + kv::EscapedText(path, kv::kMaxLoggedPath) + ": " + cause);
    return false;
  }
  impl_ = new Impl;
  impl_->path = path;
  impl_->thread = std::thread([impl = impl_] {
    // Opened read-write so that the pipe never reports the end of its
    // writers; judged by the open descriptor, so that nothing but a pipe
    // that took its place after it was made is read.
    const int fd = ::open(impl->path.c_str(), O_RDWR | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    struct stat st {};
    if (fd < 0 || ::fstat(fd, &st) != 0 || !S_ISFIFO(st.st_mode)) {
      kv::Log("factory remote: cannot open the pipe " + kv::EscapedText(impl->path, kv::kMaxLoggedPath));
      if (fd >= 0) ::close(fd);
      return;
    }
    std::string pending;
    // A line past kFactoryLineBytes is dropped whole: what comes of it is
    // skipped to its end, so that its tail never runs as a command.
    bool skipping = false;
    char buf[256];
    while (!impl->stop.load()) {
      pollfd p{fd, POLLIN, 0};
      if (::poll(&p, 1, 200) <= 0) continue;
      const ssize_t n = ::read(fd, buf, sizeof buf);
      if (n <= 0) continue;
      pending.append(buf, static_cast<size_t>(n));
      for (size_t nl = pending.find('\n'); nl != std::string::npos; nl = pending.find('\n')) {
        const std::string line = pending.substr(0, nl);
        pending.erase(0, nl + 1);
        if (std::exchange(skipping, false)) continue;  // the end of a line said already
        if (line.size() > kFactoryLineBytes) {
          SayDropped(line);
          continue;
        }
        FactoryRemoteLine r;
        std::string error;
        if (Trim(line).empty()) continue;
        if (!ParseFactoryRemoteLine(line, &r, &error)) {
          kv::Log("factory remote: " + error + ": \"" + kv::EscapedText(line) + "\", skipped");
          continue;
        }
        if (sim::Sim* tv = sim::Sim::Current()) SendFactoryRemote(*tv, r);
      }
      if (pending.size() > kFactoryLineBytes) {
        if (!skipping) SayDropped(pending);
        skipping = true;
        pending.clear();
      }
    }
    ::close(fd);
  });
  return true;
}

void FactoryRemotePipe::Stop() {
  if (!impl_) return;
  impl_->stop = true;
  if (impl_->thread.joinable()) impl_->thread.join();
  delete impl_;
  impl_ = nullptr;
}

}  // namespace host
