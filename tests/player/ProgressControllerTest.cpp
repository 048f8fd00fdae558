// The progress entries follow module 45 and merge with the strings saved on
// the device; choices go out as module 45 command 3 and end the chapter on an
// ending option or at the 40th step.

#include <gtest/gtest.h>

#include "services/CCommonUtil.h"
#include "toolkit/UISprite.h"

#include "PlayerFixture.h"
#include "core/CManagerHub.h"
#include "data/tables/CDataTable05.h"
#include "data/tables/CDataTable42.h"
#include "data/tables/CDataTable43.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Time.h"
#include "engine/platform/PlayerPrefs.h"
#include "features/module40/CModule40Controller.h"
#include "player/CProgressController.h"
#include "player/CProgressStore.h"
#include "player/ProgressSampleTables.h"
#include "screens/progress/CProgressEntryRow.h"
#include "screens/progress/CProgressStageRow.h"
#include "screens/progress/CProgressSummaryRow.h"
#include "support/TableBundles.h"
#include "support/TestPlayerMessages.h"
#include "toolkit/UILabel.h"
#include "toolkit/UISlider.h"
#include "toolkit/UISprite.h"
#include "widgets/CItemIcon.h"

namespace {

using testing_support::ProgressEntryListMessage;
using testing_support::TTestProgressEntry;

using namespace progress_samples;
// Starts the names of the saved strings, so the keys below must be built with the same account id
// the session gets.
constexpr const char* kAccount = "acct7";

// Runs the controller on real tables 5, 42 and 43 with saved strings kept in the test's data
// directory. Most tests hand it module 45 messages directly; those that check the sending or the
// route of messages connect to the scripted server.
class ProgressControllerTest : public PlayerFixture {
  protected:
    void SetUp() override {
        // The base set-up goes first, as LoadTable works through the registry it leaves ready. The
        // controller is looked up only after MakeHub.
        PlayerFixture::SetUp();
        ASSERT_TRUE(engine::PlayerPrefs::Open(dataDir.path()));
        LoadTable<CDataTable42>(42, kNodes);
        LoadTable<CDataTable43>(43, kChapters);
        LoadTable<CDataTable05>(5, kTexts);
        Session().accountId = kAccount;
        Session().SetName("Ada");
        MakeHub();
        progress = CProgressController::Find();
        ASSERT_NE(progress, nullptr);
    }
    void TearDown() override {
        // Closes the saved strings before the base fixture is torn down, the reverse of SetUp.
        engine::PlayerPrefs::Close();
        PlayerFixture::TearDown();
    }


    // The key is the account, a fixed middle part and the item id, here 101, so each account and
    // item has its own strings.
    static std::string StateKey() { return std::string(kAccount) + "_progress_state_101"; }
    static std::string PathKey() { return std::string(kAccount) + "_progress_path_101"; }

    // A missing index throws through at(), and a negative one does too, since the cast makes it
    // huge. Entry list messages replace the entries, so fetch the entry again after one instead of
    // keeping the reference.
    CProgressStore& Entry(std::int32_t index = 0) {
        return *progress->GetEntries().at(static_cast<std::size_t>(index));
    }

    CProgressController* progress = nullptr;
};

// The state string reads chapter;node;choice;score;seen and the path is a row of node;choice
// pairs. If both agree with the server's record, the whole path is restored. Otherwise the record
// wins: one step is left and both strings are rewritten from it.
TEST_F(ProgressControllerTest, AnEntryListMergesTheSavedStringsThatAgreeAndRewritesTheOthers) {
    struct TCase {
        const char* what;
        const char* state;
        const char* path;
        TTestProgressEntry entry;
        std::int32_t steps;
        bool seen;
        const char* stateAfter;
        const char* pathAfter;
    };
    // The agreeing state for this record is 3;23;0;50 plus the seen word, and an agreeing path
    // must end in the pair 23;0.
    const TTestProgressEntry record{
        .itemId = kItem, .nodeId = 23, .choice = 0, .chapter = 3, .score = 50};
    // The refused cases each break one rule: score 51 against 50, a last pair of 17;2 instead of
    // 23;0, or five parts where pairs need an even number. The lower-case word with spaces is
    // accepted, and its string is left exactly as saved. In the last case the record already
    // carries choice 3, which makes a fresh entry count as seen.
    const TCase cases[] = {
        {"agreeing strings", "3;23;0;50;True", "17;2;23;0", record, 2, true, "3;23;0;50;True",
         "17;2;23;0"},
        {"seen in any case", "3;23;0;50; false ", "17;2;23;0", record, 2, false,
         "3;23;0;50; false ", "17;2;23;0"},
        {"another score", "3;23;0;51;True", "17;2;23;0", record, 1, false, "3;23;0;50;False",
         "23;0"},
        {"a path ending elsewhere", "3;23;0;50;True", "23;0;17;2", record, 1, false,
         "3;23;0;50;False", "23;0"},
        {"a path of odd length", "3;23;0;50;True", "17;2;23;0;23", record, 1, false,
         "3;23;0;50;False", "23;0"},
        {"nothing saved", "", "", record, 1, false, "3;23;0;50;False", "23;0"},
        {"garbage", "x;y", "17", record, 1, false, "3;23;0;50;False", "23;0"},
        {"an answered first step", "", "",
         TTestProgressEntry{.itemId = kItem, .nodeId = 17, .choice = 3, .chapter = 1, .score = 40},
         1, true, "1;17;3;40;True", "17;3"},
    };
    for (const TCase& c : cases) {
        // Both strings must be in place before the message, because the merge happens while it is
        // handled.
        engine::PlayerPrefs::SetString(StateKey(), c.state);
        engine::PlayerPrefs::SetString(PathKey(), c.path);
        progress->OnModule45Message(ProgressEntryListMessage({c.entry}));
        ASSERT_EQ(progress->GetEntries().size(), 1u) << c.what;
        EXPECT_EQ(Entry().stepCount, c.steps) << c.what;
        EXPECT_EQ(Entry().IsSeen(), c.seen) << c.what;
        EXPECT_EQ(engine::PlayerPrefs::GetString(StateKey()), c.stateAfter) << c.what;
        EXPECT_EQ(engine::PlayerPrefs::GetString(PathKey()), c.pathAfter) << c.what;
    }
    // The agreeing path gives the conversation back step by step.
    engine::PlayerPrefs::SetString(StateKey(), "3;23;0;50;True");
    engine::PlayerPrefs::SetString(PathKey(), "17;2;23;0");
    progress->OnModule45Message(ProgressEntryListMessage({record}));
    std::string node, choice;
    // Steps count from 1. The player's name from SetUp, Ada, is filled into both the node's text
    // and the choice's.
    ASSERT_TRUE(Entry().GetStepTexts(1, node, choice));
    EXPECT_EQ(node, "Hello Ada");
    EXPECT_EQ(choice, "Bow to Ada");
    ASSERT_TRUE(Entry().GetStepTexts(2, node, choice));
    EXPECT_EQ(node, "Next");
    // Choice 0 means the step is unanswered, so its choice text is empty.
    EXPECT_EQ(choice, "");
    // The path held two pairs, so there is no third step.
    EXPECT_FALSE(Entry().GetStepTexts(3, node, choice));
    EXPECT_EQ(progress->CountOpen(), 0);
}

TEST_F(ProgressControllerTest, AChoiceGoesOutAsModule45Command3OnceAndEndsTheChapterWhereItSays) {
    // The key board and the list are set up before connecting, because the server sends them by
    // itself once the client is accepted.
    server.SetKeyBoardOnAccept(testing_support::ScriptedGameServer::TKeyBoard{});
    server.SetMessagesAfterKeyBoard(
        {ProgressEntryListMessage({{.itemId = kItem, .nodeId = 17, .chapter = 1, .score = 60},
                                   {.itemId = 102, .nodeId = 17, .chapter = 1}})});
    ASSERT_TRUE(connection->Connect("127.0.0.1", server.Port(), 3));
    ASSERT_TRUE(FramesUntil([&] { return progress->GetEntries().size() == 2; }));

    std::int32_t rank = 1;
    EXPECT_TRUE(progress->ChooseOption(0, 1, rank, nullptr));
    EXPECT_EQ(rank, 2);  // +5 against +10 and 0
    // The rank is set back before each call, so a value left by the previous one cannot pass for a
    // new result.
    rank = 1;
    EXPECT_FALSE(progress->ChooseOption(0, 2, rank, nullptr));  // the step is answered
    // 60 + 5. The refused option 2 would have added 10 more.
    EXPECT_EQ(Entry().score, 65.0f);
    EXPECT_FALSE(Entry().IsEnded());

    rank = 1;
    // Option 3 of node 17 is worth 0, which ranks behind +10 and +5, and it ends the chapter.
    EXPECT_TRUE(progress->ChooseOption(1, 3, rank, nullptr));
    EXPECT_EQ(rank, 3);
    EXPECT_TRUE(Entry(1).IsEnded());
    // Chapter 1 keeps its score at index 0.
    EXPECT_EQ(Entry(1).chapterScores[0], 0);

    const auto progressRequests = [&] {
        std::vector<std::string> out;
        for (const auto& m : server.Received())
            if (!m.payload.empty() && m.payload[0] == 45) out.push_back(m.payload);
        return out;
    };
    // A time step of 0 keeps the game clock still while the two requests travel.
    ASSERT_TRUE(FramesUntil([&] { return progressRequests().size() >= 2; }, 0));
    // A request is the module, the command, the item id as two bytes with the low one first, and
    // the option. A request for the refused option 2 would stand between these two, so the
    // equality also proves that it was not sent.
    EXPECT_EQ(progressRequests(),
              (std::vector<std::string>{{45, 3, 101, 0, 1}, {45, 3, 102, 0, 3}}));
}

TEST_F(ProgressControllerTest, ScoresClampRankAndEndAtTheFortiethStep) {
    progress->OnModule45Message(
        ProgressEntryListMessage({{.itemId = kItem, .nodeId = 23, .chapter = 2, .score = 5}}));
    std::int32_t rank = 1;
    ASSERT_TRUE(progress->ChooseOption(0, 1, rank, nullptr));  // -10
    // 5 - 10 would be -5; the score is held at 0.
    EXPECT_EQ(Entry().score, 0.0f);
    EXPECT_EQ(rank, 3);

    // A store works without the controller: item, chapter, step count, first node and score set by
    // hand are enough for Choose.
    CProgressStore store;
    store.itemId = kItem;
    store.chapter = 1;
    store.stepCount = 1;
    store.nodeIds[0] = 17;
    store.score = 95.0f;
    rank = 1;
    ASSERT_TRUE(store.Choose(2, rank));  // +10, on to node 23
    // 95 + 10 is 105, held at 100.
    EXPECT_EQ(store.score, 100.0f);
    EXPECT_EQ(rank, 1);
    while (store.stepCount < CProgressStore::kMaxSteps) store.PushNode(17);
    // The store is full at kMaxSteps. A further push throws and leaves the count unchanged.
    EXPECT_THROW(store.PushNode(17), engine::InvalidOperationError);
    EXPECT_EQ(store.stepCount, CProgressStore::kMaxSteps);
    // Option 1 adds 5, giving 94.6. Option 1 of node 17 did not end the chapter in the test above,
    // so here the end comes from the step count alone.
    store.score = 89.6f;
    rank = 1;
    ASSERT_TRUE(store.Choose(1, rank));  // no ending follow-up, but the last step
    EXPECT_TRUE(store.IsEnded());
    // The fraction is dropped, not rounded: 94.6 is kept as 94.
    EXPECT_EQ(store.chapterScores[0], 94);
    EXPECT_EQ(store.bestChapter, 1);

    CProgressStore low;
    low.itemId = kItem;
    low.chapter = 2;
    low.stepCount = 1;
    low.nodeIds[0] = 17;
    low.score = 89.6f;
    rank = 1;
    ASSERT_TRUE(low.Choose(3, rank));  // 0, ends the chapter
    // 89.6 + 0 is kept as 89. Rounding up to 90 would give another result; at 89 the chapter ends
    // without becoming the best one, and chapter 3 stays closed.
    EXPECT_EQ(low.chapterScores[1], 89);
    EXPECT_EQ(low.bestChapter, 0);
    EXPECT_FALSE(low.IsChapterOpen(3));
    // An option outside 1 to 3 is refused before anything changes.
    CProgressStore other;
    other.stepCount = 1;
    other.nodeIds[0] = 17;
    EXPECT_FALSE(other.Choose(4, rank));
    EXPECT_EQ(other.choices[0], 0);
}

TEST_F(ProgressControllerTest, NodesAndChaptersReachEveryEntryOfTheirItem) {
    // Entries 0 and 2 share an item while entry 1 has another, which shows who is reached by each
    // message.
    progress->OnModule45Message(
        ProgressEntryListMessage({{.itemId = kItem, .nodeId = 17, .choice = 2, .chapter = 1},
                                  {.itemId = 102, .nodeId = 17, .chapter = 1},
                                  {.itemId = kItem, .nodeId = 17, .choice = 1, .chapter = 1}}));
    // The node is appended to both entries of the item and skips entry 1. The new step is
    // unanswered, so entry 2 is no longer seen although its first step was answered.
    progress->OnModule45Message(testing_support::ProgressNodeMessage(kItem, 23));
    EXPECT_EQ(Entry(0).stepCount, 2);
    EXPECT_EQ(Entry(0).nodeIds[1], 23);
    EXPECT_EQ(Entry(1).stepCount, 1);
    EXPECT_EQ(Entry(2).stepCount, 2);
    EXPECT_FALSE(Entry(2).IsSeen());
    // A step without a node takes the chapter's follow-up for the score.
    std::string node, choice;
    // Clearing the node by hand makes GetStepTexts work it out from the chapter and the score,
    // which is 0 here.
    Entry(2).nodeIds[1] = 0;
    ASSERT_TRUE(Entry(2).GetStepTexts(2, node, choice));
    EXPECT_EQ(node, "Low road");

    progress->OnModule45Message(testing_support::ProgressChapterMessage(kItem, 1));
    EXPECT_EQ(Entry(0).stepCount, 1);
    EXPECT_EQ(Entry(0).nodeIds[0], 17);
    // Starting a chapter drops the old steps: the count goes back to 1 and the second node is
    // cleared.
    EXPECT_EQ(Entry(0).nodeIds[1], 0);
    // 30 is the follow-up found above: GetStepTexts writes it into the empty step, so merely
    // reading the texts can change an entry.
    EXPECT_EQ(Entry(2).nodeIds[1], 30) << "only the first entry of the item starts the chapter";
    // An item without an entry must pass quietly; an exception here would fail the test.
    progress->OnModule45Message(testing_support::ProgressChapterMessage(999, 1));

    // An added entry goes behind the existing three and is saved at once, with its one unanswered
    // step as 23;0.
    progress->OnModule45Message(
        testing_support::ProgressEntryAddedMessage({.itemId = 103, .nodeId = 23, .chapter = 1}));
    ASSERT_EQ(progress->GetEntries().size(), 4u);
    EXPECT_EQ(engine::PlayerPrefs::GetString(std::string(kAccount) + "_progress_path_103"), "23;0");
    // An empty list is valid and removes all entries.
    progress->OnModule45Message(ProgressEntryListMessage({}));
    EXPECT_TRUE(progress->GetEntries().empty());
}

TEST_F(ProgressControllerTest, ANewNodeAndARunOutTimerPostModule40NoticesNamedAfterTheItem) {
    CModule40Controller* module40 = CModule40Controller::Find();
    ASSERT_NE(module40, nullptr);
    // The list itself posts no notice: after the node message below there is exactly one.
    progress->OnModule45Message(ProgressEntryListMessage({{.itemId = kItem, .nodeId = 17, .chapter = 1}}));
    progress->OnModule45Message(testing_support::ProgressNodeMessage(kItem, 23));
    ASSERT_EQ(module40->GetEntries().size(), 1u);
    const CModule40Entry& notice = module40->GetEntries().back();
    EXPECT_EQ(notice.GetValue(), 0);
    EXPECT_EQ(notice.GetEntryId(), kItem);
    EXPECT_EQ(notice.GetFirstText(), "Potion");
    EXPECT_EQ(notice.GetSecondText(), "Next");  // node 23's text
    EXPECT_EQ(notice.GetState(), 1);
    EXPECT_EQ(module40->GetQueuedEntries().size(), 1u);

    // A node without a text posts nothing.
    progress->OnModule45Message(testing_support::ProgressNodeMessage(kItem, 99));
    EXPECT_EQ(module40->GetEntries().size(), 1u);

    // advanceTime is a moment on the real-time clock, not a remaining duration, so half a second
    // is added to the present. Three frames are too short to reach it.
    Entry(0).advanceTime = static_cast<float>(engine::Time::realtimeSinceStartup()) + 0.5f;
    Frames(3);
    EXPECT_EQ(module40->GetEntries().size(), 1u);
    ASSERT_TRUE(FramesUntil([&] { return module40->GetEntries().size() == 2u; }));
    EXPECT_EQ(module40->GetStage(), 1);
    // The timed notice leaves the first text empty and puts the item's name inside the second,
    // between two fixed parts. The node notice has the name as its first text.
    EXPECT_EQ(module40->GetEntries().back().GetFirstText(), "");
    EXPECT_EQ(module40->GetEntries().back().GetSecondText(),
              std::string(CProgressController::kTimedNoticeBefore) + "Potion" +
                  std::string(CProgressController::kTimedNoticeAfter));
}

TEST_F(ProgressControllerTest, WithoutEntriesTheControllerSleepsAndTheirArrivalBringsTheTimersBack) {
    CModule40Controller* module40 = CModule40Controller::Find();
    ASSERT_NE(module40, nullptr);
    // Falling asleep takes a frame, while an arriving list wakes the controller at once, before
    // the next frame. Without that wake-up the timer set below would never be looked at.
    Frame();
    EXPECT_TRUE(progress->updateAsleep()) << "no entry, no timer";
    progress->OnModule45Message(ProgressEntryListMessage({{.itemId = kItem, .nodeId = 17, .chapter = 1}}));
    EXPECT_FALSE(progress->updateAsleep());
    // One millisecond ahead, so the next frame is already past it.
    Entry(0).advanceTime = static_cast<float>(engine::Time::realtimeSinceStartup()) + 0.001f;
    Frame();
    EXPECT_EQ(module40->GetEntries().size(), 1u) << "the timer ran out in this frame";
    progress->OnModule45Message(ProgressEntryListMessage({}));
    // Emptying the list does not put the controller to sleep by itself; the next update does.
    Frame();
    EXPECT_TRUE(progress->updateAsleep());
}

TEST_F(ProgressControllerTest, Module40KeepsTheNewestHundredNotices) {
    CModule40Controller* module40 = CModule40Controller::Find();
    ASSERT_NE(module40, nullptr);
    // Adds one notice more than the limit, so id 1 must be dropped and id 2 becomes the oldest.
    // The kept list and the queue follow the same limit.
    for (std::uint16_t id = 1; id <= CModule40Controller::kMaxEntries + 1; ++id) {
        CModule40Entry entry;
        entry.SetEntryId(id);
        module40->AddEntry(entry);
    }
    for (const auto* list : {&module40->GetEntries(), &module40->GetQueuedEntries()}) {
        ASSERT_EQ(list->size(), CModule40Controller::kMaxEntries);
        EXPECT_EQ(list->front().GetEntryId(), 2);
        EXPECT_EQ(list->back().GetEntryId(), CModule40Controller::kMaxEntries + 1);
    }
}

TEST_F(ProgressControllerTest, OptionLabelsShowTheTextsOfTheOpenStep) {
    progress->OnModule45Message(
        ProgressEntryListMessage({{.itemId = kItem, .nodeId = 23, .chapter = 1}}));
    engine::GameObject* parents[3];
    UILabel* labels[3];
    // Each label gets its own parent, because ShowOptions switches the parent on or off, not the
    // label; a shared parent could not show one option and hide another.
    for (int i = 0; i < 3; ++i) {
        parents[i] = engine::GameObject::Create("Option" + std::to_string(i));
        engine::GameObject* label = engine::GameObject::Create("Label");
        label->transform()->SetParent(parents[i]->transform(), false);
        labels[i] = label->AddComponent<UILabel>();
    }
    ASSERT_TRUE(progress->ShowOptions(0, labels[0], labels[1], labels[2]));
    EXPECT_TRUE(parents[0]->activeSelf());
    EXPECT_FALSE(parents[2]->activeSelf());  // node 23 has no third option
    std::int32_t rank = 1;
    // Answering closes the open step, so ShowOptions then has nothing to offer and returns false.
    progress->ChooseOption(0, 2, rank, nullptr);
    EXPECT_FALSE(progress->ShowOptions(0, labels[0], labels[1], labels[2]));
}

// Rows on objects with the labels the kind finds by name ("Answer/Text" a
// child's child).
template <class Row>
std::vector<Row*> Rows(std::size_t count, std::initializer_list<std::string_view> labels) {
    // Builds each row with a label at every given path. "Answer/Text" becomes an object Answer
    // under the row and a label Text under that; a path without a slash puts the label directly
    // under the row. Two paths with the same first part would get two separate parents.
    std::vector<Row*> rows;
    for (std::size_t i = 0; i < count; ++i) {
        engine::GameObject* row = engine::GameObject::Create("Row" + std::to_string(i));
        for (std::string_view path : labels) {
            engine::GameObject* parent = row;
            std::string_view rest = path;
            // Cuts one part off the front at each slash; what is left after the last slash names
            // the label.
            for (std::size_t slash; (slash = rest.find('/')) != std::string_view::npos; rest = rest.substr(slash + 1)) {
                engine::GameObject* part = engine::GameObject::Create(std::string(rest.substr(0, slash)));
                part->transform()->SetParent(parent->transform(), false);
                parent = part;
            }
            engine::GameObject* label = engine::GameObject::Create(std::string(rest));
            label->AddComponent<UILabel>();
            label->transform()->SetParent(parent->transform(), false);
        }
        // The row component is added last, when the labels it finds by name already exist.
        rows.push_back(row->AddComponent<Row>());
    }
    return rows;
}

// Keeps a missing label apart from one with an empty text.
std::string Text(UILabel* label) { return label ? label->text() : "(none)"; }

TEST_F(ProgressControllerTest, TheWindowsRowsListUnseenEntriesFirstAndAConversationCountsItsLines) {
    // Entry 0 is answered and so seen, entry 1 is waiting for an answer, and entry 2 has chapter
    // 0, which means no chapter.
    progress->OnModule45Message(
        ProgressEntryListMessage({{.itemId = kItem, .nodeId = 17, .choice = 2, .chapter = 1},
                                  {.itemId = 102, .nodeId = 23, .chapter = 1},
                                  {.itemId = 103, .nodeId = 23, .chapter = 0}}));
    ASSERT_TRUE(Entry(0).IsSeen());
    ASSERT_FALSE(Entry(1).IsSeen());
    auto entryRows = Rows<CProgressEntryRow>(3, {"Name", "Text"});
    progress->FillEntryRows(entryRows);
    // The unseen entry moves to the top although it is second in the list. An open step shows the
    // node's text, an answered one the chosen option's.
    EXPECT_EQ(entryRows[0]->entryIndex, 1);
    EXPECT_EQ(Text(entryRows[0]->GetStatusLabel()), "Next");
    EXPECT_EQ(entryRows[1]->entryIndex, 0);
    EXPECT_EQ(Text(entryRows[1]->GetStatusLabel()), "Bow to Ada");
    // Entry 2 without a chapter gets no row, so the third row is switched off.
    EXPECT_FALSE(entryRows[2]->gameObject()->activeSelf());
    // A list shorter than the entries stops at its end.
    auto shortRows = Rows<CProgressEntryRow>(1, {"Name", "Text"});
    progress->FillEntryRows(shortRows);
    EXPECT_EQ(shortRows[0]->entryIndex, 1);

    // Three steps, the last unanswered: five lines, and the entry is seen.
    Entry(0).PushNode(23);
    Entry(0).choices[1] = 1;
    Entry(0).PushNode(17);
    auto lines = Rows<CProgressStageRow>(5, {"Name", "Question", "Answer/Text"});
    const CItemRow* item = CTableRegistry::GetItemTable()->GetRow(kItem);
    ASSERT_NE(item, nullptr);
    // The result counts lines of talk, not rows: three questions and two answers make 5, while a
    // question and its answer share one row. Only three of the five rows stay on.
    EXPECT_EQ(progress->FillConversationRows(0, item, lines), 5);
    // Filling the conversation marks the entry as seen even though its last step is still
    // unanswered.
    EXPECT_TRUE(Entry(0).IsSeen());
    EXPECT_EQ(Text(lines[0]->GetQuestionLabel()), "Hello Ada");
    EXPECT_EQ(Text(lines[1]->GetQuestionLabel()), "Next");
    EXPECT_EQ(Text(lines[2]->GetQuestionLabel()), "Hello Ada");
    EXPECT_EQ(Text(lines[2]->GetAnswerLabel()), "");
    EXPECT_FALSE(lines[2]->GetAnswerObject()->activeSelf()) << "no answer yet";
    EXPECT_TRUE(lines[0]->GetAnswerObject()->activeSelf());
    EXPECT_EQ(Text(CCommonUtil::FindChildComponent<UILabel>(lines[2]->gameObject(), "Name")), item->Data().name);
    EXPECT_FALSE(lines[3]->gameObject()->activeSelf());

    auto results = Rows<CProgressSummaryRow>(4, {"Name"});
    // These rows keep the order of the entries and do not move unseen ones up. Row i belongs to
    // entry i, so the entry without a chapter leaves its own row hidden.
    progress->FillProgressRows(results);
    EXPECT_EQ(Text(CCommonUtil::FindChildComponent<UILabel>(results[0]->gameObject(), "Name")), item->Data().name);
    EXPECT_TRUE(results[1]->gameObject()->activeSelf());
    EXPECT_FALSE(results[2]->gameObject()->activeSelf()) << "no chapter";
    EXPECT_FALSE(results[3]->gameObject()->activeSelf()) << "no entry";
}

TEST_F(ProgressControllerTest, AnEndedChapterShowsItsResultAndTheChaptersItOpens) {
    LoadTexts({{CProgressStore::kChapterFailedText, "Try again"},
               {CProgressStore::kChapterPassedText, "Well done"}});
    progress->OnModule45Message(
        ProgressEntryListMessage({{.itemId = kItem, .nodeId = 17, .chapter = 1, .score = 85}}));
    UILabel* result = engine::GameObject::Create("Result")->AddComponent<UILabel>();
    UILabel* score = engine::GameObject::Create("Score")->AddComponent<UILabel>();
    UISprite* bar = engine::GameObject::Create("Bar")->AddComponent<UISprite>();
    engine::GameObject* previous = engine::GameObject::Create("Previous");
    engine::GameObject* next = engine::GameObject::Create("Next");
    CItemIcon* slot = engine::GameObject::Create("Slot")->AddComponent<CItemIcon>();
    // Before the end the call answers 0 and does not touch the slot.
    EXPECT_EQ(progress->ShowResultIfEnded(0, slot, result, score, bar, previous, next), 0);
    EXPECT_EQ(slot->GetItemId(), 0);
    std::int32_t rank = 1;
    ASSERT_TRUE(progress->ChooseOption(0, 2, rank, nullptr));  // +10: 95, on to node 23
    // Pushes by hand the step that a node message from the server adds in play; choosing alone
    // does not add it.
    Entry().PushNode(23);
    ASSERT_TRUE(progress->ChooseOption(0, 2, rank, nullptr));  // +20, ends
    EXPECT_EQ(progress->ShowResultIfEnded(0, slot, result, score, bar, previous, next), 1);
    EXPECT_EQ(slot->GetItemId(), kItem);
    EXPECT_EQ(result->text(), "Well done");
    // 85 + 10 + 20 is 115, held at 100, which also fills the bar completely.
    EXPECT_EQ(score->text(), "100" + std::string(CProgressController::kScoreSuffix));
    EXPECT_FLOAT_EQ(bar->fillAmount(), 1.0f);
    EXPECT_FALSE(previous->activeSelf());
    EXPECT_FALSE(next->activeSelf()) << "no chapter 2 row";
    EXPECT_EQ(Entry().bestChapter, 1);
}

TEST(ProgressNoticeTest, LongNoticeTextsAreCutNearTwentyEightCharacters) {
    struct TCase {
        std::string text;
        std::string expected;
    };
    // The cut starts above 30 characters but keeps only 28: 31 letters become 28 plus the suffix,
    // while 30 stay whole.
    const std::string forty(40, 'a');
    const TCase cases[] = {
        {forty, std::string(28, 'a') + std::string(CProgressController::kNoticeSuffix)},
        {std::string(31, 'b'),
         std::string(28, 'b') + std::string(CProgressController::kNoticeSuffix)},
        {std::string(30, 'c'), std::string(30, 'c')},
        {"", ""},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(CProgressController::CutNoticeText(c.text), c.expected) << c.text;
}

TEST_F(ProgressControllerTest, ThePictureOfTheCurrentNodeIsAskedForOnceAndALatePictureIsDropped) {
    progress->OnModule45Message(
        ProgressEntryListMessage({{.itemId = kItem, .nodeId = 17, .chapter = 1}}));
    UISprite* sprite = engine::GameObject::Create("Picture")->AddComponent<UISprite>();
    // Node 17's picture is pic17. The controller remembers the awaited name, and only a download
    // of that name may be shown.
    progress->ShowPicture(0, sprite);
    EXPECT_EQ(progress->GetAwaitedPicture(), "pic17");
    EXPECT_TRUE(progress->IsRequestPending());
    // A picture that is not the awaited one is dropped: nothing is shown and the wait for pic17
    // goes on.
    progress->OnPictureBundleLoaded("pic99");
    EXPECT_EQ(progress->GetAwaitedPicture(), "pic17");
    EXPECT_EQ(progress->GetShownPicture(), "");
    // Without a sprite there is nothing to fill, and the running request is left alone.
    progress->ShowPicture(0, nullptr);
    EXPECT_EQ(progress->GetAwaitedPicture(), "pic17");
    // Finished picture downloads reach the controller through their own route.
    EXPECT_TRUE(mc->GetDownloadRouter().Knows(CProgressController::kPictureKind, CProgressController::kPictureParam));
}

TEST_F(ProgressControllerTest, Module46SetsTheFeatureSwitchFromItsSecondByte) {
    server.SetKeyBoardOnAccept(testing_support::ScriptedGameServer::TKeyBoard{});
    // The byte after the module is the first, so the switch is the third character. Its neighbours
    // hold the opposite value in both messages, so reading the wrong byte would fail. The brace
    // list keeps the zero bytes, where a plain text literal would end at the first one.
    server.SetMessagesAfterKeyBoard({std::string({46, 0, 1, 0})});
    ASSERT_TRUE(connection->Connect("127.0.0.1", server.Port(), 3));
    ASSERT_TRUE(FramesUntil([&] { return progress->IsEnabled(); }));
    server.Send(std::string({46, 1, 0, 1}));
    ASSERT_TRUE(FramesUntil([&] { return !progress->IsEnabled(); }));
}

}  // namespace
