// The stand-in server's module 37 and progress answers from the sample
// fixture (content/devserver/module37.txt), read by the client's module 37
// controller: placements take the next free queue position, refills fill
// the gauge, a level-up raises the level, and bad fixture lines are named.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "FeatureFixture.h"
#include "core/CMainController.h"
#include "features/module37/CModule37Controller.h"
#include "support/Module37Answer.h"

namespace module37_answer_test {

using testing_support::Module37Answer;

std::string Bytes(std::initializer_list<int> bytes) {
    std::string m;
    for (int b : bytes) m += static_cast<char>(b);
    return m;
}

class Module37AnswerTest : public FeatureFixture {
protected:
    void SetUp() override {
        FeatureFixture::SetUp();
        answer = Module37Answer::Load(std::filesystem::path(std::getenv("CLIENT_CONTENT_DIR")) / "devserver" /
                                      "module37.txt");
        module37 = mc->GetModule37Controller();
        ASSERT_NE(module37, nullptr);
    }
    // The answer to the request, handed to the controller message by message.
    std::vector<std::string> Apply(const std::string& request) {
        // A refused request gives no value, which Apply turns into an empty list. Tests that must
        // tell a refusal from an empty answer call Answer directly.
        auto answers = answer.Answer(request);
        if (!answers) return {};
        // Answers for other modules, such as the 3/86 of a level-up, are returned to the test but
        // kept from the controller.
        for (const std::string& m : *answers)
            if (m[0] == 37) module37->HandleMessage(m);
        return *answers;
    }

    Module37Answer answer;
    CModule37Controller* module37 = nullptr;
};

TEST_F(Module37AnswerTest, PlacementsTakeTheNextFreePositionAndStartAnEmptyQueuesHead) {
    // Two values are queued in entry 1, so the placement below must land at position 3.
    ASSERT_EQ(answer.GetEntry(1).queued, 2);
    EXPECT_EQ(Apply(Bytes({37, 1, 1, 4, 0})), (std::vector<std::string>{Bytes({37, 1, 1, 3, 4, 0})}));
    // Entry 3's queue is empty, so the value takes position 1 and a second message starts the
    // head's countdown at 60.
    EXPECT_EQ(Apply(Bytes({37, 13, 3, 11, 0})),
              (std::vector<std::string>{Bytes({37, 1, 3, 1, 11, 0}), Bytes({37, 2, 3, 60, 0})}));
    EXPECT_EQ(module37->GetEntryList()[3].queue[1], 11);
    EXPECT_EQ(module37->GetEntryList()[3].headCountdown, 60);
    EXPECT_TRUE(Apply(Bytes({37, 1, 2, 4, 0})).empty()) << "entry 2 holds nothing";
    EXPECT_FALSE(answer.Answer(Bytes({37, 1, 11, 4, 0}))) << "no entry 11";
}

TEST_F(Module37AnswerTest, RefillsBoostsCollectsAndLevelUps) {
    Apply(Bytes({37, 7, 3}));
    EXPECT_EQ(module37->GetEntryList()[3].grade, 100);
    EXPECT_EQ(Apply(Bytes({37, 11})).size(), 2u) << "one refill for each of the two entries";
    Apply(Bytes({37, 10, 1}));
    // The boost's 30 minutes are held by the controller in seconds, 1800.
    EXPECT_EQ(module37->GetEntryTimer(1), 30 * 60);
    EXPECT_EQ(Apply(Bytes({37, 14, 1})), (std::vector<std::string>{Bytes({37, 4, 13, 1, 0, 0, 0, 0})}));
    EXPECT_EQ(Apply(Bytes({37, 12})), (std::vector<std::string>{Bytes({3, 86, 25, 0, 0, 1, 0, 0, 0, 0})}));
    EXPECT_EQ(answer.GetTier(), 1);
}

TEST_F(Module37AnswerTest, ProgressChoicesAnswerWithTheNextNodeAndTheChapterStarted) {
    // The bytes 0xE9, 0x03 are 1001 with the low byte first. The answer repeats that id and adds
    // the next node, 23, while 45/4 below comes back unchanged.
    EXPECT_EQ(*answer.Answer(Bytes({45, 3, 0xE9, 0x03, 2})), (std::vector<std::string>{Bytes({45, 2, 0xE9, 0x03, 23, 0, 0, 0})}));
    EXPECT_EQ(*answer.Answer(Bytes({45, 4, 0xE9, 0x03, 2})), (std::vector<std::string>{Bytes({45, 4, 0xE9, 0x03, 2})}));
    EXPECT_FALSE(answer.Answer(Bytes({45, 1})));
}

TEST(Module37AnswerParseTest, ALineThatIsNoStepIsNamed) {
    for (const char* text : {"entry 11 5 0", "entry 1 5 9", "countdown x", "weather 3"}) {
        try {
            Module37Answer::Parse(std::string("# fixture\n") + text, "m37.txt");
            // Reached only when Parse accepts the text; without it a case that throws nothing
            // would pass unnoticed.
            ADD_FAILURE() << text;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find("m37.txt line 2"), std::string::npos) << e.what();
        }
    }
}

}  // namespace module37_answer_test
