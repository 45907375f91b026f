// The recording database over the simulated television's state (db.h).
#include "platform/db/db.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/sim/sim.h"
#include "platform/sim/sim_guide.h"
#include "platform/sim/sim_store.h"
#include "platform/sim/sim_tv_state.h"
#include "runtime/trace.h"

namespace {

// Opens every DB_ entry point. It names the call as kCall for logs and DB_NEED, and lets
// sim::EnterCall record the call with its arguments and return early with any value it gives. It
// answers DB_ERR_NOT_READY when no simulated set runs, then holds g_mutex until the function
// returns. It declares tv and lock, so it goes first in a body and only once.
#define DB_ENTER(name, args)                                                   \
  static constexpr const char* kCall = name;                                   \
  sim::Sim* tv = sim::Sim::Current();                                          \
  if (auto fail = sim::EnterCall(kCall, args, DB_ERR_NOT_READY)) return *fail; \
  if (!tv) return DB_ERR_NOT_READY;                                            \
  std::lock_guard<std::mutex> lock(g_mutex)

// Refuses a null out pointer with DB_ERR_INVALID_PARAM before anything is read or written; it uses
// kCall, so it must follow DB_ENTER.
#define DB_NEED(ptr)                                                        \
  if (!(ptr)) {                                                             \
    kv::Log(std::string(kCall) + ": no place for the answer, refused");    \
    return DB_ERR_INVALID_PARAM;                                            \
  }

// Read-modify-write of the database's keys, from any thread.
std::mutex g_mutex;

// Each scheduled show is stored under this prefix followed by its decimal id, e.g. "db.sched.7";
// readers skip the prefix's length to parse the id back out of the key.
constexpr const char* kSched = "db.sched.";
// Recorded shows use the same key layout as scheduled ones, under their own prefix, so the two
// lists never mix.
constexpr const char* kRec = "db.rec.";
// The number of int32_t words Encode and DecodeText copy through a pointer into DB_ScheduleBlock;
// it has to equal the block's size in words for that copy to stay inside the block.
constexpr int kBlockWords = 25;

std::string SchedKey(int32_t id) { return kSched + std::to_string(id); }
std::string RecKey(int32_t id) { return kRec + std::to_string(id); }
// A timer counts as checked out while this key holds any text; checking in erases the key.
std::string TimerKey(int32_t t) { return "db.timer." + std::to_string(t); }

// Keeps empty parts and never merges separators, so "a;;b" gives three parts and "" gives one; the
// decoders depend on the exact part count.
std::vector<std::string> Split(const std::string& s, char sep) {
  std::vector<std::string> out(1);
  for (char c : s) {
    if (c == sep) out.emplace_back(); else out.back().push_back(c);
  }
  return out;
}

// --- Scheduled shows -------------------------------------------------------------

struct Show {
  // Taken from the key, not from the stored text.
  int32_t id = 0;
  // One of the DB_SHOW_* values, as this file writes them.
  int32_t status = 0;
  DB_ScheduleBlock block{};
  // Stored hex-encoded by Encode, so a ';' inside a title cannot change the part count.
  std::string channel, title, description;
};

// Stored form is five ';'-separated fields: status, the block's words through sim::JoinNumbers,
// then channel, title and description through sim::HexText. DecodeText accepts only this form.
std::string Encode(const Show& s) {
  std::vector<int64_t> words(kBlockWords);
  const auto* w = reinterpret_cast<const int32_t*>(&s.block);
  for (int i = 0; i < kBlockWords; ++i) words[i] = w[i];
  return std::to_string(s.status) + ";" + sim::JoinNumbers(words) + ";" + sim::HexText(s.channel) + ";" +
         sim::HexText(s.title) + ";" + sim::HexText(s.description);
}

// False unless there are exactly five parts, one status number, exactly kBlockWords block words
// and three texts that unhex. On false, *s may already hold some decoded texts, so callers use it
// only after true.
bool DecodeText(int32_t id, const std::string& text, Show* s) {
  const auto parts = Split(text, ';');
  std::vector<int64_t> status, words;
  if (parts.size() != 5 || !sim::SplitNumbers(parts[0], &status) || status.size() != 1 ||
      !sim::SplitNumbers(parts[1], &words) || words.size() != kBlockWords || !sim::UnhexText(parts[2], &s->channel) ||
      !sim::UnhexText(parts[3], &s->title) || !sim::UnhexText(parts[4], &s->description))
    return false;
  s->id = id;
  s->status = static_cast<int32_t>(status[0]);
  auto* w = reinterpret_cast<int32_t*>(&s->block);
  // Narrows each word back to 32 bits, the reverse of Encode widening it to int64_t.
  for (int i = 0; i < kBlockWords; ++i) w[i] = static_cast<int32_t>(words[i]);
  return true;
}

// Decodes a stored show. Lists and look-ups decode the same entries again
// and again (a walk reads each show, the clean-up before it reads them all),
// so the last decoding of each id is kept with the text it came from and
// reused while the stored text is unchanged.
bool Decode(int32_t id, const std::string& text, Show* s) {
  // The cache has its own lock, separate from g_mutex.
  static std::mutex m;
  static std::unordered_map<int32_t, std::pair<std::string, Show>> kept;
  std::lock_guard<std::mutex> lock(m);
  // A hit needs the stored text to equal the kept text exactly; an entry rewritten under the same
  // id decodes again and replaces the kept pair.
  if (auto it = kept.find(id); it != kept.end() && it->second.first == text) {
    *s = it->second.second;
    return true;
  }
  // Damaged text is never kept, so it fails again on each call.
  if (!DecodeText(id, text, s)) return false;
  kept[id] = {text, *s};
  return true;
}

// Every stored show, in id order; a damaged entry is logged and skipped.
// The entries are decoded where they are stored, without copying the state.
template <class T, class DecodeFn>
std::vector<T> All(const sim::Sim& tv, const char* prefix, DecodeFn decode) {
  // Collects id and item pairs and sorts them afterwards, so the result does not depend on the
  // order in which VisitStateWithPrefix visits keys.
  std::vector<std::pair<int32_t, T>> found;
  std::vector<std::string> damaged;
  const size_t skip = std::string_view(prefix).size();
  // Damaged keys are only gathered inside the visit; they are logged once it has finished.
  tv.VisitStateWithPrefix(prefix, [&](const std::string& key, const std::string& value) {
    std::vector<int64_t> n;
    T item{};
    // The key's tail after the prefix must read as exactly one number, and the value must decode;
    // otherwise the key counts as damaged.
    if (!sim::SplitNumbers(std::string_view(key).substr(skip), &n) || n.size() != 1 ||
        !decode(static_cast<int32_t>(n[0]), value, &item)) {
      damaged.push_back(key);
      return;
    }
    found.emplace_back(static_cast<int32_t>(n[0]), std::move(item));
  });
  for (const std::string& key : damaged) kv::Log("recording database: damaged entry " + kv::EscapedText(key) + ", skipped");
  std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<T> out;
  out.reserve(found.size());
  for (auto& f : found) out.push_back(std::move(f.second));
  return out;
}

// Every stored show as All lists them, kept while the state's revision
// stays: a list read with Next, and the clean-up before it, then decode the
// shows once, not once per call. As with Ids, the revision is read before
// the entries. Callers hold g_mutex, and must not keep the reference past a
// change of the state.
const std::vector<Show>& KeptShows(const sim::Sim& tv) {
  // These statics persist across calls; listed separates the first call from a kept revision that
  // happens to be zero.
  static bool listed = false;
  static uint64_t revision = 0;
  static std::vector<Show> shows;
  const uint64_t now = tv.StateRevision();
  // Lists again on the first call and whenever StateRevision differs from the kept one. Because
  // the revision is read before listing, a change made during the listing leaves the kept revision
  // behind, and the next call lists again.
  if (!listed || revision != now) {
    shows = All<Show>(tv, kSched, Decode);
    listed = true;
    revision = now;
  }
  return shows;
}

// A copy, for loops that change the state as they go.
std::vector<Show> Shows(const sim::Sim& tv) { return KeptShows(tv); }

// Reads this one key directly instead of the kept list. An absent key reads as empty text and
// gives false, and so does an entry that fails to decode.
bool FindShow(const sim::Sim& tv, int32_t id, Show* out) {
  const std::string text = tv.GetState(SchedKey(id));
  return !text.empty() && Decode(id, text, out);
}

// Overlap requires the same tuner and intersecting half-open spans of start to start plus duration
// minutes. For example, shows at 20:00 for 30 minutes and at 20:30 on one tuner do not overlap,
// because 20:30 < 20:30 is false.
bool Overlaps(const DB_ScheduleBlock& a, const DB_ScheduleBlock& b) {
  const int64_t sa = sim::LocalTicks(a.start), sb = sim::LocalTicks(b.start);
  return a.tuner == b.tuner && sa < sb + int64_t{b.duration} * 60 && sb < sa + int64_t{a.duration} * 60;
}

// The set's timer record of a show; false when the set has none.
bool TimerOf(sim::Sim& tv, int32_t timerId, XPM_TimerRecord* out) {
  // Raw words from the set, copied into the typed record by memcpy; the static_assert keeps the
  // two sizes equal.
  int32_t words[sim::kTimerRecordWords];
  // An id outside sim::kFirstTimerId to sim::kLastTimerId gives false without asking the set.
  if (timerId < sim::kFirstTimerId || timerId > sim::kLastTimerId ||
      tv.Tv().GetTimer(timerId, words, "recording database") != XPM_OK)
    return false;
  static_assert(sizeof words == sizeof *out);
  std::memcpy(out, words, sizeof words);
  return true;
}

// Whether the show's timer records: a timer switched off (or taken back,
// without days) holds no time for itself. A show whose timer the set does
// not hold counts as recording.
bool Records(sim::Sim& tv, int32_t timerId) {
  XPM_TimerRecord t;
  // When TimerOf fails, the || stops before t, which stays unread.
  return !TimerOf(tv, timerId, &t) || (t.enabled != 0 && t.daysOfWeek != 0);
}

// Whether the show records once (its timer's repeat type, or no days),
// rather than on days of the week.
constexpr int32_t kTimesOnce = 4;
bool OneTime(sim::Sim& tv, const Show& s) {
  XPM_TimerRecord t;
  // The set's timer record decides when the set has one; otherwise the show's own block does. For
  // example, repeat1 of 4 or dayOfWeek 0 makes the show one-time.
  if (TimerOf(tv, s.block.timerId, &t)) return t.timesType == kTimesOnce || t.daysOfWeek == 0;
  return s.block.repeat1 == kTimesOnce || s.block.dayOfWeek == 0;
}

// Zeroes the entry first, so each text field is nul-padded past the copied text, and each copy is
// cut to its field's size.
void Fill(const Show& s, DB_ScheduledEntry* out) {
  *out = DB_ScheduledEntry{};
  out->id = s.id;
  out->status = s.status;
  out->block = s.block;
  sim::CopyCText(out->channelName, sizeof out->channelName, s.channel);
  sim::CopyCText(out->title, sizeof out->title, s.title);
  sim::CopyCText(out->description, sizeof out->description, s.description);
}

// Changes one show with `change`; DB_ERR_NOT_FOUND when there is none.
template <class Change>
int32_t UpdateShow(sim::Sim& tv, int32_t id, const char* call, Change change) {
  // Read, change and write of a single key; callers hold g_mutex, so no other database call can
  // write between the read and the write.
  Show s;
  if (!FindShow(tv, id, &s)) {
    kv::Log(std::string(call) + ": no scheduled show " + std::to_string(id));
    return DB_ERR_NOT_FOUND;
  }
  change(s);
  return tv.SetState(SchedKey(id), Encode(s)) ? DB_OK : DB_ERR_FAILED;
}

// --- Recorded shows -----------------------------------------------------------------

bool DecodeRecorded(int32_t id, const std::string& text, DB_RecordedEntry* e) {
  // Four parts: exactly eleven numbers, then title, description and path in hex.
  const auto parts = Split(text, ';');
  std::vector<int64_t> n;
  std::string title, description, path;
  if (parts.size() != 4 || !sim::SplitNumbers(parts[0], &n) || n.size() != 11 || !sim::UnhexText(parts[1], &title) ||
      !sim::UnhexText(parts[2], &description) || !sim::UnhexText(parts[3], &path))
    return false;
  *e = DB_RecordedEntry{};
  // The order of the numbers here must match the list in EncodeRecorded, field by field.
  e->id = id;
  e->status = static_cast<int32_t>(n[0]);
  e->tuner = static_cast<int32_t>(n[1]);
  e->major = static_cast<int32_t>(n[2]);
  e->minor = static_cast<int32_t>(n[3]);
  e->mapId = static_cast<int32_t>(n[4]);
  e->start = n[5];
  e->duration = static_cast<int32_t>(n[6]);
  e->eventId = static_cast<int32_t>(n[7]);
  e->eventStart = n[8];
  e->eventDuration = static_cast<int32_t>(n[9]);
  e->rating = static_cast<int32_t>(n[10]);
  sim::CopyCText(e->title, sizeof e->title, title);
  sim::CopyCText(e->description, sizeof e->description, description);
  sim::CopyCText(e->path, sizeof e->path, path);
  return true;
}

// The inverse of DecodeRecorded. The id is not written, since it lives in the key.
std::string EncodeRecorded(const DB_RecordedEntry& e) {
  return sim::JoinNumbers({e.status, e.tuner, e.major, e.minor, e.mapId, e.start, e.duration, e.eventId, e.eventStart,
                           e.eventDuration, e.rating}) +
         ";" + sim::HexText(e.title) + ";" + sim::HexText(e.description) + ";" + sim::HexText(e.path);
}

// The ids stored under `prefix`, ascending, read from the keys alone; a key
// without an id is logged and skipped.
std::vector<int32_t> ListIds(const sim::Sim& tv, const char* prefix) {
  const size_t skip = std::string_view(prefix).size();
  std::vector<int32_t> ids;
  std::vector<std::string> damaged;
  tv.VisitStateWithPrefix(prefix, [&](const std::string& key, const std::string&) {
    int32_t id = 0;
    const char* end = key.data() + key.size();
    // Parses the id from just after the prefix. Trailing text such as "db.rec.7x", a bare prefix,
    // or a number that does not fit int32_t makes the key damaged.
    const auto [at, error] = std::from_chars(key.data() + skip, end, id);
    if (error != std::errc() || at != end || key.size() == skip) {
      damaged.push_back(key);
      return;
    }
    ids.push_back(id);
  });
  for (const std::string& key : damaged) kv::Log("recording database: damaged entry " + kv::EscapedText(key) + ", skipped");
  std::sort(ids.begin(), ids.end());
  return ids;
}

// As ListIds, the last prefix's list kept while the state's revision stays
// (the recorded shows': scheduled shows are kept whole by KeptShows): a list
// read entry by entry with Next then lists the ids once, not once per entry.
// The revision is read before the keys, so a change made meanwhile only
// makes the next call list them again. Callers hold g_mutex.
const std::vector<int32_t>& Ids(const sim::Sim& tv, const char* prefix) {
  // One slot, keyed on the prefix pointer and the revision; a call with another pointer relists
  // and replaces it. Prefixes are compared by address, so callers pass kRec itself.
  static struct {
    const char* prefix = nullptr;
    uint64_t revision = 0;
    std::vector<int32_t> ids;
  } k;
  const uint64_t revision = tv.StateRevision();
  if (k.prefix != prefix || k.revision != revision) {
    k.ids = ListIds(tv, prefix);
    k.prefix = prefix;
    k.revision = revision;
  }
  return k.ids;
}

// The walks: the first readable entry with an id above `after`. Only that
// entry is decoded, so a walk over n entries decodes n entries, not n * n.
template <class T, class DecodeFn, class Fill>
int32_t Walk(const sim::Sim& tv, const char* prefix, int32_t after, DecodeFn decode, Fill fill) {
  // upper_bound finds the first id strictly above after, so passing the id just returned moves on;
  // a start of 0 skips ids at or below 0.
  const std::vector<int32_t>& ids = Ids(tv, prefix);
  for (auto it = std::upper_bound(ids.begin(), ids.end(), after); it != ids.end(); ++it) {
    T item{};
    // An id whose text no longer decodes, including a key that has since gone and reads as empty,
    // is logged, and the walk tries the next id.
    if (decode(*it, tv.GetState(prefix + std::to_string(*it)), &item)) {
      fill(item);
      return DB_OK;
    }
    kv::Log("recording database: damaged entry " + std::string(prefix) + std::to_string(*it) + ", skipped");
  }
  return DB_ERR_END_OF_LIST;
}

// Valid ids run from 0 to DB_TIMER_IDS - 1; anything else is logged and refused.
bool BadTimer(int32_t t, const char* call) {
  if (t >= 0 && t < DB_TIMER_IDS) return false;
  kv::Log(std::string(call) + ": timer id " + std::to_string(t) + " out of range, refused");
  return true;
}

// rating[0] comes from sim::UsRatingWord and rating[1] from the Canadian rating; flags is 1 only
// when sim::IsRated holds.
void FillProgram(const sim::GuideEvent& e, DB_ProgramInfo* out) {
  *out = DB_ProgramInfo{};
  out->eventId = e.id;
  out->start = e.start;
  out->duration = e.duration;
  out->rating[0] = sim::UsRatingWord(e);
  out->rating[1] = e.canadianRating;
  out->flags = sim::IsRated(e) ? 1 : 0;
  sim::CopyCText(out->title, sizeof out->title, e.title);
  sim::CopyCText(out->description, sizeof out->description, e.description);
}

}  // namespace

int32_t DB_Insert_Scheduled_Data(int32_t id, const DB_ScheduleBlock* block, int32_t zero1, int32_t zero2,
                                 const char* channelName, const char* title, const char* description) {
  DB_ENTER("DB_Insert_Scheduled_Data",
           sim::Args(id, block ? block->timerId : -1, block ? block->tuner : -1, block ? block->major : -1,
                     block ? block->minor : -1, block ? block->duration : -1, zero1, zero2, channelName, title));
  // Ids must be positive, so every show sorts above the 0 that DB_Get_First_Scheduled_Show starts
  // after. Durations must be positive too.
  if (!block || id <= 0 || BadTimer(block->timerId, kCall) || block->duration <= 0) {
    kv::Log(std::string(kCall) + ": bad show " + std::to_string(id) + ", refused");
    return DB_ERR_INVALID_PARAM;
  }
  // Every reserved word of the block, and zero1 and zero2, must be zero; otherwise nothing is
  // stored.
  if (block->reserved11 || block->reserved12 || block->reserved23 || block->reserved24 || zero1 || zero2) {
    kv::Log(std::string(kCall) + ": reserved words are not zero, refused");
    return DB_ERR_INVALID_PARAM;
  }
  Show s;
  // An id already in use is a conflict and nothing is written.
  if (FindShow(*tv, id, &s)) return DB_ERR_CONFLICT;
  // Time overlap counts only when both the new show and the other show have timers that record. A
  // show already on the same timer id conflicts at any time. For example, a new show on a timer
  // switched off may share a slot with another, but never its timer id.
  const bool records = Records(*tv, block->timerId);
  for (const Show& other : Shows(*tv))
    if ((records && Overlaps(other.block, *block) && Records(*tv, other.block.timerId)) ||
        other.block.timerId == block->timerId) {
      kv::Log(std::string(kCall) + ": show " + std::to_string(id) + " overlaps show " + std::to_string(other.id));
      return DB_ERR_CONFLICT;
    }
  s.id = id;
  s.status = DB_SHOW_WAITING;
  s.block = *block;
  // A null text is stored as empty; each text is cut to its DB_*_MAX length.
  s.channel = std::string(channelName ? channelName : "").substr(0, DB_CHANNEL_NAME_MAX);
  s.title = std::string(title ? title : "").substr(0, DB_TITLE_MAX);
  s.description = std::string(description ? description : "").substr(0, DB_DESCRIPTION_MAX);
  return tv->SetState(SchedKey(id), Encode(s)) ? DB_OK : DB_ERR_FAILED;
}

int32_t DB_Get_ScheduledID(int32_t timerId, int32_t* id) {
  DB_ENTER("DB_Get_ScheduledID", sim::Args(timerId));
  DB_NEED(id);
  // Answers with the first show in id order that uses the timer.
  for (const Show& s : KeptShows(*tv))
    if (s.block.timerId == timerId) {
      *id = s.id;
      return DB_OK;
    }
  return DB_ERR_NOT_FOUND;
}

int32_t DB_Update_Scheduled_Show_Dayofweek(int32_t id, int32_t dayOfWeek) {
  DB_ENTER("DB_Update_Scheduled_Show_Dayofweek", sim::Args(id, dayOfWeek));
  return UpdateShow(*tv, id, kCall, [&](Show& s) { s.block.dayOfWeek = dayOfWeek; });
}

int32_t DB_Update_Scheduled_Show_Duration(int32_t id, int32_t minutes) {
  DB_ENTER("DB_Update_Scheduled_Show_Duration", sim::Args(id, minutes));
  // Refuses a duration of zero or less, as insertion does; the other setters check nothing beyond
  // the show's existence.
  if (minutes <= 0) return DB_ERR_INVALID_PARAM;
  return UpdateShow(*tv, id, kCall, [&](Show& s) { s.block.duration = minutes; });
}

int32_t DB_Update_Scheduled_Show_Starttime(int32_t id, int64_t ticks) {
  DB_ENTER("DB_Update_Scheduled_Show_Starttime", sim::Args(id, ticks));
  // Converts ticks to broken-down local time with sim::LocalFromTicks, the inverse of the
  // sim::LocalTicks that later comparisons use.
  return UpdateShow(*tv, id, kCall, [&](Show& s) { s.block.start = sim::LocalFromTicks(ticks); });
}

int32_t DB_Update_Scheduled_Show_TunerId(int32_t id, int32_t tuner) {
  DB_ENTER("DB_Update_Scheduled_Show_TunerId", sim::Args(id, tuner));
  return UpdateShow(*tv, id, kCall, [&](Show& s) { s.block.tuner = tuner; });
}

int32_t DB_Get_Scheduled_Show_Freq(int64_t ticks, int32_t major, int32_t minor, int32_t tuner, int32_t medium,
                                   DB_ScheduledFreq* out) {
  DB_ENTER("DB_Get_Scheduled_Show_Freq", sim::Args(ticks, major, minor, tuner, medium));
  DB_NEED(out);
  // tuner and medium are only logged. A match needs the same channel and exactly the same start
  // tick, and the first match in id order answers.
  for (const Show& s : Shows(*tv)) {
    if (s.block.major != major || s.block.minor != minor || sim::LocalTicks(s.block.start) != ticks) continue;
    *out = DB_ScheduledFreq{s.id,           s.block.timerId, s.status,         s.block.dayOfWeek,
                            s.block.repeat1, s.block.repeat2, s.block.repeat3, s.block.repeat4};
    return DB_OK;
  }
  return DB_ERR_NOT_FOUND;
}

// The first readable show with an id above `after`.
int32_t NextShow(const sim::Sim& tv, int32_t after, DB_ScheduledEntry* out) {
  // Uses the kept decoded list, already sorted by id and free of damaged entries, so no entry is
  // decoded here.
  const std::vector<Show>& shows = KeptShows(tv);
  const auto it =
      std::upper_bound(shows.begin(), shows.end(), after, [](int32_t id, const Show& s) { return id < s.id; });
  if (it == shows.end()) return DB_ERR_END_OF_LIST;
  Fill(*it, out);
  return DB_OK;
}

int32_t DB_Get_First_Scheduled_Show(DB_ScheduledEntry* out) {
  DB_ENTER("DB_Get_First_Scheduled_Show", "");
  DB_NEED(out);
  return NextShow(*tv, 0, out);
}

int32_t DB_Get_Scheduled_Show_Next(int32_t afterId, DB_ScheduledEntry* out) {
  DB_ENTER("DB_Get_Scheduled_Show_Next", sim::Args(afterId));
  DB_NEED(out);
  return NextShow(*tv, afterId, out);
}

int32_t DB_Delete_Scheduled_Event_Via_Starttime(const XPM_LocalTime* now) {
  DB_ENTER("DB_Delete_Scheduled_Event_Via_Starttime", "");
  DB_NEED(now);
  // Tick time of now, compared against each show's end time.
  const int64_t t = sim::LocalTicks(*now);
  // A one-time show that has ended goes, and its timer is free again:
  // checked in, and off in the set without days, so that its id is given out
  // again. A show still recording stays until its recorder stops.
  std::vector<std::string> gone;
  std::vector<int32_t> freed;
  for (const Show& s : Shows(*tv)) {
    // Skips shows still recording, shows not yet ended, and repeating shows. For example, a show
    // starting at tick 1000 for 30 minutes ends at 1000 + 1800 = 2800 and goes once now reaches
    // 2800.
    if (s.status == DB_SHOW_RECORDING || sim::LocalTicks(s.block.start) + int64_t{s.block.duration} * 60 > t ||
        !OneTime(*tv, s))
      continue;
    gone.push_back(SchedKey(s.id));
    gone.push_back(TimerKey(s.block.timerId));
    freed.push_back(s.block.timerId);
  }
  // When nothing has ended, the state is not written at all.
  if (gone.empty()) return DB_OK;
  // One UpdateState erases the show keys and the check-out flags together. If it fails, the set's
  // timers are left untouched.
  if (!tv->UpdateState({}, gone)) return DB_ERR_FAILED;
  // Each freed timer the set still holds is then switched off with no days, so Records treats it
  // as not recording; SetTimer's result is not checked.
  for (const int32_t id : freed) {
    XPM_TimerRecord timer;
    if (!TimerOf(*tv, id, &timer)) continue;
    timer.enabled = 0;
    timer.daysOfWeek = 0;
    int32_t words[sim::kTimerRecordWords];
    std::memcpy(words, &timer, sizeof words);
    tv->Tv().SetTimer(id, words, kCall);
  }
  return DB_OK;
}

int32_t DB_CheckIn_Timer(int32_t timerId) {
  DB_ENTER("DB_CheckIn_Timer", sim::Args(timerId));
  if (BadTimer(timerId, kCall)) return DB_ERR_INVALID_PARAM;
  // Erases the check-out flag; a timer that was not checked out is accepted as well.
  return tv->UpdateState({}, {TimerKey(timerId)}) ? DB_OK : DB_ERR_FAILED;
}

int32_t DB_CheckOut_Timer(int32_t timerId) {
  DB_ENTER("DB_CheckOut_Timer", sim::Args(timerId));
  if (BadTimer(timerId, kCall)) return DB_ERR_INVALID_PARAM;
  // A timer already checked out is refused, so one id is never handed to two callers.
  if (!tv->GetState(TimerKey(timerId)).empty()) return DB_ERR_CONFLICT;
  return tv->SetState(TimerKey(timerId), "1") ? DB_OK : DB_ERR_FAILED;
}

int32_t DB_Get_Timer_CheckedOut(int32_t timerId, int32_t* out) {
  DB_ENTER("DB_Get_Timer_CheckedOut", sim::Args(timerId));
  DB_NEED(out);
  if (BadTimer(timerId, kCall)) return DB_ERR_INVALID_PARAM;
  *out = tv->GetState(TimerKey(timerId)).empty() ? 0 : 1;
  return DB_OK;
}

int32_t XPM_Delete_Scheduled_Show(int32_t id) {
  DB_ENTER("XPM_Delete_Scheduled_Show", sim::Args(id));
  Show s;
  if (!FindShow(*tv, id, &s)) return DB_ERR_NOT_FOUND;
  // Erases only the show's key; its check-out flag and the set's timer stay as they are.
  return tv->UpdateState({}, {SchedKey(id)}) ? DB_OK : DB_ERR_FAILED;
}

int32_t XPM_Update_Scheduled_Show_Status(int32_t timerId, int32_t status) {
  DB_ENTER("XPM_Update_Scheduled_Show_Status", sim::Args(timerId, status));
  // Only the first show in id order on that timer gets the new status.
  for (const Show& s : Shows(*tv))
    if (s.block.timerId == timerId) return UpdateShow(*tv, s.id, kCall, [&](Show& x) { x.status = status; });
  // No scheduled show records on that timer (a recording started by hand):
  // there is nothing to mark.
  return DB_OK;
}

int32_t XPM_CheckIn_TimerId(int32_t timerId) {
  DB_ENTER("XPM_CheckIn_TimerId", sim::Args(timerId));
  if (BadTimer(timerId, kCall)) return DB_ERR_INVALID_PARAM;
  return tv->UpdateState({}, {TimerKey(timerId)}) ? DB_OK : DB_ERR_FAILED;
}

int32_t XPM_Check_Update_Scheduled_Data_Status(void) {
  DB_ENTER("XPM_Check_Update_Scheduled_Data_Status", "");
  // Answers DB_OK once DB_ENTER has passed, with no check of its own.
  return DB_OK;
}

int32_t DB_Get_First_Recorded_Show(DB_RecordedEntry* out) {
  DB_ENTER("DB_Get_First_Recorded_Show", "");
  DB_NEED(out);
  return Walk<DB_RecordedEntry>(*tv, kRec, 0, DecodeRecorded, [&](const DB_RecordedEntry& e) { *out = e; });
}

int32_t DB_Get_Recorded_Show_Next(int32_t afterId, DB_RecordedEntry* out) {
  DB_ENTER("DB_Get_Recorded_Show_Next", sim::Args(afterId));
  DB_NEED(out);
  return Walk<DB_RecordedEntry>(*tv, kRec, afterId, DecodeRecorded, [&](const DB_RecordedEntry& e) { *out = e; });
}

int32_t DB_Get_Recorded_Show_IDs(int32_t* ids, int32_t max, int32_t* count) {
  DB_ENTER("DB_Get_Recorded_Show_IDs", sim::Args(max));
  DB_NEED(count);
  // max 0 with null ids asks only for the count; a negative max, or a positive max without a
  // buffer, is refused.
  if (max < 0 || (max > 0 && !ids)) return DB_ERR_INVALID_PARAM;
  const std::vector<int32_t>& stored = Ids(*tv, kRec);
  // Copies at most max ids in ascending order, while count gets the full number stored. For
  // example, 7 stored with max 5 copies 5 and reports 7, which tells the caller the buffer was
  // short.
  std::copy_n(stored.begin(), std::min<size_t>(stored.size(), static_cast<size_t>(max)), ids);
  *count = static_cast<int32_t>(stored.size());
  return DB_OK;
}

int32_t DB_Get_Recorded_Show(int32_t id, DB_RecordedEntry* out) {
  DB_ENTER("DB_Get_Recorded_Show", sim::Args(id));
  DB_NEED(out);
  const std::string text = tv->GetState(RecKey(id));
  if (text.empty()) return DB_ERR_NOT_FOUND;
  // A damaged entry is logged and reported as not found.
  if (!DecodeRecorded(id, text, out)) {
    kv::Log("recording database: damaged entry " + RecKey(id) + ", skipped");
    return DB_ERR_NOT_FOUND;
  }
  return DB_OK;
}

int32_t XPM_Delete_Recorded_Show(int32_t id) {
  DB_ENTER("XPM_Delete_Recorded_Show", sim::Args(id));
  DB_RecordedEntry e;
  const std::string text = tv->GetState(RecKey(id));
  if (text.empty() || !DecodeRecorded(id, text, &e)) return DB_ERR_NOT_FOUND;
  // Status 1 marks a show still recording; its file and entry stay.
  if (e.status == 1) {
    kv::Log(std::string(kCall) + ": show " + std::to_string(id) + " is still recording, refused");
    return DB_ERR_CONFLICT;
  }
  std::error_code ec;
  // Removes the file at the path mapped by TargetPath first. A failed removal is ignored through
  // ec, and the entry is erased anyway.
  if (e.path[0]) std::filesystem::remove(tv->TargetPath(e.path), ec);
  return tv->UpdateState({}, {RecKey(id)}) ? DB_OK : DB_ERR_FAILED;
}

int32_t DB_Get_Program_Info(int32_t major, int32_t minor, int64_t time, int32_t tuner, int32_t medium,
                            DB_ProgramInfo* out) {
  DB_ENTER("DB_Get_Program_Info", sim::Args(major, minor, time, tuner, medium));
  DB_NEED(out);
  sim::GuideEvent e;
  // tuner and medium are only logged; the guide event at time on that channel answers.
  if (!sim::GuideEventAt(major, minor, time, &e)) return DB_ERR_NOT_FOUND;
  FillProgram(e, out);
  return DB_OK;
}

int32_t DB_Get_Program_Info_Next(int32_t major, int32_t minor, int64_t time, int32_t tuner, int32_t medium,
                                 DB_ProgramInfo* out) {
  DB_ENTER("DB_Get_Program_Info_Next", sim::Args(major, minor, time, tuner, medium));
  DB_NEED(out);
  // Takes the first event from sim::GuideEvents that starts at or after time, so an event already
  // running at time is passed over.
  for (const sim::GuideEvent& e : sim::GuideEvents(major, minor, time, 2))
    if (e.start >= time) {
      FillProgram(e, out);
      return DB_OK;
    }
  return DB_ERR_NOT_FOUND;
}

namespace sim {

int32_t AddRecordedShow(Sim& tv, const DB_RecordedEntry& entry, int32_t* id) {
  // Locks g_mutex directly instead of through DB_ENTER. std::mutex is not recursive, so these sim
  // functions must not be called while a DB_ call holds the lock.
  std::lock_guard<std::mutex> lock(g_mutex);
  int32_t next = 1;
  // The new id is one above the highest stored, or 1 when none is stored. For example, stored ids
  // 2 and 5 give 6; ids below the top are not reused.
  if (const std::vector<int32_t>& ids = Ids(tv, kRec); !ids.empty()) next = std::max(next, ids.back() + 1);
  if (!tv.SetState(RecKey(next), EncodeRecorded(entry))) return DB_ERR_FAILED;
  *id = next;
  return DB_OK;
}

void SetScheduledShowStatus(Sim& tv, int32_t timerId, int32_t status) {
  std::lock_guard<std::mutex> lock(g_mutex);
  // Sets the status on every show that uses the timer; UpdateShow's result is dropped.
  for (const Show& s : Shows(tv))
    if (s.block.timerId == timerId) UpdateShow(tv, s.id, "simulated recorder", [&](Show& x) { x.status = status; });
}

std::vector<DB_RecordedEntry> CloseCutRecordedShows(Sim& tv, const std::vector<int32_t>& recording) {
  std::lock_guard<std::mutex> lock(g_mutex);
  std::vector<DB_RecordedEntry> closed;
  std::map<std::string, std::string> set;
  for (const int32_t id : Ids(tv, kRec)) {
    DB_RecordedEntry e{};
    // Only entries with status 1 are considered; those whose id is still in recording keep it.
    if (!DecodeRecorded(id, tv.GetState(RecKey(id)), &e) || e.status != 1) continue;
    if (std::find(recording.begin(), recording.end(), id) != recording.end()) continue;
    e.status = 2;  // its length stays what was stored
    // All closed entries are written in one UpdateState. On failure, none are reported as closed.
    set[RecKey(id)] = EncodeRecorded(e);
    closed.push_back(e);
  }
  if (!set.empty() && !tv.UpdateState(set, {})) {
    kv::Log("recording database: the shows cut off while recording could not be closed");
    return {};
  }
  return closed;
}

std::vector<int32_t> SettleCutScheduledShows(Sim& tv, const std::vector<int32_t>& recording) {
  std::lock_guard<std::mutex> lock(g_mutex);
  std::vector<int32_t> settled;
  std::map<std::string, std::string> set;
  // Iterates by value over a copy, so changing s does not touch the kept list.
  for (Show s : Shows(tv)) {
    if (s.status != DB_SHOW_RECORDING ||
        std::find(recording.begin(), recording.end(), s.block.timerId) != recording.end())
      continue;
    // A show cut off while recording becomes DB_SHOW_DONE when it is one-time; a repeating show
    // goes back to waiting for its next day.
    s.status = OneTime(tv, s) ? DB_SHOW_DONE : DB_SHOW_WAITING;
    set[SchedKey(s.id)] = Encode(s);
    settled.push_back(s.id);
  }
  if (!set.empty() && !tv.UpdateState(set, {})) {
    kv::Log("recording database: the scheduled shows cut off while recording could not be settled");
    return {};
  }
  return settled;
}

void MoveScheduledShows(Sim& tv, const std::vector<int32_t>& timerIds, int64_t seconds) {
  std::lock_guard<std::mutex> lock(g_mutex);
  std::map<std::string, std::string> set;
  for (Show s : Shows(tv)) {
    if (std::find(timerIds.begin(), timerIds.end(), s.block.timerId) == timerIds.end()) continue;
    // MoveStart shifts the start by seconds and updates the day of the week along with it; only
    // shows whose timer id is in timerIds move.
    MoveStart(&s.block.start, &s.block.dayOfWeek, seconds);
    set[SchedKey(s.id)] = Encode(s);
  }
  // Every moved show is written in one UpdateState; a failure is only logged.
  if (!set.empty() && !tv.UpdateState(set, {}))
    kv::Log("recording database: the scheduled shows could not follow the clock");
}

int32_t FinishRecordedShow(Sim& tv, int32_t id, int32_t duration) {
  std::lock_guard<std::mutex> lock(g_mutex);
  DB_RecordedEntry e;
  const std::string text = tv.GetState(RecKey(id));
  if (text.empty() || !DecodeRecorded(id, text, &e)) return DB_ERR_NOT_FOUND;
  // Status 2 with the duration given; an absent or damaged entry reads as not found.
  e.status = 2;
  e.duration = duration;
  return tv.SetState(RecKey(id), EncodeRecorded(e)) ? DB_OK : DB_ERR_FAILED;
}

}  // namespace sim
