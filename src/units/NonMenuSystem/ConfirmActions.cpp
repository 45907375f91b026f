// The confirm types of NonMenuSystem::ConfirmMultiOptionDialog (its
// question, its Yes and No actions and the states it leads to) and the
// actions themselves.
#include <array>
#include <string>

#include "runtime/auto_object.h"
#include "runtime/text.h"
#include "runtime/trace.h"
#include "strings/NonMenuSystem.h"
#include "strings/SkinBinWrapper.h"
#include "strings/Strings.h"
#include "units/Agent/MessageAgent.h"
#include "units/Bitmaps/Bitmaps.h"
#include "units/Constants/ConfirmTypes.h"
#include "units/Constants/Constants.h"
#include "units/Constants/MessageTypes.h"
#include "units/Core/Group.h"
#include "units/Events/XPM_EVENT_FACTORY_RESET.h"
#include "units/Events/XPM_EVENT_STANDBY.h"
#include "units/NonMenuSystem/ConfirmOptionDialog.h"
#include "units/NonMenuSystem/LiveContext.h"
#include "units/NonMenuSystem/NonMenuSystem.h"
#include "units/OptionDatabase/OptionData.h"
#include "units/OptionDatabase/OptionDatabase.h"
#include "units/PersistentData/PersistentData.h"
#include "units/Resources/Resources.h"
#include "units/SkinBin/Wrapper.h"
#include "units/Structures/Message.h"
#include "units/Structures/TimerData.h"
#include "units/Structures/VirtualChannel.h"
#include "units/WidgetManager/WidgetManager.h"
#include "units/WinIDs/WinIDs.h"

namespace NonMenuSystem {

namespace {

using namespace Constants;
using namespace Strings;

// Layer given to the record confirmations that set one.
constexpr int32_t kRecordLayer = 128;
// Time-outs: the long one is for the 3D timer and the timer-standby confirmations, the short one
// for the timer-record and sleep warnings.
constexpr int32_t kLongTimeOut = 60000;
constexpr int32_t kTimerWarningTimeOut = 15000;
// The option of the picture position that its reset returns to choice 0.
constexpr int32_t kPicturePositionOption = 0x1000015;
// Value written to each auto-input key by ResetAutoInputSlot.
constexpr int32_t kAutoInputReset = -1;
// Value that ResetChBrowserSlot stores for the channel-browser lists key.
constexpr int32_t kChannelBrowserDefault = 111;
// The standby reason of going to sleep after stopping every recording.
constexpr int32_t kSleepStandbyReason = 5;

// The picture-mode names, by video preset 0 to 7.
constexpr std::array<const kv::MultiTextId*, 8> kPictureModes{&SID_GLOWSYNC, &SID_SPORTS, &SID_STANDARD,
                                                              &SID_MOVIE_1,  &SID_MOVIE_2, &SID_STORE,
                                                              &SID_GAME,     &SID_PC};

// Shorthands for a localized string and for concatenation, used to build the warning texts.
kv::String Text(const kv::MultiTextId& id) { return kv::GetVariantOfString(id); }
kv::String Cat(const kv::String& a, const kv::String& b) { return kv::ConcatString(a, b); }

::Wrapper::Wrapper* W() { return kv::GetAutoObject<::Wrapper::Wrapper>(MainApp::Wrapper); }
// May return null, so every action that uses it checks for null first.
SkinBin::Wrapper* Skin() { return Live::Skin(); }
PersistentData::PersistentData* Store() {
  return kv::GetAutoObject<PersistentData::PersistentData>(MainApp::PersistentData);
}

// Broadcasts a message through the MessageAgent; value defaults to -1.
void SendToAll(int32_t code, int32_t value = -1) {
  auto* msg = kv::New<Structures::Message>();
  msg->Initialize(code, nullptr, value);
  kv::GetAutoObject<Agent::MessageAgent>(MainApp::MessageAgent)->Dispatch(msg);
}

void SendTo(const kv::Class* target, int32_t code, int32_t value = -1) {
  if (!target) return;  // the receiver does not exist yet: nothing is sent
  auto* msg = kv::New<Structures::Message>();
  msg->Initialize(code, nullptr, value);
  kv::GetAutoObject<Agent::MessageAgent>(MainApp::MessageAgent)->DispatchTo(msg, target);
}

// Switches the test pattern and the white-balance window off when on.
void TestPatternAndWindowOff(SkinBin::Wrapper* s) {
  // Each setting is written only when it is not already 0.
  if (s->OnGetTestPattern() != 0) s->OnSetTestPattern(0);
  if (s->OnGetWB_WindowDisplay() != 0) s->OnSetWB_WindowDisplay(0);
}

// Replaces only the first occurrence of mark; text without mark is returned unchanged. Example:
// "ab#cd" with mark "#" and by "7" gives at = 2 and the result "ab7cd".
kv::String ReplacePlaceholder(const kv::String& text, const kv::String& mark, const kv::String& by) {
  const int32_t at = kv::StringFind(text, mark, 0);
  if (at < 0) return text;
  return Cat(Cat(kv::StringMiddle(text, 0, at), by), kv::StringMiddle(text, at + mark.Length(), text.Length()));
}

}  // namespace

// --- The table ---------------------------------------------------------------------------

void ConfirmMultiOptionDialog::SetTexts(const kv::String& caption, const kv::String& warning) {
  // An empty caption also switches the caption off.
  OnSetHasCaption(!caption.Empty());
  OnSetCaption(caption);
  OnSetWarningInfo(warning);
}

// Record confirmations lead nowhere: both states are cleared and the shortcut flag is dropped.
// Unless keepFocus is set, Yes takes focus.
void ConfirmMultiOptionDialog::SetRecordRow(const kv::String& caption, const kv::String& warning, bool keepFocus) {
  SetTexts(caption, warning);
  OnSetYesButtonLabel(Text(SID_YES));
  OnSetNoButtonLabel(Text(SID_NO));
  IsShortcut = false;
  PrevState = nullptr;
  NextState = nullptr;
  if (!keepFocus) OnSetFocus(&yes_);
}

// The base class runs first, then each type sets its texts, its Yes and No actions, and its
// states.
void ConfirmMultiOptionDialog::OnSetConfirmType(int32_t type) {
  ConfirmOptionDialog::OnSetConfirmType(type);
  kv::Trace("%s%i", {kv::LoadString(T_CONFIRM_TYPE), type});
  // A reset that returns to the page that opened it.
  auto back = [this](Action yes) {
    OnYesSlot = Make(yes);
    NextState = PrevState;
  };
  // A step of a software update: the set asks it (an update found, the
  // reminder, a check's answer), not a menu page, so Yes leads on to the
  // next step instead of back to a page, and only an answer ends it.
  auto update = [this](const kv::Class* next) {
    // Also empties the time-out slot of the update steps.
    NextState = next;
    IsShortcut = false;
    OnTimeOut = kv::Slot();
  };
  auto rec = [this](const kv::MultiTextId& caption, const kv::MultiTextId& warning, Action yes, bool keepFocus) {
    SetRecordRow(Text(caption), Text(warning), keepFocus);
    OnYesSlot = Make(yes);
  };
  SkinBin::Wrapper* skin = Skin();
  switch (type) {
    case ConfirmTypeQuickSetup:
      SetTexts(Text(SID_QUICK_SETUP), Text(SID_CHANGE_SETUP_WARNING));
      PrevState = KV_LATE_CLASS("MenuSystem::SetupMenu");
      // When a PIN exists, Yes runs no action of its own and leads to the PIN dialog; otherwise
      // Yes restarts the initial setup and leads nowhere.
      if (skin && skin->IsPinExisting()) {
        OnYesSlot = kv::Slot();
        NextState = KV_LATE_CLASS("NonMenuSystem::EnterPinDialog");
      } else {
        OnYesSlot = Make(&ConfirmMultiOptionDialog::StartQuickSetup);
        NextState = nullptr;
      }
      break;
    case ConfirmTypeNetflixDeactivation:
      SetTexts(Text(SID_DEACTIVATION), Text(SID_NETFLIX_DEACTIV_MESG));
      back(&ConfirmMultiOptionDialog::DeactivateNetAppSlot);
      break;
    case ConfirmType3DTimerExpire: {
      // The period Continue grants: what is left of a running one, else a new one.
      int32_t minutes = skin ? skin->OnGetRemain3DTime() : 0;
      if (minutes <= 0 && skin) minutes = skin->ThreeDLockPeriod();
      SetTexts(kv::String(), ReplacePlaceholder(Text(SID_3D_TIMER_LOCK_WARNING), kv::LoadString(REMAIN_3D_PLACEHOLDER),
                                                kv::NewStringInt(minutes, 0)));
      OnYesSlot = Make(&ConfirmMultiOptionDialog::Continue3DSlot);
      OnNoSlot = Make(&ConfirmMultiOptionDialog::Abort3DSlot);
      PrevState = KV_LATE_CLASS("ThreeD::DisplayMode");
      OnSetTimeOutValue(kLongTimeOut);
      break;
    }
    case ConfirmTypeVuduDeactivation:
      SetTexts(Text(SID_VUDU_DEACTIVATION), Text(SID_VUDU_DEACTIVATION_MSG));
      back(&ConfirmMultiOptionDialog::DeactivateNetAppSlot);
      break;
    case ConfirmTypeStartUpdate:
      SetTexts(kv::String(), Text(SID_SWU_CONFIRM_UPGRADE_START));
      OnYesSlot = Make(&ConfirmMultiOptionDialog::CorfirmUpdate);
      OnNoSlot = Make(&ConfirmMultiOptionDialog::USBUpdateAbort);
      update(KV_LATE_CLASS("Update::UpdatingDialog"));
      break;
    case ConfirmTypeResetAllPictureSettings: back(&ConfirmMultiOptionDialog::ResetAllPictureSettingsSlot); break;
    case ConfirmTypeResetAdvancedPictureSettings: back(&ConfirmMultiOptionDialog::ResetAdvancedPictureSettingsSlot); break;
    case ConfirmTypeResetExpertPictureSettings: back(&ConfirmMultiOptionDialog::ResetExpertPictureSettingsSlot); break;
    case ConfirmTypeResetColorTemperature: back(&ConfirmMultiOptionDialog::ResetColorTemperatureSlot); break;
    case ConfirmTypeCopyToAllInputs: {
      // A preset outside 0..7, or a missing skin, appends an empty mode name or the first one.
      const int32_t preset = skin ? skin->OnGetVideoPreset() : 0;
      const kv::String mode =
          preset >= 0 && preset < static_cast<int32_t>(kPictureModes.size()) ? Text(*kPictureModes[preset]) : kv::String();
      SetTexts(Text(SID_WB_COPY_SETTINGS), Cat(Text(SID_WB_COPY_INFO_MSG), mode));
      back(&ConfirmMultiOptionDialog::CopyToAllInputsSlot);
      break;
    }
    case ConfirmTypeResetBaseColorSettings: back(&ConfirmMultiOptionDialog::ResetBaseColorSettingsSlot); break;
    case ConfirmTypeResetAll:
      SetTexts(Text(SID_RESET_TV), Text(SID_RESET_MESSAGE));
      OnYesSlot = Make(&ConfirmMultiOptionDialog::ResetAllSlot);
      PrevState = KV_LATE_CLASS("MenuSystem::VidiSettingsMenu");
      break;
    case ConfirmTypeDeletePin:
      SetTexts(Text(SID_DELETE_PIN), Text(SID_PIN_DELETE_CONFIRM));
      OnYesSlot = Make(&ConfirmMultiOptionDialog::DeletePinSlot);
      NextState = KV_LATE_CLASS("MenuSystem::PreferencesMenu");
      break;
    case ConfirmTypeResetRating: back(&ConfirmMultiOptionDialog::ResetRatingSlot); break;
    case ConfirmTypeDelete3DPin:
      SetTexts(Text(SID_3D_PIN), Text(SID_PIN_DELETE_CONFIRM));
      OnYesSlot = Make(&ConfirmMultiOptionDialog::Delete3DPinSlot);
      NextState = KV_LATE_CLASS("ThreeD::ThreeDMenu");
      break;
    case ConfirmTypeResetAutoInput: back(&ConfirmMultiOptionDialog::ResetAutoInputSlot); break;
    case ConfirmTypeResetRRT: back(&ConfirmMultiOptionDialog::ResetRRTSlot); break;
    case ConfirmTypeResetChBrowser: back(&ConfirmMultiOptionDialog::ResetChBrowserSlot); break;
    case ConfirmTypeResetDigitalCC: back(&ConfirmMultiOptionDialog::ResetDigitalCC); break;
    case ConfirmTypeResetPicturePosition: back(&ConfirmMultiOptionDialog::ResetPicturePosition); break;
    case ConfirmTypeResetPCSettings: back(&ConfirmMultiOptionDialog::ResetPCSettings); break;
    case ConfirmTypeResetYahoo:
      SetTexts(Text(SID_RESET_YAHOO), Text(SID_RESET_YAHOO_CONFIRMATION));
      OnYesSlot = Make(&ConfirmMultiOptionDialog::DeactivateNetAppSlot);
      break;
    case ConfirmTypeUpdateReminder:
      SetTexts(kv::String(), Text(SID_SWU_AVAILABLE_MSG_1));
      update(KV_LATE_CLASS("Update::CheckingMessage"));
      break;
    case ConfirmTypeUpdateAvailable:
      SetTexts(kv::String(), Text(SID_SWU_AVAILABLE_MSG_2));
      OnNoSlot = Make(&ConfirmMultiOptionDialog::USBUpdateAbort);
      // Yes leads to this dialog's own class again.
      update(&StaticClass());
      break;
    case ConfirmTypeResetAudio: back(&ConfirmMultiOptionDialog::ResetAudioSlot); break;
    case ConfirmTypeResetCCSettings: back(&ConfirmMultiOptionDialog::ResetCCSettings); break;
    case ConfirmTypeResetLocks: back(&ConfirmMultiOptionDialog::ResetLocksSlot); break;
    case ConfirmTypeResetScreenSaver: back(&ConfirmMultiOptionDialog::ResetScreenSaver); break;
    case ConfirmTypeStartRecord:
      rec(REC_CAPTION_55, REC_WARNING_55, &ConfirmMultiOptionDialog::StartRecord, false);
      PrevState = KV_LATE_CLASS("Record::RecordOptionsDialog");
      Layer = kRecordLayer;
      // Opened over the full EPG, the dialog takes the media quick-menu frame.
      if (kv::GetAutoObject<WidgetManager::WidgetManager>(MainApp::WidgetManager)->FindForm(WinIDs::WIN_ID_FullEPGDialog))
        frame_.OnSetBitmap(Resources::LoadResource(Bitmaps::MediaQuickMenuBg));
      break;
    case ConfirmTypeStopRecord: rec(REC_CAPTION_56, REC_WARNING_56, &ConfirmMultiOptionDialog::StopRecord, false); break;
    case ConfirmTypeStartTimeshift: rec(REC_CAPTION_57, REC_WARNING_57, &ConfirmMultiOptionDialog::StartTimeshift, false); break;
    case ConfirmTypeStopTimeshift: rec(REC_CAPTION_58, REC_WARNING_58, &ConfirmMultiOptionDialog::StopTimeshift, false); break;
    case ConfirmTypeDeleteMovieFile: rec(REC_CAPTION_59, REC_WARNING_59, &ConfirmMultiOptionDialog::DeleteMovieFile, true); break;
    case ConfirmTypeResetScaleWindow: back(&ConfirmMultiOptionDialog::ResetScaleWindow); break;
    case ConfirmTypeDeleteRecordedShow:
      rec(REC_CAPTION_61, REC_WARNING_61, &ConfirmMultiOptionDialog::DeleteRecordedShow, true);
      Layer = kRecordLayer;
      break;
    case ConfirmTypeDeleteScheduledRecord:
      rec(REC_CAPTION_62, REC_WARNING_62, &ConfirmMultiOptionDialog::DeleteScheduledRecord, true);
      Layer = kRecordLayer;
      break;
    case ConfirmTypeTimerStandby:
      // Yes and the time-out both put the set into standby.
      rec(REC_CAPTION_63, REC_WARNING_63, &ConfirmMultiOptionDialog::StandbyByTimerExpired, false);
      OnSetTimeOutValue(kLongTimeOut);
      OnTimeOut = Make(&ConfirmMultiOptionDialog::StandbyByTimerExpired);
      break;
    case ConfirmTypeTimerRecordWarning: {
      // Builds the text as A + major + separator + minor + B + tuner number + C. The tuner number
      // is 2 when the timer has a Source, otherwise 1. With no active timer the channel part is
      // left out and the tuner number is 1.
      Structures::TimerData* timer = W()->ActiveTimer.get();
      kv::String warning = Text(REC_WARNING_64_A);
      if (timer)
        warning = Cat(Cat(Cat(warning, kv::NewStringInt(timer->ChannelMajor, 0)), kv::LoadString(CHANNEL_SEPARATOR)),
                      kv::NewStringInt(timer->ChannelMinor, 0));
      warning = Cat(Cat(Cat(warning, Text(REC_WARNING_64_B)), kv::NewStringInt(timer && timer->Source ? 2 : 1, 0)),
                    Text(REC_WARNING_64_C));
      SetRecordRow(Text(REC_CAPTION_64), warning, false);
      OnYesSlot = Make(&ConfirmMultiOptionDialog::StartTimerRecord);
      OnNoSlot = Make(&ConfirmMultiOptionDialog::CancelTimerRecordAndClose);
      OnSetTimeOutValue(kTimerWarningTimeOut);
      // In this warning, letting the time-out run starts the recording, while No cancels it.
      OnTimeOut = Make(&ConfirmMultiOptionDialog::StartTimerRecordAndClose);
      break;
    }
    case ConfirmTypeRecordSleepWarning:
      rec(REC_CAPTION_65, REC_WARNING_65, &ConfirmMultiOptionDialog::StopAllRecordAndSleep, false);
      OnSetTimeOutValue(kTimerWarningTimeOut);
      // A time-out here does the same as Yes.
      OnTimeOut = Make(&ConfirmMultiOptionDialog::StopAllRecordAndSleep);
      break;
    default:
      // The types without a row (7 to 16, 23 to 32, 44 to 48, 66 and up) keep the constructed dialog.
      break;
  }
}

// --- Helpers -------------------------------------------------------------------------------------

void ConfirmMultiOptionDialog::SettingsChanged() { SendToAll(Constants::MSG_OPTION_CHANGE); }

// An empty path means no USB update path is stored.
kv::String ConfirmMultiOptionDialog::UpdatePath() { return Store()->GetString(KEY_UPDATE_PATH); }

void ConfirmMultiOptionDialog::RemoveUpdatePath() { Store()->RemoveString(KEY_UPDATE_PATH); }

// --- The actions ---------------------------------------------------------------------------------

void ConfirmMultiOptionDialog::StartQuickSetup(kv::Object*) {
  // Sent only if the Standby class is registered; otherwise SendTo sends nothing.
  SendTo(KV_LATE_CLASS("MainApp::Standby"), Constants::MSG_RESTART_INITIAL_SETUP);
}

void ConfirmMultiOptionDialog::DeactivateNetAppSlot(kv::Object*) {
  SkinBin::Wrapper* s = Skin();
  // Netflix and Vudu are deactivated at once with indexes 0 and 1.
  switch (ConfirmType) {
    case ConfirmTypeNetflixDeactivation:
      if (s) s->DeactivateNetworkApp(0);
      break;
    case ConfirmTypeVuduDeactivation:
      if (s) s->DeactivateNetworkApp(1);
      break;
    case ConfirmTypeResetYahoo:
      // The Yahoo reset first closes all forms and asks for the please-wait message. The
      // deactivation itself runs later from the idle signal, not inside this slot.
      ClearAll();
      SendTo(&::NonMenuSystem::NonMenuSystem::StaticClass(), Constants::MSG_SHOW_MESSAGE, DirectMsgTypePleaseWait);
      kv::IdleSignal(Make(&ConfirmMultiOptionDialog::ResetYahoo));
      break;
    default:
      break;
  }
}

void ConfirmMultiOptionDialog::ResetYahoo(kv::Object*) {
  // Index 3 is deactivated, then ClearAll runs again once the deactivation has finished.
  if (SkinBin::Wrapper* s = Skin()) s->DeactivateNetworkApp(3);
  ClearAll();
}

void ConfirmMultiOptionDialog::Continue3DSlot(kv::Object*) {
  SkinBin::Wrapper* s = Skin();
  // With the 3D timer lock on, Continue asks for the PIN; otherwise it restarts the 3D lock timer
  // when that timer is enabled.
  if (s && s->OnGetThreeDTimerLock()) {
    NextState = KV_LATE_CLASS("NonMenuSystem::EnterPinDialog");
  } else {
    NextState = nullptr;
    if (s && s->OnGetThreeD_EnableTimer()) s->Start3DLockTimer();
  }
}

// Ends 3D by zeroing the remaining time and switching to 2D, then returns to the previous state
// itself.
void ConfirmMultiOptionDialog::Abort3DSlot(kv::Object*) {
  if (SkinBin::Wrapper* s = Skin()) {
    s->Remain3DTime = 0;
    s->Setup3D.SwitchTo2DState(true);
  }
  EnterPrevState();
}

void ConfirmMultiOptionDialog::CorfirmUpdate(kv::Object*) {
  SkinBin::Wrapper* s = Skin();
  if (!s) return;
  const kv::String path = UpdatePath();
  // With no stored path, the update that was already found is confirmed; with a path, an update
  // check starts from it.
  if (path.Empty())
    s->ConfirmUpdate();
  else
    s->StartUpdateCheck(0, path);
}

void ConfirmMultiOptionDialog::USBUpdateAbort(kv::Object*) {
  SkinBin::Wrapper* s = Skin();
  // Only an update that has no stored path is cancelled in the wrapper. The path is removed in
  // every case.
  if (s && UpdatePath().Empty()) s->CancelUpdate();
  RemoveUpdatePath();
  ClearAll();
}

void ConfirmMultiOptionDialog::ResetAllPictureSettingsSlot(kv::Object*) {
  SkinBin::Wrapper* s = Skin();
  if (!s) return;
  // The glow-sync thread is stopped during the reset and restarted at the end only if the reset
  // leaves the auto-brightness sensor on.
  s->StopGlowSyncThread();
  s->ResetVideo();
  s->WB_Reset();
  s->ResetBacklightAdjustment();
  s->ResetTintForge();
  for (kv::TextId group : {SkinBinWrapper::GROUP_BASIC_PICTURE, SkinBinWrapper::GROUP_ADVANCED_PICTURE,
                           SkinBinWrapper::GROUP_COLOR})
    s->SetOptionChange(group, false);
  TestPatternAndWindowOff(s);
  if (s->OnGetAutoBrightnessSensor()) s->StartGlowSyncThread();
  SettingsChanged();
}

void ConfirmMultiOptionDialog::ResetAdvancedPictureSettingsSlot(kv::Object*) {
  SkinBin::Wrapper* s = Skin();
  if (!s) return;
  const int32_t p = s->OnGetVideoPreset();
  // The source is taken before anything is reset; while a test pattern shows, the source from
  // before the pattern is used.
  const int32_t source = s->OnGetTestPattern() != 0 ? s->TestPatternPrevSource : s->GetCurrentSource(0);
  const int32_t st = s->GetSourceType(source);
  const int32_t t = s->OnGetSeriesType();
  // 1. The common part.
  s->StopGlowSyncThread();
  s->OnSetColorManager(0);
  s->ResetTintForge();
  s->ResetBacklightAdjustment();
  s->OnSetStaticGamma(0);
  // 2. Light sensor and Lumiflux.
  if (p == 0) {
    s->OnSetLumiflux(1);
  } else {
    s->OnSetAutoBrightnessSensor(0);
    s->OnSetLumiflux(p == 3 || p == 7 ? 0 : 1);
  }
  // 3. Colour temperature and dynamic contrast by picture mode.
  static constexpr int32_t kTemp[8] = {5, 10, 7, 2, 2, 10, 7, 7};
  static constexpr int32_t kContrast[8] = {5, 10, 7, 3, 5, 10, 7, 5};
  // Tables indexed by preset. Example: preset 3 gets colour temperature 2, dynamic contrast 3,
  // Lumiflux 0 and the sensor off. A preset outside 0..7 keeps both values.
  if (p >= 0 && p < 8) {
    s->OnSetColorTemperature(kTemp[p]);
    s->OnSetDynamicContrast(kContrast[p]);
  }
  if (p == 6 || p == 7) {
    // 4. Game and PC: every processing off.
    s->OnSetDigitalNR(0);
    s->OnSetAnalogNR(0);
    switch (t) {
      case 1: s->OnSetStillpane(0); s->OnSetFilmStabilization(0); break;
      case 2: s->OnSetStillpane240(0); s->OnSetFilmStabilization(0); break;
      case 3: s->OnSetStillpane240(0); s->OnSetFilmStabilization240(0); break;
      case 0: s->OnSetQRV_CinemaMode(0); break;
      default: break;
    }
  } else {
    // 5. The other modes: on, or off for source type 6.
    const bool on = st != 6;
    if (t == 1) s->OnSetStillpane(on ? 1 : 0);
    if (t == 2 || t == 3) s->OnSetStillpane240(on ? 1 : 0);
    s->OnSetDigitalNR(on ? 1 : 0);
    s->OnSetAnalogNR(on ? 4 : 0);
    s->OnSetSuperResolutionStatus(on ? 1 : 0);
    if (t == 1 || t == 2) s->OnSetFilmStabilization(on ? 1 : 0);
    if (t == 3) s->OnSetFilmStabilization240(on ? 3 : 1);
    if (t == 0) s->OnSetQRV_CinemaMode(1);
    // 6. The super-resolution level.
    s->OnSetSuperResolutionLevel(p == 0 ? 0 : p == 5 ? 4 : 3);
  }
  // 7. The mark, the sensor, and the news.
  s->SetOptionChange(SkinBinWrapper::GROUP_ADVANCED_PICTURE, false);
  if (s->OnGetAutoBrightnessSensor()) s->StartGlowSyncThread();
  SettingsChanged();
}

// Only the colour group's change mark is cleared; test pattern and window are switched off last.
void ConfirmMultiOptionDialog::ResetExpertPictureSettingsSlot(kv::Object*) {
  SkinBin::Wrapper* s = Skin();
  if (!s) return;
  s->WB_Reset();
  s->SetRGBFilter(0x111111);
  s->OnSetColor(50);
  s->OnSetTint(0);
  s->SetOptionChange(SkinBinWrapper::GROUP_COLOR, false);
  TestPatternAndWindowOff(s);
}

void ConfirmMultiOptionDialog::CopyToAllInputsSlot(kv::Object*) {
  if (SkinBin::Wrapper* s = Skin()) s->WB_Copy2AllInputs();
}

void ConfirmMultiOptionDialog::ResetBaseColorSettingsSlot(kv::Object*) {
  SkinBin::Wrapper* s = Skin();
  if (!s) return;
  s->ResetTintForge();
  s->ForceApplyGlowSync();
}

void ConfirmMultiOptionDialog::ResetAllSlot(kv::Object*) {
  // The factory reset goes out as an event to the root group, and only when the root exists.
  if (Core::Group* root = W()->Root.get()) root->DispatchEvent(kv::New<Events::XPM_EVENT_FACTORY_RESET>());
}

void ConfirmMultiOptionDialog::DeletePinSlot(kv::Object*) {
  // The PIN and the rating resets happen even without a skin; only the lock settings need one.
  Store()->RemoveString(SkinBinWrapper::KEY_PIN);
  ResetRatingSlot();
  ResetRRTSlot();
  SkinBin::Wrapper* s = Skin();
  if (!s) return;
  s->ResetChannelLocks();
  s->OnSetEnableRatingBlock(0);
  s->OnSetInputLock(0);
  s->OnSetPanelLock(0);
  s->OnSetGameTimerIndex(0);
}

// Resets the US age, child and movie ratings to fixed values, then broadcasts the option change.
void ConfirmMultiOptionDialog::ResetRatingSlot(kv::Object*) {
  ::Wrapper::Wrapper* w = W();
  w->SetUsAgeRating(5, 0x1111111, false, true);
  w->SetUsChildRating(2, 0x1111111, false, true);
  if (SkinBin::Wrapper* s = Skin()) s->SetNoneRating(false);
  w->SetUsMovieRating(7, false, true);
  SettingsChanged();
}

void ConfirmMultiOptionDialog::Delete3DPinSlot(kv::Object*) {
  // Removes the 3D PIN and turns off every 3D lock and timer setting, but turns the 3D start
  // message on.
  Store()->RemoveString(SkinBinWrapper::KEY_3D_PIN);
  SkinBin::Wrapper* s = Skin();
  if (!s) return;
  s->OnSetThreeDLock(0);
  s->OnSetThreeDStartMessage(1);
  s->OnSetThreeDTimerLock(0);
  s->OnSetThreeD_EnableTimer(0);
}

void ConfirmMultiOptionDialog::ResetAutoInputSlot(kv::Object*) {
  PersistentData::PersistentData* store = Store();
  store->RemoveString(KEY_AUTO_INPUT_NAME);
  // Removes the auto-input name and sets each of the four input keys to kAutoInputReset.
  for (kv::TextId key : {SkinBinWrapper::KEY_AUTO_INPUT_TV, SkinBinWrapper::KEY_AUTO_INPUT_CABLE_SAT,
                         SkinBinWrapper::KEY_AUTO_INPUT_BD_DVD, SkinBinWrapper::KEY_AUTO_INPUT_AUX})
    store->PutInteger(key, kAutoInputReset);
}

void ConfirmMultiOptionDialog::ResetRRTSlot(kv::Object*) {
  if (SkinBin::Wrapper* s = Skin()) s->DynamicRatingData.ResetDownloadedRegion();
}

void ConfirmMultiOptionDialog::ResetChBrowserSlot(kv::Object*) {
  Store()->PutInteger(SkinBinWrapper::KEY_CB_LISTS, kChannelBrowserDefault);
  Store()->RemoveStrings(SkinBinWrapper::KEY_PREFIX_22);
}

void ConfirmMultiOptionDialog::ResetDigitalCC(kv::Object*) { W()->ResetAdvanceCaptionProperty(); }

void ConfirmMultiOptionDialog::ResetPicturePosition(kv::Object*) {
  auto* db = kv::GetAutoObject<OptionDatabase::OptionDatabaseClass>(MainApp::OptionDB);
  // Selects choice 0, recomputes Value from it, and pushes the value to the bound property when
  // there is one.
  OptionDatabase::OptionDataClass* record = db ? db->GetOptionData(kPicturePositionOption) : nullptr;
  if (!record) return;
  record->Id = 0;
  record->Id2Value();
  if (record->HasProperty()) record->RefValue.Set(record->Value);
}

void ConfirmMultiOptionDialog::ResetPCSettings(kv::Object*) { W()->AutoSync(); }

void ConfirmMultiOptionDialog::ResetAudioSlot(kv::Object*) {
  W()->ResetAudio();
  SettingsChanged();
}

void ConfirmMultiOptionDialog::ResetCCSettings(kv::Object*) {
  W()->ResetClosedCaption();
  SettingsChanged();
}

void ConfirmMultiOptionDialog::ResetLocksSlot(kv::Object*) {
  // ResetRatingSlot already broadcasts once, so this slot sends the option-change message twice.
  ResetRatingSlot();
  ResetRRTSlot();
  W()->ResetLock();
  SettingsChanged();
}

void ConfirmMultiOptionDialog::ResetScreenSaver(kv::Object*) {
  Store()->PutString(SkinBinWrapper::KEY_SCREEN_SAVER_DELAY, kv::LoadString(SCREEN_SAVER_DEFAULT_DELAY));
  Store()->PutString(KEY_SCREEN_SAVER_COLOR, kv::LoadString(SCREEN_SAVER_DEFAULT_COLOR));
  SettingsChanged();
}

void ConfirmMultiOptionDialog::ResetScaleWindow(kv::Object*) {
  if (SkinBin::Wrapper* s = Skin()) {
    s->OnSetWindowHPos(0);
    s->OnSetWindowVPos(0);
    s->OnSetWindowHSize(0);
    s->OnSetWindowVSize(0);
  }
  SettingsChanged();
}

void ConfirmMultiOptionDialog::StartRecord(kv::Object*) {
  // Records the current channel on the current tuner.
  if (SkinBin::Wrapper* s = Skin()) s->StartRecord(s->GetCurrentTunerId(), s->GetCurrentChannel());
}

void ConfirmMultiOptionDialog::StopRecord(kv::Object*) {
  if (SkinBin::Wrapper* s = Skin()) s->StopRecord(s->GetCurrentTunerId());
  if (::NonMenuSystem::NonMenuSystem* n = OnGetNonMenuSystem()) n->ClearWaitingCircle();
}

void ConfirmMultiOptionDialog::StartTimeshift(kv::Object*) {
  if (SkinBin::Wrapper* s = Skin()) s->StartTimeshift(s->GetCurrentTunerId());
}

void ConfirmMultiOptionDialog::StopTimeshift(kv::Object*) {
  if (SkinBin::Wrapper* s = Skin()) s->StopTimeshift(s->GetCurrentTunerId());
}

void ConfirmMultiOptionDialog::DeleteMovieFile(kv::Object*) {
  // The three delete actions send MSG_DELETE_ITEM to different views with values 1, 2 and 3.
  // Nothing is sent if the view's class is not registered.
  SendTo(KV_LATE_CLASS("MediaPlayer::MovieListView"), Constants::MSG_DELETE_ITEM, 1);
}

void ConfirmMultiOptionDialog::DeleteRecordedShow(kv::Object*) {
  SendTo(KV_LATE_CLASS("Record::RecordedShowsDialog"), Constants::MSG_DELETE_ITEM, 2);
}

void ConfirmMultiOptionDialog::DeleteScheduledRecord(kv::Object*) {
  SendTo(KV_LATE_CLASS("Record::ScheduledRecordDialog"), Constants::MSG_DELETE_ITEM, 3);
}

void ConfirmMultiOptionDialog::StandbyByTimerExpired(kv::Object*) {
  if (::NonMenuSystem::NonMenuSystem* n = OnGetNonMenuSystem()) {
    // The standby timer is disabled before TimerStandby runs.
    n->TimerStandbyTimer().OnSetEnabled(false);
    n->TimerStandby();
  }
}

void ConfirmMultiOptionDialog::SelectOwnTimer() {
  ::Wrapper::Wrapper* w = W();
  // A negative TimerId keeps the active timer; otherwise the timer is switched only when it
  // differs.
  if (TimerId >= 0 && w->ActiveTimerId != TimerId) w->OnSetActiveTimerId(TimerId);
}

void ConfirmMultiOptionDialog::StartTimerRecord(kv::Object*) {
  SelectOwnTimer();
  RecordActiveTimer();
}

void ConfirmMultiOptionDialog::RecordActiveTimer() {
  SkinBin::Wrapper* s = Skin();
  if (!s) return;
  // Tuner 1 is used when the timer has a nonzero source, otherwise tuner 0.
  const int32_t tuner = s->OnGetTimerSource() != 0 ? 1 : 0;
  // 1. Make room for the recording.
  if (s->IsVuduDock())
    s->LaunchVuduDock(false, false);
  else if (s->IsFlashlite())
    s->TerminateFlashApp();
  else if (s->GetLiveTVState(tuner) == XPM_TV_STATE_PAUSE_LIVE_TV)
    s->StopTimeshift(tuner);
  // 2. To a tuner source.
  if (!s->IsTunerSource()) s->SetSource(0, s->OnGetTimerSource());
  // 3. The timer becomes the valid recording.
  s->SetTimerRecordValid(tuner, s->OnGetTimerTimesType() == 4, s->OnGetActiveTimerId(), s->OnGetTimerStartEarly());
  // 4. Record the timer's channel.
  auto* channel = kv::New<Structures::VirtualChannel>();
  // With no active timer the channel keeps its default numbers.
  if (Structures::TimerData* timer = s->ActiveTimer.get()) {
    channel->Major = timer->ChannelMajor;
    channel->Minor = timer->ChannelMinor;
  }
  s->StartRecord(tuner, channel);
}

void ConfirmMultiOptionDialog::CancelTimerRecord(kv::Object*) {
  SelectOwnTimer();
  SkinBin::Wrapper* s = Skin();
  // Only timers whose times type is 4 are checked in, reset and removed from the schedule; any
  // other timer is left untouched.
  if (!s || s->OnGetTimerTimesType() != 4) return;
  const int32_t id = s->OnGetActiveTimerId();
  s->DB_CheckInTimerId(id);
  s->ResetTimer(id);
  s->DB_DeleteScheduledRecord(s->GetScheduleIdByTimerId(id));
}

void ConfirmMultiOptionDialog::StartTimerRecordAndClose(kv::Object*) {
  // Records, then closes the dialog; the time-out path of the timer-record warning.
  StartTimerRecord();
  Close();
}

void ConfirmMultiOptionDialog::CancelTimerRecordAndClose(kv::Object*) {
  CancelTimerRecord();
  Close();
}

void ConfirmMultiOptionDialog::StopAllRecordAndSleep(kv::Object*) {
  if (SkinBin::Wrapper* s = Skin()) {
    // On each of the two tuners, a paused live TV stops its timeshift and a recording stops.
    for (int32_t tuner : {0, 1}) {
      const int32_t state = s->GetLiveTVState(tuner);
      if (state == XPM_TV_STATE_PAUSE_LIVE_TV) s->StopTimeshift(tuner);
      else if (state == XPM_TV_STATE_RECORDING_LIVE_TV) s->StopRecord(tuner);
    }
  }
  // The standby event is sent even without a skin, as long as the root group exists.
  if (Core::Group* root = W()->Root.get()) {
    auto* standby = kv::New<Events::XPM_EVENT_STANDBY>();
    standby->Reason = kSleepStandbyReason;
    root->DispatchEvent(standby);
  }
}

}  // namespace NonMenuSystem
