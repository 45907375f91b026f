/*
 * Draws a button from three parts (a background bitmap, an icon and a caption) with a background
 * colour, text colour, font and bitmap kept for each control state. Setters store into the
 * per-state arrays and call Reapply, which pushes values into the parts only when the changed
 * state is the one shown. RefreshCtrlState does that push, and Refresh lays the parts out. Drawing
 * fills the state's colour, draws the background part, then draws the icon and caption together
 * unless a screen in front covers them.
 */
#include "units/Button/ButtonClass.h"

#include <algorithm>
#include <optional>

#include "ge/fill.h"
#include "units/Colors/Colors.h"
#include "units/Core/FrontScreens.h"
#include "units/Core/Group.h"
#include "units/Core/Log.h"
#include "units/Core/SeenTexts.h"
#include "units/Cursor/FocusFrame.h"
#include "units/Resources/Font.h"
#include "units/Views/Align.h"

namespace Button {

KV_REGISTER_CLASS(ButtonClass);

// Every state starts with the standard text colour except disabled; until the first
// RefreshCtrlState the caption uses the non-focused colour.
ButtonClass::ButtonClass() {
  textColors_.fill(Colors::StandardTextColor);
  textColors_[kStateDisabled] = Colors::DisableTextColor;
  text_.OnSetAlignV(Views::ALIGN_CENTER);
  text_.OnSetColor(textColors_[kStateNonfocused]);
  icon_.OnSetAlignH(Views::ALIGN_CENTER);
  icon_.OnSetAlignV(Views::ALIGN_CENTER);
}

void ButtonClass::OnSetText(const kv::String& text) {
  // An equal string is skipped, so no repaint is queued; a new caption needs no re-layout because
  // its rect depends only on the icon.
  if (text == text_.OnGetString()) return;
  text_.OnSetString(text);
  InvalidateView();
}

void ButtonClass::OnSetIcon(Resources::Bitmap* bitmap) {
  // A new icon calls Refresh because the icon's width sets where the caption starts (GetTextRect).
  if (bitmap == icon_.OnGetBitmap()) return;
  icon_.OnSetBitmap(bitmap);
  Refresh();
}

void ButtonClass::OnSetTextFont(Resources::Font* font) {
  for (auto& f : fonts_) f = font;
  Reapply(ctrlState_);
}

void ButtonClass::OnSetTextColor(kv::Color color) {
  textColors_.fill(color);
  Reapply(ctrlState_);
}

void ButtonClass::OnSetTextAlignH(int32_t align) {
  // CheckAlign allows values up to ALIGN_RIGHT; the checked value is stored, given to the caption,
  // and the parts are re-laid.
  align = Views::CheckAlign(align, Views::ALIGN_RIGHT, "Button::ButtonClass TextAlignH");
  textAlignH_ = align;
  text_.OnSetAlignH(align);
  Refresh();
}

void ButtonClass::OnSetTextAlpha(int32_t alpha) {
  // Out-of-range alpha is logged and clamped, so 300 becomes 255 and -5 becomes 0; only the
  // caption uses it.
  if (alpha < 0 || alpha > 255) {
    Core::LogError("Button::ButtonClass: text alpha %i outside 0..255", {alpha});
    alpha = std::clamp(alpha, 0, 255);
  }
  textAlpha_ = alpha;
  InvalidateView();
}

void ButtonClass::SetBackgroundColor(int32_t state, kv::Color c) {
  // The state indexes the array directly, so callers pass one of the kState values.
  bgColors_[static_cast<size_t>(state)] = c;
  Reapply(state);
}

void ButtonClass::SetTextColor(int32_t state, kv::Color c) {
  textColors_[static_cast<size_t>(state)] = c;
  Reapply(state);
}

void ButtonClass::SetTextFont(int32_t state, Resources::Font* f) {
  fonts_[static_cast<size_t>(state)] = f;
  Reapply(state);
}

void ButtonClass::SetBackgroundBitmap(int32_t state, Resources::Bitmap* b) {
  bitmaps_[static_cast<size_t>(state)] = b;
  // The non-focused bitmap also stands in for states without their own.
  Reapply(state == kStateNonfocused ? ctrlState_ : state);
}

void ButtonClass::Reapply(int32_t state) {
  // A change to a state not shown now is only stored; it takes effect when RefreshCtrlState
  // switches to that state.
  if (state == ctrlState_) RefreshCtrlState(ctrlState_);
}

void ButtonClass::OnSetFocusFrame(Cursor::FocusFrame* frame) {
  focusFrame_ = frame;
  // If the button already has focus, the frame moves now, since HandleFocus moves it only on a
  // focus change.
  if (frame && IsFocused()) frame->MoveTo(this);
}

Cursor::FocusFrame* ButtonClass::OnGetFocusFrame() { return focusFrame_.get(); }

void ButtonClass::OnSetIsDisabled(bool disabled) {
  // The refresh is posted rather than run, so GetCtrlState is read when the slot fires.
  isDisabled_ = disabled;
  PostRefreshCtrlState();
}

int32_t ButtonClass::GetCtrlState() {
  // Focus outranks disabled: a focused disabled button shows the focused look.
  if (IsFocused()) return kStateFocused;
  if (isDisabled_) return kStateDisabled;
  return kStateNonfocused;
}

void ButtonClass::RefreshCtrlState(int32_t state) {
  // A bad state is logged and ignored, leaving ctrlState_ and the parts unchanged.
  if (state < 0 || state >= kStateCount) {
    Core::LogError("Button::ButtonClass: control state %i outside 0..3", {state});
    return;
  }
  ctrlState_ = state;
  const auto s = static_cast<size_t>(state);
  text_.OnSetColor(textColors_[s]);
  text_.OnSetFont(fonts_[s].get());
  // A state without a bitmap of its own falls back to the non-focused bitmap, which may itself be
  // null.
  Resources::Bitmap* bg = bitmaps_[s] ? bitmaps_[s].get() : bitmaps_[kStateNonfocused].get();
  background_.OnSetBitmap(bg);
  InvalidateView();
}

kv::Rect ButtonClass::GetTextRect() {
  const kv::Rect b = Bounds();
  const int32_t iconW = icon_.OnGetBitmap() ? icon_.Bounds().W() : 0;
  // The caption runs from the icon's right edge to the button's; max keeps the rect from
  // inverting, so a 30-wide button with a 40-wide icon gives the empty span 40..40.
  return {iconW, 0, std::max(iconW, b.W()), b.H()};
}

kv::Rect ButtonClass::GetTextClip() { return {0, 0, Bounds().W(), Bounds().H()}; }

void ButtonClass::Refresh() {
  const kv::Rect b = Bounds();
  background_.OnSetBounds({0, 0, b.W(), b.H()});
  if (Resources::Bitmap* icon = icon_.OnGetBitmap()) {
    // The icon is as wide as its frame but never wider than the button, and as tall as the button:
    // a 64-wide frame in a 50-wide button gets 50.
    const int32_t w = std::min(icon->GetFrameSize().x, b.W());
    icon_.OnSetBounds({0, 0, w, b.H()});
  } else {
    icon_.OnSetBounds({});
  }
  text_.OnSetBounds(GetTextRect());
  // The state is recomputed last, so the freshly placed parts get the current colour, font and
  // bitmap.
  RefreshCtrlState(GetCtrlState());
}

void ButtonClass::HandleFocus(bool focused) {
  RefreshCtrlState(GetCtrlState());
  if (focused && focusFrame_) focusFrame_->MoveTo(this);
  KeyRoutingCtrl::HandleFocus(focused);
}

void ButtonClass::OnSetBounds(kv::Rect bounds) {
  // The size is compared before the base class stores the bounds; a pure move skips re-layout
  // because parts sit in button coordinates.
  const bool resized = bounds.Size() != Bounds().Size();
  KeyRoutingCtrl::OnSetBounds(bounds);
  if (resized) Refresh();
}

void ButtonClass::DrawPart(Core::View& part, const ge::Surface& target, const kv::Rect& clip, kv::Point origin,
                           int32_t opacity) {
  if (!part.IsVisible()) return;
  const kv::Rect at = part.Bounds().Move(origin);
  const kv::Rect c = clip.Intersect(at);
  if (c.IsEmpty()) return;
#ifdef KV_VERIFY
  // A part that is not a text (the face, an icon, the image of a row's
  // number) is watched like a view of its own: a caption running into it
  // shows.
  std::optional<Core::BoxWatch> watch;
  if (!kv::Cast<Views::Text>(&part)) watch.emplace(&part, c, target);
#endif
  part.Draw(target, c, at.Origin(), opacity);
}

void ButtonClass::Draw(const ge::Surface& target, const kv::Rect& clip, kv::Point origin, int32_t opacity) {
  DrawBackground(target, clip, origin, opacity);
  DrawContent(target, clip, origin, opacity);
}

void ButtonClass::DrawBackground(const ge::Surface& target, const kv::Rect& clip, kv::Point origin, int32_t opacity) {
  const kv::Color bg = bgColors_[static_cast<size_t>(ctrlState_)];
  if (bg.a != 0) {
    // ge::Mul8 scales the colour's alpha by the clamped opacity, and the result replaces the top
    // byte of the packed colour.
    const uint32_t a = ge::Mul8(bg.a, static_cast<uint32_t>(std::clamp(opacity, 0, 255)));
    const uint32_t word = (bg.ToWord() & 0x00FFFFFFu) | (a << 24);
    ge::GenBlendRect(target, Core::ToGeRect(clip), Core::ToGeRect(Bounds().MoveTo(origin)), word);
  }
  DrawPart(background_, target, clip, origin, opacity);
}

void ButtonClass::DrawContent(const ge::Surface& target, const kv::Rect& clip, kv::Point origin, int32_t opacity) {
  // The icon goes with its caption: a screen in front that covers a part of
  // either hides both (the caption's own draw checks its glyphs).
  kv::Rect content = icon_.IsVisible() ? icon_.Bounds().Move(origin) : kv::Rect{};
  if (text_.IsVisible()) content = content.Union(text_.InkArea(text_.Bounds().Move(origin).Origin()));
  // If a marked screen in front covers any part of the icon or the caption's ink, neither of them
  // is drawn.
  if (Core::HiddenInFront(this, content)) return;
  DrawPart(icon_, target, clip, origin, opacity);
  const kv::Rect textClip = clip.Intersect(GetTextClip().Move(origin));
  // The caption is clipped to the whole button, and its opacity combines the draw opacity with
  // textAlpha_.
  if (!textClip.IsEmpty()) DrawPart(text_, target, textClip, origin, Views::CombineOpacity(opacity, textAlpha_));
}

void ButtonClass::PostRefreshCtrlState() {
  kv::PostSignal(kv::MakeSlot(this, &ButtonClass::RefreshCtrlStateSlot));
}

void ButtonClass::RefreshCtrlStateSlot(kv::Object* /*sender*/) { RefreshCtrlState(GetCtrlState()); }

int32_t StateShown(ButtonClass& button, int32_t state, bool takesKeys) {
  // Only the focused state is remapped, and only for a button that takes no keys; it then shows
  // disabled or non-focused according to its flag.
  if (state != kStateFocused || takesKeys) return state;
  return button.OnGetIsDisabled() ? kStateDisabled : kStateNonfocused;
}

bool OwnersFocused(const Core::View& view, int32_t levels) {
  // Walks up at most `levels` owners. An unfocused owner that has an owner of its own fails the
  // test, while the topmost owner is never checked. With levels 0 the result is true.
  for (const Core::View* group = view.Owner(); group && levels > 0; group = group->Owner(), --levels)
    if (group->Owner() && !group->IsFocused()) return false;
  return true;
}

}  // namespace Button
