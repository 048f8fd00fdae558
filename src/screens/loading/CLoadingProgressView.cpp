/*
 * Shows loading progress, timed tips and story lines on a UI root that Start creates and Bind
 * wires up. Update moves the story bubble, then reads the preloader's progress and times the tips
 * while the progress panel is visible; otherwise it sleeps, and code that changes the story text
 * has to wake it. ShowDone sets done_, after which moving to the next tip or story line closes the
 * preloader instead of showing more text. The continue button is parked off screen until offered,
 * and pressing it starts the preloader.
 */
#include "screens/loading/CLoadingProgressView.h"

#include <algorithm>
#include <charconv>
#include <exception>

#include "assets/CResourcePreloader.h"
#include "core/AppGlobals.h"
#include "core/CScreenLogger.h"
#include "data/CTextManager.h"
#include "engine/lib/TextEncoding.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Time.h"
#include "engine/objects/Transform.h"
#include "services/CCommonUtil.h"
#include "services/TSpawnOptions.h"
#include "toolkit/UIButtonMessage.h"
#include "toolkit/UILabel.h"
#include "toolkit/UIPanel.h"
#include "toolkit/UISlider.h"
#include "toolkit/UISprite.h"
#include "ui/CImageButton.h"

ENGINE_REGISTER(CLoadingProgressView, ENGINE_METHOD(NextStoryLine), ENGINE_METHOD(SkipStoryLine),
                ENGINE_METHOD(OnContinuePressed));

namespace {

// Serves both as a position for the continue object and as an offset added to the bubble's home.
const engine::Vector3 kParked{CLoadingProgressView::kParkedOffset, CLoadingProgressView::kParkedOffset, 0.0f};

// Logs standard exceptions so that a failing callback does not break its caller. The function is
// noexcept, so an exception of another type would terminate the program.
template <class F>
void ReportFailures(const CLoadingProgressView* view, F&& body) noexcept {
    try {
        body();
    } catch (const std::exception& e) {
        CScreenLogger::LogException(view, e);
    }
}

}  // namespace

// The root and the parts found under it are not copied; the copy makes and binds its own in Start.
CLoadingProgressView::CLoadingProgressView(const CLoadingProgressView& other)
    : engine::MonoBehaviour(other), bubbleHome_(other.bubbleHome_), voiceName_(other.voiceName_) {}

CResourcePreloader* CLoadingProgressView::Preloader() { return CResourcePreloader::Get(); }

void CLoadingProgressView::Start() {
    ReportFailures(this, [this] {
        TSpawnOptions options;
        options.Init(false, 1, kRootDepth, 1, 1);
        root_ = AppGlobals::InstantiateUI(kPrefabName, 1, options, true);
        Bind();
    });
}

void CLoadingProgressView::OnDestroy() {
    // The root is an object of its own, created in Start, so it is destroyed explicitly here.
    if (engine::GameObject* root = root_.get()) AppGlobals::DestroyUIObject(root, true);
    root_.reset();
}

void CLoadingProgressView::Bind() {
    engine::GameObject* root = root_.get();
    if (!root) return;
    // The next-line buttons call this view by name on its own object.
    if (engine::GameObject* holder = CCommonUtil::FindChild(root, kNextButtonsName)) {
        // Points a button's message at a method of this view by name, so the name must be one
        // registered at the top. The button is returned even when no message component could be
        // had.
        const auto message = [&](std::string_view child, std::string_view method) {
            engine::GameObject* button = CCommonUtil::FindChild(holder, child);
            UIButtonMessage* m = CCommonUtil::GetOrAddComponent<UIButtonMessage>(button);
            if (!m) return button;
            m->target = gameObject();
            m->functionName = method;
            return button;
        };
        nextButtonObject_ = message(kNextButton1Name, kNextMethod1);
        message(kNextButton2Name, kNextMethod2);
    }
    storyLabel_ = CCommonUtil::FindChildComponent<UILabel>(root, kStoryLabelName);
    UILabel* story = storyLabel_.get();
    // The story label is required for the rest of the binding: without it the tip label, progress
    // panel, done marker and continue button stay unbound.
    if (!story) return;
    story->set_text({});
    tipLabel_ = CCommonUtil::FindChildComponent<UILabel>(root, kTipLabelName);
    // Holds for the first tip only; NextTip then sets the interval from the length of the tip it
    // shows.
    tipInterval_ = kFirstTipInterval;
    bubble_ = CCommonUtil::FindChildComponent<UISprite>(root, kBubbleName);
    // Read before Update first moves the bubble; a later reading could take the parked place for
    // home.
    if (UISprite* bubble = bubble_.get()) bubbleHome_ = bubble->transform()->localPosition();

    progressPanel_ = CCommonUtil::FindChild(root, kProgressPanelName);
    if (engine::GameObject* panel = progressPanel_.get()) {
        progressBar_ = CCommonUtil::FindChildComponent<UISlider>(panel, kProgressBarName);
        percentLabel_ = CCommonUtil::FindChildComponent<UILabel>(panel, kPercentLabelName);
        panel->SetActive(false);
    }
    doneMarker_ = CCommonUtil::FindChild(root, kDoneMarkerName);
    CCommonUtil::SetObjectActive(doneMarker_.get(), false);
    continueObject_ = CCommonUtil::FindChild(root, kContinueName);
    if (engine::GameObject* offered = continueObject_.get()) {
        // The object is hidden by distance and not switched off, so ShowContinueButton only has to
        // move it back.
        offered->transform()->set_localPosition(kParked);
        continueButton_ = CCommonUtil::FindChildComponent<CImageButton>(offered, kContinueButtonName);
        engine::Ref<CLoadingProgressView> self(this);
        if (CImageButton* button = continueButton_.get())
            button->SetClickAction([self] {
                if (CLoadingProgressView* view = self.get()) view->OnContinuePressed();
            });
    }
    root->SetActive(false);
}

void CLoadingProgressView::SetVisible(bool on) {
    if (engine::GameObject* root = root_.get()) root->SetActive(on);
}

void CLoadingProgressView::SetProgressVisible(bool on) {
    CCommonUtil::SetObjectActive(progressPanel_.get(), on);
}

void CLoadingProgressView::ShowContinueButton() {
    if (engine::GameObject* offered = continueObject_.get())
        offered->transform()->set_localPosition({0.0f, 0.0f, kOfferedZ});
}

void CLoadingProgressView::ClearStoryText() {
    if (UILabel* story = storyLabel_.get()) story->set_text({});
    // Update may be asleep, and the bubble would then stay around an empty line.
    WakeUpdate();
}

void CLoadingProgressView::Update() {
    ReportFailures(this, [this] {
        // With the progress hidden only the bubble follows the story line,
        // which this view writes: asleep until it does, or the panel (or the
        // root) switches on or goes.
        if (!root_) {
            SleepUpdate(engine::kWakeOnScene);
            return;
        }
        UILabel* story = storyLabel_.get();
        if (UISprite* bubble = bubble_.get(); story && bubble) {
            // The bubble goes off screen while there is no line to frame.
            const engine::Vector3 at = story->text().empty() ? bubbleHome_ + kParked : bubbleHome_;
            // Written only when the place changes, so a bubble at rest does not touch its
            // transform on each frame.
            if (bubble->transform()->localPosition() != at) bubble->transform()->set_localPosition(at);
        }
        engine::GameObject* panel = progressPanel_.get();
        if (!panel || !panel->activeInHierarchy()) {
            SleepUpdate(engine::kWakeOnScene);
            return;
        }
        CResourcePreloader* preloader = Preloader();
        // A missing preloader counts as no progress, and the cap keeps the display from passing
        // 100 percent.
        ShowPercent(std::min(preloader ? preloader->GetProgress() : 0.0f, 1.0f));
        // A zero interval turns the timed tips off, while the percentage above still updates.
        if (tipInterval_ == 0.0f) return;
        tipTimer_ += engine::Time::deltaTime();
        if (tipTimer_ >= tipInterval_) {
            NextTip();
            // Reset here as well because NextTip can return without showing anything; the next
            // attempt then waits a full interval.
            tipTimer_ = 0.0f;
        }
    });
}

// The bar moves on every call, but the label is rewritten only when the whole percent changes. The
// cast truncates: 0.999 shows 99, and 100 appears only at full progress.
void CLoadingProgressView::ShowPercent(float progress) {
    if (UISlider* bar = progressBar_.get()) bar->set_sliderValue(progress);
    const auto percent = static_cast<std::int32_t>(progress * 100.0f);
    UILabel* label = percentLabel_.get();
    if (!label || percent == shownPercent_) return;
    shownPercent_ = percent;
    // Twelve characters hold any 32-bit value, whose longest form has eleven including the sign.
    char digits[12];
    const auto end = std::to_chars(digits, digits + sizeof digits, percent).ptr;
    label->set_text(std::string(digits, end) + CTextManager::GetText(kPercentSuffixText));
}

void CLoadingProgressView::NextTip() {
    CResourcePreloader* preloader = Preloader();
    if (!preloader) return;
    // The names cross here: the preloader's NextLine feeds the tip label, while its NextTip and
    // LastTip feed the story label.
    const std::string tip = preloader->NextLine();
    if (tip.empty()) return;
    // Once loading is done, the next non-empty line serves only as the signal to close. The
    // panel's event leads here, and so does the tip timer while the progress panel is visible.
    if (done_) {
        AppGlobals::StopSoundByName(voiceName_);
        preloader->Close();
        return;
    }
    if (UILabel* label = tipLabel_.get()) label->set_text(tip);
    // Reading time grows with characters, not bytes, so a tip in a multi-byte script does not stay
    // longer for its encoding.
    tipInterval_ = kTipSecondsPerCharacter * static_cast<float>(engine::TextEncoding::Utf8CharCount(tip));
    tipTimer_ = 0.0f;
}

void CLoadingProgressView::NextStoryLine() {
    ReportFailures(this, [this] {
        AppGlobals::StopSoundByName(previousVoice_);
        CResourcePreloader* preloader = Preloader();
        if (done_) {
            AppGlobals::StopSoundByName(voiceName_);
            if (preloader) preloader->Close();
        } else {
            const std::string line = preloader ? preloader->NextTip() : std::string();
            // With no line to show, the old text stays, though its voice has already been stopped.
            if (line.empty()) return;
            if (UILabel* story = storyLabel_.get()) story->set_text(line);
            WakeUpdate();
        }
        AppGlobals::PlaySoundIfOn(voiceName_);
        // Remembered separately so that the next line can stop this voice even if voiceName_ has
        // changed by then.
        previousVoice_ = voiceName_;
    });
}

void CLoadingProgressView::ShowDone() {
    engine::GameObject* root = root_.get();
    if (!root) return;
    CResourcePreloader* preloader = Preloader();
    if (const std::string last = preloader ? preloader->LastTip() : std::string(); !last.empty()) {
        AppGlobals::StopSoundByName(previousVoice_);
        if (UILabel* story = storyLabel_.get()) story->set_text(last);
        WakeUpdate();
        AppGlobals::PlaySoundIfOn(voiceName_);
        previousVoice_ = voiceName_;
    }
    if (UILabel* tip = tipLabel_.get()) tip->set_text(CTextManager::GetText(kDoneText));
    CCommonUtil::SetObjectActive(doneMarker_.get(), true);
    // From here on NextTip and NextStoryLine close the preloader instead of showing further text.
    done_ = true;
    // A negative token means no subscription yet. The test keeps a repeated ShowDone from adding a
    // second handler, which would run NextTip twice for one event.
    if (UIPanel* panel = root->GetComponent<UIPanel>(); panel && thirdEventToken_ < 0) {
        engine::Ref<CLoadingProgressView> self(this);
        thirdEventToken_ = panel->thirdEvent.Add([self] {
            if (CLoadingProgressView* view = self.get()) view->NextTip();
        });
    }
}

void CLoadingProgressView::OnContinuePressed() {
    ReportFailures(this, [this] {
        // Parked before Begin, so the button is out of reach once loading has started.
        if (engine::GameObject* offered = continueObject_.get()) offered->transform()->set_localPosition(kParked);
        if (CResourcePreloader* preloader = Preloader()) preloader->Begin();
    });
}
