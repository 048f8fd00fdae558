// The module 17 presenter shows the item ids that have rows behind the
// fade, hands over to the module 17 controller at the end and runs its
// callback once the whole presentation is over; with nothing to show it
// starts the controller or ends at once, and its notice flag shows the
// bag's notice instead.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "Module17Fixture.h"
#include "net/CPacketReader.h"
#include "screens/items/CItemRevealWindow.h"

namespace {

class Module17PresenterTest : public Module17Fixture {
protected:
    void SetUp() override {
        Module17Fixture::SetUp();
        LoadTexts({{CModule17Presenter::kNoticeRefusedText, "The bag is full"}});
    }
    std::function<void()> Counter() {
        return [this] { ++ended; };
    }
    int ended = 0;
};

TEST_F(Module17PresenterTest, IdsWithoutARowAreLoggedAndDroppedAndTheRestShowBehindTheFade) {
    presenter->Present(std::vector<std::uint16_t>{101, 9}, Counter());
    EXPECT_TRUE(HasLine("module 17 presenter: item 9 has no item row"));
    ASSERT_TRUE(presenter->GetIds());
    EXPECT_EQ(*presenter->GetIds(), (std::vector<std::uint16_t>{101}));
    EXPECT_EQ(presenter->GetValue(), 1);
    EXPECT_TRUE(FadeShown());

    EXPECT_EQ(ended, 0);

    // The reveal window comes up and asks for each item, then the end
    // passes through the controller, which has nothing of its own.
    ASSERT_TRUE(FramesUntil([&] { return ended == 1; }));
    EXPECT_EQ(presenter->GetIndex(), 1);
    EXPECT_EQ(presenter->GetValue(), 0);
    EXPECT_EQ(presenter->GetIdCount(), 0);
    EXPECT_FALSE(FadeShown());
    EXPECT_FALSE(controller->GetActiveValue());
    Frame();
    EXPECT_EQ(hub->GetItemRevealWindow(), nullptr);
    Frames(3);
    EXPECT_EQ(ended, 1);
}

TEST_F(Module17PresenterTest, ASingleUnknownIdStartsTheControllerWithTheContinuation) {
    GiveRecord(2, 102, 2);
    PlaceRevealWindow();
    presenter->Present(std::vector<std::uint16_t>{9}, Counter());
    EXPECT_TRUE(HasLine("module 17 presenter: item 9 has no item row"));
    // The controller presents its records; the presenter's callback waits for its end.
    ASSERT_TRUE(controller->GetActiveValue());
    EXPECT_TRUE(CModule17Presenter::IsContinuation(controller->GetCallback()));
    EXPECT_EQ(ended, 0);
    controller->Finish();
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(presenter->GetValue(), 0);
}

TEST_F(Module17PresenterTest, WithNothingToShowThePresentationEndsOrGoesToTheController) {
    // No ids, no receiver records, controller values all 0: ended at once.
    presenter->Present(std::nullopt, Counter());
    EXPECT_EQ(ended, 1);

    // Controller records with a value: the controller presents, then the end.
    GiveRecord(2, 102, 3);
    PlaceRevealWindow();
    presenter->Present(std::nullopt, Counter());
    EXPECT_TRUE(controller->GetActiveValue());
    EXPECT_EQ(ended, 1);
    controller->Finish();
    EXPECT_EQ(ended, 2);

    // The controller already busy: ended at once, its presentation untouched.
    GiveRecord(2, 102, 3);
    controller->Begin(nullptr);
    ASSERT_TRUE(controller->GetActiveValue());
    presenter->Present(std::nullopt, Counter());
    EXPECT_EQ(ended, 3);
    EXPECT_TRUE(controller->GetActiveValue());
}

TEST_F(Module17PresenterTest, WithoutIdsTheReceiversCompleteRecordsAreShown) {
    std::string list{char(3), char(26)};
    CPacketCodec::AppendUInt16(list, 2);
    for (const auto& [itemId, count] : {std::pair{101, 2}, std::pair{104, 0}}) {
        CPacketCodec::AppendUInt16(list, static_cast<std::uint16_t>(itemId));
        list += char(count);
        CPacketCodec::AppendUInt16(list, 7);
        list += char(0);
    }
    CPacketReader in(list);
    receiver->GetRecord().ReadCompactList(in, false);
    ASSERT_TRUE(receiver->IsRecordState3());
    presenter->Present(std::nullopt, Counter());
    ASSERT_TRUE(presenter->GetIds());
    EXPECT_EQ(*presenter->GetIds(), (std::vector<std::uint16_t>{101, 101, 104}));
    EXPECT_FALSE(receiver->IsRecordState3());
    EXPECT_EQ(receiver->GetRecord().GetRecords(), nullptr);
}

TEST_F(Module17PresenterTest, TheNoticeFlagShowsTheBagsNoticeInsteadAndIsClearedAfter) {
    struct TCase {
        const char* name;
        std::int32_t extraCapacity;  // 150: the bag is at its maximum and refuses
        bool tip;
        int ended;
    };
    const TCase cases[] = {{"the notice is refused", 150, true, 1}, {"the notice shows", 0, false, 0}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        ended = 0;
        inventory->SetExtraCapacity(c.extraCapacity);
        presenter->GetFlags().SetNoticeFlag();
        presenter->GetFlags().SetSecondFlag();
        const auto refusals = [this] {
            const std::vector<std::string> tips = Tips();
            return std::count(tips.begin(), tips.end(), "The bag is full");
        };
        const auto before = refusals();
        presenter->Present(std::vector<std::uint16_t>{}, Counter());
        EXPECT_EQ(refusals() - before, c.tip ? 1 : 0);
        EXPECT_EQ(ended, c.ended);
        EXPECT_EQ(presenter->GetFlags().GetNoticeFlag(), 0);
        EXPECT_EQ(presenter->GetFlags().GetSecondFlag(), 0);
        presenter->Close();
    }
}

TEST_F(Module17PresenterTest, CloseEndsThePresentationWithoutItsCallback) {
    presenter->Present(std::vector<std::uint16_t>{101, 102}, Counter());
    ASSERT_EQ(presenter->GetValue(), 1);
    Frame();  // the reveal window is up
    presenter->Close();
    EXPECT_EQ(ended, 0);
    EXPECT_EQ(presenter->GetValue(), 0);
    EXPECT_EQ(presenter->GetIdCount(), 0);
    EXPECT_FALSE(presenter->HasCallback());
    EXPECT_FALSE(FadeShown());
}

}  // namespace
