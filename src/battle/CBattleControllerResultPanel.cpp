// The battle controller's result panel after the banner is in: its groups,
// reward rows, stats and bonus show one after the other, each started by the
// end of the previous part's tween, until the replay and close buttons are
// up; and the reset that makes the next result look like the first.

#include <string>

#include "assets/CAccountSettings.h"
#include "battle/CBattleController.h"
#include "battle/CBattleUnitView.h"
#include "battle/RequirePart.h"
#include "core/AppGlobals.h"
#include "core/CManagerHub.h"
#include "core/CScreenLogger.h"
#include "engine/objects/Errors.h"
#include "engine/objects/Transform.h"
#include "screens/module19/CModule19Window.h"
#include "services/CCommonUtil.h"
#include "toolkit/UILabel.h"
#include "toolkit/UIPanel.h"
#include "toolkit/UISlider.h"
#include "toolkit/UISprite.h"
#include "toolkit/UITweener.h"
#include "toolkit/UIWidget.h"
#include "ui/CImageButton.h"

namespace {

engine::GameObject* Part(const engine::Ref<engine::GameObject>& part, const char* what) {
    return battle_parts::Require(part, what);
}

// The one tween a part of the panel carries.
UITweener* TweenOf(const engine::Ref<engine::GameObject>& part, const char* what) {
    UITweener* tween = Part(part, what)->GetComponent<UITweener>();
    if (!tween) throw engine::NullReferenceError(std::string(what) + " tween");
    return tween;
}

// A part without a widget of type T throws with the part's name in the message, so the log tells
// which one is missing. The throw leaves the calling method, and whatever that method had still to
// do is skipped.
template <class T>
T* WidgetOf(const engine::Ref<engine::GameObject>& part, const char* what) {
    T* widget = Part(part, what)->GetComponent<T>();
    if (!widget) throw engine::NullReferenceError(std::string(what) + " widget");
    return widget;
}

void SetLocalPosition(const engine::Ref<engine::GameObject>& part, const char* what, float x, float y, float z) {
    Part(part, what)->transform()->set_localPosition(engine::Vector3(x, y, z));
}

void SetLocalScale(const engine::Ref<engine::GameObject>& part, const char* what, float x, float y, float z) {
    Part(part, what)->transform()->set_localScale(engine::Vector3(x, y, z));
}

}  // namespace

// Has to run while group B still stands at its layout height: RevealResultGroups may move the
// group, and ResetResultPanel puts it back at the y read here. Without a group B, resultGroupBY_
// keeps its earlier value.
void CBattleController::SetResultPanelParts(const TResultPanelParts& parts) {
    resultGroupA_ = parts.groupA;
    resultGroupA1_ = parts.groupAParts[0];
    resultGroupA2_ = parts.groupAParts[1];
    resultGroupA3_ = parts.groupAParts[2];
    resultGroupB_ = parts.groupB;
    resultGroupB1_ = parts.groupBParts[0];
    resultGroupB2_ = parts.groupBParts[1];
    resultGroupB3_ = parts.groupBParts[2];
    resultListView_ = parts.listView;
    resultListItemObject_ = parts.listItemObject;
    resultStatsRoot_ = parts.statsRoot;
    resultStatsBar_ = parts.statsBar;
    // resultStats_ counts from 0 while the names in the error texts count from 1, so index 4 is
    // "resultStats5". The panel code uses indexes 0 to 7, and resultStats_ needs room for every
    // entry of parts.stats.
    for (std::size_t i = 0; i < parts.stats.size(); ++i) resultStats_[i] = parts.stats[i];
    resultBonusRoot_ = parts.bonusRoot;
    resultBonus1_ = parts.bonus1;
    resultBonus2_ = parts.bonus2;
    resultExtra_ = parts.extra;
    replayButton_ = parts.replayButton;
    resultCloseButton_ = parts.closeButton;
    resultBanner_ = parts.banner;
    if (engine::GameObject* groupB = parts.groupB) resultGroupBY_ = groupB->transform()->localPosition().y;
}

// Views 0 to 4 are side 1 and views 5 to 9 are side 2: for side 2, first is 5 and the loop runs
// from 5 to 9. Another side number changes nothing, and a slot without a view is skipped.
void CBattleController::ZeroSideLife(std::int32_t side) {
    try {
        if (side != 1 && side != 2) return;
        const int first = side == 1 ? 0 : 5;
        for (int i = first; i < first + 5; ++i)
            if (CBattleUnitView* view = GetUnitView(i)) view->SetHp(0);
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

// The false argument leaves out tweens on inactive objects, so callers switch a part on before
// this call; otherwise its tweens would not start and the onFinished that leads to the next part
// would not come. Errors are logged here and not passed on, so the caller carries on with its next
// step.
void CBattleController::PlayTweensForward(engine::GameObject* object) {
    try {
        if (!object) throw engine::NullReferenceError("tween object");
        for (UITweener* tween : object->GetComponentsInChildren<UITweener>(false)) tween->Play(true);
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

// Inactive objects are left out here too, so a part has to be reset before it is hidden. A null
// object is logged and the caller still goes on with the other parts.
void CBattleController::ResetTweens(engine::GameObject* object) {
    try {
        if (!object) throw engine::NullReferenceError("tween object");
        for (UITweener* tween : object->GetComponentsInChildren<UITweener>(false)) tween->Reset();
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

// Takes an unused tweener so that it fits the onFinished signature like the other reveal steps.
// Group A, group B and the reward rows start together, and the end of their tweens leads to
// RevealResultStats. Handlers are set before the tweens play, so that even a very short tween
// finds its handler in place.
void CBattleController::RevealResultGroups(UITweener*) {
    try {
        TweenOf(resultGroupA2_, "resultGroupA2")->onFinished = [this](UITweener* t) { RevealResultStats(t); };
        Part(resultGroupA_, "resultGroupA")->SetActive(true);
        PlayTweensForward(resultGroupA_.get());
        if (showResultGroupB_ <= 0) {
            RevealRewardRows();
            return;
        }
        engine::GameObject* groupB = Part(resultGroupB_, "resultGroupB");
        // Without reward rows the list's place is empty, so group B moves to the list view's local
        // y and keeps its own x and z. With the list view at y 40 and group B at -80, group B goes
        // to 40 until ResetResultPanel restores -80.
        if (resultList4_.empty()) {
            engine::Component* listView = battle_parts::Require(resultListView_, "resultListView");
            const engine::Vector3 p = groupB->transform()->localPosition();
            groupB->transform()->set_localPosition(
                engine::Vector3(p.x, listView->transform()->localPosition().y, p.z));
        }
        TweenOf(resultGroupB2_, "resultGroupB2")->onFinished = [this](UITweener* t) { RevealResultStats(t); };
        groupB->SetActive(true);
        PlayTweensForward(groupB);
        RevealRewardRows();
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

// Works on the rows that ParseRewardList built and FillRewardRow filled. A row that is gone or has
// no reward panel is skipped, but a panel without its icon, or an icon without a tween, throws and
// ends the loop, so the rows after it are not switched on.
void CBattleController::RevealRewardRows() {
    try {
        for (const auto& ref : resultList4_) {
            engine::GameObject* row = ref.get();
            if (!row) continue;
            auto* panel = CCommonUtil::FindChildComponent<UIPanel>(row, kRewardPanelName);
            if (!panel) continue;
            engine::GameObject* icon = CCommonUtil::FindChild(panel->gameObject(), kRewardIconName);
            if (!icon) throw engine::NullReferenceError(std::string(kRewardIconName));
            UITweener* tween = icon->GetComponent<UITweener>();
            if (!tween) throw engine::NullReferenceError(std::string(kRewardIconName) + " tween");
            tween->onFinished = [this](UITweener* t) { RevealResultStats(t); };
            row->SetActive(true);
            PlayTweensForward(row);
        }
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

// Several tweens lead here: group A's, group B's when shown, and one for each reward icon. Because
// onFinished is assigned and not added to, a repeated call replaces the handler instead of
// stacking a second one.
void CBattleController::RevealResultStats(UITweener*) {
    try {
        // resultFlag_ comes from ParseLevelProgress and is 1 when the gained experience passes the
        // level. The bonus part then follows the stats; otherwise the chain goes straight to the
        // buttons. The handler sits on a different part in each case because "resultStats7" is
        // hidden when the flag is 0 and its tween would not play.
        if (resultFlag_) {
            TweenOf(resultStats_[6], "resultStats7")->onFinished = [this](UITweener* t) { RevealResultBonus(t); };
            CManagerHub* hub = AppGlobals::GetHub();
            CModule19Window* window = hub ? hub->GetModule19Window() : nullptr;
            if (window && window->IsTransitionEnabled()) window->SetTransitionFlag(false);
        } else {
            TweenOf(resultStats_[4], "resultStats5")->onFinished = [this](UITweener* t) { ShowResultButtons(t); };
        }
        // These three parts are switched before the root's tweens are collected, so that the
        // hidden ones are left out of the playback.
        for (int i : {5, 6, 3}) Part(resultStats_[static_cast<std::size_t>(i)], "resultStats")->SetActive(resultFlag_ != 0);
        Part(resultStatsRoot_, "resultStatsRoot")->SetActive(true);
        PlayTweensForward(resultStatsRoot_.get());
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

void CBattleController::RevealResultBonus(UITweener*) {
    try {
        TweenOf(resultBonus2_, "resultBonus2")->onFinished = [this](UITweener* t) { ShowResultButtons(t); };
        Part(resultBonusRoot_, "resultBonusRoot")->SetActive(true);
        AppGlobals::PlaySound(kBonusSound, false);
        PlayTweensForward(resultBonusRoot_.get());
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

// Last step of the chain, reached from "resultStats5" or, after the bonus, from "resultBonus2". It
// sets autoClose_ anew from the account's auto mode, so a value given earlier through SetAutoClose
// is replaced; without settings it is off.
void CBattleController::ShowResultButtons(UITweener*) {
    try {
        CCommonUtil::SetComponentActive(battle_parts::Require(replayButton_, "replayButton"), true);
        CCommonUtil::SetComponentActive(battle_parts::Require(resultCloseButton_, "resultCloseButton"), true);
        Part(resultExtra_, "resultExtra")->SetActive(true);
        resultShown_ = true;
        const CAccountSettings* settings = AppGlobals::GetAccountSettings();
        autoClose_ = settings && settings->IsAutoMode();
        autoCloseDelay_ = 0.0f;
        if (autoClose_) {
            autoCloseDelay_ = 1.0f;
            ScheduleAutoClose();
        }
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

void CBattleController::SetAutoClose(bool on) {
    try {
        autoClose_ = on;
        autoCloseDelay_ = 0.0f;
        if (on) {
            autoCloseDelay_ = 1.0f;
            ScheduleAutoClose();
        }
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

// Reads autoCloseDelay_, so both callers store the delay of 1.0 before they come here. Invoke
// finds its method by name.
void CBattleController::ScheduleAutoClose() {
    try {
        if (autoClose_) Invoke(kAutoCloseMethod, autoCloseDelay_);
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

// Goes through ButtonClicked, so an automatic close takes the same path as that button's click.
void CBattleController::AutoCloseResult() {
    try {
        ButtonClicked(kButtonClose);
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

// The order matters: tweens are reset while their objects are still active, then positions, scales
// and alphas are written over what the tweens left, and the groups are hidden last. It is one try
// block, so a missing part ends the reset at that point and the steps after it do not run.
void CBattleController::ResetResultPanel() {
    try {
        ResetTweens(resultGroupA_.get());
        ResetTweens(resultGroupB_.get());
        for (const auto& ref : resultList4_) {
            engine::GameObject* row = ref.get();
            if (!row) continue;
            auto* panel = CCommonUtil::FindChildComponent<UIPanel>(row, kRewardPanelName);
            if (!panel) continue;
            if (engine::GameObject* icon = CCommonUtil::FindChild(panel->gameObject(), kRewardIconName))
                ResetTweens(icon);
            // Rows are hidden and not destroyed; ParseRewardList removes the copies when the next
            // reward list comes.
            CCommonUtil::SetObjectActive(row, false);
        }
        SetLocalPosition(resultGroupA2_, "resultGroupA2", 0.0f, 160.0f, 0.0f);
        WidgetOf<UISprite>(resultGroupA1_, "resultGroupA1")->set_alpha(0.0f);
        WidgetOf<UILabel>(resultGroupA3_, "resultGroupA3")->set_alpha(0.0f);

        ResetTweens(resultStatsRoot_.get());
        SetLocalPosition(resultStats_[0], "resultStats1", -293.0f, -272.0f, 0.0f);
        WidgetOf<UISprite>(resultStats_[0], "resultStats1")->set_alpha(0.0f);
        SetLocalPosition(resultStats_[1], "resultStats2", -264.0f, -177.0f, 0.0f);
        WidgetOf<UISprite>(resultStats_[1], "resultStats2")->set_alpha(0.0f);
        WidgetOf<UISprite>(resultStats_[2], "resultStats3")->set_alpha(0.0f);
        WidgetOf<UISprite>(resultStats_[3], "resultStats4")->set_alpha(0.0f);
        WidgetOf<UILabel>(resultStats_[4], "resultStats5")->set_alpha(0.0f);
        // The widgets take their size from the transform's scale, so 62 is a label size here, as
        // 915 by 442 is the size of the first bonus sprite below.
        SetLocalScale(resultStats_[5], "resultStats6", 62.0f, 62.0f, 1.0f);
        WidgetOf<UILabel>(resultStats_[5], "resultStats6")->set_alpha(0.0f);
        SetLocalScale(resultStats_[6], "resultStats7", 62.0f, 62.0f, 1.0f);
        WidgetOf<UILabel>(resultStats_[6], "resultStats7")->set_alpha(0.0f);
        WidgetOf<UILabel>(resultStats_[7], "resultStats8")->set_alpha(0.0f);

        ResetTweens(resultBonusRoot_.get());
        SetLocalScale(resultBonus1_, "resultBonus1", 915.0f, 442.0f, 1.0f);
        WidgetOf<UISprite>(resultBonus1_, "resultBonus1")->set_alpha(0.0f);
        UISprite* bonus2 = WidgetOf<UISprite>(resultBonus2_, "resultBonus2");
        bonus2->MakePixelPerfect();
        bonus2->set_alpha(0.0f);

        engine::GameObject* groupB = Part(resultGroupB_, "resultGroupB");
        const engine::Vector3 p = groupB->transform()->localPosition();
        // Undoes the move to the list view's height in RevealResultGroups; x and z were not
        // changed there and are kept.
        groupB->transform()->set_localPosition(engine::Vector3(p.x, resultGroupBY_, p.z));
        SetLocalPosition(resultGroupB2_, "resultGroupB2", 0.0f, 105.0f, 0.0f);
        WidgetOf<UISprite>(resultGroupB1_, "resultGroupB1")->set_alpha(0.0f);
        WidgetOf<UILabel>(resultGroupB3_, "resultGroupB3")->set_alpha(0.0f);

        Part(resultGroupA_, "resultGroupA")->SetActive(false);
        Part(resultStatsRoot_, "resultStatsRoot")->SetActive(false);
        Part(resultBonusRoot_, "resultBonusRoot")->SetActive(false);
        groupB->SetActive(false);
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}
