/*
 * Shows one record's item, status text and read state in a list row. Init finds the widgets and
 * takes the item panel through the base class; Fill calls it on first use if needed.
 */
#include "screens/progress/CProgressEntryRow.h"

#include "data/CTableRegistry.h"
#include "data/tables/CItemTable.h"
#include "engine/objects/GameObject.h"
#include "services/CCommonUtil.h"
#include "toolkit/UILabel.h"
#include "toolkit/UISprite.h"
#include "widgets/CItemIcon.h"

ENGINE_REGISTER(CProgressEntryRow);

void CProgressEntryRow::Init() {
    // Set before AttachItemPanel, which reads it to place the panel.
    panelPosition = engine::Vector3(-196.0f, 148.0f, -2.0f);
    engine::GameObject* row = gameObject();
    nameLabel_ = CCommonUtil::FindChildComponent<UILabel>(row, kNameLabel);
    statusLabel_ = CCommonUtil::FindChildComponent<UILabel>(row, kStatusLabel);
    statusSprite_ = CCommonUtil::FindChildComponent<UISprite>(row, kStatusSprite);
    newMarker_ = CCommonUtil::FindChild(row, kNewMarker);
    AttachItemPanel();
}

void CProgressEntryRow::Fill(std::uint16_t itemId, const std::string& statusText, bool seen) {
    // The status label stands for the whole binding: while it is missing, the widgets count as not
    // looked up.
    if (!statusLabel_) Init();
    UILabel* status = statusLabel_.get();
    if (!status) return;
    status->set_text(statusText);
    const CItemTable* items = CTableRegistry::GetItemTable();
    const CItemRow* row = items ? items->GetRow(itemId) : nullptr;
    if (!row) return;
    itemId_ = itemId;
    if (UILabel* name = nameLabel_.get()) name->set_text(row->Data().name);
    if (CItemIcon* panel = itemPanel_.get()) panel->ShowItem(row);
    if (UISprite* sprite = statusSprite_.get()) sprite->set_spriteName(std::string(seen ? kReadSprite : kUnreadSprite));
    if (engine::GameObject* marker = newMarker_.get()) marker->SetActive(!seen);
    // Sizes the widget from its current sprite, so it follows the name change.
    if (UISprite* sprite = statusSprite_.get()) sprite->MakePixelPerfect();
}
