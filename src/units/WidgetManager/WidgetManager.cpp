/*
 * Keeps a list of open key-routing forms, passing itself as that list, and answers questions over
 * it by window ID, class, a list of IDs or the ID's top byte. Inserting a form first closes every
 * other open form of its layer, then places it in its group and appends it. Removing a form
 * updates status and notifies observers. Closes run inside a ClosingFor scope, which sets the
 * shared cause that ClosingCause reads. Every loop walks a snapshot, so forms may leave the list
 * while it runs.
 */
#include "units/WidgetManager/WidgetManager.h"

#include <string>
#include <utility>
#include <vector>

#include "runtime/ref.h"
#include "units/Core/Group.h"
#include "units/Core/Log.h"
#include "units/Primitives/KeyRoutingForm.h"
#include "units/Structures/ArrayInt.h"
#include "units/WidgetManager/ClosingCause.h"


namespace WidgetManager {

KV_REGISTER_CLASS(WidgetManager::WidgetManager);

namespace {
using Primitives::KeyRoutingForm;

// The cause string that ClosingFor scopes share; it stays empty outside any scope.
std::string g_closingCause;

// Copies the list's snapshot and keeps only the KeyRoutingForm entries, so callers can close or
// remove forms while they loop.
std::vector<KeyRoutingForm*> OpenForms(const Structures::DuLinkList& list) {
  std::vector<KeyRoutingForm*> out;
  for (kv::Object* o : list.Snapshot())
    if (auto* f = kv::Cast<KeyRoutingForm>(o)) out.push_back(f);
  return out;
}
}  // namespace

const std::string& ClosingCause() { return g_closingCause; }

// Only the outermost scope sets the cause, so a nested scope inside CloseLayers still leaves
// "ClearAll". The destructor restores the saved value, so scopes must end in reverse order.
ClosingFor::ClosingFor(std::string cause) : saved_(g_closingCause) {
  if (g_closingCause.empty()) g_closingCause = std::move(cause);
}

ClosingFor::~ClosingFor() { g_closingCause = std::move(saved_); }

KeyRoutingForm* WidgetManager::FindForm(uint32_t winId) {
  for (KeyRoutingForm* f : OpenForms(*this))
    if (f->WinID == winId) return f;
  return nullptr;
}

KeyRoutingForm* WidgetManager::FindFormOf(const kv::Class* cls) {
  for (KeyRoutingForm* f : OpenForms(*this))
    if (f->KvClass() == cls) return f;
  return nullptr;
}

bool WidgetManager::HasWidget(Structures::ArrayInt* list) {
  if (!list) {
    Core::LogError("WidgetManager::WidgetManager::HasWidget: no list");
    return false;
  }
  for (KeyRoutingForm* f : OpenForms(*this))
    if (list->Contains(static_cast<int32_t>(f->WinID))) return true;
  return false;
}

bool WidgetManager::HasWidgetExcept(Structures::ArrayInt* list) {
  if (!list) {
    Core::LogError("WidgetManager::WidgetManager::HasWidgetExcept: no list");
    return false;
  }
  for (KeyRoutingForm* f : OpenForms(*this))
    if (!list->Contains(static_cast<int32_t>(f->WinID))) return true;
  return false;
}

// Compares only the top byte of the IDs: 0x05000012 and 0x050000FF match, while 0x06000012 does
// not.
bool WidgetManager::HasWidgetInGroup(uint32_t id) {
  for (KeyRoutingForm* f : OpenForms(*this))
    if ((f->WinID >> 24) == (id >> 24)) return true;
  return false;
}

void WidgetManager::CloseLayers(uint32_t mask) {
  const ClosingFor closing("ClearAll");
  std::vector<KeyRoutingForm*> forms = OpenForms(*this);
  // Walks from the list's end back to its start; Contains skips forms that an earlier Close
  // already removed.
  for (auto it = forms.rbegin(); it != forms.rend(); ++it) {
    KeyRoutingForm* f = *it;
    // A form closed by an earlier form's Close is not closed again.
    if (Contains(f) && (f->Layer & mask) != 0) f->Close();
  }
}

void WidgetManager::CloseSameLayer(KeyRoutingForm* form) {
  const ClosingFor closing(std::string("replaced by ") + form->KvClass()->name);
  std::vector<KeyRoutingForm*> forms = OpenForms(*this);
  for (auto it = forms.rbegin(); it != forms.rend(); ++it) {
    KeyRoutingForm* f = *it;
    if (f != form && Contains(f) && f->Layer == form->Layer) f->Close();
  }
}

// With open forms of layers 1, 3 and 5 in the group, a new layer-2 form goes behind the layer-3
// one. With no higher layer, the form is added at `order`.
void WidgetManager::InsertForm(KeyRoutingForm* form, Core::Group* group, int32_t order) {
  if (!form || !group) {
    Core::LogError("WidgetManager::WidgetManager::InsertForm: no form or no group");
    return;
  }
  CloseSameLayer(form);
  // The open form of the lowest layer above the new one, in the same group.
  KeyRoutingForm* behind = nullptr;
  for (KeyRoutingForm* f : OpenForms(*this)) {
    if (f == form || f->Owner() != group || f->Layer <= form->Layer) continue;
    if (!behind || f->Layer < behind->Layer) behind = f;
  }
  if (behind)
    group->Core::Group::AddBehind(form, behind);
  else
    group->Core::Group::Add(form, order);
  // Only a form that the group accepted and that is not yet listed is appended, and status updates
  // only when Append succeeds.
  if (form->Owner() == group && !Contains(form) && Append(form)) UpdateUIStatus();
}

void WidgetManager::InsertFormBehind(KeyRoutingForm* form, Core::Group* group, Core::View* sibling) {
  if (!form || !group) {
    Core::LogError("WidgetManager::WidgetManager::InsertFormBehind: no form or no group");
    return;
  }
  CloseSameLayer(form);
  group->Core::Group::AddBehind(form, sibling);
  if (form->Owner() == group && !Contains(form) && Append(form)) UpdateUIStatus();
}

void WidgetManager::RemoveForm(KeyRoutingForm* form) {
  // A form not in the list changes nothing and notifies no one.
  if (!Remove(form)) return;
  UpdateUIStatus();
  // Those that follow the open screens (the help bar) hear it.
  kv::NotifyObjObservers(this, form);
}

void WidgetManager::UpdateUIStatus() {}

}  // namespace WidgetManager
