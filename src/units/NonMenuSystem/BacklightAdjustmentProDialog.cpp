/*
 * Lets the user shape the automatic-backlight curve: one vertical slider per ambient-light step
 * sets the backlight level for that step, a curve view plots the levels, and a read-only meter
 * shows the current light-sensor reading. The InAdjusting flag switches between two views; OK
 * toggles it. In the result view the sensor timer polls the meter, and the sliders and buttons are
 * hidden. In the adjusting view each slider change is written straight to the skin wrapper, and
 * RefreshAllLevels keeps the levels rising from left to right. saved_ holds the levels Cancel
 * returns to; it is taken in Initialize and again whenever the adjusting view is left.
 */
#include "units/NonMenuSystem/BacklightAdjustmentProDialog.h"

#include <algorithm>

#include "ge/fill.h"
#include "ge/surface.h"
#include "keys/keycodes.h"
#include "units/Core/Log.h"
#include "strings/NonMenuSystem.h"
#include "strings/Strings.h"
#include "units/Bitmaps/BarBitmaps.h"
#include "units/Bitmaps/Bitmaps.h"
#include "units/Colors/Colors.h"
#include "units/Core/Event.h"
#include "units/Fonts/Fonts.h"
#include "units/NonMenuSystem/LiveContext.h"
#include "units/NonMenuSystem/OptionBinding.h"
#include "units/Resources/Resources.h"
#include "units/SkinBin/OptionDatabaseTypes.h"
#include "units/SkinBin/Wrapper.h"
#include "units/WinIDs/WinIDs.h"

KV_REGISTER_CLASS(NonMenuSystem::BacklightAdjustSlider);
KV_REGISTER_CLASS(NonMenuSystem::BacklightAdjustmentProDialog);

namespace NonMenuSystem {

namespace {

using namespace keys;

// Help-bar masks passed to OptionBinding::ShowHelp for the adjusting view and the result view.
constexpr uint32_t kAdjustingHelpMask = 0x10000024;
constexpr uint32_t kResultHelpMask = 0x10040200;
// Curve colours for the adjusting view and the result view, passed to the curve view unchanged.
constexpr uint32_t kAdjustingCurve = 0xFFCCCCCCu;
constexpr uint32_t kResultCurve = 0xFF8C5617u;
// Used as the sensor timer's first delay and as the delay on each Restart; the timer's own period
// is 0, so GetLightSensor rearms it after every read.
constexpr int32_t kSensorPeriod = 1500;
constexpr int32_t kCurveDivisions = 8;
// Rectangle of the curve view; UpdateCurve scales its points into this view's width and height
// less one.
constexpr kv::Rect kCurveBounds{120, 86, 378, 215};
// Left edge of each slider; every slider is 14 wide and spans y 79 to 223, so each entry is a
// column of the plot.
constexpr int32_t kSliderX[BacklightAdjustmentProDialog::kLevels] = {114, 139, 165, 191, 217, 243,
                                                                     268, 294, 320, 346, 372};
// The focus line of a slider, in its highlight colour.
constexpr kv::Rect kFocusLine{6, 8, 8, 136};

// Shared set-up for every label: medium font, standard colour, vertically centred, with the
// horizontal alignment (0, 1 or 2 here) passed through.
void SetupText(Views::Text& t, int32_t alignH, kv::Rect bounds) {
  t.OnSetFont(Resources::LoadResource(Fonts::MediumFont));
  t.OnSetColor(Colors::StandardTextColor);
  t.OnSetAlignH(alignH);
  t.OnSetAlignV(1);
  t.OnSetBounds(bounds);
}

void SetupButton(SkinBin::Button& b, const kv::MultiTextId& text, kv::Rect bounds) {
  b.OnSetFocused_BackgroundBitmap(Resources::LoadResource(Bitmaps::SelectButtonFocused));
  b.OnSetText(kv::GetVariantOfString(text));
  b.OnSetBounds(bounds);
}

}  // namespace

// --- BacklightAdjustSlider -------------------------------------------------------

BacklightAdjustSlider::BacklightAdjustSlider() {
  // Starts at 50 only until Initialize loads the stored level; up raises the value and down lowers
  // it.
  OnSetBounds({0, 0, 14, 144});
  OnSetVertical(true);
  OnSetIncreaseKey(KEY_UP);
  OnSetDecreaseKey(KEY_DOWN);
  OnSetStretchIndicator(::Progress::kIndicatorPosition);
  OnSetIndicatorImageBitmap(Resources::LoadResource(Bitmaps::Point));
  OnSetIndicatorTopLeft({2, 0});
  OnSetValue(50);
}

// When focused, swaps in the focused point bitmap, moves it 2 px left, and sets focusLine_ so that
// Draw paints the highlight band.
void BacklightAdjustSlider::HandleFocus(bool focused) {
  ::Progress::Progress::HandleFocus(focused);
  focusLine_ = focused;
  OnSetIndicatorImageBitmap(Resources::LoadResource(focused ? Bitmaps::FocusedPoint : Bitmaps::Point));
  OnSetIndicatorTopLeft({focused ? 0 : 2, 0});
  InvalidateView();
}

// The band is painted before the base Draw, so the track and point are drawn over it.
void BacklightAdjustSlider::Draw(const ge::Surface& target, const kv::Rect& clip, kv::Point origin, int32_t opacity) {
  if (focusLine_) {
    const kv::Rect r{origin.x + kFocusLine.x1, origin.y + kFocusLine.y1, origin.x + kFocusLine.x2,
                     origin.y + kFocusLine.y2};
    const uint32_t c = Colors::StandardOptionBgColor.ToWord();
    // Combines the colour's own alpha with the view opacity, clamped to 0..255, then puts the
    // result back into the top byte of the colour.
    const uint32_t a = ge::Mul8(c >> 24, static_cast<uint32_t>(std::clamp(opacity, 0, 255)));
    ge::GenBlendRect(target, Core::ToGeRect(clip), Core::ToGeRect(r), (c & 0x00FFFFFFu) | (a << 24));
  }
  ::Progress::Progress::Draw(target, clip, origin, opacity);
}

// --- BacklightAdjustmentProDialog -----------------------------------------------

BacklightAdjustmentProDialog::BacklightAdjustmentProDialog() {
  WinID = WinIDs::WIN_ID_BacklightAdjustmentProDialog;
  KeyRoutingForm::OnSetBounds({0, 0, 500, 300});
  WidgetOrigin = {5, 235};
  // Going back from this dialog leads to the auto-brightness sensor menu, and a time-out clears
  // all forms.
  PrevState = KV_LATE_CLASS("MenuSystem::AutoBrightnessSensorMenu");
  OnTimeOut = kv::MakeSlot(this, &WidgetClass::ClearAllSlot);
  OnSetCaption(kv::GetVariantOfString(SID_BACKLIGHT_ADJ_PRO));

  // These are the result-view bounds and bitmap; Refresh swaps them whenever the view changes.
  background_.OnSetBounds({118, 83, 382, 219});
  background_.OnSetBitmap(Resources::LoadResource(Bitmaps::BacklightAdjustResultBg));
  Add(&background_);
  curve_.OnSetBounds(kCurveBounds);
  curve_.OnSetPointBitmap(Resources::LoadResource(Bitmaps::CurvePoint));
  Add(&curve_);
  SetupText(ambient_, 1, {120, 240, 380, 262});
  ambient_.OnSetString(kv::GetVariantOfString(SID_AMBIENT_LIGHT));
  Add(&ambient_);
  meter_.OnSetBounds({120, 267, 380, 287});
  meter_.OnSetBgImageBitmap(Resources::LoadResource(Bitmaps::ScanSliderBackground));
  meter_.OnSetIndicatorImageBitmap(Resources::LoadResource(Bitmaps::ScanSliderIndicator));
  meter_.OnSetStretchIndicator(::Progress::kIndicatorStretch);
  meter_.OnSetReadOnly(true);
  // Placeholder until ReadSensor sets the real percentage in Initialize.
  meter_.OnSetValue(50);
  Add(&meter_);

  // The side label wraps into the narrow column left of the plot.
  SetupText(controlLevel_, 2, {10, 110, 104, 190});
  controlLevel_.OnSetFont(Resources::LoadResource(Fonts::BannerDescription));
  controlLevel_.OnSetString(kv::GetVariantOfString(SID_CONTROL_LEVEL));
  SetupText(backlightControlLevel_, 0, {160, 40, 320, 80});
  backlightControlLevel_.OnSetFont(Resources::LoadResource(Fonts::BannerDescription));
  backlightControlLevel_.OnSetString(kv::GetVariantOfString(SID_BACKLIGHT_CONTROL_LEVEL));
  valueBox_.OnSetBounds({330, 45, 380, 75});
  valueBox_.OnSetColor(Colors::StandardOptionBgColor);
  SetupText(value_, 1, {330, 45, 380, 75});
  value_.OnSetString(kv::LoadString(BACKLIGHT_VALUE_PLACEHOLDER));
  SetupText(axisHigh_, 2, {54, 77, 104, 98});
  axisHigh_.OnSetString(kv::LoadString(BACKLIGHT_AXIS_HIGH));
  SetupText(axisLow_, 2, {54, 206, 104, 227});
  axisLow_.OnSetString(kv::LoadString(BACKLIGHT_AXIS_LOW));
  for (Views::Text* t : {&controlLevel_, &backlightControlLevel_}) Add(t);
  Add(&valueBox_);
  for (Views::Text* t : {&value_, &axisHigh_, &axisLow_}) Add(t);

  // PointIndex ties each slider to one backlight-adjustment point in the wrapper. Focus updates
  // the value text through DoFocus, and value changes go to SetBacklightControlLevel.
  for (int32_t i = 0; i < kLevels; ++i) {
    BacklightAdjustSlider& s = sliders_[i];
    s.PointIndex = i;
    s.OnSetBounds({kSliderX[i], 79, kSliderX[i] + 14, 223});
    s.OnFocus = kv::MakeSlot(this, &BacklightAdjustmentProDialog::DoFocus);
    s.OnValueChanged = kv::MakeSlot(this, &BacklightAdjustmentProDialog::SetBacklightControlLevel);
    Add(&s);
  }
  SetupButton(cancel_, Strings::SID_CANCEL, {395, 148, 485, 178});
  cancel_.OnActivate = kv::MakeSlot(this, &BacklightAdjustmentProDialog::CancelSlot);
  cancel_.OnFocus = kv::MakeSlot(this, &BacklightAdjustmentProDialog::DoFocus);
  SetupButton(reset_, Strings::RESET_BUTTON, {395, 186, 485, 216});
  reset_.OnActivate = kv::MakeSlot(this, &BacklightAdjustmentProDialog::ResetSlot);
  reset_.OnFocus = kv::MakeSlot(this, &BacklightAdjustmentProDialog::DoFocus);
  Add(&cancel_);
  Add(&reset_);
  // remembered_ is the button that the left and right arrows reach from the ends of the slider
  // row; it starts at Cancel.
  remembered_ = &cancel_;

  // The first sensor read comes 1500 after start. With period 0 the timer does not repeat on its
  // own.
  sensor_.OnSetBegin(kSensorPeriod);
  sensor_.OnSetPeriod(0);
  sensor_.OnTrigger = kv::MakeSlot(this, &BacklightAdjustmentProDialog::GetLightSensor);
}

void BacklightAdjustmentProDialog::Initialize(Primitives::KeyRoutingParameter* param) {
  BorderWidgetClass::Initialize(param);
  SkinBin::Wrapper* w = Live::Skin();
  for (int32_t i = 0; i < kLevels; ++i) {
    BacklightAdjustSlider& s = sliders_[i];
    // Without a wrapper the slider keeps its constructed value. saved_ is filled in either case,
    // so Cancel always has a snapshot.
    s.OnSetValue(w ? w->GetBacklightAdjustment(s.PointIndex) : s.OnGetValue());
    saved_[i] = s.OnGetValue();
  }
  // The result view is entered last, so it starts with a fresh meter value and restarts the sensor
  // timer.
  ReadSensor();
  OnSetInAdjusting(false);
}

// Converts the raw reading to a percentage, for example 512 * 100 / 1023 = 50. A reading outside
// 0..kMaxReading is logged and clamped, and a missing wrapper reads as 0.
void BacklightAdjustmentProDialog::ReadSensor() {
  SkinBin::Wrapper* w = Live::Skin();
  int32_t reading = w ? w->GetLightSensor() : 0;
  if (reading < 0 || reading > kMaxReading) {
    Core::LogError("BacklightAdjustmentProDialog: light sensor reading %i outside 0..1023", {reading});
    reading = std::clamp(reading, 0, kMaxReading);
  }
  lightLevel_ = static_cast<uint16_t>(reading * 100 / kMaxReading);
  meter_.OnSetValue(lightLevel_);
}

// Refresh is only posted here, so visibility and enabling for the new view are applied later by
// Refresh.
void BacklightAdjustmentProDialog::OnSetInAdjusting(bool on) {
  InAdjusting = on;
  Post(&WidgetClass::RefreshSlot);
  if (on) {
    OptionBinding::ShowHelp(this, kAdjustingHelpMask,
                            {kv::GetVariantOfString(Strings::SID_SELECT), kv::GetVariantOfString(SID_ADJUST)});
    sensor_.OnSetEnabled(false);
    // The slider of the light measured now, rounded to the nearest tenth.
    const int32_t i = (lightLevel_ + 5) / 10;
    // This one slider is enabled and shown now, before the posted Refresh runs, so that it can
    // take focus at once.
    sliders_[i].OnSetEnabled(true);
    sliders_[i].OnSetVisible(true);
    OnSetFocus(&sliders_[i]);
    UpdateCurve(kAdjustingCurve, true);
  } else {
    OptionBinding::ShowHelp(this, kResultHelpMask,
                            {kv::GetVariantOfString(SID_ADJUST), kv::GetVariantOfString(Strings::SID_BACK)});
    // Leaving the adjusting view restarts sensor polling and commits the current levels to saved_,
    // so a later Cancel returns to them.
    sensor_.Restart(kSensorPeriod, 0);
    for (int32_t i = 0; i < kLevels; ++i) saved_[i] = sliders_[i].OnGetValue();
    UpdateCurve(kResultCurve, true);
  }
}

// Every call in this file passes linear = true.
void BacklightAdjustmentProDialog::UpdateCurve(uint32_t colour, bool linear) {
  curve_.OnSetPointNum(kLevels);
  curve_.OnSetLinear(linear);
  curve_.OnSetColor(colour);
  // The points run x 0..260 and y 0 (level 100) .. 130 (level 0); they are
  // scaled into the view so that the last column and row stay inside it.
  const int32_t w = curve_.Bounds().W() - 1, h = curve_.Bounds().H() - 1;
  for (int32_t i = 0; i < kLevels; ++i) {
    // Example: slider 5 at level 60 gives x = 130 and y = 40 * 13 / 10 = 52. The scaling then puts
    // it at half the width and 52/130 of the height.
    const int32_t x = 26 * i, y = (100 - sliders_[i].OnGetValue()) * 13 / 10;
    curve_.SetPoint(i, x * w / 260, y * h / 130);
  }
  curve_.CreateCurve(kCurveDivisions);
}

// Moves the slider and stores the level for its point at once; used by RefreshAllLevels to push
// neighbours.
void BacklightAdjustmentProDialog::SetLevel(int32_t i, int32_t level) {
  sliders_[i].OnSetValue(level);
  if (SkinBin::Wrapper* w = Live::Skin()) w->SetBacklightAdjustment(sliders_[i].PointIndex, level);
}

// Each value change is stored and marked as an auto-brightness option change. Only the focused
// slider then updates the value text, resets the time-out, and pushes the neighbouring levels.
void BacklightAdjustmentProDialog::SetBacklightControlLevel(kv::Object* sender) {
  auto* slider = kv::Cast<BacklightAdjustSlider>(sender);
  if (!slider) return;
  if (SkinBin::Wrapper* w = Live::Skin()) w->SetBacklightAdjustment(slider->PointIndex, slider->OnGetValue());
  OptionBinding::MarkOptionChange(SkinBin::OPTION_TYPE_AUTO_BRIGHTNESS_SENSOR);
  if (OnGetFocus() != slider) return;
  value_.OnSetString(kv::NewStringInt(slider->OnGetValue(), 0));
  ResetTimeout();
  InvalidateView();
  RefreshAllLevels(slider->PointIndex);
}

// Keeps the levels non-decreasing from left to right. Sliders to the left are lowered to v and
// sliders to the right are raised to v. Example: levels 10, 30, 50 with slider 1 set to 60 make
// slider 2 equal 60, while slider 0 stays at 10. An index out of range does nothing.
void BacklightAdjustmentProDialog::RefreshAllLevels(int32_t index) {
  if (index < 0 || index >= kLevels) return;
  const int32_t v = sliders_[index].OnGetValue();
  for (int32_t i = 0; i < index; ++i)
    if (sliders_[i].OnGetValue() > v) SetLevel(i, v);
  for (int32_t i = index; i < kLevels; ++i)
    if (sliders_[i].OnGetValue() < v) SetLevel(i, v);
  UpdateCurve(kAdjustingCurve, true);
}

// Returns every slider to saved_ and writes a point to the wrapper only when its stored value
// differs. The view stays in adjusting mode.
void BacklightAdjustmentProDialog::CancelSlot(kv::Object*) {
  SkinBin::Wrapper* w = Live::Skin();
  for (int32_t i = 0; i < kLevels; ++i) {
    sliders_[i].OnSetValue(saved_[i]);
    if (w && w->GetBacklightAdjustment(sliders_[i].PointIndex) != saved_[i])
      w->SetBacklightAdjustment(sliders_[i].PointIndex, saved_[i]);
  }
  UpdateCurve(kAdjustingCurve, true);
}

// The wrapper resets its own defaults and the sliders read them back. saved_ is unchanged, so
// Cancel afterwards returns to the levels from before the reset. Without a wrapper only the curve
// is redrawn.
void BacklightAdjustmentProDialog::ResetSlot(kv::Object*) {
  SkinBin::Wrapper* w = Live::Skin();
  if (w) w->ResetBacklightAdjustment();
  for (BacklightAdjustSlider& s : sliders_)
    if (w) s.OnSetValue(w->GetBacklightAdjustment(s.PointIndex));
  UpdateCurve(kAdjustingCurve, true);
}

// Rearms the one-shot sensor timer before reading, which keeps polling going.
void BacklightAdjustmentProDialog::GetLightSensor(kv::Object*) {
  sensor_.Restart(kSensorPeriod, 0);
  ReadSensor();
}

void BacklightAdjustmentProDialog::DoFocus(kv::Object* control) {
  auto* slider = kv::Cast<BacklightAdjustSlider>(control);
  // A focused slider shows its value; any other control, such as a button, shows the placeholder.
  value_.OnSetString(slider ? kv::NewStringInt(slider->OnGetValue(), 0) : kv::LoadString(BACKLIGHT_VALUE_PLACEHOLDER));
}

void BacklightAdjustmentProDialog::Remember(SkinBin::Button* button) {
  OnSetFocus(button);
  remembered_ = button;
}

// Only key-down events are handled here; everything else goes to the base class.
kv::Object* BacklightAdjustmentProDialog::HandleEvent(Core::Event* event) {
  auto* key = kv::Cast<Core::KeyEvent>(event);
  if (!key || !key->Down) return BorderWidgetClass::HandleEvent(event);
  InvalidateView();
  const uint16_t code = key->Code;
  Core::View* focus = OnGetFocus();
  SkinBin::Button* remembered = remembered_.get();
  if (code == KEY_OK) {
    // OK toggles between the two views.
    OnSetInAdjusting(!InAdjusting);
  } else if (code < KEY_UP || code > KEY_RIGHT) {
    return BorderWidgetClass::HandleEvent(event);
  } else if (!InAdjusting) {
    // The arrows only restart the time-out in the result view.
  } else if (code == KEY_UP || code == KEY_DOWN) {
    // Up and down on a button move focus to the other button and make it the remembered one.
    if (focus == &cancel_) Remember(&reset_);
    else if (focus == &reset_) Remember(&cancel_);
  } else if (code == KEY_LEFT) {
    // Left from the remembered button wraps to the last slider. Left from a slider moves one
    // slider left, or to the remembered button when SelectLeft finds nothing.
    if (focus == remembered) OnSetFocus(&sliders_[kLevels - 1]);
    else if (!SelectLeft()) OnSetFocus(remembered);
  } else {
    // Right mirrors left: from the remembered button it goes to the first slider, and from the
    // last slider it goes to the remembered button.
    if (focus == remembered) OnSetFocus(&sliders_[0]);
    else if (focus == &sliders_[kLevels - 1]) OnSetFocus(remembered);
    else SelectRight();
  }
  ResetTimeout();
  return this;
}

// Shows or hides and enables or disables the adjusting-only controls from InAdjusting. The
// adjusting background starts 6 px further left than the result one.
void BacklightAdjustmentProDialog::Refresh() {
  BorderWidgetClass::Refresh();
  for (Core::View* v : std::initializer_list<Core::View*>{&axisHigh_, &axisLow_, &value_, &valueBox_})
    v->OnSetVisible(InAdjusting);
  for (BacklightAdjustSlider& s : sliders_) {
    s.OnSetVisible(InAdjusting);
    s.OnSetEnabled(InAdjusting);
  }
  for (SkinBin::Button* b : {&cancel_, &reset_}) {
    b->OnSetVisible(InAdjusting);
    b->OnSetEnabled(InAdjusting);
  }
  if (InAdjusting) {
    background_.OnSetBounds({112, 83, 382, 219});
    background_.OnSetBitmap(Resources::LoadResource(Bitmaps::BacklightAdjustingBg));
  } else {
    background_.OnSetBounds({118, 83, 382, 219});
    background_.OnSetBitmap(Resources::LoadResource(Bitmaps::BacklightAdjustResultBg));
  }
}

}  // namespace NonMenuSystem
