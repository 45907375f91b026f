/*
 * Turns a packed size code into display text: the top two bits choose bytes, KB or MB, the low 30
 * bits give the grouped number, and -1 gives an empty string.
 */
#include "units/MediaPlayer/FileSize.h"

#include "runtime/text.h"
#include "strings/MediaPlayer.h"
#include "strings/Strings.h"

namespace MediaPlayer {

kv::String FileSizeText(int32_t code) {
  if (code == -1) return {};
  const auto raw = static_cast<uint32_t>(code);
  const uint32_t unit = raw >> 30;
  // Unit values 2 and 3 both read as MB; e.g. 0x40000400 gives unit 1 (KB) and the number 1024.
  const kv::MultiTextId& unitCaption = unit == 0 ? SIZE_UNIT_BYTES : unit == 1 ? SIZE_UNIT_KB : SIZE_UNIT_MB;
  const kv::String number =
      kv::NewStringGrouped(raw & 0x3FFFFFFFu, kv::GetVariantOfString(Strings::DIGIT_GROUP_SEPARATOR));
  return kv::ConcatString(kv::ConcatString(kv::GetVariantOfString(SIZE_PREFIX), number),
                          kv::GetVariantOfString(unitCaption));
}

}  // namespace MediaPlayer
