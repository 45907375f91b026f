#include "units/Core/FrontScreens.h"

#include <algorithm>
#include <set>

#include "units/Core/FocusPath.h"
#include "units/Core/Group.h"
#include "units/Core/Root.h"

namespace Core {

namespace {

std::set<const View*>& Marked() {
  static std::set<const View*> marked;
  return marked;
}

bool Shown(const View* view) {
  for (; view; view = view->Owner())
    if (!view->IsVisible()) return false;
  return true;
}

// The view itself, or the view that embeds it.
const View* Host(const View* view) {
  auto* self = const_cast<View*>(view);
  if (self->IsEmbedded())
    if (auto* host = kv::Cast<View>(self->Container())) return host;
  return view;
}

// Whether `front` is drawn after `view` (and does not hold it): below
// their nearest common owner, the branch of `front` comes later.
bool DrawnAfter(const View* front, const View* view) {
  std::vector<const View*> up;  // view and its owners
  for (const View* v = view; v; v = v->Owner()) {
    if (v == front) return false;
    up.push_back(v);
  }
  const View* below = front;
  for (const View* f = front->Owner(); f; below = f, f = f->Owner()) {
    auto at = std::find(up.begin(), up.end(), f);
    if (at == up.end()) continue;
    if (at == up.begin()) return false;  // front lies inside the view
    const auto* owner = kv::Cast<Group>(const_cast<View*>(f));
    return owner && owner->GetChildIndex(below) > owner->GetChildIndex(*(at - 1));
  }
  return false;
}

// Whether the view is, or lies inside, the control that holds the keys: a
// screen in front never hides it (it must not stand over it at all).
bool HoldsKeys(const View* view) {
  const View* top = view;
  while (top->Owner()) top = top->Owner();
  auto* root = kv::Cast<Root>(const_cast<View*>(top));
  if (!root) return false;
  const std::vector<View*> path = FocusPath(*root);
  if (path.empty() || ScreenOf(path.back()) == path.back()) return false;
  for (const View* v = view; v; v = v->Owner())
    if (v == path.back()) return true;
  return false;
}

}  // namespace

const View* ScreenOf(const View* view) {
  const View* v = Host(view);
  const View* chain[4] = {v, nullptr, nullptr, nullptr};
  int n = 1;
  // The last four of the chain from the view up to the root.
  for (const View* o = v->Owner(); o; o = o->Owner()) {
    if (n < 4) {
      chain[n++] = o;
    } else {
      chain[0] = chain[1];
      chain[1] = chain[2];
      chain[2] = chain[3];
      chain[3] = o;
    }
  }
  if (n >= 4) return chain[0];
  return n >= 2 ? chain[n - 2] : view;
}

void MarkInFront(const View* screen, bool on) {
  if (on)
    Marked().insert(screen);
  else
    Marked().erase(screen);
}

std::vector<std::pair<const View*, kv::Rect>> FrontPlaces() {
  std::vector<std::pair<const View*, kv::Rect>> out;
  for (const View* v : Marked())
    if (Shown(v)) out.emplace_back(v, v->GetAbsoluteBounds());
  return out;
}

bool HiddenInFront(const View* view, const kv::Rect& area) {
  if (Marked().empty() || area.IsEmpty()) return false;
  const View* v = Host(view);
  // Most texts lie under no screen in front: that is looked at first, the
  // rest only for a text one covers.
  const auto covered = [&](const View* front) {
    return front->GetAbsoluteBounds().Intersects(area) && Shown(front) && DrawnAfter(front, v);
  };
  if (std::none_of(Marked().begin(), Marked().end(), covered)) return false;
  // A text that runs past what its owners show scrolls in a window of its
  // own (the licence text, a name gliding in its field): lines come and go
  // at its edges by design, and it is left as it is.
  for (const View* o = v->Owner(); o; o = o->Owner())
    if (!o->GetAbsoluteBounds().Contains(area)) return false;
  return !HoldsKeys(v);
}

}  // namespace Core
