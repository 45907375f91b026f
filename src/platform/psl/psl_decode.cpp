#include "platform/psl/psl_decode.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/frame.h>
#include <libswscale/swscale.h>
}
#include <jpeglib.h>
// After jpeglib.h, which it needs.
#include <jerror.h>
#include <libexif/exif-data.h>
#include <png.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>

#include "platform/display/surface.h"
#include "platform/psl/psl.h"
#include "platform/storage/SimpleFileReader.h"
#include "platform/psl/psl_frame.h"

namespace psl {
namespace {

constexpr uint32_t kOpaque = 0xFF000000u;

bool Fail(std::string* error, std::string why) {
  if (error) *error = std::move(why);
  return false;
}

bool SizeAllowed(int64_t w, int64_t h, std::string* error) {
  if (w <= 0 || h <= 0) return Fail(error, "empty picture");
  if (w > PSL_PICTURE_MAX_SIDE || h > PSL_PICTURE_MAX_SIDE || w * h > PSL_PICTURE_MAX_PIXELS)
    return Fail(error, "picture of " + std::to_string(w) + " x " + std::to_string(h) + " is too large");
  return true;
}

bool IsJpeg(const uint8_t* d, size_t n) { return n >= 3 && d[0] == 0xFF && d[1] == 0xD8 && d[2] == 0xFF; }
bool IsPng(const uint8_t* d, size_t n) { return n >= 8 && png_sig_cmp(d, 0, 8) == 0; }
bool IsGif(const uint8_t* d, size_t n) {
  return n >= 6 && (std::memcmp(d, "GIF87a", 6) == 0 || std::memcmp(d, "GIF89a", 6) == 0);
}
bool IsBmp(const uint8_t* d, size_t n) { return n >= 26 && d[0] == 'B' && d[1] == 'M'; }
bool IsWebp(const uint8_t* d, size_t n) { return n >= 12 && std::memcmp(d, "RIFF", 4) == 0 && std::memcmp(d + 8, "WEBP", 4) == 0; }

// A picture decoded whole (all but JPEG, which decodes at the scale it is
// shown) of more pixels than this is refused: past it the file in memory,
// its copy for the decoder, the decoder's frame and its scaling take more
// than 200 MB and a second of the worker (a 24-bit BMP holds 48 MB of rows
// at 16 megapixels).
constexpr int64_t kMaxWholePixels = 16'000'000;

uint32_t Le16(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8; }
uint32_t Le32(const uint8_t* p) { return Le16(p) | Le16(p + 2) << 16; }
uint32_t Be32(const uint8_t* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]; }

// The size of a picture as its header gives it, and the most pixels its
// bytes can hold in its coding: a picture that claims more is broken (its
// data cannot be there), and decoding it would take the time and memory of
// the size it claims for a picture that is not there. kAnySize: no bound
// from the bytes (a lossless WebP of one colour takes next to nothing at any size).
constexpr int64_t kAnySize = -1;
struct Claim {
  int64_t width = 0, height = 0;
  int64_t maxPixels = kAnySize;
};

// The size the GIF decoder gives a GIF: its logical screen, which the
// decoder allocates whatever its pictures cover. An LZW code of b bits
// stands for at most 2^b pixels, 12 bits for 4096 at the most.
bool GifClaim(const uint8_t* d, size_t n, Claim* c, std::string* error) {
  if (n < 13) return Fail(error, "GIF: header cut short");
  c->width = Le16(d + 6), c->height = Le16(d + 8);
  c->maxPixels = int64_t(n) * 8 / 12 * 4096;
  return true;
}

// BMP: the info header's width and height (negative height: rows top
// down). Uncompressed rows take at least width x bits per pixel (the
// decoder also takes rows without their padding); a run of RLE takes two
// bytes for at most 255 pixels.
bool BmpClaim(const uint8_t* d, size_t n, Claim* c, std::string* error) {
  const uint32_t header = Le32(d + 14);
  int64_t bits = 0, compression = 0;
  if (header == 12) {
    c->width = Le16(d + 18), c->height = Le16(d + 20), bits = Le16(d + 24);
  } else {
    if (n < 34) return Fail(error, "BMP: header cut short");
    c->width = int32_t(Le32(d + 18)), c->height = int32_t(Le32(d + 22));
    bits = Le16(d + 28), compression = Le32(d + 30);
    if (c->height < 0) c->height = -c->height;
  }
  if (compression == 1 || compression == 2) {
    c->maxPixels = int64_t(n) / 2 * 255;
  } else {
    const int64_t rowBytes = std::max<int64_t>(1, (c->width * std::max<int64_t>(bits, 1) + 7) / 8);
    c->maxPixels = int64_t(n) / rowBytes * std::max<int64_t>(c->width, 0);
  }
  return true;
}

// WebP: the size of its picture chunk (lossy VP8 or lossless VP8L), which
// the decoder gives the frame; chunks before it (VP8X, ICCP, ...) are passed.
// A lossy picture takes at least a bit for each macroblock of 16 x 16
// pixels (its prediction mode alone takes more).
bool WebpClaim(const uint8_t* d, size_t n, Claim* c, std::string* error) {
  size_t at = 12;
  while (at + 8 <= n) {
    const uint8_t* chunk = d + at + 8;
    const size_t len = std::min<size_t>(Le32(d + at + 4), n - at - 8);
    if (std::memcmp(d + at, "VP8 ", 4) == 0) {
      if (len < 10 || chunk[3] != 0x9D || chunk[4] != 0x01 || chunk[5] != 0x2A)
        return Fail(error, "WebP: lossy picture header broken");
      c->width = Le16(chunk + 6) & 0x3FFF, c->height = Le16(chunk + 8) & 0x3FFF;
      c->maxPixels = int64_t(n) * 8 * 256;
      return true;
    }
    if (std::memcmp(d + at, "VP8L", 4) == 0) {
      if (len < 5 || chunk[0] != 0x2F) return Fail(error, "WebP: lossless picture header broken");
      const uint32_t bits = Le32(chunk + 1);
      c->width = (bits & 0x3FFF) + 1, c->height = ((bits >> 14) & 0x3FFF) + 1;
      c->maxPixels = kAnySize;
      return true;
    }
    at += 8 + len + (len & 1);
  }
  return Fail(error, "WebP: no picture in the file");
}

// PNG: a byte of deflated data gives at most 1032 bytes, and each row is a
// filter byte and the row's samples.
Claim PngClaim(const uint8_t* d, size_t n) {
  Claim c;
  c.width = Be32(d + 16), c.height = Be32(d + 20);
  const int64_t depth = d[24], type = d[25];
  const int64_t channels = type == 2 ? 3 : type == 4 ? 2 : type == 6 ? 4 : 1;
  const int64_t rowBytes = 1 + (c.width * channels * std::max<int64_t>(depth, 1) + 7) / 8;
  c.maxPixels = int64_t(n) * 1032 / rowBytes * c.width;
  return c;
}

// Whether the picture's bytes can hold the size it claims.
bool Held(const Claim& c, const char* type, std::string* error) {
  if (c.maxPixels != kAnySize && c.width * c.height > c.maxPixels)
    return Fail(error, std::string(type) + ": claims " + std::to_string(c.width) + " x " +
                           std::to_string(c.height) + " pixels, more than its bytes can hold");
  return true;
}

// The largest size of w x h's proportions inside the box, at least 1 x 1;
// w x h when it fits or there is no box.
void FitSize(int64_t w, int64_t h, int32_t boxW, int32_t boxH, int32_t* fitW, int32_t* fitH) {
  if (boxW <= 0 || boxH <= 0 || (w <= boxW && h <= boxH)) {
    *fitW = int32_t(w), *fitH = int32_t(h);
    return;
  }
  int64_t fw = boxW, fh = h * boxW / w;
  if (fh > boxH) fh = boxH, fw = w * boxH / h;
  *fitW = int32_t(std::max<int64_t>(fw, 1));
  *fitH = int32_t(std::max<int64_t>(fh, 1));
}

// GIF (its first picture), BMP and WebP through FFmpeg's decoders: the whole
// file is one packet, copied into a buffer with the zeroed padding that the
// decoders may read past its end. The decoder refuses pictures over the
// pixel limit before it allocates them. The frame is converted straight to
// the size it is fitted to in the box (area-averaged), without a picture of
// its whole size in between. Transparent parts come out over black.
bool AvDecode(const uint8_t* data, size_t size, AVCodecID id, int32_t boxW, int32_t boxH, Image* out,
              std::string* error) {
  const AVCodec* codec = avcodec_find_decoder(id);
  if (!codec) return Fail(error, "no decoder for this picture type");
  if (size > size_t(INT32_MAX) - AV_INPUT_BUFFER_PADDING_SIZE) return Fail(error, "file too large for one packet");
  std::unique_ptr<AVCodecContext, void (*)(AVCodecContext*)> c(avcodec_alloc_context3(codec),
                                                               [](AVCodecContext* p) { avcodec_free_context(&p); });
  std::unique_ptr<AVPacket, void (*)(AVPacket*)> pkt(av_packet_alloc(), [](AVPacket* p) { av_packet_free(&p); });
  std::unique_ptr<AVFrame, void (*)(AVFrame*)> frame(av_frame_alloc(), [](AVFrame* p) { av_frame_free(&p); });
  if (!c || !pkt || !frame) return Fail(error, "out of memory");
  c->max_pixels = kMaxWholePixels;
  if (avcodec_open2(c.get(), codec, nullptr) < 0) return Fail(error, "the decoder cannot start");
  std::vector<uint8_t> buffer(size + AV_INPUT_BUFFER_PADDING_SIZE, 0);
  std::memcpy(buffer.data(), data, size);
  pkt->data = buffer.data();
  pkt->size = static_cast<int>(size);
  int got = avcodec_send_packet(c.get(), pkt.get());
  if (got >= 0) avcodec_send_packet(c.get(), nullptr);
  got = got >= 0 ? avcodec_receive_frame(c.get(), frame.get()) : got;
  if (got < 0) return Fail(error, "the picture cannot be decoded");
  if (!SizeAllowed(frame->width, frame->height, error)) return false;
  int32_t w = 0, h = 0;
  FitSize(frame->width, frame->height, boxW, boxH, &w, &h);
  const bool scaled = w != frame->width || h != frame->height;
  return FrameToImage(frame.get(), w, h, scaled ? SWS_AREA : SWS_POINT, out, error);
}

// --- EXIF -------------------------------------------------------------------------------

std::string ExifText(ExifData* ed, ExifTag tag) {
  ExifEntry* e = exif_data_get_entry(ed, tag);
  if (!e) return "";
  char buf[256];
  exif_entry_get_value(e, buf, sizeof buf);
  std::string s(buf, strnlen(buf, sizeof buf));
  while (!s.empty() && (s.back() == ' ' || s.back() == '\0')) s.pop_back();
  return s;
}

// "2023:07:14 18:02:33" -> "2023-07-14T18:02:33"; anything else -> "".
std::string IsoDate(const std::string& s) {
  if (s.size() != 19 || s[4] != ':' || s[7] != ':' || s[10] != ' ' || s[13] != ':' || s[16] != ':') return "";
  std::string out = s;
  out[4] = out[7] = '-';
  out[10] = 'T';
  for (size_t i : {0u, 1u, 2u, 3u, 5u, 6u, 8u, 9u, 11u, 12u, 14u, 15u, 17u, 18u})
    if (out[i] < '0' || out[i] > '9') return "";
  return out;
}

void ReadExif(const uint8_t* data, size_t size, PictureInfo* info) {
  std::unique_ptr<ExifData, void (*)(ExifData*)> ed(exif_data_new_from_data(data, static_cast<unsigned>(size)),
                                                    exif_data_unref);
  if (!ed) return;
  info->make = ExifText(ed.get(), EXIF_TAG_MAKE);
  info->model = ExifText(ed.get(), EXIF_TAG_MODEL);
  std::string date = IsoDate(ExifText(ed.get(), EXIF_TAG_DATE_TIME_ORIGINAL));
  if (date.empty()) date = IsoDate(ExifText(ed.get(), EXIF_TAG_DATE_TIME));
  info->date = date;
  if (ExifEntry* e = exif_data_get_entry(ed.get(), EXIF_TAG_ORIENTATION);
      e && e->format == EXIF_FORMAT_SHORT && e->components >= 1 && e->size >= 2) {
    const int32_t o = exif_get_short(e->data, exif_data_get_byte_order(ed.get()));
    if (o >= 1 && o <= 8) info->orientation = o;
  }
}

// --- JPEG -------------------------------------------------------------------------------

struct JpegError {
  jpeg_error_mgr mgr;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void JpegExit(j_common_ptr c) {
  auto* e = reinterpret_cast<JpegError*>(c->err);
  c->err->format_message(c, e->message);
  std::longjmp(e->jump, 1);
}

// Warnings pass, but data that ends early is a broken file, not a grey picture.
void JpegMessage(j_common_ptr c, int level) {
  if (level < 0 && c->err->msg_code == JWRN_JPEG_EOF) JpegExit(c);
}

// A progressive or multi-scan JPEG is decoded from its whole coefficient
// image, which libjpeg keeps until the last scan whatever the scale shown:
// 64 coefficients of 2 bytes for every block of every component. More than
// this is refused (a 24-megapixel photo in 4:2:0 takes 72 MB).
constexpr uint64_t kMaxCoefficientBytes = 100u << 20;
// Each scan walks every block of its components again, whether its data is
// there or not; a progressive picture has about ten.
constexpr int kMaxScans = 100;

uint64_t CoefficientBytes(const jpeg_decompress_struct* cinfo) {
  uint64_t blocks = 0;
  for (int i = 0; i < cinfo->num_components; ++i) {
    const jpeg_component_info& c = cinfo->comp_info[i];
    // libjpeg rounds each component up to whole MCUs.
    const uint64_t w = (uint64_t(c.width_in_blocks) + c.h_samp_factor - 1) / c.h_samp_factor * c.h_samp_factor;
    const uint64_t h = (uint64_t(c.height_in_blocks) + c.v_samp_factor - 1) / c.v_samp_factor * c.v_samp_factor;
    blocks += w * h;
  }
  return blocks * DCTSIZE2 * sizeof(JCOEF);
}

// libjpeg's progress monitor runs before each step of reading the scans:
// the decode stops at the scan past the limit.
void JpegScanLimit(j_common_ptr c) {
  auto* cinfo = reinterpret_cast<j_decompress_ptr>(c);
  if (cinfo->input_scan_number <= kMaxScans) return;
  auto* e = reinterpret_cast<JpegError*>(c->err);
  std::snprintf(e->message, sizeof e->message, "more than %d scans", kMaxScans);
  std::longjmp(e->jump, 1);
}

// One decode; the jmp_buf lives in a function without objects that need destructors.
bool JpegRun(jpeg_decompress_struct* cinfo, JpegError* jerr, const uint8_t* data, size_t size, int32_t boxW,
             int32_t boxH, int32_t orientation, bool headerOnly, int32_t* w, int32_t* h,
             std::vector<uint32_t>* pixels, bool* arithmetic) {
  if (setjmp(jerr->jump)) return false;
  jpeg_mem_src(cinfo, data, static_cast<unsigned long>(size));
  jpeg_read_header(cinfo, TRUE);
  *w = static_cast<int32_t>(cinfo->image_width);
  *h = static_cast<int32_t>(cinfo->image_height);
  if (arithmetic) *arithmetic = cinfo->arith_code;
  if (jpeg_has_multiple_scans(cinfo) && CoefficientBytes(cinfo) > kMaxCoefficientBytes) {
    std::snprintf(jerr->message, sizeof jerr->message,
                  "%s picture of %d x %d needs %llu MB to decode, more than %llu MB",
                  cinfo->progressive_mode ? "progressive" : "multi-scan", *w, *h,
                  static_cast<unsigned long long>(CoefficientBytes(cinfo) >> 20),
                  static_cast<unsigned long long>(kMaxCoefficientBytes >> 20));
    return false;
  }
  if (headerOnly) return true;
  if (!SizeAllowed(*w, *h, nullptr)) return false;
  // libjpeg's own bound on what it allocates, past the coefficients.
  cinfo->mem->max_memory_to_use = static_cast<long>(kMaxCoefficientBytes + (32u << 20));
  // The box as the stored picture stands.
  const bool swap = orientation >= 5;
  const int32_t needW = swap ? boxH : boxW, needH = swap ? boxW : boxH;
  cinfo->out_color_space = JCS_EXT_RGBA;
  // The size the picture is fitted to; the smallest DCT scale that still covers it.
  int64_t fitW = *w, fitH = *h;
  if (needW > 0 && needH > 0 && (fitW > needW || fitH > needH)) {
    fitW = needW, fitH = int64_t{*h} * needW / *w;
    if (fitH > needH) fitH = needH, fitW = int64_t{*w} * needH / *h;
  }
  cinfo->scale_num = 1;
  for (unsigned denom : {8u, 4u, 2u, 1u}) {
    cinfo->scale_denom = denom;
    jpeg_calc_output_dimensions(cinfo);
    if (int64_t{cinfo->output_width} >= fitW && int64_t{cinfo->output_height} >= fitH) break;
  }
  jpeg_start_decompress(cinfo);
  *w = static_cast<int32_t>(cinfo->output_width);
  *h = static_cast<int32_t>(cinfo->output_height);
  pixels->assign(static_cast<size_t>(*w) * static_cast<size_t>(*h), kOpaque);
  while (cinfo->output_scanline < cinfo->output_height) {
    JSAMPROW row = reinterpret_cast<JSAMPROW>(pixels->data() + size_t(cinfo->output_scanline) * size_t(*w));
    jpeg_read_scanlines(cinfo, &row, 1);
  }
  jpeg_finish_decompress(cinfo);
  return true;
}

bool JpegDecode(const uint8_t* data, size_t size, int32_t boxW, int32_t boxH, int32_t orientation, bool headerOnly,
                int32_t* w, int32_t* h, std::vector<uint32_t>* pixels, std::string* error,
                bool* arithmetic = nullptr) {
  jpeg_decompress_struct cinfo;
  JpegError jerr{};
  cinfo.err = jpeg_std_error(&jerr.mgr);
  jerr.mgr.error_exit = JpegExit;
  jerr.mgr.emit_message = JpegMessage;
  jpeg_create_decompress(&cinfo);
  jpeg_progress_mgr progress{};
  progress.progress_monitor = JpegScanLimit;
  cinfo.progress = &progress;
  const bool ok = JpegRun(&cinfo, &jerr, data, size, boxW, boxH, orientation, headerOnly, w, h, pixels, arithmetic);
  jpeg_destroy_decompress(&cinfo);
  if (!ok) {
    pixels->clear();
    if (jerr.message[0]) return Fail(error, std::string("JPEG: ") + jerr.message);
    if (!SizeAllowed(*w, *h, error)) return false;
    return Fail(error, "JPEG: not decodable");
  }
  return true;
}

// --- PNG --------------------------------------------------------------------------------

// A PNG whose rows come one after the other (not interlaced) is read a row
// at a time and area-averaged straight into the size it is fitted to, so
// that it takes the memory of the size shown, not of its own; up to this
// many pixels (the rows' inflating and averaging take about half a second).
constexpr int64_t kMaxRowPixels = 50'000'000;

// Whether the PNG's rows come one after the other (its IHDR's interlace method 0).
bool PngInRows(const uint8_t* d, size_t n) { return n > 28 && d[28] == 0; }

// Transparent parts over black, opaque result.
uint32_t OverBlack(uint32_t p) {
  const uint32_t a = p >> 24;
  if (a == 255) return p;
  return dfb::PackPixel((p & 0xFF) * a / 255, ((p >> 8) & 0xFF) * a / 255, ((p >> 16) & 0xFF) * a / 255, 255);
}

// Averages rows of W x H as they come into the w x h that Fit makes of
// them, each target pixel the mean of the source pixels it covers (the
// same sums as Fit's).
class RowFitter {
 public:
  RowFitter(int32_t width, int32_t height, int32_t boxW, int32_t boxH) : W_(width), H_(height) {
    FitSize(width, height, boxW, boxH, &out_.width, &out_.height);
    out_.pixels.resize(size_t(out_.width) * size_t(out_.height));
    columnOf_.resize(size_t(W_));
    for (int32_t tx = 0; tx < out_.width; ++tx)
      for (int32_t x = X0(tx); x < X1(tx); ++x) columnOf_[size_t(x)] = tx;
    sums_.assign(size_t(out_.width) * 3, 0);
  }
  // Row y of the picture (y counts up from 0), its pixels over black.
  void Add(const uint32_t* row) {
    for (int32_t x = 0; x < W_; ++x) {
      uint64_t* sum = &sums_[size_t(columnOf_[size_t(x)]) * 3];
      const uint32_t p = row[x];
      sum[0] += p & 0xFF, sum[1] += (p >> 8) & 0xFF, sum[2] += (p >> 16) & 0xFF;
    }
    if (++y_ < Y1(ty_)) return;
    const uint64_t rows = uint64_t(Y1(ty_) - Y0(ty_));
    uint32_t* to = out_.pixels.data() + size_t(ty_) * size_t(out_.width);
    for (int32_t tx = 0; tx < out_.width; ++tx) {
      const uint64_t n = uint64_t(X1(tx) - X0(tx)) * rows;
      const uint64_t* sum = &sums_[size_t(tx) * 3];
      to[tx] = dfb::PackPixel(uint32_t(sum[0] / n), uint32_t(sum[1] / n), uint32_t(sum[2] / n), 255);
    }
    std::fill(sums_.begin(), sums_.end(), 0);
    ++ty_;
  }
  bool Done() const { return ty_ == out_.height; }
  Image Take() { return std::move(out_); }

 private:
  int32_t X0(int32_t tx) const { return int32_t(int64_t{tx} * W_ / out_.width); }
  int32_t X1(int32_t tx) const { return std::max(X0(tx) + 1, int32_t(int64_t{tx + 1} * W_ / out_.width)); }
  int32_t Y0(int32_t ty) const { return int32_t(int64_t{ty} * H_ / out_.height); }
  int32_t Y1(int32_t ty) const { return std::max(Y0(ty) + 1, int32_t(int64_t{ty + 1} * H_ / out_.height)); }

  int32_t W_, H_;
  Image out_;
  std::vector<int32_t> columnOf_;
  std::vector<uint64_t> sums_;
  int32_t y_ = 0, ty_ = 0;
};

struct PngSource {
  const uint8_t* data;
  size_t size;
  size_t at;
  char message[200];
};

void PngReadBytes(png_structp png, png_bytep out, size_t n) {
  auto* src = static_cast<PngSource*>(png_get_io_ptr(png));
  if (n > src->size - src->at) png_error(png, "read beyond end of data");
  std::memcpy(out, src->data + src->at, n);
  src->at += n;
}

[[noreturn]] void PngError(png_structp png, png_const_charp message) {
  auto* src = static_cast<PngSource*>(png_get_error_ptr(png));
  std::snprintf(src->message, sizeof src->message, "%s", message);
  png_longjmp(png, 1);
}

void PngWarning(png_structp, png_const_charp) {}

// Reads the rows into the fitter, 8-bit RGBA whatever the file's depth;
// `row` holds one row. The jmp_buf lives in a function without objects
// that need destructors.
bool PngRowsRun(png_structp png, png_infop info, std::vector<uint32_t>* row, RowFitter* fitter) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_read_info(png, info);
  png_set_expand(png);
  png_set_strip_16(png);
  png_set_gray_to_rgb(png);
  png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
  png_read_update_info(png, info);
  if (png_get_rowbytes(png, info) != row->size() * sizeof(uint32_t)) png_error(png, "unexpected row size");
  while (!fitter->Done()) {
    png_read_row(png, reinterpret_cast<png_bytep>(row->data()), nullptr);
    for (uint32_t& p : *row) p = OverBlack(p);
    fitter->Add(row->data());
  }
  png_read_end(png, nullptr);
  return true;
}

bool PngRows(const uint8_t* data, size_t size, int32_t w, int32_t h, int32_t boxW, int32_t boxH, Image* out,
             std::string* error) {
  PngSource src{data, size, 0, "not decodable"};
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &src, PngError, PngWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!png || !info) {
    png_destroy_read_struct(&png, &info, nullptr);
    return Fail(error, "PNG: out of memory");
  }
  png_set_read_fn(png, &src, PngReadBytes);
  png_set_crc_action(png, PNG_CRC_DEFAULT, PNG_CRC_WARN_DISCARD);
  std::vector<uint32_t> row(static_cast<size_t>(w));
  RowFitter fitter(w, h, boxW, boxH);
  const bool ok = PngRowsRun(png, info, &row, &fitter);
  png_destroy_read_struct(&png, &info, nullptr);
  if (!ok) return Fail(error, std::string("PNG: ") + src.message);
  *out = fitter.Take();
  return true;
}

bool PngDecode(const uint8_t* data, size_t size, bool headerOnly, int32_t* w, int32_t* h,
               std::vector<uint32_t>* pixels, std::string* error) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, data, size)) return Fail(error, std::string("PNG: ") + image.message);
  *w = static_cast<int32_t>(image.width);
  *h = static_cast<int32_t>(image.height);
  if (headerOnly) {
    png_image_free(&image);
    return true;
  }
  if (!SizeAllowed(*w, *h, error)) {
    png_image_free(&image);
    return false;
  }
  image.format = PNG_FORMAT_RGBA;
  std::vector<uint32_t> rgba(static_cast<size_t>(*w) * static_cast<size_t>(*h));
  if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) {
    const std::string why = image.message;
    png_image_free(&image);
    return Fail(error, "PNG: " + why);
  }
  for (uint32_t& p : rgba) p = OverBlack(p);
  *pixels = std::move(rgba);
  return true;
}

// The stored picture turned the way EXIF orientation `o` says it stands.
Image Upright(Image in, int32_t o) {
  if (o <= 1 || o > 8) return in;
  // Mirrored orientations (2, 4, 5, 7): flip horizontally first, then turn.
  if (o == 2 || o == 4 || o == 5 || o == 7) {
    for (int32_t y = 0; y < in.height; ++y)
      std::reverse(in.pixels.begin() + y * in.width, in.pixels.begin() + (y + 1) * in.width);
  }
  switch (o) {
    case 3: case 4: return Rotate(in, 180);
    case 5: case 6: return Rotate(in, 90);
    case 7: case 8: return Rotate(in, 270);
    default: return in;
  }
}

}  // namespace

bool ReadFile(const std::string& path, size_t maxBytes, std::vector<uint8_t>* out, std::string* error) {
  // Read as every outside file is: a named pipe or a device at a picture's
  // or a cover's name on a stick would otherwise hold the worker for ever,
  // and a file is never read past one byte over the maximum.
  std::string detail;
  const SFR_Status status = SFR_Read(path.c_str(), maxBytes, out, &detail);
  if (status == SFR_OK) return true;
  return Fail(error, SFR_Why(status, detail, maxBytes));
}

bool IsRegularFile(const std::string& path) {
  struct stat st{};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool ReadPictureInfo(const uint8_t* data, size_t size, PictureInfo* info, std::string* error) {
  *info = PictureInfo{};
  std::vector<uint32_t> none;
  Claim claim;
  if (IsJpeg(data, size)) {
    // Huffman codes are at least a bit for each block of 8 x 8 pixels of
    // the finest component; arithmetic coding has no such floor, but a
    // single scan is decoded a row of blocks at a time at the scale shown
    // (a tenth of a second for 100 megapixels of next to no data), and the
    // header read refuses what libjpeg would keep whole (progressive and
    // multi-scan pictures past the coefficient limit).
    info->type = "JPEG";
    bool arithmetic = false;
    if (!JpegDecode(data, size, 0, 0, 1, true, &info->width, &info->height, &none, error, &arithmetic)) return false;
    ReadExif(data, size, info);
    claim = {info->width, info->height, arithmetic ? kAnySize : int64_t(size) * 8 * 64};
  } else if (IsPng(data, size)) {
    info->type = "PNG";
    if (!PngDecode(data, size, true, &info->width, &info->height, &none, error)) return false;
    claim = PngClaim(data, size);
  } else if (IsGif(data, size)) {
    info->type = "GIF";
    if (!GifClaim(data, size, &claim, error)) return false;
  } else if (IsBmp(data, size)) {
    info->type = "BMP";
    if (!BmpClaim(data, size, &claim, error)) return false;
  } else if (IsWebp(data, size)) {
    info->type = "WebP";
    if (!WebpClaim(data, size, &claim, error)) return false;
  } else {
    return Fail(error, "not a JPEG, PNG, GIF, BMP or WebP picture");
  }
  if (!SizeAllowed(claim.width, claim.height, error) || !Held(claim, info->type.c_str(), error)) return false;
  if (info->type != "JPEG") {
    const bool rows = info->type == "PNG" && PngInRows(data, size);
    if (claim.width * claim.height > (rows ? kMaxRowPixels : kMaxWholePixels))
      return Fail(error, info->type + ": " + std::to_string(claim.width) + " x " + std::to_string(claim.height) +
                             (rows ? " is too large to decode" : " is too large to decode whole"));
  }
  info->width = static_cast<int32_t>(claim.width);
  info->height = static_cast<int32_t>(claim.height);
  return true;
}

bool DecodePicture(const uint8_t* data, size_t size, int32_t boxW, int32_t boxH, Image* out, PictureInfo* info,
                   std::string* error) {
  *out = Image{};
  if (!ReadPictureInfo(data, size, info, error)) return false;
  const AVCodecID other = info->type == "GIF"    ? AV_CODEC_ID_GIF
                          : info->type == "BMP"  ? AV_CODEC_ID_BMP
                          : info->type == "WebP" ? AV_CODEC_ID_WEBP
                                                 : AV_CODEC_ID_NONE;
  if (other != AV_CODEC_ID_NONE) return AvDecode(data, size, other, boxW, boxH, out, error);
  if (info->type == "PNG" && PngInRows(data, size))
    return PngRows(data, size, info->width, info->height, boxW, boxH, out, error);
  Image img;
  const bool ok = info->type == "JPEG"
                      ? JpegDecode(data, size, boxW, boxH, info->orientation, false, &img.width, &img.height,
                                   &img.pixels, error)
                      : PngDecode(data, size, false, &img.width, &img.height, &img.pixels, error);
  if (!ok) return false;
  *out = Fit(Upright(std::move(img), info->orientation), boxW, boxH);
  return true;
}

Image Rotate(const Image& in, int32_t angle) {
  angle = ((angle % 360) + 360) % 360;
  if (angle == 0 || in.Empty()) return in;
  Image out;
  const bool swap = angle != 180;
  out.width = swap ? in.height : in.width;
  out.height = swap ? in.width : in.height;
  out.pixels.resize(in.pixels.size());
  for (int32_t y = 0; y < in.height; ++y) {
    for (int32_t x = 0; x < in.width; ++x) {
      int32_t nx = x, ny = y;
      if (angle == 90) nx = in.height - 1 - y, ny = x;
      else if (angle == 180) nx = in.width - 1 - x, ny = in.height - 1 - y;
      else nx = y, ny = in.width - 1 - x;
      out.pixels[size_t(ny) * size_t(out.width) + size_t(nx)] = in.pixels[size_t(y) * size_t(in.width) + size_t(x)];
    }
  }
  return out;
}

Image Fit(const Image& in, int32_t boxW, int32_t boxH) {
  if (in.Empty() || boxW <= 0 || boxH <= 0 || (in.width <= boxW && in.height <= boxH)) return in;
  // The largest size of the same proportions inside the box, at least 1 x 1.
  int32_t w = boxW, h = static_cast<int32_t>(int64_t{in.height} * boxW / in.width);
  if (h > boxH) h = boxH, w = static_cast<int32_t>(int64_t{in.width} * boxH / in.height);
  w = std::max(w, 1);
  h = std::max(h, 1);
  Image out;
  out.width = w;
  out.height = h;
  out.pixels.resize(size_t(w) * size_t(h));
  // Area average: each target pixel the mean of the source pixels it covers.
  for (int32_t ty = 0; ty < h; ++ty) {
    const int32_t y0 = static_cast<int32_t>(int64_t{ty} * in.height / h);
    const int32_t y1 = std::max(y0 + 1, static_cast<int32_t>(int64_t{ty + 1} * in.height / h));
    for (int32_t tx = 0; tx < w; ++tx) {
      const int32_t x0 = static_cast<int32_t>(int64_t{tx} * in.width / w);
      const int32_t x1 = std::max(x0 + 1, static_cast<int32_t>(int64_t{tx + 1} * in.width / w));
      uint64_t r = 0, g = 0, b = 0;
      for (int32_t y = y0; y < y1; ++y) {
        const uint32_t* row = in.pixels.data() + size_t(y) * size_t(in.width);
        for (int32_t x = x0; x < x1; ++x) {
          r += row[x] & 0xFF;
          g += (row[x] >> 8) & 0xFF;
          b += (row[x] >> 16) & 0xFF;
        }
      }
      const uint64_t n = uint64_t(x1 - x0) * uint64_t(y1 - y0);
      out.pixels[size_t(ty) * size_t(w) + size_t(tx)] =
          dfb::PackPixel(uint32_t(r / n), uint32_t(g / n), uint32_t(b / n), 255);
    }
  }
  return out;
}

void DrawCentred(const Image& in, dfb::Surface* surface) {
  if (!surface) return;
  if (in.Empty()) {
    surface->Clear(kOpaque);
    return;
  }
  // A picture already made to fit (the service's worker does it for the
  // screen-sized canvases) is copied as it is.
  const bool fits = in.width <= surface->Width() && in.height <= surface->Height();
  Image scaled;
  if (!fits) scaled = Fit(in, surface->Width(), surface->Height());
  const Image& fitted = fits ? in : scaled;
  const int32_t ox = (surface->Width() - fitted.width) / 2, oy = (surface->Height() - fitted.height) / 2;
  // Black bars around the picture; the picture's own rows are copied over once.
  uint32_t* pixels = surface->Pixels();
  const size_t stride = size_t(surface->Stride());
  for (int32_t y = 0; y < surface->Height(); ++y) {
    uint32_t* row = pixels + size_t(y) * stride;
    if (y < oy || y >= oy + fitted.height) {
      std::fill(row, row + surface->Width(), kOpaque);
      continue;
    }
    std::fill(row, row + ox, kOpaque);
    std::memcpy(row + ox, fitted.pixels.data() + size_t(y - oy) * size_t(fitted.width),
                size_t(fitted.width) * sizeof(uint32_t));
    std::fill(row + ox + fitted.width, row + surface->Width(), kOpaque);
  }
}

}  // namespace psl
