#include "platform/psl/psl_probe.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/dict.h>
#include <libswscale/swscale.h>
}
#include <taglib/attachedpictureframe.h>
#include <taglib/audioproperties.h>
#include <taglib/fileref.h>
#include <taglib/flacfile.h>
#include <taglib/flacpicture.h>
#include <taglib/id3v2tag.h>
#include <taglib/mpegfile.h>
#include <taglib/tag.h>
#include <taglib/tfilestream.h>
#include <taglib/tiostream.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/psl/psl.h"
#include "platform/psl/psl_frame.h"

namespace psl {
namespace {

std::string Clock(int64_t seconds) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
  return buf;
}

bool Fail(std::string* error, const std::string& why) {
  *error = why;
  return false;
}

std::string CodecName(AVCodecID id) {
  switch (id) {
    case AV_CODEC_ID_H264: return "H.264";
    case AV_CODEC_ID_HEVC: return "H.265";
    case AV_CODEC_ID_MPEG4: return "MPEG-4";
    case AV_CODEC_ID_MPEG2VIDEO: return "MPEG-2";
    case AV_CODEC_ID_AAC: return "AAC";
    case AV_CODEC_ID_MP3: return "MP3";
    case AV_CODEC_ID_AC3: return "AC-3";
    default: {
      const AVCodecDescriptor* d = avcodec_descriptor_get(id);
      std::string s = d ? d->name : "?";
      for (char& c : s) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
      return s;
    }
  }
}

// What a song's tags may hold: the largest cover taken (16 MiB) and its text
// frames. A tag or a FLAC metadata area past this is refused before TagLib
// is asked to read it (TagLib reads a tag or a metadata block whole).
constexpr int64_t kMaxCover = 16 << 20;
constexpr int64_t kMaxTagBytes = 20 << 20;
// What TagLib may read beyond the tags: the first frames, the tail's tags,
// an MP4's index. Enough for every song the set plays; a file of zeros or
// noise is given up after it instead of scanned whole for a frame.
constexpr int64_t kReadBeyondTags = 4 << 20;

// The bytes a song's tags claim at its head: an ID3v2 tag, then a FLAC's
// metadata blocks. False with a reason when they are past kMaxTagBytes.
bool TagBytes(const std::string& path, int64_t* bytes, std::string* error) {
  *bytes = 0;
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return Fail(error, "cannot be opened");
  uint8_t h[10];
  int64_t at = 0;
  std::string why;
  if (::pread(fd, h, 10, 0) == 10 && std::memcmp(h, "ID3", 3) == 0) {
    const int64_t size = (int64_t{h[6] & 0x7F} << 21) | (int64_t{h[7] & 0x7F} << 14) | (int64_t{h[8] & 0x7F} << 7) |
                         int64_t{h[9] & 0x7F};
    at = 10 + size + ((h[5] & 0x10) ? 10 : 0);
    if (at > kMaxTagBytes) why = "an ID3v2 tag of " + std::to_string(at >> 20) + " MiB";
  }
  uint8_t b[4];
  if (why.empty() && ::pread(fd, b, 4, at) == 4 && std::memcmp(b, "fLaC", 4) == 0) {
    // Each block: a last-block flag and a type in one byte, a 24-bit length.
    // A song holds a few; a thousand is past what any tagger writes.
    int64_t block = at + 4;
    for (int blocks = 0; why.empty(); ++blocks) {
      if (blocks == 1000) {
        why = "more than 1000 FLAC metadata blocks";
        break;
      }
      if (::pread(fd, b, 4, block) != 4) break;
      const bool last = (b[0] & 0x80) != 0;
      block += 4 + ((int64_t{b[1]} << 16) | (int64_t{b[2]} << 8) | b[3]);
      if (block > kMaxTagBytes) why = "FLAC metadata of more than " + std::to_string(kMaxTagBytes >> 20) + " MiB";
      if (last) break;
    }
    at = block;
  }
  ::close(fd);
  *bytes = std::min(at, kMaxTagBytes);
  if (!why.empty()) *error = why + ", past the " + std::to_string(kMaxTagBytes >> 20) + " MiB a song's tags may hold";
  return why.empty();
}

// The song's file as TagLib reads it, up to a budget of bytes: past it a
// read answers nothing, as at the end of the file, and TagLib gives up.
class BoundedStream : public TagLib::IOStream {
 public:
  BoundedStream(const std::string& path, int64_t budget) : file_(path.c_str(), true), left_(budget) {}
  bool Exhausted() const { return exhausted_; }
  TagLib::FileName name() const override { return file_.name(); }
  TagLib::ByteVector readBlock(unsigned long length) override {
    if (int64_t(length) > left_) {
      exhausted_ = true;
      length = static_cast<unsigned long>(std::max<int64_t>(left_, 0));
    }
    TagLib::ByteVector v = file_.readBlock(length);
    left_ -= v.size();
    return v;
  }
  void writeBlock(const TagLib::ByteVector&) override {}
  void insert(const TagLib::ByteVector&, unsigned long, unsigned long) override {}
  void removeBlock(unsigned long, unsigned long) override {}
  bool readOnly() const override { return true; }
  bool isOpen() const override { return file_.isOpen(); }
  void seek(long offset, Position p) override { file_.seek(offset, p); }
  void clear() override { file_.clear(); }
  long tell() const override { return file_.tell(); }
  long length() override { return file_.length(); }
  void truncate(long) override {}

 private:
  TagLib::FileStream file_;
  int64_t left_;
  bool exhausted_ = false;
};

// The first picture embedded in the song's ID3v2 tag or FLAC blocks.
bool EmbeddedCover(TagLib::File* file, std::vector<uint8_t>* bytes) {
  auto take = [&](const TagLib::ByteVector& v) {
    if (v.isEmpty() || int64_t(v.size()) > kMaxCover) return false;
    bytes->assign(v.data(), v.data() + v.size());
    return true;
  };
  if (auto* mp3 = dynamic_cast<TagLib::MPEG::File*>(file); mp3 && mp3->hasID3v2Tag()) {
    for (TagLib::ID3v2::Frame* frame : mp3->ID3v2Tag()->frameListMap()["APIC"])
      if (auto* pic = dynamic_cast<TagLib::ID3v2::AttachedPictureFrame*>(frame); pic && take(pic->picture())) return true;
  } else if (auto* flac = dynamic_cast<TagLib::FLAC::File*>(file)) {
    for (TagLib::FLAC::Picture* pic : flac->pictureList())
      if (pic && take(pic->data())) return true;
  }
  return false;
}

// A picture beside the song that names itself its cover.
bool CoverBeside(const std::string& path, std::vector<uint8_t>* bytes) {
  const size_t slash = path.rfind('/');
  const std::string dir = slash == std::string::npos ? "." : path.substr(0, slash);
  std::string error;
  for (const char* name : {"cover.jpg", "Cover.jpg", "folder.jpg", "Folder.jpg", "front.jpg", "cover.png"})
    if (ReadFile(dir + "/" + name, kMaxCover, bytes, &error)) return true;
  bytes->clear();
  return false;
}

}  // namespace

bool ReadSong(const std::string& path, Probe* out, std::vector<uint8_t>* cover, std::string* error) {
  *out = Probe{};
  if (cover) cover->clear();
  if (!IsRegularFile(path)) return Fail(error, "not a regular file");
  int64_t tags = 0;
  if (!TagBytes(path, &tags, error)) return false;
  BoundedStream stream(path, tags + kReadBeyondTags);
  TagLib::FileRef f(&stream, true, TagLib::AudioProperties::Fast);
  // TagLib may take a file it gave up on for a song without length.
  const bool none = f.isNull() || !f.audioProperties();
  if (stream.Exhausted() && (none || f.audioProperties()->lengthInMilliseconds() <= 0))
    return Fail(error, "no song found in its first " + std::to_string((tags + kReadBeyondTags) >> 20) + " MiB");
  if (none) return Fail(error, "not a music file TagLib reads");
  out->durationMs = f.audioProperties()->lengthInMilliseconds();
  if (const TagLib::Tag* t = f.tag()) {
    out->title = t->title().to8Bit(true);
    out->artist = t->artist().to8Bit(true);
    out->album = t->album().to8Bit(true);
    out->genre = t->genre().to8Bit(true);
    if (t->year()) out->year = std::to_string(t->year());
    if (t->track()) out->track = std::to_string(t->track());
  }
  if (out->title.empty()) {
    const size_t slash = path.rfind('/');
    out->title = path.substr(slash == std::string::npos ? 0 : slash + 1);
  }
  if (cover && !EmbeddedCover(f.file(), cover)) CoverBeside(path, cover);
  return true;
}

namespace {

// The largest movie picture the set plays: 4096 x 2304 (every 4K film).
// A decode of one costs a fraction of a second; a larger picture is refused
// from the container's header, before any frame of it is decoded.
constexpr int64_t kMaxVideoPixels = 4096 * 2304;

bool VideoTooLarge(const AVFormatContext* ctx, std::string* error) {
  for (unsigned i = 0; i < ctx->nb_streams; ++i) {
    const AVCodecParameters* par = ctx->streams[i]->codecpar;
    if (par->codec_type != AVMEDIA_TYPE_VIDEO || int64_t{par->width} * par->height <= kMaxVideoPixels) continue;
    *error = "pictures of " + std::to_string(par->width) + " x " + std::to_string(par->height) +
             ", larger than the 4096 x 2304 the set plays";
    return true;
  }
  return false;
}

// Opens a movie and finds its streams, each decoder asked for at most
// kMaxVideoPixels a picture; a movie of larger pictures is refused.
bool OpenMovie(const std::string& path, AVFormatContext** ctx, std::string* error) {
  if (avformat_open_input(ctx, path.c_str(), nullptr, nullptr) < 0) return Fail(error, "not a movie FFmpeg reads");
  if (VideoTooLarge(*ctx, error)) return false;
  std::vector<AVDictionary*> options((*ctx)->nb_streams, nullptr);
  for (AVDictionary*& o : options) av_dict_set_int(&o, "max_pixels", kMaxVideoPixels, 0);
  const int found = avformat_find_stream_info(*ctx, options.empty() ? nullptr : options.data());
  for (AVDictionary*& o : options) av_dict_free(&o);
  if (found < 0) return Fail(error, "no streams found");
  return !VideoTooLarge(*ctx, error);
}

bool ProbeVideo(const std::string& path, Probe* out, std::string* error) {
  AVFormatContext* ctx = nullptr;
  if (!OpenMovie(path, &ctx, error)) {
    avformat_close_input(&ctx);
    return false;
  }
  std::string video, audio;
  int32_t w = 0, h = 0;
  for (unsigned i = 0; i < ctx->nb_streams; ++i) {
    const AVCodecParameters* par = ctx->streams[i]->codecpar;
    if (par->codec_type == AVMEDIA_TYPE_VIDEO && video.empty() &&
        !(ctx->streams[i]->disposition & AV_DISPOSITION_ATTACHED_PIC)) {
      video = CodecName(par->codec_id);
      w = par->width, h = par->height;
    } else if (par->codec_type == AVMEDIA_TYPE_AUDIO && audio.empty()) {
      audio = CodecName(par->codec_id);
    }
  }
  out->durationMs = ctx->duration > 0 ? ctx->duration / (AV_TIME_BASE / 1000) : 0;
  avformat_close_input(&ctx);
  if (video.empty()) {
    *error = "no video stream";
    return false;
  }
  out->summary = std::to_string(w) + " \xC3\x97 " + std::to_string(h) + ", " + video + (audio.empty() ? "" : ", " + audio) +
                 ", " + Clock(out->durationMs / 1000);
  const size_t slash = path.rfind('/');
  out->title = path.substr(slash == std::string::npos ? 0 : slash + 1);
  return true;
}

struct Decoder {
  AVFormatContext* fmt = nullptr;
  AVCodecContext* codec = nullptr;
  AVFrame* frame = nullptr;
  AVPacket* packet = nullptr;
  ~Decoder() {
    av_packet_free(&packet);
    av_frame_free(&frame);
    avcodec_free_context(&codec);
    avformat_close_input(&fmt);
  }
};

}  // namespace

bool CoverArt(const std::string& path, std::vector<uint8_t>* bytes) {
  Probe probe;
  std::string error;
  if (ReadSong(path, &probe, bytes, &error) && !bytes->empty()) return true;
  // A song TagLib does not read may still have its cover beside it.
  return IsRegularFile(path) && CoverBeside(path, bytes);
}

bool VideoFrame(const std::string& path, int64_t ms, int32_t boxW, int32_t boxH, Image* out, std::string* error) {
  *out = Image{};
  if (!IsRegularFile(path)) return Fail(error, "not a regular file");
  Decoder d;
  if (!OpenMovie(path, &d.fmt, error)) return false;
  const AVCodec* dec = nullptr;
  const int stream = av_find_best_stream(d.fmt, AVMEDIA_TYPE_VIDEO, -1, -1, &dec, 0);
  if (stream < 0 || !dec) return Fail(error, "no video stream");
  AVStream* st = d.fmt->streams[stream];
  d.codec = avcodec_alloc_context3(dec);
  if (!d.codec || avcodec_parameters_to_context(d.codec, st->codecpar) < 0)
    return Fail(error, "cannot open the video decoder");
  // Pictures over the limit are refused before the decoder allocates them.
  d.codec->max_pixels = kMaxVideoPixels;
  if (avcodec_open2(d.codec, dec, nullptr) < 0) return Fail(error, "cannot open the video decoder");
  if (d.codec->width <= 0 || d.codec->height <= 0 || d.codec->width > PSL_PICTURE_MAX_SIDE ||
      d.codec->height > PSL_PICTURE_MAX_SIDE)
    return Fail(error, "video size out of range");
  const int64_t target = av_rescale_q(ms, AVRational{1, 1000}, st->time_base);
  if (ms > 0) av_seek_frame(d.fmt, stream, target, AVSEEK_FLAG_BACKWARD);
  d.frame = av_frame_alloc();
  d.packet = av_packet_alloc();
  if (!d.frame || !d.packet) return Fail(error, "out of memory");
  bool got = false;
  for (int reads = 0; !got && reads < 2000; ++reads) {
    const bool eof = av_read_frame(d.fmt, d.packet) < 0;
    if (!eof && d.packet->stream_index != stream) {
      av_packet_unref(d.packet);
      continue;
    }
    avcodec_send_packet(d.codec, eof ? nullptr : d.packet);
    av_packet_unref(d.packet);
    while (!got && avcodec_receive_frame(d.codec, d.frame) == 0) {
      const int64_t pts = d.frame->best_effort_timestamp;
      if (ms <= 0 || pts == AV_NOPTS_VALUE || pts >= target || eof) got = true;
      else av_frame_unref(d.frame);
    }
    if (eof) break;
  }
  if (!got) return Fail(error, "no picture at that time");
  const int32_t w = d.frame->width, h = d.frame->height;
  if (w <= 0 || h <= 0 || w > PSL_PICTURE_MAX_SIDE || h > PSL_PICTURE_MAX_SIDE)
    return Fail(error, "video size out of range");
  int32_t fw = boxW, fh = static_cast<int32_t>(int64_t{h} * boxW / w);
  if (fh > boxH) fh = boxH, fw = static_cast<int32_t>(int64_t{w} * boxH / h);
  fw = std::max(fw, 1), fh = std::max(fh, 1);
  std::string why;
  if (!FrameToImage(d.frame, fw, fh, SWS_BILINEAR, out, &why)) {
    *error = why;
    return false;
  }
  return true;
}

bool ProbeFile(const std::string& path, FileKind kind, Probe* out, std::string* error) {
  *out = Probe{};
  if (!IsRegularFile(path)) {
    *error = "not a regular file";
    return false;
  }
  if (kind == FileKind::kMusic) return ReadSong(path, out, nullptr, error);
  if (kind == FileKind::kVideo) return ProbeVideo(path, out, error);
  *error = "not music or a movie";
  return false;
}

}  // namespace psl
