// Texts are shown whole or not at all. A screen that stands in front at a
// place of its own (a notice, the volume bar, the quick menu, a question
// the set raises, the help bar: Core::MarkStandsApart and MarkInFront)
// hides whole every text, icon and button caption beneath it that it
// covers in any part: what of the screens beneath shows beside it is whole,
// never a torn fragment, and nothing of theirs shows through it.
//
// The root redraws the rows beside such a screen when it comes, goes or
// moves (Root::Redraw), so that what it covered is drawn whole again.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "runtime/geometry.h"

namespace Core {

class View;

// An image no larger than this on either side is an icon: shown whole or
// not at all, like a text.
inline constexpr int32_t kIconSide = 48;

// The screen that holds the view: the group the root's application holds
// through its sub-system (root < application < sub-system < screen), or
// the outermost group below the root where the tree is shallower; an
// embedded part counts as its container.
const View* ScreenOf(const View* view);

// Marks (or unmarks, before it goes) a screen that stands in front at a
// place of its own. MarkStandsApart marks too.
void MarkInFront(const View* screen, bool on);

// The places of the marked screens shown now, in no set order.
std::vector<std::pair<const View*, kv::Rect>> FrontPlaces();

// True when a marked screen drawn after `view` lies over any part of `area`
// (screen coordinates): the view then draws nothing.
bool HiddenInFront(const View* view, const kv::Rect& area);

}  // namespace Core
