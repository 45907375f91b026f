/*
 * Builds the US parental-lock grid and keeps it in step with the set. The grid has a V-chip table
 * of TV age rows with content-descriptor cells, a column of movie ratings, a not-rated box
 * spanning both tables, and a column of buttons; disabled filler boxes occupy the table cells that
 * have no descriptor. Initialize loads every box from the set. Toggles and presets then change
 * only the boxes, each change running CascadeTV or CascadeScale from the changed index over the
 * form-order arrays. Only Done writes the boxes back, and it reloads them from the set if any
 * write was refused. Override adds arrow-key jumps where the layout leaves no live box next to the
 * focus.
 */
#include "units/ParentalLocks/RatingGrid.h"

#include "keys/keycodes.h"
#include "runtime/auto_object.h"
#include "strings/ParentalLocks.h"
#include "strings/SkinBin.h"
#include "strings/Strings.h"
#include "units/Colors/Colors.h"
#include "units/Core/Event.h"
#include "units/Fonts/Fonts.h"
#include "units/ParentalLocks/RatingDialogs.h"
#include "units/ParentalLocks/RatingRules.h"
#include "units/PersistentData/PersistentData.h"
#include "units/Resources/Resources.h"
#include "units/SkinBin/Wrapper.h"

KV_REGISTER_CLASS(ParentalLocks::USARatings);

namespace ParentalLocks {

namespace {

using namespace keys;

// Boxes are kCell square and rows step by 32 (26, 58, …, 186), leaving a 4-pixel gap; the
// descriptor columns step by 32 too. A whole-rating box starts at x 0 and is 86 wide, so it ends 4
// pixels before the FV column at 90.
constexpr int32_t kCell = 28;
constexpr int32_t kWholeWidth = 86;
constexpr int32_t kColFV = 90;
constexpr int32_t kColD = 122;
constexpr int32_t kColL = 154;
constexpr int32_t kColS = 186;
constexpr int32_t kColV = 218;

// One box of the V-chip table. child, level and content become the box's IsChildRating, AgeRating
// and ContentRating, the keys GetTVRatingStatus and SetTVRatingStatus take. A row with text is a
// whole-rating box kWholeWidth wide at x 0; one without is a descriptor cell kCell wide at its
// column.
struct TVBox {
  bool child;
  int32_t level;
  int32_t content;
  const kv::MultiTextId* text;  // whole ratings only
  const kv::MultiTextId* help;
  int32_t x;
  int32_t y;
};

// In form order: the order the cascade walks.
const TVBox kTV[USARatings::kTVBoxes] = {
    {true, 1, kWholeRating, &Strings::SID_TV_RATING_TV_Y, &Strings::SID_RATING_TV_Y_INFO, 0, 26},
    {true, 2, kWholeRating, &Strings::SID_TV_RATING_TV_Y7, &Strings::SID_RATING_TV_Y7_INFO, 0, 58},
    {true, 2, kFV, nullptr, &Strings::SID_RATING_FV_INFO, kColFV, 58},
    {false, 2, kWholeRating, &Strings::SID_TV_RATING_TV_G, &Strings::SID_RATING_TV_G_INFO, 0, 90},
    {false, 3, kWholeRating, &Strings::SID_TV_RATING_TV_PG, &Strings::SID_RATING_TV_PG_INFO, 0, 122},
    {false, 3, kL, nullptr, &Strings::SID_RATING_L_INFO, kColL, 122},
    {false, 3, kS, nullptr, &Strings::SID_RATING_S_INFO, kColS, 122},
    {false, 3, kV, nullptr, &Strings::SID_RATING_V_INFO, kColV, 122},
    {false, 3, kD, nullptr, &Strings::SID_RATING_D_INFO, kColD, 122},
    {false, 4, kWholeRating, &Strings::SID_TV_RATING_14, &Strings::SID_RATING_TV_14_INFO, 0, 154},
    {false, 4, kL, nullptr, &Strings::SID_RATING_L_INFO, kColL, 154},
    {false, 4, kS, nullptr, &Strings::SID_RATING_S_INFO, kColS, 154},
    {false, 4, kV, nullptr, &Strings::SID_RATING_V_INFO, kColV, 154},
    {false, 4, kD, nullptr, &Strings::SID_RATING_D_INFO, kColD, 154},
    {false, 5, kWholeRating, &Strings::SID_TV_RATING_TV_MA, &Strings::SID_RATING_TV_MA_INFO, 0, 186},
    {false, 5, kL, nullptr, &Strings::SID_RATING_L_INFO, kColL, 186},
    {false, 5, kS, nullptr, &Strings::SID_RATING_S_INFO, kColS, 186},
    {false, 5, kV, nullptr, &Strings::SID_RATING_V_INFO, kColV, 186},
};
// Positions in kTV used by the presets and Override; they must move with any change to kTV's
// order. For example, kTV14D = 13 is the D cell of the TV-14 row at (122, 154).
enum TVIndex { kTVY = 0, kTVY7FV = 2, kTVG = 3, kTVPG = 4, kTV14 = 9, kTV14D = 13, kTVMA = 14, kTVMAL = 15 };

// The cells without a descriptor.
constexpr kv::Point kPlaceholderCells[USARatings::kPlaceholders] = {
    {kColFV, 26}, {kColD, 26}, {kColL, 26}, {kColS, 26}, {kColV, 26}, {kColD, 58},  {kColL, 58},
    {kColS, 58},  {kColV, 58}, {kColFV, 90}, {kColD, 90}, {kColL, 90}, {kColS, 90}, {kColV, 90},
    {kColFV, 122}, {kColFV, 154}, {kColFV, 186}, {kColD, 186}};

struct MovieBox {
  const kv::MultiTextId* text;
  const kv::MultiTextId* help;
};
// Box i gets MPAARating i + 2 and row y = 26 + 32 * i, so this order fixes both the rating code
// and the screen row: the last entry sits at y 186.
const MovieBox kMovies[USARatings::kMovieBoxes] = {
    {&Strings::SID_RATING_G, &Strings::SID_RATING_MPAA_G_INFO},
    {&Strings::SID_RATING_PG, &Strings::SID_RATING_MPAA_PG_INFO},
    {&Strings::SID_RATING_PG13, &Strings::SID_RATING_MPAA_PG_13_INFO},
    {&Strings::SID_RATING_R, &Strings::SID_RATING_MPAA_R_INFO},
    {&Strings::SID_RATING_NC17, &Strings::SID_RATING_MPAA_NC_17_INFO},
    {&Strings::SID_RATING_X, &Strings::SID_RATING_MPAA_X_INFO}};
enum MovieIndex { kMovieG = 0, kMoviePG = 1, kMoviePG13 = 2, kMovieR = 3, kMovieX = 5 };
// The movie boxes span x 268 to 354; none_ also ends at kMovieX2, so it runs under both tables.
constexpr int32_t kMovieX1 = 268;
constexpr int32_t kMovieX2 = 354;

struct ButtonDef {
  const kv::MultiTextId* text;
  const kv::MultiTextId* help;
  int32_t y;
};
// buttons_ is filled from this table in order, so kChildren, kYouth, kAlternate, kDone and kReset
// must equal their rows' positions here. Entries with a null help string leave the button's
// HelpString unset.
const ButtonDef kButtonDefs[USARatings::kButtons] = {
    {&Strings::SID_CHILDREN, &Strings::SID_RATING_BTN_CHILDREN_INFO, 26},
    {&Strings::SID_YOUTH, &Strings::SID_RATING_BTN_YOUNG_ADULTS_INFO, 58},
    {&Strings::SID_ALT_RS, &Strings::SID_EDIT_ALTERNATE_RATINGS, 154},
    {&Strings::SID_DONE, nullptr, 186},
    {&Strings::RESET_BUTTON, nullptr, 218}};
constexpr int32_t kButtonX1 = 381;
constexpr int32_t kButtonX2 = 481;

// Multi-variant ids go through GetVariantOfString; the column headings use LoadString on plain
// TextIds instead.
kv::String Text(const kv::MultiTextId& id) { return kv::GetVariantOfString(id); }

Wrapper::Wrapper* TheWrapper() { return kv::GetAutoObject<Wrapper::Wrapper>(MainApp::Wrapper); }
// Null when the wrapper is not a SkinBin wrapper, so every caller tests the result before use.
SkinBin::Wrapper* Skin() { return kv::Cast<SkinBin::Wrapper>(TheWrapper()); }

// Headings are 20 pixels high (y 3 to 23), just above the first row of boxes at y 26, and
// left-aligned unless the caller changes it.
void SetUpHeading(Views::Text& t, const kv::String& s, int32_t x, int32_t w) {
  t.OnSetFont(Resources::LoadResource(Fonts::MediumFont));
  t.OnSetColor(Colors::TitleTextColor);
  t.OnSetAlignH(0);
  t.OnSetAlignV(1);
  t.OnSetString(s);
  t.OnSetBounds({x, 3, x + w, 23});
}

}  // namespace

USARatings::USARatings() {
  OnSetBounds({0, 0, 493, 248});
  none_.OnSetBounds({0, 218, kMovieX2, 246});
  none_.OnSetText(Text(Strings::SID_NONE_RATING));
  none_.HelpString = Text(Strings::SID_RATING_NONE_INFO);
  none_.OnActivate = kv::MakeSlot(this, &USARatings::ToggleNoneRating);
  Add(&none_);
  for (int32_t i = 0; i < kTVBoxes; ++i) {
    const TVBox& t = kTV[i];
    TVRatingItem& b = tv_[i];
    b.IsChildRating = t.child;
    b.AgeRating = t.level;
    b.ContentRating = t.content;
    // A whole box of the TV-14 row gets (0, 154, 86, 182); its D cell gets (122, 154, 150, 182).
    b.OnSetBounds({t.x, t.y, t.x + (t.text ? kWholeWidth : kCell), t.y + kCell});
    if (t.text) b.OnSetText(Text(*t.text));
    b.HelpString = Text(*t.help);
    b.OnActivate = kv::MakeSlot(this, &USARatings::ToggleTVRating);
    Add(&b);
  }
  SetUpHeading(heads_[0], Text(Strings::SID_TV_VCHIP), 5, 240);
  SetUpHeading(heads_[1], Text(Strings::SID_MOVIES), 285, 90);
  // heads_[2] to heads_[6] take the column order FV, D, L, S, V, matching xs.
  const kv::TextId columns[5] = {HEAD_FV, HEAD_D, HEAD_L, HEAD_S, HEAD_V};
  const int32_t xs[5] = {kColFV, kColD, kColL, kColS, kColV};
  for (int32_t c = 0; c < 5; ++c) {
    SetUpHeading(heads_[2 + c], kv::LoadString(columns[c]), xs[c], kCell);
    heads_[2 + c].OnSetAlignH(1);  // centred over the column's boxes
  }
  // The column headings sit over the first row of boxes: the TV heading ends before them.
  heads_[0].OnSetBounds({5, 3, kColFV - 2, 23});
  for (Views::Text& h : heads_) Add(&h);
  // Placeholders are marked disabled and not enabled and get no OnActivate slot; they only fill
  // the grid's empty cells.
  for (int32_t i = 0; i < kPlaceholders; ++i) {
    RatingItem& p = placeholders_[i];
    const kv::Point at = kPlaceholderCells[i];
    p.OnSetBounds({at.x, at.y, at.x + kCell, at.y + kCell});
    p.OnSetIsDisabled(true);
    p.OnSetEnabled(false);
    Add(&p);
  }
  for (int32_t i = 0; i < kMovieBoxes; ++i) {
    MPAARatingItem& m = movie_[i];
    // MPAARating is the code passed to GetUsMovieRating and SetUsMovieRating: index 0 gives 2 and
    // index 5 gives 7.
    m.MPAARating = i + 2;
    const int32_t y = 26 + 32 * i;
    m.OnSetBounds({kMovieX1, y, kMovieX2, y + kCell});
    m.OnSetText(Text(*kMovies[i].text));
    m.HelpString = Text(*kMovies[i].help);
    m.OnActivate = kv::MakeSlot(this, &USARatings::ToggleMPAARating);
    Add(&m);
  }
  for (int32_t i = 0; i < kButtons; ++i) {
    SkinBin::Button& b = buttons_[i];
    const ButtonDef& s = kButtonDefs[i];
    b.OnSetBounds({kButtonX1, s.y, kButtonX2, s.y + kCell});
    b.OnSetText(Text(*s.text));
    if (s.help) b.HelpString = Text(*s.help);
    b.OnActivate = kv::MakeSlot(this, &USARatings::SelectButton);
    Add(&b);
  }
  OnSetFocus(&tv_[kTVY]);
}

// The base class runs first, then both tables are reloaded, so the boxes show the set's state each
// time the form opens. A stored region of 0, or no SkinBin wrapper, keeps the alternate-ratings
// button hidden. Otherwise region dimension 0 is loaded, and the button shows only for a valid
// region with at least one dimension.
void USARatings::Initialize(Primitives::KeyRoutingParameter* param) {
  KeyRoutingForm::Initialize(param);
  ReloadTVRating();
  ReloadMPAARating();
  bool alternate = false;
  SkinBin::Wrapper* skin = Skin();
  const int32_t region =
      kv::GetAutoObject<PersistentData::PersistentData>(MainApp::PersistentData)->GetInteger(SkinBin::KEY_RATING_REGION);
  if (skin && region != 0) {
    skin->DynamicRatingData.SetRegionDimension(region, 0);
    skin->DynamicRatingData.GetRegionInfo();
    alternate = skin->DynamicRatingData.RegionValid != 0 && skin->DynamicRatingData.DimensionCount >= 1;
  }
  buttons_[kAlternate].OnSetVisible(alternate);
  buttons_[kAlternate].OnSetEnabled(alternate);
  Moved();
}

void USARatings::ReloadTVRating() {
  // With no SkinBin wrapper the not-rated box shows unchecked.
  for (TVRatingItem& b : tv_) b.OnSetIsChecked(GetTVRatingStatus(b.IsChildRating, b.AgeRating, b.ContentRating));
  SkinBin::Wrapper* skin = Skin();
  none_.OnSetIsChecked(skin && skin->GetNoneRating());
}

void USARatings::ReloadMPAARating() {
  for (MPAARatingItem& m : movie_) m.OnSetIsChecked(TheWrapper()->GetUsMovieRating(m.MPAARating) != 0);
}

// Only boxes that differ from the set are written, and a refused box does not stop the loop.
// SetNoneRating's result is not used, so its success is judged by reading the value back.
bool USARatings::ApplyTVRating() {
  bool refused = false;
  for (TVRatingItem& b : tv_) {
    const bool checked = b.OnGetIsChecked();
    if (GetTVRatingStatus(b.IsChildRating, b.AgeRating, b.ContentRating) == checked) continue;
    if (!SetTVRatingStatus(b.IsChildRating, b.AgeRating, b.ContentRating, checked)) refused = true;
  }
  if (SkinBin::Wrapper* skin = Skin(); skin && skin->GetNoneRating() != none_.OnGetIsChecked()) {
    skin->SetNoneRating(none_.OnGetIsChecked());
    if (skin->GetNoneRating() != none_.OnGetIsChecked()) refused = true;
  }
  return !refused;
}

bool USARatings::ApplyMPAARating() {
  bool refused = false;
  Wrapper::Wrapper* w = TheWrapper();
  for (MPAARatingItem& m : movie_) {
    const bool checked = m.OnGetIsChecked();
    if ((w->GetUsMovieRating(m.MPAARating) != 0) == checked) continue;
    // A nonzero return counts as a refusal, and the loop goes on to the remaining boxes.
    if (w->SetUsMovieRating(static_cast<uint32_t>(m.MPAARating), checked, true) != 0) refused = true;
  }
  return !refused;
}

// Used by the presets: it sets the box, then runs the same cascade a toggle does, starting from
// that index.
void USARatings::SetTV(int32_t i, bool checked) {
  tv_[i].OnSetIsChecked(checked);
  CascadeTV(tv_, kTVBoxes, i);
}

void USARatings::SetMovie(int32_t i, bool checked) {
  movie_[i].OnSetIsChecked(checked);
  CascadeScale(movie_, kMovieBoxes, i);
}

// A sender that is not a TV box changes nothing and only reaches Moved.
void USARatings::ToggleTVRating(kv::Object* sender) {
  for (int32_t i = 0; i < kTVBoxes; ++i)
    if (sender == &tv_[i]) CascadeTV(tv_, kTVBoxes, i);
  Moved();
}

void USARatings::ToggleMPAARating(kv::Object* sender) {
  for (int32_t i = 0; i < kMovieBoxes; ++i)
    if (sender == &movie_[i]) CascadeScale(movie_, kMovieBoxes, i);
  Moved();
}

// The not-rated box stands alone: its toggle touches no other box.
void USARatings::ToggleNoneRating(kv::Object* /*sender*/) { Moved(); }

// The calls run in order, and each cascade starts from the state the previous one left, so
// reordering them can change the result. Presets only change the boxes; nothing reaches the set
// until Done.
void USARatings::ApplyPreset(bool children) {
  if (children) {
    SetTV(1, false);  // TV-Y7
    SetTV(kTVY7FV, true);
    SetTV(kTVG, true);
    none_.OnSetIsChecked(true);
    SetMovie(kMovieG, false);
    SetMovie(kMoviePG, true);
  } else {
    SetTV(kTVPG, false);
    SetTV(kTV14, true);
    none_.OnSetIsChecked(true);
    SetMovie(kMoviePG13, false);
    SetMovie(kMovieR, true);
  }
}

void USARatings::SelectButton(kv::Object* sender) {
  if (sender == &buttons_[kChildren]) {
    ApplyPreset(true);
  } else if (sender == &buttons_[kYouth]) {
    ApplyPreset(false);
  } else if (sender == &buttons_[kAlternate]) {
    kv::Signal(OnTriggerRRT, this);
  } else if (sender == &buttons_[kDone]) {
    // Both tables are written; a refused write (the display locked) leaves
    // the boxes showing what the set holds rather than the viewer's wish.
    const bool tv = ApplyTVRating();
    // Both results are taken before the test, so a refused TV write still lets the movie table be
    // written; an inline || would skip ApplyMPAARating.
    const bool movies = ApplyMPAARating();
    if (!tv || !movies) {
      LogRatingRefused();
      ReloadTVRating();
      ReloadMPAARating();
    }
  } else if (sender == &buttons_[kReset]) {
    kv::Signal(OnReset, this);
  }
  Moved();
}

// Returns the help text of the focused box or button; any other focus, or no focus, gives an empty
// string.
kv::String USARatings::GetButtonHelp() {
  Core::View* focus = OnGetFocus();
  if (auto* item = kv::Cast<RatingItem>(focus)) return item->HelpString;
  if (auto* button = kv::Cast<SkinBin::Button>(focus)) return button->HelpString;
  return {};
}

// A key-down that MoveFocusByArrow handles is consumed here; key-ups and unhandled keys go to the
// base form.
kv::Object* USARatings::HandleEvent(Core::Event* event) {
  auto* key = kv::Cast<Core::KeyEvent>(event);
  if (!key || !key->Down || !MoveFocusByArrow(this, key->Code)) return KeyRoutingForm::HandleEvent(event);
  Moved();
  return this;
}

// Explicit arrow jumps for cases where the neighbouring cell is a placeholder or lies in the other
// table. Down from the FV cell at row 58 meets only placeholders, so it goes to none_. Left from
// TV-MA's L cell at x 154 passes the FV and D placeholders at row 186 and lands on TV-MA. nullptr
// leaves the move to the base routing.
Forms::Ctrl* USARatings::Override(int32_t key) {
  Core::View* f = OnGetFocus();
  switch (key) {
    case KEY_DOWN:
      if (f == &tv_[kTVY7FV] || f == &tv_[kTV14D] || f == &movie_[kMovieX]) return &none_;
      break;
    case KEY_UP:
      if (f == &none_) return &tv_[kTVMA];
      break;
    case KEY_LEFT:
      if (f == &movie_[kMovieG]) return &tv_[kTVY];
      if (f == &movie_[kMoviePG]) return &tv_[kTVY7FV];
      if (f == &movie_[kMoviePG13]) return &tv_[kTVG];
      if (f == &tv_[kTVMAL]) return &tv_[kTVMA];
      break;
    case KEY_RIGHT:
      if (f == &tv_[kTVY]) return &movie_[kMovieG];
      if (f == &tv_[kTVY7FV]) return &movie_[kMoviePG];
      if (f == &tv_[kTVG]) return &movie_[kMoviePG13];
      if (f == &tv_[kTVMA]) return &tv_[kTVMAL];
      break;
    default:
      break;
  }
  return nullptr;
}

// Override is consulted first; the base selection runs only when it has no jump.
Forms::Ctrl* USARatings::SelectUpper() {
  if (Forms::Ctrl* to = Override(KEY_UP)) {
    OnSetFocus(to);
    return to;
  }
  return KeyRoutingForm::SelectUpper();
}

Forms::Ctrl* USARatings::SelectLower() {
  if (Forms::Ctrl* to = Override(KEY_DOWN)) {
    OnSetFocus(to);
    return to;
  }
  return KeyRoutingForm::SelectLower();
}

Forms::Ctrl* USARatings::SelectLeft() {
  if (Forms::Ctrl* to = Override(KEY_LEFT)) {
    OnSetFocus(to);
    return to;
  }
  return KeyRoutingForm::SelectLeft();
}

Forms::Ctrl* USARatings::SelectRight() {
  if (Forms::Ctrl* to = Override(KEY_RIGHT)) {
    OnSetFocus(to);
    return to;
  }
  return KeyRoutingForm::SelectRight();
}

}  // namespace ParentalLocks
