// The name window on its sample layout against the scripted server: the
// proposal asked for at set-up, the device's checks before a submit (empty,
// refused word, 15 code-page bytes), the submit's bytes and its busy state,
// the proposal and the verdicts, and a proposal cut short.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "FeatureFixture.h"
#include "data/CWordFilterTable.h"
#include "engine/bundles/Prefab.h"
#include "engine/io/Resources.h"
#include "engine/platform/PlayerPrefs.h"
#include "screens/module3/CModule3Sub91Window.h"
#include "services/CCommonUtil.h"
#include "toolkit/UIInput.h"
#include "toolkit/UILabel.h"
#include "ui/CImageButton.h"

namespace module3_sub91_window_test {

std::string Proposal(std::string_view name) {
    std::string m{char(3), char(102), static_cast<char>(name.size())};
    return m + std::string(name);
}

std::string Verdict(std::uint8_t result) { return std::string{char(3), char(91), static_cast<char>(result)}; }

class Module3Sub91WindowTest : public FeatureFixture {
protected:
    void SetUp() override {
        FeatureFixture::SetUp();
        LoadTexts({{CModule3Sub91Window::kEmptyNameTip, "Please enter a name."},
                   {CModule3Sub91Window::kRefusedTip, "That name cannot be used."},
                   {CModule3Sub91Window::kTakenTip, "That name is already taken."},
                   {CModule3Sub91Window::kTooLongTip, "That name is too long."}});
        CTableRegistry* registry = mc->GetTableRegistry();
        testing_support::DeliverTableBundle(registry, dataDir.path(), "words",
                                            {{std::string(CWordFilterTable::kRefusedListName), "admin\n"},
                                             {std::string(CWordFilterTable::kMaskedListName), "zzz\n"}});
        registry->WordFilterTable()->Load();
        ASSERT_FALSE(registry->WordFilterTable()->IsClean("theadmin"));
        window = hub->GetModule3Sub91Window();
        ASSERT_NE(window, nullptr) << "the hub's creation row makes it";
        engine::Resources::SetRoot(std::filesystem::path(std::getenv("CLIENT_CONTENT_DIR")) / "resources");
        auto prefab = engine::Resources::Load<engine::Prefab>("UI/CModule3Sub91Window");
        ASSERT_TRUE(prefab);
        root = prefab->Instantiate();
        window->Attach(root, false);
        window->BindEvents();
        window->Init();
        Session().accountId = "tester";
        Session().SetName("Old");
    }
    void Type(std::string_view text) {
        CCommonUtil::FindChildComponent<UIInput>(root, CModule3Sub91Window::kNameInputPath)->set_text(std::string(text));
    }
    void Submit() { CCommonUtil::FindChildComponent<CImageButton>(root, CModule3Sub91Window::kSubmitButtonName)->OnClick(); }
    std::string Shown() const { return window->GetInputLabel()->text(); }
    // The module 2 requests sent so far, once `count` of them arrived.
    std::vector<std::string> Sent2(std::size_t count) {
        EXPECT_TRUE(SentCount(char(2), count)) << testing::PrintToString(Sent(char(2)));
        return Sent(char(2));
    }

    CModule3Sub91Window* window = nullptr;
    engine::GameObject* root = nullptr;
};

TEST_F(Module3Sub91WindowTest, TheSetUpAsksForAProposalWhichFillsTheFieldAndEndsTheWait) {
    EXPECT_EQ(Sent2(1), (std::vector<std::string>{std::string{2, 38}}));
    EXPECT_EQ(root->transform()->localPosition().z, CModule3Sub91Window::kRootZ);
    Deliver(Proposal("Aldric"));
    EXPECT_EQ(Shown(), "Aldric");
    // What the server proposed is what a submit sends.
    Submit();
    EXPECT_EQ(Sent2(2)[1], (std::string{2, 37, 6} + "Aldric"));
    EXPECT_TRUE(window->IsBusy());
    Deliver(Proposal("Brand"));
    EXPECT_FALSE(window->IsBusy()) << "a proposal after a submit lets the player submit again";
}

TEST_F(Module3Sub91WindowTest, TheDevicesChecksStopASubmitWithTheirTip) {
    const struct {
        const char* name;
        std::string text;
        const char* tip;  // empty: sent
    } cases[] = {
        {"an empty name", "", "Please enter a name."},
        {"a refused word", "theadmin", "That name cannot be used."},
        {"fifteen bytes", "abcdefghijklmno", "That name is too long."},
        {"fourteen bytes", "abcdefghijklmn", ""},
    };
    std::size_t sent = 1;  // the set-up's proposal request
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::size_t before = Tips().size();
        Type(c.text);
        Submit();
        if (c.tip[0] != '\0') {
            ASSERT_EQ(Tips().size(), before + 1);
            EXPECT_EQ(Tips().back(), c.tip);
            EXPECT_FALSE(window->IsBusy());
            continue;
        }
        EXPECT_EQ(Sent2(++sent).back(), (std::string{2, 37, 14} + c.text));
        EXPECT_EQ(Session().GetName(), c.text) << "the name is set at once";
        Submit();
        EXPECT_EQ(Sent2(sent).size(), sent) << "a second press before the verdict sends nothing";
    }
}

TEST_F(Module3Sub91WindowTest, EachVerdictShowsItsTextOrTakesTheNameAndReportsTheToken) {
    const struct {
        std::uint8_t result;
        const char* tip;  // empty: none
        bool nameKept;
    } cases[] = {{0, "That name cannot be used.", false},
                 {2, "That name is already taken.", false},
                 {3, "That name is too long.", false},
                 {4, "", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.result));
        Type("Aldric");
        Submit();
        ASSERT_TRUE(window->IsBusy());
        const std::size_t before = Tips().size();
        Deliver(Verdict(c.result));
        EXPECT_FALSE(window->IsBusy());
        EXPECT_EQ(Tips().size(), before + (c.tip[0] ? 1 : 0));
        if (c.tip[0]) {
            EXPECT_EQ(Tips().back(), c.tip);
        }
        EXPECT_EQ(Session().GetName(), c.nameKept ? "Aldric" : "");
        EXPECT_TRUE(root->activeSelf());
    }
    window->SetPendingToken(321);
    Type("Aldric");
    Submit();
    Deliver(Verdict(1));
    EXPECT_FALSE(root->activeSelf());
    EXPECT_TRUE(engine::PlayerPrefs::HasKey("tester" + std::string(CModule3Sub91Window::kNamedMarkerSuffix)));
    EXPECT_EQ(window->GetPendingToken(), 0);
    EXPECT_EQ(Session().GetName(), "Aldric");
}

TEST_F(Module3Sub91WindowTest, AProposalCutShortIsLoggedAndChangesNoName) {
    Deliver(Proposal("Aldric"));
    std::string shortProposal{char(3), char(102), char(9)};
    shortProposal += "Bra";
    Deliver(shortProposal);
    EXPECT_EQ(Shown(), "Aldric");
    Deliver(std::string{char(3), char(91)});  // a verdict without its byte
    EXPECT_EQ(Shown(), "Aldric");
    EXPECT_FALSE(errors.empty() && LinesWith("error").empty()) << "both failures are logged";
}

}  // namespace module3_sub91_window_test
