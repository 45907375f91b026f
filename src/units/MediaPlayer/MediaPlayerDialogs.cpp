/*
 * Provides the media player's dialogs: a base template that closes on OK and switches the non-menu
 * system to the class in NextState, a confirm template with a message area, a Yes/No confirm
 * dialog, a question asked when a USB device connects, and a device information panel. The exit
 * keys clear the skin wrapper's RendererInstalled flag before the usual handling runs. The open
 * question registers with the message agent in Initialize and unregisters in Close only if it was
 * open, so status messages reach its HandleEvent, where the removal of its own device answers it
 * as a time-out. The information panel reads the current medium's detail from the media wrapper
 * and shows the address row only for a media server.
 */
#include "units/MediaPlayer/MediaPlayerDialogs.h"

#include "keys/keycodes.h"
#include "runtime/auto_object.h"
#include "runtime/trace.h"
#include "strings/MediaPlayerDialogs.h"
#include "units/Agent/MessageAgent.h"
#include "units/Colors/Colors.h"
#include "units/Constants/Constants.h"
#include "units/Core/Event.h"
#include "units/Events/StatusEvent.h"
#include "units/Fonts/Fonts.h"
#include "units/Media/MediaWrapper.h"
#include "units/MediaPlayer/SelectedParam.h"
#include "units/NonMenuSystem/NonMenuSystem.h"
#include "units/Primitives/KeyRoutingParameter.h"
#include "units/Resources/Resources.h"
#include "units/SkinBin/OptionButton.h"
#include "units/SkinBin/Wrapper.h"
#include "units/Structures/Message.h"
#include "units/SubSystem/State.h"
#include "units/WidgetManager/WidgetManager.h"
#include "units/WinIDs/WinIDs.h"

KV_REGISTER_CLASS(MediaPlayer::MediaPlayerDialogTemplate);
KV_REGISTER_CLASS(MediaPlayer::MediaPlayerConfirmDialogTemplate);
KV_REGISTER_CLASS(MediaPlayer::MediaPlayerConfirmDialog);
KV_REGISTER_CLASS(MediaPlayer::MediaPlayerOpenConfirmDialog);
KV_REGISTER_CLASS(MediaPlayer::DmsDeviceInfo);

namespace MediaPlayer {

using namespace ::MediaPlayerDialogs;

namespace {
using namespace keys;

// Both buttons of the Yes/No dialog get this size; PlaceButtonPair positions them on each Refresh.
constexpr int32_t kButtonWidth = 110;
constexpr int32_t kButtonHeight = 27;
// The device information's help: Back only.
constexpr int32_t kBackHelpMask = 0x40000;
// Status code of the media devices, and its sub-code of a removal.
constexpr int32_t kDeviceStatus = 18;
constexpr int32_t kDeviceRemoved = 5;

// Leaving by Exit ends an unfinished renderer installation.
void ClearRendererInstallation() {
  // Does nothing when the wrapper object is absent or is not a SkinBin::Wrapper, since the cast
  // then yields null.
  if (auto* w = kv::Cast<SkinBin::Wrapper>(kv::GetAutoObject<kv::Object>(MainApp::Wrapper))) w->RendererInstalled = false;
}

// Both exit codes are treated alike wherever this file tests for Exit.
bool IsExitKey(uint16_t code) { return code == KEY_EXIT || code == KEY_EXIT_ALT; }

// A left-aligned text in the shape of a button, which never takes the focus.
void MakeLabel(SkinBin::Button& b, kv::Rect bounds) {
  b.OnSetNonfocused_BackgroundBitmap(nullptr);
  b.OnSetFocused_BackgroundBitmap(nullptr);
  b.OnSetTextAlignH(0);
  b.OnSetTextEllipsis(true);
  b.OnSetBounds(bounds);
  b.OnSetEnabled(false);
}
}  // namespace

// --- MediaPlayerDialogTemplate ------------------------------------------------------------

MediaPlayerDialogTemplate::MediaPlayerDialogTemplate() {
  // The qualified call runs the form's own setter, not an override of OnSetBounds.
  KeyRoutingForm::OnSetBounds({0, 0, 450, 200});
  OnSetTimeOutValue(kDialogTimeOut);
  // Cleared here; the open question and DmsDeviceInfo install ExitSlot instead.
  OnTimeOut = {};
  OnSetFrameWidth(0);
}

void MediaPlayerDialogTemplate::Initialize(Primitives::KeyRoutingParameter* param) {
  KXDWidgetClass::Initialize(param);
}

kv::Object* MediaPlayerDialogTemplate::HandleEvent(Core::Event* event) {
  auto* key = kv::Cast<Core::KeyEvent>(event);
  if (key && key->Down) {
    // OK is consumed even without a non-menu system, in which case the dialog neither closes nor
    // changes state.
    if (key->Code == KEY_OK) {
      if (OnGetNonMenuSystem()) {
        // The next screen opens without a parameter.
        Close();
        // A fresh State whose Class is NextState drives the switch; with NextState unset the
        // dialog only closes.
        if (NextState) {
          auto* state = kv::New<SubSystem::State>();
          state->Class = NextState;
          OnGetNonMenuSystem()->ChangeState(state);
        }
      }
      return this;
    }
    // Exit falls through to the base handler after the flag is cleared; other keys, key releases
    // and non-key events go there directly.
    if (IsExitKey(key->Code)) ClearRendererInstallation();
  }
  return KXDWidgetClass::HandleEvent(event);
}

// --- MediaPlayerConfirmDialogTemplate ----------------------------------------------------

MediaPlayerConfirmDialogTemplate::MediaPlayerConfirmDialogTemplate() {
  message_.OnSetFont(Resources::LoadResource(Fonts::MediumFont));
  message_.OnSetColor(Colors::StandardTextColor);
  message_.OnSetAlignH(0);
  message_.OnSetAlignV(0);
  Add(&message_);
  // Places message_ at once, using the bounds the base constructor set (450 by 200).
  MediaPlayerConfirmDialogTemplate::Refresh();
}

void MediaPlayerConfirmDialogTemplate::Refresh() {
  MediaPlayerDialogTemplate::Refresh();
  // With a caption the message starts 10 below it, and without one 16 inside the frame; e.g. frame
  // width 0 in the 450 by 200 bounds gives a message at y 16, right edge 430 and bottom 150.
  const int32_t top = HasCaption ? caption_.Bounds().y2 + 10 : FrameWidth + 16;
  message_.OnSetBounds({20, top, Bounds().W() - 20, Bounds().H() - 50});
}

kv::Object* MediaPlayerConfirmDialogTemplate::HandleEvent(Core::Event* event) {
  auto* key = kv::Cast<Core::KeyEvent>(event);
  // Key releases and non-key events go straight to the template.
  if (!key || !key->Down) return MediaPlayerDialogTemplate::HandleEvent(event);
  // Only the listed keys reach the template; every other key press is consumed here and goes
  // nowhere.
  switch (key->Code) {
    case KEY_OK:
    case KEY_EXIT:
    case KEY_MENU:
    case KEY_LEFT:
    case KEY_RIGHT:
    case KEY_RED:
    case KEY_BACK:
    case KEY_EXIT_ALT:
      return MediaPlayerDialogTemplate::HandleEvent(event);
    default:
      return this;
  }
}

void MediaPlayerConfirmDialogTemplate::DoFocus(kv::Object* control) {
  auto* button = kv::Cast<SkinBin::OptionButton>(control);
  NonMenuSystem::NonMenuSystem* s = OnGetNonMenuSystem();
  // Help follows the focused option button's mask and text; other controls, or a missing non-menu
  // system, leave the help unchanged.
  if (button && s) s->UpdateHelp(static_cast<int32_t>(button->HelpMask), button->HelpString);
}

// --- MediaPlayerConfirmDialog --------------------------------------------------------------

MediaPlayerConfirmDialog::MediaPlayerConfirmDialog() {
  WinID = WinIDs::WIN_ID_ConfirmMultiOptionsDialog;
  OnSetTimeOutValue(kDialogTimeOut);
  OnTimeOut = {};
  ItemWidth = kButtonWidth;
  ItemHeight = kButtonHeight;
  YesButtonLabel = kv::GetVariantOfString(SID_YES);
  NoButtonLabel = kv::GetVariantOfString(SID_NO);
  // Both buttons start at the origin with the shared size and report to DoActivate; Refresh moves
  // them into place.
  for (SkinBin::Button* b : {&yes_, &no_}) {
    b->OnSetBounds({0, 0, kButtonWidth, kButtonHeight});
    b->OnActivate = kv::MakeSlot(this, &MediaPlayerConfirmDialog::DoActivate);
    Add(b);
  }
  yes_.OnSetText(YesButtonLabel);
  no_.OnSetText(NoButtonLabel);
  // No has the initial focus; the open question moves it to Yes.
  OnSetFocus(&no_);
  MediaPlayerConfirmDialog::Refresh();
}

void MediaPlayerConfirmDialog::Refresh() {
  // Base layout first, then the pair is placed over it, so every Refresh repositions yes_ and no_.
  ConfirmOptionDialog::Refresh();
  PlaceButtonPair(yes_, no_);
}

void MediaPlayerConfirmDialog::OnSetYesButtonLabel(const kv::String& text) {
  // Sets both the base property and the shown button text; setting only one would leave the other
  // stale.
  ConfirmOptionDialog::OnSetYesButtonLabel(text);
  yes_.OnSetText(text);
}

void MediaPlayerConfirmDialog::OnSetNoButtonLabel(const kv::String& text) {
  ConfirmOptionDialog::OnSetNoButtonLabel(text);
  no_.OnSetText(text);
}

kv::Object* MediaPlayerConfirmDialog::HandleEvent(Core::Event* event) {
  auto* key = kv::Cast<Core::KeyEvent>(event);
  if (!key || !key->Down) return ConfirmOptionDialog::HandleEvent(event);
  switch (key->Code) {
    // OK enters the next state whichever button has the focus, and does not go through DoActivate,
    // so neither OnYesSlot nor OnNoSlot is signalled.
    case KEY_OK:
      EnterNextState();
      return this;
    case KEY_UP:
      SelectUpper();
      break;
    case KEY_DOWN:
      SelectLower();
      break;
    // Left and Right move only between the two buttons; at either end the key changes nothing but
    // still restarts the time-out.
    case KEY_LEFT:
      if (OnGetFocus() == &no_) OnSetFocus(&yes_);
      break;
    case KEY_RIGHT:
      if (OnGetFocus() == &yes_) OnSetFocus(&no_);
      break;
    // Exit clears the installation flag and is passed to the base dialog; both exit cases return
    // before the time-out reset.
    case KEY_EXIT:
    case KEY_EXIT_ALT:
      ClearRendererInstallation();
      return ConfirmOptionDialog::HandleEvent(event);
    default:
      return ConfirmOptionDialog::HandleEvent(event);
  }
  // Reached only from Up, Down, Left and Right: any of these restarts the dialog's time-out.
  ResetTimeout();
  return this;
}

void MediaPlayerConfirmDialog::DoActivate(kv::Object* sender) {
  // EndsBy is called first for any sender; a sender that is neither button gets nothing else.
  EndsBy("answer");
  if (sender == &no_) {
    DoNoMethod();
  } else if (sender == &yes_) {
    DoYesMethod();
  }
}

void MediaPlayerConfirmDialog::DoYesMethod() {
  // Yes notifies OnYesSlot and then moves on; No below notifies OnNoSlot and goes back.
  kv::Signal(OnYesSlot, this);
  EnterNextState();
}

void MediaPlayerConfirmDialog::DoNoMethod() {
  kv::Signal(OnNoSlot, this);
  EnterPrevState();
}

// --- MediaPlayerOpenConfirmDialog -------------------------------------------------------------

MediaPlayerOpenConfirmDialog::MediaPlayerOpenConfirmDialog() {
  // Yes leads to the USB media menu, which is resolved late from its class name.
  NextState = KV_LATE_CLASS("MediaPlayer::USBMediaPlayerMenu");
  OnSetHasCaption(false);
  OnSetWarningInfo(kv::GetVariantOfString(SID_USB_DEVICE_CONNECTED));
  // In this question Yes, not No, starts with the focus.
  OnSetFocus(&yes_);
  // Unanswered for a minute, the question goes: it would otherwise stand
  // over the picture until a key answers it.
  OnTimeOut = kv::MakeSlot<WidgetClass>(this, &WidgetClass::ExitSlot);
}

void MediaPlayerOpenConfirmDialog::Initialize(Primitives::KeyRoutingParameter* param) {
  MediaPlayerConfirmDialog::Initialize(param);
  // DeviceNumber keeps its previous value when the parameter is missing or is not a SelectedParam.
  if (auto* selected = param ? kv::Cast<SelectedParam>(param->Param.get()) : nullptr) DeviceNumber = selected->Medium;
  // Registered so that messages reach HandleMessage; Close unregisters it.
  kv::GetAutoObject<Agent::MessageAgent>(MainApp::MessageAgent)->Register(this);
  // At once: posted, it would close this question too.
  ClearAll();
}

void MediaPlayerOpenConfirmDialog::HandleMessage(Structures::Message* msg) {
  MediaPlayerConfirmDialog::HandleMessage(msg);
  if (msg->Code != Constants::MSG_MM_STATUS_INFO) return;
  // A status event carried in the message is handed to HandleEvent, which checks whether this
  // dialog's device was removed.
  if (auto* status = kv::Cast<Events::StatusEvent>(msg->ObjParam.get())) HandleEvent(status);
}

void MediaPlayerOpenConfirmDialog::Close() {
  // Read before closing: only a dialog that was open unregisters, so a second Close leaves the
  // agent alone.
  const bool wasOpen = IsOpen();
  MediaPlayerConfirmDialog::Close();
  if (wasOpen) kv::GetAutoObject<Agent::MessageAgent>(MainApp::MessageAgent)->UnRegister(this);
}

kv::Object* MediaPlayerOpenConfirmDialog::HandleEvent(Core::Event* event) {
  if (auto* status = kv::Cast<Events::StatusEvent>(event)) {
    // E.g. code 18 with sub-code 5 and SubCode2 equal to DeviceNumber answers the question; a
    // removal of another device, and every other status event, is consumed without effect.
    if (status->Code == kDeviceStatus && status->SubCode0 == kDeviceRemoved && status->SubCode2 == DeviceNumber) {
      kv::Trace("%s%i%i", {kv::LoadString(T_OPEN_CONFIRM_REMOVED), status->SubCode2, DeviceNumber});
      AnswerAsTimeOut("its stick was removed");
    }
    return this;
  }
  // The exit keys and Back answer No.
  if (auto* key = kv::Cast<Core::KeyEvent>(event);
      key && key->Down && (key->Code == KEY_EXIT || key->Code == KEY_EXIT_ALT || key->Code == KEY_BACK))
    EndsBy("answer");
  return MediaPlayerConfirmDialog::HandleEvent(event);
}

// --- DmsDeviceInfo ------------------------------------------------------------------------------

DmsDeviceInfo::DmsDeviceInfo() {
  WinID = WinIDs::WIN_ID_DEVICE_INFO;
  // Wider than the template's 450, so the value column can reach x 600.
  KeyRoutingForm::OnSetBounds({0, 0, 620, 200});
  OnSetCaption(kv::GetVariantOfString(SID_DLNA_DEVICE_INFORMATION));
  // Closes itself on time-out, where the template clears OnTimeOut.
  OnTimeOut = kv::MakeSlot<WidgetClass>(this, &WidgetClass::ExitSlot);
  const kv::String separator = kv::GetVariantOfString(CAPTION_SEPARATOR);
  // The caption column holds "Device name:" whole in every language; the
  // values take the rest of the row.
  MakeLabel(nameCaption_, {25, 80, 245, 110});
  MakeLabel(addressCaption_, {25, 120, 245, 150});
  MakeLabel(nameValue_, {250, 80, 600, 110});
  MakeLabel(addressValue_, {250, 120, 600, 150});
  nameCaption_.OnSetText(kv::ConcatString(kv::GetVariantOfString(SID_DLNA_DEVICE_NAME), separator));
  addressCaption_.OnSetText(kv::ConcatString(kv::GetVariantOfString(SID_IP_ADDRESS), separator));
  for (SkinBin::Button* b : {&nameCaption_, &addressCaption_, &nameValue_, &addressValue_}) Add(b);
}

void DmsDeviceInfo::Initialize(Primitives::KeyRoutingParameter* param) {
  MediaPlayerDialogTemplate::Initialize(param);
  // No control takes the focus, because all four labels are disabled.
  OnSetFocus(nullptr);
  auto* bridge = kv::GetAutoObject<Media::MediaWrapper>(MainApp::MediaWrapper);
  // Each lookup may fail: without a bridge, a current medium or its detail, the values keep their
  // previous text.
  Media::MediumDevice* medium = bridge ? bridge->GetCurMedium() : nullptr;
  Media::MediumDevice* detail = medium ? bridge->GetMediumDetail(medium->Uri) : nullptr;
  if (detail) nameValue_.OnSetText(detail->Caption);
  auto* server = kv::Cast<Media::MediaServer>(detail);
  if (server) addressValue_.OnSetText(server->IpAddress);
  // The address row is shown only for a media server; any other medium shows its name alone.
  addressCaption_.OnSetVisible(server != nullptr);
  addressValue_.OnSetVisible(server != nullptr);
}

void DmsDeviceInfo::Refresh() {
  MediaPlayerDialogTemplate::Refresh();
  // Help shows Back only; without a non-menu system only a trace is written.
  if (NonMenuSystem::NonMenuSystem* s = OnGetNonMenuSystem())
    s->UpdateHelp(kBackHelpMask, kv::GetVariantOfString(SID_BACK));
  else
    kv::Trace("%s", {kv::LoadString(T_DEVICE_INFO_NO_SUBSYSTEM)});
}

}  // namespace MediaPlayer
