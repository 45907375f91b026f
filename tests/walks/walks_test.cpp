// Random walks through the remote: no state a viewer cannot leave.
//
// Each walk starts a new set in one of its starts (the places a viewer
// spends time: live TV on the antenna or on cable, a locked channel, HDMI 1,
// each input without a signal, the players on a plugged stick, the video
// and the widgets application, a recording, timeshift and the recorded list
// on the USB disk; live TV in standby, the Channels page, the channel list
// in use past its page's time-out; and every screen a "state" line opens),
// takes 5 to 40 seeded steps: keys of the whole remote (the power keys
// aside, the keys that open screens more often), each followed by a wait of
// 0, 300, 2000 or 16000 ms, and one step in eight something that happens to
// the set (walks::SetEvents: a notice, an update, a timer, the sleep timer,
// the USB disk or the stick, standby, long waits), and then plays the tail
// that must work from anywhere (once a screen that takes every key for a
// while has moved on: a software update that runs, a notice that leads on):
//   - a media screen in front holds the keys and answers Back (a player is
//     left, a browser's picture changes);
//   - Exit three times and a wait lead back to live TV: no application owns
//     the screen, no screen is left, no notice stays, the media player's
//     input is not left on without a screen; Info brings up the banner or
//     the mini guide;
//   - the menu key then opens the menu, which takes the keys.
// States that rightly keep the set from live TV are told apart by the screen
// they show, which must hold the keys: the first-time setup, factory mode,
// standby, a PIN prompt waiting on a locked channel and a software update's
// question (which may stand over an application: it is answered before
// Exit can end that application); the cooling fan's notice, which takes
// every key (Exit too, over an application) until the set is switched off;
// standby the set's own sleep timer brought during the tail. After every key and
// wait: no screen opens under an open menu or dialog, the picture check
// finds nothing, an open screen's texts stand on its panel, an input
// without a signal says so, no application runs on in standby.
//
// A walk that breaks a rule is replayed on shorter prefixes (halving) down to
// the shortest that breaks it the same way (the same rule, the same screen),
// then without the keys and waits it can do without; that is printed as a
// key script with the tail, to be replayed by
// `tvui --headless --keys F --media-dir STICK --data-dir NEW` (STICK written by
// `sample_media --set players STICK`, the set the line "media players"
// names).
//
// The walks that bring things together (WalksTogetherKeepTheRules): each
// key that opens a screen followed within a frame by each event of the set
// or pair of them, then OK, Down, OK; each event over each question and
// over a running update; the disk pulled during a recording, a timeshift
// and a format, the clock set after a guide timer. `make test` plays a share,
// WALKS_TOGETHER=1 (the long run) all of them.
//
// The walks a run plays: WALKS (default kWalksPerPart in each of the kParts
// parts) from seed SEED (default kSeed); `make walks WALKS=3000 SEED=7` is
// the long run. Reports that tests/scenes/known-faults.txt lists are passed
// over, like every other picture check's; tests/walks/found.txt keeps the
// walks found so far and the faults still to mend.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "host/keys/keytable.h"
#include "walk_rules.h"
#include "tvui_paths.h"

namespace {

using namespace walks;

constexpr uint32_t kSeed = 20261209;
// `make test` plays kParts parts of kWalksPerPart walks each (one test
// each, which ctest's shards spread over the cores).
constexpr int kParts = 4;
constexpr int kWalksPerPart = 60;

// The start of walk k of a run from `seed`: the run goes through every
// start in an order the seed shuffles, so that N walks spread over every
// start and `make test` plays a sample of them, the same in every run.
size_t StartOf(uint32_t seed, int k) {
  static std::map<uint32_t, std::vector<size_t>> orders;
  std::vector<size_t>& order = orders[seed];
  if (order.empty()) {
    for (size_t i = 0; i < Starts().size(); ++i) order.push_back(i);
    std::shuffle(order.begin(), order.end(), std::mt19937(seed));
  }
  return order[static_cast<size_t>(k) % order.size()];
}

// The keys that open screens.
const std::set<std::string> kOpeners = {
      "menu",  "quick", "input",  "guide", "info",   "browse",      "record", "sleep", "size",  "picture-mode",
      "audio", "cc",    "pip",    "widgets", "app",  "video-app",   "fav",    "fav2",  "vol+",  "vol-",
      "mute",  "ch+",   "ch-",    "3d",    "last",   "panel-menu",  "panel-input", "pip-audio", "pip-swap", "output"};

// The keys that open a screen, in the remote's order.
std::vector<std::string> Openers() {
  std::vector<std::string> out;
  for (const std::string& name : host::KeyMapScriptNames())
    if (kOpeners.count(name)) out.push_back(name);
  return out;
}

// The remote's keys but power; those that open screens count three times,
// the keys that move about and leave screens twice.
std::vector<std::string> WeightedKeys() {
  static const std::set<std::string> kMovers = {"ok", "exit", "back", "up", "down", "left", "right", "play", "stop"};
  std::vector<std::string> keys;
  for (const std::string& name : host::KeyMapScriptNames()) {
    if (name == "power" || name == "panel-power") continue;
    const int times = kOpeners.count(name) ? 3 : kMovers.count(name) ? 2 : 1;
    for (int i = 0; i < times; ++i) keys.push_back(name);
  }
  return keys;
}

struct WalkKey {
  std::string key;  // a key, or the line of an event
  int wait = 0;  // ms after the key
};

struct Walk {
  uint32_t seed = 0;
  const Start* from = nullptr;  // where it starts (one of Starts(), or the walks together's)
  std::vector<WalkKey> keys;
};

Walk MakeWalk(uint32_t seed, size_t start) {
  static const std::vector<std::string> keys = WeightedKeys();
  std::mt19937 random(seed);
  Walk walk;
  walk.seed = seed;
  walk.from = &Starts()[start];
  const int length = std::uniform_int_distribution<int>(5, 40)(random);
  std::uniform_int_distribution<size_t> key(0, keys.size() - 1);
  std::uniform_int_distribution<int> wait(0, 99);
  // One step in eight is something that happens to the set, a notice of
  // the message bar one time in three.
  std::vector<SetEvent> notices, others;
  for (const SetEvent& e : SetEvents()) (IsNoticeEvent(e) ? notices : others).push_back(e);
  std::uniform_int_distribution<int> kind(0, 23);
  std::uniform_int_distribution<size_t> notice(0, notices.size() - 1), other(0, others.size() - 1);
  for (int i = 0; i < length; ++i) {
    const int k = kind(random);
    if (k < 3) {
      const SetEvent& e = k == 0 ? notices[notice(random)] : others[other(random)];
      walk.keys.push_back({e.line, e.wait});
      continue;
    }
    const int w = wait(random);
    walk.keys.push_back({keys[key(random)], w < 45 ? 0 : w < 80 ? 300 : w < 95 ? 2000 : 16000});
  }
  return walk;
}

// The tail every walk ends with, as key-script lines (the test checks what
// the comments say after each part; before it, it waits for a screen that
// takes every key for a while to move on, which no fixed line can say).
constexpr const char* kTail =
    "# a media screen in front answers Back\n"
    "back\nwait 1000\n"
    "# Exit three times and a wait: live TV, no notice\n"
    "exit\nwait 500\nexit\nwait 500\nexit\nwait 20000\nsnap before\n"
    "# Info brings up the banner\n"
    "info\nwait 500\nsnap info\nexit\nwait 500\n"
    "# the menu key opens the menu\n"
    "menu\nwait 1500\nsnap menu\n";

std::string Script(const Walk& walk, size_t keys, const std::string& why) {
  std::string out = "# walk " + std::to_string(walk.seed) + " from " + walk.from->name + ", " +
                    std::to_string(keys) + " keys: " + why + "\n";
  if (!walk.from->media.empty()) out += "media " + walk.from->media + "\n";
  out += walk.from->lines;
  out += "# the walk\n";
  for (size_t i = 0; i < keys; ++i) {
    out += walk.keys[i].key + "\n";
    if (walk.keys[i].wait) out += "wait " + std::to_string(walk.keys[i].wait) + "\n";
  }
  return out + kTail;
}


// The walk without the tail on one line, as found.txt writes it.
std::string WalkLine(const Walk& walk) {
  std::string lines = walk.from->media.empty() ? "" : "media " + walk.from->media + "\n";
  lines += walk.from->lines;
  for (const WalkKey& k : walk.keys) {
    lines += k.key + "\n";
    if (k.wait) lines += "wait " + std::to_string(k.wait) + "\n";
  }
  return OneLine(lines);
}

int EnvInt(const char* name, int fallback) {
  const char* v = std::getenv(name);
  return v && *v ? std::atoi(v) : fallback;
}

// --- The walks ----------------------------------------------------------------

class WalksTest : public WalkRules, public ::testing::WithParamInterface<int> {
 protected:

  // Plays the walk's start and its first `keys` keys, then the tail.
  Verdict Play(const Walk& walk, size_t keys) {
    std::string lines = walk.from->lines;
    for (size_t i = 0; i < keys; ++i) {
      lines += walk.keys[i].key + "\n";
      if (walk.keys[i].wait) lines += "wait " + std::to_string(walk.keys[i].wait) + "\n";
    }
    return PlayScript(walk.from->media, lines);
  }

  // Plays key-script lines on a new set (the stick plugged or not) with the
  // checks of a walk, then the tail.
  // A panic (which halts the set) breaks a rule of its own, so that the walk
  // is shrunk and printed as any other.
  Verdict PlayScript(const std::string& media, const std::string& lines) {
    try {
      return PlayScriptChecked(media, lines);
    } catch (const std::exception& e) {
      return {std::string("the set halted: ") + e.what(), ""};
    }
  }
  Verdict PlayScriptChecked(const std::string& media, const std::string& lines) {
    plugged_ = media;
    StartAfresh();
    lastOpen_.clear();
    Core::TakeCutTexts();
    Verdict v;
    if (!PlayLines(lines, &v) || v.Broken()) return v.Broken() ? v : Verdict{"a line the walks cannot play", lines};
    if ((v = Tail()).Broken()) return v;
    for (const std::string& cut : Core::TakeCutTexts())
      if (!kvtest::IsKnownFault("text cut: " + cut)) return {"text cut: " + cut, ""};
    return {};
  }


  Verdict Tail() {
    Verdict v;
    for (int waited = 0; waited < kMomentWaitMs && TakesEveryKeyForAWhile(); waited += 1000) Run(1000);
    // A media screen in front answers Back.
    std::vector<Drawn> drawn = DrawnForms();
    const Drawn* front = Front(drawn);
    if (front && IsMediaScreen(front->cls) && HeldIn(drawn).empty()) {
      // The keys go to it; Back leaves a player (photo viewer, slide show,
      // music, movie) and changes what a browser shows (a player's own
      // picture moves by itself, a browser's does not).
      const std::string cls = front->cls;
      Primitives::KeyRoutingForm* form = front->form;
      if (KeysGoTo() != form) return {"a media screen in front does not hold the keys: " + cls, Classes(drawn)};
      const bool player = cls.find("SingleView") != std::string::npos || cls.find("FullScreenPlay") != std::string::npos;
      const std::string before = player ? std::string() : Look();
      Press("back");
      Run(1000);
      drawn = DrawnForms();
      front = Front(drawn);
      if (player ? front && front->form == form : Look() == before)
        return {"a media screen in front does not answer Back: " + cls, Classes(drawn)};
    } else {
      Press("back");
      Run(1000);
    }
    if ((v = Covers()).Broken()) return v;
    // Exit three times to live TV, Info, the menu (walk_rules.h).
    return WayOut();
  }

  // The shortest prefix of the walk that breaks the same rule; then each of
  // its keys left out and each wait cut to nothing where the rule still
  // breaks without it, so that the script keeps only what it needs.
  Walk Shrink(const Walk& walk, const Verdict& broken) {
    counting_ = false;
    Walk w = walk;
    // The prefix by halving: the keys before the fault rarely mend it.
    size_t lo = 0, hi = walk.keys.size();  // breaks with hi keys
    while (lo < hi) {
      const size_t mid = (lo + hi) / 2;
      if (Play(walk, mid).rule == broken.rule)
        hi = mid;
      else
        lo = mid + 1;
    }
    w.keys.resize(hi);
    // The last key stays (it broke the rule); the keys before it leave in
    // runs, halved down to single keys, wherever the rule still breaks
    // without them; then the waits, all at once first.
    const auto breaks = [&](const Walk& t) { return Play(t, t.keys.size()).rule == broken.rule; };
    for (size_t run = std::max<size_t>(w.keys.size() / 2, 1); !w.keys.empty(); run /= 2) {
      for (size_t end = w.keys.size() - 1; end > 0;) {
        const size_t begin = end > run ? end - run : 0;
        Walk without = w;
        without.keys.erase(without.keys.begin() + static_cast<std::ptrdiff_t>(begin),
                           without.keys.begin() + static_cast<std::ptrdiff_t>(end));
        if (breaks(without)) w = without;
        end = begin;
      }
      if (run == 1) break;
    }
    Walk still = w;
    for (WalkKey& p : still.keys) p.wait = 0;
    if (breaks(still)) {
      w = still;
    } else {
      for (WalkKey& p : w.keys) {
        if (p.wait == 0) continue;
        const int wait = p.wait;
        p.wait = 0;
        if (!breaks(w)) p.wait = wait;
      }
    }
    counting_ = true;
    return w;
  }

  // What a run found: the first walk that broke each rule, shrunk, and the
  // walks that broke a rule still to mend.
  struct Results {
    struct Found {
      std::string script;
      int walks = 0;
    };
    std::map<std::string, Found> found;  // by rule
    std::map<std::string, int> starts;
    std::map<std::string, int> stillToMend;
    int played = 0;
  };
  // Plays a walk; a broken rule is shrunk (once a rule) and kept.
  void Judge(const Walk& walk, Results& r) {
    ++r.played;
    ++r.starts[walk.from->name];
    const auto t0 = std::chrono::steady_clock::now();
    const Verdict v = Play(walk, walk.keys.size());
    if (std::getenv("WALKS_TIMES"))
      std::printf("walk %u from %s: %zu keys, %.2f s: %s\n", walk.seed, walk.from->name.c_str(), walk.keys.size(),
                  std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count(), WalkLine(walk).c_str());
    if (!v.Broken()) return;
    if (r.found.count(v.rule)) {
      ++r.found[v.rule].walks;
      return;
    }
    // WALKS_SHRINK=0 prints the walk as it was played (a quicker survey).
    const Walk shrunk = EnvInt("WALKS_SHRINK", 1) ? Shrink(walk, v) : walk;
    if (StillToMend().count(v.rule + " | " + WalkLine(shrunk))) {
      ++r.stillToMend[v.rule];
      return;
    }
    r.found[v.rule] = {Script(shrunk, shrunk.keys.size(), v.rule + (v.detail.empty() ? "" : " (" + v.detail + ")")), 1};
  }
  void Report(const Results& r) {
    for (const auto& [name, n] : r.starts) std::printf("walks: %d from %s\n", n, name.c_str());
    for (const auto& [state, n] : held_) std::printf("walks: %d ended rightly held in the %s\n", n, state.c_str());
    for (const auto& [rule, n] : r.stillToMend) std::printf("walks: %d broke a rule still to mend: %s\n", n, rule.c_str());
    for (const auto& [rule, f] : r.found)
      ADD_FAILURE() << f.walks << " walk(s): " << rule << "\n" << f.script << "one line: " << OneLine(f.script);
  }

  // --- The walks that bring things together ---------------------------------------
  //
  // Each key that opens a screen followed within a frame by each event of
  // the set, or pair of them, then OK, Down, OK; each event a second after
  // each question and over a running update; and the disk pulled and
  // plugged during a recording, a timeshift and a format, and the clock set
  // by hand after a guide timer. From live TV on a 3D panel with the disk
  // plugged. An event that comes later than its line (a timer due, the
  // sleep timer) has its line played that much earlier: the set is asked
  // once how long each takes to come.

  static constexpr int kLeadStepMs = 20;  // a frame
  // A line of the family and the moment it is to come, in ms.
  struct Timed {
    std::string line;
    int at = 0;
  };
  // How long after its line an event comes (0: at once): the screens open
  // change, or the set goes to standby.
  int Lead(const std::string& line) {
    static std::map<std::string, int> leads;
    const int nominal = line == "event timer-due" ? 120000 : StartsWith(line, "event sleep-") ? 60000 : 0;
    if (nominal == 0) return 0;
    if (auto it = leads.find(line); it != leads.end()) return it->second;
    plugged_.clear();
    StartAfresh();
    Verdict ignored;
    const bool wasJudging = std::exchange(judging_, false);
    PlayLines(TogetherStart().lines + line + "\n", &ignored);
    constexpr int kBefore = 3000;
    Run(nominal - kBefore);
    const std::string before = Classes(DrawnForms());
    int lead = nominal - kBefore;
    while (lead < nominal + kBefore && Classes(DrawnForms()) == before && !App().GetStandby()->IsInStandby()) {
      Run(kLeadStepMs);
      lead += kLeadStepMs;
    }
    judging_ = wasJudging;
    return leads[line] = lead;
  }
  // The walk that plays the lines so that each comes at its moment (keys
  // come at once; a line played at the same moment as a key comes after it),
  // then OK, Down, OK.
  Walk Schedule(const Start& from, const std::vector<Timed>& lines) {
    struct Emit {
      int at;
      std::string line;
    };
    std::vector<Emit> emits;
    // An event that comes later comes within a frame after the moment (the
    // lead is measured to a frame): a key at the same moment comes first.
    for (const Timed& t : lines) {
      const int lead = Lead(t.line);
      emits.push_back({t.at - lead + (lead > 0 ? kLeadStepMs : 0), t.line});
    }
    std::stable_sort(emits.begin(), emits.end(), [](const Emit& a, const Emit& b) { return a.at < b.at; });
    Walk w;
    w.from = &from;
    for (size_t i = 0; i < emits.size(); ++i)
      w.keys.push_back({emits[i].line, i + 1 < emits.size() ? emits[i + 1].at - emits[i].at : 500});
    for (const char* k : {"ok", "down", "ok"}) w.keys.push_back({k, 500});
    return w;
  }
  static const Start& TogetherStart() {
    static const Start start{"live TV on a 3D panel, the disk plugged", "", "sim oem.38 0\nusb mount\nwait 1000\n"};
    return start;
  }
  static const Start& StartNamed(const char* name) {
    for (const Start& s : Starts())
      if (s.name == name) return s;
    static const Start none;
    ADD_FAILURE() << "no start " << name;
    return none;
  }

  // The family: `all` for the long run, else `make test`'s share.
  std::vector<Walk> Together(bool all) {
    const std::vector<std::string> events = {"event timer-due",     "event update-found", "event update-reminder",
                                             "event 3d-signal",     "usb stick",          "usb remove",
                                             "event sleep-warning", "event sleep-ends",   "message 0x1f000e 40"};
    std::vector<std::vector<std::string>> arrivals;  // each event, then each pair
    for (const std::string& e : events) arrivals.push_back({e});
    for (size_t i = 0; i < events.size(); ++i)
      for (size_t j = i + 1; j < events.size(); ++j) arrivals.push_back({events[i], events[j]});
    std::vector<Walk> family;
    const Start& live = TogetherStart();
    const std::vector<std::string> openers = Openers();
    for (size_t k = 0; k < openers.size(); ++k)
      for (size_t a = 0; a < arrivals.size(); ++a) {
        // The share: one event and one pair for each key, in turn.
        if (!all && a != k % events.size() && a != events.size() + (k * 7) % (arrivals.size() - events.size()))
          continue;
        std::vector<Timed> lines = {{openers[k], 0}};
        for (const std::string& e : arrivals[a]) lines.push_back({e, 0});
        family.push_back(Schedule(live, lines));
      }
    // Each event a second after each question, and over a running update.
    const std::vector<std::vector<Timed>> questions = {
        {{"event timer-due", 0}},
        {{"event update-found", 0}},
        {{"event update-reminder", 0}},
        {{"usb stick", 0}},
        {{"event update-found", 0}, {"left", 1000}, {"ok", 1200}},
    };
    for (const std::vector<Timed>& q : questions)
      for (const std::string& e : events) {
        std::vector<Timed> lines = q;
        lines.push_back({e, lines.back().at + 1000});
        family.push_back(Schedule(live, lines));
      }
    // The disk pulled and plugged during a recording and a timeshift, a
    // format while a recording runs, the clock set by hand after a guide
    // timer (its mark in the guide, the list of timers).
    const auto road = [&](const char* start, const std::string& lines) {
      Walk w;
      w.from = &StartNamed(start);
      host::KeyScript script;
      std::string error;
      EXPECT_TRUE(script.Parse(lines, &error)) << error;
      for (size_t i = 0, nl; i < lines.size(); i = nl + 1) {
        nl = lines.find('\n', i);
        const std::string line = lines.substr(i, nl - i);
        if (StartsWith(line, "wait ") && !w.keys.empty())
          w.keys.back().wait = std::atoi(line.c_str() + 5);
        else
          w.keys.push_back({line, 0});
      }
      family.push_back(w);
    };
    road("recording", "usb remove\nwait 3000\ninfo\nwait 1000\nexit\nwait 500\nch+\nwait 2000\nstop\nwait 1000\n");
    road("recording", "usb remove\nwait 3000\nusb mount\nwait 3000\nstop\nwait 500\nok\nwait 1000\n");
    road("timeshift", "pause\nwait 5000\nusb remove\nwait 3000\nplay\nwait 2000\n");
    road("timeshift", "pause\nwait 2000\nusb remove\nwait 1000\nusb mount\nwait 2000\nplay\nwait 2000\n");
    road("recording",
         "menu\nwait 500\nup\nwait 400\nok\nwait 400\ndown\ndown\ndown\ndown\ndown\nwait 400\nok\nwait 500\n"
         "left\nok\nwait 3000\nexit\nwait 500\nstop\nwait 1000\n");
    road("live TV",
         "wait 2000\nguide\nwait 2000\nright\ndown\nok\nwait 1000\ndown\nok\nwait 1000\nexit\nwait 500\n"
         "state NonMenuSystem::DateTimeDialog 0\nwait 300\nok\nup\nright\nok\nwait 300\nup\nback\nwait 300\nexit\n"
         "wait 500\nguide\nwait 2000\nright\ndown\nwait 1000\nexit\nwait 500\nstate Record::ScheduledRecordDialog\n"
         "wait 1000\n");
    return family;
  }
};

// This test's part and the number of parts: its parameter of kParts, or in
// the long run (WALKS_PARTS processes) WALKS_PART; false for the parameters
// but 0 there, which play nothing.
bool Part(int* part, int* parts) {
  *part = ::testing::TestWithParam<int>::GetParam();
  *parts = kParts;
  if (const int p = EnvInt("WALKS_PARTS", 0); p > 0) {
    if (*part != 0) return false;
    *parts = p;
    *part = EnvInt("WALKS_PART", 0);
  }
  return true;
}

// One part of the walks: walk k of the run has seed SEED + k, and part p
// plays the walks k with k % parts == p. The long run (tools/walks.sh) runs
// part 0 in each of its processes with WALKS_PARTS and WALKS_PART set.
TEST_P(WalksTest, EveryWalkEndsInTheMenu) {
  int part = 0, parts = 0;
  if (!Part(&part, &parts)) GTEST_SKIP() << "the long run plays its parts in processes of their own";
  const int walks = EnvInt("WALKS", kWalksPerPart * parts);
  const uint32_t seed = static_cast<uint32_t>(EnvInt("SEED", static_cast<int>(kSeed)));
  Results results;
  const auto began = std::chrono::steady_clock::now();
  for (int k = part; k < walks; k += parts) Judge(MakeWalk(seed + static_cast<uint32_t>(k), StartOf(seed, k)), results);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  std::printf("walks: %d played in %.1f s (seeds %u + %d, step %d) from %zu starts in all\n", results.played, seconds,
              seed, part, parts, Starts().size());
  Report(results);
}

// The walks that bring things together, part p of `parts` (the long run:
// all of them; `make test`: a share, each key that opens a screen with one
// event and one pair of events, and each event over each question).
TEST_P(WalksTest, WalksTogetherKeepTheRules) {
  int part = 0, parts = 0;
  if (!Part(&part, &parts)) GTEST_SKIP() << "the long run plays its parts in processes of their own";
  const std::vector<Walk> family = Together(EnvInt("WALKS_TOGETHER", 0) != 0);
  Results results;
  const auto began = std::chrono::steady_clock::now();
  for (size_t k = static_cast<size_t>(part); k < family.size(); k += static_cast<size_t>(parts)) Judge(family[k], results);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  std::printf("walks: %d together played in %.1f s (part %d of %d, %zu in the family)\n", results.played, seconds, part,
              parts, family.size());
  Report(results);
}

INSTANTIATE_TEST_SUITE_P(Parts, WalksTest, ::testing::Range(0, kParts));

// Every walk of tests/walks/found.txt (or of the file WALK_SCRIPTS) played
// on a new set and followed by the tail: those the walks found once keep
// every rule now; those still to mend still break theirs (a mended one
// loses its mark).
TEST_F(WalksTest, FoundWalksKeepTheRules) {
  const char* given = std::getenv("WALK_SCRIPTS");
  const std::string file = given && *given ? given : std::string(TVUI_SOURCE_DIR) + "/tests/walks/found.txt";
  int played = 0;
  for (const FoundWalk& f : FoundWalks(file)) {
    ++played;
    const Verdict v = PlayScript(f.media, f.lines);
    const std::string seen = v.Broken() ? v.rule + (v.detail.empty() ? "" : " (" + v.detail + ")") : "keeps every rule";
    std::printf("%s\n  -> %s\n", f.script.c_str(), seen.c_str());
    if (f.stillToMend.empty())
      EXPECT_FALSE(v.Broken()) << f.script << "\n  " << seen;
    else
      EXPECT_EQ(v.rule, f.stillToMend) << f.script << "\n  is mended or breaks another rule: take its still-to-mend mark away";
  }
  EXPECT_GT(played, 0) << file;
}

}  // namespace