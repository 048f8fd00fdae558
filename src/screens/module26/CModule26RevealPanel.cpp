/*
 * Runs the reveal as a small state machine driven by Update, tween callbacks and the end of the
 * burst animation. Init looks up the prefab's parts and starts FlyIn; the burst's end calls
 * StartFlash, FlashStep runs once a frame, and its end calls ShowNextItem. A tap either cuts this
 * short or starts the next round, and after the last item Finish hides the panel and hands over to
 * the controller. ShowRows switches the panel on again and builds the result list. The item index,
 * the flash start time and the revealed and finished flags decide what a tap or a callback may do.
 */
#include "screens/module26/CModule26RevealPanel.h"

#include <fmt/format.h>

#include <string>

#include "core/AppGlobals.h"
#include "core/CScreenLogger.h"
#include "data/CTableRegistry.h"
#include "data/CTextManager.h"
#include "data/TItemSlot.h"
#include "data/tables/CItemTable.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Random.h"
#include "engine/objects/Time.h"
#include "engine/objects/Transform.h"
#include "engine/platform/Input.h"
#include "features/module17/CModule17Controller.h"
#include "features/module26/CCollectionCatalog.h"
#include "features/module26/CModule26Controller.h"
#include "feedback/CTipManager.h"
#include "player/CItemIconList.h"
#include "screens/module26/CModule26ResultRow.h"
#include "screens/module26/CModule26Window.h"
#include "services/CCommonUtil.h"
#include "toolkit/UILabel.h"
#include "toolkit/UIPanel.h"
#include "toolkit/UITools.h"
#include "toolkit/UITweener.h"
#include "toolkit/UIWidget.h"
#include "widgets/CItemSlot.h"

ENGINE_REGISTER(CModule26RevealPanel, ENGINE_METHOD(Init), ENGINE_METHOD(Finish), ENGINE_METHOD(RequestRepeat));

namespace {

void RevealSetActive(engine::GameObject* object, bool on) {
    if (object) object->SetActive(on);
}

bool RevealIsActive(const engine::GameObject* object) { return object && object->activeSelf(); }

CModule26Controller* RevealController() { return CModule26Controller::Find(); }

// A missing controller also gives 0, which the callers read as the end of the drawn items.
std::uint16_t RevealItemAt(std::int32_t index) {
    const CModule26Controller* controller = RevealController();
    return controller ? controller->GetResultItemId(index) : 0;
}

}  // namespace

// Only the mode is taken over. The part references and the progress start at their defaults, so a
// copy needs its own Init.
CModule26RevealPanel::CModule26RevealPanel(const CModule26RevealPanel& other)
    : MonoBehaviour(other), mode_(other.mode_) {}

engine::GameObject* CModule26RevealPanel::Part(std::string_view path) const {
    return CCommonUtil::FindChild(gameObject(), path);
}

engine::GameObject* CModule26RevealPanel::GetFlyObject(std::int32_t i) const {
    return i >= 0 && i < kFlyCount ? flyObjects_[static_cast<std::size_t>(i)].get() : nullptr;
}

// Has to run before ShowRows, which works on the parts found here. A part the prefab lacks stays
// null and is skipped where it is used.
void CModule26RevealPanel::Init() {
    try {
        engine::Ref<CModule26RevealPanel> self(this);
        skipButton_ = Part(kSkipButtonName);
        CCommonUtil::SetupImageButton(skipButton_.get(), [self] {
            if (CModule26RevealPanel* p = self.get()) p->Finish();
        });
        revealGroup_ = Part(kRevealGroupName);
        RevealSetActive(revealGroup_.get(), true);
        if (engine::GameObject* flash = Part(kFlashName)) {
            flash_ = flash->GetComponent<UIWidget>();
            if (UIWidget* widget = flash_.get()) widget->set_alpha(0.0f);
        }
        if (engine::GameObject* group = revealGroup_.get()) {
            // The prefab holds only the first flying object; FlyIn makes the others from it.
            flyObjects_[0] = CCommonUtil::FindChild(group, kFlyName);
            burstObject_ = CCommonUtil::FindChild(group, kBurstName);
        }

        itemArea_ = Part(kItemAreaName);
        if (engine::GameObject* area = itemArea_.get()) nextMarker_ = CCommonUtil::FindChild(area, kNextMarkerName);
        RevealSetActive(itemArea_.get(), false);
        resultPanel_ = Part(kResultPanelName);
        if (engine::GameObject* panel = resultPanel_.get()) {
            rowTemplate_ = CCommonUtil::FindChild(panel, kRowTemplateName);
            CCommonUtil::SetupImageButton(CCommonUtil::FindChild(panel, kCloseButtonName), [] {
                if (CModule26Controller* c = RevealController()) c->EndReveal();
            });
            // Ids and button names are paired by index: index 2 binds id 7 to Variant1/Repeat7.
            for (std::size_t i = 0; i < kRepeatIds.size(); ++i)
                CCommonUtil::BindImageButton(CCommonUtil::FindChild(panel, kRepeatButtonNames[i]), kRepeatIds[i],
                                             [self](std::int32_t id) {
                                                 if (CModule26RevealPanel* p = self.get()) p->RequestRepeat(id);
                                             });
            if (engine::GameObject* first = CCommonUtil::FindChild(panel, kRepeatButtonNames[0]))
                if (engine::Transform* group = first->transform()->parent()) group->gameObject()->SetActive(false);
            panel->SetActive(false);
        }
        ShowVariant(false);

        itemIndex_ = 0;
        FlyIn();
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

// At most one variant is visible; with on false both are hidden whatever the mode.
void CModule26RevealPanel::ShowVariant(bool on) {
    engine::GameObject* panel = resultPanel_.get();
    if (!panel) return;
    RevealSetActive(CCommonUtil::FindChild(panel, kVariant1Name), on && mode_ == 1);
    RevealSetActive(CCommonUtil::FindChild(panel, kVariant3Name), on && mode_ != 1);
}

// Starts one round. Without the first flying object there is no burst and no flash, but a tap
// still shows the item, because Update does not depend on the animation.
void CModule26RevealPanel::FlyIn() {
    engine::GameObject* first = flyObjects_[0].get();
    if (!first) return;
    transform()->set_localPosition(kPanelPosition);
    if (CModule26Window* window = CModule26Window::Find(); window && window->GetRoot())
        window->SetControlsActive(false);
    flyDoneCount_ = 0;
    engine::Transform* parent = first->transform()->parent();
    for (std::int32_t i = 0; i < kFlyCount; ++i) {
        auto& slot = flyObjects_[static_cast<std::size_t>(i)];
        // Copies are made in the first round only; later rounds find the references filled and
        // launch the same objects again.
        if (!slot.get()) slot = UITools::AddChild(parent ? parent->gameObject() : nullptr, first);
        engine::GameObject* fly = slot.get();
        fly->transform()->SetParent(parent, false);
        fly->set_name(fmt::format("{}{}", kFlyPrefix, i));
        // Needed from the second round on, since OnFlyDone switches off objects that land during
        // the flash.
        fly->SetActive(true);
        StartFly(i, fly);
    }
    AppGlobals::StopSoundByName(kShowSound);
    AppGlobals::PlaySound(kFlySound, false);
    engine::Ref<CModule26RevealPanel> self(this);
    // The end of the burst, not the landing of the objects, leads on to the flash.
    CCommonUtil::PlaySpriteAnimOn(burstObject_.get(), kBurstRate, [self] {
        if (CModule26RevealPanel* p = self.get()) p->StartFlash();
    });
}

// The index goes in as the tween group, and OnFlyDone reads it back to find the object's corner
// again. Each flight draws its own duration between 0.9 and 1.2 seconds, so the four drift out of
// step.
void CModule26RevealPanel::StartFly(std::int32_t i, engine::GameObject* fly) {
    engine::Ref<CModule26RevealPanel> self(this);
    CCommonUtil::BeginTweenWithMethod(
        fly, i,
        [self](UITweener* tweener) {
            if (CModule26RevealPanel* p = self.get()) p->OnFlyDone(tweener);
        },
        engine::Random::Range(kFlyMinSeconds, kFlyMaxSeconds), kFlyStart[static_cast<std::size_t>(i)], kFlyEnd);
}

void CModule26RevealPanel::OnFlyDone(UITweener* tweener) {
    if (!tweener) return;
    // A non-zero start time means the flash is running, so the object is taken away instead of
    // being launched again.
    if (flashStart_ != 0.0f) {
        tweener->gameObject()->SetActive(false);
        return;
    }
    // The objects keep flying in until the flash begins.
    const std::int32_t group = tweener->tweenGroup;
    // The range check protects the index into the start positions.
    if (group >= 0 && group < kFlyCount) StartFly(group, tweener->gameObject());
    ++flyDoneCount_;
}

void CModule26RevealPanel::StartFlash() {
    // Real time keeps the flash running at the same speed whatever the game's time scale.
    flashStart_ = engine::Time::realtimeSinceStartup();
    FlashStep();
    CCommonUtil::StopSpriteAnimAt(burstObject_.get());
}

// Alpha climbs with the elapsed time: 0.25 seconds gives 0.5, and just under 0.5 seconds gives
// almost 1. From 0.5 seconds on it drops straight to 0 and the item appears.
void CModule26RevealPanel::FlashStep() {
    const float t = engine::Time::realtimeSinceStartup() - flashStart_;
    if (t < kFlashSeconds) {
        if (UIWidget* flash = flash_.get()) flash->set_alpha(t * 2.0f);
        return;
    }
    if (UIWidget* flash = flash_.get()) flash->set_alpha(0.0f);
    // Cleared before the call, so ShowNextItem does not take the ended flash for one cut short by
    // a tap.
    flashStart_ = 0.0f;
    ShowNextItem();
}

// Reached from the end of the flash and from a tap during the round. It does nothing once the
// result list is open.
void CModule26RevealPanel::ShowNextItem() {
    if (RevealIsActive(resultPanel_.get())) return;
    // A tap during the flash shows the item now; the flash ends with it, so
    // its end does not show the next item as well.
    if (flashStart_ != 0.0f) {
        flashStart_ = 0.0f;
        if (UIWidget* flash = flash_.get()) flash->set_alpha(0.0f);
    }
    RevealSetActive(revealGroup_.get(), false);
    engine::GameObject* area = itemArea_.get();
    RevealSetActive(area, true);
    CCommonUtil::PlaySpriteAnimWithPrefix(nextMarker_.get(), kNextMarkerPrefix, kMarkerRate, nullptr);
    // The slot widget is created for the first item and then reused; later items only replace its
    // content.
    if (!revealSlot_.get() && area)
        if (CItemIconList* icons = CItemIconList::Find())
            if (engine::GameObject* slotObject = icons->AddSlotInstance(area)) {
                slotObject->SetActive(true);
                slotObject->transform()->set_localPosition(kSlotPosition);
                revealSlot_ = slotObject->GetComponent<CItemSlot>();
            }
    const std::uint16_t id = RevealItemAt(itemIndex_);
    const CItemTable* items = CTableRegistry::GetItemTable();
    // Id 0 or an unknown id leaves the slot's content unchanged, yet the index below still moves
    // on.
    if (const CItemRow* row = items && id != 0 ? items->GetRow(id) : nullptr) {
        if (CCollectionCatalog::GradeOf(*row) == kRareGrade)
            if (CTipManager* tips = AppGlobals::GetMessageUI())
                tips->ShowPlainTip(row->Data().name + CTextManager::GetText(kRareTip));
        TItemSlot record;
        record.InitFromItem(row);
        if (CItemSlot* slot = revealSlot_.get()) slot->SetItem(record);
    }
    // The index now points at the item after the one shown. With three drawn items it becomes 3
    // after the last, the lookup gives 0 and the marker for a further item is hidden.
    ++itemIndex_;
    if (RevealItemAt(itemIndex_) == 0) RevealSetActive(nextMarker_.get(), false);
    revealed_ = true;
    AppGlobals::StopSoundByName(kFlySound);
    AppGlobals::PlaySound(kShowSound, false);
}

void CModule26RevealPanel::Update() {
    try {
        // Runs before the tap check, so the flash advances in frames without input too.
        if (flashStart_ != 0.0f) FlashStep();
        // Reacts to the release of the press. Once finished, taps belong to the result list and no
        // longer move the reveal.
        if (finished_ || !engine::Input::GetKeyUp(engine::KeyCode::Mouse0)) return;
        if (!revealed_) {
            ShowNextItem();
            return;
        }
        // ShowNextItem has already advanced the index, so 0 here means that the item on screen was
        // the last.
        if (RevealItemAt(itemIndex_) == 0) {
            // Set before Finish, so that no further release can start the end a second time.
            finished_ = true;
            Finish();
            return;
        }
        // Opens the next round: until its item shows, a tap goes to ShowNextItem again.
        revealed_ = false;
        if (RevealIsActive(resultPanel_.get())) return;
        // ShowNextItem switched this group off; it has to be visible again before the objects
        // start to fly.
        RevealSetActive(revealGroup_.get(), true);
        RevealSetActive(itemArea_.get(), false);
        FlyIn();
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

void CModule26RevealPanel::Finish() {
    try {
        gameObject()->SetActive(false);
        // Captures nothing and looks the controller up when it is called, so it can run after the
        // presentation without relying on this panel.
        const auto rows = [] {
            if (CModule26Controller* c = RevealController()) c->ShowResultRows();
        };
        // Without the module 17 controller nothing presents: the rows come at once.
        if (CModule17Controller* module17 = AppGlobals::GetModule17Controller()) module17->Begin(rows);
        else rows();
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

void CModule26RevealPanel::RequestRepeat(std::int32_t type) {
    try {
        // Only opens the window's confirmation for the chosen id; no draw is started here.
        if (CModule26Window* window = CModule26Window::Find()) window->OpenConfirm(type);
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

// Makes one row for each unit of an entry's count. Finish may have switched the panel off, so it
// is switched on first.
void CModule26RevealPanel::ShowRows(const std::vector<CModule26ResultEntry>& entries) {
    try {
        gameObject()->SetActive(true);
        RevealSetActive(revealGroup_.get(), false);
        RevealSetActive(itemArea_.get(), false);
        RevealSetActive(skipButton_.get(), false);
        RevealSetActive(resultPanel_.get(), true);
        ShowVariant(true);
        engine::GameObject* rowTemplate = rowTemplate_.get();
        if (!entries.empty() && rowTemplate) {
            engine::Transform* parent = rowTemplate->transform()->parent();
            // Counts rows across entries, with the template as row 1. Entries with counts 2 and 3
            // give the template, Row2 for the first entry, and Row3 to Row5 for the second.
            std::int32_t n = 1;
            for (std::size_t i = 0; i < entries.size(); ++i) {
                const CModule26ResultEntry& entry = entries[i];
                for (std::int32_t j = 0; j < entry.count; ++j) {
                    // Row 1 is the template itself.
                    if (i == 0 && j == 0) continue;
                    engine::GameObject* copy = UITools::AddChild(parent ? parent->gameObject() : nullptr, rowTemplate);
                    // A panel on the copy would clip the row by itself instead of with the list.
                    if (UIPanel* panel = copy->GetComponent<UIPanel>()) CCommonUtil::DestroyObject(panel, false);
                    copy->set_name(fmt::format("{}{}", kRowPrefix, ++n));
                    // With count 3 and value 1 the first row's note is empty and the other two
                    // show the plus; with value 3 all three show it.
                    copy->AddComponent<CModule26ResultRow>()->SetData(entry, j == 0 && entry.value < entry.count);
                }
            }
            const CModule26ResultEntry& first = entries.front();
            // The template is filled last. Filled earlier, its icon, extra stars and row component
            // would be carried into each copy.
            rowTemplate->AddComponent<CModule26ResultRow>()->SetData(first, first.value < first.count);
        }
        if (engine::GameObject* list = resultPanel_.get() ? CCommonUtil::FindChild(resultPanel_.get(), kListName)
                                                          : nullptr) {
            if (UIPanel* panel = list->GetComponent<UIPanel>()) panel->set_clipRange(kRowClip);
            // Only the height changes; x and z keep the prefab's values.
            engine::Vector3 at = list->transform()->localPosition();
            at.y = kListY;
            list->transform()->set_localPosition(at);
        }
        RefreshResultPanel();
        finished_ = true;
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

void CModule26RevealPanel::RefreshResultPanel() {
    engine::GameObject* panel = resultPanel_.get();
    CModule26Controller* controller = RevealController();
    if (!panel || !controller) return;
    const bool onlyMode1 = mode_ == 1 || mode_ == 2 || mode_ == 7;
    if (UILabel* counter = CCommonUtil::FindChildComponent<UILabel>(panel, kCounterLabelName)) {
        counter->set_text(std::to_string(controller->GetCounter()));
        counter->gameObject()->SetActive(onlyMode1);
    }
    RevealSetActive(CCommonUtil::FindChild(panel, kCounterNoteName), onlyMode1);
    // Read into a local before the flag is cleared below, because the tip still depends on it.
    // Clearing it makes the notice appear for one refresh only.
    const bool notice = controller->GetNoticeFlag();
    RevealSetActive(CCommonUtil::FindChild(panel, kNoticeName), notice);
    controller->SetNoticeFlag(false);
    if (notice)
        if (CTipManager* tips = AppGlobals::GetMessageUI()) tips->ShowPlainTip(CTextManager::GetText(kNoticeTip));
}
