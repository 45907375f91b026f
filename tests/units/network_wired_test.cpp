// The wired network screens driven through the whole system: the network
// set-up dialog with its IP configuration dialog and error box, the IP and
// DNS pages, the connection test and the ESN dialog, against the simulated
// set's network.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "menusystem_support.h"
#include "platform/sim/sim_net_state.h"
#include "platform/xpm/xpm_event_ids.h"
#include "platform/xpm/xpm_events.h"
#include "runtime/slot.h"
#include "ge/surface.h"
#include "units/Colors/Colors.h"
#include "units/Constants/Constants.h"
#include "units/Events/XPM_EVENT_STANDBY.h"
#include "units/MenuSystem/SettingPages.h"
#include "units/Network/AddressErrorInfo.h"
#include "units/Network/AddressPages.h"
#include "units/Network/ConnectionTestDialog.h"
#include "units/Network/ESNDialog.h"
#include "units/Network/IPConfigDialog.h"
#include "units/Network/NetworkSetupDialog.h"
#include "units/SkinBin/UserRefInt.h"
#include "units/Structures/Message.h"
#include "units/Structures/RefHolders.h"
#include "units/SubSystem/State.h"

namespace Network {

// A network dialog that runs an operation behind the waiting circle, as the
// wireless dialogs do: what the base does on its keys and on standby.
class TestOperationDialog : public KXDNetworkWidgetClass {
  KV_CLASS(Network, TestOperationDialog, KXDNetworkWidgetClass)
 public:
  TestOperationDialog() {
    first_.OnSetBounds({20, 60, 130, 87});
    second_.OnSetBounds({20, 100, 130, 127});
    Add(&first_);
    Add(&second_);
    OnSetFocus(&first_);
  }
  void DoCancel(kv::Object* sender = nullptr) override {
    ++Cancelled;
    KXDNetworkWidgetClass::DoCancel(sender);
  }
  void EnterNextState() override {
    ++WentOn;
    Close();
  }
  void EnterPrevState() override {
    ++WentBack;
    Close();
  }
  SkinBin::Button first_;
  SkinBin::Button second_;
  int Cancelled = 0;
  int WentOn = 0;
  int WentBack = 0;
};
KV_REGISTER_CLASS(Network::TestOperationDialog);

}  // namespace Network

namespace networktest {

using Network::AddressErrorInfo;
using Network::ConnectionTestDialog;
using Network::IPConfigDialog;
using Network::NetworkSetupDialog;

constexpr uint32_t Addr(uint32_t a, uint32_t b, uint32_t c, uint32_t d) { return a << 24 | b << 16 | c << 8 | d; }

class NetworkTest : public menutest::MenuTest {
 protected:
  template <class T>
  T* Shown() {
    T* t = Open<T>();
    return t && t->IsOpen() ? t : nullptr;
  }
  NetworkSetupDialog* SetupDialog() { return Shown<NetworkSetupDialog>(); }
  IPConfigDialog* IpDialog() { return Shown<IPConfigDialog>(); }
  sim::NetState& Net() { return Tv().Net(); }

  // The focused row of the open page leads to `target`.
  bool OnRow(const kv::Class* target) {
    auto* item = kv::Cast<MenuSystem::VidiSubMenuItem>(Focused());
    return item && item->NextState == target;
  }
  // menu > Settings > Networking.
  void GoToNetworking() {
    Ms()->SetMenuIndex(1, 1);
    Press("menu");
    Settle();
    Step("down", 3);
    Press("ok");
    Run(400);
    for (int i = 0; i < 15 && !OnRow(&MenuSystem::VidiNetworkingMenu::StaticClass()); ++i) Step("down");
    ASSERT_TRUE(OnRow(&MenuSystem::VidiNetworkingMenu::StaticClass()));
    Press("ok");
    Run(400);
    Settle();
    ASSERT_NE(kv::Cast<MenuSystem::VidiNetworkingMenu>(Page()), nullptr);
  }
  // OK on the networking page's row that opens `target`.
  void OpenRow(const kv::Class* target) {
    for (int i = 0; i < 6 && !OnRow(target); ++i) Step("down");
    ASSERT_TRUE(OnRow(target));
    Press("ok");
    Run(300);
    Settle();
  }
  NetworkSetupDialog* OpenSetup() {
    GoToNetworking();
    OpenRow(&NetworkSetupDialog::StaticClass());
    return SetupDialog();
  }
  std::string Text(const Button::ButtonClass& b) { return b.OnGetText().ToUtf8(); }
  std::string ButtonText(int32_t index) { return Text(SetupDialog()->AddressButton(index)); }
  // Moves the set-up dialog's focus to the address button `index` by keys.
  void FocusButton(int32_t index) {
    NetworkSetupDialog* d = SetupDialog();
    for (int i = 0; i < 8 && d->OnGetFocus() != &d->AddressButton(index); ++i) Press("down");
    ASSERT_EQ(d->OnGetFocus(), &d->AddressButton(index));
  }
  void TypeNumber(int value) {
    for (char c : std::to_string(value)) Press(std::string(1, c));
  }
  // Opens the IP configuration dialog on button `index`, types the four
  // octets and confirms with OK.
  void EnterAddress(int32_t index, std::array<int, 4> octets) {
    FocusButton(index);
    Press("ok");
    Settle();
    ASSERT_NE(IpDialog(), nullptr);
    for (int i = 0; i < 4; ++i) {
      TypeNumber(octets[static_cast<size_t>(i)]);
      if (i < 3) Press("right");
    }
    Press("ok");
    Settle();
  }
  // Gives the set a static wired record.
  void StaticRecord(uint32_t ip, uint32_t mask, uint32_t gateway) {
    sim::NetState::IfConfig c;
    c.dhcp = false;
    c.ip = ip;
    c.mask = mask;
    c.gateway = gateway;
    c.dns1 = Addr(1, 1, 1, 1);
    c.dns2 = Addr(9, 9, 9, 9);
    ASSERT_EQ(Net().SetIfConfig(0, c, "test"), 0);
  }
  kv::Color Pixel(int32_t x, int32_t y) { return kv::Color::FromWord(Osd().Row(y)[x]); }
  // Opens a menu page as the product tree does: a state change message to
  // the menu sub-system, row 1 focused.
  template <class T>
  T* OpenPage() {
    auto* ref = kv::New<Structures::RefInt>();
    ref->Value = 1;
    auto* state = kv::New<SubSystem::State>();
    state->Class = &T::StaticClass();
    state->Param = ref;
    auto* msg = kv::New<Structures::Message>();
    msg->Initialize(Constants::MSG_CHANGE_STATE, state);
    kv::GetAutoObject<Agent::MessageAgent>(MainApp::MessageAgent)
        ->DispatchTo(msg, &MenuSystem::MenuSystem::StaticClass());
    Settle();
    return Shown<T>();
  }
  std::string FieldText(int32_t i) { return IpDialog()->Field(i).OnGetText().ToUtf8(); }
};

// --- Network set-up dialog ----------------------------------------------------------------

TEST_F(NetworkTest, SetupDialogLoadsTheInterfaceAndEveryChangeReachesTheSet) {
  NetworkSetupDialog* d = OpenSetup();
  ASSERT_NE(d, nullptr);
  // The wired interface as the set reports it: DHCP, the leased addresses.
  ASSERT_FALSE(Calls("XPM_LAN_GetIFState").empty());
  EXPECT_EQ(Calls("XPM_LAN_GetIFState").back(), "XPM_LAN_GetIFState(0)");
  EXPECT_TRUE(d->DhcpBox().OnGetIsChecked());
  EXPECT_EQ(ButtonText(0), "192.168.1.100");
  EXPECT_EQ(ButtonText(1), "255.255.255.0");
  EXPECT_EQ(ButtonText(2), "192.168.1.1");
  EXPECT_EQ(ButtonText(3), "192.168.1.1");
  EXPECT_EQ(ButtonText(4), "8.8.8.8");
  EXPECT_EQ(d->OnGetFocus(), &d->DhcpBox());
  // DHCP on: the five rows are grey and out of reach; up and down wrap
  // between the check box and OK.
  for (int32_t i = 0; i < 5; ++i) {
    EXPECT_FALSE(d->AddressButton(i).CanFocus()) << i;
    EXPECT_TRUE(d->AddressButton(i).OnGetIsDisabled()) << i;
  }
  Press("up");
  EXPECT_EQ(d->OnGetFocus(), &d->OkButton());
  Press("down");
  EXPECT_EQ(d->OnGetFocus(), &d->DhcpBox());

  // DHCP off: the set keeps the addresses as its static ones.
  ClearCallLog();
  Press("ok");
  Settle();
  ASSERT_EQ(Calls("XPM_LAN_SetIFConfig").size(), 1u);
  EXPECT_FALSE(Net().StoredConfig(0).dhcp);
  EXPECT_EQ(Net().StoredConfig(0).ip, Addr(192, 168, 1, 100));
  EXPECT_EQ(Net().StoredConfig(0).gateway, Addr(192, 168, 1, 1));
  for (int32_t i = 0; i < 5; ++i) EXPECT_TRUE(d->AddressButton(i).CanFocus()) << i;
  // On again: the DHCP byte reaches the set.
  Press("ok");
  Settle();
  EXPECT_TRUE(Net().StoredConfig(0).dhcp);
  ASSERT_EQ(Calls("XPM_LAN_SetIFConfig").size(), 2u);
  EXPECT_EQ(Calls("XPM_LAN_SetIFConfig").back().find("XPM_LAN_SetIFConfig(0, 1"), 0u)
      << Calls("XPM_LAN_SetIFConfig").back();
  EXPECT_FALSE(d->AddressButton(0).CanFocus());
  Press("ok");
  Settle();
  ASSERT_FALSE(Net().StoredConfig(0).dhcp);

  // Each edited address reaches the set.
  EnterAddress(0, {10, 0, 0, 7});
  EXPECT_EQ(IpDialog(), nullptr);
  EXPECT_EQ(Net().StoredConfig(0).ip, Addr(10, 0, 0, 7));
  EXPECT_EQ(ButtonText(0), "10.0.0.7");
  EnterAddress(1, {255, 0, 0, 0});
  EXPECT_EQ(Net().StoredConfig(0).mask, Addr(255, 0, 0, 0));
  EnterAddress(2, {10, 0, 0, 1});
  EXPECT_EQ(Net().StoredConfig(0).gateway, Addr(10, 0, 0, 1));
  EnterAddress(3, {9, 9, 9, 9});
  EXPECT_EQ(Net().StoredConfig(0).dns1, Addr(9, 9, 9, 9));
  EnterAddress(4, {1, 0, 0, 1});
  EXPECT_EQ(Net().StoredConfig(0).dns2, Addr(1, 0, 0, 1));
  EXPECT_EQ(Net().StoredConfig(0).ip, Addr(10, 0, 0, 7)) << "one change leaves the others";
  // The next key still answers: down from DNS 2 reaches OK, which goes back
  // to the networking page.
  Press("down");
  EXPECT_EQ(d->OnGetFocus(), &d->OkButton());
  Press("ok");
  Run(300);
  Settle();
  EXPECT_EQ(SetupDialog(), nullptr);
  auto* page = kv::Cast<MenuSystem::VidiNetworkingMenu>(Page());
  ASSERT_NE(page, nullptr);
  Step("down");
  EXPECT_TRUE(OnRow(&ConnectionTestDialog::StaticClass()));
}

TEST_F(NetworkTest, WirelessNetworkTypeLoadsTheWirelessInterface) {
  Skin()->OnSetNetworkType(1);
  NetworkSetupDialog* d = OpenSetup();
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(Calls("XPM_LAN_GetIFState").back(), "XPM_LAN_GetIFState(1)");
  // Not joined: the set reports DHCP without addresses.
  EXPECT_TRUE(d->DhcpBox().OnGetIsChecked());
  EXPECT_EQ(ButtonText(0), "0.0.0.0");
  ClearCallLog();
  Press("ok");
  Settle();
  ASSERT_EQ(Calls("XPM_LAN_SetIFConfig").size(), 1u);
  EXPECT_EQ(Calls("XPM_LAN_SetIFConfig").back().find("XPM_LAN_SetIFConfig(1, 0"), 0u);
  EXPECT_FALSE(Net().StoredConfig(1).dhcp);
  EXPECT_TRUE(Net().StoredConfig(0).dhcp) << "the wired interface is left alone";
}

TEST_F(NetworkTest, IPConfigDialogTypingMovingAndLeaving) {
  StaticRecord(Addr(192, 168, 7, 20), Addr(255, 255, 255, 0), Addr(192, 168, 7, 1));
  NetworkSetupDialog* d = OpenSetup();
  ASSERT_NE(d, nullptr);
  EXPECT_FALSE(d->DhcpBox().OnGetIsChecked());
  FocusButton(0);
  Press("ok");
  Settle();
  IPConfigDialog* ip = IpDialog();
  ASSERT_NE(ip, nullptr);
  EXPECT_EQ(ip->Index, 0);
  EXPECT_EQ(FieldText(0), "192");
  EXPECT_EQ(FieldText(3), "20");
  EXPECT_EQ(ip->OnGetFocus(), &ip->Field(0));
  // It stands over the button it edits, its fields where the address stood.
  const kv::Rect edited = d->AddressButton(0).GetAbsoluteBounds();
  EXPECT_EQ(ip->Bounds().x1, edited.x1);
  EXPECT_LE(ip->Bounds().y1, edited.y1);
  EXPECT_GE(ip->Bounds().y2, edited.y2);
  // 2, 5, 6 show 2, 25, 255; then 3, 0, 0 show 3, 30, 255, and a fourth
  // digit starts anew.
  const std::vector<std::pair<std::string, std::string>> typing = {
      {"2", "2"}, {"5", "25"}, {"6", "255"}, {"3", "3"}, {"0", "30"}, {"0", "255"}, {"7", "7"}};
  for (const auto& [key, shown] : typing) {
    Press(key);
    EXPECT_EQ(FieldText(0), shown) << "after " << key;
  }
  // After the 3000 ms timer a digit starts a new number.
  Run(3100);
  Press("9");
  EXPECT_EQ(FieldText(0), "9");
  // Up does nothing; down empties the octet; leaving it restores the saved one.
  Press("right");
  EXPECT_EQ(ip->OnGetFocus(), &ip->Field(1));
  Press("up");
  EXPECT_EQ(FieldText(1), "168");
  Press("down");
  EXPECT_EQ(FieldText(1), "");
  Press("right");
  EXPECT_EQ(FieldText(1), "168");
  // Right from octet 4 wraps to octet 1; left from octet 1 to octet 4.
  Press("right", 2);
  EXPECT_EQ(ip->OnGetFocus(), &ip->Field(0));
  Press("left");
  EXPECT_EQ(ip->OnGetFocus(), &ip->Field(3));
  // Back keeps the address: nothing sent, the button as before.
  ClearCallLog();
  Press("back");
  Settle();
  EXPECT_EQ(IpDialog(), nullptr);
  EXPECT_TRUE(Calls("XPM_LAN_SetIFConfig").empty());
  EXPECT_EQ(ButtonText(0), "192.168.7.20");
  EXPECT_EQ(SetupDialog(), d);
  // The next key still answers in the set-up dialog.
  Press("down");
  EXPECT_EQ(d->OnGetFocus(), &d->AddressButton(1));

  // 15 s without a key close only the configuration dialog.
  Press("ok");
  Settle();
  ASSERT_NE(IpDialog(), nullptr);
  Run(14000);
  EXPECT_NE(IpDialog(), nullptr);
  Run(1500);
  Settle();
  EXPECT_EQ(IpDialog(), nullptr);
  EXPECT_EQ(SetupDialog(), d);
  Press("down");
  EXPECT_EQ(d->OnGetFocus(), &d->AddressButton(2));
}

// Refused addresses open the error box; nothing reaches the set; closing the
// box shows the stored addresses again.
#ifdef KV_VERIFY
// The address editor over the set-up rows: it stays inside the dialog;
// every octet, three digits wide, stands clear of its field's sides,
// whichever field has the focus (its font is another); every other row's
// label and address stay whole and readable, nothing of the row it stands
// on peeps out beside it, and after Back the rows answer the keys again.
TEST_F(NetworkTest, TheAddressEditorStaysInsideTheDialogAndLeavesNoFragmentOfTheRowsBesideIt) {
  StaticRecord(Addr(192, 168, 100, 200), Addr(255, 255, 255, 0), Addr(192, 168, 100, 254));
  NetworkSetupDialog* d = OpenSetup();
  ASSERT_NE(d, nullptr);
  for (int32_t row = 0; row < 5; ++row) {
    SCOPED_TRACE("row " + std::to_string(row));
    FocusButton(row);
    Press("ok");
    Run(300);
    IPConfigDialog* ip = IpDialog();
    ASSERT_NE(ip, nullptr);
    const kv::Rect dialog = d->GetAbsoluteBounds();
    const kv::Rect editor = ip->GetAbsoluteBounds();
    EXPECT_TRUE(dialog.Contains(editor)) << "editor (" << editor.x1 << "," << editor.y1 << ")-(" << editor.x2 << ","
                                         << editor.y2 << ") outside the dialog (" << dialog.x1 << "," << dialog.y1
                                         << ")-(" << dialog.x2 << "," << dialog.y2 << ")";
    EXPECT_EQ(Core::TextFaults(SeenTexts()), std::vector<std::string>{}) << SeenList();
    for (int32_t other = 0; other < 5; ++other)
      if (other != row) {
        EXPECT_TRUE(Sees(ButtonText(other))) << other << "\n" << SeenList();
      }
    EXPECT_TRUE(Sees("Subnet mask")) << SeenList();
    EXPECT_TRUE(Sees("Default gateway")) << SeenList();
    for (int32_t focus = 0; focus < 4; ++focus) {
      int32_t seen = 0;
      for (const Core::SeenText& t : SeenTexts()) {
        if (t.where.find("Network::IPConfigDialog") == std::string::npos || t.ink.IsEmpty()) continue;
        for (int32_t i = 0; i < 4; ++i) {
          const kv::Rect field = ip->Field(i).GetAbsoluteBounds();
          if (!field.Contains(kv::Point{(t.box.x1 + t.box.x2) / 2, (t.box.y1 + t.box.y2) / 2})) continue;
          ++seen;
          EXPECT_TRUE(t.Readable()) << t.Describe();
          EXPECT_GE(t.ink.x1, field.x1 + 5) << "focus on " << focus << ": " << t.Describe();
          EXPECT_LE(t.ink.x2, field.x2 - 5) << "focus on " << focus << ": " << t.Describe();
          EXPECT_GE(t.ink.y1, field.y1 + 3) << "focus on " << focus << ": " << t.Describe();
          EXPECT_LE(t.ink.y2, field.y2 - 3) << "focus on " << focus << ": " << t.Describe();
        }
      }
      EXPECT_EQ(seen, 4) << SeenList();
      Press("right");
      Run(100);
    }
    Press("back");
    Run(300);
    EXPECT_EQ(IpDialog(), nullptr);
  }
  Press("up");
  EXPECT_EQ(d->OnGetFocus(), &d->AddressButton(3));
}

// A refused address's box, at (115, 61) in the dialog, hides no letter of
// the rows around it: each text beneath it is hidden whole or not at all,
// in every menu language.
TEST_F(NetworkTest, TheErrorBoxHidesNoLetterOfTheRowsAroundIt) {
  StaticRecord(Addr(192, 168, 100, 200), Addr(255, 255, 255, 0), Addr(192, 168, 100, 254));
  for (int32_t language : {0, 1, 2}) {
    SCOPED_TRACE("language " + std::to_string(language));
    Skin()->SetMenuLanguage(language);
    NetworkSetupDialog* d = OpenSetup();
    ASSERT_NE(d, nullptr);
    for (int32_t row = 0; row < 3; ++row) {
      SCOPED_TRACE("row " + std::to_string(row));
      EnterAddress(row, {0, 0, 0, 0});
      Run(100);
      AddressErrorInfo* box = d->ErrorInfo();
      ASSERT_NE(box, nullptr);
      EXPECT_EQ(box->Bounds().x1, 115);
      EXPECT_EQ(box->Bounds().y1, 61);
      const kv::Rect b = box->GetAbsoluteBounds();
      int32_t beside = 0;
      for (const Core::SeenText& t : SeenTexts()) {
        if (t.where.find("Network::AddressErrorInfo") != std::string::npos) {
          EXPECT_TRUE(t.Readable()) << t.Describe();
          continue;
        }
        if (t.cover == Core::Cover::kWholly || t.ink.IsEmpty()) continue;
        ++beside;
        EXPECT_TRUE(t.ink.Intersect(b).IsEmpty())
            << "the box (" << b.x1 << "," << b.y1 << ")-(" << b.x2 << "," << b.y2 << ") hides part of "
            << t.Describe();
      }
      EXPECT_GE(beside, 8) << SeenList();
      Press("left");
      Settle();
      ASSERT_EQ(d->ErrorInfo(), nullptr);
    }
    // Each label ends before its row's address button, however long the
    // language makes it.
    int32_t labels = 0;
    for (const Core::SeenText& t : SeenTexts())
      for (int32_t row = 0; row < 4; ++row) {
        const kv::Rect button = d->AddressButton(row).GetAbsoluteBounds();
        const int32_t mid = (t.ink.y1 + t.ink.y2) / 2;
        if (t.ink.IsEmpty() || t.ink.x1 >= button.x1 || mid < button.y1 || mid >= button.y2) continue;
        ++labels;
        EXPECT_LE(t.ink.x2, button.x1 - 4) << "the label runs into its button: " << t.Describe();
      }
    EXPECT_EQ(labels, 4) << SeenList();
    Press("exit");
    Run(400);
    Settle();
    ASSERT_EQ(SetupDialog(), nullptr);
  }
  Skin()->SetMenuLanguage(0);
}
#endif

TEST_F(NetworkTest, RefusedAddressesShowTheErrorBoxAndChangeNothing) {
  StaticRecord(Addr(192, 168, 7, 20), Addr(255, 255, 255, 0), Addr(192, 168, 7, 1));
  NetworkSetupDialog* d = OpenSetup();
  ASSERT_NE(d, nullptr);
  struct Case {
    int32_t index;
    std::array<int, 4> octets;
    const char* message;  // "" accepted
    bool byKey;           // the box closes on a key, else by itself after 2 s
  };
  const Case cases[] = {
      {0, {0, 0, 0, 0}, "Invalid address", true},
      {2, {0, 0, 0, 0}, "Invalid address", false},
      {1, {0, 0, 0, 0}, "Invalid subnet mask", true},
      {1, {255, 0, 255, 0}, "Invalid subnet mask", false},
      {1, {0, 255, 255, 255}, "Invalid subnet mask", true},
      {1, {255, 255, 0, 255}, "Invalid subnet mask", true},
      {1, {255, 0, 0, 0}, "", true},
      {1, {128, 0, 0, 0}, "", true},
      {3, {0, 0, 0, 0}, "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.index) + ": " + std::to_string(c.octets[0]) + "." + std::to_string(c.octets[1]) +
                 "." + std::to_string(c.octets[2]) + "." + std::to_string(c.octets[3]));
    const sim::NetState::IfConfig before = Net().StoredConfig(0);
    ClearCallLog();
    EnterAddress(c.index, c.octets);
    EXPECT_EQ(IpDialog(), nullptr) << "the configuration dialog closes either way";
    const uint32_t entered = Addr(static_cast<uint32_t>(c.octets[0]), static_cast<uint32_t>(c.octets[1]),
                                  static_cast<uint32_t>(c.octets[2]), static_cast<uint32_t>(c.octets[3]));
    kv::Persistent<AddressErrorInfo> box{d->ErrorInfo()};
    if (std::string(c.message).empty()) {
      EXPECT_EQ(box.get(), nullptr);
      EXPECT_EQ(Calls("XPM_LAN_SetIFConfig").size(), 1u);
      const sim::NetState::IfConfig now = Net().StoredConfig(0);
      EXPECT_EQ(c.index == 1 ? now.mask : now.dns1, entered);
      continue;
    }
    ASSERT_NE(box.get(), nullptr);
    EXPECT_TRUE(box->IsOpen());
    EXPECT_EQ(box->OnGetCaption().ToUtf8(), c.message);
    EXPECT_EQ(box->Bounds().x1, 115);
    EXPECT_EQ(box->Bounds().y1, 61);
    EXPECT_TRUE(Calls("XPM_LAN_SetIFConfig").empty());
    EXPECT_EQ(Net().StoredConfig(0).ip, before.ip);
    EXPECT_EQ(Net().StoredConfig(0).mask, before.mask);
    EXPECT_EQ(Net().StoredConfig(0).gateway, before.gateway);
    // The box is drawn: its border at (115, 61) in the dialog.
    const kv::Rect at = d->Bounds();
    EXPECT_EQ(Pixel(at.x1 + 115, at.y1 + 61), Colors::DialogBorder);
    // It hides whole rows: no fragment of an address beneath stays readable.
    EXPECT_EQ(Core::TextFaults(SeenTexts()), std::vector<std::string>{}) << SeenList();
    EXPECT_TRUE(Sees(c.message)) << SeenList();
    if (c.byKey) {
      Press("left");
    } else {
      Run(1900);
      EXPECT_NE(d->ErrorInfo(), nullptr);
      Run(200);
    }
    Settle();
    EXPECT_EQ(d->ErrorInfo(), nullptr);
    EXPECT_FALSE(box->IsOpen());
    EXPECT_NE(Pixel(at.x1 + 115, at.y1 + 61), Colors::DialogBorder);
    EXPECT_EQ(SetupDialog(), d) << "the key that closed the box did not close the dialog";
  }
  // Closing the box reloaded IP, mask and gateway from what is stored.
  EXPECT_EQ(ButtonText(0), "192.168.7.20");
  EXPECT_EQ(ButtonText(1), "128.0.0.0");
  EXPECT_EQ(ButtonText(2), "192.168.7.1");
  EXPECT_EQ(ButtonText(3), "0.0.0.0");
  // Up and down still wrap between the check box and OK.
  d->OnSetFocus(&d->DhcpBox());
  Press("up");
  EXPECT_EQ(d->OnGetFocus(), &d->OkButton());
  Press("down");
  EXPECT_EQ(d->OnGetFocus(), &d->DhcpBox());
}

// After the error box of a refused address closes, the focus is back on the
// refused row: the next OK edits that address again instead of closing the
// dialog.
TEST_F(NetworkTest, AfterARefusedAddressTheFocusIsOnItsRowAndOKEditsItAgain) {
  StaticRecord(Addr(192, 168, 7, 20), Addr(255, 255, 255, 0), Addr(192, 168, 7, 1));
  NetworkSetupDialog* d = OpenSetup();
  ASSERT_NE(d, nullptr);
  for (const bool byKey : {true, false}) {
    SCOPED_TRACE(byKey ? "closed by a key" : "closed by itself");
    EnterAddress(1, {0, 0, 0, 0});
    ASSERT_NE(d->ErrorInfo(), nullptr);
    if (byKey)
      Press("left");
    else
      Run(2100);
    Settle();
    ASSERT_EQ(d->ErrorInfo(), nullptr);
    EXPECT_EQ(d->OnGetFocus(), &d->AddressButton(1));
    Press("ok");
    Settle();
    ASSERT_EQ(SetupDialog(), d) << "OK closed the dialog";
    ASSERT_NE(IpDialog(), nullptr) << "OK did not edit the refused address";
    Press("back");
    Settle();
    ASSERT_EQ(IpDialog(), nullptr);
  }
  // A refused gateway: the same, on its own row.
  EnterAddress(2, {0, 0, 0, 0});
  Press("left");
  Settle();
  EXPECT_EQ(d->OnGetFocus(), &d->AddressButton(2));
}

// The interface's addresses could not be read: the dialog shows DHCP clear
// and zeros, and nothing it would send can overwrite the static record.
TEST_F(NetworkTest, AFailedReadSendsNothingUntilAGoodRead) {
  StaticRecord(Addr(10, 1, 2, 3), Addr(255, 255, 0, 0), Addr(10, 1, 0, 1));
  FailCall("XPM_LAN_GetIFState", 5);
  NetworkSetupDialog* d = OpenSetup();
  ASSERT_NE(d, nullptr);
  EXPECT_FALSE(d->DhcpBox().OnGetIsChecked());
  for (int32_t i = 0; i < 5; ++i) EXPECT_EQ(ButtonText(i), "0.0.0.0") << i;
  ClearCallLog();
  // Ticking DHCP, and saving a DNS address: nothing is sent.
  Press("ok");
  Settle();
  EXPECT_TRUE(Calls("XPM_LAN_SetIFConfig").empty());
  EXPECT_TRUE(Logged("could not be read"));
  ASSERT_NE(d->ErrorInfo(), nullptr);
  EXPECT_EQ(d->ErrorInfo()->OnGetCaption().ToUtf8(), "The setting could not be applied");
  EXPECT_FALSE(d->DhcpBox().OnGetIsChecked()) << "the box shows what the set holds";
  Press("left");
  Settle();
  EnterAddress(3, {8, 8, 4, 4});
  EXPECT_TRUE(Calls("XPM_LAN_SetIFConfig").empty());
  ASSERT_NE(d->ErrorInfo(), nullptr);
  Press("left");
  Settle();
  const sim::NetState::IfConfig kept = Net().StoredConfig(0);
  EXPECT_FALSE(kept.dhcp);
  EXPECT_EQ(kept.ip, Addr(10, 1, 2, 3));
  EXPECT_EQ(kept.mask, Addr(255, 255, 0, 0));
  EXPECT_EQ(kept.gateway, Addr(10, 1, 0, 1));
  // A good read: the dialog opened again sends what it changes.
  Tv().ClearFailures();
  Press("back");
  Run(300);
  Settle();
  ASSERT_EQ(SetupDialog(), nullptr);
  OpenRow(&NetworkSetupDialog::StaticClass());
  d = SetupDialog();
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(ButtonText(0), "10.1.2.3");
  EnterAddress(3, {8, 8, 4, 4});
  EXPECT_EQ(Net().StoredConfig(0).dns1, Addr(8, 8, 4, 4));
  EXPECT_EQ(Net().StoredConfig(0).ip, Addr(10, 1, 2, 3));
}

// The set refuses a change: the dialog shows what the interface kept and
// says the setting could not be applied.
TEST_F(NetworkTest, ARefusedApplyShowsWhatTheInterfaceKept) {
  StaticRecord(Addr(10, 1, 2, 3), Addr(255, 255, 0, 0), Addr(10, 1, 0, 1));
  NetworkSetupDialog* d = OpenSetup();
  ASSERT_NE(d, nullptr);
  FailCall("XPM_LAN_SetIFConfig", 4);
  ClearCallLog();
  EnterAddress(0, {10, 1, 2, 99});
  EXPECT_EQ(Calls("XPM_LAN_SetIFConfig").size(), 1u);
  EXPECT_TRUE(Logged(" XPM_LAN_SetIFConfig FAILED 4"));
  ASSERT_NE(d->ErrorInfo(), nullptr);
  EXPECT_EQ(d->ErrorInfo()->OnGetCaption().ToUtf8(), "The setting could not be applied");
  EXPECT_EQ(ButtonText(0), "10.1.2.3") << "the row shows the address the interface kept";
  EXPECT_EQ(Skin()->OnGetIPAddress(), Addr(10, 1, 2, 3));
  EXPECT_GE(Calls("XPM_LAN_GetIFState").size(), 1u) << "the record is read again";
  Press("left");
  Settle();
  // DHCP: refused too; the box stays clear.
  d->OnSetFocus(&d->DhcpBox());
  Press("ok");
  Settle();
  EXPECT_FALSE(d->DhcpBox().OnGetIsChecked());
  EXPECT_TRUE(d->AddressButton(0).CanFocus());
  ASSERT_NE(d->ErrorInfo(), nullptr);
  Press("left");
  Settle();
  EXPECT_EQ(Net().StoredConfig(0).ip, Addr(10, 1, 2, 3));
  EXPECT_FALSE(Net().StoredConfig(0).dhcp);
  // Accepted again once the set takes it.
  Tv().ClearFailures();
  EnterAddress(0, {10, 1, 2, 99});
  EXPECT_EQ(d->ErrorInfo(), nullptr);
  EXPECT_EQ(Net().StoredConfig(0).ip, Addr(10, 1, 2, 99));
}

TEST_F(NetworkTest, AStaticRecordSurvivesARestart) {
  NetworkSetupDialog* d = OpenSetup();
  ASSERT_NE(d, nullptr);
  Press("ok");
  Settle();
  EnterAddress(0, {172, 16, 0, 9});
  ASSERT_EQ(Net().StoredConfig(0).ip, Addr(172, 16, 0, 9));
  Restart();
  EXPECT_FALSE(Net().StoredConfig(0).dhcp);
  EXPECT_EQ(Net().StoredConfig(0).ip, Addr(172, 16, 0, 9));
  EXPECT_EQ(Net().StoredConfig(0).gateway, Addr(192, 168, 1, 1));
  d = OpenSetup();
  ASSERT_NE(d, nullptr);
  EXPECT_FALSE(d->DhcpBox().OnGetIsChecked());
  EXPECT_EQ(ButtonText(0), "172.16.0.9");
}

// --- The network dialogs' base ------------------------------------------------------------

TEST_F(NetworkTest, NetworkDialogBaseCancelsItsOperationOnTheWayOut) {
  using Network::TestOperationDialog;
  // Held across passes: a closed dialog is still read.
  auto open = [&] {
    kv::Persistent<TestOperationDialog> t{
        kv::Cast<TestOperationDialog>(Nms()->Open(&TestOperationDialog::StaticClass()))};
    Settle();
    return t;
  };
  kv::Persistent<TestOperationDialog> t = open();
  ASSERT_NE(t.get(), nullptr);
  EXPECT_EQ(t->ShowWaiting, -1);
  EXPECT_EQ(t->IsModal, 1);
  // Waiting: OK is ignored, up and down still move, back cancels first.
  t->OnSetShowWaiting(1);
  Press("ok");
  Settle();
  EXPECT_EQ(t->WentOn, 0);
  EXPECT_TRUE(t->IsOpen());
  Press("down");
  EXPECT_EQ(t->OnGetFocus(), &t->second_);
  Press("down");
  EXPECT_EQ(t->OnGetFocus(), &t->first_);
  Press("7");
  EXPECT_TRUE(t->IsOpen()) << "any other key is taken";
  Press("back");
  Settle();
  EXPECT_EQ(t->Cancelled, 1);
  EXPECT_EQ(t->WentBack, 1);
  EXPECT_EQ(t->ShowWaiting, 0);
  EXPECT_FALSE(t->IsOpen());
  // Not waiting: OK goes on, back goes back, without cancelling.
  t = open();
  t->OnSetShowWaiting(0);
  Press("ok");
  Settle();
  EXPECT_EQ(t->WentOn, 1);
  EXPECT_EQ(t->Cancelled, 0);
  t = open();
  Press("back");
  Settle();
  EXPECT_EQ(t->WentBack, 1);
  EXPECT_EQ(t->Cancelled, 0);
  // Exit while waiting cancels and closes every screen.
  t = open();
  t->OnSetShowWaiting(1);
  Press("exit");
  Settle();
  EXPECT_EQ(t->Cancelled, 1);
  EXPECT_FALSE(t->IsOpen());
  // The next key still answers on live TV.
  Press("vol+");
  Settle();
  EXPECT_FALSE(Calls("XPM_SetVolume").empty());
  // Standby while it is open: cancelled, the event handed to standby.
  t = open();
  t->OnSetShowWaiting(1);
  auto* standby = kv::New<Events::XPM_EVENT_STANDBY>();
  EXPECT_EQ(t->HandleEvent(standby), t.get());
  Settle();
  EXPECT_EQ(t->Cancelled, 1);
  EXPECT_FALSE(t->IsOpen());
}

// --- Connection test ---------------------------------------------------------------------

class ConnectionTest : public NetworkTest {
 protected:
  ConnectionTestDialog* Test() { return Shown<ConnectionTestDialog>(); }
  // The dialog as its menu row opens it, the set's own answer dropped.
  ConnectionTestDialog* OpenQuiet() {
    sim::NetState::TestAnswer none;
    none.answer = false;
    Net().SetTestAnswer(none);
    Nms()->OpenWithValue(&ConnectionTestDialog::StaticClass(), 0, Constants::MSG_FROM_MENUSYSTEM);
    Settle();
    return Test();
  }
  void Results(int32_t first, int32_t second, int32_t measured) {
    // Payload word 1 is the first result, word 0 the second, word 2 the measured value.
    Inject(XPM_EVT_NETWORK_TEST_RESULTS, XPM_NetworkTestResultsPayload{{second, first, measured}});
    Settle();
  }
  std::string Row(ConnectionTestDialog* t, int32_t i) { return Text(t->ResultRow(i)); }
  int32_t Animations() { return Skin()->AnimationCount; }
};

TEST_F(ConnectionTest, ResultTable) {
  const std::string wait = "waiting";
  struct Case {
    int32_t first, second, measured;
    const char* rows[3];
    bool done;
  };
  const Case cases[] = {
      {0, 1, 5000, {"Failed", "Failed", "Failed"}, true},
      {1, 0, 0, {"Success", "Failed", "waiting"}, false},
      {1, 0, 300, {"Success", "Failed", "300 kbps"}, false},
      {1, 1, 0, {"Success", "Success", "waiting"}, false},
      {1, 1, 18500, {"Success", "Success", "18,500 kbps"}, true},
      {1, 7, 200, {"Success", "waiting", "200 kbps"}, false},
      {2, 1, 200, {"waiting", "waiting", "waiting"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.first) + " " + std::to_string(c.second) + " " + std::to_string(c.measured));
    ClearCallLog();
    ConnectionTestDialog* t = OpenQuiet();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(Calls("XPM_LAN_Test_Network"), std::vector<std::string>{"XPM_LAN_Test_Network(15)"});
    Results(c.first, c.second, c.measured);
    for (int32_t i = 0; i < 3; ++i) {
      if (c.rows[i] == wait)
        EXPECT_TRUE(t->ResultRow(i).IsWaiting()) << i;
      else
        EXPECT_EQ(Row(t, i), c.rows[i]) << i;
    }
    EXPECT_EQ(t->TestDone, c.done);
    EXPECT_EQ(Text(t->YesButton()), c.done ? "Done" : "Cancel");
    EXPECT_EQ(Calls("XPM_LAN_Test_Network_Quit").size(), c.done ? 1u : 0u);
    Press("exit");
    Settle();
    EXPECT_EQ(Test(), nullptr);
    EXPECT_EQ(Calls("XPM_LAN_Test_Network_Quit").size(), 1u) << "quit once, whichever way";
  }
}

TEST_F(ConnectionTest, WaitingRowsAnimateAndFailAfter120Seconds) {
  ConnectionTestDialog* t = OpenQuiet();
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(Animations(), 1);
  // A frame every 500 ms, four frames round.
  std::vector<std::string> frames;
  for (int i = 0; i < 6; ++i) {
    frames.push_back(Row(t, 2));
    Run(500);
  }
  EXPECT_EQ(frames, (std::vector<std::string>{".", ".", "..", "...", "....", "."}));
  // First result 1, second 1, measured 0: row 3 keeps waiting until 120 s.
  Results(1, 1, 0);
  Run(100000);
  EXPECT_TRUE(t->ResultRow(2).IsWaiting());
  EXPECT_FALSE(t->TestDone);
  Run(17200);
  EXPECT_EQ(Row(t, 2), "Failed");
  EXPECT_EQ(Row(t, 0), "Success");
  EXPECT_TRUE(t->TestDone);
  EXPECT_EQ(Calls("XPM_LAN_Test_Network_Quit").size(), 1u);
  // Done: back to the networking page 6 s later, the test not quit again.
  Run(5500);
  EXPECT_NE(Test(), nullptr);
  Run(700);
  Settle();
  EXPECT_EQ(Test(), nullptr);
  EXPECT_EQ(Calls("XPM_LAN_Test_Network_Quit").size(), 1u);
  EXPECT_EQ(Animations(), 0);
}

TEST_F(ConnectionTest, FromTheNetworkingPageWithTheSetsOwnAnswer) {
  GoToNetworking();
  OpenRow(&ConnectionTestDialog::StaticClass());
  ConnectionTestDialog* t = Test();
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(Calls("XPM_LAN_Test_Network").back(), "XPM_LAN_Test_Network(15)");
  // The cable is in, the internet answers: every row passes.
  Run(sim::NetState::kTestDelay + 100);
  EXPECT_EQ(Row(t, 0), "Success");
  EXPECT_EQ(Row(t, 1), "Success");
  EXPECT_EQ(Row(t, 2), "18,500 kbps");
  EXPECT_TRUE(t->TestDone);
  // Its button goes back at once.
  Press("ok");
  Run(300);
  Settle();
  EXPECT_EQ(Test(), nullptr);
  ASSERT_NE(kv::Cast<MenuSystem::VidiNetworkingMenu>(Page()), nullptr);
  EXPECT_TRUE(OnRow(&ConnectionTestDialog::StaticClass()));
  EXPECT_EQ(Animations(), 0);
  // Without the cable the first result fails every row.
  Net().SetCablePlugged(false);
  Press("ok");
  Run(300);
  t = Test();
  ASSERT_NE(t, nullptr);
  Run(sim::NetState::kTestDelay + 100);
  for (int32_t i = 0; i < 3; ++i) EXPECT_EQ(Row(t, i), "Failed") << i;
  // Exit after the end does not quit the test again.
  ClearCallLog();
  Press("exit");
  Run(300);
  Settle();
  EXPECT_EQ(Test(), nullptr);
  EXPECT_TRUE(Calls("XPM_LAN_Test_Network_Quit").empty());
  ASSERT_NE(kv::Cast<MenuSystem::VidiNetworkingMenu>(Page()), nullptr);
  Step("up");
  EXPECT_TRUE(OnRow(&NetworkSetupDialog::StaticClass())) << "the page still answers keys";
}

TEST_F(ConnectionTest, TheWirelessWizardsMaskPassesOnAWorkingLink) {
  // Mask 5 (link and name lookup): word 1 is 1, word 2 the speed.
  Skin()->NetworkSetup.LAN_TestConnection(5);
  Settle();
  auto* t = OpenQuiet();  // an open test screen to receive the answer
  ASSERT_NE(t, nullptr);
  sim::NetState::TestAnswer own;
  Net().SetTestAnswer(own);
  Skin()->NetworkSetup.LAN_TestConnection(5);
  EXPECT_EQ(Calls("XPM_LAN_Test_Network").back(), "XPM_LAN_Test_Network(5)");
  Run(sim::NetState::kTestDelay + 100);
  EXPECT_EQ(Row(t, 0), "Success");
  EXPECT_EQ(Row(t, 2), "18,500 kbps");
  // The internet gone: word 0 and the speed are 0.
  Net().SetInternet(false);
  Press("exit");
  Settle();
  t = OpenQuiet();
  Net().SetTestAnswer(own);
  Skin()->NetworkSetup.LAN_TestConnection(5);
  Run(sim::NetState::kTestDelay + 100);
  EXPECT_EQ(Row(t, 0), "Success");
  EXPECT_EQ(Row(t, 1), "Failed");
  EXPECT_TRUE(t->ResultRow(2).IsWaiting());
}

// --- IP and DNS pages ----------------------------------------------------------------------

class AddressPagesTest : public NetworkTest {
 protected:
  std::string Octets(Network::SubMenuItemNetworkAddress* row) {
    std::string s;
    for (int32_t i = 0; i < 4; ++i) s += (i ? "." : "") + row->Octet(i).OnGetText().ToUtf8();
    return s;
  }
  // Types an address into the focused row: right enters octet 1.
  void TypeRow(std::array<int, 4> octets) {
    Press("right");
    for (int i = 0; i < 4; ++i) {
      TypeNumber(octets[static_cast<size_t>(i)]);
      if (i < 3) Press("right");
    }
    Press("ok");
    Settle();
  }
};

TEST_F(AddressPagesTest, IPPageEditsChecksAndStores) {
  StaticRecord(Addr(192, 168, 7, 20), Addr(255, 255, 255, 0), Addr(192, 168, 7, 1));
  auto* page = OpenPage<Network::IPAddressSetupMenu>();
  ASSERT_NE(page, nullptr);
  ASSERT_EQ(page->AddressRowCount(), 3);
  EXPECT_EQ(page->WinID, 0x1001542u);
  Network::SubMenuItemNetworkAddress* ip = page->AddressRow(0);
  EXPECT_EQ(Octets(ip), "192.168.7.20");
  EXPECT_EQ(Octets(page->AddressRow(1)), "255.255.255.0");
  EXPECT_FALSE(ip->OnGetIsDisabled());
  // Down to the IP row; left and right stop at the end octets.
  Press("down");
  ASSERT_EQ(Focused(), ip);
  Press("right");
  EXPECT_EQ(ip->AddrIndex, 0);
  EXPECT_TRUE(ip->HighlightShown());
  EXPECT_EQ(ip->HelpMask, 0x40286);
  Press("left");
  EXPECT_EQ(ip->AddrIndex, 0);
  Press("right", 5);
  EXPECT_EQ(ip->AddrIndex, 3);
  // Back on a changed octet restores it; again ends editing.
  TypeNumber(99);
  EXPECT_EQ(Octets(ip), "192.168.7.99");
  // The octet being edited is drawn: dark digits on the light highlight.
  {
    Settle();
    const kv::Rect row = ip->GetAbsoluteBounds();
    const kv::Rect octet = ip->Octet(3).Bounds().Move(row.Origin());
    int dark = 0, light = 0;
    for (int32_t y = octet.y1; y < octet.y2; ++y)
      for (int32_t x = octet.x1; x < octet.x2; ++x) {
        const kv::Color c = Pixel(x, y);
        dark += c.r < 90 && c.g < 110 && c.b > c.r;
        light += c.r == 200 && c.g == 200 && c.b == 200;
      }
    EXPECT_GT(light, 200) << "the highlight";
    EXPECT_GT(dark, 10) << "the digits in the focused colour";
  }
  Press("back");
  EXPECT_EQ(Octets(ip), "192.168.7.20");
  EXPECT_EQ(ip->AddrIndex, 3);
  Press("back");
  EXPECT_EQ(ip->AddrIndex, -1);
  EXPECT_FALSE(ip->HighlightShown());
  EXPECT_EQ(ip->HelpMask, 0x40004);
  EXPECT_TRUE(page->IsOpen()) << "back inside the row does not leave the page";
  // A new address is stored.
  ClearCallLog();
  TypeRow({192, 168, 7, 30});
  EXPECT_EQ(Net().StoredConfig(0).ip, Addr(192, 168, 7, 30));
  EXPECT_EQ(ip->AddrIndex, -1);
  // Refused: IP 0 and the bad masks; 255.0.0.0 and 128.0.0.0 stored.
  struct Case {
    int32_t row;
    std::array<int, 4> octets;
    bool refused;
  };
  const Case cases[] = {
      {0, {0, 0, 0, 0}, true},       {2, {0, 0, 0, 0}, true},         {1, {0, 0, 0, 0}, true},
      {1, {255, 0, 255, 0}, true},   {1, {0, 255, 255, 255}, true},   {1, {255, 255, 0, 255}, true},
      {1, {255, 0, 0, 0}, false},    {1, {128, 0, 0, 0}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.row) + ": " + std::to_string(c.octets[0]) + "." + std::to_string(c.octets[1]) +
                 "." + std::to_string(c.octets[2]) + "." + std::to_string(c.octets[3]));
    const sim::NetState::IfConfig before = Net().StoredConfig(0);
    page->OnSetFocus(page->AddressRow(c.row));
    ClearCallLog();
    TypeRow(c.octets);
    if (!c.refused) {
      EXPECT_EQ(page->ErrorInfo(), nullptr);
      EXPECT_EQ(Net().StoredConfig(0).mask, Addr(static_cast<uint32_t>(c.octets[0]), 0, 0, 0));
      continue;
    }
    ASSERT_NE(page->ErrorInfo(), nullptr);
    EXPECT_EQ(page->ErrorInfo()->Bounds().x1, 115);
    EXPECT_TRUE(Calls("XPM_LAN_SetIFConfig").empty());
    EXPECT_EQ(Net().StoredConfig(0).mask, before.mask);
    // Closing after 2 s: the row shows the stored address and has the focus.
    Run(2100);
    Settle();
    EXPECT_EQ(page->ErrorInfo(), nullptr);
    EXPECT_EQ(Focused(), page->AddressRow(c.row));
    const uint32_t stored = c.row == 0 ? before.ip : c.row == 1 ? before.mask : before.gateway;
    EXPECT_EQ(page->AddressRow(c.row)->OnGetAddress(), stored);
  }
  // Automatic set-up on (the page's first row) disables the address rows.
  page->OnSetFocus(page->AutoRow());
  Press("right");
  Settle();
  EXPECT_TRUE(Net().StoredConfig(0).dhcp);
  for (int32_t i = 0; i < 3; ++i) EXPECT_TRUE(page->AddressRow(i)->OnGetIsDisabled()) << i;
  Press("down");
  EXPECT_EQ(Focused(), page->AutoRow()) << "the rows cannot be entered";
}

TEST_F(AddressPagesTest, DNSPageStoresAnyAddressAndGreysByAutomaticSetup) {
  StaticRecord(Addr(192, 168, 7, 20), Addr(255, 255, 255, 0), Addr(192, 168, 7, 1));
  auto* page = OpenPage<Network::DNSSetupMenu>();
  ASSERT_NE(page, nullptr);
  ASSERT_EQ(page->AddressRowCount(), 2);
  EXPECT_EQ(Octets(page->AddressRow(0)), "1.1.1.1");
  EXPECT_EQ(Octets(page->AddressRow(1)), "9.9.9.9");
  // Automatic set-up off: its own row is disabled, the DNS rows are not.
  EXPECT_TRUE(page->AutoRow()->OnGetIsDisabled());
  EXPECT_FALSE(page->AddressRow(0)->OnGetIsDisabled());
  page->OnSetFocus(page->AddressRow(1));
  TypeRow({0, 0, 0, 0});
  EXPECT_EQ(page->ErrorInfo(), nullptr);
  EXPECT_EQ(Net().StoredConfig(0).dns2, 0u);
  EXPECT_EQ(Net().StoredConfig(0).dns1, Addr(1, 1, 1, 1));
  // Automatic set-up on: the DNS rows are disabled, its own row enabled.
  Net().SetIfConfig(0, [] {
    sim::NetState::IfConfig c;
    c.dhcp = true;
    return c;
  }(), "test");
  page = OpenPage<Network::DNSSetupMenu>();
  ASSERT_NE(page, nullptr);
  EXPECT_FALSE(page->AutoRow()->OnGetIsDisabled());
  EXPECT_TRUE(page->AddressRow(0)->OnGetIsDisabled());
  EXPECT_TRUE(page->AddressRow(1)->OnGetIsDisabled());
}

// Automatic set-up switched off on the IP page, as a viewer does on a new
// set: the DNS page's grey automatic row is passed over; the page opens on
// Primary DNS, up and down move between the two DNS rows, and the grey row
// never shows its arrows.
TEST_F(AddressPagesTest, TheDNSPagesGreyAutomaticRowNeverTakesTheFocus) {
  auto* ip = OpenPage<Network::IPAddressSetupMenu>();
  ASSERT_NE(ip, nullptr);
  Press("right");
  Settle();
  ASSERT_FALSE(Net().StoredConfig(0).dhcp);
  Press("exit");
  Settle();
  auto* page = OpenPage<Network::DNSSetupMenu>();
  ASSERT_NE(page, nullptr);
  auto* autoRow = kv::Cast<MenuSystem::SubMenuItemValue>(page->AutoRow());
  ASSERT_NE(autoRow, nullptr);
  ASSERT_TRUE(autoRow->OnGetIsDisabled());
  const auto arrows = [&] { return autoRow->LeftArrow().IsVisible() || autoRow->RightArrow().IsVisible(); };
  EXPECT_EQ(Focused(), page->AddressRow(0)) << "opens on Primary DNS";
  EXPECT_FALSE(arrows());
  const char* keys[] = {"down", "down", "up", "up", "up"};
  Network::SubMenuItemNetworkAddress* expected[] = {page->AddressRow(1), page->AddressRow(0), page->AddressRow(1),
                                                    page->AddressRow(0), page->AddressRow(1)};
  for (int32_t i = 0; i < 5; ++i) {
    SCOPED_TRACE(std::to_string(i) + " " + keys[i]);
    Press(keys[i]);
    Run(300);
    EXPECT_EQ(Focused(), expected[i]);
    EXPECT_FALSE(arrows());
  }
  // Right on the focused DNS row edits its first octet.
  Press("right");
  EXPECT_EQ(page->AddressRow(1)->AddrIndex, 0);
}

TEST_F(AddressPagesTest, ARefusedApplyOnThePageShowsWhatTheInterfaceKept) {
  StaticRecord(Addr(192, 168, 7, 20), Addr(255, 255, 255, 0), Addr(192, 168, 7, 1));
  auto* page = OpenPage<Network::IPAddressSetupMenu>();
  ASSERT_NE(page, nullptr);
  FailCall("XPM_LAN_SetIFConfig", 4);
  page->OnSetFocus(page->AddressRow(2));
  TypeRow({192, 168, 7, 254});
  ASSERT_NE(page->ErrorInfo(), nullptr);
  EXPECT_EQ(page->ErrorInfo()->OnGetCaption().ToUtf8(), "The setting could not be applied");
  Press("ok");
  Settle();
  EXPECT_EQ(page->ErrorInfo(), nullptr);
  EXPECT_EQ(Octets(page->AddressRow(2)), "192.168.7.1");
  EXPECT_EQ(Net().StoredConfig(0).gateway, Addr(192, 168, 7, 1));
  // The automatic set-up row: refused, it shows what the set holds.
  page->OnSetFocus(page->AutoRow());
  Press("right");
  Settle();
  ASSERT_NE(page->ErrorInfo(), nullptr);
  Press("ok");
  Settle();
  EXPECT_FALSE(Net().StoredConfig(0).dhcp);
  EXPECT_FALSE(page->AddressRow(0)->OnGetIsDisabled());
}

// --- ESN dialog --------------------------------------------------------------------------

TEST_F(NetworkTest, ESNDialogShowsTheSetsESNAndReturnsToTheStreamingPage) {
  auto openFromPage = [&] {
    auto* netflix = OpenPage<MenuSystem::NetflixSetupMenu>();
    EXPECT_NE(netflix, nullptr);
    auto* row = kv::Cast<MenuSystem::SubMenuItem>(Focused());
    EXPECT_TRUE(row && row->NextState == &Network::ESNDialog::StaticClass());
    Press("ok");
    Run(300);
    Settle();
    return Shown<Network::ESNDialog>();
  };
  Network::ESNDialog* d = openFromPage();
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->ValueText().OnGetString().ToUtf8(), "SIMTV-0000000000000042");
  Press("ok");
  Run(300);
  Settle();
  EXPECT_EQ(Shown<Network::ESNDialog>(), nullptr);
  EXPECT_NE(Shown<MenuSystem::NetflixSetupMenu>(), nullptr);
  // Without an ESN: empty, and Back returns all the same.
  FailCall("XPM_NetFlixGetESN", 3);
  d = openFromPage();
  ASSERT_NE(d, nullptr);
  EXPECT_TRUE(d->ValueText().OnGetString().Empty());
  EXPECT_TRUE(Logged("XPM_NetFlixGetESN return error"));
  Press("back");
  Run(300);
  Settle();
  EXPECT_EQ(Shown<Network::ESNDialog>(), nullptr);
  auto* netflix = Shown<MenuSystem::NetflixSetupMenu>();
  ASSERT_NE(netflix, nullptr);
  Press("down");
  auto* row = kv::Cast<MenuSystem::SubMenuItem>(Focused());
  ASSERT_NE(row, nullptr);
  EXPECT_NE(row->NextState, &Network::ESNDialog::StaticClass()) << "the page answers keys again";
}

// --- Census ---------------------------------------------------------------------------------

TEST_F(NetworkTest, EachScreenOpenedAndClosed50TimesKeepsTheCensus) {
  sim::NetState::TestAnswer none;
  none.answer = false;
  Net().SetTestAnswer(none);
  // Two rounds first (the option database keeps the records it made), then 50.
  auto censusOf = [&](const char* name, const std::function<void()>& open) {
    SCOPED_TRACE(name);
    auto cycle = [&] {
      open();
      Settle();
      Press("exit");
      Settle();
    };
    for (int i = 0; i < 2; ++i) cycle();
    const auto base = Census();
    for (int i = 0; i < 50; ++i) cycle();
    EXPECT_EQ(Census(), base);
  };
  for (const kv::Class* cls : {&NetworkSetupDialog::StaticClass(), &IPConfigDialog::StaticClass(),
                               &ConnectionTestDialog::StaticClass(), &Network::ESNDialog::StaticClass()})
    censusOf(cls->name, [&] { Nms()->OpenWithValue(cls, 0, Constants::MSG_FROM_MENUSYSTEM); });
  censusOf("IP page", [&] { OpenPage<Network::IPAddressSetupMenu>(); });
  censusOf("DNS page", [&] { OpenPage<Network::DNSSetupMenu>(); });
}

}  // namespace networktest
