// The module 19 window's counters in the detail panel: a row per currency
// the module 29 window lists for the current group, each telling how many
// the player holds, and the icon that flies from a result to the counter
// before the counter shows its new count.

#include <fmt/format.h>

#include <algorithm>
#include <exception>
#include <string>
#include <vector>

#include "assets/CBundleObjectCache.h"
#include "core/AppGlobals.h"
#include "core/CMainController.h"
#include "core/CManagerHub.h"
#include "core/CScreenLogger.h"
#include "engine/objects/Transform.h"
#include "features/module3/CModule3Cmd69List.h"
#include "screens/module19/Module19WindowChildren.h"
#include "screens/module29/CModule29Window.h"
#include "toolkit/TweenAlpha.h"
#include "toolkit/TweenPosition.h"
#include "toolkit/UIGrid.h"
#include "toolkit/UILabel.h"
#include "toolkit/UIPanel.h"
#include "toolkit/UISprite.h"
#include "tween/CTweenArgs.h"
#include "tween/CTweenEngine.h"
#include "widgets/CStateBadge.h"

using module19_window::Child;
using module19_window::Required;

namespace {

// Builds the counter rows of the current group and flies an icon to the counter before a new count
// appears. BuildCounterEntries writes the first label directly, but later stores the new text in
// counterText_ and its label in counterLabel_, so the old count stays visible. PrepareFlyIcon
// compares the two and readies a clone of the icon, and StartFlyIcon moves it. ResetFlyIcon or
// FinishFlyIcon then writes the stored text, so the rows must be built before a flight is
// prepared.
constexpr std::string_view kStartFlyMethod = "StartFlyIcon";
constexpr std::string_view kResetFlyMethod = "ResetFlyIcon";
constexpr std::string_view kFlyScaledMethod = "OnFlyScaled";

void Module19CopySprite(UISprite& to, const UISprite& from) {
    to.set_atlas(from.atlasAsset());
    CCommonUtil::SetSpriteName(&to, from.spriteName());
}

}  // namespace

// Sums the item's count over the whole list and adds the localized suffix. The list has to exist,
// which BuildCounterEntries checks before its loop.
std::string CModule19Window::CounterTextOf(std::int32_t id) const {
    const CMainController* mc = AppGlobals::GetMainController();
    const CModule3Cmd69List& list = Required(mc ? mc->GetModule3Cmd69List() : nullptr, "item list");
    return std::to_string(list.SumCount(static_cast<std::uint16_t>(id))) + AppGlobals::GetText(kTextItemCountSuffix);
}

void CModule19Window::BuildCounterEntries() {
    // A failure anywhere in the build ends in the log, so callers such as SelectEntry carry on
    // with the rows made so far.
    try {
        if (!GetRoot()) return;
        engine::GameObject* rowTemplate = countEntryTemplate_.get();
        // Hidden until it is known that there is a row to show; the early return below leaves it
        // hidden.
        CCommonUtil::SetObjectActive(rowTemplate, false);
        // The template serves as the first row and must survive, so the clones alone are
        // destroyed, newest first.
        for (auto it = countEntryClones_.rbegin(); it != countEntryClones_.rend(); ++it)
            AppGlobals::DestroyUIObject(it->get(), false);
        countEntryClones_.clear();
        countEntries_.clear();

        CManagerHub* hub = AppGlobals::GetHub();
        const CModule29Window* module29 = hub ? hub->GetModule29Window() : nullptr;
        const CMainController* mc = AppGlobals::GetMainController();
        if (!module29 || !mc || !mc->GetModule3Cmd69List()) return;

        // Runs parallel to countEntries_: each accepted record adds one element to both, and the
        // badge loop below relies on equal indexes.
        std::vector<std::uint16_t> ids;
        for (const CModule29CurrencyDisplay& record : module29->GetCurrencyDisplays()) {
            // A record needs kind 1 and a currency id. An empty page list means every group;
            // otherwise the current group must be in it.
            if (record.kind != 1 || record.currencyId == 0) continue;
            if (!record.pageIds.empty() &&
                std::find(record.pageIds.begin(), record.pageIds.end(), groupId_) == record.pageIds.end())
                continue;
            // The first accepted record uses the template itself, later ones a clone of it.
            engine::GameObject* row = rowTemplate;
            if (!countEntries_.empty()) {
                engine::GameObject& source = Required(rowTemplate, kCountEntryName);
                auto* copy = dynamic_cast<engine::GameObject*>(engine::Object::Instantiate(&source));
                row = &Required(copy, "counter row");
                // Without a panel of its own the clone is drawn by the panel above it, together
                // with the other rows.
                if (UIPanel* panel = row->GetComponent<UIPanel>()) CCommonUtil::DestroyObject(panel);
                // The size is taken before this row is added, so the second row gets number 2.
                row->set_name(fmt::format(fmt::runtime(kCountRowFormat), countEntries_.size() + 1) +
                              std::string(kCountRowSuffix));
                engine::Transform* t = row->transform();
                t->SetParent(source.transform()->parent(), false);
                t->set_localScale(engine::Vector3(1.0f, 1.0f, 1.0f));
                const engine::Vector3 p = source.transform()->localPosition();
                // The clone count does not yet include this row: the first clone lies one row
                // height below the template, and the second, with one clone counted, lies two.
                const float down = kCountRowHeight * static_cast<float>(countEntryClones_.size()) + kCountRowHeight;
                t->set_localPosition(engine::Vector3(p.x, p.y - down, p.z));
                countEntryClones_.emplace_back(row);
                row->SetActive(true);
            }
            countEntries_.emplace_back(row);
            if (UILabel* label = Part<UILabel>(row, kCountLabelName)) {
                // The first fill has no older count to keep on screen, so it is written at once.
                // After that the label keeps its old text and the new one waits in counterText_
                // for the flight to end.
                if (counterFirstFill_) {
                    label->set_text(CounterTextOf(record.currencyId));
                    counterFirstFill_ = false;
                } else {
                    counterLabel_ = label;
                    counterText_ = CounterTextOf(record.currencyId);
                }
            }
            ids.push_back(static_cast<std::uint16_t>(record.currencyId));
        }

        const bool any = !countEntries_.empty();
        CCommonUtil::SetObjectActive(rowTemplate, any);
        if (UIPanel* panel = countPanel_.get()) panel->gameObject()->SetActive(any);

        CBundleObjectCache* cache = mc->GetBundleObjectCache();
        for (std::size_t j = 0; j < countEntries_.size(); ++j) {
            engine::GameObject* row = countEntries_[j].get();
            if (!row) continue;
            UIPanel* panel = Part<UIPanel>(row, kCountBadgePanelName);
            if (!panel) continue;
            UISprite* sprite = Part<UISprite>(panel->gameObject(), kCountSpriteName);
            if (!sprite) continue;
            engine::GameObject* badge = Child(panel->gameObject(), kCountBadgeName);
            // A badge left from an earlier build is used again; a new one is cloned from the cache
            // when the panel has none.
            if (!badge && cache) badge = cache->CloneObject(kCountBadgeName, panel->gameObject());
            if (!badge) continue;
            // The badge takes the place of the plain sprite, which is hidden last. When no badge
            // can be had, the row goes on showing the sprite.
            badge->transform()->set_localPosition(sprite->gameObject()->transform()->localPosition());
            badge->transform()->set_localScale(engine::Vector3(1.0f, 1.0f, 1.0f));
            if (CStateBadge* state = badge->GetComponent<CStateBadge>()) state->SetCountAndStyle(ids[j], 0);
            badge->SetActive(true);
            sprite->gameObject()->SetActive(false);
            PrepareFlyIcon();
        }

        if (UIGrid* grid = countGrid_.get()) {
            // The cell height equals the step used to place the clones, so the grid keeps the same
            // spacing. Sorting goes by object name, which is where the row numbers matter.
            grid->cellHeight = kCountRowHeight;
            grid->sorted = true;
            grid->Reposition();
        }
    } catch (const std::exception&) {
        CScreenLogger::LogError(kCounterErrorText);
    }
}

void CModule19Window::RefreshCounterEntries() {
    // The build comes first because it sets the text that is then pending; SelectEntry runs the
    // same pair.
    BuildCounterEntries();
    ApplyPendingCounterText();
}

void CModule19Window::PrepareFlyIcon() {
    UILabel* label = counterLabel_.get();
    if (!label) return;
    // Cleared first and set again only when a clone is ready, so each early return below leaves
    // the flight unprepared.
    flyPrepared_ = false;
    // Equal texts mean the count did not change and nothing needs to fly. A label of 5 with 5
    // pending stops here, while 6 pending goes on.
    if (label->text() == counterText_) return;
    engine::GameObject* icon = flyIcon_.get();
    UISprite* iconSprite = icon ? icon->GetComponent<UISprite>() : nullptr;
    if (!iconSprite) return;
    engine::GameObject* scene = engine::GameObject::Find(kFlySceneName);
    engine::GameObject* holder = Child(scene, kFlySceneChildA);
    // The icon takes on the look of the sprite in the scene. If that sprite is not found, the icon
    // and flyBadge_ keep what they had.
    if (UISprite* source = Part<UISprite>(holder, kFlySceneChildB)) {
        Module19CopySprite(*iconSprite, *source);
        engine::Transform* parent = source->gameObject()->transform()->parent();
        flyBadge_ = parent ? parent->gameObject()->GetComponent<CStateBadge>() : nullptr;
        if (CStateBadge* badge = flyBadge_.get()) badge->SetFlags(1);
    }
    // The clone is made once and kept. It is copied after the icon got its new sprite, so this
    // first time it needs no sprite copy of its own. The target position is also read just here.
    if (!flyClone_.get()) {
        auto* copy = dynamic_cast<engine::GameObject*>(engine::Object::Instantiate(icon));
        if (!copy) return;
        flyClone_ = copy;
        copy->transform()->SetParent(icon->transform()->parent(), false);
        copy->transform()->set_localPosition(icon->transform()->localPosition());
        copy->transform()->set_localScale(icon->transform()->localScale());
        if (UIPanel* panel = countPanel_.get()) flyTargetPos_ = panel->gameObject()->transform()->localPosition();
        flyPrepared_ = true;
        return;
    }
    UISprite* cloneSprite = flyClone_.get()->GetComponent<UISprite>();
    if (!cloneSprite) return;
    // An older clone still has the sprite of its last flight.
    Module19CopySprite(*cloneSprite, *iconSprite);
    flyPrepared_ = true;
}

void CModule19Window::StartFlyIcon() {
    engine::GameObject* source = flySource_.get();
    engine::GameObject* icon = flyIcon_.get();
    engine::GameObject* clone = flyClone_.get();
    if (!source || !icon || !clone) return;
    // An active clone means an earlier flight is still under way. Its tweens are stopped and its
    // count is written now, so that two flights do not move the same object.
    if (clone->activeSelf()) {
        CTweenEngine::StopTweens(clone);
        if (UILabel* label = counterLabel_.get()) label->set_text(counterText_);
    } else {
        clone->SetActive(true);
    }
    // Every flight starts from the icon's place and size, since the last one left the clone moved
    // and shrunk.
    const engine::Transform* iconT = icon->transform();
    clone->transform()->set_localPosition(iconT->localPosition());
    clone->transform()->set_localScale(iconT->localScale());
    if (icon->activeSelf()) icon->SetActive(false);

    const engine::Vector3 s = source->transform()->localPosition();
    const engine::Vector3 t = flyTargetPos_;
    const float z = iconT->localPosition().z;
    // The path takes its horizontal distance in thirds. With a source at (30, 100) and a target at
    // (330, 200) the step is 100, and the points are (100, 100), (200, 188) and (300, 100); the
    // 1.44 factor lifts the middle point into an arc.
    flyStep_ = (t.x - s.x) / 3.0f;
    using K = CTweenArgs;
    TweenArgsRef move = CTweenArgs::Make(8);
    move->Set(K::kPath, std::vector<engine::Vector3>{engine::Vector3(flyStep_, t.y - s.y, z),
                                                     engine::Vector3(2.0f * flyStep_, 1.44f * t.y - s.y, z),
                                                     t - s});
    move->Set(K::kDuration, kFlySeconds);
    move->Set(K::kIsLocal, true);
    move->Set(K::kEase, CTweenEasing::EaseKind::QuadInOut);
    CTweenEngine::TweenPositionTo(clone, move);
    // The shrink has the same duration and easing as the move, so both end together. It alone
    // carries the completion message, which therefore arrives once per flight.
    const engine::Vector3 scale = iconT->localScale();
    TweenArgsRef shrink = CTweenArgs::Make(8);
    shrink->Set(K::kDuration, kFlySeconds);
    shrink->Set(K::kEase, CTweenEasing::EaseKind::QuadInOut);
    shrink->Set(K::kScale, engine::Vector3(kFlyEndScale * scale.x, kFlyEndScale * scale.y, 1.0f));
    shrink->Set(K::kCompleteMessage, std::string(kFlyScaledMethod));
    shrink->Set(K::kCompleteMessageTarget, engine::Ref<engine::GameObject>(gameObject()));
    CTweenEngine::TweenScaleTo(clone, shrink);

    engine::GameObject* root = GetRoot();
    // With the root active, ResetFlyIcon ends the flight after a delay. Otherwise nobody would see
    // it, so the tweens are stopped, the count is written at once and a waiting StartFlyIcon call
    // is cancelled.
    if (root && root->activeSelf()) {
        Invoke(kResetFlyMethod, kFlyResetDelay);
        return;
    }
    CTweenEngine::StopTweens(clone);
    FinishFlyIcon();
    clone->SetActive(false);
    CancelInvoke(kStartFlyMethod);
}

void CModule19Window::FinishFlyIcon() {
    engine::GameObject* source = flySource_.get();
    // Without the source object nothing is changed, the label included.
    if (!source) return;
    if (UILabel* label = counterLabel_.get()) label->set_text(counterText_);
    if (engine::GameObject* clone = flyClone_.get()) {
        CTweenEngine::StopTweens(clone);
        clone->SetActive(false);
    }
    source->SetActive(false);
    if (TweenPosition* move = source->GetComponent<TweenPosition>()) move->Reset();
    engine::GameObject* popup = resultPopup_.get();
    // Done after the tween's Reset so that this position stands: the source returns to where the
    // popup's own movement starts.
    if (const TweenPosition* popupMove = popup ? popup->GetComponent<TweenPosition>() : nullptr)
        source->transform()->set_localPosition(popupMove->from);
    if (UIPanel* panel = source->GetComponent<UIPanel>()) panel->set_alpha(0.0f);
    if (TweenAlpha* fade = source->GetComponent<TweenAlpha>()) fade->Reset();
}

// The delayed end of a flight. It writes the waiting count and puts the hidden clone back at the
// icon's place and size; unlike FinishFlyIcon it leaves the source object alone.
void CModule19Window::ResetFlyIcon() {
    if (UILabel* label = counterLabel_.get()) label->set_text(counterText_);
    engine::GameObject* clone = flyClone_.get();
    if (!clone) return;
    clone->SetActive(false);
    if (const engine::GameObject* icon = flyIcon_.get()) {
        clone->transform()->set_localPosition(icon->transform()->localPosition());
        clone->transform()->set_localScale(icon->transform()->localScale());
    }
}
