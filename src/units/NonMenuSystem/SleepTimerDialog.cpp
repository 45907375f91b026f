/*
 * Shows a list of sleep-timer choices, one button per row of a minutes table. Activating a button
 * hands its minutes to the Wrapper's SetSleepTimer and posts an exit. Up and down keys move focus
 * through the buttons with wrap-around, and Refresh stacks them under the divider that
 * KXDWidgetClass provides. If a sleep time is already running when the dialog opens, it widens and
 * adds the remaining minutes to its caption.
 */
#include "units/NonMenuSystem/SleepTimerDialog.h"

#include "keys/keycodes.h"
#include "runtime/auto_object.h"
#include "runtime/slot.h"
#include "strings/NonMenuSystem.h"
#include "strings/Strings.h"
#include "units/Bitmaps/Bitmaps.h"
#include "units/Core/Event.h"
#include "units/Core/SeenTexts.h"
#include "units/Resources/Resources.h"
#include "units/WinIDs/WinIDs.h"
#include "units/Wrapper/Wrapper.h"

KV_REGISTER_CLASS(NonMenuSystem::SleepTimerDialog);

namespace NonMenuSystem {

namespace {

using namespace keys;

constexpr int32_t kDividerGap = 14;

// One row of the dialog: the minutes passed to SetSleepTimer and the text shown on the button.
// Zero pairs with the leave-on text.
struct Choice {
  int32_t minutes;
  const kv::MultiTextId& text;
};

// Every element needs its reference member set, so the table has exactly kChoices (7) entries.
// Their order is both the order of the buttons on screen and the order of focus.
const Choice kChoiceTable[SleepTimerDialog::kChoices] = {
    {0, Strings::LeaveSTBOn},      {15, Strings::SID_15_MINUTES}, {30, Strings::SID_30_MINUTES},
    {45, Strings::SID_45_MINUTES}, {60, Strings::SID_60_MINUTES}, {90, Strings::SID_90_MINUTES},
    {120, Strings::SID_120_MINUTES},
};

Wrapper::Wrapper* TheWrapper() { return kv::GetAutoObject<Wrapper::Wrapper>(MainApp::Wrapper); }

}  // namespace

SleepTimerDialog::SleepTimerDialog() {
  OnSetBounds({0, 0, 300, 360});
  OnSetFrameWidth(0);
  WidgetOrigin = {60, 60};
  WinID = WinIDs::WIN_ID_PictureSizeDialog;
  OnSetCaption(kv::GetVariantOfString(Strings::Sleep));
  Resources::Bitmap* focus = Resources::LoadResource(Bitmaps::TimeZoneListButtonFocus);
  for (int32_t i = 0; i < kChoices; ++i) {
    SkinBin::Button& b = buttons_[i];
    // The button carries its minutes in Value, which DoActivate reads back from the sender.
    b.Value = kChoiceTable[i].minutes;
    b.OnSetText(kv::GetVariantOfString(kChoiceTable[i].text));
    b.OnSetBounds({0, 0, kButtonWidth, kButtonHeight});
    b.OnSetNonfocused_BackgroundBitmap(nullptr);
    b.OnSetDefault_BackgroundBitmap(nullptr);
    b.OnSetFocused_BackgroundBitmap(focus);
    b.OnActivate = kv::MakeSlot(this, &SleepTimerDialog::DoActivate);
    Add(&b);
  }
  OnSetFocus(&buttons_[0]);
}

void SleepTimerDialog::Initialize(Primitives::KeyRoutingParameter* param) {
  KXDWidgetClass::Initialize(param);
  // The sleep key opens it at its own place over whatever is open (a media
  // list, a player), as the volume bar comes: what it covers there is its own.
  Core::MarkStandsApart(this, true);
  const int32_t remain = TheWrapper()->OnGetRemainSleepTime();
  // With no timer running, the dialog keeps its narrow bounds and plain caption.
  if (remain < 1) return;
  const kv::Rect b = Bounds();
  // Widens to kWideWidth while keeping the left, top and bottom edges, making room for the longer
  // caption built below.
  OnSetBounds({b.x1, b.y1, b.x1 + kWideWidth, b.y2});
  kv::String caption = kv::GetVariantOfString(Strings::Sleep);
  caption = kv::ConcatString(caption, kv::GetVariantOfString(SLEEP_CAPTION_SEPARATOR));
  caption = kv::ConcatString(caption, kv::GetVariantOfString(Strings::TVTurnOffIn));
  caption = kv::ConcatString(caption, kv::NewStringInt(remain, 0));
  caption = kv::ConcatString(caption, kv::GetVariantOfString(Strings::Minutes));
  OnSetCaption(caption);
}

void SleepTimerDialog::DoActivate(kv::Object* sender) {
  // A sender that is not a Button leaves the timer alone, but the dialog still exits.
  if (auto* button = kv::Cast<SkinBin::Button>(sender)) TheWrapper()->SetSleepTimer(button->Value);
  Post(&WidgetClass::ExitSlot);
}

kv::Object* SleepTimerDialog::HandleEvent(Core::Event* event) {
  auto* key = kv::Cast<Core::KeyEvent>(event);
  if (!key || !key->Down || (key->Code != KEY_UP && key->Code != KEY_DOWN)) return KXDWidgetClass::HandleEvent(event);
  // If no button holds focus, `at` stays 0.
  int32_t at = 0;
  for (int32_t i = 0; i < kChoices; ++i)
    if (OnGetFocus() == &buttons_[i]) at = i;
  // Wraps at both ends: with 7 choices, UP from 0 gives (0 + 6) % 7 = 6, and DOWN from 6 gives 7 %
  // 7 = 0.
  const int32_t next = key->Code == KEY_UP ? (at + kChoices - 1) % kChoices : (at + 1) % kChoices;
  OnSetFocus(&buttons_[next]);
  ResetTimeout();
  return this;
}

void SleepTimerDialog::Refresh() {
  KXDWidgetClass::Refresh();
  const int32_t x = (Bounds().W() - kButtonWidth) / 2;
  // The buttons start kDividerGap below the divider and are centred across the dialog's width.
  const int32_t top = divider_.Bounds().y2 + kDividerGap;
  for (int32_t i = 0; i < kChoices; ++i) {
    const int32_t y = top + i * (kButtonHeight + kButtonGap);
    buttons_[i].OnSetBounds({x, y, x + kButtonWidth, y + kButtonHeight});
  }
}

}  // namespace NonMenuSystem
