/*
 * Implements three picture views: an image that accepts only frame 0, a canvas that asks the
 * platform layer to decode a named picture file at the canvas's own size, and a canvas that draws
 * part of another bitmap scaled into a rectangle. On the file canvas, setting the name or the size
 * leads to LoadBitmap. A request the platform refuses at once is reported through OnDecoded, which
 * logs it and notifies observers.
 */
#include "units/Media/PictureViews.h"

#include <string>

#include "ge/blit.h"
#include "platform/psl/psl.h"
#include "runtime/path_text.h"
#include "runtime/ref.h"
#include "runtime/trace.h"

KV_REGISTER_CLASS(Media::ScalableImage);
KV_REGISTER_CLASS(Media::ExternalBitmap);
KV_REGISTER_CLASS(Media::ScalingCanvas);

namespace Media {

void ScalableImage::OnSetFrameNumber(int32_t frame) {
  if (frame != 0) {
    kv::Log("Media::ScalableImage: frame " + std::to_string(frame) + " refused; a picture shows frame 0");
    return;
  }
  Views::Image::OnSetFrameNumber(0);
}

void ExternalBitmap::OnSetFileName(const kv::String& name) {
  // An unchanged name returns here, so setting the same file again does not decode it again.
  if (kv::CompString(name, FileName) == 0) return;
  FileName = name;
  LoadBitmap();
}

void ExternalBitmap::OnSetSize(kv::Point size) {
  Allocate(size.x, size.y);
  // Decoding runs only when the allocation really produced the requested positive size, so 0 x 0
  // or a failed Allocate loads nothing.
  if (size.x >= 1 && size.y >= 1 && Width() == size.x && Height() == size.y) LoadBitmap();
}

void ExternalBitmap::LoadBitmap() {
  if (Width() < 1 || Height() < 1 || FileName.Length() == 0 || !ServiceSurface()) return;
  const int32_t status =
      PslGuiDecodeImage(globalPsl, this, kv::PathToBytes(FileName).c_str(), PictureWidth, PictureHeight);
  // On an immediate failure the current PictureWidth and PictureHeight are passed back, so
  // OnDecoded leaves them unchanged and only logs and notifies.
  if (status != PSL_OK) OnDecoded(status, PictureWidth, PictureHeight);
}

dfb::Surface* ExternalBitmap::SurfaceFor(const std::string& fileName) const {
  // The name is compared as path bytes, so an answer for a file that is no longer the current one
  // gets null.
  return fileName == kv::PathToBytes(FileName) ? ServiceSurface() : nullptr;
}

void ExternalBitmap::OnDecoded(int32_t status, int32_t width, int32_t height) {
  if (status != PSL_OK) {
    kv::LogFailedCall("PslGuiDecodeImage", status);
  } else {
    PictureWidth = width;
    PictureHeight = height;
  }
  kv::NotifyObjObservers(this);
}

void ScalingCanvas::DrawScaledBitmap(kv::Rect clip, kv::Rect dst, kv::Rect src, Resources::Bitmap* source,
                                     uint16_t mode, uint8_t opacity) {
  const ge::Surface target = GetSurface();
  if (!target.pixels || !source || !source->HasSurface()) return;
  // Only mode 1 selects the blending path; every other mode value passes false.
  ge::GenScaleBitmap(target, ge::Rect{clip.x1, clip.y1, clip.x2, clip.y2}, source->GetSurface(), dst.x1, dst.y1, dst.W(), dst.H(), src.x1, src.y1, src.W(),
                     src.H(), mode == 1, opacity);
}

}  // namespace Media
