// The developer command panel on its prefab: the gate that makes it, how
// typed numbers are read and written back, the requests' bytes (grants in
// both modes, 1/51, 1/43's checks, 1/62, 1/70), the 1/13 reply's tip, the
// typed commands and the status line.

#include <gtest/gtest.h>

#include <filesystem>

#include "core/CClientConfig.h"
#include "data/tables/CDataTable01.h"
#include "data/tables/CDataTable20.h"
#include "engine/io/Resources.h"
#include "engine/objects/GameObject.h"
#include "features/FeatureFixture.h"
#include "screens/developer/CCommandPanel.h"
#include "toolkit/UICheckbox.h"
#include "toolkit/UIInput.h"
#include "toolkit/UILabel.h"
#include "toolkit/UIPopupList.h"

namespace command_panel_test {

using P = CCommandPanel;

constexpr const char* kTable01 = R"(1
{"name":"Gem","id":101})";
// Row 9: entry values 5, 0, 7, 0 (two set: counts below 3 pass).
constexpr const char* kTable20 = R"(1
{"seq":1,"id":9,"groupValue1":5,"groupValue3":7})";

// The tests share one counting scheme: whatever the panel sends is read back through Fresh, which
// hands out each module 1 request once, so a refused request is proved by its absence from the
// list.
class CommandPanelTest : public FeatureFixture {
  protected:
    void SetUp() override {
        FeatureFixture::SetUp();
        // The root is set before a test first calls Panel, because the panel is built from a
        // prefab. CLIENT_CONTENT_DIR has to be set, as a path cannot be made from a null pointer.
        engine::Resources::SetRoot(std::filesystem::path(std::getenv("CLIENT_CONTENT_DIR")) / "resources");
        LoadTable<CDataTable01>(1, kTable01);
        LoadTable<CDataTable20>(20, kTable20);
    }
    void TearDown() override {
        // The flag is global, so it is cleared here. Left at 1, it would open the gate for a test
        // that expects no panel.
        AppGlobals::SetDebugFlag(0);
        FeatureFixture::TearDown();
    }
    // The flag goes up before the panel is asked for, since without it GetOnlineComponent returns
    // null. A test that checks the closed gate must do so before its first call of this.
    P& Panel() {
        AppGlobals::SetDebugFlag(1);
        P* panel = mc->GetOnlineComponent();
        EXPECT_NE(panel, nullptr);
        return *panel;
    }
    // A missing field ends only this helper: ASSERT_NE returns from Type, and the calling test
    // goes on with its failure recorded.
    void Type(P& panel, std::string_view path, std::string_view text) {
        UIInput* input = panel.Input(path);
        ASSERT_NE(input, nullptr) << path;
        input->set_text(std::string(text));
    }
    std::string Text(P& panel, std::string_view path) { return panel.Input(path)->text(); }
    // Appending byte by byte keeps zeros inside the string, where a plain C literal would end at
    // the first one, and lets values such as 255 be written as ints.
    static std::string Bytes(std::initializer_list<int> bytes) {
        std::string m;
        for (int b : bytes) m += static_cast<char>(b);
        return m;
    }
    // The module 1 requests since the last call, after a probe that follows them.
    std::vector<std::string> Fresh() {
        // The probe goes out last on the same connection, so once it has arrived the requests
        // before it have too. That turns "nothing was sent" into something a test can check
        // without waiting for a timeout.
        connection->SendPacket(Bytes({99, 1}), true);
        ++probes_;
        EXPECT_TRUE(FramesUntil([&] { return Sent(char(99)).size() == probes_; }, 0));
        std::vector<std::string> all = Sent(1);
        // Sent returns the whole history, so the part already handed out is skipped. In the grants
        // test the three calls start at 0, 3 and 6.
        std::vector<std::string> out(all.begin() + static_cast<std::ptrdiff_t>(seen_), all.end());
        seen_ = all.size();
        return out;
    }

    // Both counters only grow during a test, to match the history that Sent keeps.
    std::size_t probes_ = 0;
    std::size_t seen_ = 0;
};

TEST_F(CommandPanelTest, OnlyTheDebugFlagOrTheDeveloperServerMakesThePanelBuiltOnceAndHidden) {
    CClientConfig config = AppGlobals::GetConfig();
    config.developerServers = {"10.0.0.1:9396"};
    AppGlobals::SetConfig(config);
    EXPECT_EQ(mc->GetOnlineComponent(), nullptr) << "connected to another server";
    // This looks the component up without making one, so the refused call above is shown to have
    // left nothing behind.
    EXPECT_EQ(mc->GetComponent<P>(), nullptr) << "nothing made";
    P& panel = Panel();
    ASSERT_NE(panel.GetRoot(), nullptr);
    EXPECT_FALSE(panel.GetRoot()->activeSelf());
    EXPECT_EQ(panel.GetRoot()->transform()->localPosition(), engine::Vector3(60.0f, 0.0f, -60.0f));
    EXPECT_EQ(panel.GetRoot()->transform()->localScale(), engine::Vector3(0.5f, 0.5f, 0.5f));
    panel.EnsureCreated(true);
    EXPECT_FALSE(panel.GetRoot()->activeSelf()) << "built once: the argument no longer applies";
    EXPECT_EQ(mc->GetOnlineComponent(), &panel);
}

TEST_F(CommandPanelTest, ATypedNumberIsReadAsASignedIntegerAndWrittenBack) {
    P& panel = Panel();
    // A minus counts only in front, where a second one changes nothing: "--7" is -7, but "7-" and
    // "1-2" are 0. One stray character makes the whole text 0, so "12a" does not become 12.
    const struct {
        const char* typed;
        int value;
        const char* after;
    } cases[] = {{"-7", -7, "-7"}, {"", 0, "0"}, {"7-", 0, "0"}, {"--7", -7, "-7"}, {"12a", 0, "0"}, {"1-2", 0, "0"},
                 {"42", 42, "42"}};
    UIInput* field = panel.Input("Grant/Id");
    for (const auto& c : cases) {
        field->set_text(c.typed);
        // 99 is none of the expected values, so a parse that left the variable untouched would
        // fail, even in the cases that expect 0.
        std::int32_t value = 99;
        P::ParseSignedIntField(field, value);
        EXPECT_EQ(value, c.value) << c.typed;
        EXPECT_EQ(field->text(), c.after) << c.typed;
    }
    // The repeat count is held to 0 to 255 at both ends. The first element names std::pair to give
    // the list its type.
    for (const auto& [typed, count] : {std::pair{"300", 255}, {"-3", 0}, {"12", 12}}) {
        Type(panel, "Repeat/Group/Count", typed);
        EXPECT_EQ(panel.GetRepeatCount(), count) << typed;
    }
}

TEST_F(CommandPanelTest, GrantsAndTheOtherRequestsSendTheirFieldsWithTheirChecksAndClamps) {
    P& panel = Panel();
    // An empty count: nothing sent, the field shows 0.
    Type(panel, "Grant/Id", "101");
    Type(panel, "Grant/Count", "");
    panel.GrantKind9();
    EXPECT_EQ(Text(panel, "Grant/Count"), "0");
    // Item mode cuts 300 to 255; table-01 mode sends 300 as it is.
    Type(panel, "Grant/Count", "300");
    panel.GrantKind9();
    EXPECT_EQ(Text(panel, "Grant/Count"), "255");
    panel.Checkbox(P::kTableModePath)->set_isChecked(true);
    // The count is typed again because the item grant wrote 255 back into the field.
    Type(panel, "Grant/Count", "300");
    panel.GrantKind10();
    // This request has a single byte for the count, so 300 goes out as 255 even in table-01 mode.
    panel.SendCmd51();
    panel.Checkbox(P::kTableModePath)->set_isChecked(false);
    Type(panel, "Grant/Id", "7");
    Type(panel, "Grant/Count", "2");
    panel.GrantKind9();  // no item 7: refused
    // After the kind comes the mode byte, then the id in two bytes and the count in four, low byte
    // first: 300 is 0x2C + 1 * 256. The empty count and the refused item 7 have no entry here.
    EXPECT_EQ(Fresh(), (std::vector<std::string>{Bytes({1, 9, 0, 101, 0, 255, 0, 0, 0}),
                                                 Bytes({1, 10, 1, 101, 0, 0x2C, 1, 0, 0}),
                                                 Bytes({1, 51, 1, 101, 0, 255})}));

    // 1/43 on the row of entry values 5, 0, 7, 0.
    const struct {
        int value;
        int count;
        bool sent;
    } cases43[] = {{0, 0, true}, {5, 1, true}, {7, 2, true}, {7, 3, false}, {6, 0, false}};
    std::vector<std::string> expected;
    // 7 passes with count 2 and fails with 3, so there the count alone decides. 6 is not an entry
    // value of the row and fails although its count is 0.
    for (const auto& c : cases43) {
        Type(panel, "Table20/Id", "9");
        Type(panel, "Table20/Value", std::to_string(c.value));
        Type(panel, "Table20/Count", std::to_string(c.count));
        panel.SendCmd43();
        // The id 9 and the value take two bytes each, the count one.
        if (c.sent) expected.push_back(Bytes({1, 43, 9, 0, c.value, 0, c.count}));
    }
    EXPECT_EQ(Fresh(), expected);

    // 1/62 at 150 sends 0; 1/70 on the second kind sends the four bytes of the value.
    Type(panel, "Module19/Cmd62Value", "150");
    panel.OnCmd62Toggled(true);
    EXPECT_EQ(panel.GetLastCmd62Value(), 0);
    panel.Popup("Cmd70")->set_selection(std::string(P::kCmd70Texts[1]));
    // This is the largest unsigned 32-bit number, which a signed field could not hold. It must
    // arrive as four 0xFF bytes, after the 2 that stands for the second text.
    Type(panel, "Pair/A", "4294967295");
    panel.SendCmd70();
    Type(panel, "Cmd13/A", "0");
    panel.SendCmd13(2);  // no first value: nothing
    Type(panel, "Cmd13/A", "300");
    Type(panel, "Cmd13/B", "3");
    Type(panel, "Cmd13/C", "4");
    // The argument becomes the third byte, the first value takes two bytes (300 is 0x2C, 1) and
    // the other two take one each.
    panel.SendCmd13(3);
    EXPECT_EQ(Fresh(), (std::vector<std::string>{Bytes({1, 62, 0}), Bytes({1, 70, 2, 0xFF, 0xFF, 0xFF, 0xFF}),
                                                 Bytes({1, 13, 3, 0x2C, 1, 3, 4})}));
}

TEST_F(CommandPanelTest, TheCommand13ReplyShowsItsTipAndFillsTheTwoFields) {
    P& panel = Panel();
    server.Send(Bytes({1, 13, 3, 1, 0xFF, 0xFF, 3, 4}));
    // The replies are waited for with the game clock still, so the first tip is still queued at the second.
    ASSERT_TRUE(FramesUntil([&] { return Text(panel, "Cmd13/C") == "4"; }, 0));
    EXPECT_EQ(Text(panel, "Cmd13/B"), "3");
    // This copy keeps the number of tips before the second reply, which the last wait compares
    // against.
    const std::vector<std::string> tips = Tips();
    ASSERT_FALSE(tips.empty());
    EXPECT_EQ(tips.back(), "value 65535, b 3, c 4");
    // The fourth byte is 0 here and 1 in the first reply. With 0 the message ends there, and the
    // tip names only the third byte, 2.
    server.Send(Bytes({1, 13, 2, 0}));
    ASSERT_TRUE(FramesUntil([&] { return Tips().size() > tips.size(); }, 0));
    EXPECT_EQ(Tips().back(), "failed 2");
}

TEST_F(CommandPanelTest, TypedCommandsSendTheirRequestsAndABadArgumentSendsNothing) {
    P& panel = Panel();
    // The first word is matched in either case. "unlock" selects 25 and another last word 24, and
    // the 9 fills eight bytes.
    panel.RunTextCommand("DEV value 9 unlock");
    panel.RunTextCommand("dev value 9 other");
    // Like the panel's table-01 mode, this form sends mode byte 1 and leaves 300 uncut.
    panel.RunTextCommand("dev grant01 101 300");
    panel.RunTextCommand("dev cmd60 12");
    // A word that is not a number throws out to the caller. The list below shows that no part of
    // the request went out first.
    EXPECT_THROW(panel.RunTextCommand("dev grant 101 many"), std::exception);
    // A different first word and an unknown command are both passed over without an exception.
    panel.RunTextCommand("other value 9");
    panel.RunTextCommand("dev nothing 1");
    EXPECT_EQ(Fresh(), (std::vector<std::string>{Bytes({1, 11, 25, 9, 0, 0, 0, 0, 0, 0, 0}),
                                                 Bytes({1, 11, 24, 9, 0, 0, 0, 0, 0, 0, 0}),
                                                 Bytes({1, 9, 1, 101, 0, 0x2C, 1, 0, 0}),
                                                 Bytes({1, 60, 12, 0, 0, 0})}));
}

TEST_F(CommandPanelTest, TheStatusLineKeepsAnotherTextAndShowsThePlayerAgainAfterAReset) {
    P& panel = Panel();
    // The account is set before the panel is first shown, because showing it is what writes the
    // name into the status line.
    Session().accountId = "tester";
    UILabel* status = panel.GetStatusLabel();
    ASSERT_NE(status, nullptr);
    panel.ToggleVisible();
    EXPECT_TRUE(panel.GetRoot()->activeSelf());
    EXPECT_EQ(status->text(), std::string(P::kStatusPrefix) + "tester");
    status->set_text("busy");
    // The first call hides the panel and the second shows it again, so the text has been through a
    // new showing and was not overwritten.
    panel.ToggleVisible();
    panel.ToggleVisible();
    EXPECT_EQ(status->text(), "busy");
    // The reset leaves the bare prefix. The name comes back only at the next showing, hence the
    // two toggles that follow.
    panel.ResetStatusLabel();
    EXPECT_EQ(status->text(), P::kStatusPrefix);
    panel.ToggleVisible();
    panel.ToggleVisible();
    EXPECT_EQ(status->text(), std::string(P::kStatusPrefix) + "tester");
}

}  // namespace command_panel_test
