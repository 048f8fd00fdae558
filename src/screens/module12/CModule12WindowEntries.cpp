// The module 12 window's two entries, the partner of entry 1's recipe, the
// cost and currency labels and the result sequence.

#include <fmt/format.h>

#include <vector>

#include "core/AppGlobals.h"
#include "core/CScreenLogger.h"
#include "data/CTableRegistry.h"
#include "data/tables/CDataTable19.h"
#include "data/tables/CItemRow.h"
#include "data/tables/CItemTable.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "features/module12/CModule12Controller.h"
#include "player/CInventory.h"
#include "player/CPlayerInfo.h"
#include "screens/module12/CModule12Window.h"
#include "services/CCommonUtil.h"
#include "toolkit/UILabel.h"
#include "toolkit/UISprite.h"
#include "tween/CTweenArgs.h"
#include "tween/CTweenEngine.h"
#include "widgets/CItemSlot.h"
#include "widgets/CSlotSelector.h"

namespace {

const engine::Color kRed(1.0f, 0.0f, 0.0f, 1.0f);
const engine::Color kWhite(1.0f, 1.0f, 1.0f, 1.0f);


// A recipe's partner and result: the first member of its second and third pairs.
std::uint16_t PartnerOf(const CDataTable19Row& recipe) { return recipe.Data().firsts[2]; }
// The pairs are counted from 0 in firsts, with the partner at index 2 and the result at index 3.
// FillSlot treats a partner of 0 as a recipe that needs none.
std::uint16_t ResultOf(const CDataTable19Row& recipe) { return recipe.Data().firsts[3]; }

}  // namespace

// Without a session the amount counts as 0, so a cost above 0 is then shown as not affordable.
std::uint32_t CModule12Window::PlayerCurrency2() {
    const CPlayerInfo* player = AppGlobals::GetSession();
    return player ? player->GetCurrency2() : 0;
}

bool CModule12Window::IsAffordable(std::int32_t units) {
    // Both sides are widened to 64 bits because the currency is unsigned and the product can pass
    // the 32-bit range: 3000000 units would already be 3000000000. Having exactly the cost is
    // enough.
    return static_cast<std::int64_t>(PlayerCurrency2()) >= static_cast<std::int64_t>(units) * kCostUnit;
}

// Redraws an entry after its position in the controller has changed; placed tells filling from
// emptying. Filling entry 1 does the real work: it drops the old partner, finds the recipe, shows
// and prices the new partner, requests the best matching slot and previews the result. Filling
// entry 2 just shows its slot.
void CModule12Window::FillSlot(std::int32_t entry, bool placed) {
    Guard([this, entry, placed] {
        if ((entry != 1 && entry != 2) || !GetRoot()) return;
        std::vector<std::int32_t> failed;
        CModule12Controller* controller = AppGlobals::GetModule12Controller();
        const CModule12Position* e = controller ? controller->GetPosition(entry) : nullptr;
        if (!e) return;
        CInventory* inventory = AppGlobals::GetInventory();
        // The position stores only where the item came from, so its record is read from the bag
        // again. Without an inventory an empty record is shown.
        const TItemSlot s = inventory ? inventory->GetSlot(e->Source) : TItemSlot{};
        CItemSlot* slot = GetEntrySlot(entry);
        if (slot) slot->SetItem(s);
        SetEntryMarker(entry, 0);
        // The request made while entry 1 was filled is shown here, on the next call. This has to
        // follow the reset of the marker above, since that call would hide the mark again when
        // entry is 2.
        if (awaitingPartner_) {
            SetEntryMarker(2, kMarkerRequested);
            awaitingPartner_ = false;
        }
        SetEntryLabelActive(entry, false);
        // Emptying either entry also hides the preview, because the result depends on both of
        // them.
        if (!placed) {
            if (slot) slot->gameObject()->SetActive(false);
            if (CItemSlot* preview = previewSlot_.get()) preview->gameObject()->SetActive(false);
        } else if (entry == 1) {
            if (slot) slot->gameObject()->SetActive(true);
            SetShortageLabelActive(false);
            // The old partner may not fit the recipe of the new item, so its removal is requested
            // before a slot for entry 2 is asked for below.
            if (const CModule12Position* second = controller->GetPosition(2); second && second->ItemId != 0)
                controller->RequestRemove(2);
            const CItemTable* items = CTableRegistry::GetItemTable();
            const CItemRow* r = items ? items->GetRow(s.ItemId) : nullptr;
            const CDataTable19* recipes = CTableRegistry::GetTable19();
            // listValue is the key of the item's recipe in table 19, and 0 means that the item has
            // none. Nothing can be priced or requested without the recipe.
            if (!r || r->Data().listValue == 0 || !recipes) return;
            const CDataTable19Row* recipe = recipes->GetRow(r->Data().listValue);
            if (!recipe) return;
            const std::uint16_t p = PartnerOf(*recipe);
            if (p != 0) {
                const CItemRow* pr = items->GetRow(p);
                if (CItemSlot* second = GetEntrySlot(2); second && pr) {
                    // The partner is shown from its item row, before a bag slot is known, so the
                    // player sees what is needed even when none is owned.
                    TItemSlot shown;
                    shown.InitFromItem(pr);
                    second->SetItem(shown);
                    second->gameObject()->SetActive(true);
                }
                // The cost is the sum of both item classes, wrapped to the range of a byte:
                // classes 20 and 24 give 44 units, shown as 44000, while 200 and 100 give 300 and
                // wrap to 44 as well. A partner without a row adds 0.
                SetCost(((pr ? pr->Data().itemClass : 0) + r->Data().itemClass) % 256);
                std::int32_t have = inventory ? inventory->CountItem(p) : 0;
                // The lowest grade, then the lowest level, never entry 1's own
                // slot. A slot of grade 99 or above never qualifies: the level
                // test applies only among slots already below that grade.
                TItemSlot best;
                std::int32_t bestGrade = 99;
                std::int32_t bestLevel = 999;
                if (inventory)
                    for (const TItemSlot& candidate : inventory->ListUntagged(p)) {
                        // An item can be its own partner. The slot already used by entry 1 is then
                        // neither a choice nor counted as available, so a count of 3 is shown as
                        // 2.
                        if (candidate.UniqueId == e->Source) {
                            --have;
                            continue;
                        }
                        // For grade and level pairs 2/5, 1/9 and 1/3 in this order, the first is
                        // taken, the second replaces it by grade and the third by level. Equal
                        // pairs keep the earlier one, since both tests are strict.
                        if (candidate.Grade < bestGrade) {
                            best = candidate;
                            bestGrade = candidate.Grade;
                            bestLevel = candidate.Level;
                        } else if (!best.IsEmpty() && candidate.Grade == bestGrade && candidate.Level < bestLevel) {
                            best = candidate;
                            bestLevel = candidate.Level;
                        }
                    }
                if (UILabel* label = countLabel_.get()) label->set_text(std::to_string(have));
                // best is still empty when no candidate qualified, and the controller's answer
                // decides what happens next. Success is only noted here and becomes the marker in
                // a later call; refusal puts entry 2 on the failed list.
                if (controller->SendSlotRequest(2, best.UniqueId))
                    awaitingPartner_ = true;
                else
                    failed.push_back(2);
            }
            for (std::int32_t v : failed) {
                // A failed partner gets the failed mark and its label, and the count is hidden.
                // The list holds at most entry 2, so this runs once or not at all.
                SetEntryMarker(v, kMarkerFailed);
                SetEntryLabelActive(v, true);
                HideCountLabel();
            }
            if (!failed.empty()) SetShortageLabelActive(true);
            // The clear and start buttons exclude each other: a failed partner leaves only
            // clearing, otherwise the start is offered. A recipe without a partner has nothing to
            // fail and so offers the start too.
            SetChildActive(kClearButtonName, !failed.empty());
            SetChildActive(kStartButtonName, failed.empty());
            TItemSlot result;
            // The preview is drawn even when the partner failed, so the player can see what the
            // recipe would give.
            if (CItemSlot* preview = previewSlot_.get(); preview && ItemRecord(ResultOf(*recipe), result)) {
                preview->SetItem(result);
                preview->gameObject()->SetActive(true);
            }
        } else if (slot) {
            slot->gameObject()->SetActive(true);
        }
        // The list is rebuilt before the selector refreshes, so that the redraw comes after the
        // entries' change has reached the list.
        controller->RebuildList();
        if (CSlotSelector* selector = selector_.get()) selector->Refresh();
    });
}

// State 0 hides the marker, and 1 to 4 choose its sprite. Another value shows the marker with the
// sprite it already has. Entries other than 1 and 2 are ignored.
void CModule12Window::SetEntryMarker(std::int32_t entry, std::int32_t state) {
    if (entry != 1 && entry != 2) return;
    engine::GameObject* marker = Part(fmt::format(fmt::runtime(kEntryMarkerPattern), entry));
    UISprite* sprite = marker ? marker->GetComponent<UISprite>() : nullptr;
    if (!sprite) return;
    if (state == 0) {
        marker->SetActive(false);
        return;
    }
    marker->SetActive(true);
    if (state >= 1 && state <= 4) CCommonUtil::SetSpriteName(sprite, kMarkerSprites[static_cast<std::size_t>(state)]);
    // The number of owned partners belongs to the requested mark, so its label comes back here
    // after HideCountLabel has switched it off for a failed one.
    if (state == kMarkerRequested)
        if (UILabel* label = countLabel_.get()) label->gameObject()->SetActive(true);
}

void CModule12Window::SetEntryLabelActive(std::int32_t entry, bool on) {
    if (entry != 1 && entry != 2) return;
    SetChildActive(fmt::format(fmt::runtime(kEntryLabelPattern), entry), on);
}

void CModule12Window::SetShortageLabelActive(bool on) { SetChildActive(kShortageLabelName, on); }

void CModule12Window::SetHighlight(std::int32_t entry, bool on) {
    if (entry != 1 && entry != 2) return;
    engine::GameObject* anchor = Part(fmt::format(fmt::runtime(kEntryAnchorPattern), entry));
    engine::GameObject* highlight = Part(kHighlightName);
    // Both parts are needed, as the single highlight object is shared by the two entries and moved
    // to the anchor of the one asked for.
    if (!anchor || !highlight) return;
    highlight->SetActive(on);
    highlight->transform()->set_localPosition(anchor->transform()->localPosition());
    // Copying the anchor's position has also overwritten z, so the depth has to be set afterwards.
    // With the slot at z -2 the highlight ends at -5.
    if (CItemSlot* slot = GetEntrySlot(entry))
        CCommonUtil::SetLocalZ(highlight->transform(), slot->transform()->localPosition().z - 3.0f);
}

void CModule12Window::SetCost(std::int32_t units) {
    // Stored even when the label is missing, because GetCost and RefreshValueLabel read the field
    // and not the text.
    cost_ = units;
    if (UILabel* label = costLabel_.get()) {
        label->set_text(std::to_string(units * kCostUnit));
        label->set_color(IsAffordable(units) ? kWhite : kRed);
    }
}

void CModule12Window::RefreshValueLabel() {
    UILabel* currency = currencyLabel_.get();
    if (!currency) return;
    currency->set_text(std::to_string(PlayerCurrency2()));
    // The currency may have changed since SetCost ran, so the colour is worked out again from the
    // stored cost: with 44 units it turns white once the player holds 44000.
    if (UILabel* label = costLabel_.get()) label->set_color(IsAffordable(cost_) ? kWhite : kRed);
}

void CModule12Window::HideCountLabel() {
    if (UILabel* label = countLabel_.get()) label->gameObject()->SetActive(false);
}

// ---- the result sequence

void CModule12Window::SetResult(std::uint16_t itemId) {
    // Stored before the panel opens, since ApplyMode reads the id only after the flight, when this
    // call has long returned.
    resultItemId_ = itemId;
    ShowResultPanel();
}

// Opens the panel in its starting look, with the glow, frame and processing parts off, as an
// earlier run may have left them on. The result slot shows entry 1's item at first, and ApplyMode
// replaces it with the real result.
void CModule12Window::ShowResultPanel() {
    Guard([this] {
        PlayFlyAnimation();
        SetChildActive(kResultPanelName, true);
        SetChildActive(kGlowName, false);
        SetChildActive(kFrameName, false);
        SetChildActive(kProcessingName, false);
        CItemSlot* first = GetEntrySlot(1);
        CItemSlot* result = resultSlot_.get();
        TItemSlot record;
        if (first && result && ItemRecord(first->GetItemId(), record)) {
            result->SetItem(record);
            result->gameObject()->SetActive(true);
        }
    });
}

// Sends the partner's item and a sparkle along the same path and schedules OnFlyArrived. That call
// is made only when the sparkle part and the controller's position 2 are both there; a missing
// flying slot merely leaves the sparkle to fly alone.
void CModule12Window::PlayFlyAnimation() {
    engine::GameObject* sparkle = Part(kSparkleName);
    if (!sparkle) return;
    sparkle->SetActive(true);
    CCommonUtil::ConfigureSpriteAnimDefault(sparkle, kSparkleFrames, true, kSparkleFps, nullptr, 1.0f, 1.0f);
    CItemSlot* flying = flyingSlot_.get();
    CModule12Controller* controller = AppGlobals::GetModule12Controller();
    const CModule12Position* second = controller ? controller->GetPosition(2) : nullptr;
    TItemSlot record;
    if (flying && second && ItemRecord(second->ItemId, record)) {
        flying->SetItem(record);
        flying->gameObject()->SetActive(true);
    }
    // Without position 2 there is no partner to fly in. The method stops with a warning before any
    // tween or timer is started.
    if (!second) {
        CScreenLogger::LogWarning(kNoPartnerWarning);
        return;
    }
    const engine::Vector3 a = flyStart_;
    // The path runs from the stored start out to x 50 and then back to x -10, all in local
    // coordinates.
    const engine::Vector3 b(50.0f, 0.0f, -5.0f);
    const engine::Vector3 c(-10.0f, 0.0f, -5.0f);
    // Added to each point of the sparkle's path, which keeps it 5 below the flying item in z: at
    // the second point -10 against -5.
    const engine::Vector3 lift(0.0f, 0.0f, -5.0f);
    using K = CTweenArgs;
    if (flying) {
        engine::GameObject* go = flying->gameObject();
        go->transform()->set_localScale(engine::Vector3(kEntryScale, kEntryScale, kEntryScale));
        CTweenEngine::TweenPositionTo(go, CTweenEngine::MakeArgs(K::kPath, std::vector<engine::Vector3>{a, b, c},
                                                                 K::kSpeed, 5.5f, K::kIsLocal, true,
                                                                 K::kFaceAlongPath, false));
    }
    CTweenEngine::TweenPositionTo(sparkle,
                                  CTweenEngine::MakeArgs(K::kPath, std::vector<engine::Vector3>{a + lift, b + lift, c + lift},
                                                         K::kSpeed, 5.5f, K::kIsLocal, true, K::kFaceAlongPath, false));
    // Arrival is timed and not reported by the tweens, so a change to the path or its speed has to
    // be checked against kFlySeconds.
    Invoke(kFlyArrivedMethod, kFlySeconds);
}

void CModule12Window::OnFlyArrived() {
    if (CItemSlot* flying = flyingSlot_.get()) flying->gameObject()->SetActive(false);
    SetChildActive(kSparkleName, false);
    // The result is shrunk before ApplyMode starts the tween back to full size; in the other order
    // the tween would begin from the old scale.
    if (CItemSlot* result = resultSlot_.get())
        result->transform()->set_localScale(engine::Vector3(kResultScale, kResultScale, kResultScale));
    mode_ = kModeProcessing;
    ApplyMode();
}

void CModule12Window::ApplyMode() {
    // Calls with an unchanged mode end here, which keeps the running animation from starting over.
    // The new mode is noted before any part is looked up, so it counts as applied even if some
    // parts are missing.
    if (mode_ == appliedMode_) return;
    appliedMode_ = mode_;
    CItemSlot* result = resultSlot_.get();
    const float resultZ = result ? result->transform()->localPosition().z : 0.0f;
    TItemSlot record;
    // An id without an item row gives no record. The stage then still plays, and only the result
    // slot keeps what it showed before.
    const bool hasRecord = ItemRecord(resultItemId_, record);
    if (mode_ == kModeProcessing) {
        SetChildActive(kResultPanelName, true);
        SetChildActive(kGlowName, false);
        SetChildActive(kFrameName, false);
        SetChildActive(kProcessingName, true);
        if (engine::GameObject* processing = Part(kProcessingName)) {
            // The processing animation sits 1 below the result in z, for example at -5 over a
            // result at -4.
            CCommonUtil::SetLocalZ(processing->transform(), resultZ - 1.0f);
            engine::Ref<CModule12Window> self(this);
            CCommonUtil::ConfigureSpriteAnimDefault(
                processing, kProcessingFrames, true, kProcessingFps,
                [self] {
                    // The animation can end after the window is gone, so the callback holds a
                    // reference and checks it instead of using a bare this.
                    if (CModule12Window* w = self.get()) w->OnProcessingDone();
                },
                1.0f, 1.0f);
        }
        // The animation is started before this test, so OnProcessingDone can still follow when
        // there is no result to draw.
        if (!result || !hasRecord) return;
        // Here entry 1's item gives way to the actual result, just as it begins to grow.
        result->SetItem(record);
        using K = CTweenArgs;
        CTweenEngine::TweenScaleTo(result->gameObject(), CTweenEngine::MakeArgs(K::kScale, engine::Vector3(1.0f, 1.0f, 1.0f),
                                                                                K::kDuration, 2.0f));
    } else if (mode_ == kModeResult) {
        // The finished look swaps the processing part for frame and glow, both moved to the
        // result's own z.
        SetChildActive(kGlowName, true);
        SetChildActive(kFrameName, true);
        SetChildActive(kProcessingName, false);
        for (std::string_view name : {kFrameName, kGlowName})
            if (engine::GameObject* part = Part(name)) CCommonUtil::SetLocalZ(part->transform(), resultZ);
        if (engine::GameObject* glow = Part(kGlowName))
            CCommonUtil::ConfigureSpriteAnimDefault(glow, kGlowFrames, true, kProcessingFps, nullptr, 1.0f, 1.0f);
        // Set again although the processing stage has done so, which makes a direct change to
        // kModeResult show the result too.
        if (result && hasRecord) result->SetItem(record);
    }
}

void CModule12Window::OnProcessingDone() {
    // ApplyMode works from the field, so the mode has to change before the call.
    mode_ = kModeResult;
    WakeUpdate();
    ApplyMode();
}
