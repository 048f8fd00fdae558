// The battle controller's screen: showing and hiding the battle, the
// background colour fade, the notice, the progress bar and the counter.

#include <cstdint>
#include <cstdio>
#include <string>

#include "battle/CBattleController.h"

#include "assets/CDownloadManager.h"
#include "battle/CBattleSlotHud.h"
#include "engine/objects/Errors.h"
#include "services/CCommonUtil.h"
#include "services/TSpawnOptions.h"
#include "toolkit/UIButtonMessage.h"
#include "toolkit/UIWidget.h"
#include "ui/CImageButton.h"
#include "battle/CLineupPanel.h"
#include "core/AppGlobals.h"
#include "core/CMainController.h"
#include "core/CManagerHub.h"
#include "core/CScreenLogger.h"
#include "engine/objects/Transform.h"
#include "features/module19/CModule19Controller.h"
#include "screens/module10/CModule10Window.h"
#include "screens/module19/CModule19Window.h"
#include "toolkit/TweenColor.h"
#include "toolkit/UILabel.h"
#include "toolkit/UISlider.h"
#include "toolkit/UISprite.h"

namespace {

// Child looked up under the scene object by ApplySceneColor. A scene without a child of this name
// gets no fade.
constexpr std::string_view kSceneTintChild = "Tint";
constexpr std::string_view kPercentSuffix = "%";
// Length of each background fade, whatever the distance between the two colours.
constexpr float kFadeSeconds = 0.3f;
// Added to the end of the value's digits when SetCounter places the separator, in the separator's
// local x units.
constexpr float kSeparatorGap = 5.0f;

// Decimal digits of v; 1 for 0.
int DigitCount(std::int64_t v) {
    // The sign is dropped, so -45 counts as 2 digits. The parameter is 64 bits wide, so negating
    // the lowest 32-bit value does not overflow.
    if (v < 0) v = -v;
    int digits = 1;
    while (v >= 10) {
        v /= 10;
        ++digits;
    }
    return digits;
}

}  // namespace

// The notice object is optional, and without one the call does nothing. EndHold also switches the
// notice off when playback resumes.
void CBattleController::ShowNotice(bool on) {
    if (engine::GameObject* notice = noticeObject_.get()) notice->SetActive(on);
}

// Notes the call with its arguments, then leaves the work to ApplySceneColor. EndHold calls
// ApplySceneColor directly, so its return to white leaves no FadeSceneColor note.
void CBattleController::FadeSceneColor(float r, float g, float b, float a) {
    const auto note = NoteFigureCall("FadeSceneColor", {TraceText(r), TraceText(g), TraceText(b), TraceText(a)});
    ApplySceneColor(r, g, b, a);
}

// Finds the tint sprite afresh on each call and tweens it from the last requested colour to the
// new one. Errors are logged and not passed on, so a failed fade does not stop the caller.
void CBattleController::ApplySceneColor(float r, float g, float b, float a) {
    try {
        engine::GameObject* tintObject = nullptr;
        if (engine::GameObject* scene = sceneObject_.get()) {
            // Find returns a transform or null. When a scene object exists but has no such child,
            // tintObject stays null and the scene holder is not tried: the holder serves only when
            // there is no scene object at all.
            if (engine::Transform* child = scene->transform()->Find(kSceneTintChild)) tintObject = child->gameObject();
        } else {
            tintObject = sceneHolder_.get();
        }
        sceneTint_ = tintObject ? tintObject->GetComponent<UISprite>() : nullptr;
        const engine::Color target(r, g, b, a);
        if (UISprite* tint = sceneTint_.get()) {
            // One TweenColor is reused per sprite, so repeated fades do not pile up components
            // that would pull the colour in different directions.
            TweenColor* tween = tint->gameObject()->GetComponent<TweenColor>();
            if (!tween) tween = tint->gameObject()->AddComponent<TweenColor>();
            // The start is the previous target, not the colour the sprite shows at this moment.
            tween->from = sceneColor_;
            tween->to = target;
            tween->duration = kFadeSeconds;
            // Reset comes after the new ends and duration are set and before Play, so a tween that
            // has already run starts again from its beginning.
            tween->Reset();
            tween->Play(true);
        }
        // Stored even when no sprite was found, so the next fade starts from the colour last asked
        // for.
        sceneColor_ = target;
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

// Stores the value, then brings the bar and the percent label in line with it. Either widget may
// be absent. With v = 45 and progressMax_ = 60 the bar gets 0.75 and the label reads 75%.
void CBattleController::SetProgressValue(std::int32_t v) {
    progressValue_ = v;
    if (UISlider* bar = progressBar_.get()) {
        // A zero maximum becomes 1 and stays 1 in the field, which keeps the division below
        // defined. The label tests for zero again because this line runs only when there is a bar.
        if (progressMax_ == 0) progressMax_ = 1;
        bar->set_sliderValue(static_cast<float>(v) / static_cast<float>(progressMax_));
    }
    if (UILabel* label = progressLabel_.get()) {
        // The values come from 32-bit fields: v * 100 is taken in 64 bits.
        const std::int64_t percent =
            progressMax_ == 0 ? 0 : static_cast<std::int64_t>(v) * 100 / static_cast<std::int64_t>(progressMax_);
        // The integer division drops the fraction: 1 of 3 shows as 33%, and 100% appears only once
        // v reaches the maximum.
        label->set_text(std::to_string(percent) + std::string(kPercentSuffix));
    }
}

// Writes value, separator and maximum, then sets the separator and the maximum side by side after
// the value, because the width of the value changes with its digits.
void CBattleController::SetCounter(std::int32_t v) {
    counterValue_ = v;
    if (counterMax_ == 0) counterMax_ = 1;
    UILabel* valueLabel = counterValueLabel_.get();
    UILabel* maxLabel = counterMaxLabel_.get();
    UILabel* separator = counterSeparator_.get();
    // The value and the corrected maximum are already stored here, so a screen without the three
    // labels still keeps the count. The layout needs all three together.
    if (!valueLabel || !maxLabel || !separator) return;
    valueLabel->set_text(std::to_string(v));
    maxLabel->set_text(std::to_string(counterMax_));
    engine::Transform* valueT = valueLabel->transform();
    engine::Transform* sepT = separator->transform();
    engine::Transform* maxT = maxLabel->transform();
    const int digits = DigitCount(v);
    engine::Vector3 sepPos = sepT->localPosition();
    // One digit is taken to be as wide as the value label's x scale. With the value at x 10, scale
    // 20 and v = 120, the separator lands at 10 + 3 * 20 + 5 = 75.
    sepPos.x = valueT->localPosition().x + static_cast<float>(digits) * valueT->localScale().x + kSeparatorGap;
    sepT->set_localPosition(sepPos);
    engine::Vector3 maxPos = maxT->localPosition();
    // Builds on the new separator position, so the separator has to be placed first. Only x
    // changes, and y and z keep their layout values.
    maxPos.x = sepPos.x + sepT->localScale().x;
    maxT->set_localPosition(maxPos);
}

// Switches the whole battle on or off. The root comes last, after the download priority and the
// other windows. All steps share one try block, so an exception in an early step also skips the
// later ones.
void CBattleController::SetBattleShown(bool shown) {
    try {
        // 0 after a battle is kept as 2: the manager keeps only 1 and 2.
        if (CDownloadManager* downloads = CDownloadManager::Get()) downloads->SetPriority(shown ? 2 : 0);
        // The map a battle was started from closes while it shows and comes back after.
        if (CManagerHub* hub = AppGlobals::GetHub())
            if (CModule10Window* map = hub->GetModule10Window()) map->OnBattleShown(shown);
        // Hiding the battle also closes the module 19 window, unless the lineup panel has an
        // offer. A missing panel counts as having no offer. A non-null window implies a non-null
        // hub, so hub needs no second test.
        if (!shown) {
            CManagerHub* hub = AppGlobals::GetHub();
            CModule19Window* window = hub ? hub->GetModule19Window() : nullptr;
            CLineupPanel* panel = lineupPanel_.get();
            if (window && window->IsShown() && !(panel && panel->HasOffer()))
                if (CModule19Controller* module19 = hub->GetModule19Controller()) module19->CloseWindow();
        }
        // Without a root an empty object of that name is made, so the active state has something
        // to be set on. FindOrCreateRoot keeps a root that is already set and neither searches nor
        // spawns then.
        if (!battleRoot_.get()) battleRoot_ = engine::GameObject::Create(std::string(kBattleRootName));
        battleRoot_->SetActive(shown);
        if (shown) battleShownFlag_ = false;
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

namespace {

// These names are matched against the screen's objects at run time, so a renamed object is not
// caught by the compiler. Lookups through Part and PartObject throw for it, while a plain
// FindChild simply leaves that part out.
constexpr std::string_view kSkipButtonName = "SkipButton";
constexpr std::string_view kResultRootName = "ResultRoot";
constexpr std::string_view kResultPanelPath = "ResultPanel";
constexpr std::string_view kBannerPath = "Banner";
constexpr std::string_view kBannerSprite = "result_banner";
constexpr std::string_view kReplayButtonPath = "ReplayButton";
constexpr std::string_view kCloseButtonPath = "CloseButton";
constexpr std::string_view kExtraPath = "Extra";
constexpr std::string_view kCloseAreaPath = "CloseArea";
// Handed to UIButtonMessage as text in BindResultPanel. It has to stay equal to the method's name,
// because no compile-time check ties the two together.
constexpr std::string_view kClickMethod = "ButtonClicked";
constexpr std::string_view kPhaseToggleName = "PhaseToggle";
constexpr std::string_view kRoundLabelName = "RoundLabel";
constexpr std::string_view kRoundNumberName = "RoundNumber";
constexpr std::string_view kProgressName = "Progress";
constexpr std::string_view kIntroName = "Intro";
constexpr std::string_view kCounterName = "Counter";
constexpr std::string_view kGaugeAName = "GaugeA";
constexpr std::string_view kGaugeBName = "GaugeB";

// Lookup for required components. It throws with the path in the message instead of returning
// null, so callers can use the result without a test and the log names what was absent.
template <class T>
T* Part(engine::GameObject* root, std::string_view path) {
    T* part = CCommonUtil::FindChildComponent<T>(root, path);
    if (!part) throw engine::NullReferenceError("battle screen part missing: " + std::string(path));
    return part;
}

// The same contract as Part, for children needed as plain objects without a certain component.
engine::GameObject* PartObject(engine::GameObject* root, std::string_view path) {
    engine::GameObject* part = CCommonUtil::FindChild(root, path);
    if (!part) throw engine::NullReferenceError("battle screen part missing: " + std::string(path));
    return part;
}

}  // namespace

// Returns true when there is still no root, which is the failure case: Start stops on true. It
// tries the stored reference first, then an object of that name already present, and only then
// instantiates the UI.
bool CBattleController::FindOrCreateRoot() {
    if (!battleRoot_.get()) {
        battleRoot_ = CCommonUtil::FindGameObject(kBattleRootName);
        if (!battleRoot_.get()) {
            TSpawnOptions options;
            options.Init(true, 1, -27.0f, 1, 1);
            battleRoot_ = AppGlobals::InstantiateUI(kBattleRootName, 1, options, true);
        }
        // A root found already switched on shows the battle with no scene change.
        WakeUpdate();
    }
    return battleRoot_.get() == nullptr;
}

// Looks under target first and then by name among all objects, so a button placed outside the
// battle root is found too. It throws when the object or its CImageButton is absent and never
// returns null.
CImageButton* CBattleController::BindButtonByName(engine::GameObject* target, std::string_view objectName,
                                                  std::int32_t id) {
    engine::GameObject* object = target ? CCommonUtil::FindChild(target, objectName) : nullptr;
    if (!object) object = CCommonUtil::FindGameObject(objectName);
    if (!object) throw engine::NullReferenceError("battle button missing: " + std::string(objectName));
    CImageButton* button = object->GetComponent<CImageButton>();
    if (!button) throw engine::NullReferenceError("battle button has no image button: " + std::string(objectName));
    // The id is what the click handler passes to ButtonClicked, so it selects the action there.
    button->id = id;
    engine::Ref<CBattleController> self(this);
    button->SetOnClick([self](std::int32_t clicked) {
        // The reference is tested at click time, so a button that outlives the controller does
        // nothing.
        if (CBattleController* c = self.get()) c->ButtonClicked(clicked);
    });
    return button;
}

// For buttons the screen can do without: a failed lookup is logged and button keeps its former
// value, because the assignment happens only after BindButtonByName returns. Users of the field
// therefore test it for null.
void CBattleController::BindButton(std::string_view objectName, std::int32_t id, engine::Ref<CImageButton>& button) {
    try {
        button = BindButtonByName(battleRoot_.get(), objectName, id);
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

// Binds the screen in separate try blocks, so a fault in the HUDs or the result panel does not
// keep the others from being set up. Without a root nothing is bound.
void CBattleController::Start() {
    if (FindOrCreateRoot()) return;
    engine::GameObject* root = battleRoot_.get();
    try {
        sceneHolder_ = CCommonUtil::FindChild(root, kSceneHolderPath);
        BindButton(kSkipButtonName, kButtonSkip, skipButton_);
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
    try {
        // HUD numbers start at 1 and array places at 0: place 0 holds HUD 1. StoreUnit relies on
        // this when it asks for h - 1.
        for (int i = 0; i < kViewCount; ++i) slotHuds_[static_cast<std::size_t>(i)] = std::make_unique<CBattleSlotHud>(i + 1);
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
    try {
        BindResultPanel();
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
    try {
        BindButton(kPhaseToggleName, kButtonPhaseToggle, phaseToggleButton_);
        if (CImageButton* toggle = phaseToggleButton_.get()) {
            // RunPhase leaves phase 1 for phase 4 as soon as this toggle is selected. Preselecting
            // it lets the battle go on without a click, and the button itself stays hidden.
            toggle->SetSelected(true);
            toggle->gameObject()->SetActive(false);
        }
        // The round label is required and throws when absent, while the round number label below
        // may be null.
        roundLabel_ = Part<UILabel>(root, kRoundLabelName);
        if (CMainController* mc = AppGlobals::GetMainController()) roundLabel_->set_font(mc->GetDefaultFont());
        roundLabel_->set_text(RoundText(currentRound_));
        // Records which round the label text was built for, next to the text itself.
        roundLabelRound_ = currentRound_;
        roundLabel_->gameObject()->SetActive(false);
        roundNumberLabel_ = CCommonUtil::FindChildComponent<UILabel>(root, kRoundNumberName);
        // The progress, intro, counter and gauge groups are optional as a whole. Once a group
        // exists, its named children are required, and a missing one ends this block.
        if (engine::GameObject* progress = CCommonUtil::FindChild(root, kProgressName)) {
            progressRoot_ = progress;
            progressBar_ = Part<UISlider>(progress, "Bar");
            progressLabel_ = Part<UILabel>(progress, "Label");
            // Puts bar and label at zero, and also turns a progressMax_ of 0 into 1.
            SetProgressValue(0);
        }
        if (engine::GameObject* intro = CCommonUtil::FindChild(root, kIntroName)) {
            introRoot_ = intro;
            introPartA_ = PartObject(intro, "PartA");
            introPartB_ = PartObject(intro, "PartB");
            engine::Ref<CBattleController> self(this);
            // Every tweener on PartB gets the callback, so OnIntroFinished can run once per
            // tweener and receives the one that ended.
            for (UITweener* tween : introPartB_->GetComponents<UITweener>())
                tween->onFinished = [self](UITweener* finished) {
                    if (CBattleController* c = self.get()) c->OnIntroFinished(finished);
                };
            intro->SetActive(false);
        }
        if (engine::GameObject* counter = CCommonUtil::FindChild(root, kCounterName)) {
            counterRoot_ = counter;
            counterValueLabel_ = Part<UILabel>(counter, "Value");
            counterMaxLabel_ = Part<UILabel>(counter, "Max");
            counterSeparator_ = Part<UILabel>(counter, "Separator");
            SetCounter(0);
        }
        if (engine::GameObject* gauge = CCommonUtil::FindChild(root, kGaugeAName)) {
            gaugeARoot_ = gauge;
            gaugeAFill_ = Part<UISprite>(gauge, "Fill");
            gaugeAFill_->set_fillAmount(0.0f);
            gaugeALabel_ = Part<UILabel>(gauge, "Label");
            gaugeALabel_->set_text("");
        }
        if (engine::GameObject* gauge = CCommonUtil::FindChild(root, kGaugeBName)) {
            gaugeBRoot_ = gauge;
            gaugeBFill_ = Part<UISprite>(gauge, "Fill");
            gaugeBFill_->set_fillAmount(0.0f);
            gaugeBLabel_ = Part<UILabel>(gauge, "Label");
            gaugeBLabel_->set_text("");
            gaugeBMarker_ = PartObject(gauge, "Marker");
            gaugeBMarker_->SetActive(false);
            gaugeBText_ = Part<UILabel>(gauge, "Text");
            gaugeBText_->set_text("");
        }
        // The two gauges show the side totals: A the left side, B the right
        // side with the boss's name.
        SetTotalsParts(gaugeALabel_.get(), gaugeAFill_.get(), gaugeBLabel_.get(), gaugeBFill_.get(), gaugeBText_.get());
        phase_ = 1;
        // The screen starts hidden, and SetBattleShown(true) switches it on.
        root->SetActive(false);
        // Awake does the same. GetOrAddComponent returns a panel already on the object, so a
        // second one is not added.
        lineupPanel_ = CCommonUtil::GetOrAddComponent<CLineupPanel>(gameObject());
    } catch (const std::exception& e) {
        // A required part of the screen is missing: the later steps do not run.
        CScreenLogger::LogException(this, e);
    }
}

// Collects the parts of the result panel and puts them in their hidden starting state. A missing
// result root is accepted and leaves resultPanel_ unset, which ShowResultPanel tests for. Below
// the root, every part is required.
void CBattleController::BindResultPanel() {
    engine::GameObject* resultRoot = CCommonUtil::FindChild(battleRoot_.get(), kResultRootName);
    if (!resultRoot) resultRoot = CCommonUtil::FindGameObject(kResultRootName);
    resultRoot_ = resultRoot;
    if (!resultRoot) return;
    engine::GameObject* panel = PartObject(resultRoot, kResultPanelPath);
    resultPanel_ = panel;
    resultBanner_ = Part<UISprite>(panel, kBannerPath);
    resultBanner_->set_spriteName(std::string(kBannerSprite));
    replayButton_ = BindButtonByName(panel, kReplayButtonPath, kButtonReplay);
    replayButton_->gameObject()->SetActive(false);
    resultCloseButton_ = BindButtonByName(panel, kCloseButtonPath, kButtonClose);
    resultCloseButton_->gameObject()->SetActive(false);
    resultExtra_ = PartObject(panel, kExtraPath);
    resultExtra_->SetActive(false);
    engine::GameObject* closeArea = PartObject(panel, kCloseAreaPath);
    // The close area reaches ButtonClicked by message with kButtonClose, so a tap there takes the
    // same path as the close button. GetOrAddComponent keeps a second binding from sending the
    // message twice.
    UIButtonMessage* message = CCommonUtil::GetOrAddComponent<UIButtonMessage>(closeArea);
    message->target = gameObject();
    message->functionName = std::string(kClickMethod);
    message->set_trigger(0);
    message->value = kButtonClose;
    // Turns a required child into the Ref type of the fields. The panel is captured as a raw
    // pointer, which is fine because the lambda is used only inside this method.
    const auto group = [panel](std::string_view path) {
        engine::GameObject* part = PartObject(panel, path);
        return engine::Ref<engine::GameObject>(part);
    };
    resultGroupA_ = group("GroupA");
    resultGroupA1_ = group("GroupA/A1");
    resultGroupA2_ = group("GroupA/A2");
    resultGroupA3_ = group("GroupA/A3");
    resultGroupB_ = group("GroupB");
    resultGroupB1_ = group("GroupB/B1");
    resultGroupB2_ = group("GroupB/B2");
    resultGroupB3_ = group("GroupB/B3");
    // Resting height of group B, read here while the loaded layout is still in place.
    resultGroupBY_ = resultGroupB_->transform()->localPosition().y;
    resultListView_ = Part<UIWidget>(panel, "ListView");
    resultListItemObject_ = group("ListView/Item");
    resultListItem_ = Part<UIWidget>(panel, "ListView/Item");
    resultStatsRoot_ = group("Stats");
    resultStatsBar_ = Part<UISlider>(panel, "Stats/Bar");
    // Places count from 0 and object names from 1: resultStats_[0] is "Stats/S1". The size of the
    // array decides how many children must exist.
    for (std::size_t i = 0; i < resultStats_.size(); ++i) resultStats_[i] = group("Stats/S" + std::to_string(i + 1));
    resultBonusRoot_ = group("Bonus");
    resultBonus1_ = group("Bonus/Bonus1");
    resultBonus2_ = group("Bonus/Bonus2");
    for (engine::GameObject* part : {resultGroupA_.get(), resultGroupB_.get(), resultStatsRoot_.get(), resultBonusRoot_.get()})
        part->SetActive(false);
    // Hidden until ShowResultPanel. That method takes an active panel as already shown and returns
    // at once, so it must start inactive.
    panel->SetActive(false);
}
