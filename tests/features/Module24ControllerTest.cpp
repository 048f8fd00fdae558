// The module 24 controller follows the contact, request and candidate lists
// the server sends, places each entry by its order keys, keeps the count of
// unseen requests on the device, and checks its requests before they go out.

#include <gtest/gtest.h>

#include "FeatureFixture.h"
#include "features/Module24Wire.h"
#include "features/module24/CModule24Controller.h"
#include "features/module40/CModule40Entry.h"
#include "screens/group/CGroupDetailWindow.h"
#include "screens/module24/CModule24Window.h"
#include "support/WireDoubleCases.h"
#include "toolkit/UIInput.h"

namespace module24_controller_test {

using module24_wire::Message;
using module24_wire::TWireEntry;

using C = CModule24Controller;
// The local player's id differs from the contact, request and candidate ids the tests use, so the
// refusal of the player's own id is met only where a test asks for it.
constexpr std::int32_t kLocalId = 500;

// Builds the bytes expected for a request with two ids: 24, the command and two four-byte numbers,
// ten bytes in all. The tests compare whole messages, so a wrong field order or length fails too.
std::string Request(std::uint8_t command, std::int32_t first, std::int32_t second) {
    std::string m{char(24), char(command)};
    CPacketCodec::AppendUInt32(m, static_cast<std::uint32_t>(first));
    CPacketCodec::AppendUInt32(m, static_cast<std::uint32_t>(second));
    return m;
}

// The ids keep the list's own order, which lets one comparison check both the content and the
// placing.
std::vector<std::int32_t> Ids(const C::TList& list) {
    std::vector<std::int32_t> out;
    for (const auto& e : list) out.push_back(e->Id);
    return out;
}

// Signs in as player 500 named "Ada" and gives every tip its own text, so a test can tell from the
// tip alone which check refused a request.
class Module24ControllerTest : public FeatureFixture {
  protected:
    void SetUp() override {
        FeatureFixture::SetUp();
        Session().playerId = kLocalId;
        Session().SetName("Ada");
        LoadTexts({{C::kTextRenamed, "{0} is now {1}"}, {C::kTextTooSoon, "Too soon"},
                   {C::kTextTooSoonCandidates, "Wait"}, {C::kTextRequestSent, "Sent"},
                   {C::kTextAlreadyContact, "Already"}, {C::kTextContactsFull, "Full"},
                   {C::kTextTheirContactsFull, "Their list is full"}, {C::kTextNameTooLong, "Too long"},
                   {C::kTextRemovalLocked, "Locked"}, {C::kTextRemovedBefore, "Removed "},
                   {C::kTextRemovedAfter, "."}, {C::kTextCommand8, "Eight"}, {C::kTextAllAccepted, "All in"},
                   {C::kTextOwnName, "Yourself"}});
        module24 = mc->GetModule24Controller();
        ASSERT_NE(module24, nullptr);
        // The rate limit counts from the controller's start.
        Seconds(3.0);
    }

    std::vector<std::string> TipsWith(const std::string& text) const {
        // Only exact matches count, and all tips given so far are searched. A size of 1 therefore
        // means the tip was shown once since the test began.
        std::vector<std::string> out;
        for (const auto& t : Tips())
            if (t == text) out.push_back(t);
        return out;
    }

    C* module24 = nullptr;
};

TEST_F(Module24ControllerTest, ARecordIsReadInWireOrderWithItsHalvedOrderByte) {
    // Fields not named here keep the defaults of TWireEntry, which is where the level, code and
    // title id checked below come from.
    Deliver(Message(1, {{.ref = 3, .id = 41, .name = "Bo", .contactCount = 12, .orderByte = 11, .leadKey = 2.5,
                         .value2 = 222, .value3 = 333}}));
    ASSERT_EQ(module24->GetEntryCount(), 1);
    const CModule24Entry& e = *module24->GetEntryAt(0);
    EXPECT_EQ(e.Kind, 2);
    EXPECT_EQ(e.Ref, 3);
    EXPECT_EQ(e.GetId(), 41);
    EXPECT_EQ(e.GetName(), "Bo");
    EXPECT_EQ(e.GetLevel(), 9);
    EXPECT_EQ(e.GetCode(), 77);
    EXPECT_EQ(e.Value1, 11);
    EXPECT_EQ(e.Value2, 222) << "the wire carries the third value first";
    EXPECT_EQ(e.Value3, 333);
    EXPECT_EQ(e.SecondText, "hi");
    EXPECT_EQ(e.ContactCount, 12);
    EXPECT_EQ(e.Value4, 44);
    EXPECT_EQ(e.Exp, 900u);
    // The byte 11 is halved as a whole number, so the key is 5 and not 5.5.
    EXPECT_FLOAT_EQ(e.OrderKey, 5.0f);
    EXPECT_FLOAT_EQ(e.LeadKey, 2.5f);
    EXPECT_EQ(e.GetTitleId(), 31);
    EXPECT_EQ(e.Value5, 5);
    EXPECT_EQ(e.Value6, 6);
    EXPECT_TRUE(module24->IsLoaded());
    EXPECT_EQ(module24->GetEntryAt(1), nullptr);
}

// A new entry's whole byte is compared with the halved keys already stored. Byte 6 goes after a
// stored 5, although its own key becomes 3, so the result depends on the order of arrival. When an
// id comes again, its old entry goes first: byte 30 is then compared with entry 2's stored key 10
// and lands behind it.
TEST_F(Module24ControllerTest, EntriesArePlacedByLeadKeyElseByTheUnhalvedByte) {
    struct TCase {
        const char* what;
        std::vector<TWireEntry> entries;
        std::vector<std::int32_t> order;
    } cases[] = {
        // Stored order key 5 (byte 10): byte 4 goes before it, byte 6 after.
        {"byte below the stored key", {{.id = 1, .orderByte = 10}, {.id = 2, .orderByte = 4}}, {2, 1}},
        {"byte above the stored key", {{.id = 1, .orderByte = 10}, {.id = 2, .orderByte = 6}}, {1, 2}},
        {"a lead key goes first", {{.id = 1, .orderByte = 2, .leadKey = 1.0}, {.id = 2, .orderByte = 200, .leadKey = 3.0}}, {2, 1}},
        {"an equal lead key goes before", {{.id = 1, .leadKey = 3.0}, {.id = 2, .orderByte = 100, .leadKey = 3.0}}, {2, 1}},
        {"no lead key after a lead key", {{.id = 1, .orderByte = 100, .leadKey = 2.0}, {.id = 2, .orderByte = 0}}, {2, 1}},
        {"the same id replaces", {{.id = 1, .orderByte = 10}, {.id = 2, .orderByte = 20}, {.id = 1, .orderByte = 30}}, {2, 1}},
    };
    for (const TCase& c : cases) {
        Deliver(Message(1, c.entries));
        // The case of an entry without a lead key shows that such an entry is placed by its byte
        // alone: 0 is below the stored 50, so it goes in front of an entry that has a lead key.
        EXPECT_EQ(Ids(module24->GetContacts()), c.order) << c.what;
    }
}

TEST_F(Module24ControllerTest, ALeadKeyPastAFloatsRangeIsItsLargestAndNotANumberIsNone) {
    std::int32_t id = 0;
    for (const auto& c : testing_support::kWireDoubleCases) {
        SCOPED_TRACE(c.wire);
        // Each case uses a new id, so the lookup below cannot return the entry of an earlier case.
        Deliver(Message(1, {{.id = ++id, .leadKey = c.wire}}));
        const CModule24Entry* e = module24->FindEntry(id);
        ASSERT_NE(e, nullptr);
        // The comparison is exact, without a tolerance, because the limit value itself is expected
        // and not something close to it.
        EXPECT_EQ(e->LeadKey, c.kept);
    }
}

TEST_F(Module24ControllerTest, ARenamedContactShowsBothNamesAndAContactTakesItsRequestAlong) {
    // Player 7 is in both lists and 8 only among the requests. The request list is taken as sent,
    // so it counts 2 even though 7 is already a contact.
    Deliver({Message(1, {{.id = 7, .name = "Old"}}), Message(2, {{.id = 7, .name = "Old"}, {.id = 8, .name = "Cy"}})});
    ASSERT_EQ(module24->GetRequestCount(), 2);
    // Command 16 brings a single contact. As id 7 is known under another name, the entry is
    // renamed in place with a tip, and the open request from 7 goes away.
    Deliver(Message(16, {{.id = 7, .name = "New"}}));
    EXPECT_EQ(TipsWith("Old is now New").size(), 1u);
    EXPECT_EQ(Ids(module24->GetRequests()), (std::vector<std::int32_t>{8}));
    EXPECT_EQ(module24->GetEntryAt(0)->GetName(), "New");
}

TEST_F(Module24ControllerTest, ACutRecordEndsTheListAndKeepsTheRecordsBeforeIt) {
    std::string m = Message(1, {{.id = 1, .name = "A"}, {.id = 2, .name = "B"}});
    // Ten bytes off the end leave the first record whole and the second one short.
    m.resize(m.size() - 10);
    Deliver(m);
    EXPECT_EQ(Ids(module24->GetContacts()), (std::vector<std::int32_t>{1}));
    EXPECT_TRUE(HasLine("error"));
    // A damaged list still counts as received, so whatever waits for the first list is not held
    // up.
    EXPECT_TRUE(module24->IsLoaded());
}

// For the same owner the count is the saved unseen plus the change in requests, held at 0 or more:
// 2 + (4 - 5) = 1, and 0 + (2 - 5) becomes 0. For another owner it starts at 0.
TEST_F(Module24ControllerTest, TheUnseenCountFollowsTheSavedCountsOfTheSamePlayer) {
    struct TCase {
        const char* what;
        std::int32_t owner;
        std::int32_t savedUnseen;
        std::int32_t savedRequests;
        std::int32_t requestsNow;
        std::int32_t unseen;
    } cases[] = {
        {"two unseen, one request gone", kLocalId, 2, 5, 4, 1},
        {"never below 0", kLocalId, 0, 5, 2, 0},
        {"new requests add", kLocalId, 1, 2, 4, 3},
        {"another player's counts", kLocalId + 1, 2, 0, 4, 0},
    };
    // The window is there before the lists arrive, because the badge is checked right after each
    // delivery.
    auto* window = AddWindow<CModule24Window>();
    for (const TCase& c : cases) {
        // Every delivery writes the counts back to the device, so the previous case's values are
        // cleared before new ones are set.
        engine::PlayerPrefs::DeleteAll();
        engine::PlayerPrefs::SetInt(std::string(C::kOwnerKey) + std::to_string(kLocalId), c.owner);
        engine::PlayerPrefs::SetInt(C::kUnseenKey, c.savedUnseen);
        engine::PlayerPrefs::SetInt(C::kRequestCountKey, c.savedRequests);
        std::vector<TWireEntry> requests;
        for (std::int32_t i = 0; i < c.requestsNow; ++i) requests.push_back({.id = 100 + i, .name = "R" + std::to_string(i)});
        // The count is worked out from the saved values, not from what the controller still holds.
        // The third case gives 1 + (4 - 2) = 3; continuing from the second case's 0 unseen and 2
        // requests would give 2.
        Deliver(Message(2, requests));
        EXPECT_EQ(module24->GetUnseenCount(), c.unseen) << c.what;
        EXPECT_EQ(window->GetRequestBadge(), c.unseen) << c.what;
        // Saved for the next start: the owner, the count and the request count.
        EXPECT_EQ(engine::PlayerPrefs::GetInt(std::string(C::kOwnerKey) + std::to_string(kLocalId)), kLocalId) << c.what;
        EXPECT_EQ(engine::PlayerPrefs::GetInt(C::kUnseenKey), c.unseen) << c.what;
        EXPECT_EQ(engine::PlayerPrefs::GetInt(C::kRequestCountKey), c.requestsNow) << c.what;
    }
    EXPECT_TRUE(module24->HasUnseen() == (module24->GetUnseenCount() > 0));
}

TEST_F(Module24ControllerTest, TheRequestsShareOneRateLimit) {
    EXPECT_EQ(module24->SendCmd4(0x01020304), 1);
    // The refused call must leave no message behind; the list at the end of the test holds three
    // messages for six calls.
    EXPECT_EQ(module24->SendCmd4(99), 0) << "within 2 s";
    EXPECT_EQ(TipsWith("Too soon").size(), 1u);
    Seconds(1.5);
    // Both commands measure from the same last request but with different waits. After 1.5 s
    // command 4 would still be too early, while command 13 needs 1 s.
    EXPECT_EQ(module24->SendCmd13(), 1) << "1.5 s after a sent 24/4";
    EXPECT_EQ(module24->SendCmd13(), 0) << "within 1 s";
    EXPECT_EQ(TipsWith("Wait").size(), 1u);
    Seconds(2.1);
    // The refusal of the own id does not start the limit again, or the valid call right after it
    // would fail.
    EXPECT_EQ(module24->SendCmd4(kLocalId), 0) << "the player's own id";
    EXPECT_EQ(module24->SendCmd4(99), 1);
    ASSERT_TRUE(SentCount(24, 3));
    // The id 0x01020304 has four different bytes, so a wrong byte order would show in the
    // comparison.
    EXPECT_EQ(Sent(24), (std::vector<std::string>{Request(4, 0, 0x01020304), {24, 13}, Request(4, 0, 99)}));
}

TEST_F(Module24ControllerTest, AcceptingIsRefusedAtExactlyThirtyContactsAndForAFullOtherList) {
    std::vector<TWireEntry> contacts;
    for (std::int32_t i = 1; i <= 30; ++i) contacts.push_back({.id = i, .name = "C" + std::to_string(i)});
    Deliver({Message(1, contacts),
             Message(2, {{.ref = 9, .id = 200, .name = "R", .contactCount = 3}, {.ref = 9, .id = 201, .name = "S", .contactCount = 30}})});
    EXPECT_EQ(module24->AcceptRequest(0), 0);
    EXPECT_EQ(TipsWith("Full").size(), 1u);
    // The player's own list is still at 30 here, yet the tip is about the other side's list, so a
    // full requester is reported as such even then.
    EXPECT_EQ(module24->AcceptRequest(1), 0);
    EXPECT_EQ(TipsWith("Their list is full").size(), 1u);
    EXPECT_EQ(module24->AcceptRequest(2), 0) << "no such request";

    // 31 contacts pass the count check; accept-all keeps the full one.
    contacts.push_back({.id = 31, .name = "C31"});
    // The check is for exactly 30, so a longer list sent by the server passes and the accept goes
    // through.
    Deliver(Message(1, contacts));
    EXPECT_EQ(module24->AcceptRequest(0), 1);
    EXPECT_EQ(Ids(module24->GetRequests()), (std::vector<std::int32_t>{201}));
    Deliver(Message(2, {{.id = 202, .name = "T", .contactCount = 29}, {.id = 201, .name = "S", .contactCount = 30}}));
    // The requester with 29 contacts is accepted and the one with 30 stays in the list. The
    // message carries no ids: it is just 24 and 14.
    module24->AcceptAllRequests();
    EXPECT_EQ(Ids(module24->GetRequests()), (std::vector<std::int32_t>{201}));
    EXPECT_EQ(module24->GetUnseenCount(), 0);
    ASSERT_TRUE(SentCount(24, 2));
    // The two accepts follow each other without any wait and both go out.
    EXPECT_EQ(Sent(24), (std::vector<std::string>{Request(5, 9, 200), {24, 14}}));
}

TEST_F(Module24ControllerTest, SearchingChecksTheNameFirst) {
    auto* window = AddWindow<CModule24Window>();
    // The window's search field, which the search reads.
    engine::GameObject* panel = engine::GameObject::Create("SearchPanel");
    // The search finds its field by these object names below the window's root, so they have to
    // match the path the window looks up.
    panel->transform()->SetParent(window->GetRoot()->transform(), false);
    engine::GameObject* field = engine::GameObject::Create("SearchInput");
    field->transform()->SetParent(panel->transform(), false);
    auto* input = field->AddComponent<UIInput>();
    Deliver(Message(1, {{.id = 3, .name = "Known"}}));
    struct TCase {
        const char* name;
        // The longest name allowed is 14 letters. This list holds one of 15, and the name of 14 is
        // sent further down.
        const char* tip;
    } cases[] = {{"Ada", "Yourself"}, {"abcdefghijklmno", "Too long"}};
    for (const TCase& c : cases) {
        input->set_text(c.name);
        module24->SearchByName();
        EXPECT_EQ(TipsWith(c.tip).size(), 1u) << c.name;
    }
    input->set_text("Known");
    // A name already among the contacts is answered from the list, so nothing goes to the server.
    // That is why one message is expected at the end and not two.
    module24->SearchByName();
    EXPECT_EQ(module24->GetCurrentEntry().GetId(), 3);
    input->set_text("abcdefghijklmn");
    module24->SearchByName();
    ASSERT_TRUE(SentCount(24, 1));
    // The body is the length as one byte, then the letters without an ending zero.
    EXPECT_EQ(Sent(24)[0], std::string({24, 7, 14}) + "abcdefghijklmn");
}

TEST_F(Module24ControllerTest, RemovingIsRefusedAboveTheLockValueUnlessDebugging) {
    Deliver(Message(1, {{.ref = 4, .id = 3, .name = "Known"}}));
    Session().SetModule24FlagB(3);
    EXPECT_EQ(module24->RemoveContact(0), 0);
    EXPECT_EQ(TipsWith("Locked").size(), 1u);
    AppGlobals::SetDebugFlag(1);
    EXPECT_EQ(module24->RemoveContact(0), 1);
    // The flag is global and outlives the test, so it is put back straight after the one call that
    // needs it and before an ASSERT could end the test early.
    AppGlobals::SetDebugFlag(0);
    EXPECT_EQ(module24->GetEntryCount(), 0);
    EXPECT_EQ(TipsWith("Removed Known.").size(), 1u);
    ASSERT_TRUE(SentCount(24, 1));
    // The request names the removed contact by its ref 4 and id 3, which have to be read before
    // the entry leaves the list.
    EXPECT_EQ(Sent(24)[0], Request(3, 4, 3));
}

TEST_F(Module24ControllerTest, ACandidateWithoutRefIsDroppedAndNothingSent) {
    Deliver(Message(13, {{.ref = 0, .id = 5, .name = "X"}, {.ref = 6, .id = 7, .name = "Y"}}));
    // The call fails but still takes the entry out, so candidate 7 moves up to index 0 and the
    // same index is used again below.
    EXPECT_EQ(module24->RequestCandidate(0), 0);
    EXPECT_EQ(module24->GetSecondListCount(), 1);
    // More than 2 s pass, so the shared limit cannot be what decides the second call.
    Seconds(2.1);
    EXPECT_EQ(module24->RequestCandidate(0), 1);
    ASSERT_TRUE(SentCount(24, 1));
    EXPECT_EQ(Sent(24)[0], Request(4, 6, 7));
}

TEST_F(Module24ControllerTest, Command8ShowsItsTipOnlyFor1) {
    Deliver({{24, 8, 0}, {24, 8, 2}});
    EXPECT_TRUE(TipsWith("Eight").empty());
    // A single message is written as a std::string, whereas the braces above hold a list of two
    // messages.
    Deliver(std::string{24, 8, 1});
    EXPECT_EQ(TipsWith("Eight").size(), 1u);
    // Where 24/9 goes: tests/screens/ranking and the group detail window's tests.
}

TEST_F(Module24ControllerTest, TheNoteStoreKeepsOneOpenRecordPerItem) {
    Deliver(Message(1, {{.id = 12, .name = "Bo"}}));
    CModule40Entry first;
    first.SetValue(12);
    first.SetFirstText("Bo");
    first.SetSecondText("one");
    CModule40Entry second = first;
    second.SetSecondText("two");
    // This copy has the same value and name but a state of 1, and recording it must not touch the
    // open record: the text stays "two" and the store keeps one record.
    CModule40Entry flagged = first;
    flagged.SetState(1);
    flagged.SetSecondText("flagged");
    module24->RecordEntry(&first);
    module24->RecordEntry(&second);
    module24->RecordEntry(&flagged);
    EXPECT_EQ(module24->FindSecondText(12, "Bo"), "two");
    EXPECT_EQ(module24->FindSecondText(12, ""), "");
    EXPECT_EQ(module24->GetNoteStore().GetList()->size(), 1u);
    // The first record is found although its second text "one" was replaced by "two", so records
    // are matched by value and first text. Changing the first text below breaks the match.
    EXPECT_TRUE(module24->HasEntry(&first));
    first.SetFirstText("Other");
    EXPECT_FALSE(module24->HasEntry(&first));
}

TEST_F(Module24ControllerTest, ARequestForAPlayerAlreadyAContactIsRefused) {
    Deliver(Message(1, {{.id = 3, .name = "Known"}}));
    EXPECT_NE(module24->FindEntry(3), nullptr);
    EXPECT_EQ(module24->FindEntry(0), nullptr);
    // The refusal comes from the contact check and not from the limit, as SetUp() has already let
    // enough time pass.
    EXPECT_EQ(module24->SendCmd4(3), 0);
    EXPECT_EQ(TipsWith("Already").size(), 1u);
}

TEST_F(Module24ControllerTest, AResetEmptiesEverything) {
    Deliver({Message(1, {{.id = 3, .name = "K"}}), Message(2, {{.id = 4, .name = "R"}}), Message(13, {{.id = 5, .name = "C"}})});
    // A count other than 0 is set first, so the 0 after the reset is known to come from the reset.
    module24->SetUnseenCount(2);
    mc->ResetGame(0);
    // None of the counts can be negative, so a sum of 0 means that all three lists are empty.
    EXPECT_EQ(module24->GetEntryCount() + module24->GetRequestCount() + module24->GetSecondListCount(), 0);
    EXPECT_EQ(module24->GetUnseenCount(), 0);
    EXPECT_FALSE(module24->IsLoaded());
}

}  // namespace module24_controller_test
