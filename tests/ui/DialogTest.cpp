/*
 * Exercises the message box and the confirm dialog: how a show sets text, buttons and depth, and
 * how a button report runs its callback or sends its message and closes the dialog. The fixture
 * makes the main controller and takes the message box from it, while tests of the confirm dialog
 * also make the hub that hands it out. The last test follows a purchase lock, which neither dialog
 * is given, through confirm, cancel and a balance change.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/CoreFixture.h"
#include "engine/objects/Transform.h"
#include "toolkit/UILabel.h"
#include "ui/CConfirmDialog.h"
#include "ui/CImageButton.h"
#include "ui/CMessageBox.h"
#include "player/CPlayerInfo.h"
#include "screens/shop/CModule27DetailWindow.h"

// Receives the dialogs' messages.
class DialogReceiver : public engine::MonoBehaviour {
    ENGINE_COMPONENT(DialogReceiver, engine::MonoBehaviour)
public:
    // Static, so a test can read it without the component; it outlives a test, which is why the
    // fixture's constructor clears it.
    static std::vector<std::string> got;
    void Agreed() { got.push_back("Agreed"); }
};
std::vector<std::string> DialogReceiver::got;
// The dialogs name the method by a string, so Agreed has to be registered to be found.
ENGINE_REGISTER(DialogReceiver, ENGINE_METHOD(Agreed));

namespace {

float X(CImageButton* b) { return b->transform()->localPosition().x; }
bool Active(CImageButton* b) { return b->gameObject()->activeSelf(); }

class DialogTest : public CoreFixture {
protected:
    DialogTest() {
        DialogReceiver::got.clear();
        mc = MakeMainController();
        box = mc->GetMessageBox();
    }
    engine::GameObject* AnchorAt(float z) {
        engine::GameObject* go = engine::GameObject::Create("Anchor");
        go->transform()->set_localPosition({0, 0, z});
        return go;
    }
    CMainController* mc = nullptr;
    CMessageBox* box = nullptr;
};

TEST_F(DialogTest, MessageBoxShowsThroughAppGlobalsAndConfirmRunsTheCallback) {
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->IsShown()) << "made hidden at wake-up";
    int confirmed = 0;
    // The call names no box, yet the one held by the main controller has to open.
    AppGlobals::ShowMessageBox(AnchorAt(10), "Retry?", [&] { ++confirmed; }, 1);
    EXPECT_TRUE(box->IsShown());
    EXPECT_EQ(box->GetTextLabel()->text(), "Retry?");
    // An anchor at z 10 gives this root z 0; the confirm dialog turns the same anchor into -5.
    EXPECT_FLOAT_EQ(box->GetRoot()->transform()->localPosition().z, 0.0f);
    EXPECT_EQ(X(box->GetConfirmButton()), 0.0f);
    EXPECT_FALSE(Active(box->GetCancelButton()));
    box->GetConfirmButton()->OnClick();
    EXPECT_EQ(confirmed, 1);
    EXPECT_FALSE(box->IsShown());
    // Closing puts the root back at its default depth, so the anchor's depth does not leak into
    // the next show.
    EXPECT_FLOAT_EQ(box->GetRoot()->transform()->localPosition().z, CMessageBox::kRootDepth);

    // Kind 0 shows both where they stand; kind 2 is no layout.
    box->Show(nullptr, "Both", nullptr, nullptr, 0);
    EXPECT_EQ(X(box->GetConfirmButton()), 0.0f);
    EXPECT_TRUE(Active(box->GetCancelButton()));
    // In the confirm dialog kind 2 is the cancel-only layout; here the cancel button stays as kind
    // 0 left it.
    box->Show(nullptr, "Same", nullptr, nullptr, 2);
    EXPECT_TRUE(Active(box->GetCancelButton()));
}

TEST_F(DialogTest, AMessageBoxWhoseRootWasDestroyedIsRebuiltOnTheNextShow) {
    // Immediate destruction takes the root away within this call, so the Show below meets a box
    // without one, with no frame in between.
    engine::Object::DestroyImmediate(box->GetRoot());
    box->Show(nullptr, "again", nullptr, nullptr, 1);
    ASSERT_NE(box->GetRoot(), nullptr);
    EXPECT_TRUE(box->IsShown());
    EXPECT_EQ(box->GetTextLabel()->text(), "again");
}

// A question asked from a button's own report stays open with its own
// callbacks, for either button of either dialog.
TEST_F(DialogTest, AQuestionAskedFromAReportStaysOpen) {
    CManagerHub* hub = MakeHub();
    CConfirmDialog* dialog = hub->GetConfirmDialog();
    ASSERT_NE(dialog, nullptr);
    for (bool confirm : {true, false}) {
        SCOPED_TRACE(confirm ? "confirm" : "cancel");
        int second = 0;
        // The second question opens while the first one's callback is still running. A box that
        // hid itself or dropped its callbacks after that call would lose the new question. Both of
        // its callbacks add to the same counter, so either button proves that the new ones ran.
        std::function<void()> ask = [&] { box->Show(nullptr, "second", [&] { ++second; }, [&] { ++second; }, 0); };
        // Only the button under test gets a callback; the other gets null.
        box->Show(nullptr, "first", confirm ? ask : nullptr, confirm ? nullptr : ask, 0);
        confirm ? box->OnOk() : box->OnCancel();
        EXPECT_TRUE(box->IsShown());
        EXPECT_EQ(box->GetTextLabel()->text(), "second");
        confirm ? box->OnOk() : box->OnCancel();
        // The first question's callback only asks and does not count, so the 1 comes from the
        // second question.
        EXPECT_EQ(second, 1);
        EXPECT_FALSE(box->IsShown());

        std::function<void()> askDialog = [&] { dialog->Show(nullptr, "second", [&] { ++second; }, [&] { ++second; }, 0); };
        dialog->Show(nullptr, "first", confirm ? askDialog : nullptr, confirm ? nullptr : askDialog, 0);
        confirm ? dialog->OnOk() : dialog->OnCancel();
        EXPECT_TRUE(dialog->IsShown());
        EXPECT_EQ(dialog->GetTextLabel()->text(), "second");
        confirm ? dialog->OnOk() : dialog->OnCancel();
        // The counter carries on from the message box half: 1 there plus 1 here.
        EXPECT_EQ(second, 2);
        EXPECT_FALSE(dialog->IsShown());
    }
}

TEST_F(DialogTest, ConfirmDialogLaysOutItsButtonsByKindAndStandsInFrontOfTheAnchor) {
    CConfirmDialog* dialog = MakeHub()->GetConfirmDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(dialog->IsShown());
    CImageButton* ok = dialog->GetConfirmButton();
    CImageButton* cancel = dialog->GetCancelButton();
    ASSERT_TRUE(ok && cancel);
    dialog->ShowWithNote(nullptr, "Sell?", "cannot be undone", nullptr, nullptr, 1);
    EXPECT_EQ(dialog->GetNoteLabel()->text(), "cannot be undone");
    EXPECT_EQ(X(ok), 0.0f);
    EXPECT_FALSE(Active(cancel));
    dialog->Show(AnchorAt(10), "Leave?", nullptr, nullptr, 0);
    // A plain Show empties the note that ShowWithNote left behind.
    EXPECT_EQ(dialog->GetNoteLabel()->text(), "");
    // Kind 0 sets the buttons side by side and moves confirm off the 0 that kind 1 gave it. The
    // two offsets are not mirror images, so neither can be derived from the other.
    EXPECT_FLOAT_EQ(X(ok), -47.264557f);
    EXPECT_FLOAT_EQ(X(cancel), 39.906239f);
    EXPECT_TRUE(Active(cancel));
    // The anchor's z of 10 becomes -5, which is 15 units in front of it.
    EXPECT_FLOAT_EQ(dialog->GetRoot()->transform()->localPosition().z, -5.0f);
    dialog->Show(nullptr, "Other", nullptr, nullptr, 5);
    EXPECT_FLOAT_EQ(X(ok), -47.264557f) << "an unknown kind keeps the last layout";
    EXPECT_TRUE(Active(cancel));
    dialog->Show(nullptr, "Cancel only", nullptr, nullptr, 2);
    EXPECT_FALSE(Active(ok));
    EXPECT_EQ(X(cancel), 0.0f);
    dialog->OnCancel();
    dialog->Show(nullptr, "Again", nullptr, nullptr, 0);
    // After a close, a show without an anchor stands at -75 and not at the -5 taken from the
    // earlier anchor.
    EXPECT_FLOAT_EQ(dialog->GetRoot()->transform()->localPosition().z, -75.0f);
    // The depth is added to the current one, -75 - 10 = -85, so a negative amount brings the
    // dialog forward.
    dialog->AddDepth(-10);
    EXPECT_FLOAT_EQ(dialog->GetRoot()->transform()->localPosition().z, -85.0f);
}

TEST_F(DialogTest, MessageFormsSendToTheirTargetAndAnEmptyMethodSendsNothing) {
    CConfirmDialog* dialog = MakeHub()->GetConfirmDialog();
    engine::GameObject* target = engine::GameObject::Create("Target");
    target->AddComponent<DialogReceiver>();
    dialog->ShowForTarget("Buy?", target, "Agreed", {}, 1);
    dialog->OnOk();
    box->ShowForTarget("Buy?", target, "Agreed", {}, 1);
    box->OnOk();
    EXPECT_EQ(DialogReceiver::got, (std::vector<std::string>{"Agreed", "Agreed"}));
    dialog->ShowForTarget("Buy?", target, "", {}, 1);
    dialog->OnOk();
    // The size is still 2, one message from each dialog above, while the dialog closes all the
    // same.
    EXPECT_EQ(DialogReceiver::got.size(), 2u);
    EXPECT_FALSE(dialog->IsShown());
}

// A pending purchase is let go by a cancel of the question (whoever asked)
// and by the new balance; a confirm keeps it.
TEST_F(DialogTest, ACancelOrTheNewBalanceReleasesThePurchaseLock) {
    CManagerHub* hub = MakeHub();
    CConfirmDialog* dialog = hub->GetConfirmDialog();
    auto* detail = engine::GameObject::Create("Detail")->AddComponent<CModule27DetailWindow>();
    // Nobody hands the window to the hub; the assertion makes sure that it finds the one just
    // created, whose lock is used below.
    ASSERT_EQ(hub->GetModule27DetailWindow(), detail);
    CPurchaseLock* lock = detail->GetPurchaseLock();

    lock->Lock();
    dialog->Show(nullptr, "Buy?", [] {}, nullptr, 0);
    dialog->OnOk();
    EXPECT_TRUE(lock->IsLocked()) << "a confirmed purchase stays pending";
    dialog->Show(nullptr, "Buy?", [] {}, nullptr, 0);
    // The cancel callback is null, so the release cannot depend on what the asker passed.
    dialog->OnCancel();
    EXPECT_FALSE(lock->IsLocked());

    lock->Lock();
    // The timer is set by hand to values other than its resting state, so the checks below show
    // that the release resets it as well as the lock.
    lock->timing = true;
    lock->elapsed = 1.5f;
    CPlayerInfo record(1);
    // The test connects this record to neither the lock nor the window; setting the balance has to
    // reach the lock by itself.
    record.SetCurrency1(90);
    EXPECT_FALSE(lock->IsLocked());
    EXPECT_FALSE(lock->timing);
    EXPECT_EQ(lock->elapsed, 0.0f);
}

}  // namespace
