/*
 * A notice bar opened with a message type, which it looks up in kRows for its text, icon, size,
 * placement, timeout and timeout action, and in RuleOf for the keys it takes. OnSetMessageType
 * applies a row in a fixed order: default size and origin, size set before the text, icon, text,
 * fitting the bar around the text (OnSetMessageInfo), size or origin set after the text, timeout,
 * then moving clear of the channel browser and the PIN prompt. A posted Refresh then lays the text
 * out beside the icon, keeping the margins when fitted_ is set. Close runs per-type follow-ups
 * only when the bar really was open.
 */
#include "units/NonMenuSystem/DirectMessageBar.h"

#include <algorithm>

#include "keys/keycodes.h"
#include "runtime/auto_object.h"
#include "runtime/slot.h"
#include "runtime/text.h"
#include "runtime/trace.h"
#include "strings/NonMenuSystem.h"
#include "strings/Strings.h"
#include "units/Agent/EventAgent.h"
#include "units/Agent/MessageAgent.h"
#include "units/Bitmaps/Bitmaps.h"
#include "units/Colors/Colors.h"
#include "units/Constants/Constants.h"
#include "units/Core/Event.h"
#include "units/Core/SeenTexts.h"
#include "units/Events/MediaRemovedEvent.h"
#include "units/Fonts/Fonts.h"
#include "units/NonMenuSystem/LiveContext.h"
#include "units/NonMenuSystem/NonMenuSystem.h"
#include "units/Primitives/KeyRoutingParameter.h"
#include "units/Resources/Resources.h"
#include "units/SkinBin/UserRefInt.h"
#include "units/Structures/Message.h"
#include "units/SubSystem/State.h"
#include "units/WidgetManager/WidgetManager.h"
#include "units/WinIDs/WinIDs.h"

KV_REGISTER_CLASS(NonMenuSystem::DirectMessageBar);

namespace NonMenuSystem {

using namespace keys;

namespace {

// The size and origin every message type starts from before its row is applied.
constexpr int32_t kWidth = 420;
constexpr int32_t kHeight = 60;
constexpr kv::Point kOrigin{270, 450};
constexpr uint32_t kLayer = 256;
// A notice that closes by itself within this many milliseconds passes.
constexpr int32_t kPassingTimeOut = 2000;
// A notice moved off the channel browser's strip keeps this gap above it.
constexpr int32_t kBrowserGap = 4;
// The empty columns the text keeps on each side, inside the frame's rim.
constexpr int32_t kTextMargin = 10;

// Keep means the row leaves that aspect as it stands. SizeBefore resizes before the text is
// measured, SizeAndOriginAfter resizes and moves after the text is fitted and overrides the
// fitting, and CentredAfter sets the origin to (-1, -1).
enum class Text { Keep, Plain, Prefixed, FailReason, GameTime, SleepTimer };
enum class Icon { Keep, Hidden, Alert, AlertLeft };
enum class Place { Keep, SizeBefore, SizeAndOriginAfter, CentredAfter };
enum class OnTimeOut { Keep, Nothing, Close, NextState };

// One row of the message types.
struct MessageRow {
  int32_t type;
  Text text;
  kv::MultiTextId id;
  Icon icon;
  Place place;
  int32_t w, h;
  int32_t timeout;  // 0: keep
  OnTimeOut action;
  bool mediaFrame;
};

using namespace Constants;
using namespace Strings;

// Used by rows whose text is computed rather than looked up.
constexpr kv::MultiTextId kNone{};

// Searched front to back and the first match wins. A type not listed here stops OnSetMessageType
// right after the default size and origin are restored.
const MessageRow kRows[] = {
    {DirectMsgTypeSignalFailure, Text::FailReason, kNone, Icon::Hidden, Place::Keep, 0, 0, 0, OnTimeOut::Nothing, false},
    {DirectMsgTypeIncorrectPin, Text::Prefixed, SID_MSG_LOCKS_INCORRECT_PIN_CODE, Icon::AlertLeft, Place::SizeBefore, 330, 46, 0, OnTimeOut::Close, false},
    {DirectMsgTypeZeroPin, Text::Plain, SID_MSG_LOCKS_ZERO_PIN_CODE, Icon::Keep, Place::SizeBefore, 320, 46, 0, OnTimeOut::Close, false},
    {DirectMsgTypeNotAvailable, Text::Prefixed, SID_NOT_AVAILABLE, Icon::Alert, Place::Keep, 0, 0, 2000, OnTimeOut::Keep, false},
    {DirectMsgTypeGameTimer, Text::GameTime, kNone, Icon::Hidden, Place::Keep, 0, 0, 0, OnTimeOut::Keep, false},
    {DirectMsgTypeSleepTimer, Text::SleepTimer, kNone, Icon::Hidden, Place::Keep, 0, 0, 0, OnTimeOut::Nothing, false},
    {DirectMsgTypeNoDevicesConnected, Text::Plain, SID_NO_DEVICES_CONNECTED, Icon::Keep, Place::Keep, 0, 0, 0, OnTimeOut::Keep, false},
    {DirectMsgType3DSignalDetected, Text::Plain, SID_3D_SIGNAL_DETECTED, Icon::Hidden, Place::Keep, 0, 0, 2000, OnTimeOut::NextState, false},
    {DirectMsgType3DUnsupport, Text::Plain, SID_UNSUPPORTED_SIGNAL_FORMAT, Icon::Keep, Place::Keep, 0, 0, 0, OnTimeOut::Nothing, false},
    {DirectMsgTypeNoSignalPowerDown, Text::Plain, SID_NO_SIGNAL_POWER_DOWN_MSG, Icon::Keep, Place::Keep, 0, 0, 0, OnTimeOut::Nothing, false},
    {DirectMsgTypeAutoPowerDown, Text::Plain, SID_AUTO_POWER_DOWN_MESSAGE, Icon::Keep, Place::Keep, 0, 0, 0, OnTimeOut::Nothing, false},
    {DirectMsgTypeOnTimerShutdown, Text::Plain, SID_ON_TIMER_SHUTDOWN, Icon::Keep, Place::Keep, 0, 0, 0, OnTimeOut::Nothing, false},
    {DirectMsgTypePanelLock, Text::Plain, SID_PANEL_LOCK, Icon::Keep, Place::Keep, 0, 0, 0, OnTimeOut::Keep, false},
    {DirectMsgTypeAudioConfigWarning, Text::Plain, SID_AUDIO_CONFIG_WARNING, Icon::Keep, Place::Keep, 0, 0, 0, OnTimeOut::Nothing, false},
    {DirectMsgTypeNoUpgradeAvailable, Text::Plain, SID_NO_UPGRADE_AVAILABLE, Icon::Keep, Place::Keep, 0, 0, 0, OnTimeOut::Keep, false},
    {DirectMsgTypeUpgradeWarning, Text::Plain, SID_SWU_MSG_WARNING, Icon::Keep, Place::Keep, 0, 0, 0, OnTimeOut::Keep, false},
    {DirectMsgTypeUpgradeError, Text::Plain, SID_UPGRADE_ERROR, Icon::Alert, Place::Keep, 0, 0, 0, OnTimeOut::Nothing, false},
    {DirectMsgTypeNetworkUpgradeComplete, Text::Plain, SID_SWU_NETWORK_UPGRADE_COMPLETE_2, Icon::Hidden, Place::Keep, 0, 0, 8000, OnTimeOut::Keep, false},
    {DirectMsgTypeUSBUpgradeComplete, Text::Plain, SID_SWU_MSG_ATTENTION_COMPLETE, Icon::Hidden, Place::Keep, 0, 0, 8000, OnTimeOut::Keep, false},
    {DirectMsgTypePinNotSet, Text::Plain, SID_PIN_IS_NOT_SET, Icon::Keep, Place::SizeBefore, 320, 46, 0, OnTimeOut::Close, false},
    {DirectMsgTypeDeviceRemoved, Text::Plain, SID_DEVICE_IS_REMOVED, Icon::Keep, Place::Keep, 0, 0, 0, OnTimeOut::Keep, false},
    {DirectMsgTypeChannelLock, Text::Plain, SID_CH_LOCKED, Icon::Hidden, Place::SizeAndOriginAfter, 360, 40, 2000, OnTimeOut::Close, false},
    {DirectMsgTypeInputLock, Text::Plain, SID_INPUT_LOCK, Icon::Hidden, Place::SizeAndOriginAfter, 360, 40, 2000, OnTimeOut::Close, false},
    {DirectMsgTypeRatingLock, Text::Plain, SID_CH_RATINGS, Icon::Hidden, Place::SizeAndOriginAfter, 360, 40, 2000, OnTimeOut::Close, false},
    {DirectMsgTypeLowSignal, Text::Plain, SID_CH_LOW_SIGNAL, Icon::Hidden, Place::Keep, 0, 0, 0, OnTimeOut::Keep, false},
    {DirectMsgTypeCBLowSignal, Text::Plain, SID_CH_LOW_SIGNAL, Icon::Hidden, Place::SizeAndOriginAfter, 360, 40, 2000, OnTimeOut::Close, false},
    {DirectMsgTypePleaseWait, Text::Plain, SID_MSG_PLEASE_WAIT, Icon::Hidden, Place::Keep, 0, 0, 0, OnTimeOut::Nothing, false},
    {DirectMsgTypeCoolingFanStopped, Text::Plain, SID_MSG_COOLING_FAN_STOPPED, Icon::Keep, Place::Keep, 0, 0, 0, OnTimeOut::Nothing, false},
    {DirectMsgTypeNetworkUnavailable, Text::Plain, SID_NETWORK_UNAVAILABLE, Icon::Keep, Place::Keep, 0, 0, 0, OnTimeOut::Nothing, false},
    {DirectMsgTypeUSBOverCurrent, Text::Plain, SID_USB_OVER_CURRENT_DETECTED, Icon::Hidden, Place::CentredAfter, 0, 0, 2000, OnTimeOut::Keep, false},
    {DirectMsgTypeNAInTVMode, Text::Plain, SID_NOT_AVAILABLE_FROM_CURRENT_VIDEO_MODE, Icon::Keep, Place::Keep, 0, 0, 2000, OnTimeOut::Keep, false},
    {DirectMsgTypeResetYahooWarning, Text::Plain, SID_RESET_YAHOO_WARNING, Icon::Keep, Place::Keep, 0, 0, 0, OnTimeOut::Keep, false},
    {DirectMsgTypeRecordDiskFull, Text::Plain, MSG_TEXT_34, Icon::Keep, Place::Keep, 0, 0, 0, OnTimeOut::Keep, false},
    {DirectMsgTypeRecordSignalLost, Text::Plain, MSG_TEXT_35, Icon::Keep, Place::Keep, 0, 0, 0, OnTimeOut::Keep, false},
    {DirectMsgTypeRecordNoUSBDisk, Text::Plain, MSG_TEXT_36, Icon::Keep, Place::Keep, 0, 0, 0, OnTimeOut::Keep, false},
    {DirectMsgTypeRecordDiskTooSlow, Text::Plain, MSG_TEXT_37, Icon::Keep, Place::Keep, 0, 0, 0, OnTimeOut::Keep, false},
    {DirectMsgTypeRecordNotAllowed, Text::Plain, MSG_TEXT_38, Icon::Keep, Place::Keep, 0, 0, 0, OnTimeOut::Keep, false},
    {DirectMsgTypeRecordFailed, Text::Plain, MSG_TEXT_39, Icon::Keep, Place::Keep, 0, 0, 0, OnTimeOut::Keep, false},
    {DirectMsgTypeRecordStopped, Text::Plain, MSG_TEXT_40, Icon::Hidden, Place::Keep, 0, 0, 0, OnTimeOut::Keep, false},
    {DirectMsgTypeNotAvailableWhileRecording, Text::Plain, MSG_TEXT_41, Icon::Alert, Place::Keep, 0, 0, 5000, OnTimeOut::Keep, false},
    {DirectMsgTypeTimeshiftStopped, Text::Plain, MSG_TEXT_42, Icon::Hidden, Place::Keep, 0, 0, 0, OnTimeOut::Keep, false},
    {DirectMsgTypeTimerConflict, Text::Plain, MSG_TEXT_43, Icon::Alert, Place::Keep, 0, 0, 2000, OnTimeOut::Keep, false},
    {DirectMsgTypeInvalidTimerId, Text::Plain, MSG_TEXT_44, Icon::Hidden, Place::CentredAfter, 0, 0, 4000, OnTimeOut::Keep, true},
    {DirectMsgTypeInvalidTimerDuration, Text::Plain, MSG_TEXT_45, Icon::Hidden, Place::CentredAfter, 0, 0, 4000, OnTimeOut::Keep, true},
    {DirectMsgTypeTimerOverlap, Text::Plain, MSG_TEXT_46, Icon::Hidden, Place::CentredAfter, 0, 0, 4000, OnTimeOut::Keep, true},
    {DirectMsgTypeDisableTimerSetting, Text::Plain, MSG_TEXT_47, Icon::Alert, Place::Keep, 0, 0, 2000, OnTimeOut::Keep, false},
    {DirectMsgTypeInvalidTimerStarttime, Text::Plain, MSG_TEXT_48, Icon::Hidden, Place::CentredAfter, 0, 0, 5000, OnTimeOut::Keep, true},
    {DirectMsgTypeInvalidTimerChannel, Text::Plain, MSG_TEXT_49, Icon::Hidden, Place::CentredAfter, 0, 0, 4000, OnTimeOut::Keep, true},
    {DirectMsgTypeRecordingNotDeletable, Text::Plain, MSG_TEXT_50, Icon::Hidden, Place::CentredAfter, 0, 0, 4000, OnTimeOut::Keep, true},
};

// Returns null for a type with no row.
const MessageRow* FindRow(int32_t type) {
  for (const MessageRow& r : kRows)
    if (r.type == type) return &r;
  return nullptr;
}

bool IsExitKey(uint16_t code) { return code == KEY_EXIT || code == KEY_EXIT_ALT; }

// The key table: how each type answers keys before the base handling.
enum class KeyRule {
  Base,                 // every key goes to the base handling
  ClosedByAnyKey,       // any key closes the bar
  HoldsEveryKey,        // every key is consumed
  UpgradeError,         // exit keys go to the base, every other key is consumed
  ClearsAllOnOk,        // OK and exit close every screen; every key is consumed
  StopsShutdownOnExit,  // exit keys stop the on-timer shutdown, then the base
  ClosedByOk,           // OK, back and exit close the bar
  KeepsBackAndExit,     // back and exit are consumed (kept from live TV); mute may unlock
};

// Types not listed get Base. The key behaviour is set here, apart from kRows, so changing a row
// does not change which keys the notice takes.
KeyRule RuleOf(int32_t type) {
  switch (type) {
    case DirectMsgTypeIncorrectPin:
    case DirectMsgTypeZeroPin:
    case DirectMsgTypePinNotSet:
    case DirectMsgTypeInvalidTimerId:
    case DirectMsgTypeInvalidTimerDuration:
    case DirectMsgTypeTimerOverlap:
      return KeyRule::ClosedByAnyKey;
    case DirectMsgType3DSignalDetected:
    case DirectMsgTypeNetworkUpgradeComplete:
    case DirectMsgTypeUSBUpgradeComplete:
    case DirectMsgTypePleaseWait:
    case DirectMsgTypeCoolingFanStopped:
      return KeyRule::HoldsEveryKey;
    case DirectMsgTypeUpgradeError:
      return KeyRule::UpgradeError;
    case DirectMsgTypeNetworkUnavailable:
    case DirectMsgTypeUSBOverCurrent:
      return KeyRule::ClearsAllOnOk;
    case DirectMsgTypeOnTimerShutdown:
      return KeyRule::StopsShutdownOnExit;
    case DirectMsgTypeAudioConfigWarning:
      return KeyRule::ClosedByOk;
    case DirectMsgTypeSignalFailure:
      return KeyRule::KeepsBackAndExit;
    default:
      return KeyRule::Base;
  }
}

// The main window status feeds both the signal-failure text and the mute check in HandleKey.
int32_t MainWindowStatus() {
  return kv::GetAutoObject<Agent::EventAgent>(MainApp::EventAgent)->GetMainWindowAcquiredStatus();
}

}  // namespace

DirectMessageBar::DirectMessageBar() {
  WinID = WinIDs::WIN_ID_DirectMessageBar;
  // A notice stands at the place its type gives, over whatever is open.
  Core::MarkStandsApart(this, true);
  Layer = kLayer;
  // The default timeout action closes the bar. Rows with OnTimeOut::Keep keep whatever slot is
  // set, which starts as this one.
  OnTimeOut = kv::MakeSlot(this, &WidgetClass::ExitSlot);
  IsPersistent = false;
  KeyRoutingForm::OnSetBounds({0, 0, kWidth, kHeight});
  WidgetOrigin = kOrigin;
  background_.OnSetVisible(false);
  frame_.OnSetBitmap(Resources::LoadResource(Bitmaps::MiniGuideBackground));
  frame_.OnSetVisible(true);
  text_.OnSetFont(Resources::LoadResource(Fonts::BannerBasicInfo));
  text_.OnSetColor(Colors::StandardTextColor);
  text_.OnSetAlignH(1);
  text_.OnSetAlignV(1);
  // Replaced by OnSetMessageInfo and Refresh once a message is set.
  text_.OnSetBounds({0, 0, 520, 80});
  icon_.OnSetAutoSize(true);
  icon_.OnSetBounds({20, 10, 60, 50});
  icon_.OnSetVisible(false);
  Add(&icon_);
  Add(&text_);
  // Qualified, so this class's Refresh lays out the text from the start.
  DirectMessageBar::Refresh();
}

void DirectMessageBar::Initialize(Primitives::KeyRoutingParameter* param) {
  WidgetClass::Initialize(param);
  // Without a UserRefInt in the parameter, no message type is set.
  if (auto* ref = param ? kv::Cast<SkinBin::UserRefInt>(param->Param.get()) : nullptr) OnSetMessageType(ref->Value);
}

// Keeps the top-left corner and changes only the width and height.
void DirectMessageBar::Resize(int32_t w, int32_t h) {
  const kv::Rect b = Bounds();
  OnSetBounds({b.x1, b.y1, b.x1 + w, b.y1 + h});
}

// The icon auto-sizes, so its bounds after the bitmap is set give the bitmap's size. At the left
// it is centred vertically: a 30-high icon in a 46-high bar gets y = 8.
void DirectMessageBar::ShowAlert(bool atLeft) {
  icon_.OnSetBitmap(Resources::LoadResource(Bitmaps::Alert_Large));
  const kv::Rect ib = icon_.Bounds();
  if (atLeft) {
    const int32_t y = (Bounds().H() - ib.H()) / 2;
    icon_.OnSetBounds({5, y, 5 + ib.W(), y + ib.H()});
  } else {
    icon_.OnSetBounds({20, 10, 20 + ib.W(), 10 + ib.H()});
  }
  icon_.OnSetVisible(true);
}

void DirectMessageBar::HideIcon() { icon_.OnSetVisible(false); }

void DirectMessageBar::OnSetMessageType(int32_t type) {
  kv::Trace("%s%i", {kv::LoadString(T_MSG_TYPE), type});
  MessageType = type;
  // Every type starts unfitted at the default size and origin, so sizes from an earlier type do
  // not carry over.
  fitted_ = false;
  Resize(kWidth, kHeight);
  WidgetOrigin = kOrigin;
  const MessageRow* row = FindRow(type);
  if (!row) return;

  // Resizing here means the text is measured in the row's width rather than the default one.
  if (row->place == Place::SizeBefore) Resize(row->w, row->h);
  switch (row->icon) {
    case Icon::Hidden: HideIcon(); break;
    case Icon::Alert: ShowAlert(false); break;
    case Icon::AlertLeft: ShowAlert(true); break;
    case Icon::Keep: break;
  }
  if (row->mediaFrame) frame_.OnSetBitmap(Resources::LoadResource(Bitmaps::MediaQuickMenuBg));

  kv::String text;
  switch (row->text) {
    case Text::Plain:
      text = kv::GetVariantOfString(row->id);
      break;
    case Text::Prefixed:
      text = kv::ConcatString(kv::LoadString(MSG_PREFIX), kv::GetVariantOfString(row->id));
      break;
    case Text::FailReason:
      text = Live::FailReasonText(MainWindowStatus());
      break;
    case Text::GameTime:
      // Only 10, 3, 1 and 0 minutes left have a text. Any other value leaves it empty, which
      // closes the bar below.
      switch (Live::RemainGameTime()) {
        case 10: text = kv::GetVariantOfString(SID_GAME_TIMER_10_MIN_LEFT); break;
        case 3: text = kv::GetVariantOfString(SID_GAME_TIMER_3_MIN_LEFT); break;
        case 1: text = kv::GetVariantOfString(SID_GAME_TIMER_1_MIN_LEFT); break;
        case 0: text = kv::GetVariantOfString(SID_GAME_TIMER_DONE); break;
        default: break;
      }
      break;
    case Text::SleepTimer:
      text = kv::ConcatString(kv::ConcatString(kv::GetVariantOfString(SID_TIMER_STARTING_MESSAGE),
                                               kv::GetVariantOfString(MSG_SEPARATOR)),
                              kv::GetVariantOfString(SID_SLEEP_TIMER));
      break;
    case Text::Keep:
      break;
  }
  // The signal-failure and game-timer notices without a text close at once
  // rather than show an empty notice.
  if ((row->text == Text::FailReason || row->text == Text::GameTime) && text.Length() == 0) {
    // Posted rather than called, so the exit runs after this call returns.
    Post(&WidgetClass::ExitSlot);
    return;
  }
  OnSetMessageInfo(text);

  // Overrides any size and origin that OnSetMessageInfo gave when fitting the text.
  if (row->place == Place::SizeAndOriginAfter) {
    Resize(row->w, row->h);
    WidgetOrigin = {550, 370};
  } else if (row->place == Place::CentredAfter) {
    // (-1, -1) marks a centred notice, which KeepClearOfScreensInUse leaves where it is.
    WidgetOrigin = {-1, -1};
  }
  // A timeout of 0 leaves the current value.
  if (row->timeout > 0) OnSetTimeOutValue(row->timeout);
  switch (row->action) {
    case OnTimeOut::Nothing:
      // An empty slot means the timeout does nothing and the bar stays until a key or other event
      // closes it.
      OnTimeOut = kv::Slot();
      closesItself_ = false;
      break;
    case OnTimeOut::Close:
      OnTimeOut = kv::MakeSlot(this, &WidgetClass::ExitSlot);
      closesItself_ = true;
      break;
    case OnTimeOut::NextState:
      // Resolved by name. On timeout, the bar enters that state instead of closing.
      NextState = KV_LATE_CLASS("ThreeD::Start3DWizard");
      OnTimeOut = kv::MakeSlot(this, &WidgetClass::EnterNextStateSlot);
      closesItself_ = false;
      break;
    case OnTimeOut::Keep: break;
  }
  // A notice of a couple of seconds that then closes passes over whatever
  // it covers, the control in focus included.
  Core::MarkPasses(this, closesItself_ && OnGetTimeOutValue() <= kPassingTimeOut);
  // Runs after every origin change above, so it tests where the bar will actually stand.
  KeepClearOfScreensInUse();
  // Deferred, so Refresh lays out the text against the final icon and size.
  Post(&WidgetClass::RefreshSlot);
}

void DirectMessageBar::OnSetMessageInfo(const kv::String& text) {
  MessageInfo = text;
  fitted_ = false;
  const kv::Rect b = Bounds();
  text_.OnSetString(text);
  // The text is measured with auto-size at the bar's width less both margins, then auto-size is
  // turned off again so that Refresh can set its bounds.
  text_.OnSetBounds({kTextMargin, 0, b.W() - kTextMargin, b.H()});
  text_.OnSetAutoSize(true);
  const kv::Rect extent = text_.Bounds();
  text_.OnSetAutoSize(false);
  const int32_t needed = extent.H() + 30;
  // When the text plus 30 fits the current height, the bar keeps its size.
  if (b.H() >= needed) return;
  // The bar around the lines as they were measured, with the margins that
  // keep them off the frame's rim on both sides; the text is laid out in
  // that width again (Refresh), so that it breaks where it was measured.
  const int32_t w = extent.W() + 2 * kTextMargin;
  const int32_t growW = w - b.W();
  const int32_t growH = needed - b.H();
  fitted_ = true;
  Resize(w, needed);
  // Shifting by half the growth keeps the bar centred on the same point. For example, at 420x60
  // with text measuring 380x50: needed = 80, w = 400, growW = -20, growH = 20, so the origin moves
  // from (270, 450) to (280, 440).
  WidgetOrigin = {WidgetOrigin.x - growW / 2, WidgetOrigin.y - growH / 2};
  // For example, with a top of 470 and a height of 80 the bottom would reach 550, so the top
  // becomes 455.
  if (WidgetOrigin.y + needed >= 536) WidgetOrigin.y = 535 - needed;
}

void DirectMessageBar::Refresh() {
  WidgetClass::Refresh();
  const kv::Rect b = Bounds();
  int32_t left = 0;
  // The text starts 10 columns right of a visible icon. An upgrade-error notice always starts it
  // at 30.
  if (icon_.OnGetBitmap() && icon_.IsVisible()) left = icon_.Bounds().x2 + 10;
  if (MessageType == DirectMsgTypeUpgradeError) left = 30;
  // A bar fitted around its text keeps the text's margins on both sides.
  const int32_t right = fitted_ ? b.W() - kTextMargin : b.W();
  if (fitted_) left = std::max(left, kTextMargin);
  // Taking the max keeps the text's width from going negative when left passes right.
  text_.OnSetBounds({left, 0, std::max(left, right), b.H()});
}

// True for the rules that act on keys themselves. Base and KeepsBackAndExit leave most keys to the
// base handling.
bool DirectMessageBar::AnswersKeys() const {
  const KeyRule rule = RuleOf(MessageType);
  return rule != KeyRule::Base && rule != KeyRule::KeepsBackAndExit;
}

bool DirectMessageBar::HoldsEveryKey() const { return RuleOf(MessageType) == KeyRule::HoldsEveryKey; }

// Returning this consumes the key. Returning null lets HandleEvent go on.
kv::Object* DirectMessageBar::HandleKey(uint16_t code) {
  switch (RuleOf(MessageType)) {
    case KeyRule::ClosedByAnyKey:
      Post(&WidgetClass::ExitSlot);
      return this;
    case KeyRule::HoldsEveryKey:
      return this;
    // HandleEvent then consumes every key except the exit keys.
    case KeyRule::UpgradeError:
      return nullptr;  // exit keys: the base; others are consumed below
    case KeyRule::ClearsAllOnOk:
      if (code == KEY_OK || IsExitKey(code)) Post(&WidgetClass::ClearAllSlot);
      return this;
    case KeyRule::StopsShutdownOnExit:
      // Returns null so the exit key still reaches the base handling after the shutdown timer
      // stops.
      if (IsExitKey(code)) Live::StopOnTimerShutdownTimer();
      return nullptr;
    case KeyRule::ClosedByOk:
      if (code == KEY_OK || code == KEY_BACK || IsExitKey(code)) {
        Post(&WidgetClass::ExitSlot);
        return this;
      }
      return nullptr;
    case KeyRule::KeepsBackAndExit:
      if (code == KEY_BACK || IsExitKey(code)) return this;
      if (code == KEY_MUTE) {
        const int32_t s = MainWindowStatus();
        // Only for these main window statuses does mute close the bar and open the temporary
        // unlock screen. Otherwise mute goes on to the base.
        if (s == 4 || s == 5 || s == 20 || s == 23) {
          Post(&WidgetClass::ExitSlot);
          if (auto* sub = OnGetNonMenuSystem()) sub->Open(KV_LATE_CLASS("ParentalLocks::TempUnlock"));
          return this;
        }
      }
      return nullptr;
    case KeyRule::Base:
      return nullptr;
  }
  return nullptr;
}

kv::Object* DirectMessageBar::HandleEvent(Core::Event* event) {
  // Key-up events skip HandleKey and go straight to the base.
  if (auto* key = kv::Cast<Core::KeyEvent>(event)) {
    if (key->Down) {
      if (kv::Object* taken = HandleKey(key->Code)) return taken;
      if (MessageType == DirectMsgTypeUpgradeError && !IsExitKey(key->Code)) return this;
    }
    return WidgetClass::HandleEvent(event);
  }
  // Removing the media while the USB upgrade-complete notice shows closes it the same way a key or
  // timeout would.
  if (kv::Cast<Events::MediaRemovedEvent>(event) && MessageType == DirectMsgTypeUSBUpgradeComplete) {
    // Close requests the reboot; it is requested once only.
    Close();
    return this;
  }
  return WidgetClass::HandleEvent(event);
}

void DirectMessageBar::KeepClearOfScreensInUse() {
  // At the foot of the screen a notice would stand on the channel browser's
  // strip, over the tile in focus, for as long as it stays while the
  // browser keeps the keys, or exactly on a locked picture's PIN prompt,
  // which the viewer then could not read while typing: it stands just above
  // them instead, where the browser's own notices stand. A centred notice
  // stays centred.
  if (WidgetOrigin.x == -1 && WidgetOrigin.y == -1) return;
  auto* manager = kv::GetAutoObject<WidgetManager::WidgetManager>(MainApp::WidgetManager);
  if (!manager) return;
  // Both screens are checked in turn. The bar's rectangle is rebuilt each time, so the second
  // check sees any move made by the first. For example, a screen top of 400 and a bar height of 60
  // give y = 336, and the result is never above 0.
  for (uint32_t id : {WinIDs::WIN_ID_ChBrowserDialog, WinIDs::WIN_ID_PinEntry}) {
    Primitives::KeyRoutingForm* screen = manager->FindForm(id);
    if (!screen || !screen->IsOpen() || !screen->IsVisible()) continue;
    const kv::Rect area = screen->GetAbsoluteBounds();
    const kv::Rect bar{WidgetOrigin.x, WidgetOrigin.y, WidgetOrigin.x + Bounds().W(), WidgetOrigin.y + Bounds().H()};
    if (bar.Intersects(area)) WidgetOrigin.y = std::max(0, area.y1 - kBrowserGap - Bounds().H());
  }
}

void DirectMessageBar::Close() {
  const bool wasOpen = IsOpen();
  WidgetClass::Close();
  // The per-type follow-ups run only when this call closed an open bar, not on a repeated Close.
  if (!wasOpen) return;
  switch (MessageType) {
    case DirectMsgTypeSignalFailure:
      // Resumes signal events only when a failure text was shown. A bar that closed at once with
      // no text skips this.
      if (MessageInfo.Length() > 0) Live::ResumeSignalEvent();
      break;
    case DirectMsgTypeNetworkUpgradeComplete:
    case DirectMsgTypeUSBUpgradeComplete:
      // Both upgrade-complete notices end by handing back the power key and requesting the reboot.
      Live::PowerKeyControl(1);
      Live::UpdateReboot();
      break;
    default:
      break;
  }
  const kv::Class* scheduleMenu = KV_LATE_CLASS("MenuSystem::VidiScheduleRecordMenu");
  // A notice opened as a shortcut from the schedule-record menu hands control back to that menu
  // when it closes.
  if (IsShortcut && scheduleMenu && PrevState == scheduleMenu) HandBackToMenu();
}

}  // namespace NonMenuSystem
