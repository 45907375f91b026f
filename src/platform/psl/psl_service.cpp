/*
 * Keeps the set's media, which are folders linked in as USB sticks at /mnt/usbN and folders
 * holding a server.ini taken as network servers, and answers the GUI's browse, thumbnail,
 * metadata, picture and playlist requests. A request checks its arguments on the caller's thread,
 * holds the GUI object by an id and enqueues a job. The one worker thread runs jobs in order,
 * reading and decoding files without the lock, and each job posts an answer through Answer; the
 * answer takes the held object back and delivers an event on the GUI task. The shared tables are
 * guarded by mu_, which is not recursive: the ...Locked helpers expect it held, while NodeOf,
 * Resolve, Listing, Unplug and Rescan take it themselves and must be called without it.
 */
#include "platform/psl/psl_service.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>
#include <utility>

#include <sys/stat.h>

#include "platform/display/surface.h"
#include "platform/psl/psl_knobs.h"
#include "platform/psl/psl_probe.h"
#include "platform/sim/program_exports.h"
#include "platform/sim/sim.h"
#include "platform/storage/SimpleFileReader.h"
#include "platform/xpm/xpm_event_ids.h"
#include "platform/xpm/xpm_events.h"
#include "platform/xpm/xpm_record.h"
#include "runtime/clock.h"
#include "runtime/runtime.h"
#include "runtime/trace.h"

namespace psl {
namespace fs = std::filesystem;

namespace {

// sticks_ always has kSticks slots, and stick n lives in slot n - 1; an empty slot is a null
// pointer.
constexpr int32_t kSticks = kMaxSticks;
// Device numbers sent in the plug and unplug status events: stick 2 is reported as device 243.
constexpr int32_t kFirstDevice = 241;  // stick n is device 241 + n
// The thumbnail box used when the GUI gives no size, or a width or height that is not positive.
constexpr int32_t kThumbW = 160, kThumbH = 120;
// CountMedium stops after this many entries, so a huge folder costs a bounded walk; CountOutside
// logs when the cap was reached.
constexpr int32_t kScanBudget = 20000;
// The largest picture file read whole for decoding or for saving as a wallpaper (64 MiB).
constexpr size_t kMaxPictureBytes = 64u << 20;
// Songs and movies whose details are kept (a few hundred bytes each).
constexpr size_t kKnownFiles = 1024;
// A server's server.ini holds a few lines (name, address, mac): a name of any
// length a person gives fits well within this.
constexpr size_t kMaxServerIniBytes = 1u << 20;

// Resolves links, "." and ".." to one absolute path. On any error, including a path that does not
// exist, it returns an empty string, and every caller treats empty as refused.
std::string Canonical(const std::string& path) {
  std::error_code ec;
  fs::path p = fs::canonical(path, ec);
  return ec ? std::string() : p.string();
}

// True when path is root itself or lies below it at a '/' boundary: "/a/b" is inside "/a", but
// "/ab" is not. An empty root contains nothing, so a folder that failed to canonicalise never
// admits a path.
bool Inside(const std::string& path, const std::string& root) {
  return !root.empty() && (path == root || (path.size() > root.size() && path.compare(0, root.size(), root) == 0 &&
                                            path[root.size()] == '/'));
}

// True when any '/'-separated component is exactly "..": "a/../b" and "a/.." match, while "a/..b"
// and "...": do not. The loop runs start up to size() inclusive so that the last component is
// checked too.
bool HasDotDot(const std::string& p) {
  size_t start = 0;
  while (start <= p.size()) {
    const size_t end = std::min(p.find('/', start), p.size());
    if (p.compare(start, end - start, "..") == 0 && end - start == 2) return true;
    start = end + 1;
  }
  return false;
}

// The part after the last '/', or the whole string when there is no '/'.
std::string BaseName(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Maps a playlist kind to the media type a folder listing filters by; any other kind, flash
// included, lists every type.
int32_t TypeOfKind(int32_t kind) {
  switch (kind) {
    case PSL_KIND_MUSIC: return PSL_TYPE_MUSIC;
    case PSL_KIND_PICTURE: return PSL_TYPE_PICTURE;
    case PSL_KIND_VIDEO: return PSL_TYPE_VIDEO;
    default: return PSL_TYPE_ANY;
  }
}

// Runs fn on the GUI task through the program's exports. Without that hook the answer is logged
// and dropped, and the request it belongs to is never answered.
bool PostToGui(std::function<void()> fn) {
  auto run = GetProgramExports().runOnGuiTask;
  if (!run) {
    kv::Log("media service: no GUI task to answer to, answer dropped");
    return false;
  }
  return run(std::move(fn));
}

}  // namespace

// Every slot starts empty; PlugLocked fills the lowest free one.
Service::Service(sim::Sim& tv, bool dlna, bool renderer) : tv_(tv), dlna_(dlna), renderer_(renderer) {
  sticks_.resize(kSticks);
}

Service::~Service() { Stop(); }

// Does nothing while a worker runs. It clears stopping_, so a stopped service can be started
// again; jobs enqueued before Start wait in jobs_ until then.
void Service::Start() {
  std::lock_guard<std::mutex> lock(mu_);
  if (worker_.joinable()) return;
  stopping_ = false;
  worker_ = std::thread([this] { WorkerMain(); });
}

// Pending jobs are dropped, both players are put in state 7 and their generations bumped, all
// under the lock. Then both condition variables are woken so the worker loop and any WaitIdle
// caller return.
void Service::Stop() {
  {
    std::lock_guard<std::mutex> lock(mu_);
    stopping_ = true;
    jobs_.clear();
    frameBusy_ = false;
    frameNext_ = nullptr;
    ++music_.generation;
    ++video_.generation;
    music_.state = video_.state = 7;
  }
  workCv_.notify_all();
  idleCv_.notify_all();
  // Not joined when Stop runs inside a job on the worker itself: a thread joining itself throws.
  if (worker_.joinable() && worker_.get_id() != std::this_thread::get_id()) worker_.join();
  // The worker has ended here, so each stick's /mnt/usbN link can be removed and the slots emptied
  // without a job seeing them vanish.
  std::lock_guard<std::mutex> lock(mu_);
  std::error_code ec;
  for (auto& m : sticks_)
    if (m) fs::remove(tv_.TargetPath("/mnt/usb" + std::to_string(m->number)), ec);
  sticks_.clear();
  sticks_.resize(kSticks);
  // Persistent handles belong to the GUI task; elsewhere (the process ends) they are left.
  if (kv::Runtime::OnGuiThread()) held_.clear();
  else
    for (auto& [id, h] : held_) (void)h.release();
  // After release() the map holds null pointers; clearing it empties the map on either path.
  held_.clear();
}

// --- Worker -----------------------------------------------------------------------------

void Service::WorkerMain() {
  // On the real clock the worker also looks for folders that came or went
  // once a second; on a simulated clock only when told (psl::Rescan), so that
  // tests and scripted runs stay repeatable.
  const bool watch = !kv::GetClock().IsSimulated();
  // The lock is held for the whole loop except while a job or Rescan runs, so jobs_ and busy_ only
  // change under it.
  std::unique_lock<std::mutex> lock(mu_);
  while (!stopping_) {
    if (jobs_.empty()) {
      // An empty queue is the idle state WaitIdle waits for; it is announced before sleeping.
      idleCv_.notify_all();
      if (!watch) {
        workCv_.wait(lock);
      } else if (workCv_.wait_for(lock, std::chrono::seconds(1)) == std::cv_status::timeout && !stopping_) {
        // Rescan takes mu_ itself, and the mutex is not recursive, so the loop's lock is dropped
        // first.
        lock.unlock();
        Rescan();
        lock.lock();
      }
      continue;
    }
    // Jobs run one at a time in the order they were enqueued, so the answers of a GUI's requests
    // are posted in that order as well.
    Job job = std::move(jobs_.front());
    jobs_.pop_front();
    // Set before unlocking, so that WaitIdle sees work in progress even though the queue is
    // already empty.
    busy_ = true;
    lock.unlock();
    job();
    // The job's captures, such as a picture handed over to be freed, are destroyed here, outside
    // the lock and on the worker.
    job = nullptr;
    lock.lock();
    busy_ = false;
  }
  // Wakes WaitIdle callers once more after stopping, since the loop no longer reaches the idle
  // notify.
  idleCv_.notify_all();
}

// Once Stop has begun, new jobs are dropped without a word; the request that enqueued one never
// gets its answer.
void Service::Enqueue(Job job) {
  {
    std::lock_guard<std::mutex> lock(mu_);
    if (stopping_) return;
    jobs_.push_back(std::move(job));
  }
  workCv_.notify_all();
}

// On the worker itself this returns false at once, since waiting for its own idle state would
// never end.
bool Service::WaitIdle() {
  std::unique_lock<std::mutex> lock(mu_);
  if (std::this_thread::get_id() == worker_.get_id()) return false;
  // Reports whether anything was queued or running when called; it returns once the queue is empty
  // with no job running, or once stopping.
  const bool had = busy_ || !jobs_.empty();
  idleCv_.wait(lock, [&] { return stopping_ || (!busy_ && jobs_.empty()); });
  return had;
}

// Knobs: neverAnswer drops every answer; a positive delay posts it on the set's scheduler at now +
// delay instead of at once.
void Service::Answer(std::function<void()> fn) {
  const Knobs knobs = GetKnobs();
  if (knobs.neverAnswer) return;
  if (knobs.delay > 0) {
    tv_.Schedule(kv::GetClock().Now() + knobs.delay, [fn = std::move(fn)]() mutable { PostToGui(std::move(fn)); });
    return;
  }
  PostToGui(std::move(fn));
}

// Keeps the GUI object alive under a persistent handle until its answer runs. Ids come from
// nextHold_ and are never reused, so a stale id finds nothing.
uint64_t Service::Hold(PslObject obj) {
  const uint64_t id = nextHold_++;
  held_[id] = std::make_unique<kv::Persistent<kv::Object>>(static_cast<kv::Object*>(obj));
  return id;
}

// Null when the id was taken already or cleared by Stop; every answer returns without acting then.
std::unique_ptr<kv::Persistent<kv::Object>> Service::Take(uint64_t id) {
  auto it = held_.find(id);
  if (it == held_.end()) return nullptr;
  auto out = std::move(it->second);
  held_.erase(it);
  return out;
}

// --- Events -----------------------------------------------------------------------------

void Service::SendStatus(uint16_t code, int32_t v0, int32_t v2) {
  // Zero-initialised, so subCode[1] and every other field stay 0; only the code and sub-codes 0
  // and 2 are set.
  XPM_MediaStatusPayload p{};
  p.code = code;
  p.subCode[0] = v0;
  p.subCode[2] = v2;
  tv_.Inject(XPM_EVT_MEDIA_STATUS, p);
}

void Service::SendServer(uint8_t code, const std::string& text) {
  // The event object is built and delivered on the GUI task, and it is skipped when the exports
  // lack either hook.
  Answer([code, text] {
    const PslExports ex = Exports();
    if (!ex.newServerEvent || !ex.deliver) return;
    if (PslObject e = ex.newServerEvent(code, text.c_str())) ex.deliver(e);
  });
}

void Service::SendNetwork(int32_t value) {
  Answer([value] {
    const PslExports ex = Exports();
    if (!ex.newNetworkEvent || !ex.deliver) return;
    if (PslObject e = ex.newNetworkEvent(value)) ex.deliver(e);
  });
}

// --- Media ------------------------------------------------------------------------------

Counts Service::CountOutside(const std::string& folder) {
  // A result with scanned equal to kScanBudget covers only the entries walked before the cap.
  Counts c = CountMedium(folder, kScanBudget);
  if (c.scanned >= kScanBudget)
    kv::Log("media service: " + kv::EscapedText(folder, kv::kMaxLoggedPath) + " holds more than " +
            std::to_string(kScanBudget) + " entries; only those are counted");
  return c;
}

// Caller holds mu_. Returns the stick number 1..kSticks, or 0 when the folder is no directory or
// every slot is taken. A folder already plugged returns its number without being added to plugged,
// so no second status event goes out.
int32_t Service::PlugLocked(const std::string& folder, const Counts& counts, std::vector<int32_t>* plugged) {
  const std::string real = Canonical(folder);
  std::error_code ec;
  if (real.empty() || !fs::is_directory(real, ec)) {
    kv::Log("media service: \"" + kv::EscapedText(folder, kv::kMaxLoggedPath) + "\" is not a folder, not plugged");
    return 0;
  }
  // Compared by canonical path, so two spellings or a link of one folder plug it only once.
  for (auto& m : sticks_)
    if (m && m->folder == real) return m->number;
  auto free = std::find(sticks_.begin(), sticks_.end(), nullptr);
  if (free == sticks_.end()) {
    kv::Log("media service: five sticks are in, \"" + kv::EscapedText(folder, kv::kMaxLoggedPath) + "\" not plugged");
    return 0;
  }
  auto m = std::make_unique<Medium>();
  // The lowest free slot: with sticks 1 and 3 in, the new one becomes stick 2, at /mnt/usb2.
  m->number = static_cast<int32_t>(free - sticks_.begin()) + 1;
  m->folder = real;
  m->uri = "file:///mnt/usb" + std::to_string(m->number);
  m->title = BaseName(real);
  const std::string link = tv_.TargetPath("/mnt/usb" + std::to_string(m->number));
  fs::create_directories(fs::path(link).parent_path(), ec);
  // create_directory_symlink fails when the name exists, so a leftover link from an earlier stick
  // is removed first.
  fs::remove(link, ec);
  fs::create_directory_symlink(real, link, ec);
  // A link that cannot be made is only logged; the stick is still plugged and still resolves
  // through its folder.
  if (ec) kv::Log("media service: cannot link " + kv::EscapedText(link, kv::kMaxLoggedPath) + ": " + ec.message());
  // The counts were taken by the caller without the lock, since a walk of up to kScanBudget
  // entries takes time.
  m->counts = counts;
  kv::Log("media service: " + kv::EscapedText(real, kv::kMaxLoggedPath) + " plugged as /mnt/usb" + std::to_string(m->number));
  // The caller sends the status event once mu_ is released.
  plugged->push_back(m->number);
  *free = std::move(m);
  return (*free)->number;
}

// The folder is canonicalised and counted before the lock is taken, so other requests are answered
// during the walk; PlugLocked checks the folder once more under the lock.
int32_t Service::Plug(const std::string& folder) {
  std::vector<int32_t> plugged;
  int32_t n;
  // Counted before the lock is taken: the service answers meanwhile.
  const std::string real = Canonical(folder);
  std::error_code ec;
  const Counts counts = !real.empty() && fs::is_directory(real, ec) ? CountOutside(real) : Counts{};
  {
    std::lock_guard<std::mutex> lock(mu_);
    n = PlugLocked(folder, counts, &plugged);
  }
  // Status 18 with sub-code 4 says a device came, for example device 243 for stick 2.
  for (int32_t p : plugged) SendStatus(18, 4, kFirstDevice + p);
  return n;
}

void Service::Unplug(int32_t number) {
  {
    std::lock_guard<std::mutex> lock(mu_);
    // A number out of 1..kSticks, or of an empty slot, is ignored, and no event is sent.
    if (number < 1 || number > kSticks || !sticks_[size_t(number - 1)]) return;
    Medium& m = *sticks_[size_t(number - 1)];
    std::error_code ec;
    fs::remove(tv_.TargetPath("/mnt/usb" + std::to_string(number)), ec);
    // Cached listings are keyed "folder|type|sort"; each one whose folder lies in this stick is
    // dropped, so the same folder plugged again is listed afresh.
    for (auto it = listings_.begin(); it != listings_.end();)
      it = Inside(it->first.substr(0, it->first.find('|')), m.folder) ? listings_.erase(it) : std::next(it);
    kv::Log("media service: /mnt/usb" + std::to_string(number) + " removed");
    sticks_[size_t(number - 1)].reset();
  }
  // Status 18 with sub-code 5 says the device went, and it is sent after the lock is released.
  SendStatus(18, 5, kFirstDevice + number);
}

// Candidates are each directory under DataDir/media/usb, then the USB disk's mount point when it
// is mounted. The work runs in three steps: under the lock, find the folders not yet in; without
// it, count them; under the lock again, drop the sticks whose folders went, plug the new ones and
// rebuild the servers. Events go out last, unlocked.
void Service::Rescan() {
  std::vector<std::string> candidates;
  std::error_code ec;
  const std::string usb = tv_.DataDir() + "/media/usb";
  for (const auto& de : fs::directory_iterator(usb, ec))
    if (de.is_directory(ec)) candidates.push_back(de.path().string());
  // The sort fixes the order in which new folders take free slots, so the same folders get the
  // same stick numbers on each rescan.
  std::sort(candidates.begin(), candidates.end(), NaturalLess);
  const std::string disk = tv_.TargetPath(sim::kUsbMountPoint);
  const bool diskIn = sim::UsbDiskMounted(tv_);
  // The disk comes after the media folders and takes the next free slot.
  if (diskIn) candidates.push_back(disk);

  std::vector<int32_t> plugged, gone;
  std::vector<std::pair<uint8_t, std::string>> serverEvents;
  // The folders that are not in yet are counted before the lock is taken.
  std::map<std::string, Counts> counted;
  {
    std::vector<std::string> fresh;
    {
      std::lock_guard<std::mutex> lock(mu_);
      for (const std::string& c : candidates) {
        const std::string real = Canonical(c);
        if (std::none_of(sticks_.begin(), sticks_.end(), [&](const auto& m) { return m && m->folder == real; }))
          fresh.push_back(real);
      }
      // Servers are not looked for while the network is down; NetworkUp rescans once it comes
      // back.
      if (!networkDown_)
        for (const auto& de : fs::directory_iterator(tv_.DataDir() + "/media/servers", ec)) {
          const std::string real = Canonical(de.path().string());
          if (fs::exists(de.path() / "server.ini", ec) &&
              std::none_of(servers_.begin(), servers_.end(), [&](const auto& m) { return m->folder == real; }))
            fresh.push_back(real);
        }
    }
    for (const std::string& f : fresh)
      if (!f.empty() && fs::is_directory(f, ec)) counted[f] = CountOutside(f);
  }
  {
    std::lock_guard<std::mutex> lock(mu_);
    // Sticks from the media folder or the disk whose folder went away.
    for (auto& m : sticks_) {
      if (!m) continue;
      // The ternary binds looser than &&. A disk stick goes when the disk is no longer mounted;
      // any other stick goes only when it lies under media/usb and is no longer a directory.
      // Folders plugged from elsewhere through Plug are never removed here.
      const bool fromDisk = m->folder == Canonical(disk);
      if (fromDisk ? !diskIn : Inside(m->folder, Canonical(usb)) && !fs::is_directory(m->folder, ec))
        gone.push_back(m->number);
    }
    for (const std::string& c : candidates) {
      const std::string real = Canonical(c);
      const bool in = std::any_of(sticks_.begin(), sticks_.end(), [&](const auto& m) { return m && m->folder == real; });
      // counted[real] default-constructs empty Counts for a folder that appeared after the
      // counting step.
      if (!in) PlugLocked(c, counted[real], &plugged);
    }
    // Servers: each folder with a server.ini.
    std::vector<std::unique_ptr<Medium>> found;
    // The server list is rebuilt from scratch on every rescan, and each server.ini is read again.
    for (const auto& de : fs::directory_iterator(tv_.DataDir() + "/media/servers", ec)) {
      if (networkDown_) break;
      // Read as every outside file is: no waiting open, a plain file only,
      // within kMaxServerIniBytes. A server.ini that cannot be taken skips
      // that server, said once for as long as it stays so.
      const std::string iniPath = (de.path() / "server.ini").string();
      std::string text, detail;
      const SFR_Status read = SFR_Read(iniPath.c_str(), kMaxServerIniBytes, &text, &detail);
      // A readable or missing file clears the remembered refusal, so a later refusal of that file
      // is logged again.
      if (read == SFR_OK || read == SFR_MISSING) refusedIni_.erase(iniPath);
      if (read == SFR_MISSING) continue;
      if (read != SFR_OK) {
        const std::string why = SFR_Why(read, detail, kMaxServerIniBytes);
        // The last reason logged for this path; the same reason repeated on each rescan is not
        // logged twice.
        std::string& said = refusedIni_[iniPath];
        if (said != why)
          kv::Log("media service: " + kv::EscapedText(iniPath, kv::kMaxLoggedPath) + " " + why + "; that server is skipped");
        said = why;
        continue;
      }
      std::istringstream ini(text);
      auto m = std::make_unique<Medium>();
      m->server = true;
      m->folder = Canonical(de.path().string());
      m->title = de.path().filename().string();
      // Used when server.ini has no address line.
      m->address = "192.168.1.20";
      std::string line;
      // One key=value pair per line, split at the first '='. Lines without '=' and unknown keys
      // are skipped, and a later line of the same key replaces an earlier one.
      while (std::getline(ini, line)) {
        const size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        const std::string key = line.substr(0, eq), value = line.substr(eq + 1);
        if (key == "name") {
          // A name of blanks names nothing: the server keeps its folder's name.
          const size_t first = value.find_first_not_of(" \t\r");
          if (first == std::string::npos)
            kv::Log("media service: " + (de.path() / "server.ini").string() + " names no server; it is called " +
                    m->title);
          else
            m->title = value.substr(first, value.find_last_not_of(" \t\r") - first + 1);
        }
        else if (key == "address") m->address = value;
        else if (key == "mac") m->mac = value;
        else if (key == "wake-on-lan") m->wakeOnLan = value == "1" || value == "yes";
      }
      m->uri = "http://" + m->address + ":8200/" + de.path().filename().string();
      found.push_back(std::move(m));
    }
    // Sorted by title, so the medium list shows servers in name order.
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return NaturalLess(a->title, b->title); });
    // Code 0 for each old server whose URI is no longer found.
    for (const auto& old : servers_)
      if (std::none_of(found.begin(), found.end(), [&](const auto& f) { return f->uri == old->uri; }))
        serverEvents.emplace_back(0, old->uri);
    // Code 1 for each new URI. Counts carry over from the old server of the same URI, or of the
    // same folder when only its address changed; otherwise the counts taken without the lock are
    // used.
    for (auto& f : found) {
      auto old = std::find_if(servers_.begin(), servers_.end(), [&](const auto& o) { return o->uri == f->uri; });
      if (old == servers_.end()) {
        serverEvents.emplace_back(1, f->uri);
        // Counted once, when it comes (a server that changed its address keeps its counts).
        auto same = std::find_if(servers_.begin(), servers_.end(), [&](const auto& o) { return o->folder == f->folder; });
        f->counts = same != servers_.end() ? (*same)->counts : counted[f->folder];
      } else {
        f->counts = (*old)->counts;
      }
    }
    servers_ = std::move(found);
    // With DLNA off the server list is still kept up to date, but no one is told of changes.
    if (!dlna_) serverEvents.clear();
  }
  // Unplug takes mu_ itself and sends its own status event, so it runs only after the lock is
  // released.
  for (int32_t n : gone) Unplug(n);
  for (int32_t p : plugged) SendStatus(18, 4, kFirstDevice + p);
  for (const auto& [code, text] : serverEvents) SendServer(code, text);
}

// When any of the folders is plugged, only those are unplugged and nothing is plugged; only when
// none is in are all of them plugged. For [a, b] with a in, a alone is removed.
void Service::ToggleFolders(const std::vector<std::string>& folders) {
  std::vector<int32_t> in;
  {
    std::lock_guard<std::mutex> lock(mu_);
    for (const std::string& f : folders) {
      const std::string real = Canonical(f);
      for (const auto& m : sticks_)
        if (m && m->folder == real) in.push_back(m->number);
    }
  }
  for (int32_t n : in) Unplug(n);
  if (in.empty())
    for (const std::string& f : folders) Plug(f);
}

// Bit 0 turns servers on in the medium list, bit 1 the renderer: mode 3 turns on both, and mode 2
// only the renderer.
void Service::EnableDlna(int32_t mode) {
  std::lock_guard<std::mutex> lock(mu_);
  dlna_ = (mode & 1) != 0;
  renderer_ = (mode & 2) != 0;
}

// Every server is dropped at once; a network event of 1 goes out only when there were servers to
// lose.
void Service::NetworkDown() {
  bool had;
  {
    std::lock_guard<std::mutex> lock(mu_);
    had = !servers_.empty();
    servers_.clear();
    networkDown_ = true;
  }
  if (had) SendNetwork(1);
}

// Acts only on a change from down to up, and the rescan then brings the servers back with their
// events.
void Service::NetworkUp() {
  {
    std::lock_guard<std::mutex> lock(mu_);
    if (!networkDown_) return;
    networkDown_ = false;
  }
  Rescan();
}

// Accepts only "/mnt/usbN/..." with a single digit N, a '/' right after it and no ".." component:
// "/mnt/usb3/a.jpg" gives stick 3. "/mnt/usb3" alone and "/mnt/usb12/x" are refused, and so is the
// path of an empty slot.
bool Service::IsStickPath(const std::string& setPath) {
  if (setPath.rfind("/mnt/usb", 0) != 0 || setPath.size() < 10 || setPath[9] != '/' || HasDotDot(setPath))
    return false;
  const int32_t n = setPath[8] - '0';
  std::lock_guard<std::mutex> lock(mu_);
  return n >= 1 && n <= kSticks && sticks_[size_t(n - 1)] != nullptr;
}

std::string Service::Resolve(const std::string& uriOrPath) {
  std::lock_guard<std::mutex> lock(mu_);
  return ResolveLocked(uriOrPath);
}

// Caller holds mu_. Returns the canonical path behind a medium URI or path, or empty when refused.
// After the prefix mapping, links are resolved, so a link on a stick that points outside every
// medium is refused.
std::string Service::ResolveLocked(const std::string& uriOrPath) {
  std::string p = uriOrPath;
  if (HasDotDot(p)) {
    kv::Log("media service: \"" + kv::EscapedText(uriOrPath, kv::kMaxLoggedPath) + "\" refused (\"..\")");
    return {};
  }
  // Roots are gathered before any mapping, since the check at the end compares the canonical
  // result against them.
  std::vector<std::string> roots;
  for (const auto& m : sticks_)
    if (m) roots.push_back(m->folder);
  for (const auto& m : servers_) roots.push_back(m->folder);
  auto mapPrefix = [&](const std::string& prefix, const std::string& folder) {
    if (p == prefix || p.rfind(prefix + "/", 0) == 0) {
      p = folder + p.substr(prefix.size());
      return true;
    }
    return false;
  };
  bool mapped = false;
  for (const auto& m : sticks_)
    if (m && !mapped) mapped = mapPrefix(m->uri, m->folder) || mapPrefix(m->uri.substr(7), m->folder);
  for (const auto& m : servers_)
    if (!mapped) mapped = mapPrefix(m->uri, m->folder);
  // A file URI outside every medium is reduced to its path and is still subject to the root check
  // below.
  if (p.rfind("file://", 0) == 0) p = p.substr(7);
  const std::string real = Canonical(p);
  const std::string store = Canonical(tv_.DataDir() + "/wallpaper");
  const std::string def = GetKnobs().defaultWallpaper;
  // Beyond the media, only the wallpaper store and the knob's default wallpaper file are allowed.
  const bool ok = !real.empty() && (std::any_of(roots.begin(), roots.end(), [&](const auto& r) { return Inside(real, r); }) ||
                                    Inside(real, store) || (!def.empty() && real == Canonical(def)));
  if (!ok) {
    kv::Log("media service: \"" + kv::EscapedText(uriOrPath, kv::kMaxLoggedPath) + "\" is not on a medium, answered as missing");
    return {};
  }
  return real;
}

uint32_t Service::AddNode(Node node) {
  const uint32_t h = NewHandle();
  nodes_[h] = std::move(node);
  return h;
}

// The handle comes from the GUI object through the exports, and the node is copied out under the
// lock. False for a null object, a missing hook, or a handle that is unknown or deleted.
bool Service::NodeOf(PslObject obj, Node* out) {
  const PslExports ex = Exports();
  if (!obj || !ex.handleOf) return false;
  const uint32_t h = ex.handleOf(obj);
  std::lock_guard<std::mutex> lock(mu_);
  auto it = nodes_.find(h);
  if (it == nodes_.end()) return false;
  *out = it->second;
  return true;
}

// Takes a snapshot of the sticks in slot order, then the servers when DLNA is on, stored as a list
// under a new handle; the GUI turns its rows into objects with ConvertObject.
int32_t Service::GetMediumList(PslPage* page) {
  std::lock_guard<std::mutex> lock(mu_);
  std::vector<Node> list;
  auto add = [&](const Medium& m) {
    Node n;
    n.path = m.folder;
    n.uri = m.uri;
    n.kind = FileKind::kFolder;
    n.title = m.title;
    n.rootClass = m.server ? PSL_ROOT_SERVER : PSL_ROOT_USB;
    n.address = m.server ? m.address : "";
    n.mac = m.server ? m.mac : "";
    n.wakeOnLan = m.server && m.wakeOnLan;
    n.count = m.counts.top;  // at least the entries a browse of its top folder lists
    list.push_back(n);
  };
  for (const auto& m : sticks_)
    if (m) add(*m);
  if (dlna_)
    for (const auto& m : servers_) add(*m);
  const uint32_t h = NewHandle();
  page->handle = h;
  page->count = static_cast<int32_t>(list.size());
  lists_[h] = std::move(list);
  return PSL_OK;
}

// Rows take the controllers in the order they were added, each marked as a controller root.
int32_t Service::GetControllerList(PslPage* page) {
  std::lock_guard<std::mutex> lock(mu_);
  std::vector<Node> list;
  for (const Controller& c : controllers_) {
    Node n;
    n.kind = FileKind::kOther;
    n.title = c.name;
    n.rootClass = PSL_ROOT_CONTROLLER;
    n.address = c.ip;
    n.mac = c.mac;
    n.allowed = c.allowed;
    list.push_back(n);
  }
  const uint32_t h = NewHandle();
  page->handle = h;
  page->count = static_cast<int32_t>(list.size());
  lists_[h] = std::move(list);
  return PSL_OK;
}

void Service::AddController(const std::string& name, const std::string& mac, const std::string& ip, bool allowed) {
  std::lock_guard<std::mutex> lock(mu_);
  controllers_.push_back(Controller{name, mac, ip, allowed});
}

// Caller holds mu_. Returns the first stick or server whose folder contains path, or null.
const Medium* Service::MediumOfLocked(const std::string& path) const {
  for (const auto& m : sticks_)
    if (m && Inside(path, m->folder)) return m.get();
  for (const auto& m : servers_)
    if (Inside(path, m->folder)) return m.get();
  return nullptr;
}

int32_t Service::Availability(PslObject root, PslMediaAvailability* record) {
  Node n;
  // NodeOf takes mu_ itself, so it runs before the lock is held here.
  if (!NodeOf(root, &n)) return PSL_ERR_NOT_FOUND;
  std::lock_guard<std::mutex> lock(mu_);
  const Medium* m = MediumOfLocked(n.path);
  if (!m) return PSL_ERR_NOT_FOUND;
  record->flag = 1;
  // Counts for media types 1..3 go to rows 0..2, with files in column 0 and folders in column 1;
  // row 4 column 0 holds the AVCHD flag, and row 3 is left as the caller gave it.
  for (int k = 0; k < 3; ++k) {
    record->counts[k][0] = m->counts.files[k + 1];
    record->counts[k][1] = m->counts.folders[k + 1];
  }
  record->counts[4][0] = m->counts.avchd ? 1 : 0;
  return PSL_OK;
}

// The uid is a position in the same order GetMediumList uses: with sticks 1 and 3 in and one
// server, uid 2 is the server.
int32_t Service::Avchd(int32_t mediumUid, int32_t* flag) {
  std::lock_guard<std::mutex> lock(mu_);
  std::vector<const Medium*> order;
  for (const auto& m : sticks_)
    if (m) order.push_back(m.get());
  if (dlna_)
    for (const auto& m : servers_) order.push_back(m.get());
  if (mediumUid < 0 || mediumUid >= static_cast<int32_t>(order.size())) return PSL_ERR_NOT_FOUND;
  *flag = order[size_t(mediumUid)]->counts.avchd ? 1 : 0;
  return PSL_OK;
}

void Service::SetSortMode(int32_t mode) {
  std::lock_guard<std::mutex> lock(mu_);
  sortMode_ = mode;
}

// The listing of a folder for a type in the current order, once per order (worker or GUI).
std::vector<Entry> Service::Listing(const std::string& folder, int32_t mediaType) {
  // The cache key holds folder, type and sort mode, for example "/m/a|1|0", so each order of a
  // folder is cached apart.
  int32_t sort;
  std::string key;
  {
    std::lock_guard<std::mutex> lock(mu_);
    sort = sortMode_;
    key = folder + "|" + std::to_string(mediaType) + "|" + std::to_string(sort);
  }
  std::error_code ec;
  // Read without the lock. A folder's mtime changes when entries are added, removed or renamed in
  // it, but not when files below it change.
  const fs::file_time_type mtime = fs::last_write_time(folder, ec);
  {
    std::lock_guard<std::mutex> lock(mu_);
    auto it = listings_.find(key);
    // A copy is returned, so the caller keeps it even when the cache entry is replaced.
    if (it != listings_.end() && it->second.mtime == mtime) return it->second.entries;
  }
  // Listed without the lock; two callers may both list the same folder, and the later store wins.
  std::vector<Entry> entries = ListFolder(folder, mediaType, sort);
  std::lock_guard<std::mutex> lock(mu_);
  listings_[key] = CachedListing{mtime, entries};
  return entries;
}

// The child's path and URI are its folder's with "/name" added, so ResolveLocked can map the URI
// back through the medium's prefix.
Node Service::ChildNode(const Node& folder, const Entry& e) {
  Node n;
  n.path = folder.path + "/" + e.name;
  n.uri = folder.uri + "/" + e.name;
  n.kind = e.kind;
  n.title = e.name;
  n.count = e.count;
  return n;
}

// Returns at once; the worker lists the folder and the answer delivers a list event. Out-of-range
// types become 0, and a negative start or length becomes 0.
int32_t Service::RequestBrowse(PslObject source, int32_t mediaType, int32_t start, int32_t length) {
  Node folder;
  if (!NodeOf(source, &folder) || folder.kind != FileKind::kFolder) {
    kv::Log("PslMediaRequestBrowse: the source shows no folder of the service");
    return PSL_ERR_NOT_FOUND;
  }
  if (mediaType < 0 || mediaType > 3) mediaType = 0;
  start = std::max(start, 0);
  length = std::max(length, 0);
  const uint64_t hold = Hold(source);
  // Requires the service to be owned by a shared_ptr; the copy keeps it alive until the job and
  // its answer have run.
  auto self = shared_from_this();
  Enqueue([self, folder, mediaType, start, length, hold] {
    const std::vector<Entry> all = self->Listing(folder.path, mediaType);
    std::vector<Node> page;
    // The page is entries [start, start + length): start 40 and length 20 over 50 entries give 10
    // nodes, and the event reports 10 and 40.
    for (size_t i = size_t(start); i < all.size() && page.size() < size_t(length); ++i)
      page.push_back(self->ChildNode(folder, all[i]));
    self->Answer([self, page = std::move(page), start, hold]() mutable {
      auto kept = self->Take(hold);
      // The source object is gone, for example after Stop, so no list is made and no event goes
      // out.
      if (!kept) return;
      uint32_t h;
      {
        std::lock_guard<std::mutex> lock(self->mu_);
        h = self->NewHandle();
        self->lists_[h] = page;
      }
      const PslExports ex = Exports();
      if (!ex.newListEvent || !ex.deliver) return;
      if (PslObject e = ex.newListEvent(kept->get(), h, static_cast<int32_t>(page.size()), start)) ex.deliver(e);
    });
  });
  return PSL_OK;
}

// The row is copied into a new node handle under the lock, and the GUI object is built by the
// exports after the lock is released. Each call makes a new handle, even for the same row.
int32_t Service::ConvertObject(uint32_t list, int32_t index, PslObject source, PslObject* item) {
  Node n;
  uint32_t h;
  {
    std::lock_guard<std::mutex> lock(mu_);
    auto it = lists_.find(list);
    if (it == lists_.end() || index < 0 || index >= static_cast<int32_t>(it->second.size())) {
      kv::Log("PslMediaConvertObject: no entry " + std::to_string(index) + " in list " + std::to_string(list));
      return PSL_ERR_NOT_FOUND;
    }
    n = it->second[size_t(index)];
    h = NewHandle();
    nodes_[h] = n;
  }
  const PslExports ex = Exports();
  // Rows with a root class, which are media and controllers, become roots; folders become
  // containers and anything else becomes an item.
  if (n.rootClass >= 0) {
    if (ex.createRoot)
      *item = ex.createRoot(source, n.rootClass, n.uri.c_str(), n.title.c_str(), h, n.count, true, n.address.c_str());
    if (*item && n.rootClass == PSL_ROOT_SERVER && ex.setServerInfo) ex.setServerInfo(*item, n.mac.c_str(), n.wakeOnLan);
    if (*item && n.rootClass == PSL_ROOT_CONTROLLER && ex.initController)
      ex.initController(*item, n.title.c_str(), n.mac.c_str(), n.allowed ? 1 : 0);
  } else if (n.kind == FileKind::kFolder) {
    if (ex.createContainer) *item = ex.createContainer(source, n.uri.c_str(), n.title.c_str(), h, n.count, true, true);
  } else if (ex.createItem) {
    *item = ex.createItem(source, n.uri.c_str(), n.title.c_str(), 0, h);
  }
  // With no object made, the node handle is erased again, so a failed convert leaves nothing
  // behind.
  if (!*item) {
    std::lock_guard<std::mutex> lock(mu_);
    nodes_.erase(h);
    return PSL_ERR_NOT_FOUND;
  }
  // Pictures, songs and movies get a thumbnail request as soon as their object exists.
  if (n.kind == FileKind::kPicture || n.kind == FileKind::kMusic || n.kind == FileKind::kVideo) RequestThumb(*item, n);
  return PSL_OK;
}

void Service::RequestThumb(PslObject item, const Node& n) {
  // Resolved now, under the lock; an empty result makes the job answer failed with "not on a
  // medium".
  const std::string path = Resolve(n.path);
  const uint64_t hold = Hold(item);
  auto self = shared_from_this();
  const FileKind kind = n.kind;
  // The canvas the answer will draw into has the GUI's thumbnail size: the
  // worker decodes and scales to fit it, so that the answer on the GUI task
  // only copies the rows (and draws the bars beside them).
  const PslExports requested = Exports();
  int32_t boxW = kThumbW, boxH = kThumbH;
  if (requested.thumbSize) requested.thumbSize(&boxW, &boxH);
  // Both sides fall back together: a box of 0 x 90 becomes 160 x 120.
  if (boxW <= 0 || boxH <= 0) boxW = kThumbW, boxH = kThumbH;
  Enqueue([self, path, kind, hold, boxW, boxH] {
    Image img;
    PictureInfo info;
    std::string error = "not on a medium";
    std::vector<uint8_t> data;
    // The failDecode knob fails every thumbnail of a path that resolved.
    bool ok = !path.empty() && !GetKnobs().failDecode;
    bool said = false;
    if (!ok && !path.empty()) error = "decoding fails (knob)";
    if (ok && kind == FileKind::kPicture)
      ok = ReadFile(path, kMaxPictureBytes, &data, &error) &&
           DecodePicture(data.data(), data.size(), boxW, boxH, &img, &info, &error);
    else if (ok && kind == FileKind::kMusic) {
      Probe probe;
      // A song refused is said once, by its read.
      said = !self->ProbeKnown(path, kind, &probe, &error, &data);
      // The comma expression sets error to "no cover" and yields false when the song was read but
      // holds no picture.
      ok = !said && (!data.empty() || (error = "no cover", false)) &&
           DecodePicture(data.data(), data.size(), boxW, boxH, &img, &info, &error);
    } else if (ok) {
      // A movie refused is said once, by the read of its details.
      Probe probe;
      said = !self->ProbeKnown(path, kind, &probe, &error);
      // The movie's details are checked, and cached, first, so a refused movie is never opened for
      // a frame; the thumbnail is its first picture.
      ok = !said && VideoFrame(path, 0, boxW, boxH, &img, &error);
    }
    if (!ok && !said) kv::Log("media service: no thumbnail of " + kv::EscapedText(path, kv::kMaxLoggedPath) + ": " + kv::EscapedText(error, 120));
    // The answer always sets the thumbnail state, ready or failed, even when no surface was given
    // to draw on.
    self->Answer([self, img = std::move(img), ok, hold] {
      auto kept = self->Take(hold);
      if (!kept) return;
      const PslExports ex = Exports();
      if (ok && ex.createThumb) {
        if (dfb::Surface* s = ex.createThumb(kept->get())) DrawCentred(img, s);
      }
      if (ex.setThumbState) ex.setThumbState(kept->get(), ok ? PSL_STATE_READY : PSL_STATE_FAILED);
    });
  });
}

// Reads are cached per path while the file's size and mtime in nanoseconds stay the same. Since
// covers are not cached, a cached success is read again when a cover is asked for; a cached
// failure is answered from the cache either way.
bool Service::ProbeKnown(const std::string& path, FileKind kind, Probe* out, std::string* error,
                         std::vector<uint8_t>* cover) {
  struct stat st {};
  // A file that cannot be stat'ed is logged and not cached, so each later request tries again.
  if (::stat(path.c_str(), &st) != 0) {
    *error = "cannot be opened";
    kv::Log("media service: " + kv::EscapedText(path, kv::kMaxLoggedPath) + " refused: " + *error);
    return false;
  }
  // For example, tv_sec 1 and tv_nsec 5 give 1000000005.
  const int64_t mtimeNs = int64_t{st.st_mtim.tv_sec} * 1'000'000'000 + st.st_mtim.tv_nsec;
  {
    std::lock_guard<std::mutex> lock(mu_);
    auto it = known_.find(path);
    // A cover is not kept: asked for after the details, the file is read again.
    if (it != known_.end() && it->second.size == st.st_size && it->second.mtimeNs == mtimeNs &&
        (!cover || !it->second.ok)) {
      *out = it->second.probe;
      *error = it->second.error;
      return it->second.ok;
    }
  }
  KnownFile k;
  k.size = st.st_size;
  k.mtimeNs = mtimeNs;
  // The read runs without the lock; songs go through ReadSong so that the cover, when asked for,
  // comes from the same read.
  k.ok = kind == FileKind::kMusic ? ReadSong(path, &k.probe, cover, &k.error) : ProbeFile(path, kind, &k.probe, &k.error);
  if (!k.ok) kv::Log("media service: " + kv::EscapedText(path, kv::kMaxLoggedPath) + " refused: " + kv::EscapedText(k.error, 120));
  *out = k.probe;
  *error = k.error;
  const bool ok = k.ok;
  std::lock_guard<std::mutex> lock(mu_);
  // At 1024 entries the cache is emptied and then holds just this path.
  if (known_.size() >= kKnownFiles) known_.clear();
  known_[path] = std::move(k);
  return ok;
}

int32_t Service::DeleteList(uint32_t list) {
  std::lock_guard<std::mutex> lock(mu_);
  return lists_.erase(list) ? PSL_OK : PSL_ERR_NOT_FOUND;
}

int32_t Service::DeleteObject(uint32_t handle) {
  std::lock_guard<std::mutex> lock(mu_);
  return nodes_.erase(handle) ? PSL_OK : PSL_ERR_NOT_FOUND;
}

// --- Metadata and pictures -----------------------------------------------------------------

int32_t Service::RequestMetadata(PslObject item) {
  Node n;
  if (!NodeOf(item, &n) || n.kind == FileKind::kFolder) return PSL_ERR_NOT_FOUND;
  const std::string path = Resolve(n.path);
  const uint64_t hold = Hold(item);
  auto self = shared_from_this();
  Enqueue([self, n, path, hold] {
    Probe probe;
    std::string error = "not on a medium";
    bool ok = false;
    PictureInfo pic;
    if (!path.empty()) {
      if (n.kind == FileKind::kPicture) {
        std::vector<uint8_t> data;
        ok = ReadFile(path, kMaxPictureBytes, &data, &error) && ReadPictureInfo(data.data(), data.size(), &pic, &error);
      } else {
        // A path that did not resolve leaves ok false with "not on a medium"; that case and
        // pictures are the ones logged here.
        ok = self->ProbeKnown(path, n.kind, &probe, &error);
      }
    }
    // Songs and movies refused are said once, by their read.
    if (!ok && (n.kind == FileKind::kPicture || path.empty()))
      kv::Log("media service: no metadata of " + kv::EscapedText(n.path, kv::kMaxLoggedPath) + ": " + kv::EscapedText(error, 120));
    self->Answer([self, n, ok, pic, probe, hold] {
      auto kept = self->Take(hold);
      if (!kept) return;
      PslObject it = kept->get();
      const PslExports ex = Exports();
      // Every request is answered by a metadata event, also for a file that
      // cannot be read (no metadata on the item then): the lists load their
      // rows one answer after the other and would stop at a silent one.
      if (n.kind == FileKind::kPicture && !ok) {
        if (ex.setPictureInfo) ex.setPictureInfo(it, PSL_STATE_FAILED, 0, 0);
      } else if (n.kind == FileKind::kPicture) {
        if (PslObject md = ex.createMetadata ? ex.createMetadata(it) : nullptr; md && ex.initPictureMetadata)
          ex.initPictureMetadata(md, n.title.c_str(), pic.make.c_str(), pic.model.c_str(), pic.type.c_str(),
                                 pic.date.c_str(), pic.orientation);
        if (ex.setPictureInfo) ex.setPictureInfo(it, 0, pic.UprightWidth(), pic.UprightHeight());
      } else if (ok) {
        PslObject md = ex.createMetadata ? ex.createMetadata(it) : nullptr;
        if (md && n.kind == FileKind::kMusic && ex.initMusicMetadata)
          ex.initMusicMetadata(md, probe.title.c_str(), probe.artist.c_str(), probe.album.c_str(), probe.year.c_str(),
                               probe.track.c_str(), probe.genre.c_str(), static_cast<int32_t>(probe.durationMs / 1000));
        if (md && n.kind == FileKind::kVideo && ex.initVideoMetadata) ex.initVideoMetadata(md, probe.summary.c_str());
      }
      if (ex.newMetadataEvent && ex.deliver)
        if (PslObject e = ex.newMetadataEvent(it)) ex.deliver(e);
    });
  });
  return PSL_OK;
}

// Mode 0 shows the picture and mode 1 saves it as the user wallpaper. The item is either a node,
// which must be a picture, or a playlist item known only by its URI, which must resolve.
int32_t Service::RequestPicture(PslObject item, int32_t mode) {
  if (mode != 0 && mode != 1) return PSL_ERR_INVALID;
  Node n;
  std::string path;
  if (NodeOf(item, &n)) {
    if (n.kind != FileKind::kPicture) return PSL_ERR_NOT_FOUND;
    path = Resolve(n.path);
  } else {
    // A play-list item: known by its URI only.
    const PslExports ex = Exports();
    std::string uri;
    if (!item || !ex.uriOf || !ex.uriOf(item, &uri)) return PSL_ERR_NOT_FOUND;
    path = Resolve(uri);
    if (path.empty()) return PSL_ERR_NOT_FOUND;
  }
  const std::string store = tv_.DataDir() + "/wallpaper";
  const uint64_t hold = Hold(item);
  auto self = shared_from_this();
  Enqueue([self, path, mode, store, hold] {
    Image img;
    PictureInfo info;
    std::string error = "not on a medium";
    std::vector<uint8_t> data;
    bool ok = !path.empty() && ReadFile(path, kMaxPictureBytes, &data, &error);
    if (ok && GetKnobs().failDecode) ok = false, error = "decoding fails (knob)";
    if (ok) ok = DecodePicture(data.data(), data.size(), PSL_PICTURE_WIDTH, PSL_PICTURE_WIDTH, &img, &info, &error);
    std::string saved;
    if (ok && mode == 1) {
      // One user wallpaper: the store holds only the latest copy.
      std::error_code ec;
      // The store is emptied before the write, so it holds only the latest wallpaper, named after
      // the picture's file.
      fs::remove_all(store, ec);
      fs::create_directories(store, ec);
      saved = store + "/" + BaseName(path);
      std::ofstream out(saved, std::ios::binary | std::ios::trunc);
      out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
      // A failed write fails the whole request, so wallpaper_ keeps its old value.
      if (!out.flush()) ok = false, error = "cannot write " + saved;
    }
    if (!ok) kv::Log("media service: picture " + kv::EscapedText(path, kv::kMaxLoggedPath) + " failed: " + kv::EscapedText(error, 120));
    // The canvases the GUI shows pictures on are screen-sized: the picture is
    // fitted and laid out on a whole screen here, on the worker, and the GUI
    // task takes that frame's pixels in exchange for the canvas's old ones
    // (the larger decode stays for turning the picture).
    std::shared_ptr<dfb::Surface> frame;
    if (ok && mode == 0) {
      {
        std::lock_guard<std::mutex> lock(self->mu_);
        // Null on the first picture, or while another decode holds it; a new screen-sized surface
        // is made then.
        frame = std::move(self->spareFrame_);
      }
      if (!frame) frame = std::make_shared<dfb::Surface>(PSL_PICTURE_WIDTH, PSL_PICTURE_HEIGHT);
      DrawCentred(img, frame.get());
    }
    self->Answer([self, img = std::move(img), frame, info, ok, mode, saved, hold]() mutable {
      auto kept = self->Take(hold);
      if (!kept) return;
      PslObject it = kept->get();
      const PslExports ex = Exports();
      if (ok && mode == 0) {
        // The canvas's pixels are swapped with the prepared frame; when the swap fails, the
        // decoded picture is drawn onto the canvas instead.
        if (ex.decodedPicture)
          if (dfb::Surface* s = ex.decodedPicture(it))
            if (!s->Exchange(*frame)) DrawCentred(img, s);
        // The canvas's old pixels are the next picture's frame; the picture
        // shown before is freed on the worker.
        Image before;
        {
          std::lock_guard<std::mutex> lock(self->mu_);
          self->spareFrame_ = std::move(frame);
          // lastPicture_ keeps the decoded picture for RotateImage, and lastTurn_ restarts from
          // the unturned picture.
          before = std::exchange(self->lastPicture_, std::move(img));
          self->lastTurn_ = 0;
        }
        // The empty job owns the old picture; it is destroyed on the worker after the job runs,
        // not on the GUI task.
        if (!before.Empty()) self->Enqueue([before = std::move(before)] {});
      }
      if (ok && mode == 1) {
        std::lock_guard<std::mutex> lock(self->mu_);
        // Set only once the file was written, for WallpaperPath to report.
        self->wallpaper_ = saved;
      }
      if (ex.setPictureInfo)
        ex.setPictureInfo(it, ok ? PSL_STATE_READY : PSL_STATE_FAILED, ok ? info.UprightWidth() : 0,
                          ok ? info.UprightHeight() : 0);
      if (ex.newPictureEvent && ex.deliver)
        if (PslObject e = ex.newPictureEvent(it, ok ? 0 : PSL_STATE_FAILED)) ex.deliver(e);
    });
  });
  return PSL_OK;
}

// The canvas must already have a surface for this file. The box is clamped to that surface: a
// width of 0 becomes the surface width, and 2000 on a 1280-wide surface becomes 1280.
int32_t Service::DecodeImage(PslObject canvas, const char* file, int32_t boxW, int32_t boxH) {
  const std::string path = Resolve(file);
  if (path.empty()) return PSL_ERR_NOT_FOUND;
  const PslExports asked = Exports();
  dfb::Surface* surface = asked.imageSurface ? asked.imageSurface(canvas, file) : nullptr;
  if (!surface) return PSL_ERR_INVALID;
  // The box: the size asked within the canvas's surface.
  boxW = boxW > 0 ? std::min(boxW, surface->Width()) : surface->Width();
  boxH = boxH > 0 ? std::min(boxH, surface->Height()) : surface->Height();
  const uint64_t hold = Hold(canvas);
  auto self = shared_from_this();
  Enqueue([self, path, name = std::string(file), boxW, boxH, hold] {
    std::vector<uint8_t> data;
    Image img;
    PictureInfo info;
    // This text stays only when the knob fails the decode: ReadFile and DecodePicture set their
    // own reason otherwise.
    std::string error = "decoding fails (knob)";
    const bool ok = !GetKnobs().failDecode && ReadFile(path, kMaxPictureBytes, &data, &error) &&
                    DecodePicture(data.data(), data.size(), boxW, boxH, &img, &info, &error);
    if (!ok) kv::Log("PslGuiDecodeImage: " + kv::EscapedText(name, kv::kMaxLoggedPath) + ": " + kv::EscapedText(error, 120));
    self->Answer([self, img = std::move(img), ok, name, hold]() mutable {
      auto kept = self->Take(hold);
      if (!kept) return;
      const PslExports ex = Exports();
      // The canvas may have been given another file since: this one is dropped.
      dfb::Surface* s = ex.imageSurface ? ex.imageSurface(kept->get(), name.c_str()) : nullptr;
      if (!s) return;
      // The size is read before img is moved into lastPicture_ below, and it is the size reported
      // to the canvas.
      const int32_t w = img.width, h = img.height;
      if (ok) {
        DrawCentred(img, s);
        Image before;
        {
          std::lock_guard<std::mutex> lock(self->mu_);
          before = std::exchange(self->lastPicture_, std::move(img));
          self->lastTurn_ = 0;
        }
        // The picture shown before is freed on the worker.
        if (!before.Empty()) self->Enqueue([before = std::move(before)] {});
      }
      if (ex.imageDecoded) ex.imageDecoded(kept->get(), ok ? PSL_OK : PSL_ERR_INVALID, w, h);
    });
  });
  return PSL_OK;
}

// Only quarter turns are taken, with 360 as a full turn. lastPicture_ stays as decoded, and each
// call turns it by the summed angle: 90 then 270 gives (90 + 270) % 360 = 0, the upright picture.
int32_t Service::RotateImage(dfb::Surface* surface, int32_t* w, int32_t* h, int32_t angle) {
  if (angle != 90 && angle != 180 && angle != 270 && angle != 360) return PSL_ERR_INVALID;
  Image turned;
  {
    std::lock_guard<std::mutex> lock(mu_);
    if (lastPicture_.Empty()) return PSL_ERR_NOT_FOUND;
    // The buffer is turned in place: the step adds to the turn it shows.
    lastTurn_ = (lastTurn_ + angle) % 360;
    turned = Fit(Rotate(lastPicture_, lastTurn_), surface->Width(), surface->Height());
  }
  // Drawn after the lock is released; the returned width and height are those of the fitted
  // picture.
  DrawCentred(turned, surface);
  *w = turned.width;
  *h = turned.height;
  return PSL_OK;
}

// A remembered wallpaper whose file is gone is forgotten. The store is then searched with lstat,
// so a link is not followed, and the last plain file found in directory order is taken. The answer
// is empty when there is none, and the call always returns OK.
int32_t Service::WallpaperPath(std::string* path) {
  std::lock_guard<std::mutex> lock(mu_);
  std::error_code ec;
  if (!wallpaper_.empty() && !fs::exists(wallpaper_, ec)) wallpaper_.clear();
  if (wallpaper_.empty()) {
    // A copy from an earlier run: a plain file only, not followed through a
    // link. Anything else put there from outside is skipped, said once.
    for (const auto& de : fs::directory_iterator(tv_.DataDir() + "/wallpaper", ec)) {
      struct stat st {};
      const std::string entry = de.path().string();
      if (::lstat(entry.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
        wallpaper_ = entry;
      } else if (refusedWallpaper_.insert(entry).second) {
        kv::Log("media service: " + kv::EscapedText(entry, kv::kMaxLoggedPath) + " is " + SFR_KindOf(st.st_mode) +
                ", not a plain file; no wallpaper is taken from it");
      }
    }
  }
  *path = wallpaper_;
  return PSL_OK;
}

// The whole store goes, whatever it holds, and the next WallpaperPath finds nothing.
int32_t Service::WallpaperDelete() {
  std::lock_guard<std::mutex> lock(mu_);
  std::error_code ec;
  fs::remove_all(tv_.DataDir() + "/wallpaper", ec);
  wallpaper_.clear();
  return PSL_OK;
}

// --- Playlists ------------------------------------------------------------------------------

std::vector<Node> Service::FolderFiles(const Node& folder, int32_t mediaType) {
  // Subfolders are left out; the files come from the same cached listing browsing uses, in the
  // current sort order.
  std::vector<Node> out;
  for (const Entry& e : Listing(folder.path, mediaType))
    if (e.kind != FileKind::kFolder) out.push_back(ChildNode(folder, e));
  return out;
}

// Modes 1 and 2 start empty. Mode 4 takes the one item given, which must not be a folder; modes 3
// and 5 take the files of the given folder that match the kind.
int32_t Service::PlaylistCreate(int32_t kind, int32_t mode, PslObject item, PslObject, uint32_t* handle) {
  if (kind != PSL_KIND_MUSIC && kind != PSL_KIND_PICTURE && kind != PSL_KIND_VIDEO && kind != PSL_KIND_FLASH)
    return PSL_ERR_INVALID;
  if (mode < 1 || mode > 5) return PSL_ERR_INVALID;
  Playlist pl;
  pl.kind = kind;
  pl.mode = mode;
  if (mode >= 3) {
    Node n;
    if (!NodeOf(item, &n)) return PSL_ERR_NOT_FOUND;
    if (mode == 4) {
      if (n.kind == FileKind::kFolder) return PSL_ERR_INVALID;
      pl.items.push_back(n);
    } else {
      if (n.kind != FileKind::kFolder) return PSL_ERR_INVALID;
      // Listing takes mu_ itself, so the folder is read before the lock below is taken.
      pl.items = FolderFiles(n, TypeOfKind(kind));
    }
  }
  std::lock_guard<std::mutex> lock(mu_);
  *handle = NewHandle();
  playlists_[*handle] = std::move(pl);
  return PSL_OK;
}

// Caller holds mu_. The pointer points into playlists_ and is only valid until the lock is
// released or the entry is erased.
Playlist* Service::PlaylistLocked(uint32_t handle) {
  auto it = playlists_.find(handle);
  return it == playlists_.end() ? nullptr : &it->second;
}

int32_t Service::PlaylistCount(uint32_t handle, int32_t* count) {
  std::lock_guard<std::mutex> lock(mu_);
  Playlist* pl = PlaylistLocked(handle);
  if (!pl) return PSL_ERR_NOT_FOUND;
  *count = static_cast<int32_t>(pl->items.size());
  return PSL_OK;
}

int32_t Service::PlaylistItemAt(uint32_t handle, int32_t n, std::string* uri) {
  std::lock_guard<std::mutex> lock(mu_);
  Playlist* pl = PlaylistLocked(handle);
  if (!pl || n < 0 || n >= static_cast<int32_t>(pl->items.size())) return PSL_ERR_NOT_FOUND;
  *uri = pl->items[size_t(n)].uri;
  return PSL_OK;
}

// An empty playlist has no current item, so it answers not found.
int32_t Service::PlaylistCurrent(uint32_t handle, std::string* uri, int32_t* index) {
  std::lock_guard<std::mutex> lock(mu_);
  Playlist* pl = PlaylistLocked(handle);
  if (!pl || pl->items.empty()) return PSL_ERR_NOT_FOUND;
  *index = pl->current;
  *uri = pl->items[size_t(pl->current)].uri;
  return PSL_OK;
}

int32_t Service::PlaylistSeek(uint32_t handle, int32_t n, std::string* uri) {
  std::lock_guard<std::mutex> lock(mu_);
  Playlist* pl = PlaylistLocked(handle);
  if (!pl || n < 0 || n >= static_cast<int32_t>(pl->items.size())) return PSL_ERR_NOT_FOUND;
  pl->current = n;
  *uri = pl->items[size_t(n)].uri;
  return PSL_OK;
}

// The same item may be added more than once; PlaylistRemove takes out the first one with the same
// URI.
int32_t Service::PlaylistAdd(uint32_t handle, PslObject item) {
  Node n;
  if (!NodeOf(item, &n) || n.kind == FileKind::kFolder) return PSL_ERR_INVALID;
  std::lock_guard<std::mutex> lock(mu_);
  Playlist* pl = PlaylistLocked(handle);
  if (!pl) return PSL_ERR_NOT_FOUND;
  pl->items.push_back(n);
  return PSL_OK;
}

int32_t Service::PlaylistRemove(uint32_t handle, PslObject item) {
  Node n;
  if (!NodeOf(item, &n)) return PSL_ERR_NOT_FOUND;
  std::lock_guard<std::mutex> lock(mu_);
  Playlist* pl = PlaylistLocked(handle);
  if (!pl) return PSL_ERR_NOT_FOUND;
  auto it = std::find_if(pl->items.begin(), pl->items.end(), [&](const Node& x) { return x.uri == n.uri; });
  if (it == pl->items.end()) return PSL_ERR_NOT_FOUND;
  const auto at = static_cast<int32_t>(it - pl->items.begin());
  pl->items.erase(it);
  // Keeps current on the same item, or in range: with [a, b, c] and current 2, removing a makes it
  // 1, still c. Removing c itself leaves size 2, so current becomes 1. Removing b at current 1
  // keeps 1, which is now c.
  if (pl->current > at || pl->current >= static_cast<int32_t>(pl->items.size()))
    pl->current = std::max(0, pl->current - 1);
  return PSL_OK;
}

int32_t Service::PlaylistDestroy(uint32_t handle) {
  std::lock_guard<std::mutex> lock(mu_);
  // A player still using this playlist loses it: its handle is cleared, its state set to 7 and its
  // generation bumped.
  for (Player* p : {&music_, &video_})
    if (p->playlist == handle) {
      p->playlist = 0;
      p->state = 7;
      ++p->generation;
    }
  return playlists_.erase(handle) ? PSL_OK : PSL_ERR_NOT_FOUND;
}

}  // namespace psl
