/*
 * Turns factory command events and one panel key combination into factory and service screens, and
 * enters and leaves the two modes. HandleEvent sorts incoming events. HandleFactoryEvent
 * dispatches on the command kind, and ProcessFacRawCommand does the same on the raw code; both
 * open screens through OpenState and ChangeState. The Wrapper's factory-mode string is the only
 * mode state, and every check compares it against the two skin captions. Most commands call
 * ClearAll before opening a screen, so the new screen replaces the factory layers. A message with
 * a post time waits in postTimer_ and comes back through HandlePostEvent.
 */
#include "keys/keycodes.h"
#include "units/FactorySystem/FactorySystem.h"

#include "runtime/auto_object.h"
#include "units/Constants/MessageTypes.h"
#include "runtime/slot.h"
#include "runtime/trace.h"
#include "strings/SkinBinWrapper.h"
#include "strings/FactorySystem.h"
#include "strings/SkinBin.h"
#include "units/Agent/MessageAgent.h"
#include "units/Constants/Constants.h"
#include "units/Core/Event.h"
#include "units/Core/Root.h"
#include "units/Events/XPM_EVENT_FACTORY_COMMAND.h"
#include "units/Events/XPM_EVENT_FACTORY_RESET.h"
#include "units/Events/XPM_EVENT_KEY.h"
#include "units/FactorySystem/AdjustmentMenu.h"
#include "units/FactorySystem/Screens.h"
#include "units/FactorySystem/StatusCheck.h"
#include "units/OptionDatabase/OptionData.h"
#include "units/OptionDatabase/OptionDatabase.h"
#include "units/Primitives/KeyRoutingParameter.h"
#include "units/SkinBin/UserRefInt.h"
#include "units/SkinBin/Wrapper.h"
#include "units/Structures/Message.h"
#include "units/Structures/RefHolders.h"
#include "units/SubSystem/State.h"
#include "units/WidgetManager/WidgetManager.h"
#include "units/WinIDs/WinIDs.h"

KV_REGISTER_CLASS(FactorySystem::FactorySystem);

namespace FactorySystem {

using namespace keys;

namespace {

// Layer mask handed to WidgetManager::CloseLayers when MSG_CLEAR_ALL arrives.
constexpr uint32_t kClearLayers = 0x9000;
constexpr int32_t kPictureModeOption = static_cast<int32_t>(0x8100001Bu);
constexpr int32_t kPictureSizeOption = static_cast<int32_t>(0x8100001Cu);
constexpr int32_t kSetupMenuAntennaRow = 3;

SkinBin::Wrapper* Skin() { return kv::Cast<SkinBin::Wrapper>(kv::GetAutoObject<::Wrapper::Wrapper>(MainApp::Wrapper)); }
WidgetManager::WidgetManager* Manager() {
  return kv::GetAutoObject<WidgetManager::WidgetManager>(MainApp::WidgetManager);
}
Agent::MessageAgent* Agent() { return kv::GetAutoObject<Agent::MessageAgent>(MainApp::MessageAgent); }

kv::String FactoryText() { return kv::LoadString(SkinBinWrapper::FACTORY_MODE_CAPTION); }
kv::String ServiceText() { return kv::LoadString(SkinBinWrapper::SERVICE_MODE_CAPTION); }

// Inclusive at both ends: In(0x40BF25, 0x40BF20, 0x40BF25) is true.
bool In(uint32_t code, uint32_t lo, uint32_t hi) { return code >= lo && code <= hi; }
bool IsMute(uint32_t code) { return In(code, 0x40BE80, 0x40BE82); }
bool IsInput(uint32_t code) { return In(code, 0x40BF20, 0x40BF25) || In(code, 0x40BF39, 0x40BF3D); }
bool IsPictureMode(uint32_t code) { return In(code, 0x40BE50, 0x40BE53) || In(code, 0x40BFCD, 0x40BFCF) || code == 0x40BE57; }
bool IsPictureSize(uint32_t code) {
  return In(code, 0x40BFC1, 0x40BFC3) || code == 0x40BFCB || code == 0x40BFD1 || In(code, 0x40BE54, 0x40BE56);
}
bool AnyOpen(std::initializer_list<uint32_t> ids) {
  for (uint32_t id : ids)
    if (Manager()->FindForm(id)) return true;
  return false;
}
// Source 0's type counts as a tuner when it is XPM_SOURCE_TYPE_RF_TUNER or 12.
bool TunerSource(SkinBin::Wrapper* w) {
  const int32_t type = w->GetSourceType(w->GetCurrentSource(0));
  return type == Constants::XPM_SOURCE_TYPE_RF_TUNER || type == 12;
}
// The widget application named by the skin's restricted name.
bool RestrictedWidgetApp(SkinBin::Wrapper* w) {
  return w->IsYahoo() && w->GetYahooWidgetName() == kv::LoadString(RESTRICTED_WIDGET_APP);
}

}  // namespace

// The timer fires HandlePostEvent; PostHandleEvent sets its start delay before each activation.
FactorySystem::FactorySystem() {
  postTimer_.OnSetPeriod(0);
  postTimer_.OnTrigger = kv::MakeSlot(this, &FactorySystem::HandlePostEvent);
}

void FactorySystem::Initialize(Primitives::KeyRoutingParameter* param) {
  InitializeOnScreen(param);
}

void FactorySystem::Close() { CloseOnScreen(); }

// An empty mode string never matches, so with no Wrapper or no mode set this is false.
bool FactorySystem::IsInFactoryMode() {
  SkinBin::Wrapper* w = Skin();
  return w && !w->OnGetFactoryMode().Empty() && w->OnGetFactoryMode() == FactoryText();
}

bool FactorySystem::IsInServiceMode() {
  SkinBin::Wrapper* w = Skin();
  return w && !w->OnGetFactoryMode().Empty() && w->OnGetFactoryMode() == ServiceText();
}

void FactorySystem::ClearAll() {
  auto* msg = kv::New<Structures::Message>();
  msg->Initialize(Constants::MSG_CLEAR_ALL, nullptr);
  Agent()->Dispatch(msg);
}

// The message agent delivers ClearAll's MSG_CLEAR_ALL here as well, so the layer close runs once
// per ClearAll.
void FactorySystem::HandleMessage(Structures::Message* msg) {
  if (!msg) return;
  if (msg->Code == Constants::MSG_CLEAR_ALL) Manager()->CloseLayers(kClearLayers);
  // Standby and the wake-up tell of their change of appearance: the mode
  // outlives standby, its indicator shows only while the set is awake.
  if (msg->Code == Constants::MSG_CHANGE_APPEARANCE) ShowIndicatorWhileAwake();
}

void FactorySystem::ShowIndicatorWhileAwake() {
  ModeIndicator* indicator = modeIndicator_.get();
  if (!indicator) return;
  Core::Root* root = GetRoot();
  // With no root the indicator stays visible; it hides only when a root reports standby.
  indicator->OnSetVisible(!root || !root->IsInStandby());
}

// The base class builds the form. The extra set-up below runs only for forms whose SubSystemClass
// is this class or derives from it, and that cast to WidgetClass. Forms of other sub-systems come
// back untouched.
Primitives::KeyRoutingForm* FactorySystem::ChangeState(SubSystem::State* state) {
  if (!state || !state->Class) return nullptr;
  Primitives::KeyRoutingForm* form = SubSystemClass::ChangeState(state);
  if (!form || !form->SubSystemClass || !KvClass()->Is(form->SubSystemClass)) return form;
  auto* widget = kv::Cast<WidgetClass>(form);
  if (!widget) return form;
  auto* param = kv::New<Primitives::KeyRoutingParameter>();
  param->Owner = this;
  param->Param = state->Param.get();
  widget->OnSetFactorySystem(this);
  widget->Initialize(param);
  const kv::Rect b = widget->Bounds();
  const kv::Point at = widget->WidgetOrigin;
  // Moves the widget to its WidgetOrigin while keeping its size. For example, bounds of 100x50
  // with origin (20,30) become {20,30,120,80}.
  widget->OnSetBounds({at.x, at.y, at.x + b.W(), at.y + b.H()});
  widget->Open();
  if (widget->FocusOnOpen && widget->IsOpen()) OnSetFocus(widget);
  // A widget that takes keys pulls the owner's focus onto this sub-system, and ReleaseKeys hands
  // it back later.
  if (widget->TakesKeys && widget->IsOpen())
    if (Core::Group* owner = Owner()) owner->OnSetFocus(this);
  return form;
}

// The focus stays here while any open child still takes keys. It moves only when this sub-system
// holds the owner's focus, and then to the first owner child of class
// NonMenuSystem::NonMenuSystem; with no such child, nothing changes.
void FactorySystem::ReleaseKeys() {
  for (int32_t i = 0; i < GetChildCount(); ++i)
    if (auto* w = kv::Cast<WidgetClass>(GetChild(i)); w && w->TakesKeys && w->IsOpen()) return;
  Core::Group* owner = Owner();
  if (!owner || owner->OnGetFocus() != this) return;
  for (int32_t i = 0; i < owner->GetChildCount(); ++i)
    if (owner->GetChild(i)->KvClass() == KV_LATE_CLASS("NonMenuSystem::NonMenuSystem")) {
      owner->OnSetFocus(owner->GetChild(i));
      return;
    }
}

// Wraps the arguments in a new State and goes through ChangeState, so the widget set-up there also
// applies.
Primitives::KeyRoutingForm* FactorySystem::OpenState(const kv::Class* cls, kv::Object* param, const kv::Class* prev) {
  if (!cls) return nullptr;
  auto* state = kv::New<SubSystem::State>();
  state->Class = cls;
  state->Param = param;
  state->PrevState = prev;
  return ChangeState(state);
}

// The index travels to the menu as a RefInt parameter.
void FactorySystem::DisplayResultMenu(const kv::Class* menuClass, int32_t index) {
  auto* ref = kv::New<Structures::RefInt>();
  ref->Value = index;
  OpenState(menuClass, ref);
}

// Only one event is kept: a second call overwrites postedEvent_ and restarts the timer. The delay
// is given in milliseconds, so 3 seconds becomes 3000.
void FactorySystem::PostHandleEvent(Events::XPM_EVENT_FACTORY_COMMAND* event, int32_t seconds) {
  postedEvent_ = event;
  postTimer_.OnSetBegin(seconds * 1000);
  postTimer_.OnSetEnabled(true);
  postTimer_.Activate();
}

void FactorySystem::HandlePostEvent(kv::Object*) {
  // The member is cleared before handling, so a post made while the event is being handled is kept
  // and not wiped afterwards.
  Events::XPM_EVENT_FACTORY_COMMAND* event = postedEvent_.get();
  postedEvent_ = nullptr;
  if (event) HandleEvent(event);
}

kv::Object* FactorySystem::HandleEvent(Core::Event* event) {
  // Every panel KEY_DOWN press is consumed, whether or not the mode changes. In service mode, the
  // press also reopens the adjustment menu.
  if (auto* key = kv::Cast<Core::KeyEvent>(event)) {
    // Service mode: Down from the panel while the service key is held.
    if (!key->Down || key->Code != KEY_DOWN) return nullptr;
    auto* xkey = kv::Cast<Events::XPM_EVENT_KEY>(key);
    if (!xkey || xkey->FromPanel != 1) return nullptr;
    SkinBin::Wrapper* w = Skin();
    if (w && w->GetKeyHeld(KEY_HELD_SERVICE)) {
      ShowIndicator(ServiceText());
      w->OnSetFactoryMode(ServiceText());
    }
    if (IsInServiceMode()) {
      ClearAll();
      OpenState(&AdjustmentMenu::StaticClass());
    }
    return event;
  }
  // Events that are neither keys nor factory commands return nullptr, which leaves them to other
  // handlers.
  auto* f = kv::Cast<Events::XPM_EVENT_FACTORY_COMMAND>(event);
  if (!f) return nullptr;
  kv::Trace("%s%i%$%i%s", {"factory command ", f->Kind, f->Class, f->Value, f->Text});
  HandleFactoryEvent(f);
  f->Handled = 1;
  return event;
}

void FactorySystem::HandleFactoryEvent(Events::XPM_EVENT_FACTORY_COMMAND* f) {
  switch (f->Kind) {
    case FACTORY_COMMAND_DISPLAY_MENU:
      ClearAll();
      // The command carries a 0-based row, while DisplayResultMenu takes a 1-based one: Value 2
      // focuses row 3.
      DisplayResultMenu(f->Class, f->Value + 1);
      break;
    case FACTORY_COMMAND_DISPLAY_VALUE: {
      ClearAll();
      auto* v = kv::Cast<ValueDisplay>(OpenState(&ValueDisplay::StaticClass()));
      if (v) {
        v->OnSetFacName(f->Text);
        v->OnSetFacValue(f->Value);
      }
      break;
    }
    case FACTORY_COMMAND_RAW:
      ProcessFacRawCommand(static_cast<uint32_t>(f->Value));
      break;
    case FACTORY_COMMAND_DISPLAY_MESSAGE: {
      // The low nibble is the delay in seconds. For example, Value 0x10003 posts after 3 s with
      // the Value cleared to 0x10000. On its second pass the post time is 0, so the message shows
      // as a touch-key message.
      const int32_t post = f->Value & MESSAGE_PARAM_POST_TIME;
      if (post != 0) {
        f->Value &= ~MESSAGE_PARAM_POST_TIME;
        PostHandleEvent(f, post);
        break;
      }
      const bool touchKey = (f->Value & MESSAGE_PARAM_TYPE) == MESSAGE_PARAM_TYPE_TOUCH_KEY;
      // Touch-key messages appear only in factory mode and leave other screens open. Only the two
      // message classes are accepted here.
      if (touchKey && !IsInFactoryMode()) break;
      if (f->Class != &SmallMessage::StaticClass() && f->Class != &LargeMessage::StaticClass()) break;
      if (!touchKey) ClearAll();
      auto* ref = kv::New<SkinBin::UserRefInt>();
      ref->String = f->Text;
      ref->Value = f->Value;
      OpenState(f->Class, ref);
      break;
    }
    default:
      kv::Log("FactorySystem: factory command of unknown kind " + std::to_string(f->Kind) + ", ignored");
      break;
  }
}

void FactorySystem::Unfreeze() {
  if (SkinBin::Wrapper* w = Skin(); w && w->OnGetIsFrozen()) w->OnSetIsFrozen(0);
}

// The indicator is created once, placed at its origin with its own size and added as a child;
// later calls only change its caption.
void FactorySystem::ShowIndicator(const kv::String& caption) {
  if (!modeIndicator_) {
    auto* indicator = kv::New<ModeIndicator>();
    const kv::Rect b = indicator->Bounds();
    const kv::Point at = indicator->WidgetOrigin;
    indicator->OnSetBounds({at.x, at.y, at.x + b.W(), at.y + b.H()});
    indicator->OnSetFactorySystem(this);
    indicator->Refresh();
    Add(indicator);
    modeIndicator_ = indicator;
  }
  modeIndicator_->OnSetCaption(caption);
  ShowIndicatorWhileAwake();
}

void FactorySystem::LeaveMode(const kv::String& caption) {
  SkinBin::Wrapper* w = Skin();
  // Does nothing unless the current mode string equals this caption, so leaving factory mode while
  // in service mode is a no-op.
  if (!w || w->OnGetFactoryMode().Empty() || w->OnGetFactoryMode() != caption) return;
  if (ModeIndicator* indicator = modeIndicator_.get()) {
    // The indicator is removed only if this sub-system still owns it; the member is cleared either
    // way.
    if (indicator->Owner() == this) Remove(indicator);
    modeIndicator_ = nullptr;
  }
  w->OnSetFactoryMode(kv::String());
  ClearAll();
  if (auto* status = kv::Cast<StatusCheck>(Manager()->FindForm(WinIDs::WIN_ID_StatusCheck))) status->Close();
}

// The gate checks run in order. DiscreteKeyNeedHandled can act on the Wrapper, for example by
// terminating the widget app, before IsDiscreteKeyNotAvailable rejects the key.
void FactorySystem::SetPictureOption(uint32_t code, int32_t optionId, const kv::Class* screen) {
  Unfreeze();
  if (!DiscreteKeyNeedHandled(code) || IsDiscreteKeyNotAvailable(code)) return;
  auto* db = kv::GetAutoObject<OptionDatabase::OptionDatabaseClass>(MainApp::OptionDB);
  OptionDatabase::OptionDataClass* option = db ? db->GetOptionData(optionId) : nullptr;
  if (!option) return;
  option->Initialize();
  const int32_t value = Command2Value(code);
  if (optionId == kPictureSizeOption) {
    kv::String caption;
    // Two picture-size codes share value 0, so a caption picks out which entry must exist.
    // 0x40BFD1 needs the native caption, 0x40BE55 the normal one, and other codes check the value
    // only.
    if (code == 0x40BFD1) caption = kv::GetVariantOfString(SkinBin::OPT_C_PS_NATIVE);
    else if (code == 0x40BE55) caption = kv::GetVariantOfString(SkinBin::OPT_C_PS_NORMAL);
    if (!IsValueCaptionValid(option, value, caption)) return;
  } else if (!IsValueValid(option, value)) {
    return;
  }
  // Setting an option to the value it already has closes no screens and opens nothing.
  if (!option->HasProperty() || option->RefValue.Get() == value) return;
  ClearAll();
  option->RefValue.Set(value);
  // The picture-mode overlay learns which option changed through a UserRefInt that carries the
  // option id.
  if (optionId == kPictureModeOption) {
    auto* ref = kv::New<SkinBin::UserRefInt>();
    ref->Value = optionId;
    OpenState(screen, ref);
  } else {
    OpenState(screen);
  }
}

// Always returns 0. Codes are tried in this order: picture mode, picture size, mute, input, then
// the fixed codes.
int32_t FactorySystem::ProcessFacRawCommand(uint32_t code) {
  SkinBin::Wrapper* w = Skin();
  if (!w) return 0;
  if (IsPictureMode(code)) {
    SetPictureOption(code, kPictureModeOption, KV_LATE_CLASS("NonMenuSystem::ToggleOptionOverlay"));
  } else if (IsPictureSize(code)) {
    SetPictureOption(code, kPictureSizeOption, KV_LATE_CLASS("NonMenuSystem::PictureSizeDialog"));
  } else if (IsMute(code)) {
    Unfreeze();
    const int32_t value = Command2Value(code);
    // Command2Value maps the three mute codes to 2, 0 and 1. An unchanged value stops here.
    if (value == w->OnGetMute()) return 0;
    w->OnSetMute(value);
    if (value != 0) {
      OpenState(KV_LATE_CLASS("NonMenuSystem::CommonMuteBar"));
    } else if (Primitives::KeyRoutingForm* bar = Manager()->FindForm(WinIDs::WIN_ID_MuteBar)) {
      if (bar->KvClass() == KV_LATE_CLASS("NonMenuSystem::CommonMuteBar")) bar->Close();
    }
  } else if (IsInput(code)) {
    Unfreeze();
    if (!DiscreteKeyNeedHandled(code) || IsDiscreteKeyNotAvailable(code)) return 0;
    const int32_t id = Command2SrcId(code);
    // Screens are cleared only when the source really changes.
    if (id != w->GetCurrentSource(0)) {
      ClearAll();
      w->SetSource(0, id);
    }
  } else {
    switch (code) {
      case 0x40BE43:
      case 0x40BF10EF:
      case 0x40BF13EC:
        DiscreteKey2KeyEvent(code);
        break;
      case 0xCFA90FFF: w->OnSetAutoBrightnessSensor(0); break;
      case 0x40EA42BD: ClearAll(); break;
      case 0x40BF0CF3: w->ResetAudioVideoSettings(); break;
      case 0x40BFAB54: {
        ClearAll();
        if (auto* status = kv::Cast<StatusCheck>(OpenState(&StatusCheck::StaticClass()))) status->PrintStatusResults();
        break;
      }
      case 0x40BFB649:
        if (!TunerSource(w)) break;
        ClearAll();
        // Flips 0 and 1 on a tuner source only, then shows the setup menu at the antenna row.
        w->OnSetAntCableIn(w->OnGetAntCableIn() == 0 ? 1 : 0);
        DisplayResultMenu(KV_LATE_CLASS("MenuSystem::SetupMenu"), kSetupMenuAntennaRow);
        break;
      case 0x40EEEC13:
      case 0x40EEED12: {
        // 0x40EEEC13 selects 0 and 0x40EEED12 selects 1. A value already in place changes nothing.
        const int32_t medium = code == 0x40EEEC13 ? 0 : 1;
        if (!TunerSource(w) || w->OnGetAntCableIn() == medium) break;
        ClearAll();
        w->OnSetAntCableIn(medium);
        DisplayResultMenu(KV_LATE_CLASS("MenuSystem::SetupMenu"), kSetupMenuAntennaRow);
        break;
      }
      case 0x40EE53AC:
        // With video preset 0, the toggle is ignored.
        if (w->OnGetVideoPreset() == 0) break;
        ClearAll();
        w->OnSetAutoBrightnessSensor(w->OnGetAutoBrightnessSensor() == 1 ? 0 : 1);
        DisplayResultMenu(KV_LATE_CLASS("MenuSystem::AutoBrightnessSensorMenu"), 1);
        break;
      case 0x40EE54AB:
        ClearAll();
        if (w->OnGetAutoBrightnessSensor() == 0) w->OnSetAutoBrightnessSensor(1);
        OpenState(&DetectLightSensor::StaticClass());
        break;
      // Cycles 0, 1, 2, 0.
      case 0x40EE9A65: w->OnSetFactoryLocalDimming((w->OnGetFactoryLocalDimming() + 1) % 3); break;
      case 0x40D55AA5:
        ShowIndicator(FactoryText());
        w->OnSetFactoryMode(FactoryText());
        // Entering factory mode turns off auto aspect and, with it, stretch 4:3; screens are
        // cleared only when auto aspect was on.
        if (w->OnGetAutoAspect()) {
          ClearAll();
          w->OnSetAutoAspect(0);
          if (w->OnGetStretch43()) w->OnSetStretch43(0);
        }
        break;
      case 0x0040D53C:
        ShowIndicator(ServiceText());
        w->OnSetFactoryMode(ServiceText());
        ClearAll();
        OpenState(&AdjustmentMenu::StaticClass());
        break;
      case 0x40EE03FC: LeaveMode(FactoryText()); break;
      case 0x40EE1B: LeaveMode(ServiceText()); break;
      case 0x40EE00FF: {
        auto* reset = kv::New<Events::XPM_EVENT_FACTORY_RESET>();
        if (Core::Root* root = GetRoot()) root->DispatchEvent(reset);
        break;
      }
      default: break;
    }
  }
  return 0;
}

// Turns three discrete codes into a synthetic key press sent through the root. Other codes
// dispatch nothing, and the result is always 0.
int32_t FactorySystem::DiscreteKey2KeyEvent(uint32_t code) {
  uint16_t key = KEY_NONE;
  switch (code) {
    case 0x40BF10EF: key = KEY_MUTE; break;
    case 0x40BF13EC: key = KEY_AUDIO; break;
    case 0x40BE43: key = KEY_3D; break;
    default: return 0;
  }
  auto* e = kv::New<Events::XPM_EVENT_KEY>();
  e->Initialize(key, 1);
  if (Core::Root* root = GetRoot()) root->DispatchEvent(e);
  return 0;
}

// Mute codes always pass. While any of the first five form ids is open, nothing else passes. While
// any of the next three is open, only the four listed picture-mode codes pass. The last two ids
// block input codes and 0x40BE52/0x40BE53. The remaining checks depend on the running widget app
// and may act on it.
bool FactorySystem::DiscreteKeyNeedHandled(uint32_t code) {
  if (IsMute(code)) return true;
  if (AnyOpen({0x12000031, 0x12000034, 0x12000037, 0x12000038, 0x12000039})) return false;
  if (AnyOpen({0x12000032, 0x12000033, 0x1200003A}))
    return code == 0x40BE50 || code == 0x40BE51 || code == 0x40BFCD || code == 0x40BFCE;
  if (AnyOpen({0x12000035, 0x12000036})) return !(IsInput(code) || code == 0x40BE52 || code == 0x40BE53);
  SkinBin::Wrapper* w = Skin();
  if (!w) return false;
  if (IsInput(code)) {
    if (RestrictedWidgetApp(w)) return false;
    // Asking for TV resources is a side effect of this check, and it happens before the Flashlite
    // and Vudu dock tests.
    if (w->IsYahoo()) w->RequestTVResources();
    if (w->IsFlashlite() || w->IsVuduDock()) return false;
    return true;
  }
  if (IsPictureSize(code) && w->IsYahoo()) {
    if (RestrictedWidgetApp(w)) return false;
    w->TerminateYahooApp();
    return true;
  }
  if (IsPictureMode(code)) return !RestrictedWidgetApp(w);
  return true;
}

// Mute is never unavailable. A true result also sends a not-available message to NonMenuSystem, so
// callers only have to stop.
bool FactorySystem::IsDiscreteKeyNotAvailable(uint32_t code) {
  if (IsMute(code)) return false;
  SkinBin::Wrapper* w = Skin();
  if (!w) return false;
  const bool home = w->OnGetLocation() == 0;
  const bool players = AnyOpen({0x12000035, 0x12000036});
  const bool unavailable =
      (TunerSource(w) && (code == 0x40BE52 || code == 0x40BE53 || code == 0x40BE55 || code == 0x40BE56)) ||
      (home && code == 0x40BE51 && Manager()->Empty() && !w->OnGetIsFrozen()) ||
      (w->OnGetInputLock() != 0 && (In(code, 0x40BF20, 0x40BF25) || In(code, 0x40BF39, 0x40BF3C))) ||
      (AnyOpen({0x12000032, 0x12000033, 0x1200003A, 0x12000035, 0x12000036}) && home && code == 0x40BE51) ||
      (players && (code == 0x40BE55 || code == 0x40BE56));
  if (!unavailable) return false;
  auto* msg = kv::New<Structures::Message>();
  msg->Initialize(Constants::MSG_SHOW_MESSAGE, nullptr, Constants::DirectMsgTypeNotAvailable);
  Agent()->Dispatch(msg, KV_LATE_CLASS("NonMenuSystem::NonMenuSystem"));
  return true;
}

// Maps picture-size, picture-mode and mute codes to the option values they select: 0x40BFC2 gives
// 3 and 0x40BE52 gives 6. Unknown codes give 0, the same as several real codes.
int32_t FactorySystem::Command2Value(uint32_t code) {
  switch (code) {
    case 0x40BFD1: case 0x40BE55: return 0;
    case 0x40BFCB: return 1;
    case 0x40BFC1: return 2;
    case 0x40BFC2: return 3;
    case 0x40BFC3: return 4;
    case 0x40BE54: return 5;
    case 0x40BE56: return 7;
    case 0x40BE50: return 0;
    case 0x40BFCD: return 1;
    case 0x40BFCE: return 2;
    case 0x40BFCF: return 3;
    case 0x40BE57: return 4;
    case 0x40BE51: return 5;
    case 0x40BE52: return 6;
    case 0x40BE53: return 7;
    case 0x40BE80: return 2;
    case 0x40BE81: return 0;
    case 0x40BE82: return 1;
    default: return 0;
  }
}

// Each row names a source type and which source of that type (counting from 1) to ask the Wrapper
// for. Codes without a row, such as 0x40BF3C, which IsInput accepts, give -1, as does a missing
// Wrapper.
int32_t FactorySystem::Command2SrcId(uint32_t code) {
  SkinBin::Wrapper* w = Skin();
  if (!w) return -1;
  struct Row {
    uint32_t code;
    int32_t type, nth;
  };
  static constexpr Row kRows[] = {
      {0x40BF20, 2, 1}, {0x40BF21, 2, 2}, {0x40BF22, 4, 1}, {0x40BF23, 4, 2}, {0x40BF24, 5, 1}, {0x40BF25, 5, 2},
      {0x40BF39, 5, 3}, {0x40BF3A, 5, 4}, {0x40BF3B, 6, 1}, {0x40BF3D, 1, 1},
  };
  for (const Row& r : kRows)
    if (r.code == code) return w->GetSourceByType(0, r.type, r.nth);
  return -1;
}

bool FactorySystem::IsValueValid(OptionDatabase::OptionDataClass* option, int32_t value) {
  return IsValueCaptionValid(option, value, kv::String());
}

bool FactorySystem::IsValueCaptionValid(OptionDatabase::OptionDataClass* option, int32_t value,
                                        const kv::String& caption) {
  // Walks every entry by moving the option's Id and converting it to a value, then puts back the
  // saved Id and Value so the option looks untouched. A null option, or one with Num 0, gives
  // false.
  if (!option) return false;
  const int32_t saved = option->Id;
  const int32_t savedValue = option->Value;
  bool found = false;
  // The picture sizes offer value 0 twice (native and normal): with a
  // caption, the entry of that caption counts.
  for (int32_t i = 0; i < option->Num && !found; ++i) {
    option->Id = i;
    option->Id2Value();
    found = option->Value == value && (caption.Empty() || option->ChoiceCaption(i) == caption);
  }
  option->Id = saved;
  option->Value = savedValue;
  return found;
}

}  // namespace FactorySystem
