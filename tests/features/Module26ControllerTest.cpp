// The module 26 controller: a request's payment and free-slot checks and
// the bytes it sends, the reveal that starts once both the bundle and the
// result are in (in either order), the result entries, the 30-second
// guard, the failure command, the offer detail and the collection
// catalogue of command 11.

#include <gtest/gtest.h>

#include "Module26Fixture.h"
#include "engine/objects/Time.h"
#include "assets/CStartupDataSequence.h"
#include "data/tables/CDataTable01.h"
#include "features/module3/CModule3Cmd69List.h"
#include "feedback/CWaitIndicator.h"
#include "screens/module26/CModule26RevealPanel.h"
#include "screens/shop/CModule27DetailWindow.h"

namespace module26_controller_test {

// Extends the fixture with a recording message box handler. A box opens nothing here: its text
// lands in boxes and its confirm callback in boxConfirm, so a test confirms a box by calling
// boxConfirm itself.
class Module26ControllerTest : public Module26Fixture {
protected:
    void SetUp() override {
        Module26Fixture::SetUp();
        // The start-up data sequence's downloads fail in this world, each
        // with a retry box at a time the load decides: those are not the
        // feature's.
        AppGlobals::SetMessageBoxHandler(
            [this](engine::GameObject* anchor, std::string_view text, std::function<void()> onConfirm, int) {
                // Boxes anchored on the start-up sequence's object are dropped here, so exact
                // comparisons on boxes see only the others. The anchor may be null, hence the
                // first test.
                if (anchor && anchor->GetComponent<CStartupDataSequence>()) return;
                boxes.emplace_back(text);
                // Just the newest callback is kept; a later box replaces it.
                boxConfirm = std::move(onConfirm);
            });
    }
    void TearDown() override {
        // The handler captures this, so it is taken out before the fixture goes down. Left in
        // place, a late box would write into a destroyed test object.
        AppGlobals::SetMessageBoxHandler(nullptr);
        Module26Fixture::TearDown();
    }
    // Edits the ticket list in place. A count of 0 leaves the list empty instead of holding an
    // entry with count 0. The result of GetTicketCount is dropped: the call is made for its effect
    // on the controller.
    void SetTickets(std::int32_t count) {
        auto& entries = mc->GetModule3Cmd69List()->Entries();
        entries.clear();
        if (count > 0) entries.push_back(TModule3Cmd69Entry{1, C::kTicketItemId, count, 0});
        controller->GetTicketCount();
    }
    // The wait is looked up under the controller's own pointer, so waits held by others do not
    // count.
    bool Waiting() { return AppGlobals::GetWaitIndicator()->GetLocalWait().HasKey(controller); }
    // Compares whole texts: looking for "late:" does not find "late:Amber".
    bool HasTip(std::string_view text) const {
        const auto tips = Tips();
        return std::find(tips.begin(), tips.end(), text) != tips.end();
    }
    // A request sent and the server's answer for the reveal: the bundle and the result.
    void SendType1() {
        Session().SetCurrency1(1000);
        FillBag(0);
        const std::size_t before = Requests().size();
        controller->SendRequest(1);
        ASSERT_TRUE(SentCount(26, before + 1));
    }

    std::vector<std::string> boxes;
    std::function<void()> boxConfirm;
};

TEST_F(Module26ControllerTest, EachRequestTypeChecksItsPaymentAndFreeSlotsBeforeItSends) {
    struct TCase {
        std::int32_t type;
        std::uint32_t currency1, currency2;
        std::int32_t tickets;
        std::uint16_t usedSlots;  // of 50
        bool sent;
        std::string_view tip;  // "" for none
        bool box;              // the message box 500519
    };
    // The rows sit on both sides of each limit. Type 1 costs 150 of currency 1 and type 2 costs
    // 750; type 3 costs 5000 of currency 2 and type 4 costs 25000. Type 2 needs 6 free slots, so
    // 44 used passes and 45 does not; type 4 needs 5, so 45 passes and 46 does not. Type 7 goes
    // out with a ticket or with 150 of currency 1, and a full bag stops it even with tickets.
    const TCase cases[] = {
        {1, 150, 0, 0, 49, true, "", false},
        {1, 149, 0, 0, 0, false, "short1", false},
        {2, 750, 0, 0, 44, true, "", false},
        {2, 749, 0, 0, 0, false, "short1", false},
        // Five free slots counted: the inventory's check with 6 shows its notice and stops.
        {2, 750, 0, 0, 45, false, "", false},
        {3, 0, 5000, 0, 49, true, "", false},
        {3, 0, 4999, 0, 0, false, "", true},
        {4, 0, 25000, 0, 45, true, "", false},
        {4, 0, 25000, 0, 46, false, "", false},
        {4, 0, 24999, 0, 0, false, "", true},
        {7, 150, 0, 0, 49, true, "", false},
        {7, 149, 0, 0, 0, false, "noticket", false},
        {7, 0, 0, 2, 49, true, "", false},
        {7, 0, 0, 2, 50, false, "", false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << ", currencies " << c.currency1 << "/" << c.currency2
                                        << ", tickets " << c.tickets << ", used " << c.usedSlots);
        // A sent case ends in kStateWaiting while a refused one expects kStateIdle, so the
        // controller starts each case afresh.
        controller->Reset();
        boxes.clear();
        Session().SetCurrency1(c.currency1);
        Session().SetCurrency2(c.currency2);
        SetTickets(c.tickets);
        FillBag(c.usedSlots);
        // Requests pile up over the cases, so each case compares against the count taken just
        // before it sends.
        const std::size_t before = Requests().size();
        const std::size_t tipsBefore = Tips().size();
        controller->SendRequest(c.type);
        // The type is kept even when the request is refused.
        EXPECT_EQ(controller->GetRequestType(), c.type);
        if (c.sent) {
            ASSERT_TRUE(SentCount(26, before + 1));
            EXPECT_EQ(Requests().back(), Message(static_cast<std::uint8_t>(c.type)));
            EXPECT_EQ(controller->GetState(), C::kStateWaiting);
        } else {
            // A few frames pass first, so that a request sent by mistake would have had time to
            // show up in the count.
            Frames(3, 0);
            EXPECT_EQ(Requests().size(), before);
            EXPECT_EQ(controller->GetState(), C::kStateIdle);
        }
        if (!c.tip.empty()) {
            EXPECT_TRUE(HasTip(c.tip));
        }
        // Covers the refusals for lack of slots as well as those that open a box. In neither may
        // the controller add its own bag tip.
        if (c.tip.empty() && !c.sent) {
            EXPECT_FALSE(HasTip("bagfull")) << "the inventory gave its own notice";
        }
        if (c.sent) {
            EXPECT_EQ(Tips().size(), tipsBefore);
        }
        // Counted exactly, so a box opened twice fails as well. This relies on boxes being cleared
        // at the start of the case.
        EXPECT_EQ(std::count(boxes.begin(), boxes.end(), "short2"), c.box ? 1 : 0);
    }
}

TEST_F(Module26ControllerTest, NewPricesMoveTypesOneToFourButATicketlessTypeSevenStillCosts150) {
    // With 100 of currency 1, type 7 is refused although price 1 is now 10, because without a
    // ticket it still asks for 150. Type 2 then goes out because its price fell from 750 to 20.
    Deliver(Prices(10, 20, 30, 40));
    EXPECT_EQ(controller->GetPrice1(), 10);
    EXPECT_EQ(controller->GetPrice4(), 40);
    FillBag(0);
    SetTickets(0);
    Session().SetCurrency1(100);
    controller->SendRequest(7);
    Frames(3, 0);
    EXPECT_TRUE(Requests().empty());
    EXPECT_TRUE(HasTip("noticket"));
    controller->SendRequest(2);
    ASSERT_TRUE(SentCount(26, 1));
    EXPECT_EQ(Requests().back(), Message(2));
}

TEST_F(Module26ControllerTest, TypesOtherThanTheFiveAreOnlyKeptAndTheOfferStateRefusesEverything) {
    Session().SetCurrency1(1000);
    FillBag(0);
    controller->SendRequest(5);
    EXPECT_EQ(controller->GetRequestType(), 5);
    controller->SendRequest(0);
    EXPECT_EQ(controller->GetRequestType(), 5) << "type 0 does nothing";
    // Currency and free slots are still ample, so it is the offer state that stops type 1. The
    // refusal comes before the type is stored, which is why the last check still finds 5.
    controller->SetState(C::kStateOffer);
    controller->SendRequest(1);
    Frames(3, 0);
    EXPECT_TRUE(Requests().empty());
    EXPECT_EQ(controller->GetRequestType(), 5);
}

TEST_F(Module26ControllerTest, TheRevealStartsOnceTheBundleAndTheResultAreBothIn) {
    // Both orders run on the same controller, so the second pass also shows that a finished reveal
    // leaves it ready for another request.
    for (const bool bundleFirst : {true, false}) {
        SCOPED_TRACE(bundleFirst ? "bundle first" : "result first");
        controller->EndReveal();
        SendType1();
        EXPECT_TRUE(controller->IsBundleRequested());
        EXPECT_TRUE(Waiting());
        // Having the prefab in the cache does not count as its arrival. In the result-first pass
        // it is cached already, yet the state stays kStateWaiting until OnRevealBundleLoaded is
        // called.
        CacheRevealBundle();
        // The item ids travel in this record, while Result carries just a count, so the record has
        // to be delivered first.
        Deliver(Records({{301, 12}}));
        if (bundleFirst) controller->OnRevealBundleLoaded(C::kRevealName);
        else Deliver(Result(1));
        EXPECT_EQ(controller->GetState(), C::kStateWaiting);
        EXPECT_EQ(controller->GetRevealObject(), nullptr) << "half of what the reveal needs";
        if (bundleFirst) Deliver(Result(1));
        else controller->OnRevealBundleLoaded(C::kRevealName);
        EXPECT_EQ(controller->GetState(), C::kStateReveal);
        ASSERT_NE(controller->GetRevealPanel(), nullptr);
        EXPECT_EQ(controller->GetRevealPanel()->GetMode(), 1);
        EXPECT_EQ(controller->GetResultItemId(0), 301);
        EXPECT_FALSE(Waiting());
        // The panel has not finished: the end of the reveal waits for it.
        controller->EndReveal();
        // EndReveal leaves the object alone until the panel reports itself finished.
        // ShowResultRows brings it there, and the same call then goes through.
        EXPECT_NE(controller->GetRevealObject(), nullptr);
        controller->ShowResultRows();
        EXPECT_TRUE(controller->GetRevealPanel()->IsFinished());
        controller->EndReveal();
        Frame();
        EXPECT_EQ(controller->GetRevealObject(), nullptr);
        EXPECT_FALSE(controller->IsBundleRequested()) << "the next request asks for the bundle again";
        EXPECT_EQ(controller->GetState(), C::kStateIdle);
    }
}

TEST_F(Module26ControllerTest, ASecondRequestWhileTheBundleTravelsDoesNotAskForItAgain) {
    SendType1();
    // Taken after the first request, so it includes the wait for the bundle. The second request
    // still reaches the server, as the two sent messages below show, but must leave this number
    // alone.
    const int waits = AppGlobals::GetWaitIndicator()->GetLocalWaitCount();
    controller->SendRequest(1);
    // Counted before the frames below, in which the travelling bundle may
    // arrive and end its wait.
    EXPECT_EQ(AppGlobals::GetWaitIndicator()->GetLocalWaitCount(), waits) << "no second bundle request, no second wait";
    ASSERT_TRUE(SentCount(26, 2));
    EXPECT_TRUE(controller->IsBundleRequested());
}

TEST_F(Module26ControllerTest, DrawsIntoOneBagSlotShareAnEntryAndItemsAbove200GetOneEach) {
    SendType1();
    // Five draws become four entries. Items 301 and 302 differ but share unique id 12, so they
    // give one entry with count 2; 303 in slot 40 gives a second. The two 20003 draws share a
    // unique id as well and still get an entry each.
    Deliver({Records({{301, 12}, {302, 12}, {303, 40}, {20003, 20003}, {20003, 20003}}), Result(5)});
    const auto& entries = controller->GetResultEntries();
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[0].itemRef, 12);
    EXPECT_EQ(entries[0].count, 2);
    EXPECT_EQ(entries[1].itemRef, 40);
    EXPECT_EQ(entries[1].count, 1);
    EXPECT_EQ(entries[2].itemRef, 20003);
    EXPECT_EQ(entries[2].count, 1);
    EXPECT_EQ(entries[3].itemRef, 20003);
    // The id list is not merged: it keeps one id per draw, in the order of the record.
    EXPECT_EQ(controller->GetResultItemIds(), (std::vector<std::uint16_t>{301, 302, 303, 20003, 20003}));
    EXPECT_EQ(controller->CountResultItem(20003), 2);
    // Index 5 is one past the last draw and yields 0.
    EXPECT_EQ(controller->GetResultItemId(5), 0);
    EXPECT_FALSE(mc->GetModule17Receiver()->IsRecordState3()) << "the receiver's record is reset";
}

TEST_F(Module26ControllerTest, TheGuardEndsARequestAfterThirtySecondsWithWhatItKnows) {
    struct TCase {
        bool bundle;
        bool result;
        std::vector<std::string> tips;
    };
    // The pair of both halves is left out because it would start the reveal. A missing bundle adds
    // "nobundle"; the "late:" tip ends with the names of items already known, here Amber for item
    // 301.
    const TCase cases[] = {
        {false, false, {"nobundle", "late:"}},
        {false, true, {"nobundle", "late:Amber"}},
        {true, false, {"late:"}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "bundle " << c.bundle << ", result " << c.result);
        SendType1();
        if (c.bundle) {
            CacheRevealBundle();
            controller->OnRevealBundleLoaded(C::kRevealName);
        }
        if (c.result) Deliver({Records({{301, 12}}), Result(1)});
        // 29 seconds stay inside the guard, and the 1.5 that follow bring the total to 30.5, just
        // past it.
        Seconds(29.0);
        EXPECT_EQ(controller->GetState(), C::kStateWaiting);
        EXPECT_FALSE(HasTip("late:"));
        Seconds(1.5);
        EXPECT_EQ(controller->GetState(), C::kStateIdle);
        EXPECT_FALSE(controller->IsBundleRequested());
        for (const std::string& tip : c.tips) EXPECT_TRUE(HasTip(tip)) << tip;
        if (c.bundle) {
            EXPECT_FALSE(HasTip("nobundle"));
        }
        // The draws are dropped too, even where the result had come in and its name was shown.
        EXPECT_TRUE(controller->GetResultItemIds().empty());
        // Without this pause a "nobundle" tip from the first two cases could still be up in the
        // third, which expects none.
        Seconds(10);  // the tips go
    }
}

TEST_F(Module26ControllerTest, TheGuardSleepsAndEndsTheWaitInTheFrameItRunsOut) {
    Frame();
    EXPECT_TRUE(controller->updateAsleep()) << "no request waits";
    const double sent = engine::Time::realtimeSinceStartup();
    SendType1();
    // One long frame that ends 29.5 seconds after the time noted above, whatever SendType1 used
    // up: if it took 0.2 seconds, the frame lasts 29.3. The next frame of 0.6 reaches 30.1, and
    // the state must be idle at once, with no further frame to wake the controller.
    Frame(29.5 - (engine::Time::realtimeSinceStartup() - sent));
    EXPECT_EQ(controller->GetState(), C::kStateWaiting);
    EXPECT_TRUE(controller->updateAsleep()) << "the wait sleeps until its guard";
    Frame(0.6);
    EXPECT_EQ(controller->GetState(), C::kStateIdle);
    Frame();
    EXPECT_TRUE(controller->updateAsleep());
}

TEST_F(Module26ControllerTest, TheFailureCommandShowsItsTipAndResets) {
    SendType1();
    // Neither the bundle nor the result has come, so the command alone has to end the request, its
    // wait and the bundle flag.
    Deliver(Message(C::kCmdFailed));
    EXPECT_TRUE(HasTip("failed"));
    EXPECT_EQ(controller->GetState(), C::kStateIdle);
    EXPECT_FALSE(controller->IsBundleRequested());
    EXPECT_FALSE(Waiting());
}

TEST_F(Module26ControllerTest, CounterNoticeAndPricesFollowTheirCommands) {
    Deliver({Message(C::kCmdCounter) + char(7), Message(C::kCmdNotice), Prices(1, 2, 3, 4)});
    EXPECT_EQ(controller->GetCounter(), 7);
    EXPECT_TRUE(controller->GetNoticeFlag());
    EXPECT_EQ(controller->GetPrice2(), 2);
    EXPECT_EQ(controller->GetPrice3(), 3);
    // A short message is logged and dropped; the prices stay.
    Deliver(Message(C::kCmdPrices) + "ab");
    // Two bytes cannot fill even the first of the four prices, so price 1 keeps the value of the
    // message before.
    EXPECT_EQ(controller->GetPrice1(), 1);
    EXPECT_FALSE(LinesWith("CModule26Controller").empty()) << testing::PrintToString(Lines());
}

TEST_F(Module26ControllerTest, TheOfferStateIsEnteredOnlyOnceTheDetailWindowHasOpened) {
    // With no currency 2, a type 3 request opens the box whose confirmation leads to the offer.
    Session().SetCurrency2(0);
    FillBag(0);
    window->Attach(engine::GameObject::Create("Module26Root"), false);
    controller->SendRequest(3);
    ASSERT_EQ(boxes, std::vector<std::string>{"short2"});
    // Neither the row nor the detail window: the feature stays idle, where
    // requests go out and the window can close.
    boxConfirm();
    EXPECT_EQ(controller->GetState(), C::kStateIdle);
    Session().SetCurrency2(5000);
    // Goes out only if the failed confirmation left the controller out of the offer state, which
    // refuses every request.
    controller->SendRequest(3);
    ASSERT_TRUE(SentCount(26, 1));
    // Clears the waiting state of the request just sent before the confirmation is tried again.
    controller->Reset();

    LoadTable<CDataTable01>(1, R"(1
{"name":"Gems","id":40009,"category":18,"unitValue":100})");
    auto* detail = hub->gameObject()->AddComponent<CModule27DetailWindow>();
    // The confirmation needs both the table row and a window in this hub slot. No new box has
    // opened since, so the call below runs the same stored callback a second time, now with both
    // in place.
    hub->SetSlot(CManagerHub::ESlot::Module27DetailWindow, detail);
    boxConfirm();
    EXPECT_EQ(controller->GetState(), C::kStateOffer);
    ASSERT_TRUE(detail->GetGoods().Data().id != 0);
    EXPECT_EQ(detail->GetGoods().Data().id, 40009);
    EXPECT_EQ(detail->GetAnchor(), window->GetRoot());
    ASSERT_TRUE(detail->GetOnClose());
    // Closing the detail window is what leads out of the offer state; until then requests stay
    // refused.
    detail->GetOnClose()();
    EXPECT_EQ(controller->GetState(), C::kStateIdle);
}

// ---- the collection catalogue

class CollectionCatalogTest : public Module26Fixture {
protected:
    // Keeps the order of the rows, so comparing the result checks the sorting as well as the
    // contents.
    static std::vector<std::uint16_t> Ids(const std::vector<CItemRow>& rows) {
        std::vector<std::uint16_t> ids;
        for (const CItemRow& r : rows) ids.push_back(r.Data().id);
        return ids;
    }
};

TEST_F(CollectionCatalogTest, TheItemTableFilesEachRowByItsKind) {
    // Kinds 1, 2, 6, 8 and 10 in list 1; 1, 4 and 6 in list 2; 3, 7, 9, 0 and 11 in neither.
    EXPECT_EQ(Ids(catalog->GetTypeOneRows()), (std::vector<std::uint16_t>{301, 302, 305, 306, 307}));
    EXPECT_EQ(Ids(catalog->GetTypeTwoRows()), (std::vector<std::uint16_t>{301, 304, 305}));
    // A reload files nothing twice.
    LoadItems(kItems);
    EXPECT_EQ(catalog->GetTypeOneRows().size(), 5u);
}

TEST_F(CollectionCatalogTest, CommandElevenReplacesTheOwnedIdsAndAddsAndRemovesListOneRows) {
    controller->OnModule26Message(OwnedList({301, 0x10000 + 307}, {}, {}));
    EXPECT_EQ(catalog->GetOwnedIds(), (std::vector<std::uint16_t>{301, 307})) << "cut to 16 bits";
    // Twelve bytes after the command: the owned ids emptied, nothing else.
    const std::string empty = OwnedList({}, {}, {});
    // Two header bytes and three counts of four bytes each: 2 + 3 * 4 = 14.
    ASSERT_EQ(empty.size(), 14u);
    controller->OnModule26Message(empty);
    EXPECT_TRUE(catalog->GetOwnedIds().empty());
    EXPECT_EQ(catalog->GetTypeOneRows().size(), 5u);

    // Added: listed rows not yet in list 1 (303; 311, whose kind the
    // command does not look at), one already there (306, not at the end)
    // and an id without a row.
    controller->OnModule26Message(OwnedList({}, {303, 306, 311, 999}, {}));
    // 306 keeps its place, 999 is skipped, and 303 and 311 go to the end in message order,
    // although their kinds kept them out of the list when the table loaded.
    EXPECT_EQ(Ids(catalog->GetTypeOneRows()), (std::vector<std::uint16_t>{301, 302, 305, 306, 307, 303, 311}));
    controller->OnModule26Message(OwnedList({}, {305}, {}));
    EXPECT_EQ(catalog->GetTypeOneRows().size(), 7u);

    // Removed: the first row, and a row present twice (re-added after a removal).
    controller->OnModule26Message(OwnedList({}, {}, {301, 303}));
    EXPECT_EQ(Ids(catalog->GetTypeOneRows()), (std::vector<std::uint16_t>{302, 305, 306, 307, 311}));
    EXPECT_EQ(Ids(catalog->GetTypeTwoRows()), (std::vector<std::uint16_t>{301, 304, 305})) << "list 2 untouched";
}

TEST_F(CollectionCatalogTest, AnUnlistedAddedRowIsSkipped) {
    // Row 305 has listByte 0. It entered list 1 through its kind, but once removed the command
    // cannot bring it back.
    controller->OnModule26Message(OwnedList({}, {}, {305}));
    controller->OnModule26Message(OwnedList({}, {305}, {}));
    EXPECT_EQ(Ids(catalog->GetTypeOneRows()), (std::vector<std::uint16_t>{301, 302, 306, 307}));
}

TEST_F(CollectionCatalogTest, AShortListIsLoggedAndWhatCameBeforeStays) {
    std::string m = OwnedList({301, 302}, {}, {});
    // The two missing counts take four bytes each. The owned ids stand before them in the message
    // and are already stored when the reading fails.
    m.resize(m.size() - 8);  // N2 and N3 missing
    controller->OnModule26Message(m);
    EXPECT_EQ(catalog->GetOwnedIds(), (std::vector<std::uint16_t>{301, 302}));
    std::string huge = Message(C::kCmdOwnedList);
    // A count of 1 << 30 would need 4 GiB of ids, and none follow. The ids owned before are gone
    // as well.
    CPacketCodec::AppendInt32(huge, 1 << 30);
    controller->OnModule26Message(huge);
    EXPECT_TRUE(catalog->GetOwnedIds().empty()) << "a count the message cannot hold keeps nothing";
}

TEST_F(CollectionCatalogTest, CompareRowsPutsOwnedHigherClassListedLowerOrderAndLowerIdFirst) {
    const auto row = [](std::uint16_t id, std::uint8_t itemClass, std::uint16_t listed, std::uint8_t order) {
        TItemRow r;
        r.id = id;
        r.itemClass = itemClass;
        r.listByte = listed;
        r.extra13 = order;
        return CItemRow(r);
    };
    controller->OnModule26Message(OwnedList({1, 2}, {}, {}));
    struct TCase {
        CItemRow a, b;
        std::int32_t expected;
    };
    // A result of -1 puts a first and 1 puts b first. The keys are tried in turn: owned, class,
    // listed, order, id. In the second row both are owned, so class 5 beats class 3 although a has
    // the smaller id. Equal rows give 1, not 0.
    const TCase cases[] = {
        {row(9, 1, 0, 9), row(1, 9, 1, 0), 1},    // b owned, a not
        {row(1, 3, 1, 0), row(2, 5, 1, 0), 1},    // both owned: class 5 first
        {row(8, 2, 1, 5), row(7, 2, 0, 1), -1},   // listed first
        {row(8, 2, 1, 5), row(7, 2, 1, 1), 1},    // smaller order first
        {row(7, 2, 1, 1), row(8, 2, 1, 1), -1},   // smaller id first
        {row(7, 2, 1, 1), row(7, 2, 1, 1), 1},    // equal ids: 1
        {row(7, 2, 2, 1), row(8, 2, 0, 1), -1},   // neither listed: the order, then the id
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a.Data().id << " against " << c.b.Data().id);
        EXPECT_EQ(catalog->CompareRows(c.a, c.b), c.expected);
    }
}

TEST_F(CollectionCatalogTest, SortOnceSortsBothListsOnceAndPageCountsAreCountDivTenPlusOne) {
    controller->OnModule26Message(OwnedList({306}, {}, {}));
    catalog->SortOnce();
    // 306 leads because it is owned; the others follow by falling class: 5, 4, 3, 1.
    EXPECT_EQ(Ids(catalog->GetTypeOneRows()), (std::vector<std::uint16_t>{306, 302, 307, 301, 305}));
    controller->OnModule26Message(OwnedList({}, {303}, {}));
    catalog->SortOnce();
    // By its class 2, row 303 would stand before 305, so its place at the end shows that the
    // second SortOnce did nothing.
    EXPECT_EQ(catalog->GetTypeOneRows().back().Data().id, 303) << "rows added later stay at the end";
    // Get takes the list number and a position counted from 1. List 1 now has six rows, so 7 and 0
    // both fall outside and give null.
    EXPECT_EQ(catalog->Get(1, 1)->Data().id, 306);
    EXPECT_EQ(catalog->Get(2, 3)->Data().id, 305);
    EXPECT_EQ(catalog->Get(1, 7), nullptr);
    EXPECT_EQ(catalog->Get(1, 0), nullptr);

    struct TCase {
        std::size_t rows;
        std::int32_t pages;
    };
    // An exact multiple of ten gets an extra page: 10 rows give 10 / 10 + 1 = 2, and 20 give 3.
    for (const TCase c : {TCase{0, 1}, TCase{9, 1}, TCase{10, 2}, TCase{20, 3}, TCase{25, 3}}) {
        catalog->Clear();
        for (std::size_t i = 0; i < c.rows; ++i) {
            TItemRow r;
            r.id = static_cast<std::uint16_t>(1000 + i);
            // Kind 1 is filed in both lists, so one loop fills them equally for the two checks
            // below.
            r.category = 1;
            catalog->AddRow(CItemRow(r));
        }
        EXPECT_EQ(catalog->PageCount(1), c.pages) << c.rows << " rows";
        EXPECT_EQ(catalog->PageCount(2), c.pages) << c.rows << " rows";
    }
    // Lists 1 and 2 hold 25 rows at this point; list number 3 finds none of them and still reports
    // one page.
    EXPECT_EQ(catalog->PageCount(3), 1);
}

}  // namespace module26_controller_test
