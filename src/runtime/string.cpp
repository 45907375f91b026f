/*
 * Implements kv::String's reference-counted storage and the free functions that build, convert,
 * slice, search and case-map strings. AllocRep allocates each representation as one block holding
 * the header and length + 1 code units, with one reference. Copies call Retain and destructors
 * call Release; the last Release frees the block, and g_live counts the blocks still held for
 * LiveCount. Retain and Release skip reps whose count is kImmortal. No operation edits an existing
 * rep: each builds its result in a std::u16string and passes it to FromUtf16, or returns an
 * argument as it is when nothing would change.
 */
#include "runtime/string.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <new>
#include <string>
#include <vector>

#include "runtime/trace.h"

namespace kv {

namespace {

using detail::StringRep;

// Blocks made by AllocRep and not yet freed; immortal reps are never counted. The plain increments
// fit the single-task rule in the header.
int64_t g_live = 0;

// Allocates an uninitialised representation of `len` units (len > 0) with
// one reference and the terminator already written.
StringRep* AllocRep(int32_t len) {
  // Uses offsetof rather than sizeof, so the one-element data array adds no extra unit. For
  // example, len 3 gives the header plus 4 × 2 bytes, the fourth unit being the terminator.
  size_t bytes = offsetof(StringRep, data) + (static_cast<size_t>(len) + 1) * sizeof(char16_t);
  auto* rep = static_cast<StringRep*>(::operator new(bytes));
  rep->refs = 1;
  rep->length = len;
  // Written here so that Data() is zero-terminated whatever the caller later copies into the first
  // len units.
  rep->data[len] = 0;
  ++g_live;
  return rep;
}

void Retain(StringRep* rep) {
  // Literal reps are static constants, so their count is never written; null reps come from empty
  // or moved-from strings.
  if (rep && rep->refs != StringRep::kImmortal) ++rep->refs;
}

void Release(StringRep* rep) {
  if (!rep || rep->refs == StringRep::kImmortal) return;
  if (--rep->refs == 0) {
    --g_live;
    ::operator delete(rep);
  }
}

// Latin-1 case tables. Characters whose other case lies outside Latin-1
// (ß, ÿ, µ) and the signs × and ÷ map to themselves.
constexpr std::array<uint8_t, 256> MakeLowerTable() {
  std::array<uint8_t, 256> t{};
  for (int c = 0; c < 256; ++c) {
    // Uppercase Latin-1 letters are 0xC0 to 0xDE without 0xD7. Each maps 0x20 higher, for example
    // 0xC0 becomes 0xE0.
    bool upper = (c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7);
    t[c] = static_cast<uint8_t>(upper ? c + 0x20 : c);
  }
  return t;
}
constexpr std::array<uint8_t, 256> MakeUpperTable() {
  std::array<uint8_t, 256> t{};
  for (int c = 0; c < 256; ++c) {
    // This is the mirror of the lower table: 0xE0 to 0xFE without 0xF7 map 0x20 lower, and 0xFF is
    // left outside the range.
    bool lower = (c >= 'a' && c <= 'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7);
    t[c] = static_cast<uint8_t>(lower ? c - 0x20 : c);
  }
  return t;
}
constexpr std::array<uint8_t, 256> kLower = MakeLowerTable();
constexpr std::array<uint8_t, 256> kUpper = MakeUpperTable();

String MapCase(const String& s, const std::array<uint8_t, 256>& table) {
  std::u16string_view v = s.View();
  // Returns the same string when nothing changes.
  size_t first = 0;
  while (first < v.size() && (v[first] > 0xFF || table[v[first]] == v[first])) ++first;
  if (first == v.size()) return s;
  std::u16string out(v);
  // Starts at the first unit that changes, since the units before it already passed the test.
  for (size_t i = first; i < out.size(); ++i)
    if (out[i] <= 0xFF) out[i] = table[out[i]];
  return String::FromUtf16(out);
}

// The decimal text of a magnitude, zero-padded, written into `out`
// (kMaxDecimalLength units); returns its length.
int32_t WriteDecimal(bool negative, uint32_t magnitude, int32_t digits, char16_t* out) {
  char16_t buf[kMaxDecimalLength];
  int32_t n = 0;
  do {
    buf[n++] = static_cast<char16_t>(u'0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  // Capping the width at 32 keeps the digits and a sign within the 33-unit buffer; a uint32 needs
  // at most 10 digits.
  const int32_t width = std::min<int32_t>(digits, 32);
  while (n < width) buf[n++] = u'0';
  if (negative) buf[n++] = u'-';
  // Digits were produced least significant first, so they are reversed here. For example, -42 with
  // 5 digits builds "24000-", which reverses to "-00042" and returns 6.
  for (int32_t i = 0; i < n; ++i) out[i] = buf[n - 1 - i];
  return n;
}

String Decimal(bool negative, uint32_t magnitude, int32_t digits) {
  char16_t out[kMaxDecimalLength];
  return String::FromUtf16(out, WriteDecimal(negative, magnitude, digits, out));
}

// The part of [index, index + n) that lies within [0, len), as (begin, end).
std::pair<int32_t, int32_t> ClampRange(int32_t len, int32_t index, int32_t n) {
  // The sum is done in 64 bits so that index + n cannot overflow. For example, len 5, index 3 and
  // n 10 give (3, 5); index -2 and n 4 give (0, 2).
  int64_t b = std::max<int64_t>(index, 0);
  int64_t e = std::min<int64_t>(static_cast<int64_t>(index) + std::max<int32_t>(n, 0), len);
  if (b >= e) return {0, 0};
  return {static_cast<int32_t>(b), static_cast<int32_t>(e)};
}

}  // namespace

String::String(const String& o) : rep_(o.rep_) { Retain(rep_); }

String& String::operator=(const String& o) {
  // Retaining before releasing keeps self-assignment, or two strings sharing one rep, from freeing
  // the rep before it is taken.
  Retain(o.rep_);
  Release(rep_);
  rep_ = o.rep_;
  return *this;
}

String& String::operator=(String&& o) noexcept {
  // Without this check, self-move would release the rep and then keep a pointer to it.
  if (this != &o) {
    Release(rep_);
    rep_ = o.rep_;
    o.rep_ = nullptr;
  }
  return *this;
}

String::~String() { Release(rep_); }

int64_t String::LiveCount() { return g_live; }

String String::FromUtf16(const char16_t* s, int32_t len) {
  String r;
  // Any non-positive length yields the null string, so empty results never allocate.
  if (!s || len <= 0) return r;
  r.rep_ = AllocRep(len);
  std::memcpy(r.rep_->data, s, static_cast<size_t>(len) * sizeof(char16_t));
  return r;
}

String String::FromUtf8(std::string_view s) {
  // Malformed sequences become U+FFFD, one per offending byte.
  std::u16string out;
  out.reserve(s.size());
  size_t i = 0;
  while (i < s.size()) {
    auto b = static_cast<unsigned char>(s[i]);
    uint32_t cp;
    int extra;
    uint32_t min;
    if (b < 0x80) {
      out.push_back(b);
      ++i;
      continue;
    } else if ((b & 0xE0) == 0xC0) {
      cp = b & 0x1F, extra = 1, min = 0x80;
    } else if ((b & 0xF0) == 0xE0) {
      cp = b & 0x0F, extra = 2, min = 0x800;
    } else if ((b & 0xF8) == 0xF0) {
      cp = b & 0x07, extra = 3, min = 0x10000;
    } else {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    // All continuation bytes must lie inside the input; a truncated sequence fails as a whole.
    bool ok = i + static_cast<size_t>(extra) < s.size();
    for (int k = 1; ok && k <= extra; ++k) {
      auto c = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
      if ((c & 0xC0) != 0x80) ok = false;
      else cp = (cp << 6) | (c & 0x3F);
    }
    // This rejects overlong forms (below min), values past U+10FFFF and surrogates. Only the lead
    // byte is consumed, so each following continuation byte is then replaced on its own:
    // "\xE2\x82" at the end gives two U+FFFD.
    if (!ok || cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    if (cp >= 0x10000) {
      cp -= 0x10000;
      // This splits the code point into a surrogate pair. For example, U+1F600 minus 0x10000 is
      // 0xF600, giving 0xD83D and 0xDE00.
      out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(cp));
    }
    i += static_cast<size_t>(extra) + 1;
  }
  return FromUtf16(out);
}

std::string String::ToUtf8() const {
  // Unpaired surrogates become U+FFFD.
  std::string out;
  std::u16string_view v = View();
  out.reserve(v.size());
  for (size_t i = 0; i < v.size(); ++i) {
    uint32_t cp = v[i];
    // A high surrogate is combined only when a low one follows directly; otherwise the next branch
    // replaces it.
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < v.size() && v[i + 1] >= 0xDC00 && v[i + 1] <= 0xDFFF) {
      cp = 0x10000 + ((cp - 0xD800) << 10) + (v[i + 1] - 0xDC00u);
      ++i;
    } else if (cp >= 0xD800 && cp <= 0xDFFF) {
      cp = 0xFFFD;
    }
    // The byte count follows the code point's range: 1 below 0x80, 2 below 0x800, 3 below 0x10000
    // and 4 above.
    if (cp < 0x80) {
      out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
  }
  return out;
}

String NewStringAnsi(const char* text) {
  if (!text) return String();
  const size_t n = std::strlen(text);
  // Widened on the stack when short (titles, descriptions), so that the
  // string is the only allocation.
  char16_t small[256];
  std::u16string large;
  char16_t* out = small;
  // Exactly 256 bytes still fit, because FromUtf16 is given the length and needs no terminator.
  if (n > std::size(small)) {
    large.resize(n);
    out = large.data();
  }
  // The unsigned char cast maps bytes 0x80 to 0xFF to U+0080 to U+00FF instead of negative values.
  for (size_t i = 0; i < n; ++i) out[i] = static_cast<unsigned char>(text[i]);
  return String::FromUtf16(out, static_cast<int32_t>(n));
}

namespace {
// The magnitude is computed unsigned so that INT32_MIN works.
uint32_t Magnitude(int32_t value) { return value < 0 ? 0u - static_cast<uint32_t>(value) : static_cast<uint32_t>(value); }
}  // namespace

String NewStringInt(int32_t value, int32_t digits) { return Decimal(value < 0, Magnitude(value), digits); }

int32_t WriteDecimal(int32_t value, int32_t digits, char16_t* out) {
  return WriteDecimal(value < 0, Magnitude(value), digits, out);
}

String NewStringUInt(uint32_t value, int32_t digits) { return Decimal(false, value, digits); }

String NewStringGrouped(int64_t value, const String& separator) {
  // Negating in uint64_t keeps INT64_MIN valid.
  const uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  const std::string digits = std::to_string(magnitude);
  std::u16string out;
  if (value < 0) out.push_back(u'-');
  // The first group takes what is left over when the rest come in threes.
  for (size_t i = 0; i < digits.size(); ++i) {
    // A separator goes before each index whose remaining digit count is a multiple of 3. For
    // "1234567" that is indices 1 and 4, giving "1,234,567".
    if (i > 0 && (digits.size() - i) % 3 == 0) out.append(separator.View());
    out.push_back(static_cast<char16_t>(digits[i]));
  }
  return String::FromUtf16(out);
}

String NewStringChar(char16_t c, int32_t n) {
  if (n <= 0) return String();
  std::u16string out(static_cast<size_t>(n), c);
  return String::FromUtf16(out);
}

String ConcatString(const String& a, const String& b) {
  // The returned copy shares the rep, so no new block is allocated.
  if (b.Empty()) return a;
  if (a.Empty()) return b;
  std::u16string out;
  out.reserve(static_cast<size_t>(a.Length()) + static_cast<size_t>(b.Length()));
  out.append(a.View());
  out.append(b.View());
  return String::FromUtf16(out);
}

int32_t CompString(const String& a, const String& b) {
  // char16_t traits compare units as unsigned values.
  int c = a.View().compare(b.View());
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

int32_t StringFind(const String& text, const String& part, int32_t start) {
  // An empty part is found at any start within [0, length]; a non-empty one
  // needs a start within [0, length).
  int32_t len = text.Length();
  if (start < 0 || start > len) return -1;
  if (part.Empty()) return start;
  if (start == len) return -1;
  size_t pos = text.View().find(part.View(), static_cast<size_t>(start));
  return pos == std::u16string_view::npos ? -1 : static_cast<int32_t>(pos);
}

int32_t StringFindChar(const String& text, char16_t c, int32_t start) {
  // Unlike StringFind, start == length gives -1 here.
  if (start < 0 || start >= text.Length()) return -1;
  size_t pos = text.View().find(c, static_cast<size_t>(start));
  return pos == std::u16string_view::npos ? -1 : static_cast<int32_t>(pos);
}

String StringLeft(const String& s, int32_t n) { return StringMiddle(s, 0, n); }

String StringRight(const String& s, int32_t n) {
  int32_t len = s.Length();
  // Clamping n keeps len - n inside [0, len].
  n = std::clamp(n, 0, len);
  return StringMiddle(s, len - n, n);
}

String StringMiddle(const String& s, int32_t index, int32_t n) {
  auto [b, e] = ClampRange(s.Length(), index, n);
  // Asking for the whole text shares the rep; an empty range reaches FromUtf16 with length 0 and
  // gives the null string.
  if (b == 0 && e == s.Length()) return s;
  return String::FromUtf16(s.Data() + b, e - b);
}

String StringInsert(const String& s, const String& part, int32_t index) {
  if (part.Empty()) return s;
  index = std::clamp(index, 0, s.Length());
  std::u16string out(s.View());
  out.insert(static_cast<size_t>(index), part.View());
  return String::FromUtf16(out);
}

String StringRemove(const String& s, int32_t index, int32_t n) {
  auto [b, e] = ClampRange(s.Length(), index, n);
  // An empty or out-of-range span returns s itself.
  if (b == e) return s;
  std::u16string out(s.View());
  out.erase(static_cast<size_t>(b), static_cast<size_t>(e - b));
  return String::FromUtf16(out);
}

String GetStringLower(const String& s) { return MapCase(s, kLower); }
String GetStringUpper(const String& s) { return MapCase(s, kUpper); }

void StringToAnsi(const String& s, char* buffer, int32_t size, char defaultChar) {
  if (!buffer || size <= 0) return;
  // One byte is kept for the terminator, so size 1 writes only '\0'.
  int32_t n = std::min(s.Length(), size - 1);
  const char16_t* d = s.Data();
  for (int32_t i = 0; i < n; ++i)
    buffer[i] = d[i] <= 0xFF ? static_cast<char>(static_cast<unsigned char>(d[i])) : defaultChar;
  buffer[n] = '\0';
}

String LoadStringFromFile(const char* path) {
  constexpr size_t kMaxBytes = 256 * 1024;
  if (!path) {
    Log("LoadStringFromFile: no path given");
    return String();
  }
  std::FILE* f = std::fopen(path, "rb");
  if (!f) {
    Log("LoadStringFromFile: cannot open " + EscapedText(path, kMaxLoggedPath));
    return String();
  }
  // One byte more than the limit tells a file that is too large.
  std::vector<unsigned char> bytes(kMaxBytes + 1);
  // A single read of up to kMaxBytes + 1 bytes; getting the extra byte is what marks the file as
  // too large.
  size_t n = std::fread(bytes.data(), 1, bytes.size(), f);
  // The error flag must be read before fclose, because the stream cannot be queried after it is
  // closed.
  bool failed = std::ferror(f) != 0;
  std::fclose(f);
  if (failed) {
    Log("LoadStringFromFile: cannot read " + EscapedText(path, kMaxLoggedPath));
    return String();
  }
  if (n > kMaxBytes) {
    Log("LoadStringFromFile: " + EscapedText(path, kMaxLoggedPath) + " is larger than 262144 bytes");
    return String();
  }
  std::u16string out(n, u'\0');
  // Each byte becomes one Latin-1 unit; an empty file gives the null string.
  for (size_t i = 0; i < n; ++i) out[i] = bytes[i];
  return String::FromUtf16(out);
}

std::string ProgramFile(const std::string& relative) {
  namespace fs = std::filesystem;
  const fs::path path(relative);
  std::error_code ec;
  // The error_code overload of exists returns false instead of throwing, so a failed check falls
  // through to the executable's folder.
  if (path.empty() || path.is_absolute() || fs::exists(path, ec)) return relative;
  // On failure ec is set, and the relative path is returned as given.
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec && fs::exists(exe.parent_path() / path, ec)) return (exe.parent_path() / path).string();
  return relative;
}

}  // namespace kv
