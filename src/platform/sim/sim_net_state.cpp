// The simulated home network, HDMI-CEC bus and 3D status (sim_net_state.h)
// and the calls of xpm_network.h and xpm_cec3d.h that they serve.
#include "platform/sim/sim_net_state.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

#include "platform/psl/psl.h"
#include "platform/sim/sim.h"
#include "platform/sim/sim_tv_state.h"
#include "platform/xpm/xpm.h"
#include "platform/xpm/xpm_cec3d.h"
#include "platform/xpm/xpm_event_ids.h"
#include "platform/xpm/xpm_events.h"
#include "platform/xpm/xpm_network.h"
#include "runtime/clock.h"
#include "runtime/trace.h"

namespace sim {

namespace {
// Devices are 0 (wired) and 1 (wireless); another is logged.
bool BadDevice(int32_t device, const char* call) {
  // Returns true when the device is not usable, so callers write `if (BadDevice(...)) return
  // XPM_ERR_INVALID_PARAM;`; the log line names the call that was refused.
  if (device == 0 || device == 1) return false;
  kv::Log(std::string(call) + ": no device " + std::to_string(device));
  return true;
}
// Packs four octets into one word, first octet highest: Addr(192, 168, 1, 1) is 0xC0A80101, which
// is 3232235777 in decimal.
constexpr uint32_t Addr(uint32_t a, uint32_t b, uint32_t c, uint32_t d) { return a << 24 | b << 16 | c << 8 | d; }
}  // namespace

// Builds four access points with different security kinds, then defaults both interfaces to DHCP.
// That default is set before LoadConfigs so that any stored value overrides it.
NetState::NetState(Sim& sim) : sim_(sim) {
  air_ = {
      {"HomeNet", "", 82, XPM_WLAN_SEC_WPA2_AES, "correct horse", "12345670", 6},
      {"CafeGuest", "", 55, XPM_WLAN_SEC_OPEN, "", "", 11},
      {"Neighbour", "", 30, XPM_WLAN_SEC_WEP, "1234567890", "", 1},
      {"Office-Legacy", "", 18, XPM_WLAN_SEC_WPA_TKIP, "office2024", "", 3},
  };
  config_[0].dhcp = config_[1].dhcp = true;
  LoadConfigs();
}

namespace {
// Field order matches the word arrays in LoadConfigs and SaveConfig: index 0 is the DHCP flag and
// indexes 1 to 5 are the address words.
const char* const kConfigFields[] = {"dhcp", "ip", "mask", "gateway", "dns1", "dns2"};
// Key of one stored field, e.g. ConfigKey(1, "ip") gives "net.if1.ip".
std::string ConfigKey(int32_t device, const char* field) {
  return "net.if" + std::to_string(device) + "." + field;
}
}  // namespace

// A stored value that is not a number keeps the default (logged).
void NetState::LoadConfigs() {
  // Both interfaces are read at every construction. A missing key leaves the constructor's default
  // in place.
  for (int32_t d = 0; d < 2; ++d) {
    IfConfig& c = config_[d];
    // Slot 0 is null because the DHCP flag is a bool and is handled apart when f is 0.
    uint32_t* words[] = {nullptr, &c.ip, &c.mask, &c.gateway, &c.dns1, &c.dns2};
    for (int f = 0; f < 6; ++f) {
      const std::string text = sim_.GetState(ConfigKey(d, kConfigFields[f]));
      if (text.empty()) continue;
      char* end = nullptr;
      // Values are stored as decimal words, e.g. "3232235777" loads as 192.168.1.1. Trailing text,
      // or a value above 32 bits where long is wider, keeps the default.
      const unsigned long v = std::strtoul(text.c_str(), &end, 10);
      if (!end || *end != '\0' || v > 0xFFFFFFFFul) {
        kv::Log("sim: bad stored " + ConfigKey(d, kConfigFields[f]) + " \"" + kv::EscapedText(text) + "\", default kept");
        continue;
      }
      if (f == 0)
        c.dhcp = v != 0;
      else
        *words[f] = static_cast<uint32_t>(v);
    }
  }
}

// Writes all six keys in a single UpdateState call, the DHCP flag as 1 or 0 and each address as
// its decimal word, so LoadConfigs reads back what was saved.
void NetState::SaveConfig(int32_t device, const IfConfig& c) {
  const uint32_t words[] = {c.dhcp ? 1u : 0u, c.ip, c.mask, c.gateway, c.dns1, c.dns2};
  std::map<std::string, std::string> set;
  for (int f = 0; f < 6; ++f) set[ConfigKey(device, kConfigFields[f])] = std::to_string(words[f]);
  sim_.UpdateState(set, {});
}

// Any device other than 1 reads the wired entry, so this never indexes outside config_.
NetState::IfConfig NetState::StoredConfig(int32_t device) const {
  std::lock_guard lock(mutex_);
  return config_[device == 1 ? 1 : 0];
}

void NetState::SetWirelessAnswers(bool on) {
  std::lock_guard lock(mutex_);
  wirelessAnswers_ = on;
}

void NetState::SetTestAnswer(const TestAnswer& answer) {
  std::lock_guard lock(mutex_);
  testAnswer_ = answer;
}

void NetState::AddAccessPoint(const AccessPoint& ap) {
  std::lock_guard lock(mutex_);
  air_.push_back(ap);
}

void NetState::RemoveAccessPoint(const std::string& ssid) {
  std::lock_guard lock(mutex_);
  std::erase_if(air_, [&](const AccessPoint& ap) { return ap.ssid == ssid; });
  if (joined_ == ssid) joined_.clear();
}

void NetState::ClearAccessPoints() {
  std::lock_guard lock(mutex_);
  air_.clear();
  joined_.clear();
}

void NetState::PressWpsButton(const std::string& ssid) {
  std::lock_guard lock(mutex_);
  wpsButton_ = ssid;
}

// The flag for a lost network is computed under the lock. The psl calls run after the lock is
// released. Unplugging while a wireless network is joined does not report the network as down.
// Plugging in reports it up on every call, even if the cable was already in.
void NetState::SetCablePlugged(bool plugged) {
  bool down;
  {
    std::lock_guard lock(mutex_);
    cable_ = plugged;
    down = !plugged && joined_.empty();
  }
  // No cable and no wireless network: the home network's media servers are
  // gone; with the cable back they are found again.
  if (down) psl::NetworkDown();
  if (plugged) psl::NetworkUp();
}
void NetState::SetDhcpServer(bool present) {
  std::lock_guard lock(mutex_);
  dhcpServer_ = present;
}
void NetState::SetInternet(bool reachable) {
  std::lock_guard lock(mutex_);
  internet_ = reachable;
}

// The caller must hold mutex_. The returned pointer points into air_ and is only valid until air_
// next changes under that lock.
const NetState::AccessPoint* NetState::FindLocked(const std::string& ssid) const {
  for (const auto& ap : air_)
    if (ap.ssid == ssid) return &ap;
  return nullptr;
}

// --- Wireless ------------------------------------------------------------------------

int32_t NetState::Scan(const std::string& ssid, const char* call) {
  // Each scan takes a new scanId_. A completion that was scheduled earlier sees a different id and
  // drops itself, so only the latest scan fills held_.
  uint64_t id = 0;
  {
    std::lock_guard lock(mutex_);
    if (!wlanOn_) {
      kv::Log(std::string(call) + ": the wireless device is off");
      return XPM_ERR_NOT_READY;
    }
    scanning_ = true;
    id = ++scanId_;
    // With wireless answers silenced, the scan stays marked as running but no completion is
    // scheduled, so no event ever arrives.
    if (!wirelessAnswers_) return XPM_OK;
  }
  sim_.Schedule(kv::Now() + kScanDelay, [this, id, ssid] {
    {
      std::lock_guard lock(mutex_);
      // StopScan clears scanning_. A later Scan bumps scanId_. Either way this completion does
      // nothing and held_ keeps its earlier results.
      if (!scanning_ || id != scanId_) return;  // stopped or overtaken
      scanning_ = false;
      held_.clear();
      // An empty filter keeps every access point. Otherwise names are compared only up to
      // XPM_WLAN_SSID_BYTES characters, the most a result record can hold.
      for (const auto& ap : air_)
        if (ssid.empty() || ap.ssid.compare(0, XPM_WLAN_SSID_BYTES, ssid, 0, XPM_WLAN_SSID_BYTES) == 0)
          held_.push_back(ap);
    }
    sim_.Inject(XPM_EVT_WLAN_SCAN_COMPLETE, XPM_Int32Payload{0});
  });
  return XPM_OK;
}

// Only clears the flag. The pending completion checks scanning_ and then returns without an event.
int32_t NetState::StopScan(const char*) {
  std::lock_guard lock(mutex_);
  scanning_ = false;
  return XPM_OK;
}

// Serves results from held_, the snapshot of the last completed scan, not the current air_. Access
// points added since then appear only after a new scan.
int32_t NetState::ScanResults(void* buffer, int32_t size, int32_t* count, const char*) const {
  std::lock_guard lock(mutex_);
  // Whole records only. A buffer smaller than one XPM_WlanScanResult gets none, and count is set
  // to 0.
  const int32_t room = size / static_cast<int32_t>(sizeof(XPM_WlanScanResult));
  const int32_t n = std::min(room, static_cast<int32_t>(held_.size()));
  auto* out = static_cast<XPM_WlanScanResult*>(buffer);
  for (int32_t i = 0; i < n; ++i) {
    const AccessPoint& ap = held_[static_cast<size_t>(i)];
    XPM_WlanScanResult r{};
    // The record is zero-filled first, so a name shorter than the field ends with zero bytes.
    std::memcpy(r.ssid, ap.ssid.data(), std::min<size_t>(ap.ssid.size(), XPM_WLAN_SSID_BYTES));
    Bssid(ap, r.bssid);
    r.channel = static_cast<uint8_t>(ap.channel);
    r.signal = static_cast<uint8_t>(std::clamp(ap.signal, 0, 100));
    // Only the low four bits of the mode are reported, the same masking WlanStatus uses.
    r.mode = static_cast<uint8_t>(ap.mode & 15);
    r.security = static_cast<uint8_t>(ap.security);
    r.rate = ap.rate;
    std::memcpy(&out[i], &r, sizeof r);
  }
  *count = n;
  return XPM_OK;
}

// Runs from the scheduler after Join or a WPS join. The attempt number lets a later Join, WPS join
// or Quit void this result.
void NetState::Connect(uint64_t attempt, std::string ssid, int32_t status) {
  {
    std::lock_guard lock(mutex_);
    // Silencing wireless answers after a join was started also drops its completion, so the caller
    // sees no event.
    if (attempt != attempt_ || !wirelessAnswers_) return;  // quit, overtaken or silenced
    // The access point may have gone while the set was trying.
    if (status == XPM_WLAN_CONNECT_OK && !FindLocked(ssid)) status = XPM_WLAN_CONNECT_NO_ANSWER;
    if (status == XPM_WLAN_CONNECT_OK) joined_ = ssid;
  }
  sim_.Inject(XPM_EVT_WLAN_CONNECT_COMPLETE, XPM_Int32Payload{status});
}

// The ssid must be 1 to XPM_WLAN_SSID_BYTES long, and security must lie between -1 and
// XPM_WLAN_SEC_OTHER. Both are checked before any state changes.
int32_t NetState::Join(const std::string& ssid, const std::string& key, int32_t security, const char* call) {
  // Security -1: the set finds the access point's security itself.
  if (ssid.empty() || ssid.size() > static_cast<size_t>(XPM_WLAN_SSID_BYTES) || security < -1 ||
      security > XPM_WLAN_SEC_OTHER) {
    kv::Log(std::string(call) + ": bad join request, refused");
    return XPM_ERR_INVALID_PARAM;
  }
  uint64_t attempt = 0;
  // The outcome is decided now and reported after kJoinDelay. No access point of that name gives
  // NO_ANSWER. An open one, or a matching key, gives OK. Any other key gives REFUSED.
  int32_t status = XPM_WLAN_CONNECT_NO_ANSWER;
  {
    std::lock_guard lock(mutex_);
    if (!wlanOn_) return XPM_ERR_NOT_READY;
    attempt = ++attempt_;
    // A new attempt always drops the current network, even if the same ssid is joined again.
    joined_.clear();
    if (const AccessPoint* ap = FindLocked(ssid))
      status = (ap->security == XPM_WLAN_SEC_OPEN || ap->key == key) ? XPM_WLAN_CONNECT_OK : XPM_WLAN_CONNECT_REFUSED;
  }
  sim_.Schedule(kv::Now() + kJoinDelay, [this, attempt, ssid, status] { Connect(attempt, ssid, status); });
  return XPM_OK;
}

// Bumping attempt_ voids any pending Connect, so a join in progress never completes after Quit.
int32_t NetState::Quit(const char*) {
  std::lock_guard lock(mutex_);
  ++attempt_;
  joined_.clear();
  return XPM_OK;
}

// The state is -1 when the wireless device is off, 1 when joined to an access point still on the
// air, and 0 otherwise. Only state 1 fills the other fields.
NetState::Link NetState::WlanStatus() const {
  std::lock_guard lock(mutex_);
  Link link;
  const AccessPoint* ap = joined_.empty() ? nullptr : FindLocked(joined_);
  link.state = !wlanOn_ ? int8_t{-1} : ap ? int8_t{1} : int8_t{0};
  if (!ap || !wlanOn_) return link;
  link.ssid = ap->ssid;
  link.signal = ap->signal;
  link.security = ap->security;
  link.channel = ap->channel;
  link.mode = ap->mode & 15;
  link.rate = ap->rate;
  Bssid(*ap, link.bssid);
  return link;
}

// A bssid text of six colon-separated hexadecimal bytes is used as given. Any other text gives an
// address made of a fixed two-byte prefix and four bytes of the hash of the ssid. The same ssid
// gives the same address within one run.
void NetState::Bssid(const AccessPoint& ap, uint8_t out[6]) {
  unsigned b[6];
  if (std::sscanf(ap.bssid.c_str(), "%2x:%2x:%2x:%2x:%2x:%2x", &b[0], &b[1], &b[2], &b[3], &b[4], &b[5]) == 6) {
    for (int i = 0; i < 6; ++i) out[i] = static_cast<uint8_t>(b[i]);
    return;
  }
  const uint32_t h = static_cast<uint32_t>(std::hash<std::string>{}(ap.ssid));
  const uint8_t derived[6] = {0x00, 0x1c, static_cast<uint8_t>(h >> 24), static_cast<uint8_t>(h >> 16),
                              static_cast<uint8_t>(h >> 8), static_cast<uint8_t>(h)};
  std::memcpy(out, derived, 6);
}

uint32_t NetState::GeneratePin() {
  std::lock_guard lock(mutex_);
  // A fixed sequence keeps runs repeatable; the last digit is the WPS checksum.
  static constexpr uint32_t kPins[] = {1234567, 7654321, 2468013};
  // The list is cycled in order, so the fourth call returns the first PIN again. pinCount_ is
  // never reset here.
  const uint32_t base = kPins[pinCount_++ % 3];
  uint32_t acc = 0, v = base;
  // Weights alternate 3, 1, 3 from the lowest digit. For 1234567 this gives 7·3 + 6 + 5·3 + 4 +
  // 3·3 + 2 + 1·3 = 60, so the check digit is (10 − 0) % 10 = 0 and the PIN is 12345670. The other
  // two bases give 76543210 and 24680134.
  for (int i = 0; v; ++i, v /= 10) acc += (i % 2 == 0 ? 3 : 1) * (v % 10);
  generatedPin_ = base * 10 + (10 - acc % 10) % 10;
  return generatedPin_;
}

// Unlike Join, this path does not check that the wireless device is on.
int32_t NetState::WpsJoinByPin(const std::string& ssid, const std::string& pin, bool setPin, const char* call) {
  if (pin.empty()) {
    kv::Log(std::string(call) + ": no PIN, refused");
    return XPM_ERR_INVALID_PARAM;
  }
  uint64_t attempt = 0;
  int32_t status = XPM_WLAN_CONNECT_NO_ANSWER;
  std::string target = ssid;
  {
    std::lock_guard lock(mutex_);
    attempt = ++attempt_;
    joined_.clear();
    // An empty ssid, an unknown one, or an access point with no wpsPin gives NO_ANSWER.
    const AccessPoint* ap = ssid.empty() ? nullptr : FindLocked(ssid);
    if (ap && !ap->wpsPin.empty()) {
      // In setPin mode the PIN must equal the last GeneratePin result as decimal text, e.g.
      // "12345670". Otherwise it must equal the access point's own wpsPin.
      const bool ok = setPin ? pin == std::to_string(generatedPin_) : pin == ap->wpsPin;
      status = ok ? XPM_WLAN_CONNECT_OK : XPM_WLAN_CONNECT_REFUSED;
    }
  }
  sim_.Schedule(kv::Now() + kWpsDelay, [this, attempt, target, status] { Connect(attempt, target, status); });
  return XPM_OK;
}

// Joins whichever access point PressWpsButton named, if it is still on the air. No press gives
// NO_ANSWER.
int32_t NetState::WpsJoinByButton(const char*) {
  uint64_t attempt = 0;
  std::string target;
  int32_t status = XPM_WLAN_CONNECT_NO_ANSWER;
  {
    std::lock_guard lock(mutex_);
    attempt = ++attempt_;
    joined_.clear();
    if (!wpsButton_.empty() && FindLocked(wpsButton_)) {
      target = wpsButton_;
      status = XPM_WLAN_CONNECT_OK;
    }
    // The button press is consumed by this attempt whatever the outcome, so each press serves at
    // most one join.
    wpsButton_.clear();
  }
  sim_.Schedule(kv::Now() + kWpsDelay, [this, attempt, target, status] { Connect(attempt, target, status); });
  return XPM_OK;
}

// --- Wired and addresses ---------------------------------------------------------------

int32_t NetState::SetIfConfig(int32_t device, const IfConfig& config, const char* call) {
  if (BadDevice(device, call)) return XPM_ERR_INVALID_PARAM;
  {
    std::lock_guard lock(mutex_);
    // The stored copy is updated under the lock. The state file is written after the lock is
    // released.
    config_[device] = config;
  }
  SaveConfig(device, config);
  return XPM_OK;
}

int32_t NetState::GetIfConfig(int32_t device, IfConfig* config, const char* call) const {
  if (BadDevice(device, call)) return XPM_ERR_INVALID_PARAM;
  std::lock_guard lock(mutex_);
  *config = config_[device];
  return XPM_OK;
}

int32_t NetState::GetIfState(int32_t device, IfConfig* state, const char* call) const {
  if (BadDevice(device, call)) return XPM_ERR_INVALID_PARAM;
  std::lock_guard lock(mutex_);
  const IfConfig& c = config_[device];
  *state = IfConfig{c.dhcp};
  // Wired needs the device on and the cable in. Wireless needs the device on and a joined network.
  const bool linked = device == 0 ? (lanOn_ && cable_) : (wlanOn_ && !joined_.empty());
  if (!linked) return XPM_OK;
  // A static setup reports its stored addresses. DHCP without a server leaves the zero addresses.
  if (!c.dhcp) {
    *state = c;
  } else if (dhcpServer_) {
    state->ip = Addr(192, 168, 1, device == 0 ? 100 : 101);
    state->mask = Addr(255, 255, 255, 0);
    state->gateway = Addr(192, 168, 1, 1);
    state->dns1 = Addr(192, 168, 1, 1);
    state->dns2 = Addr(8, 8, 8, 8);
  }
  return XPM_OK;
}

// The hardware addresses live in the set's state ("net.mac.0", "net.mac.1"),
// so that a factory write of the wired one stays and tests can set either.
// The defaults, both unicast, show every hexadecimal digit between them.
std::string NetState::MacAddress(int32_t device) const {
  // Reads the stored text as it is, with no format check. The given default is used when the key
  // is absent.
  return sim_.GetState("net.mac." + std::to_string(device), device == 0 ? "0A:1B:2C:3D:4E:5F" : "6E:78:89:9A:AB:BC");
}

int32_t NetState::SetMacAddress(int32_t device, const std::string& text) {
  // The text is stored unchecked. Only a failed state write is reported as XPM_ERR_FAILED.
  return sim_.SetState("net.mac." + std::to_string(device), text) ? XPM_OK : XPM_ERR_FAILED;
}

int32_t NetState::ActivatedDevice() const {
  std::lock_guard lock(mutex_);
  // Wired takes precedence: with both links up this returns 0.
  if (lanOn_ && cable_) return 0;
  if (wlanOn_ && !joined_.empty()) return 1;
  return -1;
}

// Any device other than 0 switches the wireless one. Switching wireless off also drops the joined
// network, without a connect event.
int32_t NetState::EnableDevice(int32_t device, bool on) {
  std::lock_guard lock(mutex_);
  (device == 0 ? lanOn_ : wlanOn_) = on;
  if (device == 1 && !on) joined_.clear();
  return XPM_OK;
}

int32_t NetState::TestNetwork(int32_t mask, const char*) {
  uint64_t id = 0;
  XPM_NetworkTestResultsPayload words{};
  TestAnswer how;
  {
    std::lock_guard lock(mutex_);
    // A new testId_ voids any pending result of an earlier test.
    id = ++testId_;
    how = testAnswer_;
    const bool linked = (lanOn_ && cable_) || (wlanOn_ && !joined_.empty());
    // The DHCP flag comes from whichever link is up, wired first. With no link, the wireless flag
    // is used, but addressed is false anyway.
    const bool dhcp = (lanOn_ && cable_) ? config_[0].dhcp : config_[1].dhcp;
    const bool addressed = linked && (!dhcp || dhcpServer_);
    const bool online = addressed && internet_;
    // Word 1: link and gateway; word 0: the internet answers; word 2: the
    // measured speed. A step the mask leaves out counts as passed.
    const bool linkOk = (linked || !(mask & XPM_NET_TEST_LINK)) && (addressed || !(mask & XPM_NET_TEST_GATEWAY));
    words.word[1] = linkOk ? 1 : 0;
    words.word[0] = online ? 1 : 0;
    words.word[2] = online ? kTestSpeedKbps : 0;
    // When TestAnswer.own is false, the test answer's words replace the computed ones entirely.
    if (!how.own) std::memcpy(words.word, how.word, sizeof words.word);
  }
  // A test answer with answer false never sends the event, though the call itself succeeds.
  if (!how.answer) return XPM_OK;
  sim_.Schedule(kv::Now() + how.delay, [this, id, words] {
    {
      std::lock_guard lock(mutex_);
      if (id != testId_) return;  // quit
    }
    sim_.Inject(XPM_EVT_NETWORK_TEST_RESULTS, words);
  });
  return XPM_OK;
}

// Only voids the pending result. A test never scheduled is unaffected.
int32_t NetState::QuitTest(const char*) {
  std::lock_guard lock(mutex_);
  ++testId_;
  return XPM_OK;
}

std::string NetState::Joined() const {
  std::lock_guard lock(mutex_);
  return joined_;
}

// --- HDMI-CEC ----------------------------------------------------------------------------

void NetState::DefaultCecLocked() {
  // Runs once, on the first HDMI-CEC query, so the TV's source list is read then and not at
  // construction. SetCecDevices also sets cecInit_, so the defaults are never added on top of a
  // list given by a test.
  if (cecInit_) return;
  cecInit_ = true;
  // A player on the first HDMI input, a game console on the second, an
  // audio system (address 5) on the first.
  std::vector<int32_t> hdmi;
  // HDMI inputs in the order the TV lists them. With none, the bus stays empty. With one, the
  // console is left out.
  for (const auto& s : sim_.Tv().Sources())
    if (s.type == kSourceTypeHdmi) hdmi.push_back(s.id);
  if (!hdmi.empty()) {
    cec_.push_back({hdmi[0], 4, "Blu-ray Player", true});
    cec_.push_back({hdmi[0], 5, "AV Receiver", true});
  }
  if (hdmi.size() > 1) cec_.push_back({hdmi[1], 8, "Game Console", true});
}

void NetState::SetCecDevices(const std::vector<CecDevice>& devices) {
  std::lock_guard lock(mutex_);
  cecInit_ = true;
  cec_ = devices;
}

void NetState::SetAudioSystem(bool present) {
  std::lock_guard lock(mutex_);
  audioSystem_ = present;
}

// Devices marked absent are skipped. If two present entries share an address, the last one wins.
int32_t NetState::CecDevInfo(int32_t address, int32_t* source, bool* present, bool* active, std::string* name) const {
  std::lock_guard lock(mutex_);
  // Called from a const method to build the default bus on the first query. The lock is already
  // held.
  const_cast<NetState*>(this)->DefaultCecLocked();
  *present = false;
  *active = false;
  *source = -1;
  name->clear();
  for (const auto& d : cec_) {
    if (d.address != address || !d.present) continue;
    *present = true;
    *source = d.source;
    *name = d.name;
    *active = cecTarget_ == std::pair{d.source, d.address};
  }
  return XPM_OK;
}

// Only the range 0 to 15 is checked. The source is taken as given.
int32_t NetState::CecSetAddr(int32_t source, int32_t address, const char* call) {
  if (address < 0 || address > 15) {
    kv::Log(std::string(call) + ": bad logical address " + std::to_string(address));
    return XPM_ERR_INVALID_PARAM;
  }
  std::lock_guard lock(mutex_);
  cecTarget_ = {source, address};
  return XPM_OK;
}

namespace {
// Logical address 5 is the audio system, matching the default bus built in DefaultCecLocked.
bool AudioSystemOnBus(const std::vector<NetState::CecDevice>& devices) {
  for (const auto& d : devices)
    if (d.address == 5 && d.present) return true;
  return false;
}
}  // namespace

// Reports 1 only when three things hold together: the audio system is enabled by the test, a
// present device is at address 5, and the TV's speaker setting is 0.
int32_t NetState::CecAudioSystem() const {
  // The receiver plays the TV's sound only while the TV's speakers are off.
  const bool tvSpeakers = sim_.Tv().Value(Setting::kSpeaker) != 0;
  std::lock_guard lock(mutex_);
  const_cast<NetState*>(this)->DefaultCecLocked();
  return audioSystem_ && !tvSpeakers && AudioSystemOnBus(cec_) ? 1 : 0;
}

int32_t NetState::CecAudioControl(int32_t code, const char* call) {
  std::lock_guard lock(mutex_);
  DefaultCecLocked();
  // A refused code is not recorded in audioControls_.
  if (!audioSystem_ || !AudioSystemOnBus(cec_)) {
    kv::Log(std::string(call) + ": no audio system answers");
    return XPM_ERR_FAILED;
  }
  // Every accepted code is recorded, including ones that change nothing here.
  audioControls_.push_back(code);
  // Volume stays within 0 to 100, one step per key. Mute toggles on each press.
  if (code == XPM_CEC_KEY_VOLUME_UP) audioVolume_ = std::min(audioVolume_ + 1, 100);
  if (code == XPM_CEC_KEY_VOLUME_DOWN) audioVolume_ = std::max(audioVolume_ - 1, 0);
  if (code == XPM_CEC_KEY_MUTE) audioMuted_ = !audioMuted_;
  return XPM_OK;
}

int32_t NetState::CecAudioMuted() const {
  std::lock_guard lock(mutex_);
  return audioMuted_ ? 1 : 0;
}

std::vector<int32_t> NetState::AudioSystemControls() const {
  std::lock_guard lock(mutex_);
  return audioControls_;
}

int32_t NetState::AudioSystemVolume() const {
  std::lock_guard lock(mutex_);
  return audioVolume_;
}

std::pair<int32_t, int32_t> NetState::CecTarget() const {
  std::lock_guard lock(mutex_);
  return cecTarget_;
}

std::vector<int32_t> NetState::CecUserControls() const {
  std::lock_guard lock(mutex_);
  return userControls_;
}

// Records the code without checking a device or a target.
void NetState::CecUserControl(int32_t code) {
  std::lock_guard lock(mutex_);
  userControls_.push_back(code);
}

// --- 3D ----------------------------------------------------------------------------------

void NetState::SetInput3DFormat(int32_t format) {
  std::lock_guard lock(mutex_);
  format3d_ = format;
}

void NetState::Get3D(int32_t* mode, int32_t* displayState, int32_t* format) const {
  // The input's 3D format, until a test or an event sets it, is the one the
  // set's state file names ("3d.input_format=2" makes the input side by side).
  int32_t stored = 0;
  // A stored text that is not a number gives 0 through atoi, which is the same as no stored
  // format.
  const std::string text = sim_.GetState("3d.input_format");
  if (!text.empty()) stored = std::atoi(text.c_str());
  std::lock_guard lock(mutex_);
  *mode = mode3d_;
  *format = format3d_ != 0 ? format3d_ : stored;
  // With output on: mode 2 or higher gives 1, a lower mode gives 3. With output off: 4 needs mode
  // 2 or higher and a set format3d_ of 2 or higher; the stored fallback does not count here.
  // Otherwise the result is 2.
  if (output3d_)
    *displayState = mode3d_ >= 2 ? 1 : 3;
  else
    *displayState = (mode3d_ >= 2 && format3d_ >= 2) ? 4 : 2;
}

void NetState::Set3DMode(int32_t mode) {
  std::lock_guard lock(mutex_);
  mode3d_ = mode;
}

void NetState::Set3DOutput(bool on) {
  std::lock_guard lock(mutex_);
  output3d_ = on;
}

}  // namespace sim

// --- The calls ---------------------------------------------------------------------------

#define SIM_NET_ENTER(name, args)                                               \
  static constexpr const char* kCall = name;                                    \
  sim::Sim* tv = sim::Sim::Current();                                           \
  if (auto fail = sim::EnterCall(kCall, args, XPM_ERR_NOT_READY)) return *fail; \
  if (!tv) return XPM_ERR_NOT_READY;                                            \
  sim::NetState& net = tv->Net()

// Needs kCall from SIM_NET_ENTER, so it must come after that macro in the same function.
#define SIM_NET_NEED(ptr)                                                 \
  if (!(ptr)) {                                                           \
    kv::Log(std::string(kCall) + ": no place for the answer, refused");   \
    return XPM_ERR_INVALID_PARAM;                                         \
  }

namespace {

// Inverse of Bytes: b[0] is the highest octet, so {192, 168, 1, 1} gives 0xC0A80101.
uint32_t Word(const uint8_t b[4]) {
  return static_cast<uint32_t>(b[0]) << 24 | static_cast<uint32_t>(b[1]) << 16 | static_cast<uint32_t>(b[2]) << 8 | b[3];
}
void Bytes(uint32_t w, uint8_t b[4]) {
  for (int i = 0; i < 4; ++i) b[i] = static_cast<uint8_t>(w >> (24 - 8 * i));
}
// Converts the stored words to the four-byte address fields of XPM_IfConfig, first octet first.
XPM_IfConfig ToRecord(const sim::NetState::IfConfig& c) {
  XPM_IfConfig r{};
  r.dhcp = c.dhcp ? 1 : 0;
  Bytes(c.ip, r.ip);
  Bytes(c.mask, r.mask);
  Bytes(c.gateway, r.gateway);
  Bytes(c.dns1, r.dns1);
  Bytes(c.dns2, r.dns2);
  return r;
}
// A text of a fixed-size field, never read past `size`.
std::string Bounded(const char* s, size_t size) { return s ? std::string(s, strnlen(s, size)) : std::string(); }

}  // namespace

int32_t XPM_LAN_GetIFConfig(int32_t device, XPM_IfConfig* config) {
  SIM_NET_ENTER("XPM_LAN_GetIFConfig", sim::Args(device));
  SIM_NET_NEED(config);
  sim::NetState::IfConfig c;
  // The record is written only on success, so a refused device leaves the caller's record
  // untouched.
  const int32_t r = net.GetIfConfig(device, &c, kCall);
  if (r == XPM_OK) *config = ToRecord(c);
  return r;
}

int32_t XPM_LAN_SetIFConfig(int32_t wireless, const XPM_IfConfig* config) {
  SIM_NET_ENTER("XPM_LAN_SetIFConfig",
                config ? sim::Args(wireless, config->dhcp, Word(config->ip)) : sim::Args(wireless, "null"));
  SIM_NET_NEED(config);
  // Any nonzero `wireless` selects device 1, so this path never reaches BadDevice's refusal.
  return net.SetIfConfig(wireless ? 1 : 0,
                         {config->dhcp != 0, Word(config->ip), Word(config->mask), Word(config->gateway),
                          Word(config->dns1), Word(config->dns2)},
                         kCall);
}

int32_t XPM_LAN_GetIFState(int32_t device, XPM_IfConfig* state) {
  SIM_NET_ENTER("XPM_LAN_GetIFState", sim::Args(device));
  SIM_NET_NEED(state);
  sim::NetState::IfConfig c;
  const int32_t r = net.GetIfState(device, &c, kCall);
  if (r == XPM_OK) *state = ToRecord(c);
  return r;
}

int32_t XPM_LAN_GetMacAddr(int32_t device, char* text) {
  SIM_NET_ENTER("XPM_LAN_GetMacAddr", sim::Args(device));
  SIM_NET_NEED(text);
  if (device != 0 && device != 1) return XPM_ERR_INVALID_PARAM;
  // At most 17 characters plus a terminator are written, enough for six colon-separated bytes. A
  // longer stored text is cut off.
  std::snprintf(text, 18, "%s", net.MacAddress(device).c_str());
  return XPM_OK;
}

int32_t XPM_LAN_SetMacAddr(int32_t device, const char* text) {
  // At most 18 bytes of the caller's text are read, and the same bounded text is both logged and
  // stored.
  SIM_NET_ENTER("XPM_LAN_SetMacAddr", sim::Args(device, Bounded(text, 18)));
  SIM_NET_NEED(text);
  if (device != 0 && device != 1) return XPM_ERR_INVALID_PARAM;
  return net.SetMacAddress(device, Bounded(text, 18));
}

int32_t XPM_LAN_GetActivatedDev(int32_t* device) {
  SIM_NET_ENTER("XPM_LAN_GetActivatedDev", "");
  SIM_NET_NEED(device);
  *device = net.ActivatedDevice();
  return XPM_OK;
}

int32_t XPM_LAN_Enable(int32_t on) {
  SIM_NET_ENTER("XPM_LAN_Enable", sim::Args(on));
  return net.EnableDevice(0, on != 0);
}

int32_t XPM_WLAN_Enable(int32_t on) {
  SIM_NET_ENTER("XPM_WLAN_Enable", sim::Args(on));
  return net.EnableDevice(1, on != 0);
}

int32_t XPM_LAN_Test_Network(int32_t mask) {
  SIM_NET_ENTER("XPM_LAN_Test_Network", sim::Args(mask));
  return net.TestNetwork(mask, kCall);
}

int32_t XPM_LAN_Test_Network_Quit(void) {
  SIM_NET_ENTER("XPM_LAN_Test_Network_Quit", "");
  return net.QuitTest(kCall);
}

int32_t XPM_WLAN_Scan(const char* ssid) {
  // The name is bounded before SIM_NET_ENTER so the log shows exactly the filter the scan uses.
  const std::string name = Bounded(ssid, XPM_WLAN_SSID_BYTES);
  SIM_NET_ENTER("XPM_WLAN_Scan", sim::Args(name));
  return net.Scan(name, kCall);
}

int32_t XPM_WLAN_StopScan(void) {
  SIM_NET_ENTER("XPM_WLAN_StopScan", "");
  return net.StopScan(kCall);
}

int32_t XPM_WLAN_GetScanResults(void* buffer, int32_t size, int32_t* count) {
  SIM_NET_ENTER("XPM_WLAN_GetScanResults", sim::Args(size));
  SIM_NET_NEED(buffer);
  SIM_NET_NEED(count);
  return net.ScanResults(buffer, size, count, kCall);
}

// The call log names the network and the key's length, never the key.
int32_t XPM_WLAN_JoinNetwork(const XPM_WlanJoinRecord* record) {
  // Bounded by the record's own field sizes, so a name or key filling its field without a
  // terminator is still read safely.
  const std::string ssid = record ? Bounded(record->ssid, sizeof record->ssid) : std::string();
  SIM_NET_ENTER("XPM_WLAN_JoinNetwork",
                record ? sim::Args(ssid, record->keyLength, record->security) : std::string("null"));
  SIM_NET_NEED(record);
  // 0xFF (-1 in the program's byte): the set finds the security itself.
  const int32_t security = record->security == 0xFF ? -1 : record->security;
  return net.Join(ssid, Bounded(record->key, sizeof record->key), security, kCall);
}

int32_t XPM_WLAN_QuitNetwork(void) {
  SIM_NET_ENTER("XPM_WLAN_QuitNetwork", "");
  return net.Quit(kCall);
}

int32_t XPM_WLAN_StatusEx(XPM_WlanStatus* status) {
  SIM_NET_ENTER("XPM_WLAN_StatusEx", "");
  SIM_NET_NEED(status);
  const sim::NetState::Link link = net.WlanStatus();
  *status = XPM_WlanStatus{};
  status->state = link.state;
  // snprintf ends the name within the field, cutting a longer one.
  std::snprintf(status->ssid, sizeof status->ssid, "%s", link.ssid.c_str());
  // Signal is clamped to 0 to 100 as in the scan results. For states 0 and -1 every field stays
  // zero.
  status->signal = static_cast<uint8_t>(std::clamp(link.signal, 0, 100));
  status->security = static_cast<uint8_t>(link.security);
  status->channel = static_cast<uint8_t>(link.channel);
  status->mode = static_cast<uint8_t>(link.mode);
  std::memcpy(status->bssid, link.bssid, sizeof status->bssid);
  status->rate = link.rate;
  return XPM_OK;
}

int32_t XPM_GenerateWPSPin(uint32_t* pin) {
  SIM_NET_ENTER("XPM_GenerateWPSPin", "");
  SIM_NET_NEED(pin);
  *pin = net.GeneratePin();
  return XPM_OK;
}

// The call log names the PIN's length only.
int32_t XPM_WLAN_WPSJoinByPinEx(const char* ssid, const char* pin, uint8_t setPin) {
  // The ssid is read up to one byte more than a scan filter. The PIN is read up to nine bytes.
  const std::string name = Bounded(ssid, XPM_WLAN_SSID_BYTES + 1);
  const std::string code = Bounded(pin, 9);
  SIM_NET_ENTER("XPM_WLAN_WPSJoinByPinEx", sim::Args(name, code.size(), setPin));
  return net.WpsJoinByPin(name, code, setPin != 0, kCall);
}

int32_t XPM_WLAN_WPSJoinByPb(void) {
  SIM_NET_ENTER("XPM_WLAN_WPSJoinByPb", "");
  return net.WpsJoinByButton(kCall);
}

int32_t XPM_HdmiCec_GetDevInfo(uint8_t address, XPM_CecDevInfo* info) {
  SIM_NET_ENTER("XPM_HdmiCec_GetDevInfo", sim::Args(address));
  SIM_NET_NEED(info);
  int32_t source = -1;
  bool present = false, active = false;
  std::string name;
  // The return value is ignored: CecDevInfo always succeeds, and an unknown address reports not
  // present with source -1.
  net.CecDevInfo(address, &source, &present, &active, &name);
  *info = XPM_CecDevInfo{};
  info->source = source;
  info->present = present ? 1 : 0;
  info->active = active ? 1 : 0;
  std::snprintf(info->name, sizeof info->name, "%s", name.c_str());
  return XPM_OK;
}

int32_t XPM_HdmiCecSetAddr(int32_t source, uint8_t address) {
  SIM_NET_ENTER("XPM_HdmiCecSetAddr", sim::Args(source, address));
  return net.CecSetAddr(source, address, kCall);
}

int32_t XPM_HdmiCecSetAddrEx(int32_t source, uint8_t address, int32_t extra) {
  SIM_NET_ENTER("XPM_HdmiCecSetAddrEx", sim::Args(source, address, extra));
  return net.CecSetAddr(source, address, kCall);
}

// Items other than audio control and user control are accepted and ignored.
int32_t XPM_HdmiCec_Set(int32_t item, int32_t value) {
  SIM_NET_ENTER("XPM_HdmiCec_Set", sim::Args(item, value));
  if (item == XPM_CEC_ITEM_AUDIO_CONTROL) return net.CecAudioControl(value, kCall);
  if (item == XPM_CEC_ITEM_USER_CONTROL) net.CecUserControl(value);
  return XPM_OK;
}

int32_t XPM_HdmiCec_Get(int32_t item, int32_t* value) {
  SIM_NET_ENTER("XPM_HdmiCec_Get", sim::Args(item));
  SIM_NET_NEED(value);
  if (item == XPM_CEC_ITEM_AUDIO_MUTE) {
    *value = net.CecAudioMuted();
    return XPM_OK;
  }
  // Only mute and audio-system items are known. Any other item is refused with a log line.
  if (item != XPM_CEC_ITEM_AUDIO_SYSTEM) {
    kv::Log(std::string(kCall) + ": unknown item " + std::to_string(item));
    return XPM_ERR_INVALID_PARAM;
  }
  *value = net.CecAudioSystem();
  return XPM_OK;
}

int32_t XPM_3DTV_GetVideoStatus(XPM_3DVideoStatus* status) {
  SIM_NET_ENTER("XPM_3DTV_GetVideoStatus", "");
  SIM_NET_NEED(status);
  *status = XPM_3DVideoStatus{};
  // The status is zeroed first, and Get3D then fills its three fields.
  net.Get3D(&status->mode, &status->displayState, &status->inputFormat);
  return XPM_OK;
}

int32_t XPM_3DTV_SetMode(int32_t mode) {
  SIM_NET_ENTER("XPM_3DTV_SetMode", sim::Args(mode));
  // Accepts modes 1, 2, 3, 5 and 6.
  if (mode < 1 || mode > 6 || mode == 4) {
    kv::Log(std::string(kCall) + ": no 3D mode " + std::to_string(mode));
    return XPM_ERR_INVALID_PARAM;
  }
  net.Set3DMode(mode);
  return XPM_OK;
}

int32_t XPM_3DTV_SetOutput(int32_t on) {
  SIM_NET_ENTER("XPM_3DTV_SetOutput", sim::Args(on));
  net.Set3DOutput(on != 0);
  return XPM_OK;
}

int32_t XPM_3DTV_SetVideoStatus(int32_t a, int32_t b, int32_t c) {
  SIM_NET_ENTER("XPM_3DTV_SetVideoStatus", sim::Args(a, b, c));
  (void)net;
  return XPM_OK;
}
