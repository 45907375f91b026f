/*
 * Checks the runtime's UTF-16 string type and its free helper functions against a live-string
 * counter. The fixture records String::LiveCount in SetUp and fails the test in TearDown if the
 * count has moved, so every test must release each string it made. The tests cover sharing between
 * copies, UTF-8, UTF-16 and Latin-1 conversion, number formatting, search, clamped slicing, case
 * mapping and writing into a caller's buffer. StringFileTest adds a per-process temporary folder
 * and captures trace output, so file loading and program file lookup can be checked against the
 * lines they log.
 */
#include "runtime/string.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "runtime/trace.h"

namespace {

using kv::String;

// Builds a string at run time from a terminated literal; the string_view constructor measures up
// to the first zero unit.
String U(const char16_t* s) { return String::FromUtf16(std::u16string_view(s)); }

// Every test must give back every string it made.
class StringTest : public ::testing::Test {
 protected:
  // The baseline is read, not assumed to be zero, so strings already alive before the test do not
  // count against it.
  void SetUp() override { baseline_ = String::LiveCount(); }
  void TearDown() override { EXPECT_EQ(String::LiveCount(), baseline_) << "a string leaked"; }
  int64_t baseline_ = 0;
};

TEST_F(StringTest, NullEmptyAndLiteralsAreFreeAndEqual) {
  String null;
  String empty = String::FromUtf16(u"", 0);
  String lit = KV_STR(u"Menu");
  // A null string, a zero-length FromUtf16 and a KV_STR literal all leave the live count
  // unchanged.
  EXPECT_EQ(String::LiveCount(), baseline_);  // none of them allocates
  EXPECT_EQ(null, empty);
  EXPECT_EQ(null.Length(), 0);
  // Even a null string's Data() points at a terminator, so index 0 can be read without a null
  // check.
  EXPECT_EQ(null.Data()[0], u'\0');
  EXPECT_EQ(lit.View(), u"Menu");
  String copy = lit;
  // A copy of a literal shares the literal's data pointer rather than making its own.
  EXPECT_EQ(copy.Data(), lit.Data());
  EXPECT_EQ(String::LiveCount(), baseline_);
}

TEST_F(StringTest, CopiesShareAndTheLastOneFrees) {
  {
    String a = String::FromUtf8("abc");
    // One non-empty FromUtf8 adds exactly one live string; the copies, assignments and move below
    // add none, because they share it.
    EXPECT_EQ(String::LiveCount(), baseline_ + 1);
    String b = a;
    String c;
    c = b;
    String& alias = c;
    // Self-assignment through a reference must not release the shared data before taking it again.
    c = alias;  // self-assignment keeps it alive
    String d = std::move(b);
    EXPECT_TRUE(b.Empty());
    EXPECT_EQ(c.Data(), a.Data());
    EXPECT_EQ(d.Data(), a.Data());
    a = String();
    c = String();
    // a and c are cleared, but d still shares the data, so the count stays one above the baseline
    // until d leaves the scope.
    EXPECT_EQ(String::LiveCount(), baseline_ + 1);
    EXPECT_EQ(d.View(), u"abc");
  }
  EXPECT_EQ(String::LiveCount(), baseline_);
}

TEST_F(StringTest, Utf8RoundTrip) {
  String s = String::FromUtf8("A\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80");  // A é € 😀
  EXPECT_EQ(s.View(), u"A\u00e9\u20ac\U0001F600");
  EXPECT_EQ(s.ToUtf8(), "A\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80");
  // Malformed input: a stray continuation byte, a truncated sequence, an overlong form.
  EXPECT_EQ(String::FromUtf8("a\x80" "b\xE2\x82").View(), u"a\uFFFDb\uFFFD\uFFFD");
  // The overlong form yields one replacement character per byte, not one for the whole sequence.
  EXPECT_EQ(String::FromUtf8("\xC0\xAF").View(), u"\uFFFD\uFFFD");
  const char16_t lone[] = {0xD800, u'x'};
  // An unpaired high surrogate becomes the UTF-8 of U+FFFD, and the x after it is kept.
  EXPECT_EQ(String::FromUtf16(lone, 2).ToUtf8(), "\xEF\xBF\xBDx");
}

TEST_F(StringTest, AnsiIsLatin1) {
  // Each byte becomes the code unit of the same value, with no code page lookup.
  EXPECT_EQ(kv::NewStringAnsi("caf\xE9\xFF").View(), u"caf\u00e9\u00ff");
  EXPECT_TRUE(kv::NewStringAnsi(nullptr).Empty());
  EXPECT_TRUE(kv::NewStringAnsi("").Empty());
}

TEST_F(StringTest, NumbersWithPadding) {
  // A width of zero or below means no padding; a positive width pads with zeros to that many
  // digits, and a longer number is never cut.
  EXPECT_EQ(kv::NewStringInt(42, 0).View(), u"42");
  EXPECT_EQ(kv::NewStringInt(42, -3).View(), u"42");
  EXPECT_EQ(kv::NewStringInt(42, 5).View(), u"00042");
  EXPECT_EQ(kv::NewStringInt(12345, 3).View(), u"12345");
  // The sign sits outside the width: -5 at width 3 gives "-005", four units long.
  EXPECT_EQ(kv::NewStringInt(-5, 3).View(), u"-005");
  EXPECT_EQ(kv::NewStringInt(0, 0).View(), u"0");
  // Both extremes of the 32-bit range must format in full.
  EXPECT_EQ(kv::NewStringInt(INT32_MIN, 0).View(), u"-2147483648");
  EXPECT_EQ(kv::NewStringInt(INT32_MAX, 0).View(), u"2147483647");
  EXPECT_EQ(kv::NewStringUInt(UINT32_MAX, 0).View(), u"4294967295");
  EXPECT_EQ(kv::NewStringUInt(7, 2).View(), u"07");
  // Sizes and speeds: groups of three digits from the right, the separator between them.
  const String comma = U(u",");
  EXPECT_EQ(kv::NewStringGrouped(0, comma).View(), u"0");
  EXPECT_EQ(kv::NewStringGrouped(999, comma).View(), u"999");
  // Digits are grouped from the right: 488386584 splits into 488 | 386 | 584.
  EXPECT_EQ(kv::NewStringGrouped(488386584, comma).View(), u"488,386,584");
  // The separator can be any string, here a no-break space, and the sign goes before the first
  // group.
  EXPECT_EQ(kv::NewStringGrouped(-18500, U(u"\u00a0")).View(), u"-18\u00a0500");
  EXPECT_EQ(kv::NewStringGrouped(INT64_MIN, U(u".")).View(), u"-9.223.372.036.854.775.808");
  // Padding stops at 32 digits.
  EXPECT_EQ(kv::NewStringUInt(1, 100).Length(), 32);
  EXPECT_EQ(kv::NewStringInt(-1, 1000).Length(), 33);
}

TEST_F(StringTest, CharAndConcat) {
  EXPECT_EQ(kv::NewStringChar(u'*', 4).View(), u"****");
  // A count of zero or below gives an empty string.
  EXPECT_TRUE(kv::NewStringChar(u'*', 0).Empty());
  EXPECT_TRUE(kv::NewStringChar(u'*', -2).Empty());

  String a = U(u"ab"), b = U(u"cd");
  EXPECT_EQ(kv::ConcatString(a, b).View(), u"abcd");
  // One side empty: the other comes back as the very same string.
  EXPECT_EQ(kv::ConcatString(a, String()).Data(), a.Data());
  EXPECT_EQ(kv::ConcatString(String(), b).Data(), b.Data());
  EXPECT_TRUE(kv::ConcatString(String(), String()).Empty());
}

TEST_F(StringTest, CompareByCodeUnits) {
  EXPECT_EQ(kv::CompString(U(u"abc"), U(u"abc")), 0);
  // Results are exactly -1, 0 or 1, not just any value of the right sign.
  EXPECT_EQ(kv::CompString(U(u"abc"), U(u"abd")), -1);
  EXPECT_EQ(kv::CompString(U(u"abd"), U(u"abc")), 1);
  // A prefix sorts before the longer string that starts with it.
  EXPECT_EQ(kv::CompString(U(u"ab"), U(u"abc")), -1);
  EXPECT_EQ(kv::CompString(U(u"abc"), U(u"ab")), 1);
  // A null string and an empty literal compare equal.
  EXPECT_EQ(kv::CompString(String(), KV_STR(u"")), 0);
  EXPECT_EQ(kv::CompString(String(), U(u"a")), -1);
  EXPECT_EQ(kv::CompString(U(u"a"), String()), 1);
  // Code units compare unsigned: U+FFFF sorts after 'z'.
  EXPECT_EQ(kv::CompString(U(u"\uffff"), U(u"z")), 1);
  // 'A' (0x41) sorts before 'a' (0x61), so there is no case folding.
  EXPECT_EQ(kv::CompString(U(u"ABC"), U(u"abc")), -1);
}

TEST_F(StringTest, Find) {
  String t = U(u"abcabc");
  // The result is the index of the first match that starts at or after the start position.
  EXPECT_EQ(kv::StringFind(t, U(u"bc"), 0), 1);
  EXPECT_EQ(kv::StringFind(t, U(u"bc"), 2), 4);
  // From index 5 only "c" remains, which is too short for "bc".
  EXPECT_EQ(kv::StringFind(t, U(u"bc"), 5), -1);
  EXPECT_EQ(kv::StringFind(t, U(u"abcabcx"), 0), -1);
  // A negative start gives -1; it is not clamped to 0.
  EXPECT_EQ(kv::StringFind(t, U(u"bc"), -1), -1);
  EXPECT_EQ(kv::StringFind(t, U(u"bc"), 6), -1);
  EXPECT_EQ(kv::StringFind(t, U(u"bc"), 99), -1);
  // An empty part is found at any start within [0, length].
  EXPECT_EQ(kv::StringFind(t, String(), 3), 3);
  EXPECT_EQ(kv::StringFind(t, String(), 6), 6);
  EXPECT_EQ(kv::StringFind(t, String(), 7), -1);
  EXPECT_EQ(kv::StringFind(t, String(), -1), -1);
  EXPECT_EQ(kv::StringFind(String(), String(), 0), 0);
  EXPECT_EQ(kv::StringFind(String(), U(u"a"), 0), -1);

  // StringFindChar follows the same start rules as StringFind.
  EXPECT_EQ(kv::StringFindChar(t, u'c', 0), 2);
  EXPECT_EQ(kv::StringFindChar(t, u'c', 3), 5);
  EXPECT_EQ(kv::StringFindChar(t, u'x', 0), -1);
  EXPECT_EQ(kv::StringFindChar(t, u'a', -1), -1);
  EXPECT_EQ(kv::StringFindChar(t, u'a', 6), -1);
  EXPECT_EQ(kv::StringFindChar(String(), u'a', 0), -1);
}

TEST_F(StringTest, PartsClampTheirRanges) {
  String s = U(u"hello");
  EXPECT_EQ(kv::StringLeft(s, 2).View(), u"he");
  EXPECT_EQ(kv::StringLeft(s, 0).View(), u"");
  EXPECT_EQ(kv::StringLeft(s, -1).View(), u"");
  EXPECT_EQ(kv::StringLeft(s, 99).View(), u"hello");
  EXPECT_EQ(kv::StringRight(s, 2).View(), u"lo");
  EXPECT_EQ(kv::StringRight(s, 99).View(), u"hello");
  EXPECT_EQ(kv::StringRight(s, -5).View(), u"");
  EXPECT_EQ(kv::StringMiddle(s, 1, 3).View(), u"ell");
  EXPECT_EQ(kv::StringMiddle(s, 3, 99).View(), u"lo");
  EXPECT_EQ(kv::StringMiddle(s, -2, 4).View(), u"he");  // the part of [-2, 2) inside the text
  EXPECT_EQ(kv::StringMiddle(s, 5, 1).View(), u"");
  // Both values near INT32_MAX, where their sum goes past the int range, still give an empty part.
  EXPECT_EQ(kv::StringMiddle(s, INT32_MAX, INT32_MAX).View(), u"");
  // A count reaching past the end is cut at the end: "ello".
  EXPECT_EQ(kv::StringMiddle(s, 1, INT32_MAX).View(), u"ello");
  EXPECT_EQ(kv::StringMiddle(s, 1, -1).View(), u"");

  // The insert position is clamped to [0, length], so 99 acts as 5 and -4 acts as 0.
  EXPECT_EQ(kv::StringInsert(s, U(u"XY"), 2).View(), u"heXYllo");
  EXPECT_EQ(kv::StringInsert(s, U(u"XY"), 0).View(), u"XYhello");
  EXPECT_EQ(kv::StringInsert(s, U(u"XY"), 5).View(), u"helloXY");
  EXPECT_EQ(kv::StringInsert(s, U(u"XY"), 99).View(), u"helloXY");
  EXPECT_EQ(kv::StringInsert(s, U(u"XY"), -4).View(), u"XYhello");
  // On a null string, position 3 clamps to 0 and only the inserted text remains.
  EXPECT_EQ(kv::StringInsert(String(), U(u"XY"), 3).View(), u"XY");

  EXPECT_EQ(kv::StringRemove(s, 1, 2).View(), u"hlo");
  EXPECT_EQ(kv::StringRemove(s, 3, 99).View(), u"hel");
  // The range [-1, 1) is clipped to [0, 1), so only "h" is removed.
  EXPECT_EQ(kv::StringRemove(s, -1, 2).View(), u"ello");
  EXPECT_EQ(kv::StringRemove(s, 0, 5).View(), u"");
  // Starting at the length, or with a negative count, removes nothing.
  EXPECT_EQ(kv::StringRemove(s, 5, 1).View(), u"hello");
  EXPECT_EQ(kv::StringRemove(s, 2, -1).View(), u"hello");
  EXPECT_EQ(kv::StringRemove(s, 1, INT32_MAX).View(), u"h");
}

TEST_F(StringTest, Latin1CaseMapping) {
  // Latin-1 letters map by the same 0x20 offset as ASCII: U+00E0 to U+00C0, U+00FE to U+00DE.
  EXPECT_EQ(kv::GetStringUpper(U(u"abc xyz \u00e0\u00e9\u00fe")).View(), u"ABC XYZ \u00c0\u00c9\u00de");
  EXPECT_EQ(kv::GetStringLower(U(u"ABC XYZ \u00c0\u00c9\u00de")).View(), u"abc xyz \u00e0\u00e9\u00fe");
  // Characters without a Latin-1 partner stay: × ÷ ß ÿ µ, and anything above 0xFF.
  EXPECT_EQ(kv::GetStringUpper(U(u"\u00d7\u00f7\u00df\u00ff\u00b5\u0101")).View(), u"\u00d7\u00f7\u00df\u00ff\u00b5\u0101");
  // '@' and '[' sit just outside 'A'..'Z', which checks that the bounds of the range are exact.
  EXPECT_EQ(kv::GetStringLower(U(u"\u00d7\u00f7\u0100@[")).View(), u"\u00d7\u00f7\u0100@[");
  String done = U(u"ABC");
  // When nothing changes, the input's data comes back shared.
  EXPECT_EQ(kv::GetStringUpper(done).Data(), done.Data());
  EXPECT_TRUE(kv::GetStringLower(String()).Empty());
}

TEST_F(StringTest, ToAnsiRespectsTheBuffer) {
  String s = U(u"a\u00e9\u20acz");
  char buf[8];
  std::memset(buf, '#', sizeof buf);
  // A size of zero or below writes nothing, not even a terminator.
  kv::StringToAnsi(s, buf, 0, '?');
  EXPECT_EQ(buf[0], '#');
  kv::StringToAnsi(s, buf, -1, '?');
  EXPECT_EQ(buf[0], '#');
  // A size of 1 leaves room for the terminator only.
  kv::StringToAnsi(s, buf, 1, '?');
  EXPECT_EQ(buf[0], '\0');
  EXPECT_EQ(buf[1], '#');
  // A size of 3 takes the first two characters and a terminator, and buf[3] stays untouched.
  kv::StringToAnsi(s, buf, 3, '?');
  EXPECT_STREQ(buf, "a\xE9");
  EXPECT_EQ(buf[3], '#');
  // The code unit above 0xFF is replaced by the given '?'.
  kv::StringToAnsi(s, buf, sizeof buf, '?');
  EXPECT_STREQ(buf, "a\xE9?z");
  kv::StringToAnsi(String(), buf, sizeof buf, '?');
  EXPECT_STREQ(buf, "");
  kv::StringToAnsi(s, nullptr, 8, '?');  // no buffer: nothing happens
}

class StringFileTest : public StringTest {
 protected:
  void SetUp() override {
    StringTest::SetUp();
    // The process's own folder: a shard running beside this one may hold
    // its fixture at the same address.
    dir_ = std::filesystem::temp_directory_path() /
           ("kv_string_test_" + std::to_string(::getpid()) + "_" + std::to_string(reinterpret_cast<uintptr_t>(this)));
    std::filesystem::create_directories(dir_);
    // Each trace line is stored, so tests can count and search what was logged.
    kv::SetTraceSink([this](std::string_view line) { logged_.emplace_back(line); });
  }
  void TearDown() override {
    // The sink captures this, so it is removed before the fixture goes away.
    kv::SetTraceSink(nullptr);
    std::filesystem::remove_all(dir_);
    // The base check runs last, after the folder and the sink are gone.
    StringTest::TearDown();
  }
  std::string Write(const char* name, const std::string& bytes) {
    std::string path = (dir_ / name).string();
    std::FILE* f = std::fopen(path.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    return path;
  }
  std::filesystem::path dir_;
  std::vector<std::string> logged_;
};

TEST_F(StringFileTest, ReadsBytesAsLatin1UpToTheLimit) {
  // Bytes are read unchanged, CR and control bytes included, one code unit per byte.
  EXPECT_EQ(kv::LoadStringFromFile(Write("a.txt", "x\xE9\n\r\x01").c_str()).View(), u"x\u00e9\n\r\x01");
  EXPECT_TRUE(kv::LoadStringFromFile(Write("empty.txt", "").c_str()).Empty());

  // 262144 bytes (256 KiB) is the largest file accepted; one more byte is refused at 316.
  String full = kv::LoadStringFromFile(Write("full.txt", std::string(262144, 'q')).c_str());
  EXPECT_EQ(full.Length(), 262144);
  EXPECT_EQ(full.At(262143), u'q');
  // A successful load logs nothing.
  EXPECT_TRUE(logged_.empty());
}

TEST_F(StringFileTest, RefusesLargeAndMissingFilesWithALogLine) {
  EXPECT_TRUE(kv::LoadStringFromFile(Write("big.txt", std::string(262145, 'q')).c_str()).Empty());
  ASSERT_EQ(logged_.size(), 1u);
  EXPECT_NE(logged_[0].find("big.txt"), std::string::npos);

  EXPECT_TRUE(kv::LoadStringFromFile((dir_ / "missing.txt").c_str()).Empty());
  EXPECT_TRUE(kv::LoadStringFromFile(dir_.c_str()).Empty());  // a directory
  EXPECT_TRUE(kv::LoadStringFromFile(nullptr).Empty());
  // The missing file, the directory and the null path each add one line: 1 + 3 = 4.
  EXPECT_EQ(logged_.size(), 4u);
}

// A run started from another folder still finds the files shipped next to
// the program (the build folder holds the font beside the test binary);
// a copy in the working folder wins; a file found nowhere keeps its relative
// path, so that the error names it.
TEST_F(StringFileTest, ProgramFilesAreFoundFromAnyWorkingFolder) {
  // The working folder is restored before any check runs, so no check runs while the process sits
  // inside dir_, which TearDown deletes.
  const std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(dir_);
  // The font is not in dir_, so this can only resolve next to the test binary.
  const std::string shipped = kv::ProgramFile("fonts/tt7268m_803.ttf");
  const std::string missing = kv::ProgramFile("no-such-file.txt");
  // The copy is written only after the first two lookups, so they ran with no such file in the
  // working folder.
  Write("licences.txt", "own copy");
  const std::string own = kv::ProgramFile("licences.txt");
  const String text = kv::LoadStringFromFile(kv::ProgramFile("licences.txt").c_str());
  std::filesystem::current_path(before);

  EXPECT_TRUE(std::filesystem::path(shipped).is_absolute()) << shipped;
  // Two parent_path steps remove the file name and the fonts folder, leaving the executable's
  // folder.
  EXPECT_EQ(std::filesystem::path(shipped).parent_path().parent_path(),
            std::filesystem::read_symlink("/proc/self/exe").parent_path());
  EXPECT_EQ(missing, "no-such-file.txt");
  EXPECT_EQ(own, "licences.txt");
  EXPECT_EQ(text.View(), u"own copy");
  // An absolute path comes back unchanged.
  EXPECT_EQ(kv::ProgramFile("/etc/hostname"), "/etc/hostname");
}

}  // namespace
