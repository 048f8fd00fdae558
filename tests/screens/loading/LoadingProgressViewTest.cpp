// The loading view on its sample layout, driven by the main controller's
// preloader: the percentage, the tips that change only while the progress
// panel shows and stay half a second per character, the story lines with
// their voices, the done display and the hand-over after it, and the
// continue button that runs the preloader again.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "assets/CResourcePreloader.h"
#include "core/CMainController.h"
#include "core/CoreFixture.h"
#include "data/CTextManager.h"
#include "data/CTextTable.h"
#include "engine/io/Resources.h"
#include "engine/objects/Transform.h"
#include "screens/loading/CLoadingProgressView.h"
#include "services/CCommonUtil.h"
#include "toolkit/UILabel.h"
#include "toolkit/UISlider.h"
#include "ui/CImageButton.h"

namespace loading_progress_view_test {

// These tests take the preloader from a main controller, take the loading view from the preloader,
// and then steer the view from both sides. Calls on the preloader supply tips, story lines and
// failures, while calls on the view show it or ask for the next line. The results are read back
// from the labels, active flags and positions below the view's root. SetUp runs one frame before
// it reads that root, and it fills the text table that the percentage and the done display draw
// from. A test that needs the percentage or a tip must show the progress panel first.
class LoadingProgressViewTest : public CoreFixture {
protected:
    void SetUp() override {
        // The resources root is set before the controller is made, so it is in place for whatever
        // the controller and the first frame load.
        engine::Resources::SetRoot(std::filesystem::path(std::getenv("CLIENT_CONTENT_DIR")) / "resources");
        mc = MakeMainController();
        preloader = mc->GetResourcePreloader();
        ASSERT_NE(preloader, nullptr);
        view = preloader->GetView();
        ASSERT_NE(view, nullptr) << "the preloader adds its view";
        Frame();
        root = view->GetRoot();
        ASSERT_NE(root, nullptr);
        // The percentage's suffix and the done text.
        CTextTable* texts = CTextManager::GetTable();
        ASSERT_NE(texts, nullptr);
        // Clearing first leaves the table with just the two rows parsed below, so "0%" and "All
        // here." cannot come from texts loaded earlier.
        texts->Clear();
        texts->ParseLine(1, std::to_string(CLoadingProgressView::kPercentSuffixText) + "=%");
        texts->ParseLine(2, std::to_string(CLoadingProgressView::kDoneText) + "=All here.");
    }
    // The path is relative to the view's root, may be nested with slashes, and must lead to an
    // object with a UILabel, because the result is dereferenced at once.
    std::string Label(std::string_view path) const {
        return CCommonUtil::FindChildComponent<UILabel>(root, path)->text();
    }
    // This reads the object's own flag, not that of its parents, so the tests check the root
    // separately when they need to know that the whole view shows.
    bool Active(std::string_view path) const { return CCommonUtil::FindChild(root, path)->activeSelf(); }
    // The continue button is offered or withdrawn by moving it, so tests compare its position:
    // (5000, 5000, 0) when parked and (0, 0, -5) when offered.
    engine::Vector3 ContinueAt() const {
        return CCommonUtil::FindChild(root, CLoadingProgressView::kContinueName)->transform()->localPosition();
    }
    // Two switches are needed: one for the view and one for the progress panel inside it. Tips run
    // while the panel shows.
    void ShowProgress() {
        view->SetVisible(true);
        view->SetProgressVisible(true);
    }

    CMainController* mc = nullptr;
    CResourcePreloader* preloader = nullptr;
    CLoadingProgressView* view = nullptr;
    engine::GameObject* root = nullptr;
};

TEST_F(LoadingProgressViewTest, TheBoundViewIsHiddenWithItsContinueButtonParked) {
    EXPECT_FALSE(root->activeSelf());
    EXPECT_FALSE(Active(CLoadingProgressView::kProgressPanelName));
    EXPECT_FALSE(Active(CLoadingProgressView::kDoneMarkerName));
    EXPECT_EQ(ContinueAt(), engine::Vector3(5000.0f, 5000.0f, 0.0f));
    EXPECT_EQ(view->GetTipInterval(), CLoadingProgressView::kFirstTipInterval);
    ShowProgress();
    Frame();
    EXPECT_EQ(Label("ProgressPanel/PercentLabel"), "0%");
    EXPECT_EQ(CCommonUtil::FindChildComponent<UISlider>(root, "ProgressPanel/ProgressBar")->sliderValue(), 0.0f);
}

TEST_F(LoadingProgressViewTest, ATipStaysHalfASecondPerCharacterAndOnlyWhileTheProgressPanelShows) {
    // Both tips are twelve characters long, spaces included, so each is due to stay 12 * 0.5 = 6
    // seconds.
    preloader->ParseLines(std::string("twelve chars\nthe next tip\n"));
    Seconds(1.0);
    EXPECT_EQ(Label(CLoadingProgressView::kTipLabelName), "") << "no tip while the panel is hidden";
    ShowProgress();
    Seconds(0.12);
    EXPECT_EQ(Label(CLoadingProgressView::kTipLabelName), "twelve chars");
    EXPECT_FLOAT_EQ(view->GetTipInterval(), 6.0f);
    // The first tip came up at some point in the first 0.12 seconds. This check falls 6.02 seconds
    // after the panel was shown and the next one at 6.22, so the change to the second tip must
    // happen between them.
    Seconds(5.9);
    EXPECT_EQ(Label(CLoadingProgressView::kTipLabelName), "twelve chars");
    Seconds(0.2);
    EXPECT_EQ(Label(CLoadingProgressView::kTipLabelName), "the next tip");
    view->SetProgressVisible(false);
    // Ten seconds is longer than the six-second stay, so a tip that went on changing behind the
    // hidden panel would be noticed here.
    Seconds(10.0);
    EXPECT_EQ(Label(CLoadingProgressView::kTipLabelName), "the next tip");
    // An empty tip source leaves the tip in place.
    preloader->ParseLines(std::string("\n"));
    ShowProgress();
    // The wait again outlasts the tip's stay, so a change falls due and finds no text to put up.
    Seconds(10.0);
    EXPECT_EQ(Label(CLoadingProgressView::kTipLabelName), "the next tip");
}

TEST_F(LoadingProgressViewTest, StoryLinesTellTheirTextAndPlayTheirVoice) {
    // Each line holds a voice name, a semicolon and the text. The first call to NextStoryLine
    // shows the first line, and the next call moves on to the second.
    preloader->ParseTips(std::string("v_intro;Long ago\nv_war;A war came\nv_end;It ended\n"));
    view->NextStoryLine();
    EXPECT_EQ(Label(CLoadingProgressView::kStoryLabelName), "Long ago");
    EXPECT_EQ(view->GetVoiceName(), "v_intro");
    EXPECT_EQ(view->GetPreviousVoice(), "v_intro");
    view->NextStoryLine();
    EXPECT_EQ(Label(CLoadingProgressView::kStoryLabelName), "A war came");
    EXPECT_EQ(view->GetPreviousVoice(), "v_war");
    // The sound manager's word that the voice ended clears the line.
    preloader->ClearLabelFor("v_other");
    EXPECT_EQ(Label(CLoadingProgressView::kStoryLabelName), "A war came");
    // The label is cleared when the name matches the line's own voice. The call with "v_other"
    // above left the text alone, so a late word about another voice cannot wipe a newer line.
    preloader->ClearLabelFor("v_war");
    EXPECT_EQ(Label(CLoadingProgressView::kStoryLabelName), "");
    // Fewer than two lines: nothing changes.
    preloader->ParseTips(std::string("v_only;Alone\n"));
    // With a single line the call returns without touching the label or the voice: the label stays
    // empty and the previous voice is still "v_war", not "v_only".
    view->NextStoryLine();
    EXPECT_EQ(Label(CLoadingProgressView::kStoryLabelName), "");
    EXPECT_EQ(view->GetPreviousVoice(), "v_war");
}

TEST_F(LoadingProgressViewTest, DoneShowsTheLastLineAndTheNextPressHandsOverAndPlaysTheVoiceAgain) {
    mc->flagD = 1;  // the local tables: nothing to fetch, nothing to preload
    preloader->Begin();
    preloader->ParseTips(std::string("v_intro;Long ago\nv_war;A war came\nv_end;It ended\n"));
    EXPECT_TRUE(root->activeSelf());
    EXPECT_TRUE(Active(CLoadingProgressView::kProgressPanelName));
    // The limit of 20 frames keeps a preloader that fails to complete from hanging the test; the
    // assertion after the loop then reports it.
    for (int i = 0; i < 20 && preloader->GetDisplay() != CResourcePreloader::EDisplay::Completion; ++i) Frame();
    ASSERT_EQ(preloader->GetDisplay(), CResourcePreloader::EDisplay::Completion);
    EXPECT_TRUE(view->IsDone());
    // Completion jumps to the last of the three lines although the test has not called
    // NextStoryLine yet.
    EXPECT_EQ(Label(CLoadingProgressView::kStoryLabelName), "It ended");
    EXPECT_EQ(view->GetVoiceName(), "v_end");
    EXPECT_EQ(Label(CLoadingProgressView::kTipLabelName), "All here.");
    EXPECT_TRUE(Active(CLoadingProgressView::kDoneMarkerName));
    EXPECT_FALSE(Active(CLoadingProgressView::kProgressPanelName));
    EXPECT_TRUE(root->activeSelf());
    EXPECT_EQ(view->GetPreviousVoice(), "v_end");
    // Once the view is done, the same call no longer steps through the story. It closes the
    // preloader, which hides the root, and leaves the last line and its voice in place.
    view->NextStoryLine();
    EXPECT_FALSE(root->activeSelf()) << "the preloader's hide step";
    EXPECT_TRUE(preloader->IsClosed());
    EXPECT_EQ(view->GetPreviousVoice(), "v_end") << "the voice plays again";
    EXPECT_EQ(Label(CLoadingProgressView::kStoryLabelName), "It ended");
}

TEST_F(LoadingProgressViewTest, TheContinueButtonIsOfferedOnARetryAndRunsThePreloaderAgain) {
    // Reporting the table bundle as failed is enough to reach the retry display; no frame has to
    // run before the button is moved into place.
    preloader->OnTableBundleFailed(CResourcePreloader::kTableBundleName);
    EXPECT_EQ(preloader->GetDisplay(), CResourcePreloader::EDisplay::Retry);
    EXPECT_EQ(ContinueAt(), engine::Vector3(0.0f, 0.0f, -5.0f));
    CCommonUtil::FindChildComponent<CImageButton>(root, "Continue/Button")->OnClick();
    EXPECT_EQ(ContinueAt(), engine::Vector3(5000.0f, 5000.0f, 0.0f));
    // The click takes effect at once: the button is parked again and the preloader is back at
    // reading its lists, with the progress panel showing.
    EXPECT_EQ(preloader->GetState(), CResourcePreloader::kReadLists);
    EXPECT_TRUE(root->activeSelf());
    EXPECT_TRUE(Active(CLoadingProgressView::kProgressPanelName));
}

}  // namespace loading_progress_view_test
