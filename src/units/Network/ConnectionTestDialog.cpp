/*
 * Provides network setup dialogs: a one-button status dialog that can follow a wireless join, an
 * animated result row, and a connection test with three rows. NetworkStatusDialog remembers its
 * button label and, on activation, uses it to choose between going back (Cancel) and going on
 * (Done); in join mode it shows a connecting text until a WlanConnectCompleteEvent or its time-out
 * settles the outcome. ConnectionTestDialog starts the LAN test in Initialize, fills its rows from
 * the words of NetworkTestResultsEvent, and once done switches to Done and a return timer. Close
 * stops the animation and quits a test that has not finished.
 */
#include "units/Network/ConnectionTestDialog.h"

#include "keys/keycodes.h"
#include "runtime/auto_object.h"
#include "runtime/slot.h"
#include "runtime/trace.h"
#include "strings/MenuSystemPages.h"
#include "strings/Network.h"
#include "strings/Strings.h"
#include "units/Bitmaps/Bitmaps.h"
#include "units/Colors/Colors.h"
#include "units/Core/Event.h"
#include "units/Events/NetworkTestResultsEvent.h"
#include "units/Events/WlanConnectCompleteEvent.h"
#include "units/Fonts/Fonts.h"
#include "units/Network/Address.h"
#include "units/Network/Dispatch.h"
#include "units/Resources/Resources.h"
#include "units/SkinBin/Wrapper.h"
#include "units/Views/Align.h"

KV_REGISTER_CLASS(Network::NetworkStatusDialog);
KV_REGISTER_CLASS(Network::TestingButton);
KV_REGISTER_CLASS(Network::ConnectionTestDialog);

namespace Network {

namespace {

using namespace keys;

constexpr int32_t kWidth = 450;
constexpr int32_t kHeight = 330;
// Status of a connect-complete event that counts as connected.
constexpr int32_t kConnected = 2;

// The four frames of the waiting text, cycled by TestingButton.
const kv::TextId* const kFrames[4] = {&TEST_FRAME_0, &TEST_FRAME_1, &TEST_FRAME_2, &TEST_FRAME_3};

}  // namespace

// --- NetworkStatusDialog -------------------------------------------------------------

NetworkStatusDialog::NetworkStatusDialog() {
  OnSetBounds({0, 0, kWidth, kHeight});
  OnSetItemWidth(110);
  button_.OnSetNonfocused_BackgroundBitmap(Resources::LoadResource(Bitmaps::DialogButtonNonfocus));
  button_.OnSetFocused_BackgroundBitmap(Resources::LoadResource(Bitmaps::DialogButtonFocus));
  button_.OnActivate = kv::MakeSlot(this, &NetworkStatusDialog::DoActivate);
  SetButtonLabel(Strings::SID_CANCEL);
  // Cancel and Done show the menu again.
  IsShortcut = true;
}

// label_ points at the static id itself, so DoActivate compares addresses, not text; the id must
// outlive the dialog.
void NetworkStatusDialog::SetButtonLabel(const kv::MultiTextId& label) {
  label_ = &label;
  OnSetYesButtonLabel(kv::GetVariantOfString(label));
}

void NetworkStatusDialog::ReInit() {
  ConfirmOneOptionDialog::ReInit();
  // Reapplies the remembered label in the current language variant and, for a join, the shared
  // caption.
  if (label_) OnSetYesButtonLabel(kv::GetVariantOfString(*label_));
  if (ShowsJoin()) OnSetCaption(kv::GetVariantOfString(CONFIRM_CAPTION));
}

void NetworkStatusDialog::DoActivate(kv::Object*) {
  // Done goes on and Cancel goes back, each posted rather than run at once; any other label does
  // nothing.
  if (label_ == &Strings::SID_DONE)
    Post(&WidgetClass::EnterNextStateSlot);
  else if (label_ == &Strings::SID_CANCEL)
    Post(&WidgetClass::EnterPrevStateSlot);
}

void NetworkStatusDialog::Initialize(Primitives::KeyRoutingParameter* param) {
  ConfirmOneOptionDialog::Initialize(param);
  // Outside a join the dialog keeps the base behaviour.
  if (!ShowsJoin()) return;
  awaitingJoin_ = true;
  // The title the join's dialogs share: the title bar is never empty.
  OnSetCaption(kv::GetVariantOfString(CONFIRM_CAPTION));
  SetButtonLabel(Strings::SID_CANCEL);
  SetStatusText(kv::GetVariantOfString(STATUS_CONNECTING));
  // If no completion event arrives first, JoinTimeout shows a failure.
  OnTimeOut = kv::MakeSlot(this, &NetworkStatusDialog::JoinTimeout);
  OnSetTimeOutValue(kJoinTimeOut);
}

void NetworkStatusDialog::ShowOutcome(bool connected) {
  awaitingJoin_ = false;
  SetStatusText(kv::GetVariantOfString(connected ? STATUS_CONNECTED : STATUS_FAILED));
  // A failure keeps Cancel, which leads back; a success offers Done, which leads on.
  if (connected) SetButtonLabel(Strings::SID_DONE);
  // Left alone, the dialog closes as the captioned dialogs do.
  OnTimeOut = kv::MakeSlot(static_cast<WidgetClass*>(this), &WidgetClass::ClearAllSlot);
  OnSetTimeOutValue(NonMenuSystem::kMenuTriggeredTimeOut);
  // Restarts the timer with the new value only if the dialog is already open.
  if (IsOpen()) SetTimeout(true);
}

void NetworkStatusDialog::SetStatusText(const kv::String& text) {
  // The dialog keeps its size: the text only changes.
  WarningInfo = text;
  WarningView().OnSetString(text);
}

void NetworkStatusDialog::JoinTimeout(kv::Object*) {
  // Does nothing once an outcome has been shown.
  if (awaitingJoin_) ShowOutcome(false);
}

void NetworkStatusDialog::EnterNextState() {
  // With no next state, Done leads back instead.
  if (!NextState) {
    EnterPrevState();
    return;
  }
  ConfirmOneOptionDialog::EnterNextState();
}

kv::Object* NetworkStatusDialog::HandleEvent(Core::Event* event) {
  if (auto* done = kv::Cast<Events::WlanConnectCompleteEvent>(event)) {
    kv::Trace("%s%i", {kv::LoadString(T_CONNECT_STATUS), done->Status});
    if (done->Status == kConnected) kv::Trace("%s", {kv::LoadString(T_CONNECT_OK)});
    // During a join the outcome is shown and the event consumed; otherwise a successful completion
    // is consumed and a failed one goes to the base dialog.
    if (awaitingJoin_) {
      ShowOutcome(done->Status == kConnected);
      return this;
    }
    if (done->Status == kConnected) return this;
  }
  return ConfirmOneOptionDialog::HandleEvent(event);
}

// --- TestingButton ---------------------------------------------------------------------

TestingButton::TestingButton() {
  OnSetNonfocused_BackgroundBitmap(nullptr);
  OnSetFocused_BackgroundBitmap(nullptr);
  OnSetTextAlignH(Views::ALIGN_LEFT);
  // The first frame change comes one period after the start, then one each period.
  timer_.OnSetPeriod(kFramePeriod);
  timer_.OnSetBegin(kFramePeriod);
  timer_.OnTrigger = kv::MakeSlot(this, &TestingButton::WaitingSlot);
  // Each row animates from the moment it is constructed.
  StartWaiting();
}

void TestingButton::StartWaiting() {
  Step = 0;
  OnSetText(kv::LoadString(*kFrames[0]));
  timer_.OnSetEnabled(true);
}

void TestingButton::WaitingSlot(kv::Object*) {
  // Step & 3 keeps the index within the four frames; e.g. Step 3 shows frame 3 and wraps Step to
  // 0.
  const int32_t frame = Step & 3;
  OnSetText(kv::LoadString(*kFrames[frame]));
  Step = (frame + 1) & 3;
}

void TestingButton::ShowResult(const kv::String& text) {
  StopWaiting();
  OnSetText(text);
}

// --- ConnectionTestDialog ------------------------------------------------------------

ConnectionTestDialog::ConnectionTestDialog() {
  OnTimeOut = kv::MakeSlot(this, &ConnectionTestDialog::DoTimeout);
  OnSetTimeOutValue(kTestTimeOut);
  PrevState = KV_LATE_CLASS("MenuSystem::VidiNetworkingMenu");
  // Both Back and Done lead to the networking menu.
  NextState = PrevState;
  IsShortcut = true;
  OnSetCaption(kv::GetVariantOfString(MenuSystemPages::SID_NETWORK_CONNECTION_TEST));
  // Replaces NetworkStatusDialog's handler: the button goes back whatever its label.
  button_.OnActivate = kv::MakeSlot(static_cast<WidgetClass*>(this), &WidgetClass::EnterPrevStateSlot);
  const kv::MultiTextId* captions[3] = {&TEST_ROW_CONNECTION, &TEST_ROW_INTERNET, &TEST_ROW_SPEED};
  for (int32_t i = 0; i < 3; ++i) {
    // Rows are 50 apart from y 70, and each label is centred in the 27-high row; e.g. a 21-high
    // label in the first row spans y 73 to 94.
    const int32_t y = 70 + i * 50;
    Views::Text& t = labels_[i];
    SetUpLabel(t, kv::GetVariantOfString(*captions[i]));
    const kv::Rect a = t.Bounds();
    t.OnSetBounds({40, y + (27 - a.H()) / 2, 40 + a.W(), y + (27 - a.H()) / 2 + a.H()});
    Add(&t);
    TestingButton& r = rows_[i];
    r.OnSetBounds({220, y, 410, y + 27});
    r.OnSetEnabled(false);
    Add(&r);
  }
}

void ConnectionTestDialog::Initialize(Primitives::KeyRoutingParameter* param) {
  NetworkStatusDialog::Initialize(param);
  // A reused dialog starts afresh; the test runs 120 s whatever screen opened it.
  TestDone = false;
  SetButtonLabel(Strings::SID_CANCEL);
  // Every row returns to the waiting animation, clearing results from a previous run.
  for (TestingButton& r : rows_) r.StartWaiting();
  // Replaces any join time-out the base Initialize set.
  OnTimeOut = kv::MakeSlot(this, &ConnectionTestDialog::DoTimeout);
  OnSetTimeOutValue(kTestTimeOut);
  if (SkinBin::Wrapper* w = Skin()) {
    w->StartAnimation();
    w->NetworkSetup.LAN_TestConnection(kTestMask);
  }
}

kv::Object* ConnectionTestDialog::HandleEvent(Core::Event* event) {
  if (auto* key = kv::Cast<Core::KeyEvent>(event)) {
    // Exit goes back, posted, and the time-out restarts until the dialog closes.
    if (key->Down && (key->Code == KEY_EXIT || key->Code == KEY_EXIT_ALT)) {
      Post(&WidgetClass::EnterPrevStateSlot);
      ResetTimeout();
      return this;
    }
    return NetworkStatusDialog::HandleEvent(event);
  }
  auto* result = kv::Cast<Events::NetworkTestResultsEvent>(event);
  if (!result) return NetworkStatusDialog::HandleEvent(event);
  // Results that arrive after completion are ignored.
  if (TestDone) return this;
  const kv::String success = kv::GetVariantOfString(TEST_SUCCESS);
  const kv::String failure = kv::GetVariantOfString(TEST_FAILURE);
  // Word1 fills the connection row, Word0 the internet row and Word2 the speed row.
  const int32_t first = result->Word1;
  const int32_t second = result->Word0;
  const int32_t measured = result->Word2;
  // A failed connection fails all three rows and ends the test.
  if (first == 0) {
    for (TestingButton& r : rows_) r.ShowResult(failure);
    OnSetTestDone(true);
  } else if (first == 1) {
    rows_[0].ShowResult(success);
    if (second == 0) rows_[1].ShowResult(failure);
    if (second == 1) rows_[1].ShowResult(success);
    if (measured >= 1) {
      const kv::String speed = kv::NewStringGrouped(measured, kv::GetVariantOfString(Strings::DIGIT_GROUP_SEPARATOR));
      rows_[2].ShowResult(kv::ConcatString(speed, kv::GetVariantOfString(TEST_SPEED_SUFFIX)));
      if (second == 1) OnSetTestDone(true);
    }
  }
  return this;
}

void ConnectionTestDialog::DoTimeout(kv::Object*) {
  // Rows still waiting at the time-out fail; results already shown stay.
  const kv::String failure = kv::GetVariantOfString(TEST_FAILURE);
  for (TestingButton& r : rows_)
    if (r.IsWaiting()) r.ShowResult(failure);
  OnSetTestDone(true);
}

void ConnectionTestDialog::OnSetTestDone(bool done) {
  TestDone = done;
  // Clearing the flag changes nothing else: the label and the timer stay.
  if (!done) return;
  SetButtonLabel(Strings::SID_DONE);
  // Once done, the dialog goes back by itself after kReturnTime.
  OnTimeOut = kv::MakeSlot(static_cast<WidgetClass*>(this), &WidgetClass::EnterPrevStateSlot);
  OnSetTimeOutValue(kReturnTime);
  if (IsOpen()) SetTimeout(true);
  // The test is quit here, so Close quits it only when it is unfinished.
  if (SkinBin::Wrapper* w = Skin()) w->NetworkSetup.LAN_QuitTestConnection();
}

void ConnectionTestDialog::Close() {
  // wasOpen guards the skin calls, so a second Close does not stop the animation again.
  const bool wasOpen = IsOpen();
  NetworkStatusDialog::Close();
  // The rows' animation stops with the dialog (a running timer would keep
  // the closed dialog alive).
  for (TestingButton& r : rows_) r.StopWaiting();
  if (!wasOpen) return;
  SkinBin::Wrapper* w = Skin();
  if (!w) return;
  if (!TestDone) w->NetworkSetup.LAN_QuitTestConnection();
  w->StopAnimation();
}

}  // namespace Network
