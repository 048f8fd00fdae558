// The module 17 item window's price, buttons and grade hint, and the checks
// and confirmations behind its execute button with the requests they send.

#include <algorithm>
#include <string>
#include <vector>

#include "core/AppGlobals.h"
#include "core/CMainController.h"
#include "core/CManagerHub.h"
#include "data/CTableRegistry.h"
#include "data/tables/CDataTable01.h"
#include "data/tables/CDataTable29.h"
#include "data/tables/CItemTable.h"
#include "engine/objects/GameObject.h"
#include "guide/CGuideController.h"
#include "net/CPacketCodec.h"
#include "player/CInventory.h"
#include "screens/developer/CCommandPanel.h"
#include "screens/inventory/CModule17ItemWindow.h"
#include "screens/inventory/CModule17MainSlot.h"
#include "screens/inventory/CModule17MaterialSet.h"
#include "screens/shop/CModule27DetailWindow.h"
#include "services/CCommonUtil.h"
#include "services/CGameFormula.h"
#include "toolkit/UIPanel.h"
#include "toolkit/UISprite.h"
#include "ui/CConfirmDialog.h"
#include "ui/CImageButton.h"
#include "widgets/CButtonRow.h"
#include "widgets/CItemPageView.h"
#include "widgets/CLabelGroup.h"
#include "widgets/CUiBinding.h"

namespace {

// Works out what the chosen main item and materials cost, shows or hides the execute button and
// hint to match, and carries a press of that button through its checks to a request.
// OnExecuteButton runs mismatch, valuable items, then cost and level; a question ends the pass,
// and a confirming answer calls OnExecuteButton again from the top. mismatchChecked_ and
// valuableConfirmed_ remember what has been settled, so a repeated pass gets further than the
// last. Both are reset once all checks pass, just before the request goes out.
const CItemTable& WindowItems() {
    const CItemTable* items = CTableRegistry::GetItemTable();
    if (!items) throw engine::NullReferenceError("module 17 item window: no item table");
    return *items;
}

// Like its neighbours, it throws when the object is missing, so callers can use the reference
// without a null check.
CInventory& WindowInventory() {
    CInventory* inventory = AppGlobals::GetInventory();
    if (!inventory) throw engine::NullReferenceError("module 17 item window: no inventory");
    return *inventory;
}

CConfirmDialog& WindowDialog() {
    CManagerHub* hub = AppGlobals::GetHub();
    CConfirmDialog* dialog = hub ? hub->GetConfirmDialog() : nullptr;
    if (!dialog) throw engine::NullReferenceError("module 17 item window: no confirm dialog");
    return *dialog;
}

}  // namespace

// Returns the usable slots in the order of their numbers 1 to 5, leaving out those without an
// object. The result can be shorter than five, so an index into it is not a slot number.
std::vector<CModule17MaterialSlot*> CModule17ItemWindow::MaterialSlots() const {
    std::vector<CModule17MaterialSlot*> out;
    if (!materialSet_) return out;
    for (std::int32_t i = 1; i <= 5; ++i)
        if (CModule17MaterialSlot* slot = materialSet_->GetSlot(i); slot && slot->GetObject()) out.push_back(slot);
    return out;
}

void CModule17ItemWindow::UpdateCost() {
    const TItemSlot main = GetMainSlotRecord();
    const CInventory& inventory = WindowInventory();
    const CItemTable& items = WindowItems();
    // Summed in 64 bits and put through the rate once as a whole: feed costs of 300 and 200 go to
    // ApplyCostRate as 500. A negative result becomes 0 before the cast, which would otherwise
    // turn it into a huge unsigned price.
    std::int64_t sum = 0;
    for (const CModule17MaterialSlot* slot : MaterialSlots()) {
        const TItemSlot material = slot->GetSlot();
        // Empty slots and items without a table row add nothing to the price.
        if (material.ItemId == 0 || !items.GetRow(material.ItemId)) continue;
        sum += CGameFormula::MaterialFeedCost(inventory.FindByUniqueId(main.UniqueId),
                                              inventory.FindByUniqueId(material.UniqueId));
    }
    cost_ = static_cast<std::uint32_t>(std::max<std::int64_t>(0, CGameFormula::ApplyCostRate(sum)));
    ShowCost();
}

void CModule17ItemWindow::UpdateButtons() {
    CButtonRow* row = buttonRow_.get();
    CImageButton* execute = row ? row->GetRow(3) : nullptr;
    if (!execute) return;
    const bool mainFilled = GetMainSlotRecord().ItemId != 0;
    bool anyFilled = false;
    bool anyEmpty = false;
    for (const CModule17MaterialSlot* slot : MaterialSlots()) {
        if (slot->GetSlot().ItemId != 0) anyFilled = true;
        else anyEmpty = true;
    }
    engine::GameObject* button = execute->gameObject();
    // One material is enough for the button, as long as the main slot is filled.
    button->SetActive(mainFilled && anyFilled);
    UIPanel* ready = readyMark_.get();
    if (ready) {
        // All five in: shown while currency 2 covers the cost, hidden as soon
        // as it no longer does.
        ready->gameObject()->SetActive(mainFilled && !anyEmpty && cost_ < Currency2());
    }
    // Runs after the normal rule, because it looks at the state that rule left. With the developer
    // toggle on and a main item but no material, the button was just hidden and is shown again
    // here with a tip.
    if (const CCommandPanel* panel = GetDeveloperPanel();
        panel && panel->IsToggleActive() && mainFilled && !button->activeSelf()) {
        ShowTip(kTipDeveloper);
        button->SetActive(true);
    }
}

// The hint appears when at least one material is related to the main item: the same item, or a
// match in either direction. With no main item the loop is skipped and the hint is hidden.
void CModule17ItemWindow::UpdateGradeHint() {
    CLabelGroup* hint = hintLabels_.get();
    if (!mainSlot_ || !hint || !materialSet_) return;
    const TItemSlot main = GetMainSlotRecord();
    const CInventory& inventory = WindowInventory();
    bool related = false;
    bool evolving = false;
    if (main.ItemId != 0)
        for (const CModule17MaterialSlot* slot : MaterialSlots()) {
            const TItemSlot material = slot->GetSlot();
            // The direction matters: only a match from material to main sets the evolve mark,
            // while the reverse match merely counts as related.
            const bool derivesFrom = inventory.MatchSlotItems(material.UniqueId, main.UniqueId);
            related = related || material.ItemId == main.ItemId ||
                      inventory.MatchSlotItems(main.UniqueId, material.UniqueId) || derivesFrom;
            evolving = evolving || derivesFrom;
        }
    if (!related) {
        hint->SetLineNumber(0, 1);
        hint->gameObject()->SetActive(false);
        return;
    }
    const CItemRow* row = WindowItems().GetRow(main.ItemId);
    if (!row) return;
    // Shows the item's class less its grade, so class 5 at grade 2 gives 3. Items under the level
    // rule show 0.
    hint->SetLineNumber(row->Data().mode == kLevelRuleKind ? 0 : row->Data().itemClass - main.Grade, 1);
    hint->gameObject()->SetActive(true);
    if (UISprite* mark = CCommonUtil::FindChildComponent<UISprite>(hint->gameObject(), kEvolveMarkName))
        mark->gameObject()->SetActive(evolving);
}

CCommandPanel* CModule17ItemWindow::GetDeveloperPanel() const {
    CMainController* mc = AppGlobals::GetMainController();
    return mc ? mc->GetOnlineComponent() : nullptr;
}

// ---- the requests

std::string CModule17ItemWindow::RequestBody(std::uint8_t command) const {
    // The order is fixed: module byte, command byte, the main item's position, then the material
    // positions. The command byte alone tells the two requests built from this body apart.
    std::string payload{static_cast<char>(kModule), static_cast<char>(command)};
    if (mainSlot_ && mainSlot_->GetObject()) payload += mainSlot_->EncodePosition();
    if (materialSet_) payload += materialSet_->EncodePositions();
    return payload;
}

void CModule17ItemWindow::SendExecute() { Send(RequestBody(kExecuteCommand)); }
void CModule17ItemWindow::SendRequest10() { Send(RequestBody(kRequest10Command)); }

// Sends the choice in separate messages. The last one carries no positions, so the main item and
// the materials have to be sent before it.
void CModule17ItemWindow::SendExecuteStepwise() {
    if (mainSlot_) CModule17MainSlot::SendSetMain(GetMainSlotRecord().UniqueId);
    if (materialSet_) materialSet_->SendAdds();
    Send(std::string{static_cast<char>(kModule), static_cast<char>(kExecuteCommand)});
}

void CModule17ItemWindow::SendDeveloperExecute() {
    const CCommandPanel* panel = GetDeveloperPanel();
    if (!panel || !panel->IsToggleActive()) return;
    // The repeat count travels as a single byte, and only the main item's position follows;
    // materials are not part of this request.
    std::string payload{static_cast<char>(kDeveloperModule), static_cast<char>(kDeveloperCommand),
                        static_cast<char>(panel->GetRepeatCount())};
    if (mainSlot_ && mainSlot_->GetObject()) payload += mainSlot_->EncodePosition();
    Send(payload);
}

// ---- execute

void CModule17ItemWindow::OnExecuteButton() {
    // With the developer toggle on, the press goes straight to the developer request and passes
    // none of the checks below.
    if (const CCommandPanel* panel = GetDeveloperPanel(); panel && panel->IsToggleActive()) {
        SendDeveloperExecute();
        return;
    }
    if (CheckMaterialMismatch()) return;
    // Has no result of its own: it either sets valuableConfirmed_ or opens a question and leaves
    // the flag false, and CheckCostAndLevel then stops the pass at its first line.
    CheckValuableMaterials();
    if (!CheckCostAndLevel()) return;
    if (guideWaiting_) {
        guideWaiting_ = false;
        // While the guide's gate waits for the execute button's binding, that
        // binding moves the guide on itself: the window only clears its wait.
        CButtonRow* row = buttonRow_.get();
        CImageButton* execute = row ? row->GetRow(3) : nullptr;
        const CUiBinding* binding = execute ? execute->GetComponent<CUiBinding>() : nullptr;
        const bool gateAdvances =
            CUiBinding::GuideRestricted && binding && binding->GetId() == CUiBinding::GuideTargetId;
        if (!gateAdvances)
            if (CGuideController* guide = Guide()) guide->AdvanceStep();
    }
    SendExecute();
}

// Returns true when a question was opened and the press must wait for the answer.
bool CModule17ItemWindow::CheckMaterialMismatch() {
    if (mismatchChecked_) return false;
    // Set before the search, so the question comes once per attempt. If materials 2 and 4 both
    // mismatch, only 2 is named, and the pass after the confirmation skips the check.
    mismatchChecked_ = true;
    const TItemSlot main = GetMainSlotRecord();
    const CItemTable& items = WindowItems();
    const CInventory& inventory = WindowInventory();
    for (const CModule17MaterialSlot* slot : MaterialSlots()) {
        const TItemSlot material = slot->GetSlot();
        const CItemRow* row = material.ItemId != 0 ? items.GetRow(material.ItemId) : nullptr;
        if (!row) continue;
        // No question is needed for an item without an active parent, for another copy of the main
        // item, or for a material that matches towards the main item.
        if (!items.HasActiveParent(material.ItemId) || material.ItemId == main.ItemId ||
            inventory.MatchSlotItems(material.UniqueId, main.UniqueId))
            continue;
        const std::string text = AppGlobals::GetText(kTextMismatch) + std::string(kNameOpen) +
                                 row->Data().name + std::string(kNameClose) + AppGlobals::GetText(kTextConfirmEnd);
        engine::Ref<CModule17ItemWindow> self(this);
        WindowDialog().Show(GetRoot(), text, VoidCallback([self] {
            if (CModule17ItemWindow* w = self.get()) w->Guard([w] { w->OnMismatchConfirmed(); });
        }), VoidCallback([self] {
            if (CModule17ItemWindow* w = self.get()) w->Guard([w] { w->OnConfirmCancelled(); });
        }), 0);
        return true;
    }
    return false;
}

// Gathers the flagged materials that the main item does not justify and asks about all of them in
// one dialog. If there are none, it sets the flag itself and no dialog appears.
void CModule17ItemWindow::CheckValuableMaterials() {
    if (valuableConfirmed_) return;
    const CItemTable& items = WindowItems();
    const CItemRow* g = items.GetRow(GetMainSlotRecord().ItemId);
    std::vector<std::string> entries;
    for (const CModule17MaterialSlot* slot : MaterialSlots()) {
        const TItemSlot material = slot->GetSlot();
        const CItemRow* u = material.ItemId != 0 ? items.GetRow(material.ItemId) : nullptr;
        if (!u || !u->HasFlag(kFlagValuable)) continue;
        // Without a main item there is nothing to compare with, so every flagged material is
        // listed.
        if (g) {
            const TItemRow& ur = u->Data();
            const TItemRow& gr = g->Data();
            // Exempts a lower class of the same group whose slotValue is at least the main item's.
            // For a main item of class 5 with slotValue 3, a class 4 material with slotValue 3 is
            // exempt and one with 2 is not. Group 0 never counts as shared.
            const bool sameFamilyBelow =
                ur.group != 0 && ur.group == gr.group && gr.itemClass > ur.itemClass && gr.slotValue <= ur.slotValue;
            if (sameFamilyBelow || ur.id == gr.id || items.IsChildOf(ur.id, gr.id) || items.IsChildOf(gr.id, ur.id))
                continue;
        }
        std::string name = u->Data().name;
        std::erase(name, ' ');
        std::string entry = std::string(kEntryPrefix) + name;
        // Materials with the same name make one entry, so three copies are named once.
        if (std::find(entries.begin(), entries.end(), entry) == entries.end()) entries.push_back(std::move(entry));
    }
    std::string joined;
    for (const std::string& entry : entries) {
        if (!joined.empty()) joined += kEntrySeparator;
        joined += entry;
    }
    if (joined.empty()) {
        valuableConfirmed_ = true;
        return;
    }
    const std::string text = AppGlobals::GetText(kTextValuable) + joined + std::string(kNameClose) +
                             AppGlobals::GetText(kTextConfirmEnd);
    engine::Ref<CModule17ItemWindow> self(this);
    WindowDialog().Show(GetRoot(), text, VoidCallback([self] {
        if (CModule17ItemWindow* w = self.get()) w->Guard([w] { w->OnValuableConfirmed(); });
    }), VoidCallback([self] {
        if (CModule17ItemWindow* w = self.get()) w->Guard([w] { w->OnConfirmCancelled(); });
    }), 0);
    LockPageView();
}

bool CModule17ItemWindow::CheckCostAndLevel() {
    if (!valuableConfirmed_ || !mainSlot_) return false;
    // A price of 0 skips this test, and a balance equal to the price passes: 500 covers 500.
    if (cost_ != 0 && Currency2() < cost_) {
        // During the guide a shortage ends the guide with a tip; the offer to buy currency is made
        // only outside it.
        if (guideWaiting_) {
            guideWaiting_ = false;
            ShowTip(kTipGuideShort);
            if (CGuideController* guide = Guide()) guide->Finish();
            return false;
        }
        engine::Ref<CModule17ItemWindow> self(this);
        AppGlobals::ShowMessageBox(GetRoot(), AppGlobals::GetText(kTextShort), [self] {
            if (CModule17ItemWindow* w = self.get()) w->Guard([w] { w->OnBuyCurrency(); });
        }, [self] {
            if (CModule17ItemWindow* w = self.get()) w->Guard([w] { w->OnBuyCurrencyCancelled(); });
        }, 0);
        LockPageView();
        return false;
    }
    // Six entries, so that the index equals the slot number 1 to 5. Entry 0 stays 0 here and is
    // written only by the exchange in ValidateLevelCap.
    std::vector<std::int32_t> positions(6, 0);
    if (materialSet_)
        for (std::int32_t n = 1; n <= 5; ++n)
            if (const CModule17MaterialSlot* slot = materialSet_->GetSlot(n))
                positions[static_cast<std::size_t>(n)] = slot->GetSlot().UniqueId;
    // The result is inverted compared with this method: true from ValidateLevelCap means refused.
    if (ValidateLevelCap(GetMainSlotRecord().UniqueId, positions)) return false;
    // The answers hold for one request. Clearing them here makes the next press ask again.
    valuableConfirmed_ = false;
    mismatchChecked_ = false;
    return true;
}

// Returns true when the main item may not gain from these materials. It passes below its cap, or,
// when it has reached the cap, if it has no active parent and a material matches towards it.
bool CModule17ItemWindow::ValidateLevelCap(std::int32_t mainPosition, std::vector<std::int32_t>& positions) {
    const CInventory& inventory = WindowInventory();
    const CItemTable& items = WindowItems();
    const TItemSlot main = inventory.FindByUniqueId(mainPosition);
    const CItemRow* row = main.ItemId != 0 ? items.GetRow(main.ItemId) : nullptr;
    // Shared by both refusals: it shows the tip, ends a waiting guide with a tip of its own, and
    // returns true so that callers can return its result directly.
    const auto refuse = [this] {
        ShowTip(kTipLevelCap);
        if (guideWaiting_) {
            guideWaiting_ = false;
            ShowTip(kTipGuideCap);
            if (CGuideController* guide = Guide()) guide->Finish();
        }
        return true;
    };
    if (positions.size() < 6 || !row) return refuse();
    bool related = false;
    for (std::size_t i = 1; i <= 5; ++i) {
        const TItemSlot material = inventory.FindByUniqueId(positions[i]);
        if (material.ItemId == 0) continue;
        // Position 0 and items no longer in the inventory were skipped above, so only real
        // materials can raise the cap.
        if (material.ItemId == main.ItemId || inventory.MatchSlotItems(mainPosition, positions[i])) related = true;
    }
    // One related material is enough to have the level measured against the maximum grade cap;
    // otherwise the cap comes from the item's present class.
    const std::uint8_t cap = related ? CGameFormula::MaxGradeLevelCap(main) : CGameFormula::SlotClassLevelCode(main);
    if (main.Level < cap) {
        if (row->Data().mode != kLevelRuleKind) return false;
        // Items under the level rule must also be below the level of their class at grade 0. With
        // a cap of 60 and a class level of 50, level 45 passes here while level 55 goes on to the
        // exchange test.
        if (main.Level < CGameFormula::ClassLevelCode(row->Data().itemClass, 0)) return false;
    }
    if (!items.HasActiveParent(main.ItemId))
        for (std::size_t i = 1; i <= 5; ++i)
            if (inventory.MatchSlotItems(positions[i], mainPosition)) {
                // The exchange of places stays local: the request names the slots as they are.
                positions[0] = positions[i];
                positions[i] = mainPosition;
                return false;
            }
    return refuse();
}

// ---- dialog answers

void CModule17ItemWindow::OnMismatchConfirmed() {
    // mismatchChecked_ is still set from the question, so this second pass goes on to the valuable
    // items.
    OnExecuteButton();
    UnlockPageView();
}

void CModule17ItemWindow::OnValuableConfirmed() {
    // Must be set before the second pass, or CheckValuableMaterials would open the same question
    // again.
    valuableConfirmed_ = true;
    OnExecuteButton();
    UnlockPageView();
}

void CModule17ItemWindow::OnConfirmCancelled() {
    // The next press starts over with the mismatch question, also when it was the valuable
    // question that was cancelled.
    mismatchChecked_ = false;
    UnlockPageView();
}

// Opens the detail window for the one offer with id kOfferEntry, which must be present in both
// tables under that same id. If a table or the window is missing, nothing opens.
void CModule17ItemWindow::OnBuyCurrency() {
    const CDataTable29* offers = CTableRegistry::GetTable29();
    const CDataTable01* rows = CTableRegistry::GetTable01();
    CManagerHub* hub = AppGlobals::GetHub();
    CModule27DetailWindow* detail = hub ? hub->GetModule27DetailWindow() : nullptr;
    if (!offers || !rows || !detail) return;
    for (const CDataTable29Row& entry : offers->GetRows()) {
        if (entry.Data().id != kOfferEntry) continue;
        const CDataTable01Row* row = rows->GetRow(entry.Data().id);
        if (!row) continue;
        engine::Ref<CModule17ItemWindow> self(this);
        detail->ShowWithCallback(GetRoot(), *row, [self] {
            if (CModule17ItemWindow* w = self.get()) w->LockPageView();
        }, [self] {
            if (CModule17ItemWindow* w = self.get()) w->UnlockPageView();
        });
        LockPageView();
        // Stops at the first entry that has a row, so no second detail window is opened on top.
        return;
    }
}

void CModule17ItemWindow::OnBuyCurrencyCancelled() {
    UnlockPageView();
    if (CLabelGroup* labels = costLabels_.get()) labels->SetLineNumber(Currency2(), 2);
}

// The window keeps no count of locks; each call simply sets the view's cell option, and
// UnlockPageView sets it back.
void CModule17ItemWindow::LockPageView() {
    if (CItemPageView* view = pageView_.get()) view->SetCellOption(true);
}

void CModule17ItemWindow::UnlockPageView() {
    if (CItemPageView* view = pageView_.get()) view->SetCellOption(false);
}
