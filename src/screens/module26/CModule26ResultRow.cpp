/*
 * Fills one row of the result list from a result entry: SetData resolves the entry to an item
 * slot, then derives the icon, labels and stars from that slot. The slot is kept in the component,
 * so a later press, which reaches OnClick through the row's button, opens the information for the
 * item the row shows. Both methods catch and log standard exceptions, so a row that fails does not
 * stop the caller that is filling the list.
 */
#include "screens/module26/CModule26ResultRow.h"

#include <fmt/format.h>

#include <string>

#include "core/AppGlobals.h"
#include "core/CManagerHub.h"
#include "core/CScreenLogger.h"
#include "data/CTableRegistry.h"
#include "data/tables/CItemTable.h"
#include "engine/objects/Errors.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "features/module26/CModule26Controller.h"
#include "features/module26/CModule26ResultEntry.h"
#include "player/CInventory.h"
#include "player/CSlotInfoView.h"
#include "screens/module26/CModule26Window.h"
#include "services/CCommonUtil.h"
#include "services/CGameFormula.h"
#include "toolkit/UILabel.h"
#include "toolkit/UIPanel.h"
#include "toolkit/UISprite.h"
#include "toolkit/UITools.h"
#include "widgets/CAssetRequestList.h"
#include "widgets/CItemIcon.h"

ENGINE_REGISTER(CModule26ResultRow, ENGINE_METHOD(OnClick));

CModule26ResultRow::CModule26ResultRow(const CModule26ResultRow& other)
    : MonoBehaviour(other), slot_(other.slot_), iconOffset_(other.iconOffset_), starSpacing_(other.starSpacing_) {}

// Expects a fresh row, because the icon and the extra stars are added as new children.
void CModule26ResultRow::SetData(const CModule26ResultEntry& entry, bool firstOfShortEntry) {
    try {
        const CItemTable* items = CTableRegistry::GetItemTable();
        // One number carries two meanings: up to and including the limit it is an inventory slot,
        // above it an item id.
        if (entry.itemRef > CModule26Controller::kLastSlotRef) {
            slot_.Clear();
            slot_.InitFromItem(items ? items->GetRow(entry.itemRef) : nullptr);
        } else {
            CInventory* inventory = AppGlobals::GetInventory();
            // Caught at the end of this method, so the icon, labels and stars stay untouched.
            if (!inventory) throw engine::NullReferenceError("module 26 result row: no inventory");
            slot_ = inventory->GetSlot(entry.itemRef);
        }

        CManagerHub* hub = AppGlobals::GetHub();
        CAssetRequestList* requests = hub ? hub->GetAssetRequestList() : nullptr;
        if (engine::GameObject* icon = requests ? requests->Fetch(kIconRequestName) : nullptr) {
            icon->transform()->SetParent(transform(), false);
            icon->transform()->set_localPosition(iconOffset_);
            if (CItemIcon* widget = icon->GetComponent<CItemIcon>()) widget->SetSlot(slot_);
            // Without a panel of its own the icon belongs to the list's panel and is clipped with
            // the rest of the row.
            if (UIPanel* panel = icon->GetComponent<UIPanel>()) CCommonUtil::DestroyObject(panel, false);
        }

        // A non-zero entry value selects marker A; the chosen marker then stands in front of each
        // number.
        const std::string marker(entry.value != 0 ? CModule26Window::kMarkerA : CModule26Window::kMarkerB);
        const auto label = [this](std::string_view name, std::string text) {
            if (UILabel* l = CCommonUtil::FindChildComponent<UILabel>(gameObject(), name)) l->set_text(std::move(text));
        };
        const auto marked = [&marker](auto value) { return fmt::format("{}{}", marker, value); };
        label(kNoteLabelName, firstOfShortEntry ? std::string() : std::string(kNoteText));
        // The item row's values as the slot record carries them: A the second, B the first, C the fourth.
        label(kStatALabelName, marked(slot_.Stat2));
        label(kStatBLabelName, marked(slot_.Stat1));
        label(kLevelLabelName, marked(static_cast<int>(slot_.Level)));
        // Looked up by the slot's item id, since the entry's own reference may be a slot number.
        const CItemRow* row = items && !slot_.IsEmpty() ? items->GetRow(slot_.ItemId) : nullptr;
        const std::int32_t rowClass = row ? row->Data().itemClass : 0;
        label(kProgressLabelName,
              marked(fmt::format("{:.1f}", CGameFormula::LevelProgressPercent(slot_.Experience, slot_.Level, rowClass))));
        label(kNameLabelName, slot_.Name);
        label(kStatCLabelName, marked(slot_.Stat4));

        if (engine::GameObject* star = CCommonUtil::FindChild(gameObject(), kStarName)) {
            if (UISprite* sprite = star->GetComponent<UISprite>()) sprite->MakePixelPerfect();
            // The template star stands for class 1. With class 3 and the default spacing of 15,
            // the loop adds Star2 at x + 15 and Star3 at x + 30.
            const std::int32_t itemClass = slot_.IsEmpty() ? 1 : slot_.GetItemClass();
            const engine::Vector3 at = star->transform()->localPosition();
            engine::GameObject* parent = star->transform()->parent() ? star->transform()->parent()->gameObject() : nullptr;
            for (std::int32_t k = 2; k <= itemClass; ++k) {
                engine::GameObject* copy = UITools::AddChild(parent, star);
                copy->set_name(fmt::format("{}{}", kStarPrefix, k));
                copy->transform()->set_localPosition({at.x + static_cast<float>(k - 1) * starSpacing_, at.y, at.z});
                if (UISprite* sprite = copy->GetComponent<UISprite>()) sprite->MakePixelPerfect();
            }
        }
        // An item without a table row leaves this label's text as it was.
        if (row) label(kRowValueLabelName, marked(row->GetShownValue()));
        // The handler holds a Ref and checks it at the press, so a press after the component is
        // gone does nothing.
        engine::Ref<CModule26ResultRow> self(this);
        CCommonUtil::SetupImageButton(CCommonUtil::FindChild(gameObject(), kClickButtonName), [self] {
            if (CModule26ResultRow* r = self.get()) r->OnClick();
        });
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

void CModule26ResultRow::OnClick() {
    try {
        if (CSlotInfoView* info = CSlotInfoView::Find()) info->ShowSlot(slot_);
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}
