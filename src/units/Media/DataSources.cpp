/*
 * Implements the media list sources declared in the header. Folders are read from the media
 * service in pages that arrive later. The medium and controller lists instead fetch one page at
 * once on first use. A folder read looks through the held DataItemList chain by range. On a miss
 * it returns the shared loading item and issues one PslMediaRequestBrowse; the answering page
 * comes back through AppendList, which orders it, trims the count, ends the wait and notifies
 * observers. Playlist sources forward count, item, seek, insert and remove to a service playlist
 * that Initialize creates.
 */
#include "units/Media/DataSources.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/psl/psl.h"
#include "runtime/panic.h"
#include "runtime/path_text.h"
#include "runtime/slot.h"
#include "runtime/trace.h"
#include "strings/Media.h"
#include "units/Media/MediaEvents.h"
#include "units/Media/MediaItem.h"
#include "units/Media/MediaWrapper.h"
#include "units/Bitmaps/Bitmaps.h"
#include "units/Resources/Resources.h"

KV_REGISTER_CLASS(Media::DataItemList);
KV_REGISTER_CLASS(Media::DataSource);
KV_REGISTER_CLASS(Media::ContainerDataSource);
KV_REGISTER_CLASS(Media::VideoContainerDataSource);
KV_REGISTER_CLASS(Media::PictureContainerDataSource);
KV_REGISTER_CLASS(Media::MusicContainerDataSource);
KV_REGISTER_CLASS(Media::RootDataSource);
KV_REGISTER_CLASS(Media::MediumTopDataSource);
KV_REGISTER_CLASS(Media::MediaControllorDataSource);
KV_REGISTER_CLASS(Media::MediaTopDataSource);
KV_REGISTER_CLASS(Media::MediaPlaylistDataSource);
KV_REGISTER_CLASS(Media::VideoPlaylistDataSource);
KV_REGISTER_CLASS(Media::MusicPlaylistDataSource);
KV_REGISTER_CLASS(Media::PicturePlaylistDataSource);

namespace {

// The placeholder answered for any folder entry whose page has not arrived yet; one shared
// instance is reached through the MediaLoadingDataItem auto object below.
class LoadingItem : public Media::DataItem {
  KV_CLASS(Media, LoadingItem, Media::DataItem)
 public:
  LoadingItem() {
    Bitmap = Resources::LoadResource(Resources::DefaultBitmap);
    Caption = kv::GetVariantOfString(Media::LOADING_CAPTION);
  }
};

// Its bitmap is the default background resource rather than a picture from the service, and its
// PictureState starts at 1 instead of the default.
class EndPictureItem : public Media::PictureDataItem {
  KV_CLASS(Media, EndPictureItem, Media::PictureDataItem)
 public:
  EndPictureItem() {
    Bitmap = Resources::LoadResource(Media::DefaultBackground);
    PictureState = 1;
  }
};

// Shortcut to the application's MediaWrapper auto object, which receives the posted empty page and
// reports whether DLNA is enabled.
Media::MediaWrapper* Bridge() { return kv::GetAutoObject<Media::MediaWrapper>(MainApp::MediaWrapper); }

}  // namespace

// Each placeholder is one object reached by name through kv::GetAutoObject, so every missing entry
// of every folder answers the same loading item.
KV_AUTO_OBJECT(Media, MediaLoadingDataItem, LoadingItem)
KV_AUTO_OBJECT(Media, MediaEndPictureDataItem, EndPictureItem)

namespace Media {

// --- Pages ---------------------------------------------------------------------------------------

DataItemList::~DataItemList() {
  // A page made here rather than by the service, such as the empty folder's page or a medium list
  // whose fetch failed, has Handle 0 and frees nothing.
  if (Handle) PslMediaDeleteObjectList(globalPsl, Handle);
}

// Items are built lazily: on the first read of entry i the service converts entry i of list
// Handle, with Owner passed along, and the result is cached in items_, so later reads of that
// entry return the same object.
DataItem* DataItemList::GetObjectAt(int32_t i) {
  if (i < 0 || i >= Count) {
    kv::Log("Media::DataItemList: entry " + std::to_string(i) + " is outside the page of " + std::to_string(Count));
    return nullptr;
  }
  while (items_.size() < static_cast<size_t>(Count)) items_.push_back(nullptr);
  if (DataItem* kept = items_[static_cast<size_t>(i)]) return kept;
  PslObject out = nullptr;
  const int32_t status = PslMediaConvertObject(globalPsl, Handle, i, Owner.get(), &out);
  // The returned object is checked by class, so anything that is not a DataItem counts as a
  // failure.
  auto* item = kv::Cast<DataItem>(static_cast<kv::Object*>(out));
  // A failed conversion is not cached, so the next read of that entry asks the service again.
  if (status != PSL_OK || !item) {
    kv::Log("Media::DataItemList: the service made no item of entry " + std::to_string(i));
    return nullptr;
  }
  items_.set(static_cast<size_t>(i), item);
  return item;
}

// --- Folders --------------------------------------------------------------------------------------

ContainerDataSource::ContainerDataSource() { Type = 2; }

// Null when Parent is unset or is not a ContainerDataItem; GetItemAtAbsolute then sizes its
// request as a block without paging.
ContainerDataItem* ContainerDataSource::FolderItem() const { return kv::Cast<ContainerDataItem>(Parent.get()); }

// Pages are discarded before observers hear of the change, so their rereads go back to the
// service.
void ContainerDataSource::OnSetChanged(bool value) {
  if (value) DropPages();
  ListWidgets::DataSource::OnSetChanged(value);
}

// Count returns to -1, meaning not yet known, so OnGetCount takes it again from the folder item.
// The outstanding request is forgotten, so a page still on its way is not taken as the answer to
// it when it arrives.
void ContainerDataSource::DropPages() {
  FirstList = nullptr;
  Loading = false;
  EmptyPosted = false;
  requestStart_ = -1;
  Count = -1;
}

// Count is copied from the folder item only while unknown; with no folder item it stays -1 and the
// base class answers.
int32_t ContainerDataSource::OnGetCount() {
  if (Count == -1)
    if (ContainerDataItem* folder = FolderItem()) Count = folder->Count;
  return ListWidgets::DataSource::OnGetCount();
}

// A sum over the held pages; pages can leave gaps between them, so this is not the highest loaded
// index.
int32_t ContainerDataSource::LoadedCount() const {
  int32_t n = 0;
  for (DataItemList* p = FirstList.get(); p; p = p->NextList.get()) n += p->Count;
  return n;
}

// n indexes the whole folder. A held page whose range covers n answers it and UID is stamped with
// n. Otherwise the loading item is returned and, unless a request is already outstanding, the page
// around n is requested.
DataItem* ContainerDataSource::GetItemAtAbsolute(int32_t n) {
  const int32_t count = OnGetCount();
  if (count < 1) {
    // An empty folder answers its (empty) page once, posted, not from inside the read.
    if (!EmptyPosted) {
      // The flag is set before posting, so repeated reads of an empty folder post only one empty
      // page until DropPages clears it.
      EmptyPosted = true;
      kv::Trace("%s%i", {kv::LoadString(T_EMPTY_FOLDER), static_cast<int32_t>(MediaType)});
      kv::PostSignal(kv::MakeSlot(this, &ContainerDataSource::PostEmptyPage));
    }
    return nullptr;
  }
  if (n < 0 || n >= count) {
    kv::Log("Media::ContainerDataSource: item " + std::to_string(n) + " is outside the folder of " +
            std::to_string(count));
    return nullptr;
  }
  // The first page in Start order whose range covers n answers; the item's index within the page
  // is n minus the page's Start.
  for (DataItemList* p = FirstList.get(); p; p = p->NextList.get())
    if (n >= p->Start && n < p->Start + p->Count) {
      DataItem* item = p->GetObjectAt(n - p->Start);
      if (item) item->UID = n;
      return item;
    }
  auto* loading = kv::GetAutoObject<DataItem>(MediaLoadingDataItem);
  // At most one request per folder is outstanding: while Loading, misses only return the
  // placeholder until AppendList takes the answer and notifies observers.
  if (Loading) return loading;
  int32_t start = 0;
  int32_t length = 0;
  ContainerDataItem* folder = FolderItem();
  // With paging, the request is the 256-item page aligned on a multiple of kPageItems; otherwise
  // it is a 65536-item block. A folder smaller than one unit is fetched whole from 0. E.g. count
  // 1000 and n 700 with paging gives start 512 and length 256; count 200 gives start 0 and length
  // 200.
  if (folder && folder->SupportsPaging) {
    if (count < kPageItems) {
      length = count;
    } else {
      start = n / kPageItems * kPageItems;
      length = kPageItems;
    }
  } else if (count < kBlockItems) {
    length = count;
  } else {
    start = n / kBlockItems * kBlockItems;
    length = kBlockItems;
  }
  kv::Trace("%s%*%e%i%i", {kv::LoadString(T_REQUEST_BROWSE), kv::String(), static_cast<int32_t>(MediaType), start,
                             length});
  // Remembered so AppendList can tell the answer to this request from other pages, and how many
  // entries it was meant to hold.
  requestStart_ = start;
  requestLength_ = length;
  const int32_t status = PslMediaRequestBrowse(globalPsl, this, MediaType, start, length);
  // On failure Loading stays false, so the next miss tries the request again.
  if (status != PSL_OK) {
    kv::LogFailedCall("PslMediaRequestBrowse", status);
    return loading;
  }
  Loading = true;
  return loading;
}

// Builds a zero-entry page with no service handle, starting at 0, and hands it to the bridge
// wrapped in the same event type a service page travels in.
void ContainerDataSource::PostEmptyPage(kv::Object* /*sender*/) {
  auto* page = kv::New<DataItemList>();
  page->Count = 0;
  page->Owner = this;
  Bridge()->HandleEvent(kv::New<DataItemListEvent>()->Initialize(page));
}

// Adopts the page and shrinks the count when the answer to our own request came back short. It
// then inserts the page in Start order, drops filled pages at or past the count, renumbers
// Position, ends the wait if this was the asked page, and notifies observers.
void ContainerDataSource::AppendList(DataItemList* page) {
  if (!page) return;
  page->Owner = this;
  const int32_t announced = OnGetCount();
  // A page shorter than asked ends the folder there: what lies beyond goes.
  const bool asked = page->Start == requestStart_;
  // E.g. announced 1000, request start 768 with length 256, page Count 100: 768 + 100 = 868 is
  // below 1000, so Count becomes 868. A page of 232 reaches exactly 1000 and leaves Count alone.
  if (asked && page->Count < requestLength_ && page->Start + page->Count < announced) {
    kv::Log("Media::ContainerDataSource: the folder holds " + std::to_string(page->Start + page->Count) +
            " items, not " + std::to_string(announced));
    Count = page->Start + page->Count;
  }
  // In order of the pages' starts; a page already held for that start is replaced.
  kv::Member<DataItemList>* link = &FirstList;
  while (*link && (*link)->Start < page->Start) link = &(*link)->NextList;
  // When a page with the same Start is held, the new page takes over that page's successor, which
  // unlinks the old page; otherwise it goes in front of the first page starting later.
  if (*link && (*link)->Start == page->Start) page->NextList = (*link)->NextList;
  else page->NextList = link->get();
  *link = page;
  // Pages beyond the end are dropped.
  for (kv::Member<DataItemList>* l = &FirstList; *l;) {
    // Only pages that hold entries are dropped. The empty folder's page, Start 0 and Count 0,
    // stays even when Count is 0, and Count -1 (unknown) keeps every page.
    if (Count >= 0 && (*l)->Start >= Count && (*l)->Count > 0) {
      *l = (*l)->NextList.get();
      continue;
    }
    l = &(*l)->NextList;
  }
  int32_t position = 0;
  // Position is the page's rank in the chain, 0 for the first.
  for (DataItemList* p = FirstList.get(); p; p = p->NextList.get()) p->Position = position++;
  // Only the asked page ends the wait; a page that was not asked for, e.g. one arriving after
  // DropPages, leaves a newer request pending.
  if (asked) {
    requestStart_ = -1;
    Loading = false;
  }
  Notify();
}

// Used while the service converts entries. When kv::NewObjectIndirect gives nothing of
// ContainerDataItem's class, a plain ContainerDataItem is made instead; group ties the item back
// to this source.
DataItem* ContainerDataSource::CreateContainer(const kv::String& uri, const kv::String& title, uint32_t handle,
                                               int32_t count, bool canRecursiveScan, bool supportsPaging) {
  auto* item = kv::Cast<ContainerDataItem>(kv::NewObjectIndirect(ContainerItemClass));
  if (!item) item = kv::New<ContainerDataItem>();
  item->Uri = uri;
  item->Title = title;
  item->Caption = title;
  item->Handle = handle;
  item->Count = count;
  item->CanRecursiveScan = canRecursiveScan;
  item->SupportsPaging = supportsPaging;
  item->group = this;
  return item;
}

DataItem* ContainerDataSource::CreateItem(const kv::String& uri, const kv::String& title, uint32_t handle) {
  auto* item = kv::Cast<DataItem>(kv::NewObjectIndirect(ItemClass));
  if (!item) item = kv::New<MediaDataItem>();
  item->Uri = uri;
  item->Title = title;
  item->Caption = title;
  item->Handle = handle;
  item->group = this;
  return item;
}

VideoContainerDataSource::VideoContainerDataSource() {
  // MediaType is the number passed to the service with each browse request: 3 here, 2 for
  // pictures, 1 for music.
  MediaType = 3;
  ItemClass = &VideoDataItem::StaticClass();
  ContainerItemClass = &VideoContainerDataItem::StaticClass();
}

PictureContainerDataSource::PictureContainerDataSource() {
  MediaType = 2;
  ItemClass = &PictureDataItem::StaticClass();
  ContainerItemClass = &PictureContainerDataItem::StaticClass();
}

MusicContainerDataSource::MusicContainerDataSource() {
  MediaType = 1;
  ItemClass = &MusicDataItem::StaticClass();
  ContainerItemClass = &MusicContainerDataItem::StaticClass();
}

// --- Roots ------------------------------------------------------------------------------------------

RootDataSource::RootDataSource() {
  // Count is preset, so OnGetCount never takes it from a folder item, and a miss requests the
  // single block from 0 of length 65536.
  Count = kBlockItems;
  ItemClass = &RootDataItem::StaticClass();
  ContainerItemClass = nullptr;
}

RootDataItem* RootDataSource::CreateRootItem(const kv::Class* cls) {
  return kv::Cast<RootDataItem>(cls ? kv::NewObjectIndirect(cls) : nullptr);
}

RootDataItem* RootDataSource::CreateRoot(const kv::Class* cls, const kv::String& uri, const kv::String& title,
                                         uint32_t handle, int32_t count, bool canRecursiveScan,
                                         const kv::String& ipAddr) {
  RootDataItem* item = CreateRootItem(cls);
  if (!item) {
    kv::Log("Media::RootDataSource: no root item of class " + std::string(cls ? cls->name : "(null)"));
    return nullptr;
  }
  item->Uri = uri;
  item->Title = title;
  item->Caption = title;
  item->Handle = handle;
  item->Count = count;
  item->CanRecursiveScan = canRecursiveScan;
  item->group = this;
  item->IpAddr = ipAddr;
  // An item class that sets its own DataSourceClass keeps it; otherwise the source's
  // ItemDataSourceClass is used.
  if (!item->DataSourceClass) item->DataSourceClass = ItemDataSourceClass;
  return item;
}

MediumTopDataSource::MediumTopDataSource() = default;

RootDataItem* MediumTopDataSource::CreateRootItem(const kv::Class* cls) {
  // The medium list shows the Top variant of each of these three root classes, so the same service
  // class number makes a different item here than in other root sources.
  if (cls == &OpticalRootDataItem::StaticClass()) cls = &OpticalTopDataItem::StaticClass();
  else if (cls == &UsbRootDataItem::StaticClass()) cls = &UsbTopDataItem::StaticClass();
  else if (cls == &ServerRootDataItem::StaticClass()) cls = &ServerTopDataItem::StaticClass();
  return RootDataSource::CreateRootItem(cls);
}

// Fetched once: a single service list for all media, clamped so that a negative count reads as
// empty, and left empty when the call fails. The DLNA flag is sampled at the same time.
DataItemList* MediumTopDataSource::OnGetFirstList() {
  if (!FirstList) {
    auto* list = kv::New<DataItemList>();
    list->Count = 0;
    list->Owner = this;
    PslPage page{0, 0};
    const int32_t status = PslMediaGetMediumList(globalPsl, 0, &page);
    if (status != PSL_OK) {
      kv::LogFailedCall("PslMediaGetMediumList", status);
    } else {
      list->Handle = page.handle;
      list->Count = std::max(page.count, 0);
    }
    DlnaEnabled = Bridge()->IsDlnaEnabled();
    FirstList = list;
  }
  return FirstList.get();
}

void MediumTopDataSource::OnSetChanged(bool value) {
  // Dropping the page makes the next count or read fetch the list again.
  if (value) FirstList = nullptr;
  ListWidgets::DataSource::OnSetChanged(value);
}

// The count is the page's own, so a failed fetch shows 0 items rather than the preset block size.
int32_t MediumTopDataSource::OnGetCount() { return OnGetFirstList()->Count; }

DataItem* MediumTopDataSource::GetItemAtAbsolute(int32_t n) {
  DataItemList* list = OnGetFirstList();
  if (n < 0 || n >= list->Count) return nullptr;
  DataItem* item = list->GetObjectAt(n);
  if (item) item->UID = n;
  return item;
}

MediaControllorDataSource::MediaControllorDataSource() {
  ItemClass = &DmcRootDataItem::StaticClass();
  Count = 0;
}

// Built like the medium list, but asks for the controller roots and samples no DLNA flag.
DataItemList* MediaControllorDataSource::OnGetFirstList() {
  if (!FirstList) {
    auto* list = kv::New<DataItemList>();
    list->Count = 0;
    list->Owner = this;
    PslPage page{0, 0};
    const int32_t status = PslMediaGetMediumList(globalPsl, PSL_ROOT_CONTROLLER, &page);
    if (status != PSL_OK) {
      kv::LogFailedCall("PslMediaGetMediumList", status);
    } else {
      list->Handle = page.handle;
      list->Count = std::max(page.count, 0);
    }
    FirstList = list;
  }
  return FirstList.get();
}

void MediaControllorDataSource::OnSetChanged(bool value) {
  if (value) FirstList = nullptr;
  ListWidgets::DataSource::OnSetChanged(value);
}

int32_t MediaControllorDataSource::OnGetCount() { return OnGetFirstList()->Count; }

// --- A medium's top list ---------------------------------------------------------------------------

MediaTopDataSource::MediaTopDataSource() {
  // Holds a reference, so the loop sets up the three member items in place.
  struct Entry {
    MediaTopDataItem& item;
    int32_t uid;
    const kv::Class* source;
    kv::MultiTextId caption;
  };
  // The UIDs 1, 2 and 3 are what ItemIsVisible switches on, and they match rows 0, 1 and 2 of the
  // availability record.
  for (const Entry& e : {Entry{Music, 1, &MusicContainerDataSource::StaticClass(), TOP_MUSIC},
                         Entry{Picture, 2, &PictureContainerDataSource::StaticClass(), TOP_PICTURES},
                         Entry{Video, 3, &VideoContainerDataSource::StaticClass(), TOP_VIDEO}}) {
    e.item.UID = e.uid;
    e.item.DataSourceClass = e.source;
    e.item.Bitmap = Resources::LoadResource(Resources::DefaultBitmap);
    e.item.Caption = kv::GetVariantOfString(e.caption);
    e.item.group = this;
  }
  // A fixed chain starting at Music, so the rows come in the order music, pictures, video.
  Music.Next = &Picture;
  Picture.Next = &Video;
  First = &Music;
}

// Each call queries the service for the medium held in Parent, so a kind is shown only while it
// has at least one entry; any failure, or an unknown UID, hides the row.
bool MediaTopDataSource::ItemIsVisible(ListWidgets::DataItem* item) {
  auto* root = kv::Cast<DataItem>(Parent.get());
  if (!item || !root) return false;
  PslMediaAvailability record{};
  const int32_t status = PslMediaGetAvailabilityPerMedium(globalPsl, root, &record);
  if (status != PSL_OK) {
    kv::LogFailedCall("PslMediaGetAvailabilityPerMedium", status);
    return false;
  }
  // True when any of the first n counters in row k is positive.
  auto any = [&](int k, int n) {
    for (int i = 0; i < n; ++i)
      if (record.counts[k][i] > 0) return true;
    return false;
  };
  switch (item->UID) {
    case 1:
      return any(0, 4);
    case 2:
      return any(1, 4);
    case 3:
      return any(2, 4);
    default:
      return false;
  }
}

// --- Playlists ---------------------------------------------------------------------------------------

MediaPlaylistDataSource::~MediaPlaylistDataSource() {
  if (Handle) PslMediaPlaylistDestroy(globalPsl, Handle, Kind, PlaylistMode);
}

// The mode is fixed for the life of the source: setting a second one panics.
void MediaPlaylistDataSource::OnSetPlaylistMode(uint16_t mode) {
  if (PlaylistMode != 0) kv::Panic("Media::MediaPlaylistDataSource: the playlist mode is set once");
  PlaylistMode = mode;
}

void MediaPlaylistDataSource::Initialize(uint16_t mode, DataItem* item, ListWidgets::DataSource* source) {
  // Going through OnSetPlaylistMode enforces the set-once rule, while repeating the current mode
  // passes.
  if (mode != PlaylistMode) OnSetPlaylistMode(mode);
  if (mode >= 6) kv::Panic("Media::MediaPlaylistDataSource: no playlist mode above 5");
  if ((mode == 1 || mode == 2) && item) kv::Panic("Media::MediaPlaylistDataSource: modes 1 and 2 take no item");
  if ((mode == 3 || mode == 5) && !kv::Cast<ContainerDataItem>(item))
    kv::Panic("Media::MediaPlaylistDataSource: modes 3 and 5 take a container item");
  if (mode == 4 && !kv::Cast<MediaDataItem>(item)) kv::Panic("Media::MediaPlaylistDataSource: mode 4 takes a media item");
  // Mode 1 gives Type 1, whose reads the base class answers; every other mode gives Type 2, whose
  // reads go to the service playlist.
  Type = mode == 1 ? 1 : 2;
  const int32_t status = PslMediaPlaylistCreate(globalPsl, Kind, mode, item, source, &Handle);
  if (status != PSL_OK) kv::LogFailedCall("PslMediaPlaylistCreate", status);
}

// Asked afresh on every call; count starts at 0 and negatives clamp to 0, so a failed query reads
// as an empty list.
int32_t MediaPlaylistDataSource::OnGetCount() {
  if (Type != 2) return ListWidgets::DataSource::OnGetCount();
  int32_t count = 0;
  const int32_t status = PslMediaPlaylistCount(globalPsl, Handle, Kind, PlaylistMode, &count);
  if (status != PSL_OK) kv::LogFailedCall("PslMediaPlaylistCount", status);
  Count = std::max(count, 0);
  return Count;
}

// Items are rebuilt on every read, with UID holding the position in the playlist.
DataItem* MediaPlaylistDataSource::NewItem(int32_t uid, const std::string& uri) {
  auto* item = kv::Cast<DataItem>(kv::NewObjectIndirect(ItemClass));
  if (!item) item = kv::New<MediaDataItem>();
  item->UID = uid;
  item->Uri = kv::PathFromBytes(uri);  // a file name keeps its bytes, also those that are no UTF-8
  item->group = this;
  return item;
}

ListWidgets::DataItem* MediaPlaylistDataSource::GetItemAtAbsolute(int32_t n) {
  // The index is checked against a freshly queried count.
  if (n < 0 || n >= OnGetCount()) return nullptr;
  if (Type != 2) return ListWidgets::DataSource::GetItemAtAbsolute(n);
  std::string uri;
  const int32_t status = PslMediaPlaylistGetItemAt(globalPsl, Handle, Kind, PlaylistMode, n, &uri);
  if (status != PSL_OK) {
    kv::LogFailedCall("PslMediaPlaylistGetItemAt", status);
    return nullptr;
  }
  return NewItem(n, uri);
}

ListWidgets::DataItem* MediaPlaylistDataSource::OnGetCurrent() {
  if (Type != 2) return ListWidgets::DataSource::OnGetCurrent();
  std::string uri;
  int32_t index = -1;
  const int32_t status = PslMediaPlaylistCurrent(globalPsl, Handle, Kind, PlaylistMode, &uri, &index);
  // A negative index means there is no current item.
  if (status != PSL_OK || index < 0) return nullptr;
  // Kept in Current so the object returned stays held after this call.
  Current = NewItem(index, uri);
  return Current.get();
}

void MediaPlaylistDataSource::OnSetCurrent(ListWidgets::DataItem* item) {
  const int32_t count = OnGetCount();
  if (count < 1 || !item) return;
  if (item->UID >= count) {
    // The service's list shrank under the caller: the last item is taken.
    kv::Log("Media::MediaPlaylistDataSource: item " + std::to_string(item->UID) + " is beyond the playlist of " +
            std::to_string(count));
  }
  if (Type != 2) {
    ListWidgets::DataSource::OnSetCurrent(item);
    return;
  }
  // E.g. count 5 and UID 9: the mismatch is logged above, then entry 4 is sought.
  const int32_t n = std::clamp(item->UID, 0, count - 1);
  std::string uri;
  const int32_t status = PslMediaPlaylistSeek(globalPsl, Handle, Kind, PlaylistMode, n, &uri);
  if (status != PSL_OK) kv::LogFailedCall("PslMediaPlaylistSeek", status);
  // The current item passed on is rebuilt from the uri the seek returned, not taken from the
  // caller's item.
  ListWidgets::DataSource::OnSetCurrent(NewItem(n, uri));
}

void MediaPlaylistDataSource::Insert(ListWidgets::DataItem* item, bool flag, ListWidgets::DataItem* reference) {
  // Folders are refused before anything changes.
  if (kv::Cast<ContainerDataItem>(item)) kv::Panic("Media::MediaPlaylistDataSource: a folder is no playlist item");
  if (Type != 2) ListWidgets::DataSource::Insert(item, flag, reference);
  const int32_t status = PslMediaPlaylistAdd(globalPsl, Handle, Kind, PlaylistMode, item);
  if (status != PSL_OK) kv::LogFailedCall("PslMediaPlaylistAdd", status);
  if (item) item->group = this;
}

void MediaPlaylistDataSource::Remove(ListWidgets::DataItem* item) {
  const int32_t status = PslMediaPlaylistRemove(globalPsl, Handle, Kind, PlaylistMode, item);
  if (status != PSL_OK) kv::LogFailedCall("PslMediaPlaylistRemove", status);
  if (Type != 2) ListWidgets::DataSource::Remove(item);
  // The item is detached from this source after removal.
  if (item) item->group = nullptr;
}

VideoPlaylistDataSource::VideoPlaylistDataSource() {
  // Kind selects the service playlist family, and ItemClass selects the class NewItem makes.
  Kind = PSL_KIND_VIDEO;
  ItemClass = &VideoDataItem::StaticClass();
}
MusicPlaylistDataSource::MusicPlaylistDataSource() {
  Kind = PSL_KIND_MUSIC;
  ItemClass = &MusicDataItem::StaticClass();
}
PicturePlaylistDataSource::PicturePlaylistDataSource() {
  Kind = PSL_KIND_PICTURE;
  ItemClass = &PictureDataItem::StaticClass();
}

}  // namespace Media
