// The set's data files (settings.dat and settings.bak of the application,
// tvsim.state and tvsim.state.bak of the set) missing, unreadable, a folder
// or empty, alone and together. After a restart the viewer's settings come
// from the newest file that can be read, the damage is said, what was in the
// file's place is kept aside, and the saves that follow keep what was read:
// nothing is lost but what changed after the backup was written. A folder
// left where a save writes its new file stops no save, and every damaged
// file found is kept aside under a name of its own.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <cctype>
#include <chrono>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "app_fixture.h"
#include "restart_hook.h"
#include "capture.h"
#include "host/factory_remote.h"
#include "host/key_script.h"
#include "platform/display/surface.h"
#include "platform/psl/psl.h"
#include "platform/xpm/xpm_event_ids.h"
#include "platform/xpm/xpm_events.h"
#include "platform/storage/native_log.h"
#include "platform/xpm/xpm_settings.h"
#include "runtime/trace.h"
#include "runtime/auto_object.h"
#include "runtime/path_text.h"
#include "runtime/ref.h"
#include "units/Media/PictureViews.h"
#include "strings/MainApp.h"
#include "strings/SkinBinWrapper.h"
#include "units/PersistentData/PersistentData.h"

namespace {

namespace fs = std::filesystem;

enum class Damage { kMissing, kUnreadable, kFolder, kEmpty, kPipe };

// Which files a case damages.
enum Files : unsigned {
  kSettings = 1,        // settings.dat
  kSettingsBackup = 2,  // settings.bak
  kState = 4,           // tvsim.state
  kStateBackup = 8,     // tvsim.state.bak
};

struct Case {
  Damage damage;
  unsigned files;
};

const char* DamageName(Damage d) {
  switch (d) {
    case Damage::kMissing: return "missing";
    case Damage::kUnreadable: return "unreadable";
    case Damage::kFolder: return "folder";
    case Damage::kEmpty: return "empty";
    case Damage::kPipe: return "pipe";
  }
  return "";
}

// What the set's log line says of its state file in each case.
const char* StateFileSays(Damage d) {
  switch (d) {
    case Damage::kMissing: return "tvsim.state is missing";
    case Damage::kUnreadable: return "tvsim.state cannot be read";
    case Damage::kFolder: return "tvsim.state is a folder";
    case Damage::kEmpty: return "tvsim.state is damaged (empty)";
    case Damage::kPipe: return "tvsim.state is not a plain file (a pipe)";
  }
  return "";
}

std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
  std::string name = DamageName(info.param.damage);
  if (info.param.files & kSettings) name += "_settings";
  if (info.param.files & kSettingsBackup) name += "_settingsbak";
  if (info.param.files & kState) name += "_state";
  if (info.param.files & kStateBackup) name += "_statebak";
  return name;
}

// Puts the damage in the file's place. Run as root, no mode keeps a file
// from being read; a link to itself fails every open, for root as well.
void Spoil(const fs::path& file, Damage d) {
  fs::remove_all(file);
  switch (d) {
    case Damage::kMissing: break;
    case Damage::kUnreadable: fs::create_symlink(file.filename(), file); break;
    case Damage::kFolder:
      fs::create_directories(file);
      std::ofstream(file / "x") << "x";
      break;
    case Damage::kEmpty: std::ofstream(file, std::ios::binary); break;
    // A pipe with no writer: opened for reading the usual way, it would
    // hold the start for ever.
    case Damage::kPipe: ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); break;
  }
}

bool Exists(const fs::path& p) { return fs::exists(fs::symlink_status(p)); }

// The volume a state file holds; -1 without one.
int32_t StoredVolume(const fs::path& file) {
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);)
    if (line.rfind("tv.set.volume=", 0) == 0) return std::stoi(line.substr(14));
  return -1;
}

// The text of a file; empty when there is none.
std::string TextOf(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

size_t LinesContaining(const std::vector<std::string>& lines, const std::string& part) {
  size_t n = 0;
  for (const std::string& line : lines) n += line.find(part) != std::string::npos;
  return n;
}

class SaveFilesTest : public apptest::AppTest {
 protected:
  // The settings store's lines join the log, as in tvui.
  void SetUp() override {
    NativeSetLogger([](const char* line) { kv::Log(line); });
    AppTest::SetUp();
  }
  void TearDown() override {
    AppTest::TearDown();
    NativeSetLogger(nullptr);
  }
  static PersistentData::PersistentData* Store() {
    return kv::GetAutoObject<PersistentData::PersistentData>(MainApp::PersistentData);
  }
  std::string Pin() { return Store()->GetString(SkinBinWrapper::KEY_PIN).ToUtf8(); }
  void SetPin(const char* pin) {
    Store()->PutString(SkinBinWrapper::KEY_PIN, kv::String::FromUtf8(pin));
    Run(100);  // saved at the end of the pass
  }
  int32_t Volume() {
    int32_t v = -1;
    EXPECT_EQ(XPM_GetVolume(&v), XPM_OK);
    return v;
  }
  std::vector<std::string> StartLines() { return Log().Take(); }
};

class DataFilesTest : public SaveFilesTest, public ::testing::WithParamInterface<Case> {};

TEST_P(DataFilesTest, TheViewersSettingsComeFromTheNewestFileThatCanBeRead) {
  const Case c = GetParam();
  const int32_t volumeNew = Volume();
  const std::string pinNew = Pin();

  // A first session: the volume and the PIN set; both files written.
  Press("vol+", 2);
  SetPin("1111");
  Run(6000);
  Restart();
  const int32_t volumeA = Volume();
  ASSERT_EQ(Pin(), "1111");
  ASSERT_NE(volumeA, volumeNew);
  // A second session changes both once more: the files now hold these,
  // their backups the first session's (or, for the set, its last save
  // before it went off).
  Run(6000);
  SetPin("2222");
  Press("vol+");
  const int32_t volumeB = Volume();
  ASSERT_NE(volumeB, volumeA);

  const fs::path dir = DataDir();
  // The set's last good copy is the file as the save before the last left
  // it (the set writes once more as it goes off).
  int32_t volumeInBackup = -1;
  Log().Clear();
  apptest::WhileOffAtNextRestart([&] {
    volumeInBackup = StoredVolume(dir / "tvsim.state.bak");
    if (c.files & kSettings) Spoil(dir / "settings.dat", c.damage);
    if (c.files & kSettingsBackup) Spoil(dir / "settings.bak", c.damage);
    if (c.files & kState) Spoil(dir / "tvsim.state", c.damage);
    if (c.files & kStateBackup) Spoil(dir / "tvsim.state.bak", c.damage);
  });
  Restart();
  const std::vector<std::string> lines = StartLines();

  // The newest file that can be read wins: the backup when the file is lost,
  // a new set's value when both are.
  const bool stateLost = c.files & kState, stateBackupLost = c.files & kStateBackup;
  const bool settingsLost = c.files & kSettings, settingsBackupLost = c.files & kSettingsBackup;
  ASSERT_TRUE(volumeInBackup == volumeA || volumeInBackup == volumeB) << volumeInBackup;
  const int32_t volume = !stateLost ? volumeB : !stateBackupLost ? volumeInBackup : volumeNew;
  const std::string pin = !settingsLost ? "2222" : !settingsBackupLost ? "1111" : pinNew;
  EXPECT_EQ(Volume(), volume);
  EXPECT_EQ(Pin(), pin);

  // Said at start, in one line that names what is in the file's place; what
  // was there is kept aside.
  const bool allMissing = c.damage == Damage::kMissing;
  if (stateLost && !(allMissing && stateBackupLost)) {
    EXPECT_TRUE(kvtest::AnyContains(lines, StateFileSays(c.damage)));
    if (!stateBackupLost) {
      EXPECT_TRUE(kvtest::AnyContains(lines, "the last good copy"));
    }
  }
  if (settingsLost && !settingsBackupLost) {
    EXPECT_TRUE(kvtest::AnyContains(lines, "settings loaded from the backup"));
  }
  if (c.damage != Damage::kMissing) {
    if (stateLost) {
      EXPECT_TRUE(Exists(dir / "tvsim.state.bad"));
    }
    if (settingsLost) {
      EXPECT_TRUE(Exists(dir / "settings.dat.damaged"));
    }
    if (c.damage == Damage::kUnreadable) {
      if (stateLost) {
        EXPECT_TRUE(fs::is_symlink(dir / "tvsim.state.bad")) << "kept as it was";
      }
      if (settingsLost) {
        EXPECT_TRUE(fs::is_symlink(dir / "settings.dat.damaged")) << "kept as it was";
      }
    }
    if (c.damage == Damage::kPipe) {
      if (stateLost) {
        EXPECT_TRUE(fs::is_fifo(dir / "tvsim.state.bad")) << "kept as it was";
      }
      if (settingsLost) {
        EXPECT_TRUE(fs::is_fifo(dir / "settings.dat.damaged")) << "kept as it was";
        EXPECT_EQ(LinesContaining(lines, "settings.dat (a pipe) is kept as"), 1u) << "said in one line";
      }
      if (c.files & kSettingsBackup && settingsLost) {
        EXPECT_TRUE(fs::is_fifo(dir / "settings.bak.damaged")) << "kept as it was";
      }
    }
    if (c.damage == Damage::kFolder) {
      if (stateLost) {
        EXPECT_TRUE(fs::exists(dir / "tvsim.state.bad" / "x")) << "kept with what it holds";
      }
      if (settingsLost) {
        EXPECT_TRUE(fs::exists(dir / "settings.dat.damaged" / "x")) << "kept with what it holds";
      }
    }
  }

  // Two more sessions, each changing both: every change reaches the files,
  // whatever lies where the backups go.
  Log().Clear();
  for (int session = 1; session <= 2; ++session) {
    const std::string newPin(4, static_cast<char>('2' + session));  // "3333", "4444"
    Press("vol+");
    Run(6000);
    SetPin(newPin.c_str());
    Restart();
    EXPECT_EQ(Volume(), volume + session);
    EXPECT_EQ(Pin(), newPin);
  }
  const std::vector<std::string> later = StartLines();
  // A folder where a backup goes, beside a good file, stays where it is: the
  // saves name the backup they cannot make. (A backup read in place of a
  // lost file was kept aside at the start.)
  if (c.damage == Damage::kFolder && c.files == kStateBackup) {
    EXPECT_TRUE(kvtest::AnyContains(later, "tvsim.state.bak cannot be made")) << "the backup not made is named";
  }
  if (c.damage == Damage::kFolder && c.files == kSettingsBackup) {
    EXPECT_TRUE(kvtest::AnyContains(later, "settings.bak cannot be made")) << "the backup not made is named";
  }
  EXPECT_FALSE(kvtest::AnyContains(later, "not saved"));
}


// A folder left where a save writes its new file (tvsim.state.new,
// settings.dat.new) is moved aside once, with what it holds, and every save
// of both files goes on: the volume and the PIN set after it are there after
// a restart, and again after the next.
class NewFileInTheWayTest : public SaveFilesTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(NewFileInTheWayTest, WhateverStandsWhereASaveWritesIsMovedAsideAndTheSavesGoOn) {
  const fs::path dir = DataDir();
  const bool folder = GetParam() == Damage::kFolder;
  Run(6000);
  apptest::WhileOffAtNextRestart([&] {
    for (const char* name : {"tvsim.state.new", "settings.dat.new"}) Spoil(dir / name, GetParam());
  });
  Log().Clear();
  Restart();
  Press("vol+", 3);
  const int32_t volume = Volume();
  SetPin("3141");
  Run(6000);
  Restart();
  std::vector<std::string> lines = Log().Take();
  EXPECT_EQ(Volume(), volume);
  EXPECT_EQ(Pin(), "3141");
  if (folder) {
    EXPECT_TRUE(fs::exists(dir / "tvsim.state.new.bad" / "x")) << "kept with what it holds";
    EXPECT_TRUE(fs::exists(dir / "settings.dat.new.damaged" / "x")) << "kept with what it holds";
  } else {
    EXPECT_TRUE(fs::is_fifo(dir / "tvsim.state.new.bad")) << "kept as it was";
    EXPECT_TRUE(fs::is_fifo(dir / "settings.dat.new.damaged")) << "kept as it was";
  }
  const std::string kind = folder ? " (a folder) is kept as" : " (a pipe) is kept as";
  EXPECT_EQ(LinesContaining(lines, "tvsim.state.new" + kind), 1u);
  EXPECT_EQ(LinesContaining(lines, "settings.dat.new" + kind), 1u);
  EXPECT_FALSE(kvtest::AnyContains(lines, "cannot write"));

  Press("vol+");
  SetPin("2718");
  Run(6000);
  Restart();
  EXPECT_EQ(Volume(), volume + 1);
  EXPECT_EQ(Pin(), "2718");
  EXPECT_FALSE(kvtest::AnyContains(Log().Take(), "not saved"));
}

INSTANTIATE_TEST_SUITE_P(Kinds, NewFileInTheWayTest, ::testing::Values(Damage::kFolder, Damage::kPipe),
                         [](const ::testing::TestParamInfo<Damage>& kind) { return std::string(DamageName(kind.param)); });

// A damaged state or settings file found at one start after another: each
// is kept aside under a name of its own (the newest under .bad or .damaged,
// the two before it under .1 and .2); the fourth takes the oldest's place.
TEST_F(SaveFilesTest, EveryDamagedFileIsKeptAsideUnderItsOwnName) {
  const fs::path dir = DataDir();
  Run(6000);
  for (int round = 1; round <= 4; ++round) {
    const std::string text = "damaged " + std::to_string(round) + "\n";
    apptest::WhileOffAtNextRestart([&] {
      std::ofstream(dir / "tvsim.state", std::ios::binary | std::ios::trunc) << text;
      std::ofstream(dir / "settings.dat", std::ios::binary | std::ios::trunc) << text;
    });
    Restart();
    Run(6000);
  }
  for (const std::string aside : {"tvsim.state.bad", "settings.dat.damaged"}) {
    EXPECT_EQ(TextOf(dir / aside), "damaged 4\n") << aside;
    EXPECT_EQ(TextOf(dir / (aside + ".1")), "damaged 3\n") << aside;
    EXPECT_EQ(TextOf(dir / (aside + ".2")), "damaged 2\n") << aside;
    EXPECT_FALSE(Exists(dir / (aside + ".3"))) << aside;
  }
}

// Every file the set takes from outside, with something that is no usable
// file put at its name: a pipe with no writer, a folder, a link to a device
// that never ends, a file past the name's limit. The set starts (or, for
// the serial port and the factory remote, goes on), says in a line naming
// the file what stands there, and the next key is answered.
enum class Thing { kPipe, kFolder, kZeroLink, kOversized };

const char* ThingName(Thing t) {
  switch (t) {
    case Thing::kPipe: return "pipe";
    case Thing::kFolder: return "folder";
    case Thing::kZeroLink: return "zerolink";
    case Thing::kOversized: return "oversized";
  }
  return "";
}

// Words one of which the line naming the file uses for what stands there.
std::vector<std::string> ThingWords(Thing t) {
  switch (t) {
    case Thing::kPipe: return {"pipe"};
    case Thing::kFolder: return {"folder"};
    case Thing::kZeroLink: return {"a device", "a link"};
    case Thing::kOversized: return {"larger than", "(a file)"};  // the factory remote takes no file
  }
  return {};
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string all;
  for (const std::string& line : lines) all += line + "\n";
  return all;
}

struct OutsideFile {
  const char* name;     // in the data folder
  uint64_t oversized;   // a size past the name's limit
};

const OutsideFile kOutsideFiles[] = {
    {"tvsim.state", uint64_t{8} << 30},
    {"tvsim.state.new", uint64_t{8} << 30},
    {"tvsim.state.bak", uint64_t{8} << 30},
    {"settings.dat", 1 << 20},
    {"serial.log", uint64_t{8} << 30},
    {"media/servers/S/server.ini", uint64_t{8} << 30},
    {"factory-remote", 1 << 20},
    {"wallpaper/w.jpg", uint64_t{8} << 30},
};

struct OutsideCase {
  OutsideFile file;
  Thing thing;
};

void Put(const fs::path& at, Thing t, uint64_t oversized) {
  fs::remove_all(at);
  fs::create_directories(at.parent_path());
  switch (t) {
    case Thing::kPipe: ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); break;
    case Thing::kFolder:
      fs::create_directories(at);
      std::ofstream(at / "x") << "x";
      break;
    case Thing::kZeroLink: fs::create_symlink("/dev/zero", at); break;
    // A sparse file: it claims its size without taking the disk.
    case Thing::kOversized:
      std::ofstream(at, std::ios::binary) << "factory 0x40D55AA5\n";
      fs::resize_file(at, oversized);
      break;
  }
}

class OutsideFileTest : public SaveFilesTest, public ::testing::WithParamInterface<OutsideCase> {
 protected:
  std::string SerialLog() { return TextOf(DataDir() / "serial.log"); }
  // The factory code that opens the service serial port and reports on it.
  void StatusCheck() {
    XPM_FactoryEvent ev{};
    ev.type = XPM_FACTORY_TYPE_COMMAND;
    for (uint32_t code : {0x40D55AA5u, 0x40BFAB54u}) {
      ev.command.code = code;
      Inject(XPM_EVT_FACTORY, ev);
    }
    Run(1000);
  }
};

TEST_P(OutsideFileTest, TheSetStartsGoesOnAndSaysWhatStandsAtTheName) {
  const OutsideCase c = GetParam();
  const std::string name = c.file.name;
  const fs::path dir = DataDir();
  const fs::path at = dir / name;
  Press("vol+");
  Run(6000);
  Log().Clear();
  host::FactoryRemotePipe remote;
  if (name.rfind("tvsim.state", 0) == 0 || name == "settings.dat") {
    apptest::WhileOffAtNextRestart([&] {
      Put(at, c.thing, c.file.oversized);
      // The last good copy is read only when the state file is lost.
      if (name == "tvsim.state.bak") fs::remove(dir / "tvsim.state");
    });
    Restart();
  } else if (name == "serial.log") {
    Put(at, c.thing, c.file.oversized);
    StatusCheck();
    EXPECT_NE(SerialLog().find("MAC address"), std::string::npos) << "the port reports on a new log";
    Press("exit", 2);
  } else if (name == "factory-remote") {
    Put(at, c.thing, c.file.oversized);
    ASSERT_TRUE(remote.Start(dir.string()));
    // The pipe takes the codes of a running set.
    {
      // Its reader opens it on its own thread, soon after the start.
      int fd = -1;
      for (int i = 0; i < 250 && fd < 0; ++i) {
        fd = ::open(at.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) std::this_thread::sleep_for(std::chrono::milliseconds(20));
      }
      ASSERT_GE(fd, 0) << "a pipe with its reader at the name";
      // A line past the pipe's limit first: it is skipped to its end, and
      // the status check at its end never runs.
      const std::string codes = std::string(4352, 'x') + "factory 0x40BFAB54\n" +
                                "factory 0x40D55AA5\nfactory 0x40BFAB54\n";
      EXPECT_EQ(::write(fd, codes.data(), codes.size()), static_cast<ssize_t>(codes.size()));
      ::close(fd);
    }
    for (int i = 0; i < 100 && SerialLog().find("MAC address") == std::string::npos; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      Run(100);
    }
    EXPECT_NE(SerialLog().find("MAC address"), std::string::npos) << "the codes reached the set";
    Press("exit", 2);
  } else if (name.rfind("wallpaper/", 0) == 0) {
    // The stored wallpaper, as the wallpaper screens take it: its name,
    // asked twice, then its picture.
    Put(at, c.thing, c.file.oversized);
    std::string path;
    for (int i = 0; i < 2; ++i) ASSERT_EQ(PslMediaWallpaperPath(nullptr, &path), PSL_OK);
    if (!path.empty()) {
      auto* canvas = kv::New<Media::ExternalBitmap>();
      kv::Persistent<Media::ExternalBitmap> keep(canvas);
      canvas->OnSetSize(kv::Point{96, 54});
      canvas->OnSetFileName(kv::PathFromBytes(path));
      Run(1000);
      EXPECT_EQ(canvas->PictureWidth, 0) << "no picture is drawn";
    }
  } else {
    Put(at, c.thing, c.file.oversized);
    psl::Rescan();
    psl::Rescan();
    Run(1000);
  }
  const std::vector<std::string> lines = Log().Take();
  remote.Stop();

  // Said in one line naming the file and what stands there; a pipe is what
  // the factory remote wants.
  size_t naming = 0;
  bool saysWhat = false;
  for (const std::string& line : lines)
    if (line.find("/" + name + " ") != std::string::npos || line.find("/" + name + ":") != std::string::npos) {
      ++naming;
      for (const std::string& word : ThingWords(c.thing)) saysWhat |= line.find(word) != std::string::npos;
    }
  if (name == "factory-remote" && c.thing == Thing::kPipe) {
    EXPECT_EQ(naming, 0u) << Joined(lines);
  } else {
    EXPECT_GE(naming, 1u) << Joined(lines);
    EXPECT_TRUE(saysWhat) << Joined(lines);
    if (name == "media/servers/S/server.ini" || name == "wallpaper/w.jpg") {
      EXPECT_EQ(naming, 1u) << "said once, not at each look";
    }
  }
  // The next key is answered, and what it changed is there after a restart.
  const int32_t before = Volume();
  Press("vol+");
  EXPECT_EQ(Volume(), before + 1);
  Run(6000);
  Restart();
  EXPECT_EQ(Volume(), before + 1);
  if (name == "factory-remote") {
    const std::string serial = SerialLog();
    size_t reports = 0;
    for (size_t i = serial.find("MAC address:"); i != std::string::npos; i = serial.find("MAC address:", i + 1))
      ++reports;
    EXPECT_EQ(reports, 1u) << "one status check: the end of the long line ran as a command";
  }
}

std::vector<OutsideCase> OutsideCases() {
  std::vector<OutsideCase> out;
  for (const OutsideFile& f : kOutsideFiles)
    for (Thing t : {Thing::kPipe, Thing::kFolder, Thing::kZeroLink, Thing::kOversized}) out.push_back({f, t});
  return out;
}

INSTANTIATE_TEST_SUITE_P(Names, OutsideFileTest, ::testing::ValuesIn(OutsideCases()),
                         [](const ::testing::TestParamInfo<OutsideCase>& one) {
                           std::string n = one.param.file.name;
                           for (char& ch : n)
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return n + "_" + ThingName(one.param.thing);
                         });

// The key script, at the same four things: a pipe is a script source, read
// once its writer comes and said before the wait (so that a run standing
// still explains itself); the others are refused, naming why.
class KeyScriptFileTest : public ::testing::TestWithParam<Thing> {};

TEST_P(KeyScriptFileTest, APipeIsSaidBeforeItsWriterComesAndTheRestIsRefused) {
  const fs::path dir = kvtest::FreshTestDir("keys");
  fs::create_directories(dir);
  const fs::path at = dir / "keys";
  Put(at, GetParam(), uint64_t{128} << 20);
  kvtest::LogCapture log;
  log.Start();
  std::string text, error;
  if (GetParam() == Thing::kPipe) {
    bool read = false;
    std::thread reader([&] { read = host::KeyScript::Read(at.string(), &text, &error); });
    bool said = false;
    for (int i = 0; i < 100 && !said; ++i) {
      said = log.Contains("is read until its writer closes it");
      if (!said) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_TRUE(said) << "said while it waits for its writer";
    std::ofstream(at) << "ok\nwait 100\n";  // the writer comes, and closes it
    reader.join();
    EXPECT_TRUE(read) << error;
    EXPECT_EQ(text, "ok\nwait 100\n");
  } else {
    EXPECT_FALSE(host::KeyScript::Read(at.string(), &text, &error));
    EXPECT_NE(error.find(GetParam() == Thing::kFolder ? "it is a folder" : "does not end within 64 MiB"),
              std::string::npos)
        << error;
    EXPECT_TRUE(text.empty());
  }
  log.Stop();
  kvtest::RemoveTestDir(dir);
}

INSTANTIATE_TEST_SUITE_P(Things, KeyScriptFileTest,
                         ::testing::Values(Thing::kPipe, Thing::kFolder, Thing::kZeroLink, Thing::kOversized),
                         [](const ::testing::TestParamInfo<Thing>& one) { return std::string(ThingName(one.param)); });

std::vector<Case> Cases() {
  std::vector<Case> out;
  for (Damage d : {Damage::kMissing, Damage::kUnreadable, Damage::kFolder, Damage::kEmpty, Damage::kPipe})
    for (unsigned files : {unsigned{kSettings}, unsigned{kSettingsBackup}, unsigned{kState}, unsigned{kStateBackup},
                           unsigned{kSettings | kState}, unsigned{kSettings | kSettingsBackup | kState | kStateBackup}})
      out.push_back({d, files});
  return out;
}

INSTANTIATE_TEST_SUITE_P(Files, DataFilesTest, ::testing::ValuesIn(Cases()), CaseName);

}  // namespace
