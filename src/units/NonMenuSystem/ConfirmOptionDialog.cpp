/*
 * Builds the confirmation dialogs on one base. The base lays out a wrapped question under an
 * optional caption and grows the dialog when the question's height changes. It also keeps the
 * cause of the question's end (endCause_) so that Close can trace it. The one-button dialog
 * centres a single button that runs EnterNextStateSlot. The two-button dialog places Yes and No
 * side by side and holds keys back so that a waiting question ends only by its answer or its
 * time-out. It also builds the SubSystem::State handed to the next or previous screen. EndsBy must
 * run before Close, which reads the cause and then clears it.
 */
#include "units/NonMenuSystem/ConfirmOptionDialog.h"

#include <algorithm>
#include <string>

#include "keys/keycodes.h"
#include "runtime/auto_object.h"
#include "runtime/text.h"
#include "strings/NonMenuSystem.h"
#include "strings/Strings.h"
#include "units/Bitmaps/Bitmaps.h"
#include "units/Colors/Colors.h"
#include "units/Constants/Constants.h"
#include "units/Core/Event.h"
#include "units/Core/SeenTexts.h"
#include "units/Events/MediaRemovedEvent.h"
#include "units/Fonts/Fonts.h"
#include "units/NonMenuSystem/FrontRule.h"
#include "units/NonMenuSystem/NonMenuSystem.h"
#include "units/Primitives/KeyRoutingParameter.h"
#include "units/Resources/Resources.h"
#include "units/SkinBin/UserRefInt.h"
#include "units/SubSystem/State.h"
#include "units/WidgetManager/ClosingCause.h"
#include "units/WidgetManager/WidgetManager.h"
#include "units/WinIDs/WinIDs.h"
#include "units/Wrapper/Wrapper.h"

KV_REGISTER_CLASS(NonMenuSystem::ConfirmOptionDialog);
KV_REGISTER_CLASS(NonMenuSystem::ConfirmOneOptionDialog);
KV_REGISTER_CLASS(NonMenuSystem::ConfirmMultiOptionDialog);

namespace NonMenuSystem {

namespace {
using namespace keys;

// Space between the two buttons. It counts both in the centring offset and in the second button's
// left edge.
constexpr int32_t kButtonGap = 20;
// The one-option dialog's help: OK and back.
constexpr uint32_t kOneOptionHelpMask = 0x40200;
}  // namespace

// --- ConfirmOptionDialog -------------------------------------------------------------

ConfirmOptionDialog::ConfirmOptionDialog() {
  warning_.OnSetFont(Resources::LoadResource(Fonts::MediumFont));
  warning_.OnSetColor(Colors::StandardTextColor);
  warning_.OnSetAlignH(1);
  Add(&warning_);
  OnSetFrameWidth(0);
  // The qualified call runs the base layout once the caption and text view exist.
  ConfirmOptionDialog::Refresh();
  // Auto-size is switched on after the first layout, so later text changes alter warning_'s
  // height, which OnSetWarningInfo compares.
  warning_.OnSetAutoSize(true);
  YesButtonLabel = kv::GetVariantOfString(Strings::SID_OK);
  NoButtonLabel = kv::GetVariantOfString(Strings::SID_CANCEL);
}

void ConfirmOptionDialog::Initialize(Primitives::KeyRoutingParameter* param) {
  // Cleared so that a cause left from an earlier opening cannot end up in this question's trace.
  endCause_.clear();
  KXDWidgetClass::Initialize(param);
  // Only a UserRefInt payload sets the type, through the virtual setter so derived dialogs apply
  // their own rows. A null param or another payload leaves ConfirmType as it was.
  if (auto* ref = param ? kv::Cast<SkinBin::UserRefInt>(param->Param.get()) : nullptr) OnSetConfirmType(ref->Value);
}

void ConfirmOptionDialog::Close() {
  // The cause falls back from the recorded one, to the widget manager's closing cause, to "close".
  if (IsOpen() && Front::StandingOf(this) != Front::Stands::Nothing) {
    std::string cause = endCause_;
    if (cause.empty()) cause = WidgetManager::ClosingCause();
    if (cause.empty()) cause = "close";
    Front::TraceQuestionEnd(this, ConfirmType, cause);
  }
  // Cleared on every close, traced or not, so the next opening starts without a cause.
  endCause_.clear();
  KXDWidgetClass::Close();
}

void ConfirmOptionDialog::TimeOutSlot(kv::Object* sender) {
  // Set before the base time-out so that a Close inside it traces "time-out".
  EndsBy("time-out");
  KXDWidgetClass::TimeOutSlot(sender);
  // If the base left the dialog open, the cause is dropped so that a later close is not reported
  // as a time-out.
  if (IsOpen()) endCause_.clear();
}

void ConfirmOptionDialog::AnswerAsTimeOut(const std::string& what) {
  // For example, what = "its medium was removed" gives the cause "time-out answer before its
  // medium was removed".
  EndsBy("time-out answer before " + what);
  kv::Signal(OnTimeOut, this);
  // Closes only if the OnTimeOut handler has not already closed the dialog.
  if (IsOpen()) Close();
}

void ConfirmOptionDialog::Refresh() {
  KXDWidgetClass::Refresh();
  const int32_t w = FrameWidth;
  // Sits 8 pixels below the caption, or 8 pixels inside the frame when there is none; with
  // FrameWidth 0 and no caption, top is 8.
  const int32_t top = HasCaption ? caption_.Bounds().y2 + 8 : w + 8;
  const kv::Rect b = warning_.Bounds();
  // At least 1 pixel high, so the view keeps a non-empty rectangle before any text is set.
  warning_.OnSetBounds({w + 8, top, Bounds().W() - w - 8, top + std::max(b.H(), 1)});
}

void ConfirmOptionDialog::OnSetWarningInfo(const kv::String& text) {
  WarningInfo = text;
  const int32_t before = warning_.Bounds().H();
  warning_.OnSetString(text);
  const int32_t after = warning_.Bounds().H();
  // Same height: the dialog keeps its size.
  if (before == after) return;
  // The larger height is used, so shrinking text never shrinks the dialog. Example: FrameWidth 0,
  // a caption, text growing from 20 to 60 gives 0 + 80 + 60 + 30 = 170.
  const int32_t height = 2 * FrameWidth + 80 + std::max(before, after) + (HasCaption ? 30 : 0);
  const kv::Rect b = Bounds();
  // Keeps the top edge and width and changes only the bottom.
  OnSetBounds({b.x1, b.y1, b.x2, b.y1 + height});
}

void ConfirmOptionDialog::PlaceButtonPair(Core::View& first, Core::View& second) {
  // Example: width 420 and ItemWidth 110 give x = (420 - 220 - 20) / 2 = 90, so the second button
  // starts at 90 + 110 + 20 = 220.
  const int32_t x = (Bounds().W() - 2 * ItemWidth - kButtonGap) / 2;
  const int32_t y = Bounds().H() - ItemHeight - FrameWidth - 25;
  first.OnSetBounds({x, y, x + ItemWidth, y + ItemHeight});
  const int32_t nx = x + ItemWidth + kButtonGap;
  second.OnSetBounds({nx, y, nx + ItemWidth, y + ItemHeight});
}

void ConfirmOptionDialog::OnSetItemWidth(int32_t w) {
  ItemWidth = w;
  // Refresh is posted rather than run here, so the layout runs later with whatever sizes are set
  // by then.
  Post(&WidgetClass::RefreshSlot);
}

void ConfirmOptionDialog::OnSetItemHeight(int32_t h) {
  ItemHeight = h;
  Post(&WidgetClass::RefreshSlot);
}

// --- ConfirmOneOptionDialog ------------------------------------------------------------

ConfirmOneOptionDialog::ConfirmOneOptionDialog() {
  WinID = WinIDs::WIN_ID_ConfirmOneOptionDialog;
  KeyRoutingForm::OnSetBounds({0, 0, 420, 230});
  ItemWidth = 180;
  ItemHeight = 27;
  // A placeholder rectangle; Refresh replaces it with the centred position.
  button_.OnSetBounds({150, 70, 270, 110});
  button_.OnSetNonfocused_BackgroundBitmap(Resources::LoadResource(Bitmaps::TimeZoneListButtonNonfocus));
  button_.OnSetFocused_BackgroundBitmap(Resources::LoadResource(Bitmaps::TimeZoneListButtonFocus));
  button_.OnSetText(YesButtonLabel);
  button_.OnActivate = kv::MakeSlot<WidgetClass>(this, &WidgetClass::EnterNextStateSlot);
  // Focusing the button shows its help mask and string in the sub-system's help bar.
  button_.OnFocus = kv::MakeSlot(this, &ConfirmOneOptionDialog::UpdateHelp);
  button_.HelpMask = kOneOptionHelpMask;
  button_.HelpString = kv::ConcatString(kv::ConcatString(kv::GetVariantOfString(Strings::SID_ENTER),
                                                         kv::LoadString(HELP_SEPARATOR)),
                                        kv::GetVariantOfString(Strings::SID_BACK));
  Add(&button_);
  OnSetFocus(&button_);
}

void ConfirmOneOptionDialog::Refresh() {
  ConfirmOptionDialog::Refresh();
  // Example: width 420 and ItemWidth 180 give x = 120; with FrameWidth 0, y = 230 - 27 - 20 = 183.
  const int32_t x = (Bounds().W() - ItemWidth) / 2;
  const int32_t y = Bounds().H() - ItemHeight - FrameWidth - 20;
  button_.OnSetBounds({x, y, x + ItemWidth, y + ItemHeight});
}

void ConfirmOneOptionDialog::OnSetYesButtonLabel(const kv::String& text) {
  ConfirmOptionDialog::OnSetYesButtonLabel(text);
  button_.OnSetText(text);
}

void ConfirmOneOptionDialog::UpdateHelp(kv::Object* control) {
  auto* button = kv::Cast<SkinBin::Button>(control);
  ::NonMenuSystem::NonMenuSystem* s = OnGetNonMenuSystem();
  // Nothing happens when control is not a SkinBin::Button or there is no sub-system.
  if (button && s) s->UpdateHelp(static_cast<int32_t>(button->HelpMask), button->HelpString);
}

// --- ConfirmMultiOptionDialog ------------------------------------------------------------

ConfirmMultiOptionDialog::ConfirmMultiOptionDialog() {
  WinID = WinIDs::WIN_ID_ConfirmMultiOptionsDialog;
  // Makes HandsBackTo consider handing the keys back to the menu.
  IsShortcut = true;
  ItemWidth = 110;
  ItemHeight = 27;
  // Both buttons share DoActivate, which tells them apart by sender.
  for (SkinBin::Button* b : {&yes_, &no_}) {
    b->OnSetBounds({0, 0, ItemWidth, ItemHeight});
    b->OnActivate = kv::MakeSlot(this, &ConfirmMultiOptionDialog::DoActivate);
    Add(b);
  }
  yes_.OnSetText(YesButtonLabel);
  no_.OnSetText(NoButtonLabel);
  // By default No goes back to the previous state.
  OnNoSlot = kv::MakeSlot<WidgetClass>(this, &WidgetClass::EnterPrevStateSlot);
  OnSetCaption(kv::GetVariantOfString(Strings::SID_RESET));
  OnSetWarningInfo(kv::GetVariantOfString(Strings::SID_SETTINGS_RESET_MSG));
  // No has the focus first.
  OnSetFocus(&no_);
  // Runs after the caption and warning are set, so the buttons are placed for the final height.
  ConfirmMultiOptionDialog::Refresh();
}

void ConfirmMultiOptionDialog::Initialize(Primitives::KeyRoutingParameter* param) {
  auto* ref = param ? kv::Cast<SkinBin::UserRefInt>(param->Param.get()) : nullptr;
  // Reset on each opening, so only the timer warning carries a timer id.
  TimerId = -1;
  auto* w = kv::GetAutoObject<::Wrapper::Wrapper>(MainApp::Wrapper);
  if (ref && ref->Value == Constants::ConfirmTypeTimerRecordWarning) {
    // The question shows and answers for its own timer.
    if (ref->Value2 > 0 && w->ActiveTimerId != ref->Value2) w->OnSetActiveTimerId(ref->Value2);
    TimerId = w->ActiveTimerId;
  }
  // Runs after the timer setup; it sets ConfirmType, which the MarkStandsApart call below reads.
  ConfirmOptionDialog::Initialize(param);
  // Without a UserRefInt, RecordFlag keeps its previous value.
  if (ref) RecordFlag = ref->Flag;
  // The set's own update questions, and the question of a timer falling
  // due, come centred over whatever is open.
  Core::MarkStandsApart(this, ConfirmType == Constants::ConfirmTypeUpdateReminder ||
                                  ConfirmType == Constants::ConfirmTypeStartUpdate ||
                                  ConfirmType == Constants::ConfirmTypeTimerRecordWarning);
}

void ConfirmMultiOptionDialog::Refresh() {
  ConfirmOptionDialog::Refresh();
  PlaceButtonPair(yes_, no_);
}

void ConfirmMultiOptionDialog::OnSetYesButtonLabel(const kv::String& text) {
  ConfirmOptionDialog::OnSetYesButtonLabel(text);
  yes_.OnSetText(text);
}

void ConfirmMultiOptionDialog::OnSetNoButtonLabel(const kv::String& text) {
  ConfirmOptionDialog::OnSetNoButtonLabel(text);
  no_.OnSetText(text);
}

kv::Object* ConfirmMultiOptionDialog::HandleEvent(Core::Event* event) {
  if (kv::Cast<Events::MediaRemovedEvent>(event)) {
    // The stick that holds the update found is gone: the question cannot
    // be answered any more and ends as unanswered.
    if (ConfirmType == Constants::ConfirmTypeStartUpdate && !UpdatePath().Empty()) {
      RemoveUpdatePath();
      AnswerAsTimeOut("its medium was removed");
    }
    // The base still sees the event whether or not the update question ended.
    return ConfirmOptionDialog::HandleEvent(event);
  }
  auto* key = kv::Cast<Core::KeyEvent>(event);
  // Non-key events and key releases go straight to the base.
  if (!key || !key->Down) return ConfirmOptionDialog::HandleEvent(event);
  // When SelectLeft or SelectRight finds nothing further, the focus wraps to the button at the
  // other end.
  if (key->Code == KEY_LEFT && !SelectLeft()) OnSetFocus(&no_);
  if (key->Code == KEY_RIGHT && !SelectRight()) OnSetFocus(&yes_);
  const bool leaving = key->Code == KEY_EXIT || key->Code == KEY_EXIT_ALT || key->Code == KEY_BACK;
  if (ConfirmType == Constants::ConfirmType3DTimerExpire) {
    // The 3D time-limit question passes on only the two exit keys and holds back every other key,
    // Back included.
    if (key->Code == KEY_EXIT || key->Code == KEY_EXIT_ALT) return ConfirmOptionDialog::HandleEvent(event);
    return this;
  }
  switch (Front::StandingOf(this)) {
    case Front::Stands::Nothing:
      return ConfirmOptionDialog::HandleEvent(event);
    case Front::Stands::UpdateQuestion:
      // Only Yes or No starts or leaves the update.
      return this;
    default:
      // A question waiting for its answer ends only by it or by its own
      // time-out: the buttons, and the exit keys and Back, which answer No
      // (the timer's question cancels its timer). Any other key passed on
      // would close it with neither answer.
      if (!leaving) return this;
      // Set before the base handles the key, so the Close it triggers traces "answer".
      EndsBy("answer");
      if (ConfirmType == Constants::ConfirmTypeTimerRecordWarning) CancelTimerRecord();
      return ConfirmOptionDialog::HandleEvent(event);
  }
}

void ConfirmMultiOptionDialog::DoActivate(kv::Object* sender) {
  // Set before either slot runs, since either may close the dialog.
  EndsBy("answer");
  if (sender == &no_) {
    kv::Signal(OnNoSlot, this);
  } else if (sender == &yes_) {
    // For the reset of everything only OnYesSlot fires, with no EnterNextState.
    if (ConfirmType == Constants::ConfirmTypeResetAll)
      kv::Signal(OnYesSlot, this);
    else
      DoYesMethod();
  }
}

void ConfirmMultiOptionDialog::DoYesMethod(kv::Object*) {
  kv::Signal(OnYesSlot, this);
  EnterNextState();
}

int32_t ConfirmMultiOptionDialog::GetNextStateType() const {
  // The class is looked up by name and may be null, so each comparison checks it first.
  const kv::Class* pin = KV_LATE_CLASS("NonMenuSystem::EnterPinDialog");
  // Returns 11 or 8 only when the next state is the PIN dialog; an available update hands on
  // ConfirmTypeStartUpdate; anything else gives 0.
  if (ConfirmType == Constants::ConfirmType3DTimerExpire && pin && NextState == pin) return 11;
  if (ConfirmType == Constants::ConfirmTypeQuickSetup && pin && NextState == pin) return 8;
  if (ConfirmType == Constants::ConfirmTypeUpdateAvailable) return Constants::ConfirmTypeStartUpdate;
  return 0;
}

int32_t ConfirmMultiOptionDialog::GetPrevStateType() const {
  const kv::Class* pin = KV_LATE_CLASS("NonMenuSystem::EnterPinDialog");
  if (ConfirmType == Constants::ConfirmTypeResetAll && pin && PrevState == pin) return 4;
  // A start-record question hands back 2 with RecordFlag set, else 1.
  if (ConfirmType == Constants::ConfirmTypeStartRecord) return RecordFlag ? 2 : 1;
  return 0;
}

void ConfirmMultiOptionDialog::Close() {
  // The standby timer is stopped before the base Close writes the trace.
  if (::NonMenuSystem::NonMenuSystem* s = OnGetNonMenuSystem()) s->TimerStandbyTimer().OnSetEnabled(false);
  ConfirmOptionDialog::Close();
}

void ConfirmMultiOptionDialog::ClearAll() {
  ConfirmOptionDialog::ClearAll();
  // Aborts 3D after the base ClearAll.
  if (ConfirmType == Constants::ConfirmType3DTimerExpire) Abort3DSlot();
}

bool ConfirmMultiOptionDialog::HandsBackTo(const kv::Class* target) const {
  // A shortcut hands the keys back to the screen that opened it. A setting
  // page closes when one of its rows opens a dialog: opened from the menu
  // with nothing of the target's class open, the target is opened instead.
  if (!IsShortcut) return false;
  // A shortcut not opened from the menu, or one with no target, hands back.
  if (!MenuTriggered || !target) return true;
  // Opened from the menu, it hands back only if a form of the target's class is still open.
  return kv::GetAutoObject<WidgetManager::WidgetManager>(MainApp::WidgetManager)->FindFormOf(target) != nullptr;
}

void ConfirmMultiOptionDialog::EnterNextState() {
  // Help is cleared and the dialog closed before the switch, so the end is traced while this
  // dialog is still front.
  ClearHelp(this);
  Close();
  if (HandsBackTo(NextState)) {
    HandBackToMenu();
  } else if (NextState) {
    ::NonMenuSystem::NonMenuSystem* s = OnGetNonMenuSystem();
    // Without a sub-system the dialog stays closed and no state opens.
    if (!s) return;
    auto* state = kv::New<SubSystem::State>();
    state->Class = NextState;
    // Lets the next screen return to this dialog's class.
    state->PrevState = KvClass();
    // The next screen gets the type from GetNextStateType and this dialog's TransitionCode.
    state->Param = SkinBin::UserRefInt::Make(GetNextStateType(), TransitionCode());
    s->ChangeState(state);
  }
}

void ConfirmMultiOptionDialog::EnterPrevState() {
  ClearHelp(this);
  Close();
  if (HandsBackTo(PrevState)) {
    HandBackToMenu();
  } else if (PrevState) {
    ::NonMenuSystem::NonMenuSystem* s = OnGetNonMenuSystem();
    if (!s) return;
    auto* state = kv::New<SubSystem::State>();
    state->Class = PrevState;
    // Going back leaves the new state's PrevState unset.
    state->Param = SkinBin::UserRefInt::Make(GetPrevStateType(), TransitionCode());
    s->ChangeState(state);
  }
}

}  // namespace NonMenuSystem
