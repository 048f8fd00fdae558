/*
 * Runs event actions by number and checks both the answer and what changed in the parts behind
 * them. An action gets a filled TEventContent and a branch code, and answers 1 when the chain
 * simply goes on and -1 otherwise. The first test drives a table of cases over one shared world,
 * so later rows build on what earlier rows left behind. The other tests take single actions
 * through their edge cases: slot lists, tips, web addresses, movies and object deactivation.
 * Opened addresses and played movies are recorded through static engine hooks, which the fixture
 * resets around each test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "EventHandlersFixture.h"
#include "battle/CMarkerLayer.h"
#include "engine/objects/Transform.h"
#include "engine/platform/Application.h"
#include "engine/platform/Handheld.h"
#include "events/CEventRunner.h"
#include "net/CRequestThrottle.h"
#include "player/CItemMarkLists.h"
#include "ui/CSpriteAnimRegistry.h"
#include "ui/CSpriteFrameAnim.h"
#include "screens/inventory/CPromptPopup.h"

namespace {

// Adds to the shared handler fixture a recorder for opened addresses and a clean list of played
// movies.
class EventActionsTest : public EventHandlersFixture {
protected:
    // The base set-up comes first because it builds the world that the tests use. The movie list
    // is static, so it is emptied here: tests read playedMovies()[0] and would otherwise see a
    // movie of an earlier test.
    void SetUp() override {
        EventHandlersFixture::SetUp();
        // The handler captures this and outlives the set-up, so it must be taken out again before
        // the fixture object is gone; the destructor does that.
        engine::Application::SetOpenURLHandler([this](const std::string& url) { opened.push_back(url); });
        engine::Handheld::ClearPlayedMovies();
    }
    // Runs while the opened list still exists, since members are destroyed after the destructor's
    // body. Replacing the handler here means no later OpenURL call can reach a dead fixture
    // through the captured pointer.
    ~EventActionsTest() override {
        engine::Application::SetOpenURLHandler({});
        engine::Handheld::ClearPlayedMovies();
    }

    // Uses EXPECT because gtest's ASSERT macros return without a value and so cannot stand in a
    // function that returns a pointer. The conditional on the next check keeps a missing layer
    // from being dereferenced here; it counts as two failures instead.
    CMarkerLayer* Markers() {
        CMarkerLayer* layer = hub->GetMarkerLayer();
        EXPECT_NE(layer, nullptr);
        EXPECT_NE(layer ? layer->GetTemplate() : nullptr, nullptr);
        return layer;
    }

    // Addresses that reached the platform handler, in call order.
    std::vector<std::string> opened;
};

// One row per action: the event's fields, the branch code, the result and
// what the action must have done.
TEST_F(EventActionsTest, ActionsReachTheirPartsAndAnswerWhetherTheChainGoesOn) {
    using Setup = std::function<void(TEventContent&)>;
    using Check = std::function<void()>;
    // One row of the table. The setup edits the event before the action runs and the check runs
    // after it. An ASSERT inside a check leaves only that lambda, so the remaining rows still run
    // after a fatal failure.
    struct Case {
        const char* what;
        std::int32_t number;
        Setup setup;
        std::int32_t branch;
        std::int32_t result;
        Check check;
    };
    // The order of these rows matters, because they share one world. The marker m6 of the prefab
    // row is still there when m2 is removed, the door added by action 213 is the one changed by
    // 218 and hidden by 219, and the removal rows need the rows that placed their object. A new
    // row must not disturb the counts expected further down.
    const Case cases[] = {
        {"window W1 takes its value", 1,
         [](TEventContent& e) {
             e.Text1 = CMessageHandlerTable::kWindowW1;
             e.ParamB = 9;
         },
         1, 1, [&] { EXPECT_EQ(module27->GetValue(), 9); }},
        {"window W2 takes the follow-up and hands the chain on", 1,
         [](TEventContent& e) {
             // The window keeps the follow-up as its pending token, so the answer is -1 and event
             // 321 is left to the window.
             e.Text1 = CMessageHandlerTable::kWindowW2;
             e.Next1 = 321;
         },
         1, -1, [&] { EXPECT_EQ(module91->GetPendingToken(), 321); }},
        {"module 14 main page", 5, [](TEventContent&) {}, 1, 1, [&] { EXPECT_TRUE(module14->IsOpenDelay()) << "opened for the event: input waits a second"; }},
        {"prefab row with a marker command", 92,
         [](TEventContent& e) {
             // ParamC picks the row, and the position is halved as for markers: 30 and -10 arrive
             // as 15 and -5. Text4 carries a marker command of its own, which is why a marker m6
             // exists afterwards.
             e.ParamC = 4;
             e.ParamD = 30;
             e.ParamE = -10;
             e.Text2 = CMessageHandlerTable::kKeyword4;
             e.Text3 = "tower";
             e.Text4 = "m6;2;10;20";
         },
         1, 1,
         [&] {
             // The count is asserted first, so that the later row with a missing prefab can show
             // that it is still 1.
             ASSERT_EQ(spawner->Count(), 1u);
             const CPrefabSpawnEntry* s = spawner->GetOrCreate("model_0", false);
             ASSERT_NE(s, nullptr);
             EXPECT_EQ(s->ChildName, "tower");
             EXPECT_TRUE(s->Flip);
             EXPECT_TRUE(s->Visible);
             EXPECT_FLOAT_EQ(s->X, 15.0f);
             EXPECT_FLOAT_EQ(s->Y, -5.0f);
             EXPECT_NE(Markers()->GetMarker("m6"), nullptr);
         }},
        {"prefab row missing from table 02", 92, [](TEventContent& e) { e.ParamC = 3; }, 1, 1,
         [&] { EXPECT_EQ(spawner->Count(), 1u) << "nothing spawned"; }},
        {"plain prefab", 93, [](TEventContent& e) { e.ParamC = 1; }, 1, 1,
         [&] {
             // The plain prefab is found under the same key, model_0, as the one before it. Its
             // fields are set afresh: X goes from 15 back to 0, and Flip and Visible go from true
             // to false.
             const CPrefabSpawnEntry* s = spawner->GetOrCreate("model_0", false);
             ASSERT_NE(s, nullptr);
             EXPECT_FALSE(s->Visible);
             EXPECT_FALSE(s->Flip);
             EXPECT_FLOAT_EQ(s->X, 0.0f);
         }},
        {"dialogue line and its token", 8,
         [](TEventContent& e) {
             e.ParamC = 65540;  // taken as 16 bits: speaker 4
             e.ParamD = 10;
             e.Next1 = 4;
         },
         1, -1,
         [&] {
             // ParamD 10 selects the line and the player's name is filled in, giving "Welcome,
             // Hero!". The speaker's name comes from ParamC.
             ASSERT_NE(dialogue->GetSpeakerLabel(), nullptr);
             EXPECT_EQ(dialogue->GetSpeakerLabel()->text(), "Tower");
             EXPECT_EQ(dialogue->GetLineLabel()->text(), "Welcome, Hero!");
             EXPECT_EQ(dialogue->GetVoiceName(), "voice_10");
             EXPECT_EQ(dialogue->GetPendingToken(), 4) << "set after the hub's reset";
         }},
        {"the choice window takes the choice", 9,
         [](TEventContent& e) {
             e.ParamC = 11;
             e.ParamD = 4321;
         },
         1, -1,
         [&] {
             // ParamC 11 selects the text and ParamD becomes the event of choice 1. Unlike the
             // dialogue line, the choice text is expected with its {name} mark left in place.
             EXPECT_EQ(notices->GetChoiceEvent(1), 4321);
             EXPECT_EQ(notices->GetLine(1)->text(), "Your bag is full, {name}.");
         }},
        {"place a marker at half the position", 81,
         [](TEventContent& e) {
             e.Text2 = "m1";
             e.ParamC = 3;
             e.ParamD = 40;
             e.ParamE = -20;
         },
         1, 1,
         [&] {
             // 40 and -20 are halved to 20 and -10, and the marker sits at depth -1. The pointer
             // is asserted before its transform is read.
             ASSERT_NE(Markers()->GetMarker("m1"), nullptr);
             EXPECT_EQ(Markers()->GetMarker("m1")->transform()->localPosition(), engine::Vector3(20, -10, -1));
         }},
        {"kind 0 removes the marker", 83,
         [](TEventContent& e) {
             // Relies on the row above having placed m1. The name selects the marker and ParamC 0
             // turns the placing into a removal.
             e.Text2 = "m1";
             e.ParamC = 0;
         },
         1, 1, [&] { EXPECT_EQ(Markers()->GetMarker("m1"), nullptr); }},
        {"marker command of Text4", 84, [](TEventContent& e) { e.Text4 = "m2;1"; }, 1, 1,
         [&] { EXPECT_NE(Markers()->GetMarker("m2"), nullptr); }},
        {"a none Text4 is no command", 84, [](TEventContent& e) { e.Text4 = "none"; }, 1, 1,
         [&] { EXPECT_EQ(Markers()->GetMarkerCount(), 2u); }},
        {"remove one marker by name", 82, [](TEventContent& e) { e.Text2 = "m2"; }, 1, 1,
         [&] {
             // Removing by name must leave other markers alone. Two were left before this row, m6
             // from the prefab row and m2 from the Text4 command, since m1 was already removed;
             // the next row then clears the last one.
             EXPECT_EQ(Markers()->GetMarker("m2"), nullptr);
             EXPECT_NE(Markers()->GetMarker("m6"), nullptr);
         }},
        {"the none marker removes every marker", 82, [](TEventContent& e) { e.Text2 = "none"; }, 1, 1,
         [&] { EXPECT_EQ(Markers()->GetMarkerCount(), 0u); }},
        {"label", 85,
         [](TEventContent& e) {
             // The halving is a whole-number division here: ParamC 1 gives x 0 and ParamD 2 gives
             // y 1. ParamE is passed on unhalved as the id.
             e.Text2 = "score";
             e.ParamC = 1;
             e.ParamD = 2;
             e.ParamE = 3;
             e.Text3 = "x3";
         },
         1, 1,
         [&] {
             // No such prefab here: the marker waits for its bundle at the halved position.
             ASSERT_EQ(labels->GetPending().size(), 1u);
             // The waiting entry keeps everything needed to place the label later, including the
             // key from Text3.
             EXPECT_EQ(labels->GetPending()[0].name, "score");
             EXPECT_EQ(labels->GetPending()[0].x, 0);
             EXPECT_EQ(labels->GetPending()[0].y, 1);
             EXPECT_EQ(labels->GetPending()[0].id, 3);
             EXPECT_EQ(labels->GetPending()[0].key, "x3");
         }},
        {"hide labels of Text3", 86, [](TEventContent& e) { e.Text3 = "score"; }, 1, 1,
         [&] {
             // The label from the row above is still waiting for its prefab, so the list of placed
             // markers is empty while the pending list keeps its one entry.
             EXPECT_TRUE(labels->GetMarkers().empty());
             EXPECT_EQ(labels->GetPending().size(), 1u) << "a hide touches placed markers only";
         }},
        {"effect of the event: without the weather holder nothing starts", 211, [](TEventContent&) {}, 1, 1,
         [&] { EXPECT_EQ(effects->GetLastPreset(), nullptr); }},
        {"keyword 1 places the named prefab", 89,
         [](TEventContent& e) {
             e.Text3 = CMessageHandlerTable::kKeyword1;
             e.Text2 = "SparkleSpot";
         },
         1, 1,
         [&] {
             // The placed object is found under the prefab's own name, and its name must carry no
             // added suffix.
             ASSERT_NE(effects->GetPlaced("SparkleSpot"), nullptr);
             EXPECT_EQ(effects->GetPlaced("SparkleSpot")->name(), "SparkleSpot");
         }},
        {"keyword 2 removes it", 89,
         [](TEventContent& e) {
             e.Text3 = CMessageHandlerTable::kKeyword2;
             e.Text2 = "SparkleSpot";
         },
         1, 1, [&] { EXPECT_EQ(effects->GetPlaced("SparkleSpot"), nullptr); }},
        {"keywords compare as written", 89,
         [](TEventContent& e) {
             // The row above removed SparkleSpot, so the placed count starts at 0 and stays there
             // when the keyword is not recognised. The action still answers 1.
             e.Text3 = "ON";
             e.Text2 = "SparkleSpot";
         },
         1, 1, [&] { EXPECT_EQ(effects->GetPlacedCount(), 0u); }},
        {"model", 212, [](TEventContent& e) { e.Text1 = "dragon"; }, 1, -1,
         [&] { EXPECT_TRUE(models->HasEntry("dragon")); }},
        {"remove model", 90, [](TEventContent& e) { e.Text1 = "dragon"; }, 1, 1,
         [&] { EXPECT_FALSE(models->HasEntry("dragon")); }},
        {"named object added with mode 4", 213, [](TEventContent& e) { e.Text1 = "door"; }, 1, -1,
         [&] {
             // Asserted because the next line reads through the pointer. The rows for actions 218
             // and 219 work on this same door.
             ASSERT_NE(named->Find("door"), nullptr);
             EXPECT_EQ(named->Find("door")->mode, 4);
             EXPECT_TRUE(named->GetObjectSoundName().empty()) << "no object sound for a new object";
         }},
        {"named object changed with mode 1 takes Next1", 218,
         [](TEventContent& e) {
             e.Text1 = "door";
             e.Text2 = "frame";
             e.Next1 = 55;
         },
         1, -1,
         [&] {
             // The sound name is built from both texts, door and frame, and is set at once
             // although the change of mode is held back. Next1 becomes the pending token, hence
             // the answer -1.
             EXPECT_EQ(named->Find("door")->mode, 4) << "its prefab is still loading: the change waits";
             EXPECT_EQ(named->GetObjectSoundName(), "obj_door_frame");
             EXPECT_EQ(named->GetPendingToken(), 55);
         }},
        {"hide a held named object", 219, [](TEventContent& e) { e.Text1 = "door"; }, 1, 1,
         [&] { EXPECT_FALSE(named->Find("door")->visible); }},
        {"named object mode 8", 43, [](TEventContent& e) { e.Text1 = "gate"; }, 1, -1,
         [&] { EXPECT_EQ(named->Find("gate")->mode, 8); }},
        {"screen effect mode 4 with the branch's successor", 214,
         [](TEventContent& e) {
             // The two successors differ so that the check can tell which one was taken: branch 2
             // takes Next2, which is 6. The next case passes branch 3 and ends with Next1, 71.
             e.Next1 = 5;
             e.Next2 = 6;
         },
         2, -1,
         [&] {
             EXPECT_EQ(screenEffects->GetPendingToken(), 6);
             EXPECT_TRUE(screenEffects->GetState());
         }},
        {"screen effect with the branch's successor", 41,
         [](TEventContent& e) {
             e.Text1 = "flash";
             e.Next1 = 71;
         },
         3, -1,
         [&] {
             EXPECT_EQ(screenEffects->GetPendingToken(), 71) << "the picture's bundle is asked for";
         }},
        {"mini-game by number", 215,
         [](TEventContent& e) {
             // The game number arrives as text and is parsed. Next1 becomes the code the game
             // reports when it is done, so the chain waits with -1.
             e.Text1 = "4";
             e.Next1 = 90;
         },
         1, -1,
         [&] {
             // These are EXPECT checks so that the Reset below is reached even when one fails; a
             // game left open would spoil the next case as well.
             EXPECT_EQ(games->GetKind(), 4);
             EXPECT_EQ(games->GetReportCode(), 90);
             EXPECT_NE(games->GetGame(), nullptr) << "kind 4's game from the sample content";
             // Ended, so that the next case's opening is not refused as busy.
             games->Reset();
         }},
        {"a game number not all digits is 0", 215, [](TEventContent& e) { e.Text1 = "4a"; }, 1, -1,
         [&] { EXPECT_FALSE(LinesWith(std::string(CMiniGamePanel::kNoKindLine) + "0").empty()); }},
        {"animation host shows and waits with keyword 3", 217,
         [](TEventContent& e) {
             // With keyword 3 the host takes Next1 as its report id and the action answers -1.
             // Without it, as in the next case, the animation is still shown but the action
             // answers 1.
             e.Text1 = "fanfare";
             e.Text2 = CMessageHandlerTable::kKeyword3;
             e.Next1 = 66;
         },
         1, -1,
         [&] {
             EXPECT_TRUE(animations->Contains("fanfare"));
             EXPECT_EQ(animations->CachedCount(), 1u);
             EXPECT_EQ(animations->GetReportId(), 66);
         }},
        {"animation host without keyword 3 goes on", 217, [](TEventContent& e) { e.Text1 = "confetti"; }, 1, 1,
         [&] {
             // The count is 2 because fanfare from the row above is still cached beside confetti.
             EXPECT_TRUE(animations->Contains("confetti"));
             EXPECT_EQ(animations->CachedCount(), 2u);
         }},
    };
    // Counts up before use, so the first event is 501 and no two rows share an id.
    std::int32_t id = 500;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.what) + " / action " + std::to_string(c.number));
        // A fresh event for each row keeps the fields of one case out of the next; only the world
        // behind the event carries over.
        TEventContent e;
        e.Id = ++id;
        c.setup(e);
        EXPECT_EQ(Action(c.number, e, c.branch), c.result);
        c.check();
    }
}

// The registry of sprite animations is asked before the animation host. A name found there plays
// on its own component, the host caches nothing, and the answer is 1 even though keyword 3 would
// make the host wait with -1.
TEST_F(EventActionsTest, ARegisteredSpriteAnimationPlaysEvenWithKeyword3) {
    engine::GameObject* go = engine::GameObject::Create("Sparkle");
    auto* anim = go->AddComponent<CSpriteFrameAnim>();
    table->GetSpriteAnimRegistry().Register("Sparkle", anim);
    TEventContent e;
    e.Text1 = "Sparkle";
    e.Text2 = CMessageHandlerTable::kKeyword3;
    e.ParamA = 2;
    EXPECT_EQ(Action(217, e), 1);
    EXPECT_TRUE(anim->IsPlaying());
    EXPECT_EQ(animations->CachedCount(), 0u);
}

// Follows a list number from Text1 to the places that keep it: the handler table, the mark lists
// and the slot list itself. It also checks that opening the list and pressing its go button each
// put the request throttle back to mode 0.
TEST_F(EventActionsTest, TheSlotListActionNotesTheListAndFailsOnANonNumber) {
    CRequestThrottle* throttle = hub->GetRequestThrottle();
    ASSERT_NE(throttle, nullptr);
    // Mode 2 is switched on first, so that the 0 read after the action shows a change and not the
    // starting state.
    throttle->ToggleMode(2);
    TEventContent e;
    e.Text1 = "12";
    EXPECT_EQ(Action(4, e), -1);
    EXPECT_EQ(table->GetPendingListId(), 12);
    EXPECT_EQ(hub->GetItemMarkLists()->GetPendingList(), 12);
    EXPECT_EQ(slotList->GetRequestId(), 12);
    EXPECT_EQ(slotList->GetOpenMode(), 0) << "an event request";
    EXPECT_TRUE(slotList->IsEventPending());
    EXPECT_EQ(throttle->GetMode(), 0) << "mode 2 ends with the list";
    throttle->ToggleMode(1);
    // An empty std::function throws when called, so the callback is asserted before it is invoked.
    ASSERT_TRUE(slotList->onGo);
    slotList->onGo();
    EXPECT_EQ(throttle->GetMode(), 0) << "the go button ends the mode";

    // Too big for 16 bits: the default list is noted and opened.
    e.Text1 = "70000";
    EXPECT_EQ(Action(4, e), -1);
    // The number is not wrapped: cutting 70000 to 16 bits would give 4464 (70000 - 65536). This
    // differs from the dialogue action, which does take 65540 as 4.
    EXPECT_EQ(table->GetPendingListId(), CMessageHandlerTable::kDefaultSlotList);
    EXPECT_EQ(slotList->GetRequestId(), CMessageHandlerTable::kDefaultSlotList);

    e.Text1 = "list";
    // Text that is not a number at all is treated differently from a number out of range: the
    // parse error reaches the caller, and the pending list still reads as the default noted just
    // before.
    EXPECT_THROW(Action(4, e), engine::FormatError);
    EXPECT_EQ(table->GetPendingListId(), CMessageHandlerTable::kDefaultSlotList);
}

// The notice opens when the tip's text contains the loaded bag-full text. The text is found by its
// id and not fixed in the code, so the cases vary both the text and the tip row.
TEST_F(EventActionsTest, TheBagFullNoticeNeedsTheBagFullTextInTheTip) {
    struct Case {
        const char* bagFullText;
        std::int32_t row;  // of table 05
        bool notice;
    };
    const Case cases[] = {
        {"bag is full", 11, true},   // "Your bag is full, {name}."
        {"bag is full", 10, false},  // "Welcome, {name}!"
        // An empty text is found in every text: it must not raise the notice.
        {"", 10, false},
        {"", 11, false},
        {"bag is full", 12, false},  // an empty tip
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.bagFullText) + " / row " + std::to_string(c.row));
        LoadTexts({{CMessageHandlerTable::kBagFullTextId, c.bagFullText}});
        CPromptPopup* prompt = hub->GetPromptPopup();
        ASSERT_TRUE(prompt && prompt->GetRoot()) << "the hub's prompt popup";
        // The prompt is shared by all cases, so it is closed first; otherwise a notice raised by
        // one row would still be open in the next.
        prompt->Hide();
        TEventContent e;
        e.ParamC = c.row;
        EXPECT_EQ(Action(77, e), 1);
        EXPECT_EQ(prompt->IsOpen(), c.notice);
    }
    // With ParamC 99 the action must still answer 1, so a tip cannot stop the chain.
    TEventContent missing;
    missing.ParamC = 99;
    EXPECT_EQ(Action(77, missing), 1);
}

// Row 10 holds "Welcome, {name}!", and the tip shows it with the local player's name put in for
// the mark.
TEST_F(EventActionsTest, ATipNamesTheLocalPlayer) {
    TEventContent e;
    e.ParamC = 10;
    EXPECT_EQ(Action(77, e), 1);
    const std::vector<std::string> tips = Tips();
    ASSERT_FALSE(tips.empty());
    EXPECT_EQ(tips.back(), "Welcome, Hero!");
}

// Only http and https are accepted, in either case of letters, and a host must follow. Blanks and
// line breaks refuse the whole address, as does anything in front of the scheme.
TEST_F(EventActionsTest, OnlyWellFormedWebAddressesAreOpened) {
    const std::pair<const char*, bool> cases[] = {
        {"https://example.com/news?id=3", true},
        {"http://example.com", true},
        {"HTTPS://example.com/a", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://", false},
        {"https:///path", false},
        {"https://exa mple.com", false},
        {"https://example.com/\n--flag", false},
        {"-n https://example.com", false},
        {"", false},
        {"none", false},
    };
    for (const auto& [url, open] : cases) {
        SCOPED_TRACE(url);
        opened.clear();
        // Log lines pile up over the loop, so the count is taken before the action and compared
        // with the count after it: one more for a refused address, none for an opened one.
        const std::size_t warnings = LinesWith("address refused").size();
        TEventContent e;
        e.Text1 = url;
        // The answer is 1 for refused addresses too; the chain does not depend on the address.
        EXPECT_EQ(Action(216, e), 1);
        // An accepted address must reach the handler unchanged, so HTTPS keeps its capitals.
        EXPECT_EQ(opened, open ? std::vector<std::string>{url} : std::vector<std::string>{});
        EXPECT_EQ(LinesWith("address refused").size(), warnings + (open ? 0 : 1));
    }
}

TEST_F(EventActionsTest, AMovieNameMustBeAPlainFileNameOfTheMovieFolder) {
    std::vector<TEventContent> events(1);
    // The reporter refuses events that are not in the installed list, so event 88 must exist
    // before a movie can report it.
    events[0].Id = 88;
    manager->InstallEvents(1, &events);
    // A single dot inside a name is allowed, as in intro_2.v1, but two dots in a row are refused
    // anywhere, as in in..tro. Both kinds of slash, a colon, a line break, a lone dot and an empty
    // name are refused as well.
    const std::pair<const char*, bool> cases[] = {
        {"intro", true},   {"intro_2.v1", true}, {"../intro", false}, {"..", false},
        {"a/b", false},    {"a\\b", false},      {"/etc/x", false},   {"C:intro", false},
        {"", false},       {"in..tro", false},   {".", false},        {"bad\nname", false},
    };
    // A reference, not a copy, so its size follows the reports made during the loop.
    const auto& reported = manager->GetRunner()->GetReportedEvents();
    for (const auto& [name, played] : cases) {
        SCOPED_TRACE(name);
        engine::Handheld::ClearPlayedMovies();
        const std::size_t reports = reported.size();
        TEventContent e;
        e.Text1 = name;
        e.Next1 = 88;
        EXPECT_EQ(Action(221, e), -1);
        // A refused movie answers -1 like a played one, but nothing is played and Next1 is not
        // reported.
        if (!played) {
            EXPECT_TRUE(engine::Handheld::playedMovies().empty());
            EXPECT_EQ(reported.size(), reports) << "nothing to report";
            EXPECT_FALSE(LinesWith("movie name refused").empty());
            continue;
        }
        ASSERT_EQ(engine::Handheld::playedMovies().size(), 1u);
        // The path is the movie folder, a slash, the name as given and the suffix; the name itself
        // carries no folder or extension.
        EXPECT_EQ(engine::Handheld::playedMovies()[0].path,
                  std::string(CMessageHandlerTable::kMovieFolder) + "/" + name +
                      std::string(CMessageHandlerTable::kMovieSuffix));
        // The reporter carries on at once: the movie's next event is reported.
        ASSERT_EQ(reported.size(), reports + 1);
        EXPECT_EQ(reported.back(), 88);
    }
}

// Text2 selects the controls: keyword 2 hides them and keyword 1 lets any input cancel the movie.
TEST_F(EventActionsTest, AMovieTakesItsControlModeFromItsSecondText) {
    TEventContent e;
    e.Text1 = "outro";
    e.Text2 = CMessageHandlerTable::kKeyword2;
    EXPECT_EQ(Action(221, e), -1);
    ASSERT_EQ(engine::Handheld::playedMovies().size(), 1u);
    EXPECT_EQ(engine::Handheld::playedMovies()[0].controlMode, engine::FullScreenMovieControlMode::Hidden);
    EXPECT_EQ(engine::Handheld::playedMovies()[0].scalingMode, engine::FullScreenMovieScalingMode::AspectFit);

    e.Text2 = CMessageHandlerTable::kKeyword1;
    EXPECT_EQ(Action(221, e), -1);
    // The list is not cleared between the two actions, so the second movie is at index 1.
    EXPECT_EQ(engine::Handheld::playedMovies()[1].controlMode, engine::FullScreenMovieControlMode::CancelOnInput);
}

// A report succeeds only for an event the manager holds. Event 41 is installed and is reported; 42
// is not, so Report answers false, the list stays at one entry and a warning names the number.
TEST_F(EventActionsTest, TheResultReporterReportsACodeAsTheLocalPlayersEventToken) {
    std::vector<TEventContent> events(1);
    events[0].Id = 41;
    manager->InstallEvents(1, &events);
    EXPECT_TRUE(reporter->Report(41));
    ASSERT_EQ(manager->GetRunner()->GetReportedEvents().size(), 1u);
    EXPECT_EQ(manager->GetRunner()->GetReportedEvents().back(), 41);
    // An event the list does not hold is refused and named.
    EXPECT_FALSE(reporter->Report(42));
    EXPECT_EQ(manager->GetRunner()->GetReportedEvents().size(), 1u);
    EXPECT_FALSE(LinesWith(std::string(CEventRunner::kUnknownEventWarning) + "42").empty());
}

// Text3 names the object and Text4 the parent it must have. Both are trimmed, so "  Curtain "
// under " Stage " matches. An empty parent or "none" skips the parent check, while "Hall" leaves
// the object active.
TEST_F(EventActionsTest, DeactivatingAnObjectChecksItsParentUnlessNoneIsGiven) {
    engine::GameObject* parent = engine::GameObject::Create("Stage");
    engine::GameObject* child = engine::GameObject::Create("Curtain");
    child->transform()->SetParent(parent->transform(), false);
    struct Case {
        const char* name;
        const char* parentName;
        bool deactivated;
    };
    const Case cases[] = {
        {"Curtain", "Hall", false}, {"  Curtain ", " Stage ", true}, {"Curtain", "none", true},
        {"Curtain", "", true},      {"Missing", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + "|" + c.parentName);
        // Switched on again for each case, because an earlier case may have deactivated it.
        child->SetActive(true);
        TEventContent e;
        e.Text3 = c.name;
        e.Text4 = c.parentName;
        // The action answers 1 whether or not an object was found, as the Missing case shows.
        EXPECT_EQ(Action(87, e), 1);
        // activeSelf reads the child's own flag, so the state of its parent has no part in the
        // result.
        EXPECT_EQ(!child->activeSelf(), c.deactivated);
    }
}

// Guards the binding tables against two handlers claiming one number. The sizes are fixed here
// too, so adding or removing a binding means changing the 42 or 43.
TEST_F(EventActionsTest, EveryConditionAndActionHasItsOwnNumber) {
    std::vector<std::int32_t> conditions;
    for (const auto& row : CMessageHandlerTable::ConditionBindings()) conditions.push_back(row.number);
    std::vector<std::int32_t> actions;
    for (const auto& row : CMessageHandlerTable::ActionBindings()) actions.push_back(row.number);
    EXPECT_EQ(conditions.size(), 42u);
    EXPECT_EQ(actions.size(), 43u);
    // adjacent_find compares neighbours only, so the numbers must be sorted for equal ones to
    // meet. Reaching end() then means there are no duplicates.
    std::sort(conditions.begin(), conditions.end());
    std::sort(actions.begin(), actions.end());
    EXPECT_EQ(std::adjacent_find(conditions.begin(), conditions.end()), conditions.end());
    EXPECT_EQ(std::adjacent_find(actions.begin(), actions.end()), actions.end());
    // The numbers with fixed meanings carry handlers.
    for (std::int32_t n : {1, 2, 3, 52, 61, 62, 63, 70, 77, 81, 93, 211, 222})
        EXPECT_TRUE(manager->GetRunner()->GetActionHandlers()[static_cast<std::size_t>(n)]) << n;
    EXPECT_TRUE(manager->GetRunner()->GetConditionHandlers()[48]);
}

}  // namespace
