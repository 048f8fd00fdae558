#include "screens/main/CItemDetailWindow.h"

#include "core/AppGlobals.h"
#include "core/CManagerHub.h"
#include "data/CTableRegistry.h"
#include "data/tables/CItemTable.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "services/CCommonUtil.h"
#include "services/CGameFormula.h"
#include "ui/CImageButton.h"
#include "ui/CWindowRegistry.h"

ENGINE_REGISTER(CItemDetailWindow, ENGINE_METHOD(OnCloseClick));

void CItemDetailWindow::Awake() {
    if (CManagerHub* hub = AppGlobals::GetHub()) hub->SetSlot(CManagerHub::ESlot::ItemDetailWindow, this);
}

void CItemDetailWindow::ShowSlot(const TItemSlot& slot, VoidCallback onClose) {
    Guard([&] {
        preferLevelTab_ = slot.Level >= CGameFormula::ClassLevelCode(slot.GetItemClass(), 0);
        ShowItem(slot.ItemId, std::move(onClose));
    });
}

void CItemDetailWindow::ShowItem(std::uint16_t itemId, VoidCallback onClose) {
    Guard([&] {
        if (!LoadItem(itemId)) return;
        onClose_ = std::move(onClose);
        RequestOpen();
    });
}

bool CItemDetailWindow::LoadItem(std::uint16_t itemId) {
    const CItemTable* items = CTableRegistry::GetItemTable();
    const CItemRow* row = items && itemId != 0 ? items->GetRow(itemId) : nullptr;
    if (!row) return false;
    shown_.Clear();
    shown_.InitFromItem(row);
    shown_.Level = 1;
    return true;
}

void CItemDetailWindow::RequestOpen() {
    Guard([this] {
        if (CWindowRegistry* registry = AppGlobals::GetWindowRegistry()) registry->CloseAllShown();
        CWindowBase::RequestOpen();
    });
}

void CItemDetailWindow::RequestClose() {
    Guard([this] {
        rootZ_ = 0.0f;
        if (onClose_) onClose_();
        CWindowBase::RequestClose();
    });
}

void CItemDetailWindow::OnCloseClick() {
    // joins: CItemDetailWindow (its picture released first)
    RequestClose();
}

void CItemDetailWindow::Init() {
    Guard([this] {
        engine::GameObject* root = GetRoot();
        if (!root) return;
        engine::Ref<CItemDetailWindow> self(this);
        for (std::string_view name : {kCloseButtonName, kCloseButton2Name})
            if (CImageButton* button = CCommonUtil::FindChildComponent<CImageButton>(root, name))
                button->SetClickAction([self] {
                    if (CItemDetailWindow* window = self.get()) window->OnCloseClick();
                });
        // joins: CItemDetailWindow (the texts, the two tabs, the slot widget, the picture and its pointer)
        if (rootZ_ != 0.0f) CCommonUtil::SetLocalZ(root->transform(), rootZ_);
    });
}
