/*
 * Provides the media browser's lists: the files of the current folder, background music, and the
 * setup lists of media devices, media servers and controllers. Every getter and list reads the
 * Media::MediaWrapper bridge and shows nothing when it is absent. The content list observes the
 * bridge's current source and reloads when pages arrive. Focusing a row updates the info and can
 * start a delayed preview. Metadata is requested one row at a time; each MetadataReadyEvent stores
 * the answer and asks for the next. The setup lists toggle a server's registration against the
 * bridge, and toggle a controller's permission up to kMaxAllowedControllers.
 */
#include "units/ListForm/MediaLists.h"

#include <algorithm>

#include "keys/keycodes.h"
#include "runtime/auto_object.h"
#include "runtime/text.h"
#include "runtime/trace.h"
#include "strings/ListForm.h"
#include "strings/Strings.h"
#include "units/Agent/MessageAgent.h"
#include "units/Bitmaps/Bitmaps.h"
#include "units/Bitmaps/ListBitmaps.h"
#include "units/Colors/Colors.h"
#include "units/Constants/Constants.h"
#include "units/Core/Event.h"
#include "units/Core/Log.h"
#include "units/Fonts/Fonts.h"
#include "units/ListForm/ListContext.h"
#include "units/ListForm/ListGetters.h"
#include "units/ListForm/OptionLists.h"
#include "units/Media/MediaEvents.h"
#include "units/Media/MediaItem.h"
#include "runtime/ref.h"
#include "units/Media/MediaWrapper.h"
#include "units/Structures/Message.h"

namespace ListForm {

KV_REGISTER_CLASS(ListForm::MediaContentListItemCourier);
KV_REGISTER_CLASS(ListForm::MediumDeviceCourier);
KV_REGISTER_CLASS(ListForm::MediaServerCourier);
KV_REGISTER_CLASS(ListForm::MediaControllerCourier);
KV_REGISTER_CLASS(ListForm::MediaListItem);
KV_REGISTER_CLASS(ListForm::MediaContentListItem);
KV_REGISTER_CLASS(ListForm::BGMListItem);
KV_REGISTER_CLASS(ListForm::MediaContentList);
KV_REGISTER_CLASS(ListForm::BGMList);
KV_REGISTER_CLASS(ListForm::MediumDeviceItem);
KV_REGISTER_CLASS(ListForm::MediaSetupList);
KV_REGISTER_CLASS(ListForm::MediumDeviceList);
KV_REGISTER_CLASS(ListForm::MediaServerListItem);
KV_REGISTER_CLASS(ListForm::MediaServerList);
KV_REGISTER_CLASS(ListForm::MediaControllerListItem);
KV_REGISTER_CLASS(ListForm::MediaControllerList);

namespace {

using namespace keys;

// The play mode passed to the bridge for a preview started on focus.
constexpr int32_t kPreviewMode = 4;
// The scroll arrows stand this far in from the list's right end.
constexpr int32_t kArrowsInset = 60;
// The room between a device row's rim and its text, and between a media
// row's end (its focus bar's) and its name.
constexpr int32_t kDeviceTextMargin = 8;

// The courier of item i of the folder (null: still loading).
kv::Object* MediaCourier(Media::MediaItem* item, int32_t i) {
  // A null item gives a courier with no item and an empty name; the row's SetData then clears
  // whatever it showed.
  auto* c = kv::New<MediaContentListItemCourier>();
  c->ItemIndex = i;
  c->DataItem = item;
  if (item) c->Text = item->Caption;
  return c;
}

// Calls the setter only when the visibility changes.
void Show(Core::View& v, bool on) {
  if (v.IsVisible() != on) v.OnSetVisible(on);
}

}  // namespace

// Every caller checks for null; a missing bridge is logged each time it is looked up.
Media::MediaWrapper* MediaBridge() {
  auto* bridge = kv::GetAutoObject<Media::MediaWrapper>(MainApp::MediaWrapper);
  if (!bridge) Core::LogError("ListForm: no media bridge; the media list shows nothing");
  return bridge;
}

// Formats seconds as hours, minutes and seconds with the time separator between them. For example,
// 3725 gives 1, 2 and 5, each through TwoDigits. Hours wrap at 100, so 360000 seconds show 0
// hours; a negative value gives an empty string.
kv::String FormatDuration(int32_t seconds) {
  if (seconds < 0) return {};
  const kv::String sep = kv::LoadString(TIME_SEPARATOR);
  kv::String text = TwoDigits(seconds / 3600 % 100);
  text = kv::ConcatString(kv::ConcatString(text, sep), TwoDigits(seconds / 60 % 60));
  return kv::ConcatString(kv::ConcatString(text, sep), TwoDigits(seconds % 60));
}

// --- Getters ---------------------------------------------------------------------

kv::Object* GetMediaListItemData(ListDataSource* /*source*/, ListClass* /*list*/, int32_t i) {
  // No bridge gives a null courier rather than an empty one.
  Media::MediaWrapper* bridge = MediaBridge();
  if (!bridge) return nullptr;
  return MediaCourier(bridge->GetMediaItem(i), i);
}

kv::Object* GetBgmListItemData(ListDataSource* /*source*/, ListClass* /*list*/, int32_t i) {
  Media::MediaWrapper* bridge = MediaBridge();
  if (!bridge) return nullptr;
  return MediaCourier(bridge->GetBgmItem(i), i);
}

// A missing device gives null. The text depends on the kind: kind 1 is a fixed text, kind 0 gets
// the USB prefix, kind 2 gets the server prefix, and any other kind shows its caption alone.
kv::Object* GetMediumItemData(ListDataSource* /*source*/, ListClass* /*list*/, int32_t i) {
  Media::MediaWrapper* bridge = MediaBridge();
  Media::MediumDevice* m = bridge ? bridge->GetMedium(i) : nullptr;
  if (!m) return nullptr;
  auto* c = kv::New<MediumDeviceCourier>();
  c->ItemIndex = i;
  c->DeviceKind = static_cast<int16_t>(m->Kind);
  c->IsActive = m->Enabled;
  // A device that is not enabled is shown disabled.
  c->IsDisabled = m->Enabled ? 0 : 1;
  c->Device = m;
  if (m->Kind == 1)
    c->Text = kv::GetVariantOfString(MEDIUM_KIND1_TEXT);
  else if (m->Kind == 0)
    c->Text = kv::ConcatString(kv::LoadString(MEDIUM_USB_PREFIX), m->Caption);
  else if (m->Kind == 2)
    c->Text = kv::ConcatString(kv::LoadString(MEDIUM_SERVER_PREFIX), m->Caption);
  else
    c->Text = m->Caption;
  return c;
}

kv::Object* GetMediaServerItemData(ListDataSource* /*source*/, ListClass* /*list*/, int32_t i) {
  Media::MediaWrapper* bridge = MediaBridge();
  Media::MediaServer* s = bridge ? bridge->GetMediaServer(i) : nullptr;
  if (!s) return nullptr;
  auto* c = kv::New<MediaServerCourier>();
  c->ItemIndex = i;
  c->Text = s->Caption;
  // The list's address column stands under the "MAC Address" heading.
  c->Address = s->MacAddress;
  // The check mark shows whether the server is registered with the bridge.
  c->IsChecked = s->Registered;
  c->SupportWoL = s->SupportWoL;
  return c;
}

kv::Object* GetMediaControllerItemData(ListDataSource* /*source*/, ListClass* /*list*/, int32_t i) {
  Media::MediaWrapper* bridge = MediaBridge();
  Media::MediaControllor* r = bridge ? bridge->GetMediaControllor(i) : nullptr;
  if (!r) return nullptr;
  auto* c = kv::New<MediaControllerCourier>();
  c->ItemIndex = i;
  c->Text = r->Caption;
  c->MacAddress = r->MacAddress;
  // The check mark shows whether the controller is allowed.
  c->IsChecked = r->Allowed;
  return c;
}

// --- Media rows -------------------------------------------------------------------------

MediaListItem::MediaListItem() {
  OnSetTextAlignH(0);
  // A file's or folder's name too long for the row keeps its end: names of
  // one album or one series differ there (a take or part number).
  TextView().OnSetEllipsis(true);
  // The middle-ellipsis setting keeps the name's end and cuts inside it.
  TextView().OnSetMiddleEllipsis(true);
  OnSetFocused_BackgroundBitmap(Resources::LoadResource(Bitmaps::MediaListButtonFocus));
}

void MediaListItem::Refresh() {
  ListItem::Refresh();
  // The name starts at 30; max keeps the box from inverting on a narrow row.
  TextView().OnSetBounds({30, 0, std::max(30, Bounds().W()), Bounds().H()});
}

void MediaListItem::OnSetIsFolder(bool folder) {
  IsFolder = folder;
  InvalidateView();
}

// Media rows are always enabled and are marked as folders from their item's type.
void MediaListItem::SetData(kv::Object* data) {
  ListItem::SetData(data);
  auto* c = kv::Cast<MediaContentListItemCourier>(data);
  if (!c) return;
  // A row whose item is still loading keeps no item (not the one it showed).
  DataItem = c->DataItem;
  OnSetText(c->DataItem ? c->DataItem->Caption : kv::String());
  OnSetIsDisabled(false);
  OnSetIsFolder(c->DataItem && c->DataItem->Type == Media::ITEM_TYPE_FOLDER);
}

kv::Object* MediaListItem::GetData(kv::Object* data) {
  auto* c = kv::Cast<MediaContentListItemCourier>(data);
  if (!c) c = kv::New<MediaContentListItemCourier>();
  ListItem::GetData(c);
  c->DataItem = DataItem;
  c->IsDisabled = OnGetIsDisabled() ? 1 : 0;
  return c;
}

// Asks the bridge for this row's metadata. It returns true only when the bridge accepts the
// request (returns 1). Folders, empty rows and items already loaded make no request. The answer
// comes back as a MetadataReadyEvent matched by item index.
bool MediaListItem::LoadMetadata() {
  if (!DataItem || DataItem->MetadataLoaded || IsFolder) return false;
  Media::MediaWrapper* bridge = MediaBridge();
  return bridge && bridge->RequestMetadata(ItemIndex) == 1;
}

// Marks the item as loaded, so LoadMetadata skips it from now on, and copies the thumbnail and
// metadata into it.
void MediaListItem::UpdateMetadata(Media::MediaItem* data) {
  if (!data || !DataItem) return;
  DataItem->MetadataLoaded = true;
  DataItem->Thumb = data->Thumb;
  DataItem->Metadata = data->Metadata;
}

MediaContentListItem::MediaContentListItem() {
  // The row has a fixed size of 400 by 28; the folder icon shows only on folders.
  OnSetBounds({0, 0, 400, 28});
  icon_.OnSetBitmap(Resources::LoadResource(MediaPlayer::ListFolderBlue));
  icon_.OnSetVisible(false);
  AddColumn(icon_);
}

void MediaContentListItem::OnSetIsFolder(bool folder) {
  MediaListItem::OnSetIsFolder(folder);
  Show(icon_, folder);
}

void MediaContentListItem::Refresh() {
  // The base is ListItem's, not MediaListItem's, so the name's box is set here alone: from 34,
  // after the 22-pixel icon at 8, to 8 short of the row's end.
  ListItem::Refresh();
  const kv::Rect b = Bounds();
  icon_.OnSetBounds(kv::Rect{0, 0, 22, 18}.MoveTo({8, (b.H() - 18) / 2}));
  TextView().OnSetBounds({34, 1, std::max(34, b.W() - kDeviceTextMargin), b.H()});
}

// Repaints only for music or video metadata; other metadata is stored without a repaint.
void MediaContentListItem::UpdateMetadata(Media::MediaItem* data) {
  MediaListItem::UpdateMetadata(data);
  if (IsFolder || !DataItem) return;
  kv::Object* m = DataItem->Metadata.get();
  if (kv::Cast<Media::MusicMetadata>(m) || kv::Cast<Media::VideoMetadata>(m)) InvalidateView();
}

// --- Content list -------------------------------------------------------------------------

MediaContentList::MediaContentList() {
  // The time-out is 0, and the channel keys page through the list.
  OnSetTimeOutValue(0);
  PageUpKey = KEY_CH_UP;
  PageDownKey = KEY_CH_DOWN;
  WrapAround = true;
  ItemClass = &MediaContentListItem::StaticClass();
  OnActivateOption = kv::MakeSlot(this, &MediaContentList::DoOnActivate);
  OnFocusOption = kv::MakeSlot(this, &MediaContentList::FocusLater);
  // A one-shot preview timer: DoFocus arms it, and kMediaPreviewMs later StartToPlay runs.
  preview_.OnSetBegin(kMediaPreviewMs);
  preview_.OnSetPeriod(0);
  preview_.OnSetEnabled(false);
  preview_.OnTrigger = kv::MakeSlot(this, &MediaContentList::StartToPlay);
  // A one-shot timer that paces thumbnail requests for picture folders: HandleEvent arms it, and
  // it calls StartRetrieveThumb.
  thumbs_.OnSetBegin(kThumbnailPaceMs);
  thumbs_.OnSetPeriod(0);
  thumbs_.OnSetEnabled(false);
  thumbs_.OnTrigger = kv::MakeSlot(this, &MediaContentList::StartRetrieveThumb);
}

int32_t MediaContentList::GetItemsNum() {
  Media::MediaWrapper* bridge = MediaBridge();
  return bridge ? bridge->GetMediaItemCount() : 0;
}

// Whose changes the list follows: the bridge's current folder here, and the background music
// source in BGMList.
kv::Object* MediaContentList::ObservedSource() {
  Media::MediaWrapper* bridge = MediaBridge();
  return bridge ? bridge->GetCurrentSource() : nullptr;
}

kv::Object* BGMList::ObservedSource() {
  Media::MediaWrapper* bridge = MediaBridge();
  return bridge ? bridge->GetBgmCurrentSource() : nullptr;
}

// Follows a change in the folder: the new count, a cursor clamped to it and the row count, then a
// reload. Example: 30 items with the cursor at 25 becoming 20 moves the cursor to 19, and with
// MaxRows 10 the rows stay 10; a drop to 5 leaves 5 rows. Hidden lists and empty folders are
// ignored.
void MediaContentList::SourceChanged(kv::Object* /*sender*/) {
  if (!IsVisible() || !DataSource) return;
  const int32_t n = GetItemsNum();
  if (n < 1) return;
  if (n != DataSource->Num) {
    DataSource->Num = n;
    if (DataSource->Cursor >= n) DataSource->Cursor = n - 1;
    if (std::min(MaxRows, n) != ItemNum) OnSetItemNum(std::min(MaxRows, n));
  }
  Reload();
}

void MediaContentList::Initialize(Primitives::KeyRoutingParameter* param) {
  KeyRoutingListForm::Initialize(param);
  // Pages arriving later fill the rows where they are.
  if (kv::Object* source = ObservedSource()) kv::AttachObjObserver(kv::MakeSlot(this, &MediaContentList::SourceChanged), source);
  const int32_t n = GetItemsNum();
  // An empty folder hides the list and its scroll marks, drops the focus and tells the owner with
  // MSG_NO_MEDIA_FILES.
  if (n < 1) {
    OnSetItemNum(0);
    Show(PrevMark(), false);
    Show(NextMark(), false);
    Show(*this, false);
    OnSetFocus(nullptr);
    kv::Log("ListForm::MediaContentList: no media files in the folder");
    auto* msg = kv::New<Structures::Message>();
    msg->Initialize(Constants::MSG_NO_MEDIA_FILES, nullptr);
    if (Agent::MessageAgent* agent = MessageAgent()) agent->Dispatch(msg);
    return;
  }
  Show(*this, true);
  Show(PrevMark(), true);
  Show(NextMark(), true);
  // A preview left running from before is stopped.
  if (IsPreviewStarted) {
    if (Media::MediaWrapper* bridge = MediaBridge()) bridge->RequestStop();
    IsPreviewStarted = false;
  }
  // With no row count set, MaxRows comes from the list's height. For example, a list 300 high with
  // rows 28 high and ItemInterval 2 holds 300 / 30 = 10 rows, and always at least 1.
  if (ItemNum < 0 && ItemClass) {
    // As many rows as the list's height holds, measured on a row.
    kv::Persistent<Core::View> probe(kv::Cast<Core::View>(kv::NewObjectIndirect(ItemClass)));
    const int32_t pitch = probe ? probe->Bounds().H() + ItemInterval : 0;
    MaxRows = pitch > 0 ? std::max(1, Bounds().H() / pitch) : 1;
  }
  OnSetItemNum(std::min(MaxRows, n));
  auto* source = kv::New<ListDataSource>();
  source->Num = n;
  OnSetDataSource(source);
  Reload();
  OnSetCurrentItemIndex(1);
  // The focus, preview and metadata state start over, so the first focus counts as new.
  PrevFocusedItemIndex = -1;
  PreviewIndex = -1;
  IsLoadingMetadata = false;
  std::vector<Forms::Ctrl*> rows = GetAllRows();
  // Flags the last visible row.
  for (size_t r = 0; r < rows.size(); ++r)
    if (auto* row = kv::Cast<MediaContentListItem>(rows[r]))
      row->IsLast = static_cast<int32_t>(r) == std::min(MaxRows, n) - 1;
}

// Once the rows are filled, the list counts as loaded, and focus handling and metadata loading are
// posted. With no focused row, nothing more happens.
void MediaContentList::forceReload(kv::Object* sender) {
  PagedList::forceReload(sender);
  if (!GetFocusedRow()) return;
  IsLoaded = true;
  FocusLater(this);
  if (LoadMetadataEnable) kv::PostSignal(kv::MakeSlot(this, &MediaContentList::LoadItemMetadata));
}

// Focus handling runs later through PostSignal, not within the current call.
void MediaContentList::FocusLater(kv::Object* /*sender*/) {
  kv::PostSignal(kv::MakeSlot(this, &MediaContentList::PostedFocus));
}

void MediaContentList::UpdateGroupInfo() { kv::Signal(OnUpdateMediaInfo, this); }

// The info and the preview follow only a move to a different item in a loaded list; the content
// info is updated on every call.
void MediaContentList::DoFocus(kv::Object* /*sender*/) {
  auto* row = kv::Cast<MediaContentListItem>(GetFocusedRow());
  if (!row) return;
  if (IsLoaded && row->ItemIndex != PrevFocusedItemIndex) {
    PrevFocusedItemIndex = row->ItemIndex;
    UpdateGroupInfo();
    if (IsPlayOnFocus) {
      if (Media::MediaWrapper* bridge = MediaBridge()) bridge->SelectMediaItem(row->ItemIndex);
      // Selecting the item and arming the timer starts the preview kMediaPreviewMs after the last
      // move.
      preview_.Activate();
    }
  }
  kv::Signal(OnUpdateContentInfo, this);
}

// Previews the focused file, or stops the preview on a folder or an empty row. The item already
// being previewed is not restarted.
void MediaContentList::StartToPlay(kv::Object* /*sender*/) {
  preview_.OnSetEnabled(false);
  Media::MediaWrapper* bridge = MediaBridge();
  auto* row = kv::Cast<MediaContentListItem>(GetFocusedRow());
  if (!bridge) return;
  if (row && !row->IsFolder && row->DataItem) {
    if (PreviewIndex == row->ItemIndex) return;
    // Music previews through RequestPlay; video previews only inside the movie list view.
    if (Filter == Media::MEDIA_TYPE_MUSIC)
      bridge->RequestPlay(row->DataItem.get(), kPreviewMode);
    else if (Filter == Media::MEDIA_TYPE_VIDEO && IsOfClass(Owner(), KV_LATE_CLASS("MediaPlayer::MovieListView")))
      bridge->RequestMoviePreviewPlay(row->DataItem.get(), kPreviewMode);
    bridge->SetRepeatMode(1);
    IsPreviewStarted = true;
    PreviewIndex = row->ItemIndex;
    return;
  }
  // A folder or empty row stops any running preview.
  if (IsPreviewStarted) bridge->RequestStop();
  IsPreviewStarted = false;
  PreviewIndex = -1;
}

// Only one request is outstanding at a time. The first row whose LoadMetadata succeeds sets
// IsLoadingMetadata, which HandleEvent clears when the answer comes.
void MediaContentList::LoadItemMetadata(kv::Object* /*sender*/) {
  if (IsLoadingMetadata) return;
  for (Forms::Ctrl* ctrl : GetRows())
    if (auto* row = kv::Cast<MediaListItem>(ctrl); row && row->LoadMetadata()) {
      IsLoadingMetadata = true;
      return;
    }
}

// Handles metadata answers, keys while the list is hidden, and passes everything else to the paged
// list.
kv::Object* MediaContentList::HandleEvent(Core::Event* event) {
  if (auto* ready = kv::Cast<Media::MetadataReadyEvent>(event)) {
    IsLoadingMetadata = false;
    // The answer is matched to a row by item index; if that item has scrolled out of view, no row
    // is found.
    MediaListItem* found = nullptr;
    for (Forms::Ctrl* ctrl : GetRows())
      if (auto* row = kv::Cast<MediaListItem>(ctrl); row && ready->Item && row->ItemIndex == ready->Item->Index)
        found = row;
    if (found) {
      found->UpdateMetadata(ready->Item.get());
      if (found == GetFocusedRow()) UpdateGroupInfo();
    }
    // An answer for an item no longer shown asks for the next one at once;
    // pictures are paced by the thumbnail timer.
    if (found && LoadMetadataEnable && Filter == Media::MEDIA_TYPE_PICTURE)
      thumbs_.Activate();
    else if (!found || LoadMetadataEnable)
      LoadItemMetadata();
    return this;
  }
  if (auto* key = kv::Cast<Core::KeyEvent>(event); key && !IsVisible()) {
    // Back and the two exit keys still reach the owner of an empty (hidden) list.
    const uint16_t code = key->Code;
    // Any other key is taken here, so it does nothing while the list is hidden.
    return code == KEY_BACK || code == KEY_EXIT || code == KEY_EXIT_ALT ? nullptr : this;
  }
  return PagedList::HandleEvent(event);
}

void MediaContentList::DoOnActivate(kv::Object* /*sender*/) {
  if (Forms::Ctrl* row = GetFocusedRow()) kv::Signal(OnItemActivate, row);
}

// Both timers are stopped so neither fires after the list is closed.
void MediaContentList::Close() {
  PagedList::Close();
  thumbs_.OnSetEnabled(false);
  preview_.OnSetEnabled(false);
}

// Background music lists music only and loads no metadata.
BGMList::BGMList() {
  ItemClass = &BGMListItem::StaticClass();
  Filter = Media::MEDIA_TYPE_MUSIC;
  LoadMetadataEnable = false;
}

int32_t BGMList::GetItemsNum() {
  Media::MediaWrapper* bridge = MediaBridge();
  return bridge ? bridge->GetBgmItemCount() : 0;
}

void BGMList::DoFocus(kv::Object* /*sender*/) {
  auto* row = kv::Cast<BGMListItem>(GetFocusedRow());
  Media::MediaWrapper* bridge = MediaBridge();
  // Selecting tells the folder's observers, this list among them, which
  // reload and focus again: only a new row is selected.
  if (!row || !bridge || row->ItemIndex == PrevFocusedItemIndex) return;
  PrevFocusedItemIndex = row->ItemIndex;
  bridge->SelectBgmItem(row->ItemIndex);
}

void BGMList::DoOnActivate(kv::Object* sender) { MediaContentList::DoOnActivate(sender); }

// --- Devices, servers, controllers -------------------------------------------------

MediumDeviceItem::MediumDeviceItem() {
  // The row has a fixed size of 420 by 30.
  OnSetBounds({0, 0, 420, 30});
  OnSetTextAlignH(0);
  TextView().OnSetEllipsis(true);
  OnSetFocused_BackgroundBitmap(Resources::LoadResource(Bitmaps::WiFiScanButtonFocus));
}

void MediumDeviceItem::Refresh() {
  ListItem::Refresh();
  // The device's name keeps a margin from the row's rim on both sides.
  const kv::Rect b = Bounds();
  TextView().OnSetBounds({kDeviceTextMargin, 0, std::max(kDeviceTextMargin, b.W() - kDeviceTextMargin), b.H()});
}

// An inactive device's row is disabled.
void MediumDeviceItem::SetData(kv::Object* data) {
  ListItem::SetData(data);
  auto* c = kv::Cast<MediumDeviceCourier>(data);
  if (!c) return;
  IsActive = c->IsActive;
  DeviceKind = c->DeviceKind;
  Device = c->Device;
  OnSetIsDisabled(!c->IsActive);
}

kv::Object* MediumDeviceItem::GetData(kv::Object* data) {
  auto* c = kv::Cast<MediumDeviceCourier>(data);
  if (!c) c = kv::New<MediumDeviceCourier>();
  ListItem::GetData(c);
  c->IsActive = IsActive;
  c->DeviceKind = DeviceKind;
  c->Device = Device;
  c->IsDisabled = OnGetIsDisabled() ? 1 : 0;
  return c;
}

// The up and down arrows are added to the list as indicators.
MediaSetupList::MediaSetupList() {
  OnSetTimeOutValue(0);
  WrapAround = false;
  AddArrowIndicators(*this, up_, down_);
}

// The arrows stand 60 in from the right end: up at y = -4, down 16 above the bottom.
void MediaSetupList::Refresh() {
  ListClass::Refresh();
  const int32_t x = Bounds().W() - kArrowsInset;
  up_.OnSetBounds(up_.Bounds().MoveTo({x, -4}));
  down_.OnSetBounds(down_.Bounds().MoveTo({x, Bounds().H() - 16}));
}

MediumDeviceList::MediumDeviceList() {
  // Four rows with a 2-pixel gap between them.
  ItemInterval = 2;
  MaxRows = 4;
  ItemClass = &MediumDeviceItem::StaticClass();
  OnActivateOption = kv::MakeSlot(this, &MediumDeviceList::DoOnActivateOption);
}

// Each count asks the bridge for a fresh device list first.
int32_t MediumDeviceList::GetItemsNum() {
  Media::MediaWrapper* bridge = MediaBridge();
  if (!bridge) return 0;
  bridge->RequestMediumList();
  return bridge->GetMediumCount();
}

void MediumDeviceList::DoOnActivateOption(kv::Object* /*sender*/) {
  if (auto* row = kv::Cast<MediumDeviceItem>(GetFocusedRow())) kv::Signal(OnItemActivate, row);
}

// The name, address, wake-on-LAN and check box columns share one row height of 25.
MediaServerListItem::MediaServerListItem() {
  OnSetBounds({0, 0, kRowWidth, 25});
  OnSetTextAlignH(0);
  TextView().OnSetEllipsis(true);
  for (Views::Text* t : {&address_, &wol_}) {
    t->OnSetFont(Resources::LoadResource(Fonts::MediumFont));
    t->OnSetEllipsis(true);
    AddColumn(*t, true);
  }
  AddColumn(check_);
  OnSetIsChecked(false);
  // The check mark starts unchecked and the wake-on-LAN column shows unknown until SetData.
  OnSetIsSupportWoL(0);
}

void MediaServerListItem::Refresh() {
  ListItem::Refresh();
  const int32_t h = Bounds().H();
  check_.OnSetBounds(kv::Rect{0, 0, 20, 20}.MoveTo({5, (h - 20) / 2}));
  TextView().OnSetBounds({kNameX, 0, kAddressX - kColumnGap, h});
  address_.OnSetBounds({kAddressX, 0, kWakeX - kColumnGap, h});
  wol_.OnSetBounds({kWakeX, 0, std::max(kWakeX, Bounds().W()), h});
}

void MediaServerListItem::OnSetIsChecked(bool on) {
  IsChecked = on;
  check_.OnSetBitmap(Resources::LoadResource(on ? Bitmaps::CheckBoxCheck : Bitmaps::CheckBox));
  InvalidateView();
}

// Only 1 shows as supported; any other value shows as unknown.
void MediaServerListItem::OnSetIsSupportWoL(int16_t v) {
  IsSupportWoL = v;
  wol_.OnSetString(kv::GetVariantOfString(v == 1 ? Strings::SID_SUPPORT : Strings::SID_UNKNOWN));
  InvalidateView();
}

void MediaServerListItem::SetData(kv::Object* data) {
  ListItem::SetData(data);
  auto* c = kv::Cast<MediaServerCourier>(data);
  if (!c) return;
  // A server without an address shows the default address text.
  address_.OnSetString(c->Address.Empty() ? kv::LoadString(DEFAULT_ADDRESS) : c->Address);
  OnSetIsSupportWoL(c->SupportWoL);
  OnSetIsChecked(c->IsChecked);
}

kv::Object* MediaServerListItem::GetData(kv::Object* data) {
  auto* c = kv::Cast<MediaServerCourier>(data);
  if (!c) c = kv::New<MediaServerCourier>();
  ListItem::GetData(c);
  c->Address = address_.OnGetString();
  c->SupportWoL = IsSupportWoL;
  c->IsChecked = IsChecked;
  return c;
}

MediaServerList::MediaServerList() {
  ItemInterval = 2;
  MaxRows = 8;
  ItemClass = &MediaServerListItem::StaticClass();
  OnActivateOption = kv::MakeSlot(this, &MediaServerList::DoOnActivateOption);
  // The table behind the rows: eight row bands and three column lines.
  using Row = MediaServerListItem;
  // Eight bands 25 high at a pitch of 27 leave 2-pixel gaps, matching the rows' height and
  // ItemInterval.
  for (int32_t r = 0; r < 8; ++r) {
    rows_[r].OnSetColor(Colors::StandardBgColor);
    rows_[r].OnSetBounds({0, r * 27, Row::kRowWidth, r * 27 + 25});
    Add(&rows_[r]);
  }
  const int32_t x[3] = {Row::kNameX - 2, Row::kAddressX - Row::kColumnGap, Row::kWakeX - Row::kColumnGap};
  for (int32_t k = 0; k < 3; ++k) {
    columns_[k].OnSetColor(Colors::MenuBgColor);
    // The lines are 2 wide and 214 high, that is 8 * 27 - 2, ending at the bottom of the last
    // band.
    columns_[k].OnSetBounds({x[k], 0, x[k] + 2, 214});
    Add(&columns_[k]);
  }
}

void MediaServerList::Refresh() { MediaSetupList::Refresh(); }

int32_t MediaServerList::GetItemsNum() {
  Media::MediaWrapper* bridge = MediaBridge();
  if (!bridge) return 0;
  // The list is fetched from the bridge before it is counted.
  bridge->GetMediaServerList();
  return bridge->GetMediaServerCount();
}

// Toggles the server's registration, then sets the mark from the bridge's state.
void MediaServerList::DoOnActivateOption(kv::Object* /*sender*/) {
  auto* row = kv::Cast<MediaServerListItem>(GetFocusedRow());
  Media::MediaWrapper* bridge = MediaBridge();
  if (!row || !bridge) return;
  if (row->IsChecked)
    bridge->UnRegisterMediaServer(row->ItemIndex);
  else
    bridge->RegisterMediaServer(row->ItemIndex);
  // The bridge keeps at most eight: a refused registration stays unchecked.
  Media::MediaServer* server = bridge->GetMediaServer(row->ItemIndex);
  row->OnSetIsChecked(server && server->Registered);
}

MediaControllerListItem::MediaControllerListItem() {
  // The row has a fixed size of 420 by 30; the MAC address column is added after the check box.
  OnSetBounds({0, 0, 420, 30});
  OnSetTextAlignH(0);
  TextView().OnSetEllipsis(true);
  OnSetFocused_BackgroundBitmap(Resources::LoadResource(Bitmaps::WiFiScanButtonFocus));
  mac_.OnSetFont(Resources::LoadResource(Fonts::MediumFont));
  mac_.OnSetEllipsis(true);
  AddColumn(check_);
  AddColumn(mac_, true);
  OnSetIsChecked(false);
}

void MediaControllerListItem::Refresh() {
  ListItem::Refresh();
  const int32_t h = Bounds().H();
  // Layout: check box at 8, name from 36 to 196, MAC address from 200 to the row's end.
  check_.OnSetBounds(kv::Rect{0, 0, 20, 20}.MoveTo({8, (h - 20) / 2}));
  TextView().OnSetBounds({36, 0, 196, h});
  mac_.OnSetBounds({200, 0, std::max(200, Bounds().W()), h});
}

void MediaControllerListItem::OnSetIsChecked(bool on) {
  IsChecked = on;
  check_.OnSetBitmap(Resources::LoadResource(on ? Bitmaps::CheckBoxCheck : Bitmaps::CheckBox));
  InvalidateView();
}

void MediaControllerListItem::OnSetMacAddr(const kv::String& mac) {
  MacAddr = mac;
  mac_.OnSetString(mac);
  InvalidateView();
}

void MediaControllerListItem::SetData(kv::Object* data) {
  ListItem::SetData(data);
  auto* c = kv::Cast<MediaControllerCourier>(data);
  if (!c) return;
  // A controller without a MAC address shows the default address text.
  OnSetMacAddr(c->MacAddress.Empty() ? kv::LoadString(DEFAULT_ADDRESS) : c->MacAddress);
  OnSetIsChecked(c->IsChecked);
}

kv::Object* MediaControllerListItem::GetData(kv::Object* data) {
  auto* c = kv::Cast<MediaControllerCourier>(data);
  if (!c) c = kv::New<MediaControllerCourier>();
  ListItem::GetData(c);
  c->MacAddress = MacAddr;
  c->IsChecked = IsChecked;
  return c;
}

MediaControllerList::MediaControllerList() {
  MaxRows = 8;
  ItemClass = &MediaControllerListItem::StaticClass();
  OnActivateOption = kv::MakeSlot(this, &MediaControllerList::DoOnActivateOption);
}

int32_t MediaControllerList::GetItemsNum() {
  Media::MediaWrapper* bridge = MediaBridge();
  if (!bridge) return 0;
  // Each count asks the bridge for a fresh controller list first.
  bridge->RequestMediaControllorList();
  const int32_t n = bridge->GetMediaControllorCount();
  kv::Log("ListForm::MediaControllerList: " + std::to_string(n) + " controllers");
  return n;
}

// Counts allowed controllers. The example: three rows shown, two of them checked, plus four
// allowed controllers out of view, gives 6.
int32_t MediaControllerList::GetCheckedNumber() {
  // The rows' marks, and the bridge's flags of the controllers scrolled out
  // of view, so that scrolling cannot pass the limit.
  std::vector<bool> shown(static_cast<size_t>(std::max(0, DataSource ? DataSource->Num : 0)), false);
  int32_t n = 0;
  for (Forms::Ctrl* ctrl : GetRows())
    if (auto* row = kv::Cast<MediaControllerListItem>(ctrl)) {
      if (row->ItemIndex >= 0 && static_cast<size_t>(row->ItemIndex) < shown.size())
        shown[static_cast<size_t>(row->ItemIndex)] = true;
      // Shown rows count by their marks, which may differ from the bridge's flags.
      if (row->IsChecked) ++n;
    }
  Media::MediaWrapper* bridge = MediaBridge();
  for (size_t i = 0; bridge && i < shown.size(); ++i)
    if (Media::MediaControllor* r = bridge->GetMediaControllor(static_cast<int32_t>(i)); r && !shown[i] && r->Allowed)
      ++n;
  return n;
}

// Unchecking is always allowed; a new check is refused once kMaxAllowedControllers are allowed.
void MediaControllerList::DoOnActivateOption(kv::Object* /*sender*/) {
  auto* row = kv::Cast<MediaControllerListItem>(GetFocusedRow());
  if (!row) return;
  if (row->IsChecked) {
    row->OnSetIsChecked(false);
    return;
  }
  if (GetCheckedNumber() >= kMaxAllowedControllers) {
    kv::Log("ListForm::MediaControllerList: 8 controllers are allowed already");
    return;
  }
  row->OnSetIsChecked(true);
}

}  // namespace ListForm
