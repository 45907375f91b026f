// Every choice list, option pop-up and value spinner of the screens outside
// the menu, each value chosen by its keys from a new set's defaults: the
// control shows the value's caption, the set holds that value, and with the
// screen closed and opened again it shows the value still.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "host/script_state.h"
#include "menusystem_support.h"
#include "platform/sim/sim_tv_state.h"
#include "platform/xpm/xpm_record.h"
#include "units/Button/NumberSpinner.h"
#include "units/Button/TextSpinner.h"
#include "units/MenuSystem/MenuItems.h"
#include "units/Network/Address.h"
#include "units/Network/AddressPages.h"
#include "units/QuickMenu/QuickItems.h"
#include "units/Record/RecordTimerDialog.h"
#include "units/OptionDatabase/OptionData.h"
#include "units/OptionDatabase/OptionDatabase.h"
#include "units/SkinBin/OptionDatabaseTypes.h"

namespace menutest {
namespace {

class EveryChoiceTest;
using Test = EveryChoiceTest;

// A value a control offers: the caption it shows and what the set holds.
struct Choice {
  std::string caption;
  int64_t value = 0;
};

// One control of a screen outside the menu, with how to reach it and where
// its value is read back.
struct Control {
  const char* name;
  // Keys run once on the new set before the first opening (a setting the
  // control needs, such as the clock's automatic update off). The word
  // "state:CLASS [VALUE]" opens CLASS as a key script's "state" line does, "usb"
  // plugs the simulated disk, "wait" lets a menu page's move end.
  std::vector<std::string> prepare;
  // Keys from live TV that open the screen and focus the control.
  std::vector<std::string> open;
  // The values offered, in the order they are chosen.
  std::function<std::vector<Choice>(Test&)> choices;
  // The keys that step the control: forwards, then backwards when the
  // value was not met going forwards (a spinner that stops at its ends).
  // Empty: the value's digits are typed.
  std::vector<std::string> step;
  // Keys after the value shows: OK for a list that takes its choice on OK,
  // Back for an editor that writes when it closes.
  std::vector<std::string> take;
  // What the set holds now (for an editor that keeps the value until its
  // screen's Done, what the editor holds: see the row).
  std::function<int64_t(Test&)> held;
  // Keys that open the control again from its screen; none: the screen is
  // closed (Exit) and opened again by `open`.
  std::vector<std::string> reopen = {};
  // What the screen opened again shows of the value, and what it should
  // show for a choice; by default the focused control's text, its caption.
  std::function<std::string(Test&)> shown = nullptr;
  std::function<std::string(const Choice&)> expect = nullptr;
};

class EveryChoiceTest : public MenuTest {
 public:
  using MenuTest::Focused;
  using MenuTest::Open;
  using MenuTest::Skin;
  using MenuTest::W;
  // The control that holds the keys: the focused view, or the octet an
  // address row of the network pages edits.
  Core::View* KeyHolder() {
    auto* row = kv::Cast<Network::SubMenuItemNetworkAddress>(Focused());
    return row && row->AddrIndex >= 0 && row->AddrIndex < 4 ? &row->Octet(row->AddrIndex) : Focused();
  }
  // The text of that control: its rightmost, the value of a row that shows
  // a label and a value.
  std::string FocusedText() {
    const Core::View* focused = KeyHolder();
    std::string out;
    int32_t x = INT32_MIN;
    for (const Core::SeenText& t : SeenTexts())
      if (!t.shown.empty() && t.ink.x1 > x &&
          (t.view == focused || t.holder == focused ||
           std::find(t.drawnBy.begin(), t.drawnBy.end(), focused) != t.drawnBy.end())) {
        out = t.text;
        x = t.ink.x1;
      }
    return out;
  }
  // The topmost text of the open screen `cls` (its caption).
  std::string CaptionOf(const std::string& cls) {
    std::vector<Core::SeenText> texts = SeenTexts();
    const Core::SeenText* top = nullptr;
    for (const Core::SeenText& t : texts)
      if (t.form && t.form->KvClass()->name == cls && !t.shown.empty() && (!top || t.ink.y1 < top->ink.y1)) top = &t;
    return top ? top->text : std::string();
  }
  OptionDatabase::OptionDataClass* Record(int32_t id) {
    return kv::GetAutoObject<OptionDatabase::OptionDatabaseClass>(MainApp::OptionDB)->GetOptionData(id);
  }
  // The option of the focused row (a page's or the quick menu's), or 0.
  int32_t FocusedOption() {
    if (auto* item = kv::Cast<MenuSystem::SubMenuItemValue>(Focused())) return item->OptionType;
    if (auto* row = kv::Cast<QuickMenu::QuickMenuItem>(Focused())) return row->OptionType;
    return 0;
  }
  void Check(const Control& c, int32_t& values);
  // The set's clock.
  sim::BrokenDownTime Clock() { return Tv().Tv().LocalTime(); }
  void Keys(const std::vector<std::string>& keys) {
    for (const std::string& key : keys) {
      if (key.rfind("state:", 0) == 0) {
        host::KeyScript::Step step;
        const std::string line = key.substr(6);
        ASSERT_TRUE(host::ParseScreenStep("state", line.find(' ') == std::string::npos ? line + " 0" : line, &step))
            << key;
        host::RunScreenStep(step);
      } else if (key == "wait") {
        Run(400);
      } else if (key == "usb") {
        sim::MountUsbDisk(Tv());
        Run(1000);
        Press("exit");  // the question a new disk raises
      } else {
        Press(key);
      }
      Settle();
    }
  }
};

// The digits of a text ("Sleep - TV turns off in 30 minutes": "30"), or "".
std::string DigitsOf(const std::string& text) {
  std::string out;
  for (char c : text)
    if (std::isdigit(static_cast<unsigned char>(c))) out += c;
  return out;
}

std::vector<std::string> With(std::vector<std::string> keys, const std::string& more, int32_t times) {
  keys.insert(keys.end(), static_cast<size_t>(times), more);
  return keys;
}
std::vector<std::string> With(std::vector<std::string> keys, const std::vector<std::string>& more) {
  keys.insert(keys.end(), more.begin(), more.end());
  return keys;
}

// The choices of an option record (0: the focused row's), as its pop-ups
// and rows show them, and the value its property reads from the set.
std::function<std::vector<Choice>(Test&)> OptionChoices(int32_t option) {
  return [option](Test& t) {
    std::vector<Choice> out;
    OptionDatabase::OptionDataClass* record = t.Record(option ? option : t.FocusedOption());
    if (!record) return out;
    record->Initialize();
    for (int32_t i = 0; i < record->Num; ++i)
      out.push_back({record->ChoiceCaption(i).ToUtf8(), record->Choices.at(static_cast<size_t>(i)).value});
    return out;
  };
}
std::function<int64_t(Test&)> OptionHeld(int32_t option) {
  return [option](Test& t) { return kv::OnGetInt32(t.Record(option ? option : t.FocusedOption())->RefValue); };
}

// The focused spinner's values: a number spinner's from its least to its
// greatest (or those of `only`), shown with its leading zeros; a text
// spinner's texts, each valued by its index.
std::function<std::vector<Choice>(Test&)> SpinnerChoices(std::vector<int32_t> only = {}) {
  return [only](Test& t) {
    std::vector<Choice> out;
    if (auto* s = kv::Cast<::Button::TextSpinner>(t.KeyHolder())) {
      for (int32_t i = 0; i < s->GetTextCount(); ++i) out.push_back({s->GetTextAt(i).ToUtf8(), i});
    } else if (auto* n = kv::Cast<::Button::NumberSpinner>(t.KeyHolder())) {
      const size_t width = n->OnGetHasLeadingZeros() ? std::to_string(n->OnGetMaximum()).size() : 0;
      std::vector<int32_t> values = only;
      for (int32_t v = n->OnGetMinimum(); only.empty() && v <= n->OnGetMaximum(); ++v) values.push_back(v);
      for (int32_t v : values) {
        std::string text = std::to_string(v);
        out.push_back({std::string(width > text.size() ? width - text.size() : 0, '0') + text, v});
      }
    }
    return out;
  };
}

// A hot key's pop-up of one option: each choice applied as its row takes
// the focus; it opens again on the choice the set holds.
Control HotKeyPopup(const char* name, const char* key, int32_t option) {
  return {name, {}, {key}, OptionChoices(option), {"down"}, {}, OptionHeld(option)};
}
// A row of a page outside the menu (or of the quick menu's pages) that
// steps its option with Right and writes it at once.
Control OptionRow(const char* name, const std::vector<std::string>& open, int32_t downs,
                  const std::vector<std::string>& reopen = {}) {
  return {name, {}, With(open, "down", downs), OptionChoices(0), {"right"}, {}, OptionHeld(0),
          reopen.empty() ? reopen : With(reopen, "down", downs)};
}
Control OptionRowAfter(const char* name, const std::vector<std::string>& prepare, const std::vector<std::string>& open,
                       int32_t downs) {
  Control c = OptionRow(name, open, downs);
  c.prepare = prepare;
  return c;
}
// A button of a dialog that opens the list pop-up of its option: OK takes
// the focused choice and closes it; it opens again on the choice the set
// holds.
Control ListPopup(const char* name, std::vector<std::string> prepare, std::vector<std::string> open, int32_t option) {
  open.push_back("ok");
  return {name, std::move(prepare), std::move(open), OptionChoices(option), {"down"}, {"ok"}, OptionHeld(option)};
}
// A spinner of the date and time dialog's editors (the date button and
// Right `right` times: the month, day or year; the time button: the hour,
// minute or AM/PM). The editor writes the set's clock as it closes (Back).
Control ClockSpinner(const char* name, bool time, int32_t right,
                     std::function<int64_t(const sim::BrokenDownTime&)> field) {
  std::vector<std::string> open = {"state:NonMenuSystem::DateTimeDialog"};
  if (time) open.push_back("right");
  open.push_back("ok");
  return {name,
          // The automatic update off: the date and time buttons take the keys.
          {"state:NonMenuSystem::DateTimeDialog", "ok", "exit"},
          With(open, "right", right),
          SpinnerChoices(),
          {"up", "down"},
          {"back"},
          [field](Test& t) { return field(t.Clock()); }};
}
// The recording timer editor on a new timer (Menu > Record > Schedule a
// recording > Record timer, the disk plugged), the focus on its Active box.
// Pure editor: its buttons' values are the editor's until its Done stores
// the timer in the set; what they open is opened again from them.
const std::vector<std::string> kTimerEditor = {"usb",  "menu", "wait", "up", "wait", "ok",
                                               "wait", "ok",   "wait", "down", "wait", "ok"};
// A field of the editor's duration dialog (the duration button, then Right
// `right` times): the hours or the minutes.
Control DurationSpinner(const char* name, int32_t right, int32_t (*part)(int32_t seconds)) {
  return {name,
          {},
          With(With(kTimerEditor, {"up", "up", "left", "ok"}), "right", right),
          SpinnerChoices(),
          {"up", "down"},
          {"back"},
          [part](Test& t) {
            auto* e = t.Open<Record::RecordTimerDialog>();
            return static_cast<int64_t>(e ? part(e->Duration()) : -1);
          },
          With({"ok"}, "right", right)};
}
// A button of the editor that opens the list pop-up of its option.
Control TimerPopup(const char* name, const std::vector<std::string>& keys, int32_t option) {
  Control c = ListPopup(name, {}, With(kTimerEditor, keys), option);
  c.reopen = {"ok"};
  return c;
}
// The octets typed: both ends, and values that type every digit.
const std::vector<int32_t> kOctets = {0, 255, 137, 246, 89};
uint32_t IPAddress(Test& t) { return t.Skin()->OnGetIPAddress(); }
// Octet `i` of an address the set holds.
std::function<int64_t(Test&)> OctetHeld(int32_t i, uint32_t (*stored)(Test&)) {
  return [i, stored](Test& t) {
    uint8_t octets[4];
    Network::SplitOctets(stored(t), octets);
    return static_cast<int64_t>(octets[i]);
  };
}
// An octet of the IP address in the network set-up dialog (automatic
// set-up off), typed in the IP configuration dialog; OK stores the address
// in the set.
Control Octet(const char* name, int32_t right) {
  return {name,
          {"state:Network::NetworkSetupDialog", "ok", "exit"},
          With({"state:Network::NetworkSetupDialog", "down", "ok"}, "right", right),
          SpinnerChoices(kOctets),
          {},
          {"ok"},
          OctetHeld(right, IPAddress)};
}
// An octet of an address row of the network set-up pages (automatic
// set-up off), entered with Right and typed; OK stores the row's address.
Control PageOctet(const char* name, const char* page, int32_t downs, int32_t right, uint32_t (*stored)(Test&)) {
  return {name,
          {"state:Network::IPAddressSetupMenu 1", "right", "exit"},
          With(With({page}, "down", downs), "right", right + 1),
          SpinnerChoices(kOctets),
          {},
          {"ok"},
          OctetHeld(right, stored)};
}

const std::vector<Control>& Controls() {
  using namespace SkinBin;
  using namespace OptionDatabase;
  static const std::vector<Control> controls = {
      // The sleep timer: OK starts the minutes of the choice and closes the
      // dialog; opened again, its caption counts them down.
      {"sleep timer", {}, {"sleep"},
       [](Test&) {
         std::vector<Choice> out{{"Off", 0}};
         for (int64_t m : {15, 30, 45, 60, 90, 120}) out.push_back({std::to_string(m) + " minutes", m});
         return out;
       },
       {"down"}, {"ok"}, [](Test& t) { return static_cast<int64_t>(t.W()->OnGetRemainSleepTime()); }, {},
       [](Test& t) { return DigitsOf(t.CaptionOf("NonMenuSystem::SleepTimerDialog")); },
       [](const Choice& c) { return DigitsOf(c.caption); }},
      HotKeyPopup("picture mode pop-up", "picture-mode", OPTION_TYPE_PICTURE_MODE),
      HotKeyPopup("sound track pop-up", "audio", OPTION_TYPE_MTS_KEY),
      HotKeyPopup("closed caption pop-up", "cc", OPTION_TYPE_CLOSED_CAPTION_STATE),
      HotKeyPopup("picture size pop-up", "size", OPTION_TYPE_PICTURE_SIZE),
      // The picture-size list of the factory remote and the colour scene: a
      // size applied as its row takes the focus.
      {"picture size list", {}, {"state:NonMenuSystem::PictureSizeDialog"}, OptionChoices(OPTION_TYPE_PICTURE_SIZE),
       {"down"}, {}, OptionHeld(OPTION_TYPE_PICTURE_SIZE)},
      // The one-line overlay of an option (the scenes' picture mode, as the
      // menu's rows open it): Right steps it, written at once.
      {"option overlay", {}, {"state:NonMenuSystem::ToggleOptionOverlay 0x82000007"},
       OptionChoices(static_cast<int32_t>(0x82000007)), {"right"}, {}, OptionHeld(static_cast<int32_t>(0x82000007))},
      ClockSpinner("date: month", false, 0, [](const sim::BrokenDownTime& c) { return c.month; }),
      ClockSpinner("date: day", false, 1, [](const sim::BrokenDownTime& c) { return c.day; }),
      ClockSpinner("date: year", false, 2, [](const sim::BrokenDownTime& c) { return c.year + 1900; }),
      ClockSpinner("time: hour", true, 0, [](const sim::BrokenDownTime& c) { return (c.hour + 11) % 12 + 1; }),
      ClockSpinner("time: minute", true, 1, [](const sim::BrokenDownTime& c) { return c.minute; }),
      ClockSpinner("time: AM/PM", true, 2, [](const sim::BrokenDownTime& c) { return c.hour >= 12 ? 1 : 0; }),
      DurationSpinner("timer duration: hours", 0, [](int32_t s) { return s / 3600; }),
      DurationSpinner("timer duration: minutes", 1, [](int32_t s) { return s % 3600 / 60; }),
      Octet("IP address: first octet", 0),
      Octet("IP address: second octet", 1),
      Octet("IP address: third octet", 2),
      Octet("IP address: fourth octet", 3),
      ListPopup("wireless connect mode", {}, {"state:Network::WirelessAdvancedDialog"}, OPTION_TYPE_CONNECT_MODE),
      // Authentication and encryption are offered with the connect mode
      // set by hand (its second choice).
      ListPopup("wireless authentication", {"state:Network::WirelessAdvancedDialog", "ok", "down", "ok", "exit"},
                {"state:Network::WirelessAdvancedDialog", "down"}, OPTION_TYPE_AUTHENTICATION),
      ListPopup("wireless encryption", {"state:Network::WirelessAdvancedDialog", "ok", "down", "ok", "exit"},
                {"state:Network::WirelessAdvancedDialog", "down", "down"}, OPTION_TYPE_ENCRYPTION),
      // The quick menu's row of the timeshift length: Right steps it,
      // written at once; the quick menu opens again on the row last used.
      {"quick menu: timeshift length", {}, {"quick", "down", "down", "down", "down"},
       OptionChoices(OPTION_TYPE_TIMESHIFT_DURATION), {"right"}, {}, OptionHeld(OPTION_TYPE_TIMESHIFT_DURATION),
       {"exit", "quick"}},
      OptionRow("3D start message", {"state:ThreeD::ThreeDSafetyMenu"}, 0),
      OptionRow("3D lock", {"state:ThreeD::ThreeDSafetyMenu"}, 1),
      // The timer lock is offered with the 3D lock on.
      OptionRowAfter("3D timer lock", {"state:ThreeD::ThreeDSafetyMenu", "down", "right", "exit"},
                     {"state:ThreeD::ThreeDSafetyMenu"}, 2),
      OptionRow("3D timer", {"state:ThreeD::ThreeDSafetyMenu"}, 3),
      OptionRow("auto 3D start", {"state:ThreeD::ThreeDMenu"}, 1),
      OptionRow("USB auto start", {"state:MediaPlayer::MediaPlayerSetupMenu"}, 0),
      OptionRow("media renderer", {"state:MediaPlayer::MediaRenderSetupMenu"}, 1),
      OptionRow("media controller access", {"state:MediaPlayer::MediaControllerSetupMenu"}, 0),
      OptionRow("photo frame auto power off", {"state:MediaPlayer::PhotoFrameSetup"}, 2),
      OptionRow("IP address automatic set-up", {"state:Network::IPAddressSetupMenu 1"}, 0),
      PageOctet("IP page: address, first octet", "state:Network::IPAddressSetupMenu 1", 1, 0, IPAddress),
      PageOctet("IP page: address, fourth octet", "state:Network::IPAddressSetupMenu 1", 1, 3, IPAddress),
      PageOctet("IP page: gateway, second octet", "state:Network::IPAddressSetupMenu 1", 3, 1,
                [](Test& t) { return t.Skin()->OnGetDefaultGateway(); }),
      PageOctet("DNS page: primary, third octet", "state:Network::DNSSetupMenu 1", 0, 2,
                [](Test& t) { return t.Skin()->OnGetDNS1(); }),
      OptionRow("WPS configuration", {"state:Network::EasySetupMenu 2"}, 0),
      // The quick menu opens again on the row last used (its page's too).
      OptionRow("quick picture: enhance colour", {"quick", "ok"}, 6, {"exit", "quick", "ok"}),
      OptionRow("quick sound: equaliser", {"quick", "down", "ok"}, 3, {"exit", "quick", "ok"}),
      OptionRow("quick sound: optical output", {"quick", "down", "ok"}, 5, {"exit", "quick", "ok"}),
      OptionRow("quick sound: auto volume", {"quick", "down", "ok"}, 6, {"exit", "quick", "ok"}),
      TimerPopup("timer repeat", {"up", "up", "up", "left"}, OPTION_TYPE_TIMER_TIMES_TYPE),
      TimerPopup("timer medium", {"up"}, OPTION_TYPE_ONTIMER_MEDIUM),
  };
  return controls;
}

// Chooses every value of the control in turn (see the top).
void EveryChoiceTest::Check(const Control& c, int32_t& values) {
  StartAfresh();
  Keys(c.prepare);
  Keys(c.open);
  const std::vector<Choice> choices = c.choices(*this);
  ASSERT_GE(choices.size(), 2u) << SeenList();
  for (const Choice& choice : choices) {
    SCOPED_TRACE(choice.caption);
    if (c.step.empty()) {
      for (char d : choice.caption) Press(std::string(1, d));
    } else {
      for (const std::string& key : c.step)
        for (int32_t i = 0; i < 100 && FocusedText() != choice.caption; ++i) Press(key);
    }
    Settle();
    ASSERT_EQ(FocusedText(), choice.caption) << "the control never shows it\n" << SeenList();
    Keys(c.take);
    EXPECT_EQ(c.held(*this), choice.value) << "the set does not hold it";
    ++values;
    Keys(c.reopen.empty() ? With({"exit"}, c.open) : c.reopen);
    EXPECT_EQ(c.shown ? c.shown(*this) : FocusedText(), c.expect ? c.expect(choice) : choice.caption)
        << "opened again";
  }
}

TEST_F(EveryChoiceTest, EveryValueOfEveryControlReachesTheSetAndShowsWhenOpenedAgain) {
  int32_t values = 0;
  for (const Control& c : Controls()) {
    SCOPED_TRACE(c.name);
    Check(c, values);
  }
  std::printf("every choice: %zu controls, %d values\n", Controls().size(), values);
}

}  // namespace
}  // namespace menutest
