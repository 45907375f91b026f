// One screen in front: what happens when something arrives while a question
// waits for its answer or a software update runs.
//
// The set has one window for a question, and a question waiting for its
// answer ends only by that answer or its own time-out. Once an update runs,
// its screen stays in front until its result has been shown. Whatever
// arrives meanwhile is decided by the one table in FrontRule.cpp (what
// stands x what arrives); docs/architecture.md, "One screen in front",
// prints it.
//
// Every end of a waiting question writes one trace line,
//   question ends: <class> type <n> by <cause>
// with the cause `answer`, `time-out` or `time-out answer before <what>`;
// any other way it closes names itself (`replaced by <class>`, `ClearAll`),
// and none should be reachable.
#pragma once

#include <cstdint>
#include <string>

namespace kv {
struct Class;
}
namespace Primitives {
class KeyRoutingForm;
}

namespace NonMenuSystem::Front {

// What stands in front.
enum class Stands : uint8_t {
  Nothing,         // no question waits, no update runs
  TimerQuestion,   // "A timer recording of channel ... Start it now?" (confirm 64)
  UpdateQuestion,  // start the update found (confirm 6, 50); no time-out
  UpdateReminder,  // an update is available (confirm 49); no time-out
  MediaQuestion,   // "Open the media player?" (the same window)
  UpdateRunning,   // the update's check or the update itself, until its result
  UpdateResult,    // the notice of the check's or the update's result
  kCount
};

// What arrives.
enum class Arrives : uint8_t {
  Question,      // another question the set raises (the timer standby's, the 3D time limit's)
  UpdateFound,   // an update found on a medium, its reminder (confirm 6, 49, 50)
  TimerDue,      // a timer due, on either tuner (confirm 64)
  ThreeD,        // a 3D signal and its road (its notice, the 3D screens)
  UsbStick,      // a stick plugged: the media player's question
  Disk,          // a screen of the USB disk or the recorder
  Banner,        // the channel banner (a scan's result, a channel acquired)
  SleepWarning,  // the sleep timer's question (confirm 65)
  Notice,        // a notice, the volume and mute bars, the help bar
  UpdateStep,    // the update's own next screen (its check, its progress)
  Screen,        // any other screen an event opens
  Standby,       // the set goes to standby
  kCount
};

enum class Outcome : uint8_t {
  Opens,        // nothing in the way
  StandsApart,  // opens without the keys; what stands keeps them
  Waits,        // waits, and opens once what stands has gone
  Dropped,      // comes again by itself: dropped with a log line
  AnswerFirst,  // cannot wait: what stands is answered first as its
                // time-out would answer it (with a log line)
};

// The table.
Outcome Decide(Stands standing, Arrives arriving);

// What an open screen is in front, Nothing for any other.
Stands StandingOf(Primitives::KeyRoutingForm* form);
// The screens in front that hold every key but their answers: ClearAll
// spares them (the media player's question and the update's result let
// the viewer's other keys through, and go with what they open).
bool HoldsItsPlace(Stands s);
// What a screen of class `cls` opened with the state value `value` (a
// confirm or message type; 0 without one) is as an arrival.
Arrives ArrivalOf(const kv::Class* cls, int32_t value);

// The open screen in front (the newest), or null.
Primitives::KeyRoutingForm* FrontScreen();

// Names for log lines.
const char* NameOf(Stands s);
const char* NameOf(Arrives a);

// The question waiting for its answer, when the screen in front is one.
// Asks it to end as its time-out would, before `what` (which cannot wait):
// a log line and the question's trace say so. False when nothing waits.
bool AnswerFrontBefore(const std::string& what);

// The trace line of a question's end.
void TraceQuestionEnd(const Primitives::KeyRoutingForm* question, int32_t type, const std::string& cause);

}  // namespace NonMenuSystem::Front
