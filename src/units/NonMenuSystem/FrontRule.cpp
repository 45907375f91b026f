#include "units/NonMenuSystem/FrontRule.h"

#include <array>
#include <string_view>

#include "runtime/auto_object.h"
#include "runtime/trace.h"
#include "units/Constants/ConfirmTypes.h"
#include "units/Constants/MessageTypes.h"
#include "units/NonMenuSystem/ConfirmOptionDialog.h"
#include "units/NonMenuSystem/DirectMessageBar.h"
#include "units/NonMenuSystem/HelpBar.h"
#include "units/NonMenuSystem/InfoBanner.h"
#include "units/NonMenuSystem/VolumeMuteBar.h"
#include "units/WidgetManager/WidgetManager.h"
#include "units/WinIDs/WinIDs.h"

namespace NonMenuSystem::Front {

namespace {

constexpr auto kStands = static_cast<size_t>(Stands::kCount);
constexpr auto kArrives = static_cast<size_t>(Arrives::kCount);

constexpr Outcome O = Outcome::Opens;
constexpr Outcome A = Outcome::StandsApart;
constexpr Outcome W = Outcome::Waits;
constexpr Outcome D = Outcome::Dropped;
constexpr Outcome F = Outcome::AnswerFirst;

// What stands (rows) x what arrives (columns). The reasons, row by row:
// - a question waits for its answer: another question, a screen of an event
//   wait and come after it; a notice stands apart at its own place without
//   the keys; the channel banner comes again with Info and is dropped.
//   Standby cannot wait: the question is answered as its time-out would.
// - the timer's question ends within its 15 s: a second timer due (on the
//   other tuner) and the sleep warning wait for it. The update questions, the
//   reminder (no time-out) and the media player's question (a minute) would
//   hold them too long: a timer due and the sleep warning cannot wait, the
//   question is answered as its time-out would (unanswered; the set raises
//   the update again, the stick can be opened from the menu). The same
//   update found again over its own question is dropped; a newer stick's
//   question answers the older one's as unanswered.
// - the media player's question and the update's result notice let the
//   viewer's other keys through: what those keys open opens as before; only
//   what the set raises (a question, an update found, a stick; over the
//   update's result the 3D road too, whose notice would replace it) waits.
// - a running update (or its check) stays until its result shows: an update
//   found meanwhile is the one that runs and is dropped; a stick's question
//   is refused while the update runs and comes when the stick comes again;
//   its own next step replaces it.
// A screen that would stand apart on the layer of the screen in front would
// replace it (one screen per layer): it waits instead (NonMenuSystem.cpp).
//
//                        Quest Update Timer 3D  Stick Disk Banner Sleep Notice Step Screen Standby
constexpr std::array<std::array<Outcome, kArrives>, kStands> kTable{{
    /* Nothing        */ {{O, O, O, O, O, O, O, O, O, O, O, O}},
    /* TimerQuestion  */ {{W, W, W, W, W, W, D, W, A, W, W, F}},
    /* UpdateQuestion */ {{W, D, F, W, W, W, D, F, A, O, W, F}},
    /* UpdateReminder */ {{W, W, F, W, W, W, D, F, A, O, W, F}},
    /* MediaQuestion  */ {{W, W, F, O, F, O, O, F, O, O, O, F}},
    /* UpdateRunning  */ {{W, D, W, W, D, W, D, W, A, O, W, F}},
    /* UpdateResult   */ {{W, W, F, W, W, O, O, F, O, O, O, O}},
}};

WidgetManager::WidgetManager* Manager() {
  return kv::GetAutoObject<WidgetManager::WidgetManager>(MainApp::WidgetManager);
}

bool StartsWith(const kv::Class* cls, std::string_view prefix) {
  return cls && std::string_view(cls->name).substr(0, prefix.size()) == prefix;
}

bool IsUpdateQuestionType(int32_t type) {
  return type == Constants::ConfirmTypeStartUpdate || type == Constants::ConfirmTypeUpdateAvailable;
}

bool IsUpdateResult(int32_t type) {
  switch (type) {
    case Constants::DirectMsgTypeNoUpgradeAvailable:
    case Constants::DirectMsgTypeUpgradeWarning:
    case Constants::DirectMsgTypeUpgradeError:
    case Constants::DirectMsgTypeNetworkUpgradeComplete:
    case Constants::DirectMsgTypeUSBUpgradeComplete:
    case Constants::DirectMsgTypeNetworkUnavailable:
      return true;
    default:
      return false;
  }
}

}  // namespace

Outcome Decide(Stands standing, Arrives arriving) {
  return kTable[static_cast<size_t>(standing)][static_cast<size_t>(arriving)];
}

Stands StandingOf(Primitives::KeyRoutingForm* form) {
  if (!form || !form->IsOpen()) return Stands::Nothing;
  if (auto* q = kv::Cast<ConfirmMultiOptionDialog>(form)) {
    if (q->ConfirmType == Constants::ConfirmTypeTimerRecordWarning) return Stands::TimerQuestion;
    if (IsUpdateQuestionType(q->ConfirmType)) return Stands::UpdateQuestion;
    if (q->ConfirmType == Constants::ConfirmTypeUpdateReminder) return Stands::UpdateReminder;
    return Stands::Nothing;
  }
  if (form->KvClass() == KV_LATE_CLASS("MediaPlayer::MediaPlayerOpenConfirmDialog")) return Stands::MediaQuestion;
  if (form->WinID == WinIDs::WIN_ID_UBN_Updating || form->WinID == WinIDs::WIN_ID_UBN_Message)
    return Stands::UpdateRunning;
  if (auto* bar = kv::Cast<DirectMessageBar>(form); bar && IsUpdateResult(bar->MessageType)) return Stands::UpdateResult;
  return Stands::Nothing;
}

Arrives ArrivalOf(const kv::Class* cls, int32_t value) {
  if (!cls) return Arrives::Screen;
  if (cls->Is(&ConfirmMultiOptionDialog::StaticClass())) {
    if (value == Constants::ConfirmTypeTimerRecordWarning) return Arrives::TimerDue;
    if (IsUpdateQuestionType(value) || value == Constants::ConfirmTypeUpdateReminder) return Arrives::UpdateFound;
    if (value == Constants::ConfirmTypeRecordSleepWarning) return Arrives::SleepWarning;
    // The set's own questions; the others (a reset, a delete, a recording)
    // come from the viewer's keys, as any screen.
    if (value == Constants::ConfirmTypeTimerStandby || value == Constants::ConfirmType3DTimerExpire)
      return Arrives::Question;
    return Arrives::Screen;
  }
  if (cls == KV_LATE_CLASS("MediaPlayer::MediaPlayerOpenConfirmDialog")) return Arrives::UsbStick;
  if (cls->Is(&DirectMessageBar::StaticClass()))
    return value == Constants::DirectMsgType3DSignalDetected ? Arrives::ThreeD : Arrives::Notice;
  if (cls->Is(&InfoBanner::StaticClass())) return Arrives::Banner;
  if (cls->Is(&HelpBar::StaticClass()) || cls->Is(&VolumeMuteBar::StaticClass())) return Arrives::Notice;
  if (StartsWith(cls, "ThreeD::")) return Arrives::ThreeD;
  if (StartsWith(cls, "Update::")) return Arrives::UpdateStep;
  if (StartsWith(cls, "Record::")) return Arrives::Disk;
  return Arrives::Screen;
}

Primitives::KeyRoutingForm* FrontScreen() {
  WidgetManager::WidgetManager* wm = Manager();
  if (!wm) return nullptr;
  const auto forms = wm->Snapshot();
  for (auto it = forms.rbegin(); it != forms.rend(); ++it) {
    auto* form = kv::Cast<Primitives::KeyRoutingForm>(*it);
    if (StandingOf(form) != Stands::Nothing) return form;
  }
  return nullptr;
}

bool HoldsItsPlace(Stands s) {
  return s == Stands::TimerQuestion || s == Stands::UpdateQuestion || s == Stands::UpdateReminder ||
         s == Stands::UpdateRunning;
}

const char* NameOf(Stands s) {
  static constexpr std::array<const char*, kStands> kNames{
      "nothing",         "the timer's question", "the update's question", "the update's reminder",
      "the media player's question", "the running update", "the update's result"};
  return kNames[static_cast<size_t>(s)];
}

const char* NameOf(Arrives a) {
  static constexpr std::array<const char*, kArrives> kNames{
      "a question",   "an update found", "a timer due", "the 3D signal's screen", "a stick's question",
      "a disk's screen", "the channel banner", "the sleep warning", "a notice", "the update's next step",
      "a screen", "standby"};
  return kNames[static_cast<size_t>(a)];
}

bool AnswerFrontBefore(const std::string& what) {
  Primitives::KeyRoutingForm* front = FrontScreen();
  if (!front) return false;
  const Stands standing = StandingOf(front);
  if (auto* question = kv::Cast<ConfirmOptionDialog>(front)) {
    kv::Log(std::string("NonMenuSystem: ") + NameOf(standing) + " is answered as its time-out would, before " + what);
    question->AnswerAsTimeOut(what);
  } else {
    // The update's result, or the running update as the set goes off.
    kv::Log(std::string("NonMenuSystem: ") + NameOf(standing) + " closes before " + what);
    front->Close();
  }
  return true;
}

void TraceQuestionEnd(const Primitives::KeyRoutingForm* question, int32_t type, const std::string& cause) {
  kv::Trace("question ends: %$ type %i by %s", {question->KvClass(), type, cause.c_str()});
}

}  // namespace NonMenuSystem::Front
