// The module 27 controller builds its entries from the table 30 rows the
// server names: rows whose target is not reached first, then the done rows
// in the order they were marked, kept per account on the device.

#include <gtest/gtest.h>

#include "FeatureFixture.h"
#include "data/tables/CDataTable29.h"
#include "data/tables/CDataTable30.h"
#include "features/module27/CModule27Controller.h"
#include "screens/module27/CModule27Row.h"
#include "screens/module27/CModule27Window.h"
#include "toolkit/UILabel.h"

namespace module27_controller_test {

// Feeds raw module 27 messages and table rows to the controller, then checks the entries it
// builds, the done ids it saves and the refresh of the window. IdList and Enabled build the
// packets, Deliver hands them over, and EntryIds or FindEntryById read the result back. SetUp
// fixes the account, the level and two progress bytes, so the Remaining and LockedLevel values
// expected later follow from kRows and those numbers. A test that wants ids already done writes
// them to PlayerPrefs before the id list is delivered.
constexpr const char* kAccount = "acct27";

// Row 5: target 3 at progress position 41; row 7 counts nothing; row 9:
// target 2 at position 42; row 11: target 1 at position 43, level 20.
constexpr const char* kRows = R"(4
[{"id":5,"text":"Five","value":50,"controllerByteA":1,"limit":3,"stateSlot":41,"controllerByteB":2,"controllerByteC":1},
 {"id":7,"text":"Seven","value":70,"limit":0,"controllerByteB":4},
 {"id":9,"text":"Nine","value":90,"limit":2,"stateSlot":42},
 {"id":11,"text":"Eleven","value":110,"controllerByteA":20,"limit":1,"stateSlot":43}])";
// A table of one row holds the row itself.
constexpr const char* kTable29 = R"(1
{"id":1,"secondId":300})";

// Message 27/3: a 32-bit count, then each id in 16 bits. The count comes from the vector, so an
// empty list is still a complete message with count 0.
std::string IdList(const std::vector<std::uint16_t>& ids) {
    std::string m{char(27), char(3)};
    CPacketCodec::AppendInt32(m, static_cast<std::int32_t>(ids.size()));
    for (std::uint16_t id : ids) CPacketCodec::AppendUInt16(m, id);
    return m;
}

std::string Enabled(bool on) { return std::string{char(27), char(5), char(on ? 1 : 0)}; }

std::vector<std::uint16_t> EntryIds(CModule27Controller& c) {
    std::vector<std::uint16_t> out;
    for (const auto& e : c.GetEntries()) out.push_back(e.Id);
    return out;
}

class Module27ControllerTest : public FeatureFixture {
  protected:
    void SetUp() override {
        FeatureFixture::SetUp();
        // The account id is the front part of DoneKey, so the controller and the tests meet at the
        // same saved text only while both use kAccount.
        Session().accountId = kAccount;
        Session().SetLevel(10);
        // Row 5 is left with 3 - 1 = 2 to go, while row 9 meets its target of 2 exactly.
        Session().SetStatusByteA(6, 1);  // position 41
        Session().SetStatusByteA(7, 2);  // position 42
        module27 = mc->GetModule27Controller();
        ASSERT_NE(module27, nullptr);
        LoadTable<CDataTable30>(30, kRows);
    }
    static std::string DoneKey() { return std::string(kAccount) + std::string(CModule27Controller::kDoneIdsKey); }

    CModule27Controller* module27 = nullptr;
};

TEST_F(Module27ControllerTest, OpenEntriesComeFirstThenTheDoneOnesInMarkedOrder) {
    // Row 5 is saved as done although its progress is 1 of 3: the saved mark alone places it among
    // the done entries.
    engine::PlayerPrefs::SetString(DoneKey(), "11;5;");
    auto* window = AddWindow<CModule27Window>();
    // A pending row other than -1 makes the refresh visible, since the refresh puts it back to -1.
    window->SetTab(3);
    window->SetPendingRow(2);
    // The enabled flag goes first, because a list that arrives while disabled empties the entries.
    // Id 404 has no row in kRows and is dropped from the server ids too.
    Deliver({Enabled(true), IdList({5, 7, 404, 9, 11})});
    // 9 reaches its target while the list is built and is marked after 11 and 5.
    EXPECT_EQ(module27->GetServerIds(), (std::vector<std::uint16_t>{5, 7, 9, 11}));
    EXPECT_EQ(EntryIds(*module27), (std::vector<std::uint16_t>{7, 11, 5, 9}));
    EXPECT_EQ(engine::PlayerPrefs::GetString(DoneKey()), "11;5;9;");
    EXPECT_EQ(window->GetPendingRow(), -1) << "the window's rows were refreshed";

    const TModule27Entry five = module27->FindEntryById(5);
    EXPECT_EQ(five.Text, "Five");
    EXPECT_EQ(five.Value, 50);
    EXPECT_EQ(five.LockedLevel, 0) << "the player is above the row's level";
    EXPECT_EQ(five.Grade, 2);
    EXPECT_TRUE(five.Flag);
    EXPECT_EQ(five.Remaining, 2);
    // A row with limit 0 counts nothing and reports -1, which keeps it apart from 0, a target that
    // has been reached.
    EXPECT_EQ(module27->FindEntryById(7).Remaining, -1);
    EXPECT_EQ(module27->FindEntryById(7).Grade, 0);
    // The entry carries the level the row asks for, 20, and not the 10 levels the player still
    // lacks.
    EXPECT_EQ(module27->FindEntryById(11).LockedLevel, 20);
    // Four entries fill positions 0 to 3; one past the end gives an entry with id 0 instead of
    // failing.
    EXPECT_EQ(module27->GetEntryAt(4).Id, 0);
}

TEST_F(Module27ControllerTest, TheSavedTextKeepsTheIdsThatParse) {
    struct TCase {
        const char* saved;
        std::vector<std::uint16_t> done;
    } cases[] = {{"5;abc;0;7;", {5, 7}}, {"", {}}, {"70000;9", {9}}, {";;11", {11}}};
    for (const TCase& c : cases) {
        engine::PlayerPrefs::SetString(DoneKey(), c.saved);
        module27->LoadDoneIds();
        EXPECT_EQ(module27->GetDoneIds(), c.done) << c.saved;
    }
}

TEST_F(Module27ControllerTest, AListWhileDisabledEmptiesTheEntriesAndAnEmptyListKeepsThem) {
    Deliver({Enabled(true), IdList({5, 7})});
    ASSERT_EQ(module27->GetEntryCount(), 2);
    Deliver(IdList({}));
    EXPECT_EQ(module27->GetEntryCount(), 2) << "no ids: the entries stay";
    Deliver({Enabled(false), IdList({5, 7})});
    EXPECT_EQ(module27->GetEntryCount(), 0);
    EXPECT_FALSE(module27->IsListEnabled());
}

TEST_F(Module27ControllerTest, AValueNoticeRebuildsTheShownWindowWhenTable29HasTheValue) {
    LoadTable<CDataTable29>(29, kTable29);
    auto* window = AddWindow<CModule27Window>();
    // A rebuild writes the player's currency 1 into the window's label.
    auto* label = engine::GameObject::Create("Currency1")->AddComponent<UILabel>();
    window->SetCurrency1Label(label);
    Session().SetCurrency1(640);
    // Written after the currency is set, so the later "640" can only come from the second notice.
    label->set_text("before");
    std::string notice{char(27), char(6)};
    CPacketCodec::AppendUInt16(notice, 301);
    Deliver(notice);
    EXPECT_EQ(label->text(), "before");
    // Cuts the message back to its two header bytes, so that 300 replaces 301 instead of following
    // it.
    notice.resize(2);
    CPacketCodec::AppendUInt16(notice, 300);
    Deliver(notice);
    EXPECT_EQ(label->text(), "640");
}

TEST_F(Module27ControllerTest, TheTableLoadAndAProgressChangeRefreshTheEntries) {
    Deliver({Enabled(true), IdList({5, 9})});
    auto* window = AddWindow<CModule27Window>();
    window->SetTab(3);
    window->SetPendingRow(0);
    // The same rows load again: the refresh follows the load itself, not a difference in the rows.
    LoadTable<CDataTable30>(30, kRows);
    EXPECT_EQ(window->GetPendingRow(), -1) << "the load rebuilds and shows";

    // The row that asked shows the fresh entry.
    auto* row = engine::GameObject::Create("Row")->AddComponent<CModule27Row>();
    row->index = 0;
    window->GetRowList().emplace_back(row);
    window->SetPendingRow(0);
    module27->SetPendingId(5);
    // Position 41 rises to row 5's target of 3. No message is delivered here, so the byte's change
    // alone has to update the row and clear both pending marks.
    Session().SetStatusByteA(6, 3);
    EXPECT_EQ(row->GetEntry().Id, 5);
    EXPECT_EQ(row->GetEntry().Remaining, 0);
    EXPECT_EQ(window->GetPendingRow(), -1);
    EXPECT_EQ(module27->FindEntryById(5).Remaining, 0);
    EXPECT_EQ(module27->GetPendingId(), -1);
}

}  // namespace module27_controller_test
