// The stand-in server's sample replies (content/devserver/replies), played
// by the scripted server: the state it sends after the level-ready answer
// fills the feature controllers, and it answers their requests.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>

#include "FeatureFixture.h"
#include "data/tables/CDataTable30.h"
#include "features/module12/CModule12Controller.h"
#include "features/module24/CModule24Controller.h"
#include "features/module27/CModule27Controller.h"
#include "features/module40/CModule40Controller.h"
#include "features/module49/CModule49Controller.h"
#include "screens/ranking/CModule42Window.h"
#include "support/ReplyTable.h"

namespace sample_replies_test {

// CLIENT_CONTENT_DIR must be set before the tests run: getenv returns null without it, and a path
// cannot be built from a null pointer.
std::filesystem::path Content() { return std::filesystem::path(std::getenv("CLIENT_CONTENT_DIR")); }

// Binary mode keeps the bytes as they are on disk. A file that does not open gives an empty string
// rather than an error.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class SampleRepliesTest : public FeatureFixture {
  protected:
    void SetUp() override {
        FeatureFixture::SetUp();
        auto table = std::make_shared<testing_support::ReplyTable>(
            testing_support::ReplyTable::LoadFolder(Content() / "devserver" / "replies"));
        replies = table;
        // The lambda holds its own shared pointer, so the table lives as long as the responder
        // does, whatever happens to the fixture's member.
        server.SetResponder([table](std::string_view payload) {
            const std::vector<std::string>* answer = table->Answer(payload);
            // A payload without an answer in the table gets an empty list: the server stays silent
            // and the test goes on.
            return answer ? *answer : std::vector<std::string>{};
        });
        LoadTexts({{CModule24Controller::kTextCommand8, "A request"}});
        LoadTable<CDataTable30>(30, ReadFile(Content() / "bundles" / "tables" / "design30.txt"));
        Session().playerId = 1;
        // Comes last, since the delivery already raises a tip: "A request" has to be loaded by
        // then for the first test to find it.
        Deliver(replies->AfterLevelReady());
    }
    std::shared_ptr<testing_support::ReplyTable> replies;
};

TEST_F(SampleRepliesTest, TheStateAfterTheLevelReadyAnswerFillsTheControllers) {
    CModule24Controller* module24 = mc->GetModule24Controller();
    // ASSERT rather than EXPECT, because the next lines dereference entries 0 and 1.
    ASSERT_EQ(module24->GetEntryCount(), 2);
    EXPECT_EQ(module24->GetEntryAt(0)->GetName(), "Cato") << "its lead key places it first";
    EXPECT_EQ(module24->GetEntryAt(1)->GetName(), "Bren");
    EXPECT_EQ(module24->GetRequestCount(), 1);
    EXPECT_EQ(module24->GetSecondListCount(), 1);
    // One local copy, so that begin and end below belong to the same container.
    const auto tips = Tips();
    EXPECT_NE(std::find(tips.begin(), tips.end(), "A request"), tips.end());

    CModule40Controller* module40 = mc->GetModule40Controller();
    EXPECT_EQ(module40->CountOpenEntries(), 1) << "the entry of the contact Bren";
    EXPECT_FALSE(module40->IsSlotDone(1, false));
    EXPECT_EQ(module40->GetSlotCountdown(), 300);

    CModule27Controller* module27 = mc->GetModule27Controller();
    EXPECT_TRUE(module27->IsListEnabled());
    EXPECT_EQ(module27->GetEntryCount(), 2);

    EXPECT_EQ(mc->GetModule49Controller()->GetUsedCount(), 1);
    EXPECT_TRUE(mc->GetModule49Controller()->GetFlag());
    EXPECT_EQ(mc->GetModule42Controller()->GetListId(), 1);
    EXPECT_EQ(mc->GetModule42Controller()->GetListA().size(), 2u);
    EXPECT_EQ(mc->GetModule42Controller()->GetListB().size(), 1u);
    ASSERT_NE(hub->GetModule42Window(), nullptr);
    // The window's lists are counted on their own: they hold 5 and 3 elements here, while the
    // controller's lists hold 2 and 1.
    EXPECT_EQ(hub->GetModule42Window()->GetFirstList().size(), 5u);
    EXPECT_EQ(hub->GetModule42Window()->GetSecondList().size(), 3u);
    EXPECT_EQ(mc->GetModule12Controller()->GetPosition(1)->ItemId, 0);
}

TEST_F(SampleRepliesTest, TheRequestsAreAnswered) {
    Seconds(2.5);
    CModule24Controller* module24 = mc->GetModule24Controller();
    EXPECT_EQ(module24->SendCmd4(2004), 1);
    // The call above only sends. The third entry comes with the answer, some frames later, so the
    // test runs frames until the count goes from 2 to 3 and fails if it does not.
    ASSERT_TRUE(FramesUntil([&] { return module24->GetEntryCount() == 3; }, 0));
    EXPECT_NE(module24->FindEntry(2004), nullptr);

    CModule40Controller* module40 = mc->GetModule40Controller();
    module40->SendCmd4();
    // After SetUp slot 1 was not done and the countdown stood at 300; the answer changes both, the
    // countdown to 600.
    ASSERT_TRUE(FramesUntil([&] { return module40->IsSlotDone(1, false); }, 0));
    EXPECT_EQ(module40->GetSlotCountdown(), 600);

    CModule49Controller* module49 = mc->GetModule49Controller();
    module49->RequestPut(5);
    // The sample state has one used entry, so the put makes it 2. The same answer has to release
    // the pending request.
    ASSERT_TRUE(FramesUntil([&] { return module49->GetUsedCount() == 2; }, 0));
    EXPECT_FALSE(module49->IsRequestPending());

    mc->GetModule42Controller()->SendRequest(true);
    // The answer replaces the 2 elements from SetUp with 35.
    ASSERT_TRUE(FramesUntil([&] { return mc->GetModule42Controller()->GetListA().size() == 35u; }, 0));
}

}  // namespace sample_replies_test
