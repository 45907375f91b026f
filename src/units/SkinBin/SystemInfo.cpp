/*
 * Keeps the system information rows, up to MAX_SYSTEM_INFO_ROWS: three captions added once by
 * Initialize, then given values by Refresh. Refresh finds rows by the SYSINFO_ROW_ indices, which
 * must match the order Initialize adds them in. Before Initialize, Refresh changes nothing.
 * LoadUSBInfo fills the separate USB name and size fields from the disk status.
 */
#include "units/SkinBin/SystemInfo.h"

#include <string>

#include "strings/SkinBin.h"
#include "strings/Strings.h"
#include "units/Core/Log.h"
#include "units/SkinBin/NetworkSetup.h"
#include "units/SkinBin/StatusRecords.h"
#include "units/SkinBin/Wrapper.h"
#include "units/Wrapper/Wrapper.h"

namespace SkinBin {

KV_REGISTER_CLASS(SkinBin::SystemInfo);

// Answers null for an index outside the rows.
ListForm::SystemInfoCourier* SystemInfo::GetRecord(int32_t i) const {
  if (i < 0 || i >= GetCount()) return nullptr;
  return rows_[static_cast<size_t>(i)];
}

// When the rows are full, the row is logged and dropped, and null is returned. Text holds only the
// caption until Refresh appends a value.
ListForm::SystemInfoCourier* SystemInfo::AddRow(const kv::String& caption) {
  if (GetCount() >= MAX_SYSTEM_INFO_ROWS) {
    Core::LogError("SkinBin::SystemInfo: full at %i rows, row %s dropped", {MAX_SYSTEM_INFO_ROWS, caption});
    return nullptr;
  }
  auto* row = kv::New<ListForm::SystemInfoCourier>();
  row->ItemIndex = GetCount();
  row->Caption = kv::ConcatString(caption, kv::GetVariantOfString(SYSINFO_SEPARATOR));
  row->Text = row->Caption;
  rows_.push_back(row);
  return row;
}

void SystemInfo::Initialize(kv::Object* /*sender*/) {
  // A second call leaves the existing rows alone.
  if (!rows_.empty()) return;
  AddRow(kv::GetVariantOfString(SYSINFO_SOFTWARE_VERSION));
  AddRow(kv::GetVariantOfString(SYSINFO_WIRED_MAC));
  AddRow(kv::GetVariantOfString(SYSINFO_WIRELESS_MAC));
}

void SystemInfo::Refresh(kv::Object* /*sender*/) {
  auto set = [this](int32_t i, const kv::String& value) {
    if (ListForm::SystemInfoCourier* row = GetRecord(i)) {
      // An empty value is shown as the unknown text.
      row->Value = value.Empty() ? kv::GetVariantOfString(SYSINFO_UNKNOWN) : value;
      row->Text = kv::ConcatString(row->Caption, row->Value);
    }
  };
  set(SYSINFO_ROW_SOFTWARE_VERSION,
      kv::GetAutoObject<::Wrapper::Wrapper>(MainApp::Wrapper)->GetFirmwareVersion());
  set(SYSINFO_ROW_WIRED_MAC, NetworkSetup::LAN_GetMacAddr(0));
  set(SYSINFO_ROW_WIRELESS_MAC, NetworkSetup::LAN_GetMacAddr(1));
}

// With no mounted disk, the name is the unknown text and both sizes read 0. Integer division
// truncates, so 5,000,000 KiB shows as 4,882.
void SystemInfo::LoadUSBInfo(kv::Object* /*sender*/) {
  auto* skin = kv::Cast<SkinBin::Wrapper>(kv::GetAutoObject<::Wrapper::Wrapper>(MainApp::Wrapper));
  const USBDiskStatus* disk = skin ? skin->GetUSBDiskStatus() : nullptr;
  const bool present = disk && disk->Mounted;
  // Sizes in megabytes: a disk's size in kilobytes can pass 32 bits.
  auto size = [](int64_t kib) {
    return kv::ConcatString(kv::NewStringGrouped(kib / 1024, kv::GetVariantOfString(Strings::DIGIT_GROUP_SEPARATOR)),
                            kv::GetVariantOfString(SYSINFO_SIZE_UNIT));
  };
  USBName = present && !disk->FileSystem.Empty() ? disk->FileSystem : kv::GetVariantOfString(Strings::SID_UNKNOWN);
  USBTotalSize = size(present ? disk->TotalKiB : 0);
  USBFreeSize = size(present ? disk->FreeKiB : 0);
}

}  // namespace SkinBin
