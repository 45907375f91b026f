/*
 * Runs two PIN dialogs. EnterPinDialog takes a type number from the SkinBin::UserRefInt in its
 * parameter. That type sets the caption, the screens to go to next and back to, and which stored
 * PIN the typed one must match. ChangePinDialog reads a new PIN twice, from two entries in turn,
 * and writes it to the persistent store under the key its type selects. In both dialogs the
 * entries report back through slots set in the constructors, so checking happens when an entry
 * completes. A match posts EnterNextStateSlot; a mismatch clears the entries and shows a message
 * bar centred over the dialog.
 */
#include "units/NonMenuSystem/PinDialogs.h"

#include "keys/keycodes.h"
#include "runtime/auto_object.h"
#include "runtime/text.h"
#include "runtime/trace.h"
#include "strings/MenuSystemItems.h"
#include "strings/NonMenuSystem.h"
#include "strings/SkinBinWrapper.h"
#include "strings/Strings.h"
#include "units/Agent/MessageAgent.h"
#include "units/Colors/Colors.h"
#include "units/Constants/ConfirmTypes.h"
#include "units/Constants/Constants.h"
#include "units/Constants/MessageTypes.h"
#include "units/Core/Event.h"
#include "units/Fonts/Fonts.h"
#include "units/NonMenuSystem/DirectMessageBar.h"
#include "units/NonMenuSystem/LiveContext.h"
#include "units/NonMenuSystem/NonMenuSystem.h"
#include "units/PersistentData/PersistentData.h"
#include "units/Primitives/KeyRoutingParameter.h"
#include "units/Resources/Resources.h"
#include "units/SkinBin/UserRefInt.h"
#include "units/SkinBin/Wrapper.h"
#include "units/Structures/Message.h"
#include "units/Structures/RefHolders.h"
#include "units/SubSystem/State.h"
#include "units/WinIDs/WinIDs.h"
#include "units/Wrapper/Wrapper.h"

KV_REGISTER_CLASS(NonMenuSystem::EnterPinDialog);
KV_REGISTER_CLASS(NonMenuSystem::ChangePinDialog);

namespace NonMenuSystem {

namespace {
using namespace keys;

// The help of both dialogs: digits and back.
constexpr int32_t kPinHelpMask = 0x40002;
// PIN type 11 waits this long while the 3D time lock is on.
constexpr int32_t k3DTimeLockTimeOut = 60000;
// The parameter the locks menu is opened with from the timer menu.
constexpr int32_t kLocksFromTimerMenu = 5;
// The entry's cells and the gap beside its label.
constexpr int32_t kEntryW = 120;
constexpr int32_t kEntryH = 30;
constexpr int32_t kGap = 12;

// The shared persistent store; both dialogs read and write their PINs through it.
PersistentData::PersistentData* Store() {
  return kv::GetAutoObject<PersistentData::PersistentData>(MainApp::PersistentData);
}

// A label text followed by LABEL_SEPARATOR, used for the text beside each entry.
kv::String Label(const kv::MultiTextId& id) {
  return kv::ConcatString(kv::GetVariantOfString(id), kv::GetVariantOfString(LABEL_SEPARATOR));
}

// "123 Input": the digit keys type the PIN (the typing entry, not the input source).
kv::String PinHelp() {
  const kv::String typing = kv::GetVariantOfString(MenuSystemItems::SID_INPUT);
  return kv::ConcatString(kv::ConcatString(typing, kv::LoadString(HELP_SEPARATOR)), kv::GetVariantOfString(Strings::SID_BACK));
}

// Builds a message with `code` and `value`. It goes through DispatchTo when `target` is given,
// otherwise through Dispatch with no target.
void SendMessage(int32_t code, int32_t value, const kv::Class* target) {
  auto* msg = kv::New<Structures::Message>();
  msg->Initialize(code, nullptr, value);
  auto* agent = kv::GetAutoObject<Agent::MessageAgent>(MainApp::MessageAgent);
  if (target)
    agent->DispatchTo(msg, target);
  else
    agent->Dispatch(msg);
}

}  // namespace

// Opens message `type` and centres it on `dialog`.
void ShowMessageOver(WidgetClass* dialog, int32_t type) {
  ::NonMenuSystem::NonMenuSystem* s = dialog->OnGetNonMenuSystem();
  // Without a NonMenuSystem, or if ShowMessage gives no bar, there is nothing to place.
  DirectMessageBar* bar = s ? s->ShowMessage(type) : nullptr;
  if (!bar) return;
  const kv::Rect d = dialog->Bounds();
  const kv::Rect b = bar->Bounds();
  // GetCenterPosition gives an offset inside the dialog's size, so the dialog's top-left is added
  // to reach screen coordinates; the bar keeps its own width and height.
  const kv::Point at =
      kv::Point{d.x1, d.y1} + ::Wrapper::Wrapper::GetCenterPosition(d.W(), d.H(), b.W(), b.H());
  bar->OnSetBounds({at.x, at.y, at.x + b.W(), at.y + b.H()});
}

// --- EnterPinDialog --------------------------------------------------------------------

EnterPinDialog::EnterPinDialog() {
  WinID = WinIDs::WIN_ID_PinEntry;
  // OnSetFrameWidth(0) below shrinks this by 2 * (34 - 0) = 68 on each axis, so the dialog ends up
  // 352 x 112.
  KeyRoutingForm::OnSetBounds({0, 0, 420, 180});
  OnSetCaption(kv::GetVariantOfString(Strings::SID_ENTER_PIN));
  OnSetFrameWidth(0);
  prompt_.OnSetFont(Resources::LoadResource(Fonts::MediumFont));
  prompt_.OnSetColor(Colors::StandardTextColor);
  prompt_.OnSetAlignH(0);
  prompt_.OnSetAlignV(1);
  prompt_.OnSetString(Label(Strings::SID_ENTER_PIN_CODE));
  // Keys on the entry restart this dialog's timeout, and a full PIN runs CheckPassword.
  entry_.OnResetTimeout = kv::MakeSlot(this, &EnterPinDialog::ResetTimeoutSlot);
  entry_.OnCompleteEntry = kv::MakeSlot(this, &EnterPinDialog::CheckPassword);
  Add(&prompt_);
  Add(&entry_);
  OnSetFocus(&entry_);
  // Called by name so the prompt and entry are laid out once with the constructor's bounds.
  EnterPinDialog::Refresh();
}

void EnterPinDialog::Initialize(Primitives::KeyRoutingParameter* param) {
  // Read before the base Initialize and OnSetEnterPinType, which overwrites PrevState for most
  // types, so `caller` is the state that was set before this call.
  const kv::Class* caller = PrevState;
  KXDWidgetClass::Initialize(param);
  if (auto* ref = param ? kv::Cast<SkinBin::UserRefInt>(param->Param.get()) : nullptr) OnSetEnterPinType(ref->Value);
  const kv::Class* livePage = KV_LATE_CLASS("MenuSystem::VidiSubMenu");
  // Each part can be missing; only a menu-triggered open from a VidiSubMenu (or a class derived
  // from it) counts as coming from the live page.
  fromLivePage_ = MenuTriggered && caller && livePage && caller->Is(livePage);
  PersistentData::PersistentData* store = Store();
  const kv::String pin = store->GetString(SkinBinWrapper::KEY_PIN);
  const kv::String pin3D = store->GetString(SkinBinWrapper::KEY_3D_PIN);
  // Types 9 to 11 are the 3D ones and check against the 3D PIN. Type 4 falls back to the 3D PIN
  // only when no parental PIN is stored; every other type checks the parental PIN.
  if (EnterPinType >= 9 && EnterPinType <= 11)
    expected_ = pin3D;
  else if (EnterPinType == 4 && pin.Empty())
    expected_ = pin3D;
  else
    expected_ = pin;
  if (::NonMenuSystem::NonMenuSystem* s = OnGetNonMenuSystem()) s->UpdateHelp(kPinHelpMask, PinHelp());
}

// Maps each type to the screen opened on success (NextState) and on back (PrevState). Type 8 sets
// no NextState because EnterNextState handles it by message. Type 11 sets only NextState and
// leaves PrevState as it was. Types without a case change neither.
void EnterPinDialog::OnSetEnterPinType(int32_t type) {
  EnterPinType = type;
  const kv::Class* next = nullptr;
  const kv::Class* prev = nullptr;
  switch (type) {
    case 1:
      next = KV_LATE_CLASS("MenuSystem::PINSettingMenu");
      prev = KV_LATE_CLASS("MenuSystem::PreferencesMenu");
      break;
    case 2:
      next = KV_LATE_CLASS("MenuSystem::ParentalLocksMenu");
      prev = KV_LATE_CLASS("MenuSystem::PreferencesMenu");
      break;
    case 3:
      next = KV_LATE_CLASS("Channels::AutoTuningConfirmDialog");
      prev = KV_LATE_CLASS("MenuSystem::SetupMenu");
      break;
    case 4:
      next = KV_LATE_CLASS("NonMenuSystem::ConfirmMultiOptionDialog");
      prev = KV_LATE_CLASS("MenuSystem::SetupMenu");
      break;
    case 7:
      next = KV_LATE_CLASS("MenuSystem::ParentalLocksMenu");
      prev = KV_LATE_CLASS("MenuSystem::TimerMenu");
      break;
    case 8:
      prev = KV_LATE_CLASS("NonMenuSystem::ConfirmMultiOptionDialog");
      break;
    case 9:
    case 10: {
      next = type == 9 ? KV_LATE_CLASS("ThreeD::ThreeDPinMenu") : KV_LATE_CLASS("ThreeD::ThreeDSafetyMenu");
      prev = KV_LATE_CLASS("ThreeD::ThreeDMenu");
      SkinBin::Wrapper* skin = Live::Skin();
      // The caption shows the locked text only when the lock reads exactly 1.
      const bool locked = skin && skin->OnGetThreeDLock() == 1;
      OnSetCaption(kv::GetVariantOfString(locked ? Strings::SID_3D_LOCKED_MSG : Strings::SID_3D_PIN));
      break;
    }
    case 11: {
      NextState = KV_LATE_CLASS("ThreeD::Start3DWizard");
      OnSetCaption(kv::GetVariantOfString(Strings::SID_3D_LOCKED_MSG));
      SkinBin::Wrapper* skin = Live::Skin();
      // Without the 3D time lock the question stays until it is answered.
      OnSetTimeOutValue(skin && skin->OnGetThreeDTimerLock() != 0 ? k3DTimeLockTimeOut : 0);
      return;
    }
    case 12:
      next = KV_LATE_CLASS("Record::USBDiskFormatDialog");
      prev = KV_LATE_CLASS("MenuSystem::VidiRecordMenu");
      break;
    default:
      return;  // 5, 6 and 13 on have no row
  }
  NextState = next;
  PrevState = prev;
}

void EnterPinDialog::Refresh() {
  KXDWidgetClass::Refresh();
  const kv::Rect b = Bounds();
  // KXDWidgetClass::Refresh runs first so caption_ already has its bounds. With a caption on the
  // 352 x 112 dialog, the caption ends at 37, so y = 37 + (112 - 37 - 30) / 2 = 59 and entryX =
  // 352 - 30 - 120 = 202. The prompt spans 30 to 190 and the entry spans 202 to 322.
  const int32_t top = HasCaption ? caption_.Bounds().y2 : FrameWidth;
  const int32_t y = top + (b.H() - top - kEntryH) / 2;
  const int32_t entryX = b.W() - FrameWidth - 30 - kEntryW;
  prompt_.OnSetBounds({FrameWidth + 30, y, entryX - kGap, y + kEntryH});
  entry_.OnSetBounds({entryX, y, entryX + kEntryW, y + kEntryH});
}

// Type 11 swallows every key except the exit keys, which reach WidgetClass and post ClearAll. For
// other types, OK and the arrows only restart the timeout. All remaining keys, digits among them,
// go to the base handler.
kv::Object* EnterPinDialog::HandleEvent(Core::Event* event) {
  auto* key = kv::Cast<Core::KeyEvent>(event);
  if (!key || !key->Down) return KXDWidgetClass::HandleEvent(event);
  if (EnterPinType == 11) {
    if (key->Code == KEY_EXIT || key->Code == KEY_EXIT_ALT) return KXDWidgetClass::HandleEvent(event);
    return this;
  }
  switch (key->Code) {
    case KEY_OK:
    case KEY_UP:
    case KEY_DOWN:
    case KEY_LEFT:
    case KEY_RIGHT:
      ResetTimeout();
      return this;
    default:
      return KXDWidgetClass::HandleEvent(event);
  }
}

// Runs when the entry completes. A match moves on through a posted slot, so the change happens
// after this event returns. A mismatch traces the event, empties the entry and shows the
// incorrect-PIN bar.
void EnterPinDialog::CheckPassword(kv::Object*) {
  if (entry_.CurrentPin() == expected_) {
    Post(&WidgetClass::EnterNextStateSlot);
    return;
  }
  kv::Trace("%s", {kv::LoadString(T_WRONG_PIN)});
  entry_.Clear();
  ShowMessageOver(this, Constants::DirectMsgTypeIncorrectPin);
}

void EnterPinDialog::ClearAll() {
  KXDWidgetClass::ClearAll();
  // Only the type 11 question leaves 3D when it is dismissed, whether by an exit key or by
  // time-out.
  if (EnterPinType != 11) return;
  if (SkinBin::Wrapper* skin = Live::Skin()) skin->Setup3D.SwitchTo2DState(true);
}

// Type 4 asks the next dialog for ConfirmTypeResetAll. When NextState is ChangePinDialog, type 9
// passes 2 and type 1 passes 1, which ChangePinDialog::OnSetChangePinType reads as the 3D PIN and
// the parental PIN.
int32_t EnterPinDialog::GetNextStateType() const {
  if (EnterPinType == 4) return Constants::ConfirmTypeResetAll;
  const kv::Class* change = &ChangePinDialog::StaticClass();
  if (EnterPinType == 9 && NextState == change) return 2;
  if (EnterPinType == 1 && NextState == change) return 1;
  return 0;
}

int32_t EnterPinDialog::GetPrevStateType() const {
  return EnterPinType == 8 ? Constants::ConfirmTypeQuickSetup : 0;
}

// Closes before opening anything. Type 8 sends a restart of the initial setup to MainApp::Standby
// and opens no screen.
void EnterPinDialog::EnterNextState() {
  Close();
  ::NonMenuSystem::NonMenuSystem* s = OnGetNonMenuSystem();
  if (EnterPinType == 8) {
    SendMessage(Constants::MSG_RESTART_INITIAL_SETUP, -1, KV_LATE_CLASS("MainApp::Standby"));
    return;
  }
  if (!s || !NextState) return;
  auto* state = kv::New<SubSystem::State>();
  state->Class = NextState;
  state->PrevState = KvClass();
  // Type 7 hands the locks menu a plain RefInt holding kLocksFromTimerMenu. Other types pass a
  // UserRefInt with GetNextStateType and this dialog's transition code.
  if (EnterPinType == 7) {
    auto* ref = kv::New<Structures::RefInt>();
    ref->Value = kLocksFromTimerMenu;
    state->Param = ref;
  } else {
    state->Param = SkinBin::UserRefInt::Make(GetNextStateType(), TransitionCode());
  }
  s->ChangeState(state);
}

void EnterPinDialog::EnterPrevState() {
  Close();
  // Type 7 and opens from the live page go back to the menu itself: they clear the help bar and
  // hand focus back instead of opening PrevState.
  if (EnterPinType == 7 || fromLivePage_) {
    SendMessage(Constants::MSG_CLEAR_HELP_BAR, -1, &::NonMenuSystem::NonMenuSystem::StaticClass());
    HandBackToMenu();
    return;
  }
  ::NonMenuSystem::NonMenuSystem* s = OnGetNonMenuSystem();
  if (!s || !PrevState) return;
  auto* state = kv::New<SubSystem::State>();
  state->Class = PrevState;
  state->Param = SkinBin::UserRefInt::Make(GetPrevStateType(), TransitionCode());
  s->ChangeState(state);
}

// --- ChangePinDialog -------------------------------------------------------------------

ChangePinDialog::ChangePinDialog() {
  WinID = WinIDs::WIN_ID_PinEntry;
  KeyRoutingForm::OnSetBounds({0, 0, 320, 120});
  panel_.OnSetColor(kWidgetBackground);
  for (Views::Text* label : {&newLabel_, &confirmLabel_}) {
    label->OnSetFont(Resources::LoadResource(Fonts::MediumFont));
    label->OnSetColor(Colors::StandardTextColor);
    label->OnSetAlignH(0);
    label->OnSetAlignV(1);
  }
  newLabel_.OnSetString(Label(Strings::SID_NEW_PIN));
  confirmLabel_.OnSetString(Label(Strings::SID_MSG_LOCKS_PIN_CODE_CONFIRM));
  OnSetCaption(kv::GetVariantOfString(Strings::SID_PIN_SETTING));
  first_.OnResetTimeout = kv::MakeSlot(this, &ChangePinDialog::ResetTimeoutSlot);
  second_.OnResetTimeout = kv::MakeSlot(this, &ChangePinDialog::ResetTimeoutSlot);
  first_.OnCompleteEntry = kv::MakeSlot(this, &ChangePinDialog::FirstPassword);
  second_.OnCompleteEntry = kv::MakeSlot(this, &ChangePinDialog::CheckPassword);
  // The panel is placed behind the border, so the one-pixel border line stays drawn over it.
  AddBehind(&panel_, &border_);
  Add(&newLabel_);
  Add(&confirmLabel_);
  Add(&first_);
  Add(&second_);
  OnSetFocus(&first_);
  ChangePinDialog::Refresh();
}

void ChangePinDialog::Initialize(Primitives::KeyRoutingParameter* param) {
  BorderWidgetClass::Initialize(param);
  // Types without a case in OnSetChangePinType keep the caption and states from the constructor
  // and the base class.
  if (auto* ref = param ? kv::Cast<SkinBin::UserRefInt>(param->Param.get()) : nullptr) OnSetChangePinType(ref->Value);
  if (::NonMenuSystem::NonMenuSystem* s = OnGetNonMenuSystem()) s->UpdateHelp(kPinHelpMask, PinHelp());
}

void ChangePinDialog::OnSetChangePinType(int32_t type) {
  ChangePinType = type;
  switch (type) {
    case 1:
      OnSetCaption(kv::GetVariantOfString(Strings::SID_PIN_SETTING));
      NextState = KV_LATE_CLASS("MenuSystem::VidiLocksMenu");
      PrevState = KV_LATE_CLASS("MenuSystem::VidiMainMenu");
      break;
    case 2: {
      OnSetCaption(kv::GetVariantOfString(Strings::SID_3D_PIN));
      SkinBin::Wrapper* skin = Live::Skin();
      // For type 2, success and back both lead to the 3D PIN menu when a 3D PIN exists, and to the
      // 3D menu when none does.
      const kv::Class* back = skin && skin->Is3DPinExisting() ? KV_LATE_CLASS("ThreeD::ThreeDPinMenu")
                                                               : KV_LATE_CLASS("ThreeD::ThreeDMenu");
      NextState = back;
      PrevState = back;
      break;
    }
    case 3:
      OnSetCaption(kv::GetVariantOfString(Strings::SID_PIN_SETTING));
      NextState = KV_LATE_CLASS("MenuSystem::VidiLocksMenu");
      PrevState = NextState;
      break;
    default:
      break;
  }
}

// Two equal rows under a 30-pixel caption strip. At 320 x 120: the panel is {1, 30, 319, 119},
// rowH = 45 and entryX = 180. The entries sit at y 37 and y 82, and the labels span 20 to 168.
void ChangePinDialog::Refresh() {
  BorderWidgetClass::Refresh();
  const kv::Rect b = Bounds();
  constexpr int32_t kTop = 30;
  panel_.OnSetBounds({1, kTop, b.W() - 1, b.H() - 1});
  const int32_t rowH = (b.H() - kTop) / 2;
  const int32_t entryX = b.W() - 20 - kEntryW;
  for (int32_t row = 0; row < 2; ++row) {
    const int32_t y = kTop + row * rowH + (rowH - kEntryH) / 2;
    (row == 0 ? newLabel_ : confirmLabel_).OnSetBounds({20, y, entryX - kGap, y + kEntryH});
    (row == 0 ? first_ : second_).OnSetBounds({entryX, y, entryX + kEntryW, y + kEntryH});
  }
}

kv::Object* ChangePinDialog::HandleEvent(Core::Event* event) {
  auto* key = kv::Cast<Core::KeyEvent>(event);
  // Up and down are swallowed without restarting the timeout, so focus moves between the entries
  // only through FirstPassword and CheckPassword.
  if (key && key->Down && (key->Code == KEY_UP || key->Code == KEY_DOWN)) return this;
  return BorderWidgetClass::HandleEvent(event);
}

// The first entry's completion keeps its PIN and passes focus to the second entry.
void ChangePinDialog::FirstPassword(kv::Object*) {
  kv::Trace("%s", {kv::LoadString(T_FIRST_PIN)});
  firstPin_ = first_.CurrentPin();
  OnSetFocus(&second_);
  kv::Trace("%s", {kv::LoadString(T_SECOND_PIN)});
}

// Succeeds only when both PINs agree and the PIN is not REFUSED_PIN. On success the store key
// follows the type, and a type outside 1 to 3 stores nothing but still moves on.
void ChangePinDialog::CheckPassword(kv::Object*) {
  const kv::String pin = second_.CurrentPin();
  const bool same = pin == firstPin_;
  const bool refused = pin == kv::LoadString(REFUSED_PIN);
  if (same && !refused) {
    // Types 1 and 3 change the parental PIN (3 from the locks menu), 2 the 3D PIN.
    if (ChangePinType == 1 || ChangePinType == 3)
      Store()->PutString(SkinBinWrapper::KEY_PIN, pin);
    else if (ChangePinType == 2)
      Store()->PutString(SkinBinWrapper::KEY_3D_PIN, pin);
    Post(&WidgetClass::EnterNextStateSlot);
    return;
  }
  // Any failure starts over from the first entry. Two equal PINs can only fail as the refused PIN,
  // which gets the zero-PIN bar; PINs that differ get the incorrect-PIN bar.
  firstPin_ = kv::String();
  first_.Clear();
  second_.Clear();
  OnSetFocus(&first_);
  ShowMessageOver(this, same ? Constants::DirectMsgTypeZeroPin : Constants::DirectMsgTypeIncorrectPin);
}

}  // namespace NonMenuSystem
