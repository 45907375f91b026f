/*
 * Converts the simulated set's stored state between text and values: numbers under a key with a
 * fallback, bytes as lowercase hexadecimal, number lists as comma-separated text, and broken-down
 * times as seconds since 1970 and back. Each reader refuses what its writer cannot produce.
 * MoveStart combines the two time conversions to shift a timer's start and rotate its weekday
 * mask.
 */
#include "platform/sim/sim_store.h"

#include <charconv>
#include <cstring>

#include "runtime/trace.h"

namespace sim {

// An empty value gives the fallback without a log line; "12x", " 5" or a number beyond int64_t is
// logged and also gives the fallback, since from_chars must consume the whole text.
int64_t StoredNumber(const Sim& tv, const std::string& key, int64_t fallback) {
  const std::string v = tv.GetState(key);
  if (v.empty()) return fallback;
  int64_t n = 0;
  auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
  if (ec != std::errc() || end != v.data() + v.size()) {
    kv::Log("simulated set: bad stored value for " + kv::EscapedText(key) + ",, default used");
    return fallback;
  }
  return n;
}

bool StoreNumber(Sim& tv, const std::string& key, int64_t value) { return tv.SetState(key, std::to_string(value)); }

std::string HexText(std::string_view text) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  out.reserve(text.size() * 2);
  for (unsigned char c : text) {
    out += kDigits[c >> 4];
    out += kDigits[c & 15];
  }
  return out;
}

// Odd length fails before out is touched; a bad digit fails with the bytes decoded so far left in
// out. Only lowercase digits are read, as HexText writes them.
bool UnhexText(std::string_view hex, std::string* out) {
  if (hex.size() % 2) return false;
  out->clear();
  auto digit = [](char c) { return c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1; };
  for (size_t i = 0; i < hex.size(); i += 2) {
    int hi = digit(hex[i]), lo = digit(hex[i + 1]);
    if (hi < 0 || lo < 0) return false;
    *out += static_cast<char>(hi * 16 + lo);
  }
  return true;
}

std::string JoinNumbers(const std::vector<int64_t>& numbers) {
  std::string out;
  for (size_t i = 0; i < numbers.size(); ++i) out += (i ? "," : "") + std::to_string(numbers[i]);
  return out;
}

// Empty text is an empty list; "1," and "1,,2" fail because from_chars finds no number after a
// comma.
bool SplitNumbers(std::string_view text, std::vector<int64_t>* out) {
  out->clear();
  if (text.empty()) return true;
  const char* p = text.data();
  const char* end = p + text.size();
  while (true) {
    int64_t n = 0;
    auto [next, ec] = std::from_chars(p, end, n);
    if (ec != std::errc()) return false;
    out->push_back(n);
    if (next == end) return true;
    if (*next != ',') return false;
    p = next + 1;
  }
}

void CopyCText(char* out, size_t size, std::string_view text) {
  if (!out || size == 0) return;
  std::memset(out, 0, size);
  // Size 4 and "hello" leave "hel" and a zero byte.
  std::memcpy(out, text.data(), std::min(text.size(), size - 1));
}

// Seconds since 1970 of a broken-down time, by calendar arithmetic.
int64_t LocalTicks(const XPM_LocalTime& t) {
  // Month -1 of year 70 becomes y 1969, m 11: December of the year before.
  int64_t y = 1900 + t.year + t.month / 12, m = t.month % 12;
  if (m < 0) m += 12, --y;
  // January and February end the previous year so a leap day falls last; 1970-01-01 traces to yy
  // 1969, doy 306, doe 135080 and days 0.
  const int64_t yy = m < 2 ? y - 1 : y;
  const int64_t era = (yy >= 0 ? yy : yy - 399) / 400;
  const int64_t yoe = yy - era * 400;
  const int64_t mp = (m + 10) % 12;  // months from March; m counts from January = 0
  const int64_t doy = (153 * mp + 2) / 5 + t.day - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  const int64_t days = era * 146097 + doe - 719468;
  return days * 86400 + t.hour * 3600 + t.minute * 60 + t.second;
}

XPM_LocalTime LocalFromTicks(int64_t ticks) {
  XPM_LocalTime t{};
  int64_t days = ticks / 86400, rem = ticks % 86400;
  if (rem < 0) rem += 86400, --days;
  t.hour = static_cast<int32_t>(rem / 3600);
  t.minute = static_cast<int32_t>(rem / 60 % 60);
  t.second = static_cast<int32_t>(rem % 60);
  // days % 7 lies in -6..6, so adding 11 keeps it positive; days 0 gives 4.
  t.weekday = static_cast<int32_t>(((days % 7) + 11) % 7);  // 1970-01-01 was a Thursday
  const int64_t z = days + 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  const int64_t m = mp < 10 ? mp + 3 : mp - 9;
  const int64_t y = yoe + era * 400 + (m <= 2);
  t.day = static_cast<int32_t>(doy - (153 * mp + 2) / 5 + 1);
  t.month = static_cast<int32_t>(m - 1);
  t.year = static_cast<int32_t>(y - 1900);
  return t;
}

void MoveStart(XPM_LocalTime* start, int32_t* days, int64_t seconds) {
  const int64_t from = LocalTicks(*start);
  const auto dayOf = [](int64_t ticks) { return ticks >= 0 ? ticks / 86400 : (ticks - 86399) / 86400; };
  // dayOf floors, so starts before 1970 count midnights the same way. Example: a Monday mask 0x02
  // starting 23:30, moved by 3600, crosses one midnight, so turn is 1 and the mask becomes
  // Tuesday's 0x04; Saturday's 0x40 rotates round to Sunday's bit 0.
  const int64_t turn = ((dayOf(from + seconds) - dayOf(from)) % 7 + 7) % 7;
  const int32_t dst = start->dst;
  *start = LocalFromTicks(from + seconds);
  start->dst = dst;
  const uint32_t mask = static_cast<uint32_t>(*days) & 0x7F;
  *days = static_cast<int32_t>(((mask << turn) | (mask >> (7 - turn))) & 0x7F);
}

}  // namespace sim
