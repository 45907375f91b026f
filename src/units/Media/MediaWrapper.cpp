/*
 * Connects the app's media screens to the platform media service: it turns service events into app
 * events, keeps the set of browsable sources and the registered servers, and holds two separate
 * folder stacks, one for the main browser and one for background music. Each stack is a chain of
 * ContainerDataSource objects linked through Child and tracked by root, current, deepest and
 * newest pointers. Browsing deeper appends a source under the deepest one, and going back cuts the
 * last link. Pages that arrive through HandleEvent are kept only while their source is still on
 * one of the stacks. Playback builds a playlist of the class chosen from MediaFilter, hands its
 * handle to the service, then sends navigation commands.
 */
#include "units/Media/MediaWrapper.h"

#include <sys/stat.h>

#include <string>
#include <vector>

#include "platform/psl/psl.h"
#include "platform/xpm/xpm.h"
#include "platform/xpm/xpm_settings.h"
#include "runtime/panic.h"
#include "runtime/path_text.h"
#include "runtime/ref.h"
#include "runtime/text.h"
#include "runtime/trace.h"
#include "strings/Media.h"
#include "units/Core/Event.h"
#include "units/Core/Group.h"
#include "units/Core/SetReads.h"
#include "units/Events/DMRStatusEvent.h"
#include "units/Events/StatusEvent.h"
#include "units/Media/MediaEvents.h"
#include "units/Overlay/PlaybackInfo.h"
#include "units/Wrapper/Wrapper.h"

namespace Media {

KV_REGISTER_CLASS(Media::MediaWrapper);

namespace {

// Upper bound on the registered_ set, checked by RegisterMediaServer before it appends a copy.
constexpr int32_t kMaxRegistered = 8;

// 2: the same Uri; 1: `wanted` found in it as whole path components (what
// follows it is the end or a "/"); 0: neither.
int32_t UriMatch(const kv::String& uri, const kv::String& wanted) {
  // An empty `wanted` never matches, so callers that keep the best score find nothing for it.
  if (wanted.Length() == 0) return 0;
  if (kv::CompString(uri, wanted) == 0) return 2;
  // Each hit is tried in turn, and only the character after it is checked. Example: uri
  // "/usb1/music" and wanted "/usb1" differ, the hit is at 0, end is 5 and uri[5] is '/', so the
  // result is 1.
  for (int32_t at = kv::StringFind(uri, wanted, 0); at >= 0; at = kv::StringFind(uri, wanted, at + 1)) {
    const int32_t end = at + wanted.Length();
    if (end == uri.Length() || uri.At(end) == u'/') return 1;
  }
  return 0;
}

// The first cast that succeeds decides, so containers are tested before the media kinds; anything
// else is ITEM_TYPE_NONE, which RecordOf refuses.
uint16_t ItemTypeOf(DataItem* item) {
  if (kv::Cast<ContainerDataItem>(item)) return ITEM_TYPE_FOLDER;
  if (kv::Cast<VideoDataItem>(item)) return ITEM_TYPE_VIDEO;
  if (kv::Cast<PictureDataItem>(item)) return ITEM_TYPE_PICTURE;
  if (kv::Cast<MusicDataItem>(item)) return ITEM_TYPE_MUSIC;
  if (kv::Cast<FlashDataItem>(item)) return ITEM_TYPE_FLASH;
  return ITEM_TYPE_NONE;
}

// Placeholder rows compare equal to the one shared MediaLoadingDataItem object, so RecordOf can
// skip rows that are not loaded yet.
bool IsLoading(DataItem* item) { return item == kv::GetAutoObject<DataItem>(MediaLoadingDataItem); }

std::string Utf8(const kv::String& s) { return s.ToUtf8(); }

}  // namespace

// True when `wanted` is a prefix of `uri` ending at a path step. Example: "/a/b" is within "/a"
// because uri[2] is '/', but "/ab" is not because uri[2] is 'b'.
bool UriWithin(const kv::String& uri, const kv::String& wanted) {
  if (wanted.Length() == 0 || uri.Length() < wanted.Length()) return false;
  if (kv::StringFind(uri, wanted, 0) != 0) return false;
  return uri.Length() == wanted.Length() || uri.At(wanted.Length()) == u'/';
}

bool UriOnRemovedDevice(const kv::String& uri, int32_t code) {
  // Codes outside 242 to 246 give an empty device name, which makes the result false.
  const kv::String device = kv::GetAutoObject<MediaWrapper>(MainApp::MediaWrapper)->ConvertRemovableCode(code);
  return device.Length() > 0 && UriMatch(uri, device) > 0;
}

MediaWrapper::MediaWrapper() {
  registered_.Type = 1;
  sources_.Type = 2;
  controllers_.Count = 0;
}

// --- Lifecycle -----------------------------------------------------------------------------------

void MediaWrapper::PslInitialize(bool dlna, bool renderer, bool access) {
  // A second call after a successful start does nothing, and a failed PslInit leaves every flag as
  // it was so the call can be tried again.
  if (serviceInitialized_) return;
  RegisterExports();
  const int32_t result = PslInit(globalPsl, this, dlna, renderer, access);
  if (result != PSL_OK) {
    kv::LogFailedCall("PslInit", result);
    return;
  }
  serviceInitialized_ = true;
  rendererEnabled_ = renderer;
  dlnaEnabled_ = dlna;
  // Mode bit 1 is DLNA and bit 2 is the renderer: no DLNA gives 0, DLNA with the renderer gives 3,
  // DLNA alone gives 1. SetEnableDlna derives both flags again from this mode.
  SetEnableDlna(!dlna ? 0 : (renderer ? 3 : 1));
}

void MediaWrapper::PslDeinitialize() {
  // Only a started service is shut down; on failure serviceInitialized_ stays true.
  if (!serviceInitialized_) return;
  const int32_t result = PslDeinit(globalPsl);
  if (result != PSL_OK) {
    kv::LogFailedCall("PslDeinit", result);
    return;
  }
  serviceInitialized_ = false;
}

void MediaWrapper::Initialize(Core::Group* root) {
  if (!root) kv::Panic("Media::MediaWrapper: Initialize without a root");
  Root = root;
  sources_.RootObject = root;
  // The canvas of decoded pictures has the service's fixed picture size and is what
  // GetDecodedPicture returns until Reset drops it.
  decoded_ = kv::New<ServiceCanvas>();
  decoded_->Allocate(PSL_PICTURE_WIDTH, PSL_PICTURE_HEIGHT);
}

void MediaWrapper::Reset() {
  // Reset clears the main browser, the playlists and the decoded canvas but leaves Root and the
  // background-music stack alone; BgmReset clears the latter.
  sources_.OnSetChanged(true);
  rendererActive_ = false;
  curMedium_ = nullptr;
  root_ = current_ = newest_ = deepest_ = nullptr;
  decoded_ = nullptr;
  playlist_ = nullptr;
  customPlaylist_ = nullptr;
  playlistClass_ = nullptr;
}

void MediaWrapper::RequestMediumList() {
  // TheRoot already asks the Wrapper for the root when none is cached; the log only records that
  // it still could not be found.
  if (!Root) Root = TheRoot();
  if (!Root) kv::Log("Media::MediaWrapper: the medium list is asked before the root is known");
}

Core::Group* MediaWrapper::TheRoot() {
  if (!Root) {
    // The root is fetched once and cached in Root, so later calls skip the Wrapper.
    Root = kv::GetAutoObject<Wrapper::Wrapper>(MainApp::Wrapper)->OnGetRoot();
    if (Root) kv::Trace("%s", {kv::LoadString(T_ROOT_TAKEN)});
  }
  return Root.get();
}

void MediaWrapper::Dispatch(Core::Event* event) {
  Core::Group* root = TheRoot();
  if (!root) return;
  // The root offers it to the bridge again first: this time it goes on.
  kv::Object* outer = dispatching_;
  dispatching_ = event;
  root->DispatchEvent(event);
  dispatching_ = outer;
}

// --- Events -------------------------------------------------------------------------------------

void MediaWrapper::Deliver(Core::Event* event) {
  if (!event) return;
  // With a root the event goes out through Broadcast and can come back to HandleEvent that way;
  // without one it is handled here directly.
  if (Core::Group* root = OnGetRoot())
    root->Broadcast(event, 0);
  else
    HandleEvent(event);
}

// Returns the event when it was taken, and null when it is ignored, unknown or the one being
// dispatched, which stops the root's second offer from looping back here.
kv::Object* MediaWrapper::HandleEvent(Core::Event* event) {
  if (!event || event == dispatching_) return nullptr;
  if (!TheRoot()) {
    kv::Log("Media::MediaWrapper: no root to send media events to");
    return nullptr;
  }
  if (auto* status = kv::Cast<Events::StatusEvent>(event)) {
    kv::Trace("%s%i%i%i%i%i", {kv::LoadString(T_STATUS), static_cast<int32_t>(status->Code), status->SubCode0,
                                 status->SubCode1, status->SubCode2, status->SubCode3});
    // Status code 18 with sub-code 4 or 5 makes the source set be read again before the event is
    // passed on.
    if (status->Code == 18 && (status->SubCode0 == 4 || status->SubCode0 == 5)) SourcesChanged();
    Dispatch(event);
    return event;
  }
  if (kv::Cast<ServerEvent>(event)) {
    SourcesChanged();
    Dispatch(event);
    return event;
  }
  if (kv::Cast<NetworkEvent>(event)) {
    // The servers are gone with the network: the list is read again, and the
    // screens see it on the dispatch road (a player of a server leaves).
    sources_.OnSetChanged(true);
    Dispatch(event);
    return event;
  }
  if (auto* list = kv::Cast<DataItemListEvent>(event)) {
    DataItemList* page = list->Page.get();
    auto* source = page ? kv::Cast<ContainerDataSource>(page->Owner.get()) : nullptr;
    // A page whose owner is not a ContainerDataSource, or is no longer linked on either stack, is
    // dropped here.
    if (!source || !OnAStack(source)) {
      // The folder that asked was left: its late page goes.
      kv::Trace("%s", {kv::LoadString(T_PAGE_DROPPED)});
      return event;
    }
    // A page starting at 0, or an empty page, is taken as the first answer to a browse, and only
    // that one sends a DataListUpdateEvent so screens refresh once.
    const bool first = page->Start == 0 || page->Count == 0;
    source->AppendList(page);
    if (first) Dispatch(kv::New<DataListUpdateEvent>());
    return event;
  }
  if (auto* md = kv::Cast<MetadataEvent>(event)) {
    DataItem* item = md->Item.get();
    if (!item) {
      kv::Log("Media::MediaWrapper: a metadata event without its item");
      return event;
    }
    // The record copies the item's fields so the screen gets its own MediaItem; Index holds the
    // item's UID here, unlike RecordOf, where it is the row number.
    auto* record = kv::New<MediaItem>();
    record->Index = item->UID;
    record->Type = ItemTypeOf(item);
    record->Bitmap = item->Bitmap;
    record->Thumb = item->Thumb.get();
    record->Caption = item->Title;
    record->Uri = item->Uri;
    if (auto* media = kv::Cast<MediaDataItem>(item); media && media->Metadata) {
      if (auto* picture = kv::Cast<PictureMetadata>(media->Metadata.get())) {
        // Only the first 'T' of a picture date is replaced by the date separator, and the change
        // is made in the item's own metadata object. Example: a 'T' at index 10 is removed and the
        // separator is inserted at 10.
        const int32_t at = kv::StringFindChar(picture->Date, u'T', 0);
        if (at >= 0)
          picture->Date = kv::StringInsert(kv::StringRemove(picture->Date, at, 1), kv::LoadString(DATE_SEPARATOR), at);
      }
      record->Metadata = media->Metadata.get();
    }
    auto* ready = kv::New<MetadataReadyEvent>();
    ready->Item = record;
    Dispatch(ready);
    return event;
  }
  if (kv::Cast<PictureEvent>(event)) {
    Dispatch(event);
    return event;
  }
  if (auto* dmr = kv::Cast<Events::DMRStatusEvent>(event)) {
    // Renderer events are dropped while the renderer is switched off, but they still count as
    // taken.
    if (!rendererEnabled_) return event;
    kv::Trace("%s%i%i%s", {kv::LoadString(T_DMR_STATUS), static_cast<int32_t>(dmr->Kind),
                             static_cast<int32_t>(dmr->State), dmr->Uri});
    // Fields are copied from the event's item when it has one, then Uri, Title and Caption are
    // overwritten from the event itself, so the title always comes from the event.
    if (auto* item = kv::Cast<DataItem>(dmr->Item.get())) {
      rendererItem_.UID = item->UID;
      rendererItem_.Bitmap = item->Bitmap;
      rendererItem_.ThumbState = item->ThumbState;
      rendererItem_.Uri = item->Uri;
      rendererItem_.Title = item->Title;
      rendererItem_.Caption = item->Caption;
      rendererItem_.Thumb = item->Thumb;
    }
    rendererItem_.Uri = dmr->Uri;
    rendererItem_.Title = dmr->Title;
    rendererItem_.Caption = dmr->Title;
    // From now on GetPlaybackInfo shows the renderer item's caption instead of the playlist
    // entry's title.
    rendererActive_ = true;
    Dispatch(event);
    return event;
  }
  if (auto* dmc = kv::Cast<DmcEvent>(event)) {
    kv::Trace("%s%s%i", {kv::LoadString(T_DMC_EVENT), dmc->Text, static_cast<int32_t>(dmc->Code)});
    // A controller event only marks the controller set for re-reading; it is not dispatched, and
    // it reports null as if unhandled.
    controllers_.OnSetChanged(true);
    return nullptr;
  }
  return nullptr;
}

void MediaWrapper::SourcesChanged() {
  sources_.OnSetChanged(true);
  // What the set can browse now, in the log.
  const int32_t count = sources_.OnGetCount();
  std::string line = "media: " + std::to_string(count) + " source(s)";
  // Entries that are not root items are skipped; server roots are written as "server" and every
  // other root as "USB".
  for (int32_t i = 0; i < count; ++i)
    if (auto* root = kv::Cast<RootDataItem>(sources_.GetItemAtAbsolute(i)))
      line += std::string(i ? "; " : ": ") + (kv::Cast<ServerRootDataItem>(root) ? "server \"" : "USB \"") +
              kv::EscapedText(Utf8(root->Title)) + "\" " + kv::EscapedText(Utf8(root->Uri), kv::kMaxLoggedPath);
  kv::Log(line);
}

bool MediaWrapper::IsOnStack(ContainerDataSource* root, ContainerDataSource* source) const {
  // Walks the Child chain from root; a null root gives false.
  for (ContainerDataSource* s = root; s; s = s->Child.get())
    if (s == source) return true;
  return false;
}

bool MediaWrapper::OnAStack(ContainerDataSource* source) const {
  return IsOnStack(root_.get(), source) || IsOnStack(bgmRoot_.get(), source);
}

// --- Sources and servers ----------------------------------------------------------------------------

int32_t MediaWrapper::GetMediumCount() {
  // The read is noted under the name "MediaSources" before the count is taken, as the other count
  // getters do.
  Core::NoteSetRead("MediaSources");
  return sources_.OnGetCount();
}

MediumDevice* MediaWrapper::GetMedium(int32_t n) {
  auto* root = kv::Cast<DataItem>(sources_.GetItemAtAbsolute(n));
  return root ? ConvertToMedium(root) : nullptr;
}

MediumDevice* MediaWrapper::ConvertToMedium(DataItem* root) {
  auto* record = kv::New<MediumDevice>();
  // Only server and USB roots are marked enabled; any other item, or a null one, gives a
  // MEDIUM_OTHER record, and a null root leaves the caption, UID and Uri unset.
  if (kv::Cast<ServerRootDataItem>(root)) {
    record->Kind = MEDIUM_SERVER;
    record->Enabled = true;
  } else if (kv::Cast<UsbRootDataItem>(root)) {
    record->Kind = MEDIUM_USB;
    record->Enabled = true;
  } else {
    record->Kind = MEDIUM_OTHER;
  }
  if (root) {
    record->Caption = root->Caption;
    record->UID = root->UID;
    record->Uri = root->Uri;
  }
  return record;
}

int32_t MediaWrapper::GetCurMediumType() const { return curMedium_ ? curMedium_->Kind : MEDIUM_NONE; }

MediumDevice* MediaWrapper::GetMediumDetail(const kv::String& uri) {
  const int32_t count = sources_.OnGetCount();
  RootDataItem* found = nullptr;
  int32_t best = 0;
  // Keeps the best UriMatch score, with a strict comparison, so an exact Uri (2) beats a path
  // match (1) and the first of several equal matches wins.
  for (int32_t i = 0; i < count; ++i)
    if (auto* root = kv::Cast<RootDataItem>(sources_.GetItemAtAbsolute(i))) {
      const int32_t m = UriMatch(root->Uri, uri);
      if (m > best) best = m, found = root;
    }
  if (!found) {
    kv::Trace("%s%s", {kv::LoadString(T_NO_MEDIUM), uri});
    return nullptr;
  }
  // Any found root that is not a server is described as a USB medium.
  if (kv::Cast<ServerRootDataItem>(found)) {
    auto* server = kv::New<MediaServer>();
    server->Kind = MEDIUM_SERVER;
    server->IpAddress = found->IpAddr;
    server->MacAddress = found->MacAddress.Length() ? found->MacAddress : kv::LoadString(NO_MAC_ADDRESS);
    server->SupportWoL = found->WakeOnLan ? 1 : 0;
    server->UID = found->UID;
    server->Caption = found->Title;
    server->Uri = found->Uri;
    server->Registered = server->Enabled = true;
    server->Size1 = 1024;
    server->Size2 = 512;
    return server;
  }
  auto* usb = kv::New<UsbMediumDevice>();
  usb->Kind = MEDIUM_USB;
  usb->UID = found->UID;
  usb->Caption = found->Title;
  usb->Uri = found->Uri;
  usb->Size1 = 1024;
  usb->Size2 = 512;
  usb->Flag = usb->Enabled = true;
  usb->Text = kv::LoadString(USB_DEVICE_TEXT);
  return usb;
}

void MediaWrapper::GetMediaServerList() {
  Core::NoteSetRead("MediaSources");
  // Rebuilds the snapshot that GetMediaServer, RegisterMediaServer and UnRegisterMediaServer index
  // into; until it has been built once they refuse every index.
  servers_.clear();
  const int32_t count = sources_.OnGetCount();
  for (int32_t i = 0; i < count; ++i)
    if (auto* server = kv::Cast<ServerRootDataItem>(sources_.GetItemAtAbsolute(i))) servers_.push_back(server);
  serverListBuilt_ = true;
}

int32_t MediaWrapper::GetMediaServerCount() { return static_cast<int32_t>(servers_.size()); }

MediaServer* MediaWrapper::GetMediaServer(int32_t n) {
  if (!serverListBuilt_ || n < 0 || n >= GetMediaServerCount()) return nullptr;
  RootDataItem* root = servers_[static_cast<size_t>(n)];
  auto* record = kv::New<MediaServer>();
  record->Kind = MEDIUM_SERVER;
  record->Enabled = true;
  record->UID = root->UID;
  record->Caption = root->Caption;
  record->Uri = root->Uri;
  record->IpAddress = root->IpAddr;
  record->MacAddress = root->MacAddress;
  record->SupportWoL = root->WakeOnLan ? 1 : 0;
  // A server counts as registered when any registered copy has exactly its Uri (score 2); a path
  // match is not enough.
  for (int32_t i = 0; i < registered_.OnGetCount(); ++i)
    if (auto* r = kv::Cast<DataItem>(registered_.GetItemAtAbsolute(i)); r && UriMatch(r->Uri, root->Uri) == 2)
      record->Registered = true;
  return record;
}

bool MediaWrapper::RegisterMediaServer(int32_t n) {
  if (!serverListBuilt_ || n < 0 || n >= GetMediaServerCount()) return false;
  // Once kMaxRegistered copies exist, further registrations are refused and logged.
  if (GetRegisteredServerCount() >= kMaxRegistered) {
    kv::Log("Media::MediaWrapper: 8 media servers are registered; server " + std::to_string(n) + " is not");
    return false;
  }
  RootDataItem* server = servers_[static_cast<size_t>(n)];
  // The registered set keeps its own copy of the server item, appended after the last entry.
  auto* copy = kv::New<RootDataItem>();
  copy->Caption = server->Caption;
  copy->UID = server->UID;
  copy->Uri = server->Uri;
  copy->Title = server->Title;
  copy->Count = server->Count;
  // The copy names the service's object but does not own it: the server's own item frees it.
  registered_.Insert(copy, false, registered_.OnGetLast());
  return true;
}

bool MediaWrapper::UnRegisterMediaServer(int32_t n) {
  if (!serverListBuilt_ || n < 0 || n >= GetMediaServerCount()) return false;
  const kv::String uri = servers_[static_cast<size_t>(n)]->Uri;
  // Only the first copy with exactly the server's Uri is removed; false when none matches.
  for (int32_t i = 0; i < registered_.OnGetCount(); ++i)
    if (auto* r = kv::Cast<DataItem>(registered_.GetItemAtAbsolute(i)); r && UriMatch(r->Uri, uri) == 2) {
      registered_.Remove(r);
      return true;
    }
  return false;
}

int32_t MediaWrapper::GetRegisteredServerCount() {
  Core::NoteSetRead("MediaSources");
  return registered_.OnGetCount();
}

RootDataItem* MediaWrapper::GetRegisteredMeidaServer(int32_t n) {
  return kv::Cast<RootDataItem>(registered_.GetItemAtAbsolute(n));
}

bool MediaWrapper::RequestWakeOnLan(int32_t uid) {
  const int32_t count = sources_.OnGetCount();
  for (int32_t i = 0; i < count; ++i)
    if (auto* root = kv::Cast<DataItem>(sources_.GetItemAtAbsolute(i)); root && root->UID == uid) {
      kv::Trace("%s%i", {kv::LoadString(T_WAKE_ON_LAN), uid});
      return true;
    }
  return false;
}

// --- Controllers and the renderer ------------------------------------------------------------------

void MediaWrapper::RequestMediaControllorList() { controllers_.OnSetChanged(true); }

int32_t MediaWrapper::GetMediaControllorCount() {
  Core::NoteSetRead("MediaSources");
  return controllers_.OnGetCount();
}

MediaControllor* MediaWrapper::GetMediaControllor(int32_t n) {
  auto* item = kv::Cast<DmcRootDataItem>(controllers_.GetItemAtAbsolute(n));
  if (!item) return nullptr;
  auto* record = kv::New<MediaControllor>();
  record->Enabled = true;
  record->UID = item->UID;
  record->Caption = item->Caption;
  record->IpAddress = item->IpAddr;
  record->MacAddress = item->MacAddress;
  record->Allowed = item->Access != 0;
  kv::Trace("%s%s%b", {kv::LoadString(T_CONTROLLER), record->Caption, record->Allowed});
  return record;
}

void MediaWrapper::RegisterMediaControllor(int32_t n) {
  MediaControllor* c = GetMediaControllor(n);
  // A re-read is asked only when the controller is not yet allowed; otherwise, or for an unknown
  // index, the index is only traced.
  if (c && !c->Allowed)
    controllers_.OnSetChanged(true);
  else
    kv::Trace("%s%i", {kv::LoadString(T_CONTROLLER), n});
}

void MediaWrapper::UnRegisterMediaControllor(int32_t n) {
  MediaControllor* c = GetMediaControllor(n);
  // A re-read is asked only when the controller is currently allowed; otherwise only the index is
  // traced.
  if (c && c->Allowed)
    controllers_.OnSetChanged(true);
  else
    kv::Trace("%s%i", {kv::LoadString(T_CONTROLLER), n});
}

void MediaWrapper::RemoveMediaControllor(int32_t n) {
  kv::Trace("%s%i", {kv::LoadString(T_CONTROLLER), n});
  controllers_.OnSetChanged(true);
}

void MediaWrapper::EnableDlna(int32_t mode) {
  const int32_t result = PslMediaEnableDLNA(globalPsl, mode);
  // A failed call is logged, and the source set is still marked changed below.
  if (result != PSL_OK) kv::LogFailedCall("PslMediaEnableDLNA", result);
  // The service lists servers or not from now on.
  sources_.OnSetChanged(true);
}

void MediaWrapper::SetEnableDlna(int32_t mode) {
  kv::Trace("%s%i", {kv::LoadString(T_SET_ENABLE_DLNA), mode});
  // Bit 1 of the mode sets dlnaEnabled_ and bit 2 sets rendererEnabled_; mode 3 turns on both.
  dlnaEnabled_ = (mode & 1) != 0;
  rendererEnabled_ = (mode & 2) != 0;
  EnableDlna(mode);
}

bool MediaWrapper::IsDmrConfiged() {
  kv::Log("DMR feature is disabled");
  return false;
}

bool MediaWrapper::GetDmrEnable() {
  kv::Log("GetDmrEnable : This API will be obsolete");
  return rendererEnabled_;
}

void MediaWrapper::SetDmrEnable(bool on) {
  // The log line and the change happen only when the value actually changes.
  if (on == rendererEnabled_) return;
  kv::Log("SetDmrEnable : This API will be obsolete");
  rendererEnabled_ = on;
}

kv::String MediaWrapper::GetDmrName() const { return kv::LoadString(DMR_NAME); }

void MediaWrapper::SetMaxDMCVolume(int32_t v) { kv::Log("SetMaxDMCVolume not support yet! " + std::to_string(v)); }

// --- Browsing ------------------------------------------------------------------------------------------

ContainerDataSource* MediaWrapper::NewFolderSource(int32_t mediaType, bool setFilter) {
  ContainerDataSource* source = nullptr;
  uint16_t kind = 0;
  // The media type picks both the source class and the service kind; an unknown type gives null,
  // and MediaFilter stays as it was.
  switch (mediaType) {
    case MEDIA_TYPE_MUSIC:
      source = kv::New<MusicContainerDataSource>();
      kind = PSL_KIND_MUSIC;
      break;
    case MEDIA_TYPE_PICTURE:
      source = kv::New<PictureContainerDataSource>();
      kind = PSL_KIND_PICTURE;
      break;
    case MEDIA_TYPE_VIDEO:
      source = kv::New<VideoContainerDataSource>();
      kind = PSL_KIND_VIDEO;
      break;
    default:
      kv::Trace("%s%i", {kv::LoadString(T_NO_SOURCE_TYPE), mediaType});
      return nullptr;
  }
  // Only the main browser updates MediaFilter, which later picks the playlist class and the kind
  // given to the service; background music passes false so it never changes the main kind.
  if (setFilter) MediaFilter = kind;
  source->RootObject = Root.get();
  source->Loading = false;
  return source;
}

void MediaWrapper::Open(ContainerDataSource* source) {
  // Only traces when the first row is missing.
  if (!source->GetItemAtAbsolute(0)) kv::Trace("%s", {kv::LoadString(T_FIRST_ITEM_NULL)});
}

void MediaWrapper::RequestBrowseMedium(int32_t n, int32_t mediaType) {
  ContainerDataSource* source = NewFolderSource(mediaType, true);
  // An index outside the source set yields no root.
  auto* root = n >= 0 && n < sources_.OnGetCount() ? kv::Cast<RootDataItem>(sources_.GetItemAtAbsolute(n)) : nullptr;
  if (!source || !root) {
    curMedium_ = nullptr;
    // On failure the current medium is forgotten and the service is stopped for MediaFilter, which
    // NewFolderSource may have just changed.
    PslMediaStop(globalPsl, MediaFilter);
    return;
  }
  source->Parent = root;
  PslMediaStart(globalPsl, MediaFilter, nullptr);
  // A new medium replaces the whole main stack: root, current, deepest and newest all point at the
  // one new source.
  root_ = current_ = deepest_ = newest_ = source;
  curMedium_ = ConvertToMedium(root);
  bgmBrowseActive_ = false;
  Open(source);
}

ContainerDataItem* MediaWrapper::FindFolder(ContainerDataSource* source, const kv::String& uri) {
  if (!source) return nullptr;
  ContainerDataItem* found = nullptr;
  int32_t best = 0;
  // Only what is loaded, and only the folders: they come before the files,
  // so reading stops at the first file (no file is made for nothing).
  for (DataItemList* page = source->FirstList.get(); page && best < 2; page = page->NextList.get())
    for (int32_t i = 0; i < page->Count; ++i) {
      auto* folder = kv::Cast<ContainerDataItem>(page->GetObjectAt(i));
      if (!folder) break;
      // An exact Uri scores 2 and ends the search; a folder Uri that merely contains `uri`
      // anywhere scores 1.
      const int32_t m = kv::CompString(folder->Uri, uri) == 0 ? 2 : (kv::StringFind(folder->Uri, uri, 0) >= 0 ? 1 : 0);
      if (m > best) best = m, found = folder;
      if (best == 2) break;
    }
  return found;
}

void MediaWrapper::RequestBrowseFolder(const kv::String& uri, int32_t mediaType) {
  // The folder is looked up among the loaded rows of the current source.
  ContainerDataItem* folder = FindFolder(current_.get(), uri);
  if (!folder) {
    kv::Trace("%s%s", {kv::LoadString(T_NO_FOLDER), uri});
    return;
  }
  ContainerDataSource* source = NewFolderSource(mediaType, true);
  if (!source || !deepest_) return;
  source->Parent = folder;
  // The new source is linked under deepest_, the last source of the chain.
  deepest_->Child = source;
  deepest_ = current_ = newest_ = source;
  bgmBrowseActive_ = false;
  Open(source);
}

bool MediaWrapper::BrowsePreviousFolder() {
  // Nothing happens with no stack or when already at its root.
  if (!root_ || root_ == current_) return false;
  if (!root_->Child) {
    current_ = deepest_ = root_;
    return true;
  }
  ContainerDataSource* before = root_.get();
  while (before->Child && before->Child->Child) before = before->Child.get();
  before->Child = nullptr;
  current_ = deepest_ = before;
  return true;
}

bool MediaWrapper::IsInRootFolder() const { return !root_ || root_ == current_; }

int32_t MediaWrapper::GetCurrentFolderDepth() const {
  int32_t depth = 0;
  // Counts the links from root to current. Example: for root, A, B with B current the depth is 2.
  for (ContainerDataSource* s = root_.get(); s && s != current_.get(); s = s->Child.get()) ++depth;
  return current_ ? depth : 0;
}

kv::String MediaWrapper::GetCurrentFolder() const {
  // The folder's name is the title of the item that current_ was opened from, a folder or a medium
  // root.
  auto* item = current_ ? kv::Cast<DataItem>(current_->Parent.get()) : nullptr;
  return item ? item->Title : kv::String();
}

// Ready once a first page has been appended to the current source.
bool MediaWrapper::IsBrowseDataReady() const { return current_ && current_->FirstList; }

int32_t MediaWrapper::GetMediaItemCount() { return current_ ? std::max(current_->OnGetCount(), 0) : 0; }

MediaItem* MediaWrapper::RecordOf(ContainerDataSource* source, int32_t n, bool bgm) {
  if (!source) {
    kv::Trace("%s%i", {kv::LoadString(T_NO_CURRENT_SOURCE), n});
    return nullptr;
  }
  DataItem* item = source->GetItemAtAbsolute(n);
  // Missing rows and rows still loading give null without a trace.
  if (!item || IsLoading(item)) return nullptr;
  const uint16_t type = ItemTypeOf(item);
  // For background music only folders and music rows are turned into records.
  if (type == ITEM_TYPE_NONE || (bgm && type != ITEM_TYPE_FOLDER && type != ITEM_TYPE_MUSIC)) {
    kv::Trace("%s%i", {kv::LoadString(T_NO_RECORD), n});
    return nullptr;
  }
  auto* record = kv::New<MediaItem>();
  record->Type = type;
  record->Bitmap = item->Bitmap;
  record->Caption = item->Caption;
  record->Uri = item->Uri;
  // Here Index is the row number n, which RequestPlay and SetBgmPlaylist use to find the item
  // again.
  record->Index = n;
  record->Thumb = item->Thumb.get();
  if (auto* media = kv::Cast<MediaDataItem>(item)) record->Metadata = media->Metadata.get();
  return record;
}

MediaItem* MediaWrapper::GetMediaItem(int32_t n) { return RecordOf(current_.get(), n, false); }

bool MediaWrapper::IsFolderItem(int32_t n) {
  // True for any row that is not a media item, including a row that does not exist.
  return current_ && !kv::Cast<MediaDataItem>(current_->GetItemAtAbsolute(n));
}

void MediaWrapper::SelectMediaItem(int32_t n) {
  if (auto* item = current_ ? kv::Cast<MediaDataItem>(current_->GetItemAtAbsolute(n)) : nullptr) item->Select();
}

int32_t MediaWrapper::RequestMetadata(int32_t n) {
  if (!current_) {
    kv::Trace("%s%i", {kv::LoadString(T_NO_CURRENT_SOURCE), n});
    return 0;
  }
  return RequestItemMetadata(kv::Cast<MediaDataItem>(current_->GetItemAtAbsolute(n)));
}

int32_t MediaWrapper::RequestMetadataOf(const DataItem& shown) {
  if (!current_ || shown.Uri.Length() == 0) return 0;
  // The quick lookup by playlist position is tried first, then every loaded page is searched for
  // the same Uri.
  if (DataItem* item = FolderEntryOf(shown)) return RequestItemMetadata(kv::Cast<MediaDataItem>(item));
  for (DataItemList* page = current_->FirstList.get(); page; page = page->NextList.get())
    for (int32_t i = 0; i < page->Count; ++i)
      if (DataItem* item = page->GetObjectAt(i); item && kv::CompString(item->Uri, shown.Uri) == 0)
        return RequestItemMetadata(kv::Cast<MediaDataItem>(item));
  return 0;
}

DataItem* MediaWrapper::FolderEntryOf(const DataItem& entry, int32_t* index) {
  // A folder lists its sub-folders first, then its files in the order the
  // playlist made of it (mode 5) holds them: the playlist's entry n is the
  // folder's entry (entries - files + n). Only that row is built (building a
  // row asks the service for its thumbnail), and its Uri must match.
  if (!current_ || !playlist_ || playlist_->PlaylistMode != 5 || entry.Group() != playlist_.get() ||
      playlist_->Count <= 0 || entry.UID < 0)
    return nullptr;
  // Example: with 10 entries in the folder and 7 in the playlist, playlist entry 2 is folder entry
  // 10 - 7 + 2 = 5.
  const int32_t n = current_->OnGetCount() - playlist_->Count + entry.UID;
  for (DataItemList* page = current_->FirstList.get(); page; page = page->NextList.get())
    if (n >= page->Start && n < page->Start + page->Count) {
      DataItem* item = page->GetObjectAt(n - page->Start);
      if (!item || kv::CompString(item->Uri, entry.Uri) != 0) return nullptr;
      if (index) *index = n;
      return item;
    }
  return nullptr;
}

DataItem* MediaWrapper::FolderEntryMatching(const DataItem& entry, int32_t* index) {
  if (DataItem* item = FolderEntryOf(entry, index)) return item;
  // Else the folder's entry whose Uri matches best: the same Uri, or one
  // ending in it at a path step.
  DataItem* found = nullptr;
  int32_t best = 0;
  for (DataItemList* page = current_ ? current_->FirstList.get() : nullptr; page && best < 2;
       page = page->NextList.get())
    for (int32_t i = 0; i < page->Count && best < 2; ++i)
      if (DataItem* item = page->GetObjectAt(i)) {
        const int32_t m = UriMatch(item->Uri, entry.Uri);
        if (m > best) {
          best = m;
          found = item;
          if (index) *index = page->Start + i;
        }
      }
  return found;
}

int32_t MediaWrapper::RequestItemMetadata(MediaDataItem* item) {
  if (!item) return 0;
  // Returns 1 when the request was accepted and 0 for a null item or a failed call; the metadata
  // itself comes back later as a MetadataEvent.
  const int32_t status = PslMediaRequestMetadata(globalPsl, item);
  if (status != PSL_OK) {
    kv::LogFailedCall("PslMediaRequestMetadata", status);
    return 0;
  }
  return 1;
}

void MediaWrapper::SetThumbnailSize(int32_t width, int32_t height) {
  // Only stored here.
  thumbW_ = width;
  thumbH_ = height;
}

void MediaWrapper::ReBrowseCurrentFolder() {
  if (!current_) return;
  // The loaded pages are dropped and observers told before the source is opened again.
  current_->DropPages();
  current_->Notify();
  Open(current_.get());
}

void MediaWrapper::SetMediaSortMode(uint16_t mode) {
  MediaSortMode = mode;
  // MediaSortMode is stored even when the service refuses the mode.
  const int32_t status = PslMediaSetSortMode(globalPsl, mode);
  if (status != PSL_OK) kv::LogFailedCall("PslMediaSetSortMode", status);
}

// --- Background music -------------------------------------------------------------------------------------

void MediaWrapper::RequestBgmBrowse(const kv::String& uri) {
  // Background-music browsing needs a medium chosen in the main browser.
  if (!curMedium_) {
    kv::Trace("%s", {kv::LoadString(T_NO_MEDIUM)});
    return;
  }
  // With a background-music stack already open, any Uri other than the background-music root goes
  // one folder deeper under bgmDeepest_.
  if (bgmCurrent_ && kv::CompString(uri, kv::LoadString(BGM_ROOT)) != 0) {
    ContainerDataItem* folder = FindFolder(bgmCurrent_.get(), uri);
    if (!folder) return;
    ContainerDataSource* source = NewFolderSource(MEDIA_TYPE_MUSIC, false);
    source->Parent = folder;
    bgmDeepest_->Child = source;
    bgmDeepest_ = bgmCurrent_ = bgmNewest_ = source;
    bgmBrowseActive_ = true;
    Open(source);
    return;
  }
  RootDataItem* root = nullptr;
  int32_t best = 0;
  // Otherwise the stack restarts at the source root whose Uri best matches the current medium's
  // Uri.
  for (int32_t i = 0; i < sources_.OnGetCount(); ++i)
    if (auto* r = kv::Cast<RootDataItem>(sources_.GetItemAtAbsolute(i))) {
      const int32_t m = UriMatch(r->Uri, curMedium_->Uri);
      if (m > best) best = m, root = r;
    }
  if (!root) {
    kv::Trace("%s%s", {kv::LoadString(T_NO_MEDIUM), curMedium_->Uri});
    return;
  }
  ContainerDataSource* source = NewFolderSource(MEDIA_TYPE_MUSIC, false);
  source->Parent = root;
  // The service is started for music here whatever MediaFilter holds.
  PslMediaStart(globalPsl, PSL_KIND_MUSIC, nullptr);
  bgmRoot_ = bgmDeepest_ = bgmCurrent_ = bgmNewest_ = source;
  bgmBrowseActive_ = true;
  Open(source);
}

bool MediaWrapper::BrowseBgmPreviousFolder() {
  // Same as BrowsePreviousFolder: the last link is cut and its parent becomes current and deepest;
  // a root without a child stays current.
  if (!bgmRoot_ || bgmRoot_ == bgmCurrent_) return false;
  ContainerDataSource* before = bgmRoot_.get();
  while (before->Child && before->Child->Child) before = before->Child.get();
  before->Child = nullptr;
  bgmCurrent_ = bgmDeepest_ = before;
  return true;
}

bool MediaWrapper::IsInBgmRootFolder() const { return !bgmRoot_ || bgmRoot_ == bgmCurrent_; }

int32_t MediaWrapper::GetBgmCurrentFolderDepth() const {
  int32_t depth = 0;
  for (ContainerDataSource* s = bgmRoot_.get(); s && s != bgmCurrent_.get(); s = s->Child.get()) ++depth;
  return bgmCurrent_ ? depth : 0;
}

kv::String MediaWrapper::GetBgmCurrentFolder() const {
  auto* item = bgmCurrent_ ? kv::Cast<DataItem>(bgmCurrent_->Parent.get()) : nullptr;
  return item ? item->Title : kv::String();
}

bool MediaWrapper::IsBgmBrowseDataReady() const { return bgmCurrent_ && bgmCurrent_->FirstList; }

int32_t MediaWrapper::GetBgmItemCount() { return bgmCurrent_ ? std::max(bgmCurrent_->OnGetCount(), 0) : 0; }

// Passing true limits records to folders and music.
MediaItem* MediaWrapper::GetBgmItem(int32_t n) { return RecordOf(bgmCurrent_.get(), n, true); }

bool MediaWrapper::IsBgmFolderItem(int32_t n) {
  return bgmCurrent_ && !kv::Cast<MediaDataItem>(bgmCurrent_->GetItemAtAbsolute(n));
}

void MediaWrapper::SelectBgmItem(int32_t n) {
  if (auto* item = bgmCurrent_ ? kv::Cast<MediaDataItem>(bgmCurrent_->GetItemAtAbsolute(n)) : nullptr)
    item->Select();
}

// --- Playlists and playback -----------------------------------------------------------------------------

void MediaWrapper::Nav(int32_t code, int32_t a, int32_t b) {
  const int32_t status = PslExternalSendNavCommand(globalPsl, code, a, b);
  if (status != PSL_OK) kv::LogFailedCall("PslExternalSendNavCommand", status);
}

void MediaWrapper::PlaylistClassFor(uint16_t filter) {
  // Picture, video and music kinds have a playlist class; any other kind clears it, which makes
  // SetPlaylist refuse every mode except 1.
  switch (filter) {
    case PSL_KIND_PICTURE:
      playlistClass_ = &PicturePlaylistDataSource::StaticClass();
      break;
    case PSL_KIND_VIDEO:
      playlistClass_ = &VideoPlaylistDataSource::StaticClass();
      break;
    case PSL_KIND_MUSIC:
      playlistClass_ = &MusicPlaylistDataSource::StaticClass();
      break;
    default:
      playlistClass_ = nullptr;
  }
}

void MediaWrapper::SetPlaylist(uint16_t mode, DataItem* item, ListWidgets::DataSource* source) {
  // Only modes 1 to 5 are accepted; anything else panics.
  if (mode == 0 || mode > 5) kv::Panic("Media::MediaWrapper: no playlist mode 0 or above 5");
  if (mode == 1) {
    // Mode 1 plays the custom playlist that already exists rather than building one.
    if (!customPlaylist_) {
      kv::Log("Media::MediaWrapper: no custom playlist to play");
      return;
    }
    playlist_ = customPlaylist_;
  } else {
    // Every mode from 2 to 5 builds a new list of playlistClass_, which must be set just before
    // this call.
    auto* list = kv::Cast<MediaPlaylistDataSource>(playlistClass_ ? kv::NewObjectIndirect(playlistClass_) : nullptr);
    if (!list) {
      kv::Log("Media::MediaWrapper: no playlist class for the media kind " + std::to_string(MediaFilter));
      return;
    }
    list->Initialize(mode, item, source);
    playlist_ = list;
  }
  // The service gets the playlist's handle together with the current MediaFilter and the mode.
  const int32_t status = PslMediaSetPlaylist(globalPsl, playlist_->Handle, MediaFilter, mode);
  if (status != PSL_OK) kv::LogFailedCall("PslMediaSetPlaylist", status);
}

MediaPlaylistDataSource* MediaWrapper::SetSlideshowPlaylist() {
  // The slide show needs a current source opened from a folder item; opened from a medium root it
  // returns null.
  auto* folder = current_ ? kv::Cast<ContainerDataItem>(current_->Parent.get()) : nullptr;
  if (!folder) return nullptr;
  playlistClass_ = &PicturePlaylistDataSource::StaticClass();
  SetPlaylist(5, folder, current_.get());
  return playlist_.get();
}

ListWidgets::DataItem* MediaWrapper::FindInPlaylist(MediaPlaylistDataSource* list, const kv::String& uri) {
  if (!list) return nullptr;
  ListWidgets::DataItem* found = nullptr;
  int32_t best = 0;
  const int32_t count = list->OnGetCount();
  // Keeps the best UriMatch score and stops at the first exact match.
  for (int32_t i = 0; i < count && best < 2; ++i)
    if (auto* item = kv::Cast<DataItem>(list->GetItemAtAbsolute(i))) {
      const int32_t m = UriMatch(item->Uri, uri);
      if (m > best) best = m, found = item;
    }
  return found;
}

void MediaWrapper::SetPlaylistCurrent(const kv::String& uri) {
  // An unmatched Uri leaves the playlist's current entry unchanged.
  if (ListWidgets::DataItem* item = FindInPlaylist(playlist_.get(), uri)) playlist_->OnSetCurrent(item);
}

MediaItem* MediaWrapper::GetPlaylistCurrent() {
  if (!playlist_ || !current_) return nullptr;
  auto* now = kv::Cast<DataItem>(playlist_->OnGetCurrent());
  if (!now || now->Uri.Length() == 0) return nullptr;
  int32_t index = -1;
  // The playlist's current entry is mapped back to its row in the current folder, and a record is
  // made of that row.
  return FolderEntryMatching(*now, &index) ? GetMediaItem(index) : nullptr;
}

int32_t MediaWrapper::GetPlaylistCurUID() {
  ListWidgets::DataItem* now = playlist_ ? playlist_->OnGetCurrent() : nullptr;
  // -1 when there is no playlist or no current entry, so the UID + 1 that callers send becomes 0.
  return now ? now->UID : -1;
}

int32_t MediaWrapper::GetPlaylistTotal() { return playlist_ ? playlist_->OnGetCount() : 0; }

uint16_t MediaWrapper::GetCurPlaylistMode() { return playlist_ ? playlist_->PlaylistMode : 0; }

void MediaWrapper::RequestPlay(MediaItem* record, uint16_t mode) {
  if (!record || !current_) {
    kv::Trace("%s", {kv::LoadString(T_REQUEST_PLAY)});
    return;
  }
  // The playlist class follows MediaFilter; with none set, no playlist is built, but the window
  // and navigation steps below still run.
  PlaylistClassFor(MediaFilter);
  if (playlistClass_) {
    if (mode == 4) {
      // Mode 4 plays the single item found by the record's row number.
      auto* item = kv::Cast<MediaDataItem>(current_->GetItemAtAbsolute(record->Index));
      if (!item) {
        kv::Log("Media::MediaWrapper: item " + std::to_string(record->Index) + " is no media item to play");
        return;
      }
      SetPlaylist(4, item, nullptr);
    } else if (mode == 1 || mode == 2) {
      SetPlaylist(mode, nullptr, nullptr);
      SetPlaylistCurrent(record->Uri);
    } else if (mode == 5) {
      SetPlaylist(5, kv::Cast<ContainerDataItem>(current_->Parent.get()), current_.get());
      SetPlaylistCurrent(record->Uri);
    }
  }
  // Video playback sets the display window to 0, 0, 960, 540 first.
  if (MediaFilter == PSL_KIND_VIDEO) kv::GetAutoObject<Wrapper::Wrapper>(MainApp::Wrapper)->SetDisplayWindow(0, 0, 960, 540);
  // Mode 4 only sends command 3, and picture playback sends no command for the other modes.
  if (mode == 4) {
    Nav(3);
    return;
  }
  // Example: a current entry with UID 0 sends 1, and no current entry sends 0.
  if (MediaFilter == PSL_KIND_VIDEO || MediaFilter == PSL_KIND_MUSIC) Nav(38, 1, GetPlaylistCurUID() + 1);
}

void MediaWrapper::RequestMoviePreviewPlay(MediaItem* record, uint16_t mode) {
  // Outside video browsing the call only clears the playlist class and traces.
  if (MediaFilter != PSL_KIND_VIDEO) {
    playlistClass_ = nullptr;
    kv::Trace("%s", {kv::LoadString(T_REQUEST_PREVIEW)});
    return;
  }
  if (!record || !current_) {
    kv::Trace("%s", {kv::LoadString(T_REQUEST_PREVIEW)});
    return;
  }
  playlistClass_ = &VideoPlaylistDataSource::StaticClass();
  if (mode == 4) {
    auto* item = kv::Cast<MediaDataItem>(current_->GetItemAtAbsolute(record->Index));
    if (!item) return;
    SetPlaylist(4, item, nullptr);
    Nav(3);
  } else {
    if (mode == 5) SetPlaylist(5, kv::Cast<ContainerDataItem>(current_->Parent.get()), current_.get());
    else SetPlaylist(mode, nullptr, nullptr);
    SetPlaylistCurrent(record->Uri);
    Nav(38, 1, GetPlaylistCurUID() + 1);
  }
  kv::Trace("%s%s", {kv::LoadString(T_REQUEST_PREVIEW), record->Caption});
}

void MediaWrapper::SetRepeatMode(uint16_t mode) {
  kv::Trace("%s%i", {kv::LoadString(T_REPEAT), static_cast<int32_t>(mode)});
  const int32_t status = PslGuiSetRepeatMode(globalPsl, mode);
  if (status != PSL_OK) kv::LogFailedCall("PslGuiSetRepeatMode", status);
}

void MediaWrapper::StartMedia(int32_t kind) { PslMediaStart(globalPsl, kind, nullptr); }

void MediaWrapper::StopMedia(int32_t kind) { PslMediaStop(globalPsl, kind); }

void MediaWrapper::GetPlaybackInfo(Overlay::PlaybackInfo* info) {
  if (!info) return;
  // The service's playback record is filled first; a failure is logged and the title steps still
  // run.
  const int32_t status = PslGuiPlaybackGetInfo(globalPsl, &info->Record);
  if (status != PSL_OK) kv::LogFailedCall("PslGuiPlaybackGetInfo", status);
  // While a renderer session is active its caption is the title and the playlist is not consulted.
  if (rendererActive_) {
    info->SetTitle(rendererItem_.Caption);
    return;
  }
  if (!playlist_ || !current_) return;
  auto* now = kv::Cast<DataItem>(playlist_->OnGetCurrent());
  if (!now) return;
  DataItem* item = FolderEntryMatching(*now);
  // A playlist entry that matches no loaded folder row gives an empty title.
  info->SetTitle(item ? item->Title : kv::String());
}

void MediaWrapper::SetBgmPlaylist(uint16_t mode, MediaItem* record) {
  // A new music playlist replaces the old one before anything is checked; bgmPlaylistMode_ and
  // bgmRecord_ change only when a current folder and a record are both given.
  bgmPlaylist_ = kv::New<MusicPlaylistDataSource>();
  if (!bgmCurrent_ || !record) {
    kv::Trace("%s", {kv::LoadString(T_BGM_PLAY)});
    return;
  }
  bgmPlaylistMode_ = mode;
  bgmRecord_ = record;
  if (mode == 4) {
    // Mode 4 plays only the row the record names; when that row is no media item the playlist is
    // dropped.
    auto* item = kv::Cast<MediaDataItem>(bgmCurrent_->GetItemAtAbsolute(record->Index));
    if (!item) {
      bgmPlaylist_ = nullptr;
      return;
    }
    bgmPlaylist_->Initialize(4, item, nullptr);
  } else if (mode == 1 || mode == 2) {
    bgmPlaylist_->Initialize(mode, nullptr, nullptr);
  } else if (mode == 5) {
    bgmPlaylist_->Initialize(5, kv::Cast<ContainerDataItem>(bgmCurrent_->Parent.get()), bgmCurrent_.get());
  } else {
    kv::Trace("%s%i", {kv::LoadString(T_BGM_PLAY), static_cast<int32_t>(mode)});
    bgmPlaylist_ = nullptr;
  }
}

void MediaWrapper::SetBgmPlaylistCurrent(const kv::String& uri) {
  if (ListWidgets::DataItem* item = FindInPlaylist(bgmPlaylist_.get(), uri)) bgmPlaylist_->OnSetCurrent(item);
}

void MediaWrapper::RequestBgmPlay() {
  if (bgmPlaylist_) {
    // The list goes to the service only when one exists, always under the music kind.
    const int32_t status = PslMediaSetPlaylist(globalPsl, bgmPlaylist_->Handle, PSL_KIND_MUSIC, bgmPlaylistMode_);
    if (status != PSL_OK) kv::LogFailedCall("PslMediaSetPlaylist", status);
  }
  if (bgmRecord_) SetBgmPlaylistCurrent(bgmRecord_->Uri);
  ListWidgets::DataItem* now = bgmPlaylist_ ? bgmPlaylist_->OnGetCurrent() : nullptr;
  // The current entry's UID plus one is sent, or 0 without one, then command 3 and repeat mode 2
  // follow.
  const int32_t n = now ? now->UID + 1 : 0;
  Nav(38, 1, n);
  Nav(3);
  SetRepeatMode(2);
  kv::Trace("%s%i", {kv::LoadString(T_BGM_PLAY), n});
  bgmPlaying_ = true;
}

void MediaWrapper::RequestBgmStop() {
  kv::Trace("%s", {kv::LoadString(T_BGM_STOP)});
  // The stop is traced every time, but command 5 is sent only while background music is marked
  // playing.
  if (!bgmPlaying_) return;
  Nav(5);
  bgmPlaying_ = false;
}

void MediaWrapper::BgmReset() {
  kv::Trace("%s", {kv::LoadString(T_BGM_RESET)});
  // The service's music kind is stopped only when a background-music playlist exists.
  if (bgmPlaylist_) StopMedia(PSL_KIND_MUSIC);
  bgmPlaying_ = false;
  bgmBrowseActive_ = false;
  bgmNewest_ = bgmRoot_ = bgmDeepest_ = bgmCurrent_ = nullptr;
  bgmPlaylist_ = nullptr;
  bgmRecord_ = nullptr;
}

// --- Video window and pictures ------------------------------------------------------------------------

void MediaWrapper::GetVideoWindow() {
  // 0, 0, 1920, 1080 are the values stored if the service call leaves them unchanged.
  int32_t x = 0, y = 0, w = 1920, h = 1080;
  const int32_t status = XPM_GetDisplayWindow(0, &x, &y, &w, &h);
  if (status != 0) kv::LogFailedCall("XPM_GetDisplayWindow", status);
  videoWindow_.X = x;
  videoWindow_.Y = y;
  videoWindow_.Width = w;
  videoWindow_.Height = h;
}

void MediaWrapper::RestoreVideoWindow() {
  const VideoPlayWindow& v = videoWindow_;
  // Puts back the window last stored by GetVideoWindow, so that must run before the window is
  // changed.
  const int32_t status = XPM_SetDisplayWindow(0, v.X, v.Y, v.Width, v.Height);
  if (status != 0) kv::LogFailedCall("XPM_SetDisplayWindow", status);
  kv::Log("Restore Video Window as " + std::to_string(v.X) + ", " + std::to_string(v.Y) + ", " +
          std::to_string(v.Width) + ", " + std::to_string(v.Height));
}

void MediaWrapper::SetVideoPreviewWindow(int32_t x, int32_t y, int32_t width, int32_t height) {
  const int32_t status = XPM_SetDisplayWindow(0, x, y, width, height);
  if (status != 0) kv::LogFailedCall("XPM_SetDisplayWindow", status);
  kv::Log("Set Video Window as " + std::to_string(x) + ", " + std::to_string(y) + ", " + std::to_string(width) +
          ", " + std::to_string(height));
}

void MediaWrapper::SetMediaPreviewFrame(int32_t x, int32_t y, int32_t width, int32_t height) {
  // Each value is doubled before it reaches the Wrapper. Example: 10, 20, 480, 270 becomes 20, 40,
  // 960, 540.
  kv::GetAutoObject<Wrapper::Wrapper>(MainApp::Wrapper)->SetDisplayWindow(x * 2, y * 2, width * 2, height * 2);
}

void MediaWrapper::CopyUserWallpaper(int32_t n, const kv::String& name) {
  kv::Trace("%s%i%s", {kv::LoadString(T_WALLPAPER), n, name});
  // The name is only traced; the picture at row n of the current folder is asked of the service
  // with argument 1.
  auto* item = current_ ? kv::Cast<PictureDataItem>(current_->GetItemAtAbsolute(n)) : nullptr;
  if (!item) return;
  const int32_t status = PslMediaRequestPicture(globalPsl, item, 1);
  if (status != PSL_OK) kv::LogFailedCall("PslMediaRequestPicture", status);
}

kv::Point MediaWrapper::SetBitmapOrientation(Resources::Bitmap* bitmap, kv::Point size, int32_t angle) {
  auto* canvas = kv::Cast<ServiceCanvas>(bitmap);
  // Only 90, 180, 270 and 360 are accepted; a bad angle, a null bitmap or a size below 1 gives {0,
  // 0}.
  const bool angleOk = angle == 90 || angle == 180 || angle == 270 || angle == 360;
  if (!bitmap || size.x < 1 || size.y < 1 || !angleOk) return {0, 0};
  if (!canvas || !canvas->ServiceSurface()) {
    kv::Log("Media::MediaWrapper: the bitmap to turn holds no picture of the service");
    return {0, 0};
  }
  int32_t w = size.x, h = size.y;
  // The service turns the image in place and writes the new width and height back into w and h,
  // which are returned after observers of the canvas are told.
  const int32_t status = PslGuiRotateImage(globalPsl, canvas->ServiceSurface(), &w, &h, angle);
  if (status != PSL_OK) {
    kv::LogFailedCall("PslGuiRotateImage", status);
    return {0, 0};
  }
  kv::NotifyObjObservers(canvas);
  return {w, h};
}

ServiceCanvas* MediaWrapper::GetDecodedPicture() {
  kv::Trace("%s", {kv::LoadString(T_DECODED_PICTURE)});
  return decoded_.get();
}

bool MediaWrapper::IsUserWallpaperSet() {
  std::string path;
  // Any path the service reports counts as set, whatever the call's status.
  PslMediaWallpaperPath(globalPsl, &path);
  return !path.empty();
}

kv::String MediaWrapper::GetWallpaperPath() {
  std::string path;
  PslMediaWallpaperPath(globalPsl, &path);
  // The copy keeps the bytes of the photo's own name, which need not be UTF-8.
  if (!path.empty()) return kv::PathFromBytes(path);
  kv::Trace("%s", {kv::LoadString(T_WALLPAPER)});
  std::string name(psl::MediaDefaultWallpaperName);
  // The default name is cut to 255 bytes and returned only when the file exists; otherwise the
  // result is empty.
  if (name.size() > 255) name.resize(255);
  struct stat st{};
  if (stat(name.c_str(), &st) == 0) return kv::String::FromUtf8(name);
  kv::Trace("%s", {kv::LoadString(T_NO_WALLPAPER)});
  return {};
}

void MediaWrapper::DeleteUserWallpaper(const kv::String& path) {
  // The path is only logged; the service deletes the wallpaper it keeps.
  kv::Log(">>>>>DeleteUserWallpaper: Delete user wallpaper " + kv::EscapedText(Utf8(path), kv::kMaxLoggedPath));
  const int32_t status = PslMediaWallpaperDelete(globalPsl);
  if (status != PSL_OK) kv::LogFailedCall("PslMediaWallpaperDelete", status);
}

bool MediaWrapper::IsAVCHDContentPresent() {
  if (!curMedium_) return false;
  int32_t flag = 0;
  // The call's status is not checked; flag stays 0 unless the service writes to it.
  PslMediaAVCHDGetMediumAvailabliity(globalPsl, curMedium_->UID, &flag, 0);
  return flag != 0;
}

kv::String MediaWrapper::ConvertRemovableCode(int32_t code) const {
  static constexpr kv::TextId kDevices[] = {DEVICE_USB1, DEVICE_USB2, DEVICE_USB3, DEVICE_USB4, DEVICE_USB5};
  // Codes 242 to 246 map to the five USB device names in order. Example: code 244 gives
  // kDevices[2], DEVICE_USB3.
  if (code < 242 || code > 246) return {};
  return kv::LoadString(kDevices[code - 242]);
}

}  // namespace Media
