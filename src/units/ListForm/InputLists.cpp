/*
 * Builds the lists and rows of the input dialogs: the TV's sources, the HDMI-CEC devices behind
 * one source, and a list where each source's label is chosen and the source can be skipped. Each
 * list fills its rows through a getter (GetInputItemData, GetCecInputItemData,
 * GetInputLabelingItemData). The getter builds a courier from the SkinBin::Wrapper source table;
 * the row takes it in SetData, lays out its parts in Refresh and returns it in GetData. The source
 * table and the wrapper's HdmiCecData device list are shared by all three lists, and the device
 * list must be read with InitDevList before device counts or names are used. Right on a source
 * with a CEC device dispatches a change to the CEC dialog, whose Up/Down past its end closes it
 * and resends the key to the input dialog. A label typed on the key pad comes back to the
 * labelling list as MSG_LABEL_CHANGE.
 */
#include "units/ListForm/InputLists.h"

#include <algorithm>
#include <array>

#include "keys/keycodes.h"
#include "runtime/text.h"
#include "runtime/trace.h"
#include "strings/ListForm.h"
#include "units/Agent/MessageAgent.h"
#include "units/Bitmaps/Bitmaps.h"
#include "units/Bitmaps/ListBitmaps.h"
#include "units/Colors/Colors.h"
#include "units/Constants/Constants.h"
#include "units/Core/Event.h"
#include "units/Core/Group.h"
#include "units/Core/Log.h"
#include "units/Core/Root.h"
#include "units/Events/CEC_EVENT_NAME_UPDATED.h"
#include "units/Fonts/Fonts.h"
#include "units/ListForm/ListContext.h"
#include "units/ListForm/ListGetters.h"
#include "units/NonMenuSystem/WidgetClass.h"
#include "units/Primitives/KeyRoutingParameter.h"
#include "units/SkinBin/HdmiCecData.h"
#include "units/SkinBin/UserRefInt.h"
#include "units/SkinBin/Wrapper.h"
#include "units/Structures/Message.h"
#include "units/Structures/RefHolders.h"
#include "units/SubSystem/State.h"
#include "units/SubSystem/SubSystemClass.h"

namespace ListForm {

using namespace keys;

KV_REGISTER_CLASS(ListForm::InputCourier);
KV_REGISTER_CLASS(ListForm::CecInputCourier);
KV_REGISTER_CLASS(ListForm::InputLabelingCourier);
KV_REGISTER_CLASS(ListForm::InputItem);
KV_REGISTER_CLASS(ListForm::CecInputItem);
KV_REGISTER_CLASS(ListForm::InputLabelingItem);
KV_REGISTER_CLASS(ListForm::AutoTuneList);
KV_REGISTER_CLASS(ListForm::ExternalInputList);
KV_REGISTER_CLASS(ListForm::CecInputList);
KV_REGISTER_CLASS(ListForm::InputLabelingList);

namespace {

// The height of one row without the gap between rows; ShrinkToRows removes ItemInterval plus this
// for each row the list does not need.
constexpr int32_t kRowPitch = 28;

// The fixed label choices 0 to 8 (0 is no label). Labels are stored as
// these texts, so they are language-neutral.
const std::array<const kv::TextId*, kLabelChoices>& FixedLabels() {
  // Slot 0 is null, so every reader must rule out index 0 before dereferencing, as FixedLabel
  // does.
  static const std::array<const kv::TextId*, kLabelChoices> labels{
      nullptr,          &INPUT_LABEL_BLURAY, &INPUT_LABEL_CABLE,    &INPUT_LABEL_DVD, &INPUT_LABEL_GAME,
      &INPUT_LABEL_PC, &INPUT_LABEL_RECORDER, &INPUT_LABEL_SATELLITE, &INPUT_LABEL_VCR};
  return labels;
}

kv::String FixedLabel(int32_t index) {
  // Index 0 and any index outside the table give an empty string, so choice 0 means no label and
  // an out-of-range index never reaches the null slot.
  if (index <= 0 || index >= kLabelChoices) return {};
  return kv::LoadString(*FixedLabels()[static_cast<size_t>(index)]);
}

// Calls the setter only when the visibility actually changes, so repeated calls from ShowMarks or
// HandleFocus cost nothing.
void SetShown(Core::View& v, bool on) {
  if (v.IsVisible() != on) v.OnSetVisible(on);
}

}  // namespace

// Sources of these two types are the only ones left selectable while the inputs are locked or live
// TV is being recorded (see GetInputItemData); SourceTypeIcon gives them the two RF banners.
bool IsTunerType(int32_t type) { return type == 1 || type == 12; }

// An unknown type gives no icon; InputItem::Refresh then gives the icon empty bounds and the name
// starts at x = 8.
Resources::Bitmap* SourceTypeIcon(int32_t type) {
  switch (type) {
    case 1: return Resources::LoadResource(Bitmaps::BannerRF1Input);
    case 2:
    case 3: return Resources::LoadResource(Bitmaps::BannerVideoInput);
    case 4: return Resources::LoadResource(Bitmaps::BannerHDInput);
    case 5:
    case 10: return Resources::LoadResource(Bitmaps::BannerHDMIInput);
    case 6: return Resources::LoadResource(Bitmaps::BannerPCInput);
    case 12: return Resources::LoadResource(Bitmaps::BannerRF2Input);
    default: return nullptr;
  }
}

// --- Input row ----------------------------------------------------------------

// The room kept between a row's label and its number, as between the name
// and the label.
constexpr int32_t kLabelGap = 8;
// On a disabled row name and label are drawn in the same grey, where
// kLabelGap reads as a space inside one phrase ("TV Blu-ray"): there the
// label keeps more than a word space away.
constexpr int32_t kDisabledLabelGap = 14;

// The name is auto-sized so that Refresh can read its width and place the label right after it.
InputItem::InputItem() {
  OnSetFocused_BackgroundBitmap(Resources::LoadResource(Bitmaps::InputDialogButtonFocus));
  OnSetTextFont(Resources::LoadResource(Fonts::MediumFont));
  OnSetTextAlignH(0);
  TextView().OnSetAutoSize(true);
  // The label (a device name can be long) is sized in Refresh to its text or
  // to the room before the row's number, ending in an ellipsis there.
  label_.OnSetEllipsis(true);
  label_.OnSetFont(Resources::LoadResource(Fonts::MediumFont));
  // The CEC badge and the right arrow start hidden; ShowMarks reveals them once SetData has said
  // whether the source has a CEC device.
  cec_.OnSetBitmap(Resources::LoadResource(Bitmaps::InputListCECImage));
  arrow_.OnSetBitmap(Resources::LoadResource(Bitmaps::InputListRightArrow));
  cec_.OnSetVisible(false);
  arrow_.OnSetVisible(false);
}

// Only a repaint is needed: the number image is always stretched over the whole row in Refresh.
void InputItem::OnSetIndexImage(Resources::Bitmap* bitmap) {
  index_.OnSetBitmap(bitmap);
  InvalidateView();
}

// The label's width depends on its text, so the row is laid out again.
void InputItem::OnSetLabelText(const kv::String& text) {
  label_.OnSetString(text);
  Refresh();
}

// The icon's width moves the name and the label, so the row is laid out again.
void InputItem::OnSetSourceType(int32_t type) {
  SourceType = type;
  typeIcon_.OnSetBitmap(SourceTypeIcon(type));
  Refresh();
}

void InputItem::OnSetText(const kv::String& text) {
  ListItem::OnSetText(text);
  Refresh();
}

// The badge marks every source with a CEC device; the arrow shows only on the focused one, where
// Right opens the device list (ExternalInputList::ProcessRightKey).
void InputItem::ShowMarks() {
  SetShown(cec_, HasCecDevice);
  SetShown(arrow_, HasCecDevice && IsFocused());
  InvalidateView();
}

void InputItem::HandleFocus(bool focused) {
  ListItem::HandleFocus(focused);
  ShowMarks();
}

// The gap after the name differs between enabled and disabled rows, so disabledLayout_ remembers
// the layout last made and Refresh runs only when the disabled state flips.
void InputItem::RefreshCtrlState(int32_t state) {
  ListItem::RefreshCtrlState(state);
  if (OnGetIsDisabled() != disabledLayout_) {
    disabledLayout_ = OnGetIsDisabled();
    Refresh();
  }
  // The label is light on the focus bar (and on a default row), dim on the
  // other rows and grey on a disabled one.
  if (state == ::Button::kStateDisabled)
    label_.OnSetColor(Colors::DisableTextColor);
  else if (state == ::Button::kStateNonfocused)
    label_.OnSetColor(Colors::InputLabelDefaultTextColor);
  else
    label_.OnSetColor(Colors::InputLabelStandardTextColor);
}

// Lays the row out from left to right. For example, with an icon 40 wide the icon spans 8 to 48
// and the name starts at 50; a name 100 wide on an enabled row puts the label at 50 + 100 + 8 =
// 158.
void InputItem::Refresh() {
  ListItem::Refresh();
  const kv::Rect b = Bounds();
  index_.OnSetBounds({0, 0, b.W(), b.H()});
  int32_t x = 8;
  if (Resources::Bitmap* icon = typeIcon_.OnGetBitmap()) {
    const kv::Point s = icon->GetFrameSize();
    // The icon is centred vertically and followed by a 2-pixel gap.
    typeIcon_.OnSetBounds({x, (b.H() - s.y) / 2, x + s.x, (b.H() - s.y) / 2 + s.y});
    x += s.x + 2;
  } else {
    typeIcon_.OnSetBounds({});
  }
  // The name and the label take the height of their line (auto size) and
  // stand in the middle of the row.
  const kv::Rect caption = TextView().Bounds();
  TextView().OnSetBounds(caption.MoveTo({x, (b.H() - caption.H()) / 2}));
  // x now holds the label's left edge.
  x += caption.W() + (OnGetIsDisabled() ? kDisabledLabelGap : kLabelGap);
  label_.OnSetFont(OnGetTextFont());
  // The label ends a gap before the row's number and the CEC badge beyond
  // it, with an ellipsis only when it is longer; it takes the name's line
  // height. The number's digit keeps to the right half of its box,
  // Bitmaps::kInputIndexLeft from the right edge of its image, which is
  // stretched over the whole row.
  Resources::Bitmap* index = index_.OnGetBitmap();
  // With no number image the width is 0, which sends numberX to the fallback below and avoids a
  // division by zero.
  const int32_t indexW = index ? index->GetFrameSize().x : 0;
  const int32_t digit = Bitmaps::kInputIndexLeft - Bitmaps::kInputIndexBox / 2;
  // The digit's distance from the image's right edge is scaled by the stretch. For example, with
  // an image 100 wide, digit 30 and a row 400 wide, numberX = 70 * 400 / 100 = 280. An image no
  // wider than digit falls back to an unscaled offset from the row's right edge.
  const int32_t numberX = indexW > digit ? (indexW - digit) * b.W() / indexW : b.W() - digit;
  // Continuing the example, room = 280 - 8 - 158 = 114. A name so long that the label would pass
  // the number gives a room of 0, never a negative width.
  const int32_t room = std::max(0, numberX - kLabelGap - x);
  const int32_t labelW = label_.WidthIn(room);
  const int32_t labelY = (b.H() - caption.H()) / 2;
  label_.OnSetBounds({x, labelY, x + labelW, labelY + caption.H()});
  // The 30 by 14 badge starts at W - 56; on a row 400 wide that is x = 344. Both marks are centred
  // vertically.
  cec_.OnSetBounds(kv::Rect{0, 0, 30, 14}.MoveTo({b.W() - 48 - 30 + 22, (b.H() - 14) / 2}));
  // The arrow takes the last 20 pixels of the row.
  arrow_.OnSetBounds(kv::Rect{0, 0, 10, 14}.MoveTo({b.W() - 20, (b.H() - 14) / 2}));
  ShowMarks();
}

void InputItem::Draw(const ge::Surface& target, const kv::Rect& clip, kv::Point origin, int32_t opacity) {
  // The number stands on the row's background, the focus bar included.
  DrawBackground(target, clip, origin, opacity);
  // The number image is drawn before the name and the other parts, so they lie over it where they
  // overlap.
  DrawPart(index_, target, clip, origin, opacity);
  DrawContent(target, clip, origin, opacity);
  for (Core::View* part : {static_cast<Core::View*>(&typeIcon_), static_cast<Core::View*>(&label_),
                           static_cast<Core::View*>(&cec_), static_cast<Core::View*>(&arrow_)})
    DrawPart(*part, target, clip, origin, opacity);
}

// The base takes the common fields first; a courier of another type leaves this row's own fields
// as they were.
void InputItem::SetData(kv::Object* data) {
  ListItem::SetData(data);
  auto* c = kv::Cast<InputCourier>(data);
  if (!c) return;
  CecAddress = c->CecAddress;
  HasCecDevice = c->HasCecDevice;
  SourceId = c->SourceId;
  // Each of these setters lays the row out again; ShowMarks at the end uses the final
  // HasCecDevice.
  OnSetLabelText(c->Label);
  OnSetIndexImage(c->IndexImage.get());
  OnSetSourceType(c->SourceType);
  OnSetIsDisabled(c->IsDisabled != 0);
  ShowMarks();
}

// Reuses the caller's courier when it has the right type and otherwise makes a new one; the base
// fills the common fields before this row adds its own.
kv::Object* InputItem::GetData(kv::Object* data) {
  auto* c = kv::Cast<InputCourier>(data);
  if (!c) c = kv::New<InputCourier>();
  ListItem::GetData(c);
  c->IsDisabled = OnGetIsDisabled() ? 1 : 0;
  c->CecAddress = CecAddress;
  c->HasCecDevice = HasCecDevice;
  c->SourceId = SourceId;
  c->Label = OnGetLabelText();
  c->IndexImage = index_.OnGetBitmap();
  c->SourceType = SourceType;
  return c;
}

// --- CEC row --------------------------------------------------------------------

CecInputItem::CecInputItem() {
  // The row has a fixed size of 250 by 28.
  OnSetBounds({0, 0, 250, 28});
  OnSetFocused_BackgroundBitmap(Resources::LoadResource(Bitmaps::CECInputDialogButtonFocus));
  OnSetNonfocused_BackgroundBitmap(Resources::LoadResource(Bitmaps::CECInputDialogButtonNonfocus));
  OnSetTextAlignH(0);
  marker_.OnSetBitmap(Resources::LoadResource(Bitmaps::InputListLeftArrow));
  marker_.OnSetVisible(false);
}

// The left arrow marks the device that HdmiCecData flags as current.
void CecInputItem::OnSetIsCurrent(bool on) {
  IsCurrent = on;
  SetShown(marker_, on);
  InvalidateView();
}

void CecInputItem::Refresh() {
  ListItem::Refresh();
  const kv::Rect b = Bounds();
  // The name starts at 20, clear of the marker, which spans 4 to 14; max keeps the box from
  // inverting on a row narrower than 20.
  TextView().OnSetBounds({20, 0, std::max(20, b.W()), b.H()});
  marker_.OnSetBounds(kv::Rect{0, 0, 10, 14}.MoveTo({4, (b.H() - 14) / 2}));
}

void CecInputItem::Draw(const ge::Surface& target, const kv::Rect& clip, kv::Point origin, int32_t opacity) {
  ListItem::Draw(target, clip, origin, opacity);
  DrawPart(marker_, target, clip, origin, opacity);
}

// Unlike the other rows, a courier of another type is ignored entirely, and the base SetData is
// not called either.
void CecInputItem::SetData(kv::Object* data) {
  auto* c = kv::Cast<CecInputCourier>(data);
  if (!c) return;
  ListItem::SetData(data);
  // "n - name": the row's number before the device name.
  OnSetText(kv::ConcatString(kv::ConcatString(kv::NewStringInt(c->ItemIndex + 1, 0), kv::LoadString(CEC_ROW_SEPARATOR)),
                             c->Text));
  // Example: ItemIndex 0 and device "Recorder" show "1", the separator text, then "Recorder".
  CecAddress = c->CecAddress;
  SourceId = c->SourceId;
  OnSetIsCurrent(c->IsCurrent);
}

kv::Object* CecInputItem::GetData(kv::Object* data) {
  auto* c = kv::Cast<CecInputCourier>(data);
  if (!c) c = kv::New<CecInputCourier>();
  ListItem::GetData(c);
  c->IsCurrent = IsCurrent;
  c->CecAddress = CecAddress;
  c->SourceId = SourceId;
  return c;
}

// --- Labelling row --------------------------------------------------------------

InputLabelingItem::InputLabelingItem() {
  // Green is the key that activates this row; the list's OnActivateOption then runs
  // InputLabelingList::DoChangeLabel to open the key pad.
  ActivateKey = KEY_GREEN;
  OnSetFocused_BackgroundBitmap(Resources::LoadResource(Bitmaps::InputLabelsListButtonFocus));
  OnSetTextAlignH(0);
  TextView().OnSetEllipsis(true);
  label_.OnSetAlignH(1);
  // A label wider than its column (ten wide letters typed on the key pad)
  // ends with an ellipsis after its last whole letter, as the name does;
  // the label stored stays whole.
  label_.OnSetEllipsis(true);
  label_.OnSetFont(Resources::LoadResource(Fonts::MediumFont));
  // An empty label shows this placeholder; OnSetLabelText keeps that rule.
  label_.OnSetString(kv::LoadString(INPUT_LABEL_EMPTY));
  check_.OnSetBitmap(Resources::LoadResource(Bitmaps::CheckBox));
  left_.OnSetBitmap(Resources::LoadResource(Bitmaps::InputListLeftArrow));
  right_.OnSetBitmap(Resources::LoadResource(Bitmaps::InputListRightArrow));
  left_.OnSetVisible(false);
  right_.OnSetVisible(false);
}

// The check box tracks IsSkip; the wrapper is written in SkipSource, not here.
void InputLabelingItem::OnSetIsSkip(bool on) {
  IsSkip = on;
  check_.OnSetBitmap(Resources::LoadResource(on ? Bitmaps::CheckBoxCheck : Bitmaps::CheckBox));
  InvalidateView();
}

// LabelText keeps the real, possibly empty, text, so GetData and SetSourceLabel never receive the
// placeholder shown in label_.
void InputLabelingItem::OnSetLabelText(const kv::String& text) {
  LabelText = text;
  label_.OnSetString(text.Empty() ? kv::LoadString(INPUT_LABEL_EMPTY) : text);
  InvalidateView();
}

// The lowest the key pad opened from a labelling row reaches: the top of
// the help bar at the foot of the screen.
constexpr int32_t kKeyPadFoot = 503;
// The key pad beside the labelling dialog keeps this gap from its frame.
constexpr int32_t kKeyPadGap = 4;

// Fixed columns: name 8 to 126, left arrow at 134, label 146 to 270, right arrow at 272, check box
// at W - 28 but never left of 292.
void InputLabelingItem::Refresh() {
  ListItem::Refresh();
  const kv::Rect b = Bounds();
  TextView().OnSetBounds({8, 0, 126, b.H()});
  label_.OnSetBounds({146, 0, 270, b.H()});
  // The label takes the row's current font so that it matches the name.
  label_.OnSetFont(OnGetTextFont());
  left_.OnSetBounds(kv::Rect{0, 0, 10, 14}.MoveTo({134, (b.H() - 14) / 2}));
  right_.OnSetBounds(kv::Rect{0, 0, 10, 14}.MoveTo({272, (b.H() - 14) / 2}));
  check_.OnSetBounds(kv::Rect{0, 0, 20, 20}.MoveTo({std::max(292, b.W() - 28), (b.H() - 20) / 2}));
}

// The arrows beside the label show only on the focused row, where Left and Right step through the
// choices.
void InputLabelingItem::HandleFocus(bool focused) {
  ListItem::HandleFocus(focused);
  SetShown(left_, focused);
  SetShown(right_, focused);
  label_.OnSetColor(focused ? Colors::White : Colors::StandardTextColor);
}

void InputLabelingItem::Draw(const ge::Surface& target, const kv::Rect& clip, kv::Point origin, int32_t opacity) {
  ListItem::Draw(target, clip, origin, opacity);
  for (Core::View* part : {static_cast<Core::View*>(&label_), static_cast<Core::View*>(&check_),
                           static_cast<Core::View*>(&left_), static_cast<Core::View*>(&right_)})
    DrawPart(*part, target, clip, origin, opacity);
}

// When a custom label exists it is the last choice, LabelCount - 1; every other index comes from
// the fixed table. For example, with LabelCount = kLabelChoicesCustom and custom label "Den",
// index LabelCount - 1 gives "Den".
kv::String InputLabelingItem::ChoiceText(int32_t index) const {
  if (!CustomLabel.Empty() && index == LabelCount - 1) return CustomLabel;
  return FixedLabel(index);
}

// Steps through the choices with wrap-around and stores the result in the wrapper at once.
void InputLabelingItem::ChangeLabel(bool forward) {
  const int32_t count = std::max(1, LabelCount);
  // Adding count before the second modulo makes a backward step from 0 wrap to the end: with count
  // 9, ((0 - 1) % 9 + 9) % 9 = 8. Clamping count to at least 1 keeps the modulo defined when
  // LabelCount is 0.
  LabelOptionIndex = ((LabelOptionIndex + (forward ? 1 : -1)) % count + count) % count;
  OnSetLabelText(ChoiceText(LabelOptionIndex));
  if (SkinBin::Wrapper* w = SkinWrapper()) w->SetSourceLabel(SourceId, LabelText);
}

void InputLabelingItem::SkipSource() {
  OnSetIsSkip(!IsSkip);
  // The skip flag is stored as the source's disable flag; GetInputItemData reads that flag to grey
  // the source in the input list.
  if (SkinBin::Wrapper* w = SkinWrapper()) w->SetSourceDisable(SourceId, IsSkip ? 1 : 0);
}

// Only key-downs are handled here; key-ups and other events go to the base row.
kv::Object* InputLabelingItem::HandleEvent(Core::Event* event) {
  auto* key = kv::Cast<Core::KeyEvent>(event);
  if (!key || !key->Down) return ListItem::HandleEvent(event);
  switch (key->Code) {
    case KEY_LEFT: ChangeLabel(false); break;
    case KEY_RIGHT: ChangeLabel(true); break;
    case KEY_RED: SkipSource(); break;
    // OK is taken here, so it does not reach the base row, and it does nothing.
    case KEY_OK: break;
    default: return ListItem::HandleEvent(event);
  }
  // FocusMove is the list's own signal, handed down in InputLabelingList::InitializeItems, so the
  // list's listeners hear each handled key.
  kv::Signal(FocusMove, this);
  return this;
}

// Finds which choice the stored label is, so that Left and Right step from it.
void InputLabelingItem::SetData(kv::Object* data) {
  ListItem::SetData(data);
  auto* c = kv::Cast<InputLabelingCourier>(data);
  if (!c) return;
  OnSetIsSkip(c->IsSkip);
  SourceId = c->SourceId;
  CustomLabel = c->CustomLabel;
  LabelCount = c->LabelCount;
  OnSetLabelText(c->LabelText);
  // The custom choice is checked first, so a custom text equal to a fixed label's text picks the
  // custom slot. That slot is kLabelChoicesCustom - 1, the same as ChoiceText's LabelCount - 1,
  // because the getter sets LabelCount to kLabelChoicesCustom whenever a custom label exists.
  if (!CustomLabel.Empty() && LabelText == CustomLabel) {
    LabelOptionIndex = kLabelChoicesCustom - 1;
    return;
  }
  // An empty label matches index 0, whose FixedLabel is empty.
  for (int32_t i = 0; i < kLabelChoices; ++i) {
    if (FixedLabel(i) == LabelText) {
      LabelOptionIndex = i;
      return;
    }
  }
  // A stored label that matches no choice keeps the row's index.
}

// Returns LabelText, not the placeholder shown, together with the choice data.
kv::Object* InputLabelingItem::GetData(kv::Object* data) {
  auto* c = kv::Cast<InputLabelingCourier>(data);
  if (!c) c = kv::New<InputLabelingCourier>();
  ListItem::GetData(c);
  c->IsSkip = IsSkip;
  c->SourceId = SourceId;
  c->LabelText = LabelText;
  c->LabelCount = LabelCount;
  c->CustomLabel = CustomLabel;
  return c;
}

// --- Auto-tune lists --------------------------------------------------------------

AutoTuneList::AutoTuneList() {
  // A one-shot timer (period 0) that starts disabled; once activated it fires kInputAutoTuneMs
  // later and calls TimerSlot.
  timer_.OnSetBegin(kInputAutoTuneMs);
  timer_.OnSetPeriod(0);
  timer_.OnSetEnabled(false);
  timer_.OnTrigger = kv::MakeSlot(this, &AutoTuneList::TimerSlot);
}

// The base list tunes nothing when its timer fires.
void AutoTuneList::TuneToSource(kv::Object* /*sender*/) {}

void AutoTuneList::TimerSlot(kv::Object* /*sender*/) { TuneToSource(this); }

// Shrinks the list to the rows it shows, measured from the height it had on the first call.
void AutoTuneList::ShrinkToRows() {
  const kv::Rect b = Bounds();
  // A negative value means no height is stored yet; keeping the first height means later calls
  // shrink from the full height, not from one already shrunk.
  if (fullHeight_ < 0) fullHeight_ = b.H();
  const int32_t missing = std::max(0, MaxRows - std::max(0, ItemNum));
  // Example: MaxRows 10, ItemNum 6 and ItemInterval 2 leave 4 rows missing, so the height drops by
  // 4 * (2 + 28) = 120.
  const int32_t h = std::max(0, fullHeight_ - missing * (ItemInterval + kRowPitch));
  OnSetBounds({b.x1, b.y1, b.x2, b.y1 + h});
}

// Moves the cursor one row as IncreaseKey would and restarts the tune timer. Repeated presses of
// the input key thus walk the list, and the source is tuned only after kInputAutoTuneMs without a
// press.
kv::Object* AutoTuneList::StepAndRestartTune(Core::Event* event) {
  StopAutoTune();
  Core::KeyEvent step;
  step.Initialize(IncreaseKey, 1);
  (void)event;
  // A synthesised IncreaseKey event goes straight to the base list, so the list's own key
  // handling, which calls this method, is not entered again.
  ListClass::HandleEvent(&step);
  timer_.Activate();
  return this;
}

// --- Input list -------------------------------------------------------------------

ExternalInputList::ExternalInputList() {
  // The list shows at most ten sources.
  MaxRows = 10;
  // The focus bar spans the panel, as far from its right edge as its left.
  RowsTakeWidth = true;
  ListMode = false;
  ItemClass = &InputItem::StaticClass();
  // OK on a row tunes to it at once, without waiting for the timer.
  OnActivateOption = kv::MakeSlot(this, &ExternalInputList::TuneToSource);
}

// Reads the device list when HDMI-CEC control is on, builds the rows, shrinks the list to them and
// records the input lock.
void ExternalInputList::Initialize(Primitives::KeyRoutingParameter* param) {
  SkinBin::Wrapper* w = SkinWrapper();
  // The rows name the HDMI-CEC devices of the device table: it is read as
  // the list opens, so that the devices show (and Right reaches them) as
  // soon as HDMI-CEC control is on, whatever screen read it before.
  if (w && w->GetHdmiCecData()->GetEnableKELVO()) {
    w->GetHdmiCecData()->InitDevList();
    // Marks the device list as read, so ProcessRightKey does not read it a second time.
    cecListInitialized_ = true;
  }
  ListClass::Initialize(param);
  // ShrinkToRows reads ItemNum, so it runs after the base initialisation.
  ShrinkToRows();
  InputLock = w && w->OnGetInputLock() != 0;
}

// A negative source count, or no wrapper, gives an empty list.
int32_t ExternalInputList::GetItemsNum() {
  SkinBin::Wrapper* w = SkinWrapper();
  return w ? std::max(0, w->GetValidSourceNum()) : 0;
}

// Focuses the current source; a source the table cannot find (negative index), or no wrapper,
// gives row 0.
int32_t ExternalInputList::GetFocusItemIndex() {
  SkinBin::Wrapper* w = SkinWrapper();
  return w ? std::max(0, w->GetSourceIndex(w->GetCurrentSource(0))) : 0;
}

// Scrolls past disabled rows. Example: from A, with B disabled and C enabled, Down gives C. The
// loop stops after as many steps as there are rows, or when scrolling stops (null) or comes back
// to the start; in each of those cases the focus stays where it was.
Forms::Ctrl* ExternalInputList::GetScrolledItem(Forms::Ctrl* row, int32_t direction) {
  if (!row) return nullptr;
  Forms::Ctrl* next = row;
  for (size_t guard = GetRows().size(); guard > 0; --guard) {
    next = ListClass::GetScrolledItem(next, direction);
    if (!next || next == row) return row;
    auto* item = kv::Cast<ListItem>(next);
    if (item && !item->OnGetIsDisabled()) return next;
  }
  return row;
}

// A device name change reads the CEC table again and rebuilds the rows.
kv::Object* ExternalInputList::HandleEvent(Core::Event* event) {
  if (kv::Cast<Events::CEC_EVENT_NAME_UPDATED>(event)) {
    // The rows show the device names of the CEC table: read it again.
    if (SkinBin::Wrapper* w = SkinWrapper()) w->GetHdmiCecData()->InitDevList();
    Reload();
    return nullptr;
  }
  auto* key = kv::Cast<Core::KeyEvent>(event);
  if (key && key->Down) {
    if (key->Code == IncreaseKey || key->Code == DecreaseKey) {
      // Up and Down cancel a pending auto-tune and then go on to the base list to move the cursor.
      StopAutoTune();
    } else if (key->Code == KEY_RIGHT) {
      // Right opens the CEC device list of the focused source, if it has one.
      ProcessRightKey();
      kv::Signal(FocusMove, this);
      return this;
    } else if (key->Code == KEY_INPUT) {
      return StepAndRestartTune(event);
    }
  }
  return ListClass::HandleEvent(event);
}

// Tunes to the focused source and closes the dialog. On a disabled row, or with no wrapper,
// nothing happens and the dialog stays open.
void ExternalInputList::TuneToSource(kv::Object* /*sender*/) {
  StopAutoTune();
  auto* row = kv::Cast<InputItem>(GetFocusedRow());
  SkinBin::Wrapper* w = SkinWrapper();
  if (!row || row->OnGetIsDisabled() || !w) return;
  // Picking the source already shown does not set it again but still closes the dialog.
  if (row->SourceId != w->GetCurrentSource(0)) {
    // Types 5 and 10 are the HDMI sources (SourceTypeIcon gives them the HDMI banner); the chosen
    // device's CEC address is set before the switch.
    if (row->SourceType == 5 || row->SourceType == 10)
      w->GetHdmiCecData()->SetHdmiCecAddrEx(row->SourceId, row->CecAddress, 1);
    w->SetSource(0, row->SourceId);
  }
  kv::Signal(OnExit, this);
}

// Opens the CEC device dialog for the focused source by dispatching a state change to
// NonMenuSystem.
void ExternalInputList::ProcessRightKey() {
  auto* row = kv::Cast<InputItem>(GetFocusedRow());
  SkinBin::Wrapper* w = SkinWrapper();
  if (!row || !row->HasCecDevice || !w) return;
  SkinBin::HdmiCecData* cec = w->GetHdmiCecData();
  if (!cecListInitialized_) {
    cec->InitDevList();
    cecListInitialized_ = true;
  }
  // No devices behind the source means no dialog.
  const int32_t count = cec->GetDevNumBySrcId(row->SourceId);
  if (count <= 0) return;
  // Value carries the device count and Value2 the source id; CecInputList::Initialize reads them
  // back as DeviceCount and as the data source's Param.
  auto* param = SkinBin::UserRefInt::Make(count, Constants::MSG_FROM_NONMENUSYSTEM);
  param->Value2 = row->SourceId;
  auto* state = kv::New<SubSystem::State>();
  state->Class = KV_LATE_CLASS("NonMenuSystem::CecInputDialog");
  state->Param = param;
  auto* msg = kv::New<Structures::Message>();
  msg->Initialize(Constants::MSG_CHANGE_STATE, state);
  if (Agent::MessageAgent* agent = MessageAgent()) agent->Dispatch(msg, KV_LATE_CLASS("NonMenuSystem::NonMenuSystem"));
}

// Rebuilds one row from the source table. Index 0 and indices past the valid sources are ignored.
void ExternalInputList::RefreshItems(int32_t index) {
  SkinBin::Wrapper* w = SkinWrapper();
  if (!w || index < 1 || index >= w->GetValidSourceNum()) return;
  kv::Trace("ListForm::ExternalInputList: row %i rebuilt", {index});
  std::vector<Forms::Ctrl*> rows = GetRows();
  // Rows are addressed by source index, so an index beyond the rows built is ignored.
  if (index >= static_cast<int32_t>(rows.size())) return;
  auto* c = kv::New<InputCourier>();
  c->SourceId = w->GetSourceId(index);
  c->Text = w->GetSourceName(c->SourceId);
  c->Label = w->GetSourceLabel(c->SourceId);
  c->ItemIndex = index;
  c->IsDisabled = 0;
  if (auto* row = kv::Cast<InputItem>(rows[static_cast<size_t>(index)])) row->SetData(c);
}

// Builds one source's courier: name, type, label, CEC device and enabled state.
kv::Object* GetInputItemData(ListDataSource* source, ListClass* /*list*/, int32_t i) {
  auto* c = kv::New<InputCourier>();
  c->ItemIndex = i;
  SkinBin::Wrapper* w = SkinWrapper();
  if (!w) return c;
  c->SourceId = w->GetSourceId(i);
  c->Text = w->GetSourceName(c->SourceId);
  c->SourceType = w->GetSourceType(c->SourceId);
  // A connected CEC device supplies the label (its name) and the address that TuneToSource later
  // sets.
  if (SkinBin::CecDeviceEntry* dev = w->GetHdmiCecData()->IsCecDeviceConnected(c->SourceId)) {
    c->HasCecDevice = true;
    c->Label = dev->Name;
    // The logical address is stored in 8 bits.
    c->CecAddress = static_cast<uint8_t>(dev->LogicalAddress);
  } else {
    c->Label = w->GetSourceLabel(c->SourceId);
  }
  // Under the input lock or while live TV is recorded, only tuner sources stay enabled; otherwise
  // the source's own disable flag decides, the flag that InputLabelingItem::SkipSource sets.
  const bool tuner = IsTunerType(c->SourceType);
  bool disabled = false;
  if (w->OnGetInputLock() != 0)
    disabled = !tuner;
  else if (w->GetLiveTVState(0) == Constants::XPM_TV_STATE_RECORDING_LIVE_TV)
    disabled = !tuner;
  else
    disabled = w->GetSourceDisable(c->SourceId);
  c->IsDisabled = disabled ? 1 : 0;
  // The number image comes from the data source.
  c->IndexImage = source->GetSourceIcon(i);
  return c;
}

// --- CEC list ----------------------------------------------------------------------

CecInputList::CecInputList() {
  // Wrap-around is off so that moving past either end leaves both the focus and the cursor
  // unchanged, which HandleEvent uses to hand the move back to the input list.
  MaxRows = 6;
  WrapAround = false;
  ItemClass = &CecInputItem::StaticClass();
  // OK tunes to the focused device.
  OnActivateOption = kv::MakeSlot(this, &CecInputList::TuneToSource);
}

// A missing or wrong parameter gives no devices and no source id.
void CecInputList::Initialize(Primitives::KeyRoutingParameter* param) {
  auto* ref = param ? kv::Cast<SkinBin::UserRefInt>(param->Param.get()) : nullptr;
  DeviceCount = ref ? ref->Value : 0;
  // The rows read the input from the data source as soon as the start-up
  // moves the cursor.
  if (!DataSource) OnSetDataSource(kv::New<ListDataSource>());
  // The source id must be on the data source before the base initialisation, because
  // GetCecInputItemData reads it as each row is built.
  if (ref) DataSource->Param = ref->Value2;
  ListClass::Initialize(param);
  // Shrinks the panel to the number of device rows, up to six.
  ShrinkToRows();
}

int32_t CecInputList::GetItemsNum() { return std::max(0, DeviceCount); }

// Focuses the device flagged current among this source's devices; when none is flagged, or there
// is no wrapper, row 0.
int32_t CecInputList::GetFocusItemIndex() {
  SkinBin::Wrapper* w = SkinWrapper();
  if (!w || !DataSource) return 0;
  SkinBin::HdmiCecData* cec = w->GetHdmiCecData();
  for (int32_t i = 0; i < DeviceCount; ++i) {
    SkinBin::CecDeviceEntry* dev = cec->GetDevInfoBySrcId(DataSource->Param, i);
    if (dev && dev->IsCurrent) return i;
  }
  return 0;
}

// Handles device name updates, Up/Down at the ends of the list, Left, and the input key.
kv::Object* CecInputList::HandleEvent(Core::Event* event) {
  if (kv::Cast<Events::CEC_EVENT_NAME_UPDATED>(event)) {
    if (SkinBin::Wrapper* w = SkinWrapper()) w->GetHdmiCecData()->InitDevList();
    Reload();
    return nullptr;
  }
  auto* key = kv::Cast<Core::KeyEvent>(event);
  if (key && key->Down) {
    if (key->Code == IncreaseKey || key->Code == DecreaseKey) {
      StopAutoTune();
      // The focused row and the cursor are recorded so that a move that changed neither can be
      // detected after the base handles the key.
      Forms::Ctrl* before = GetFocusedRow();
      const int32_t cursor = DataSource ? DataSource->Cursor : 0;
      kv::Object* answer = ListClass::HandleEvent(event);
      if (GetFocusedRow() == before && (DataSource ? DataSource->Cursor : 0) == cursor) {
        // The end of the devices: the input list carries the move on.
        const kv::Class* dialogClass = KV_LATE_CLASS("NonMenuSystem::CecInputDialog");
        const kv::Class* inputDialog = KV_LATE_CLASS("NonMenuSystem::ExternalInputDialog");
        auto* dialog = kv::Cast<Primitives::KeyRoutingForm>(Owner());
        // The hand-back happens only when the owner is the CEC dialog and the input dialog's class
        // resolves; otherwise the key just stays unhandled at the end.
        if (dialog && dialogClass && kv::ClassOf(dialog) == dialogClass && inputDialog) {
          dialog->Close();
          auto* msg = kv::New<Structures::Message>();
          // The same key event is sent to the input dialog as MSG_EVENT_CACHED, so it moves on
          // from there.
          msg->Initialize(Constants::MSG_EVENT_CACHED, event);
          if (Agent::MessageAgent* agent = MessageAgent()) agent->Dispatch(msg, inputDialog);
        }
      }
      return answer;
    }
    // Left goes back to the input list.
    if (key->Code == KEY_LEFT) {
      kv::Signal(OnExit, this);
      return this;
    }
    if (key->Code == KEY_INPUT) return StepAndRestartTune(event);
  }
  return ListClass::HandleEvent(event);
}

// Tunes to the focused device: sets its CEC address for the source, switches to the source, then
// asks every dialog to close with MSG_CLEAR_ALL.
void CecInputList::TuneToSource(kv::Object* /*sender*/) {
  StopAutoTune();
  auto* row = kv::Cast<CecInputItem>(GetFocusedRow());
  SkinBin::Wrapper* w = SkinWrapper();
  if (!row || !row->IsEnabled() || !w) return;
  w->GetHdmiCecData()->SetHdmiCecAddr(row->SourceId, row->CecAddress);
  w->SetSource(0, row->SourceId);
  auto* msg = kv::New<Structures::Message>();
  msg->Initialize(Constants::MSG_CLEAR_ALL, nullptr);
  if (Agent::MessageAgent* agent = MessageAgent()) agent->Dispatch(msg);
}

// Builds a device row from the source id kept in the data source's Param. A device that is not
// found gives a courier with only its index and source id, so the row shows an empty name.
kv::Object* GetCecInputItemData(ListDataSource* source, ListClass* /*list*/, int32_t i) {
  auto* c = kv::New<CecInputCourier>();
  c->ItemIndex = i;
  c->SourceId = source->Param;
  SkinBin::Wrapper* w = SkinWrapper();
  SkinBin::CecDeviceEntry* dev = w ? w->GetHdmiCecData()->GetDevInfoBySrcId(source->Param, i) : nullptr;
  if (dev) {
    c->Text = dev->Name;
    c->CecAddress = static_cast<uint8_t>(dev->LogicalAddress);
    c->IsCurrent = dev->IsCurrent != 0;
  }
  return c;
}

// --- Labelling list -----------------------------------------------------------------

InputLabelingList::InputLabelingList() {
  // Eight rows, each indented 20 pixels.
  MaxRows = 8;
  ItemXOffset = 20;
  RowsTakeWidth = true;
  ItemClass = &InputLabelingItem::StaticClass();
  OnActivateOption = kv::MakeSlot(this, &InputLabelingList::DoChangeLabel);
}

// Registration lets HandleMessage receive the key pad's MSG_LABEL_CHANGE; Close unregisters, and
// the two must stay paired.
void InputLabelingList::Initialize(Primitives::KeyRoutingParameter* param) {
  ListClass::Initialize(param);
  if (Agent::MessageAgent* agent = MessageAgent()) agent->Register(this);
}

void InputLabelingList::Close() {
  IndicatedList::Close();
  if (Agent::MessageAgent* agent = MessageAgent()) agent->UnRegister(this);
}

int32_t InputLabelingList::GetItemsNum() {
  SkinBin::Wrapper* w = SkinWrapper();
  return w ? std::max(0, w->GetValidSourceNum()) : 0;
}

// Shares the list's FocusMove signal with every row, so the signal a row sends in HandleEvent
// reaches the list's listeners.
void InputLabelingList::InitializeItems() {
  for (Forms::Ctrl* ctrl : GetAllRows())
    if (auto* row = kv::Cast<InputLabelingItem>(ctrl)) row->FocusMove = FocusMove;
}

// Opens the key pad for the activated row, but only when the list sits in the labelling dialog and
// both classes resolve.
void InputLabelingList::DoChangeLabel(kv::Object* sender) {
  auto* row = kv::Cast<InputLabelingItem>(sender);
  const kv::Class* dialogClass = KV_LATE_CLASS("NonMenuSystem::InputLabelingDialog");
  const kv::Class* keyPad = KV_LATE_CLASS("NonMenuSystem::KeyPad");
  auto* dialog = kv::Cast<Primitives::KeyRoutingForm>(Owner());
  if (!row || !dialog || !dialogClass || !keyPad || kv::ClassOf(dialog) != dialogClass) return;
  auto* system = kv::Cast<SubSystem::SubSystemClass>(dialog->SubSystemInstance.get());
  if (!system) return;
  auto* widget = kv::Cast<NonMenuSystem::WidgetClass>(dialog);
  const bool fromMenu = widget && widget->MenuTriggered;
  // The key pad gets the longest label allowed and whether the dialog came from the menu.
  auto* param = SkinBin::UserRefInt::Make(
      MaxLabelLength, fromMenu ? Constants::MSG_FROM_MENUSYSTEM : Constants::MSG_FROM_NONMENUSYSTEM);
  // When the custom choice is selected, its text is preloaded for editing.
  if (!row->CustomLabel.Empty() && row->LabelOptionIndex == row->LabelCount - 1) param->String = row->CustomLabel;
  auto* state = kv::New<SubSystem::State>();
  state->Class = keyPad;
  // The dialog is the state the key pad returns to.
  state->PrevState = dialogClass;
  state->Param = param;
  Primitives::KeyRoutingForm* pad = system->ChangeState(state);
  // The key pad stands right of the names' column, just below the row being
  // labelled: the row's name and label stay in sight whole, and its edges
  // fall between rows, so no other row's label is left half covered. Where
  // the help bar leaves no room below, it stands beside the dialog, level
  // with the row: above the row it would cut the dialog's caption and
  // headings.
  if (pad && pad->IsOpen()) {
    const kv::Rect r = row->GetAbsoluteBounds();
    const kv::Rect p = pad->Bounds();
    int32_t x = r.x1 + InputLabelingItem::kNameColumnEnd;
    int32_t y = r.y2;
    // Example: with the row's bottom at 300 and a pad 150 high, 450 fits above 503, so the pad
    // goes below the row. With the bottom at 420, 570 does not fit: the pad moves beside the
    // dialog, clamped to the screen width, and y = min(row top, 503 - 150 = 353), never below 0.
    if (y + p.H() > kKeyPadFoot) {
      x = std::min(dialog->GetAbsoluteBounds().x2 + kKeyPadGap, Core::Root::kWidth - p.W());
      y = std::max(0, std::min(r.y1, kKeyPadFoot - p.H()));
    }
    pad->OnSetBounds({x, y, x + p.W(), y + p.H()});
  }
}

// Receives the text typed on the key pad. The focus is returned first, from the owner's owner down
// to this list, so that GetFocusedRow gives the row being labelled.
void InputLabelingList::HandleMessage(Structures::Message* msg) {
  if (!msg || msg->Code != Constants::MSG_LABEL_CHANGE) return;
  if (Core::Group* owner = Owner()) {
    if (owner->Owner()) owner->Owner()->OnSetFocus(owner);
    owner->OnSetFocus(this);
  }
  auto* text = kv::Cast<Structures::RefString>(msg->ObjParam.get());
  auto* row = kv::Cast<InputLabelingItem>(GetFocusedRow());
  SkinBin::Wrapper* w = SkinWrapper();
  if (!text || !row || !w) return;
  if (text->Value.Empty()) {
    // An empty entry means no label: choice 0, and no custom choice.
    row->CustomLabel = kv::String();
    row->LabelCount = kLabelChoices;
    row->LabelOptionIndex = 0;
    row->OnSetLabelText(kv::String());
    w->SetSourceLabel(row->SourceId, kv::String());
    w->SetSourceCustomLabel(row->SourceId, kv::String());
    return;
  }
  // Text equal to both the shown label and the custom label writes nothing.
  if (text->Value == row->LabelText && text->Value == row->CustomLabel) return;
  // Any other text becomes the custom label, the last choice, selected at once and stored in the
  // wrapper as both the label and the custom label.
  row->CustomLabel = text->Value;
  row->LabelCount = kLabelChoicesCustom;
  row->LabelOptionIndex = kLabelChoicesCustom - 1;
  row->OnSetLabelText(text->Value);
  w->SetSourceLabel(row->SourceId, text->Value);
  w->SetSourceCustomLabel(row->SourceId, text->Value);
}

// LabelCount counts the custom choice only when the source has a custom label; the row's SetData
// and ChoiceText rely on this.
kv::Object* GetInputLabelingItemData(ListDataSource* /*source*/, ListClass* /*list*/, int32_t i) {
  auto* c = kv::New<InputLabelingCourier>();
  c->ItemIndex = i;
  SkinBin::Wrapper* w = SkinWrapper();
  if (!w) return c;
  c->SourceId = w->GetSourceId(i);
  c->Text = w->GetSourceName(c->SourceId);
  c->LabelText = w->GetSourceLabel(c->SourceId);
  c->IsSkip = w->GetSourceDisable(c->SourceId);
  c->CustomLabel = w->GetSourceCustomLabel(c->SourceId);
  c->LabelCount = c->CustomLabel.Empty() ? kLabelChoices : kLabelChoicesCustom;
  return c;
}

}  // namespace ListForm
