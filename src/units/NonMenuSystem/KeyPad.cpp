/*
 * Edits a text label with the remote. A KeyPad form holds four mode icons, a one-line edit field
 * and a KeyboardForm grid of character keys, and it tells the MessageAgent the result as
 * MSG_LABEL_CHANGE when it closes: Blue sends the text, Back sends none. Keys typed on the grid
 * reach the field through KeyboardForm::DoActivate, which finds the pad as its parent; digits, red
 * and the cursor keys reach the field through KeyPad::HandleEvent. Yellow, once a letter is typed,
 * turns the grid into that letter's accented variants (Latin mode), where a key replaces the
 * letter before the cursor instead of inserting one, and any cursor move leaves that mode through
 * the field's OnExitLatinMode signal. Only the grid's KeyboardMode ever carries the Latin bit; the
 * pad's never does, so LatinSwitched reads the grid's.
 */
#include "units/NonMenuSystem/KeyPad.h"

#include <algorithm>
#include <array>

#include "keys/keycodes.h"
#include "runtime/auto_object.h"
#include "runtime/text.h"
#include "strings/MenuSystemItems.h"
#include "strings/NonMenuSystem.h"
#include "strings/Strings.h"
#include "units/Agent/MessageAgent.h"
#include "units/Bitmaps/Bitmaps.h"
#include "units/Colors/Colors.h"
#include "units/Constants/Constants.h"
#include "units/Core/Event.h"
#include "units/Fonts/Fonts.h"
#include "units/NonMenuSystem/NonMenuSystem.h"
#include "units/Primitives/KeyRoutingParameter.h"
#include "units/Resources/Font.h"
#include "units/Resources/Resources.h"
#include "units/SkinBin/UserRefInt.h"
#include "units/Structures/Message.h"
#include "units/Structures/RefHolders.h"
#include "units/WinIDs/WinIDs.h"

KV_REGISTER_CLASS(NonMenuSystem::KeyPadButton);
KV_REGISTER_CLASS(NonMenuSystem::KeyPadModeButton);
KV_REGISTER_CLASS(NonMenuSystem::KeyPadEditButton);
KV_REGISTER_CLASS(NonMenuSystem::KeyboardForm);
KV_REGISTER_CLASS(NonMenuSystem::KeyPad);

namespace NonMenuSystem {

namespace {

using namespace keys;

// Keys are 27 pixels square on a 28-pixel pitch. At 7 per row, 35 keys make 5 rows of 7 * 28 - 1 =
// 195 by 5 * 28 - 1 = 139 pixels, the grid's size in both KeyboardForm's and KeyPad's
// constructors.
constexpr int32_t kKeySize = 27;
constexpr int32_t kKeyPitch = 28;
constexpr int32_t kKeysPerRow = 7;
constexpr int32_t kMaxKeys = 35;
constexpr int32_t kLetters = 26;
constexpr int32_t kBlinkPeriod = 600;
constexpr int32_t kCursorHeight = 26;
constexpr int32_t kEditMargin = 6;
// Help bar masks whose set bits pair, in ascending order, with the texts UpdateHelp adds. By
// HelpBar's icon table these are cursor, digits, OK, red, green and blue; the Latin mask adds bit
// 14, the yellow ball, for the Latin help text.
constexpr uint32_t kHelpMaskLatin = 0xF203;
constexpr uint32_t kHelpMask = 0xB203;
constexpr uint32_t kKeyPadLayer = 128;
constexpr kv::Color kKeyText{200, 200, 200, 255};
constexpr kv::Color kHighlight{58, 136, 214, 255};

// The accented variants of each letter position (the same for both cases).
constexpr std::array<int32_t, kLetters> kVariantCounts{8, 0, 2, 0, 5, 0, 2, 0, 5, 0, 0, 0, 0,
                                                        2, 7, 0, 0, 0, 2, 0, 5, 0, 0, 0, 2, 0};

// One accented layout per letter position that has variants. Its letter values are exactly the
// positions with a non-zero count in kVariantCounts, so GetItemLabel finds a row for every letter
// SwitchLatinMode lets in.
struct LatinRow {
  int32_t letter;
  kv::TextId upper;
  kv::TextId lower;
};
constexpr LatinRow kLatinRows[] = {
    {0, KEYPAD_UPPER_A, KEYPAD_LOWER_A},  {2, KEYPAD_UPPER_C, KEYPAD_LOWER_C},  {4, KEYPAD_UPPER_E, KEYPAD_LOWER_E},
    {6, KEYPAD_UPPER_G, KEYPAD_LOWER_G},  {8, KEYPAD_UPPER_I, KEYPAD_LOWER_I},  {13, KEYPAD_UPPER_N, KEYPAD_LOWER_N},
    {14, KEYPAD_UPPER_O, KEYPAD_LOWER_O}, {18, KEYPAD_UPPER_S, KEYPAD_LOWER_S}, {20, KEYPAD_UPPER_U, KEYPAD_LOWER_U},
    {24, KEYPAD_UPPER_Y, KEYPAD_LOWER_Y},
};

// Gives one character of a layout, or an empty string outside it, so a key past a layout's end
// gets an empty label.
kv::String CharOf(const kv::String& layout, int32_t i) {
  return i >= 0 && i < layout.Length() ? kv::StringMiddle(layout, i, 1) : kv::String();
}

// The i-th label of the digit layout (its tenth key is typed by code 10).
kv::String DigitLabel(uint16_t code) {
  // KEY_0 takes index 9, and every other digit code takes its distance from KEY_0 less one, so
  // KEY_0 + 1 takes index 0. This relies on the digit codes following KEY_0 in order.
  return CharOf(kv::LoadString(KEYPAD_DIGITS), code == KEY_0 ? 9 : code - KEY_0 - 1);
}

}  // namespace

// --- KeyPadButton ----------------------------------------------------------------------------

KeyPadButton::KeyPadButton() {
  OnSetBounds({0, 0, kKeySize, kKeySize});
  OnSetNonfocused_BackgroundBitmap(Resources::LoadResource(Bitmaps::KeyPadButtonNonfocus));
  OnSetFocused_BackgroundBitmap(Resources::LoadResource(Bitmaps::KeyPadButtonFocus));
  OnSetNonfocused_TextColor(kKeyText);
  OnSetFocused_TextColor(kKeyText);
  OnSetTextFont(Resources::LoadResource(Fonts::MediumFont));
  // Moves the caption one pixel down inside the key's face.
  const kv::Rect t = TextView().Bounds();
  TextView().OnSetBounds({t.x1, t.y1 + 1, t.x2, t.y2 + 1});
}

// --- KeyPadModeButton ----------------------------------------------------------------------------

KeyPadModeButton::KeyPadModeButton() {
  // Holds a placeholder icon until KeyPad::ShowModeIcons sets the icon of its mode.
  OnSetIcon(Resources::LoadResource(Bitmaps::KeyPadUpperAFocus));
}

void KeyPadModeButton::Refresh() {
  ButtonClass::Refresh();
  // Makes the mode icon fill the whole button, whatever place the base Refresh gave it.
  IconView().OnSetBounds({0, 0, Bounds().W(), Bounds().H()});
}

// --- KeyPadEditButton ----------------------------------------------------------------------------

KeyPadEditButton::KeyPadEditButton() {
  OnSetNonfocused_TextColor({0, 0, 0, 255});
  OnSetFocused_TextColor({0, 0, 0, 255});
  OnSetTextFont(Resources::LoadResource(Fonts::MediumFont));
  OnSetTextAlignH(0);
  OnSetMaxLength(1000);
  OnSetEditModeEnabled(true);
  OnSetEraseKey(KEY_RED);
  // The red key is offered as Delete by the help bar: it deletes the
  // character before the cursor.
  OnSetEnableEraseKey(true);
  OnSetLeftMargin(kEditMargin);
  OnSetRightMargin(kEditMargin);
  OnSetNonfocused_BackgroundColor({236, 238, 242, 255});
  OnSetFocused_BackgroundColor({236, 238, 242, 255});
  cursor_.OnSetColor({0, 0, 0, 255});
  cursor_.OnSetBounds({kEditMargin, 0, kEditMargin + 2, kCursorHeight});
  // The first toggle comes one period after the blink starts. KeyPad enables the blink in
  // Initialize and disables it in Close.
  blink_.OnSetPeriod(kBlinkPeriod);
  blink_.OnSetBegin(kBlinkPeriod);
  blink_.OnTrigger = kv::MakeSlot(this, &KeyPadEditButton::CursorSlot);
}

void KeyPadEditButton::OnSetTextString(const kv::String& text) {
  TextEdit::OnSetTextString(text);
  // Changed redraws the caret and signals the pad to update its overflow arrows.
  Changed();
}

void KeyPadEditButton::OnSetCursorPos(int32_t pos) {
  TextEdit::OnSetCursorPos(pos);
  // Any cursor move made through here leaves Latin mode. ReplaceBeforeCursor sets the cursor
  // through SetTextAndCursor instead, so replacing a letter with its variant keeps the mode.
  if (IsLatinMode) kv::Signal(OnExitLatinMode, this);
  Changed();
}

void KeyPadEditButton::Changed() {
  Refresh();
  kv::Signal(OnRefreshArrows, this);
}

void KeyPadEditButton::Insert(const kv::String& part) {
  InsertAtCursor(part);
  Changed();
}

void KeyPadEditButton::ReplaceBeforeCursor(const kv::String& part) {
  const int32_t pos = OnGetCursorPos();
  // With nothing before the cursor there is nothing to replace. Otherwise the character at pos - 1
  // gives way to part: text "ab" with the cursor at 2 and part "x" becomes "ax", and the cursor
  // stays at 2.
  if (pos <= 0) return;
  const kv::String& text = OnGetTextString();
  SetTextAndCursor(kv::ConcatString(kv::ConcatString(kv::StringMiddle(text, 0, pos - 1), part),
                                    kv::StringMiddle(text, pos, text.Length())),
                   pos);
  Changed();
}

void KeyPadEditButton::Refresh() {
  const kv::Rect b = Bounds();
  // Keeps the caret inside the margins: on the pad's 194-pixel field with 6-pixel margins, x stays
  // within 6..188. The std::max keeps the upper bound no lower than the lower bound on a field
  // narrower than its margins.
  const int32_t x = std::clamp(GetCursorX(), OnGetLeftMargin(), std::max(OnGetLeftMargin(), b.W() - OnGetRightMargin()));
  // Centres the caret vertically: the field is 27 high and the caret 26, so top is 0.
  const int32_t top = (b.H() - kCursorHeight) / 2;
  cursor_.OnSetBounds({x, top, x + 2, top + kCursorHeight});
  const Resources::Font* font = TextView().EffectiveFont();
  const kv::String& text = OnGetTextString();
  const int32_t room = b.W() - OnGetLeftMargin() - OnGetRightMargin();
  const int32_t width = font ? font->GetTextWidth(text) : 0;
  // These flags feed KeyPad::RefreshArrows. A text shifted left hides its start, and a text wider
  // than the room left after the shift hides its end.
  overflowLeft_ = OnGetTextShift() > 0;
  overflowRight_ = width - OnGetTextShift() > room;
  ShowHighlight();
}

void KeyPadEditButton::Draw(const ge::Surface& target, const kv::Rect& clip, kv::Point origin, int32_t opacity) {
  // The cursor line stands between the field's face and its letters: where
  // a letter reaches past its advance ("t" before "r") the letter stays
  // whole over the line. It is drawn as the caret it is, not watched as a
  // box that the text would run into.
  DrawBackground(target, clip, origin, opacity);
  if (cursor_.IsVisible()) {
    const kv::Rect at = cursor_.Bounds().Move(origin);
    if (const kv::Rect c = clip.Intersect(at); !c.IsEmpty()) cursor_.Draw(target, c, at.Origin(), opacity);
  }
  DrawContent(target, clip, origin, opacity);
}

void KeyPadEditButton::ShowHighlight() {
  // The highlighted letter is the field's own letter in the highlight
  // colour, in its place: a second text drawn over the plain one would
  // garble both.
  const int32_t pos = OnGetCursorPos();
  // Marks the letter only while the blink is on in Latin mode, and clears the mark otherwise, so
  // that letter flashes between the highlight and its plain colour.
  if (IsLatinMode && highlightOn_ && pos > 0)
    TextView().OnSetMarkedRange(pos - 1, 1, kHighlight);
  else
    TextView().OnSetMarkedRange(0, 0, {});
}

void KeyPadEditButton::OnSetIsLatinMode(bool on) {
  IsLatinMode = on;
  // Latin mode shows the highlighted letter in place of the caret.
  cursor_.OnSetVisible(!on);
  highlightOn_ = on;
  Refresh();
  InvalidateView();
}

void KeyPadEditButton::CursorSlot(kv::Object*) {
  // Each blink tick toggles the highlight in Latin mode and the caret otherwise.
  if (IsLatinMode) {
    highlightOn_ = !highlightOn_;
    ShowHighlight();
  } else {
    cursor_.OnSetVisible(!cursor_.IsVisible());
    InvalidateView();
  }
}

kv::Object* KeyPadEditButton::HandleEvent(Core::Event* event) {
  auto* key = kv::Cast<Core::KeyEvent>(event);
  // Key releases, other events and a field not in edit mode go to the base unchanged.
  if (!key || !key->Down || !OnGetEditModeEnabled()) return TextEdit::HandleEvent(event);
  const int32_t length = OnGetTextString().Length();
  const int32_t pos = OnGetCursorPos();
  if (key->Code == OnGetEraseKey()) {
    if (!OnGetEnableEraseKey()) return TextEdit::HandleEvent(event);
    // In Latin mode the red key is consumed but deletes nothing.
    if (!IsLatinMode && length > 0 && pos > 0) {
      DeleteBeforeCursor();
      Changed();
    }
    return this;
  }
  if (IsDigitKey(key->Code)) {
    // A digit code is consumed even when it types nothing. Only a key whose character is a digit
    // inserts, and only while the field is below its maximum length; what it inserts is the digit
    // layout's label, not the key's character.
    if (key->Char >= u'0' && key->Char <= u'9' && length < OnGetMaxLength()) Insert(DigitLabel(key->Code));
    return this;
  }
  // Previous and Next move the cursor to the ends, Rewind and Forward by one.
  switch (key->Code) {
    case KEY_PREV: OnSetCursorPos(0); return this;
    case KEY_NEXT: OnSetCursorPos(length); return this;
    case KEY_REWIND: OnSetCursorPos(std::max(0, pos - 1)); return this;
    case KEY_FORWARD: OnSetCursorPos(std::min(length, pos + 1)); return this;
    default: return TextEdit::HandleEvent(event);
  }
}

// --- KeyboardForm -----------------------------------------------------------------------------------

KeyboardForm::KeyboardForm() {
  KeyRoutingForm::OnSetBounds({0, 0, 195, 139});
  // The grid has no time-out of its own; its FocusMove signal restarts the pad's time-out instead.
  OnTimeOut = kv::Slot();
  OnSetTimeOutValue(0);
}

int32_t KeyboardForm::VariantCount(int32_t letter) {
  return letter >= 0 && letter < kLetters ? kVariantCounts[static_cast<size_t>(letter)] : 0;
}

int32_t KeyboardForm::KeyCount() const {
  // In Latin mode the key count is the current letter's number of variants. LoadKeyboard caps
  // every layout at kMaxKeys.
  if (KeyboardMode & KEYBOARD_LATIN) return VariantCount(CurrentIndex);
  switch (KeyboardMode) {
    case KEYBOARD_DIGITS: return kv::LoadString(KEYPAD_DIGITS).Length();
    case KEYBOARD_SYMBOLS: return kv::LoadString(KEYPAD_SYMBOLS).Length();
    default: return kv::LoadString(KEYPAD_UPPER).Length();
  }
}

kv::String KeyboardForm::GetItemLabel(int32_t index) const {
  if (KeyboardMode & KEYBOARD_LATIN) {
    // Latin labels come from the row of the letter last typed, upper or lower case by the
    // lower-case bit. A letter without a row gets empty labels.
    for (const LatinRow& row : kLatinRows)
      if (row.letter == CurrentIndex)
        return CharOf(kv::LoadString((KeyboardMode & KEYBOARD_LOWER) ? row.lower : row.upper), index);
    return kv::String();
  }
  switch (KeyboardMode) {
    case KEYBOARD_LOWER: return CharOf(kv::LoadString(KEYPAD_LOWER), index);
    case KEYBOARD_DIGITS: return CharOf(kv::LoadString(KEYPAD_DIGITS), index);
    case KEYBOARD_SYMBOLS: return CharOf(kv::LoadString(KEYPAD_SYMBOLS), index);
    default: return CharOf(kv::LoadString(KEYPAD_UPPER), index);
  }
}

void KeyboardForm::OnSetKeyboardMode(uint8_t mode) {
  KeyboardMode = mode;
  LoadKeyboard();
}

void KeyboardForm::RemoveAllButtons() {
  for (int32_t i = GetChildCount() - 1; i >= 0; --i)
    if (auto* key = kv::Cast<KeyPadButton>(GetChild(i))) Remove(key);
}

void KeyboardForm::LoadKeyboard() {
  RemoveAllButtons();
  const int32_t count = std::min(KeyCount(), kMaxKeys);
  KeyPadButton* focus = nullptr;
  // With no letter typed since the last layout switch, the focus starts at the first key. After
  // leaving Latin mode KeyTyped still holds, so CurrentIndex brings the focus back to the letter
  // that was typed.
  if (!KeyTyped) CurrentIndex = 0;
  // A Latin layout always focuses its first variant.
  const int32_t focusIndex = (KeyboardMode & KEYBOARD_LATIN) ? 0 : CurrentIndex;
  for (int32_t i = 0; i < count; ++i) {
    auto* key = kv::New<KeyPadButton>();
    key->OnSetText(GetItemLabel(i));
    key->Index = i;
    key->OnActivate = kv::MakeSlot(this, &KeyboardForm::DoActivate);
    Add(key);
    if (i == focusIndex) focus = key;
  }
  Refresh();
  if (focus) OnSetFocus(focus);
}

void KeyboardForm::Refresh() {
  int32_t i = 0;
  for (int32_t c = 0; c < GetChildCount(); ++c) {
    auto* key = kv::Cast<KeyPadButton>(GetChild(c));
    if (!key) continue;
    // Key i goes to column i % 7 and row i / 7, so key 10 lands at (84, 28).
    const int32_t x = (i % kKeysPerRow) * kKeyPitch;
    const int32_t y = (i / kKeysPerRow) * kKeyPitch;
    key->OnSetBounds({x, y, x + kKeySize, y + kKeySize});
    ++i;
  }
  KeyRoutingForm::Refresh();
}

void KeyboardForm::SelectWrap(uint16_t key) {
  auto* focused = kv::Cast<Forms::Ctrl>(OnGetFocus());
  // With nothing focused, Up and Left start from the last key, and Down and Right from the first.
  if (!focused) {
    if (key == KEY_UP || key == KEY_LEFT)
      SelectLast();
    else
      SelectFirst();
    return;
  }
  const kv::Rect f = focused->Bounds();
  auto sameX = [&](Forms::Ctrl* c) { return c && c->Bounds().x1 == f.x1; };
  auto sameY = [&](Forms::Ctrl* c) { return c && c->Bounds().y1 == f.y1; };
  Forms::Ctrl* target = nullptr;
  switch (key) {
    case KEY_UP:
    case KEY_DOWN: {
      // A neighbour in another column, as under a short last row, is no move up or down; the
      // column wraps instead.
      Forms::Ctrl* next = key == KEY_UP ? GetUpperCtrl(focused) : GetLowerCtrl(focused);
      if (sameX(next)) {
        target = next;
      } else {
        // Wrap to the other end of the column.
        target = focused;
        // Walks against the pressed direction while the next control shares the column, ending at
        // the column's far end. In a 7-wide grid of 26 keys, when each step finds the key straight
        // below, Up on key 3 passes keys 10 and 17 and reaches 24.
        for (Forms::Ctrl* c = target; c;) {
          Forms::Ctrl* step = key == KEY_UP ? GetLowerCtrl(c) : GetUpperCtrl(c);
          if (!sameX(step)) break;
          target = c = step;
        }
      }
      break;
    }
    case KEY_LEFT:
    case KEY_RIGHT: {
      Forms::Ctrl* next = key == KEY_LEFT ? GetLeftCtrl(focused) : GetRightCtrl(focused);
      if (sameY(next)) {
        target = next;
      } else {
        target = focused;
        // Wraps the same way along the row: Right on a row's last key walks back to its first key.
        for (Forms::Ctrl* c = target; c;) {
          Forms::Ctrl* step = key == KEY_LEFT ? GetRightCtrl(c) : GetLeftCtrl(c);
          if (!sameY(step)) break;
          target = c = step;
        }
      }
      break;
    }
    default:
      break;
  }
  if (target && target != focused) OnSetFocus(target);
}

kv::Object* KeyboardForm::HandleEvent(Core::Event* event) {
  auto* key = kv::Cast<Core::KeyEvent>(event);
  // Treats the arrow codes as the range KEY_UP to KEY_RIGHT. Each move signals FocusMove, which
  // the pad binds to ResetTimeout.
  if (key && key->Down && key->Code >= KEY_UP && key->Code <= KEY_RIGHT) {
    SelectWrap(key->Code);
    kv::Signal(FocusMove, this);
    return this;
  }
  return KeyRoutingForm::HandleEvent(event);
}

void KeyboardForm::DoActivate(kv::Object* sender) {
  kv::Signal(FocusMove, this);
  auto* key = kv::Cast<KeyPadButton>(sender);
  // A grid key types only when the grid's parent is a KeyPad.
  auto* pad = kv::Cast<KeyPad>(Parent.get());
  if (key && pad) {
    KeyPadEditButton& edit = pad->EditField();
    // A full field types nothing, yet KeyTyped is still set below.
    if (edit.OnGetTextString().Length() < pad->MaxLabelLength) {
      if (pad->IsLatinMode) {
        edit.ReplaceBeforeCursor(key->OnGetText());
      } else {
        // Remembers the letter typed so that Yellow can open its variants.
        CurrentIndex = key->Index;
        edit.Insert(key->OnGetText());
      }
    }
  }
  KeyTyped = true;
}

bool KeyboardForm::SwitchLatinMode() {
  if (KeyboardMode & KEYBOARD_LATIN) {
    // Leaving Latin mode drops the bit and reloads the plain layout, with the focus back on the
    // letter typed.
    OnSetKeyboardMode(static_cast<uint8_t>(KeyboardMode - KEYBOARD_LATIN));
    return true;
  }
  // Entering Latin mode needs a letter layout, a typed key within the 26 letter positions, and
  // variants for that letter.
  if ((KeyboardMode == KEYBOARD_UPPER || KeyboardMode == KEYBOARD_LOWER) && CurrentIndex < kLetters &&
      VariantCount(CurrentIndex) > 0) {
    OnSetKeyboardMode(static_cast<uint8_t>(KeyboardMode + KEYBOARD_LATIN));
    return true;
  }
  return false;
}

// --- KeyPad ------------------------------------------------------------------------------------------

KeyPad::KeyPad() {
  WinID = WinIDs::WIN_ID_KeyPad;
  Layer = kKeyPadLayer;
  KeyRoutingForm::OnSetBounds({0, 0, kWidth, kHeight});
  background_.OnSetVisible(false);
  frame_.OnSetBitmap(Resources::LoadResource(Bitmaps::KeyPadBg));
  frame_.OnSetVisible(true);
  // The four mode icons stand 19 pixels apart, each 18 wide, in the order ShowModeIcons uses:
  // upper, lower, digits, symbols.
  const int32_t xs[4] = {142, 161, 180, 199};
  for (int i = 0; i < 4; ++i) {
    ModeButton(i).OnSetBounds({xs[i], 8, xs[i] + 18, 8 + 20});
    ModeButton(i).OnSetVisible(true);
    Add(&ModeButton(i));
  }
  edit_.OnSetBounds({23, 35, 217, 35 + 27});
  edit_.OnRefreshArrows = kv::MakeSlot(this, &KeyPad::RefreshArrows);
  edit_.OnExitLatinMode = kv::MakeSlot(this, &KeyPad::ExitLatinMode);
  edit_.OnSetMaxLength(MaxLabelLength);
  Add(&edit_);
  keyboard_.OnSetBounds({23, 70, 23 + 195, 70 + 139});
  // Every focus move or key typed on the grid restarts the pad's time-out.
  keyboard_.FocusMove = kv::MakeSlot<KeyRoutingForm>(this, &KeyRoutingForm::ResetTimeout);
  Add(&keyboard_);
  for (Views::Image* arrow : {&leftArrow_, &rightArrow_}) {
    arrow->OnSetAutoSize(true);
    arrow->OnSetVisible(false);
    Add(arrow);
  }
  leftArrow_.OnSetBitmap(Resources::LoadResource(Bitmaps::KeyPadLeftArrow));
  rightArrow_.OnSetBitmap(Resources::LoadResource(Bitmaps::KeyPadRightArrow));
  leftArrow_.OnSetBounds({3, 35, 3 + 14, 35 + 18});
  rightArrow_.OnSetBounds({220, 34, 220 + 14, 34 + 18});
  ShowModeIcons();
  // The grid holds the focus; the edit field gets its keys through HandleEvent.
  OnSetFocus(&keyboard_);
}

void KeyPad::Initialize(Primitives::KeyRoutingParameter* param) {
  BorderWidgetClass::Initialize(param);
  if (auto* ref = param ? kv::Cast<SkinBin::UserRefInt>(param->Param.get()) : nullptr) {
    // In the parameter, Flag 0 allows accented letters, Value is the longest label allowed, and
    // String is the label to edit.
    latinAllowed_ = ref->Flag == 0;
    OnSetMaxLabelLength(ref->Value);
    OnSetLabelString(ref->String);
  }
  // Editing starts with the cursor after the label's last character.
  OnSetCursorPos(edit_.OnGetTextString().Length());
  kv::GetAutoObject<Agent::MessageAgent>(MainApp::MessageAgent)->Register(this);
  edit_.Blink().OnSetEnabled(true);
  UpdateHelp(latinAllowed_);
  auto* keyboardParam = kv::New<Primitives::KeyRoutingParameter>();
  keyboardParam->Owner = this;
  // Initialises the grid with the pad as its owner; OnSetKeyboardMode then loads its first layout
  // last.
  keyboard_.Initialize(keyboardParam);
  OnSetKeyboardMode(KEYBOARD_UPPER);
}

void KeyPad::Close() {
  edit_.Blink().OnSetEnabled(false);
  BorderWidgetClass::Close();
  // Unregisters after the base close, undoing the registration made in Initialize.
  kv::GetAutoObject<Agent::MessageAgent>(MainApp::MessageAgent)->UnRegister(this);
}

void KeyPad::Refresh() {
  BorderWidgetClass::Refresh();
  keyboard_.Refresh();
  edit_.Refresh();
}

void KeyPad::OnSetMaxLabelLength(int32_t length) {
  MaxLabelLength = length;
  edit_.OnSetMaxLength(length);
}

void KeyPad::OnSetKeyboardMode(uint8_t mode) {
  KeyboardMode = mode;
  keyboard_.OnSetKeyboardMode(mode);
  ShowModeIcons();
}

void KeyPad::OnSetIsLatinMode(bool on) {
  IsLatinMode = on;
  edit_.OnSetIsLatinMode(on);
}

void KeyPad::ShowModeIcons() {
  static const Resources::BitmapId* const kPlain[4] = {&Bitmaps::KeyPadUpperA, &Bitmaps::KeyPadLowerA,
                                                       &Bitmaps::KeyPadNum, &Bitmaps::KeyPadSymbol};
  static const Resources::BitmapId* const kFocus[4] = {&Bitmaps::KeyPadUpperAFocus, &Bitmaps::KeyPadLowerAFocus,
                                                       &Bitmaps::KeyPadNumFocus, &Bitmaps::KeyPadSymbolFocus};
  for (int i = 0; i < 4; ++i) {
    // Lights the icon whose single bit, 1 << i, equals the mode. Latin switches go straight to the
    // grid and leave this mode, and its lit icon, as they are.
    const bool current = KeyboardMode == (1 << i);
    ModeButton(i).OnSetIcon(Resources::LoadResource(current ? *kFocus[i] : *kPlain[i]));
    ModeButton(i).Refresh();
  }
}

void KeyPad::SwitchKeyboardMode() {
  // Green steps through the layouts by doubling the mode. With the icons' bits 1, 2, 4 and 8, the
  // symbols' 8 doubles to 16, which is 9 or more, and wraps back to upper.
  uint8_t mode = static_cast<uint8_t>(KeyboardMode * 2);
  if (mode >= 9) mode = KEYBOARD_UPPER;
  // A new layout forgets the typed letter, so Yellow needs a letter typed again.
  keyboard_.KeyTyped = false;
  OnSetKeyboardMode(mode);
  // The Latin help entry shows only on the letter layouts of a pad that allows accents.
  UpdateHelp(latinAllowed_ && (mode == KEYBOARD_UPPER || mode == KEYBOARD_LOWER));
}

void KeyPad::UpdateHelp(bool withLatin) {
  ::NonMenuSystem::NonMenuSystem* s = OnGetNonMenuSystem();
  if (!s) return;
  const kv::String sep = kv::LoadString(HELP_SEPARATOR);
  kv::String text;
  // Joins the parts with the separator. The texts pair in order with the mask's set bits: cursor,
  // digits, OK, red, green, yellow when Latin, then blue.
  auto add = [&](const kv::String& part) { text = text.Empty() ? part : kv::ConcatString(kv::ConcatString(text, sep), part); };
  add(kv::GetVariantOfString(Strings::SID_CURSOR));
  // The digit keys type: the help names typing, as the menu rows do, not the input source.
  add(kv::GetVariantOfString(MenuSystemItems::SID_INPUT));
  add(kv::GetVariantOfString(Strings::SID_ENTER));
  add(kv::GetVariantOfString(Strings::SID_DELETE));
  add(kv::GetVariantOfString(Strings::SID_MODE));
  if (withLatin) add(kv::GetVariantOfString(KEYPAD_LATIN_HELP));
  add(kv::GetVariantOfString(Strings::SID_DONE));
  s->UpdateHelp(static_cast<int32_t>(withLatin ? kHelpMaskLatin : kHelpMask), text);
}

void KeyPad::NotifyLabelChanged(bool withText) {
  Structures::RefString* ref = nullptr;
  // Blue sends the edited text; Back sends the same message with no text.
  if (withText) {
    ref = kv::New<Structures::RefString>();
    ref->Value = edit_.OnGetTextString();
  }
  auto* msg = kv::New<Structures::Message>();
  msg->Initialize(Constants::MSG_LABEL_CHANGE, ref);
  kv::GetAutoObject<Agent::MessageAgent>(MainApp::MessageAgent)->Dispatch(msg);
}

void KeyPad::RefreshArrows(kv::Object*) {
  leftArrow_.OnSetVisible(edit_.OverflowsLeft());
  rightArrow_.OnSetVisible(edit_.OverflowsRight());
}

void KeyPad::LatinSwitched() {
  OnSetIsLatinMode((keyboard_.KeyboardMode & KEYBOARD_LATIN) != 0);
  // Offers the Latin help entry only outside Latin mode and drops it inside.
  UpdateHelp(!IsLatinMode);
}

void KeyPad::ExitLatinMode(kv::Object*) {
  if (keyboard_.SwitchLatinMode()) LatinSwitched();
}

kv::Object* KeyPad::HandleEvent(Core::Event* event) {
  auto* key = kv::Cast<Core::KeyEvent>(event);
  // Handles only key presses from KEY_0 to KEY_FORWARD. This relies on the codes' order, with the
  // digits and red first.
  if (!key || !key->Down || key->Code < KEY_0 || key->Code > KEY_FORWARD)
    return BorderWidgetClass::HandleEvent(event);
  const uint16_t code = key->Code;
  // Digits and the red key (erase) go to the text field; green switches the
  // layout, blue finishes, yellow turns to accented letters.
  if (code >= KEY_0 && code <= KEY_RED) {
    // A digit or red press clears the typed letter, so Yellow does nothing until a grid key is
    // typed again.
    keyboard_.KeyTyped = false;
    edit_.HandleEvent(event);
  } else if (code == KEY_GREEN) {
    // Green is ignored in Latin mode, where the grid shows one letter's variants.
    if (!IsLatinMode) SwitchKeyboardMode();
  } else if (code == KEY_BLUE) {
    NotifyLabelChanged(true);
    Close();
    return this;
  } else if (code == KEY_YELLOW) {
    // Yellow toggles Latin mode both ways, once a letter has been typed.
    if (latinAllowed_ && keyboard_.KeyTyped && keyboard_.SwitchLatinMode()) LatinSwitched();
  } else if (code == KEY_PREV || code == KEY_NEXT || code == KEY_REWIND || code == KEY_FORWARD) {
    edit_.HandleEvent(event);
  } else if (code == KEY_BACK) {
    NotifyLabelChanged(false);
    Close();
    return this;
  } else {
    return BorderWidgetClass::HandleEvent(event);
  }
  // Every key the pad handles without closing restarts its time-out.
  ResetTimeout();
  return this;
}

}  // namespace NonMenuSystem
