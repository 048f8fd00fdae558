/*
 * Fetches an item panel under the row object's name and hangs it in the row; without a hub,
 * request list or panel the row stays as it was.
 */
#include "screens/progress/CListRowBase.h"

#include "core/AppGlobals.h"
#include "core/CManagerHub.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "services/CCommonUtil.h"
#include "toolkit/UIPanel.h"
#include "widgets/CAssetRequestList.h"
#include "widgets/CItemIcon.h"

ENGINE_REGISTER(CListRowBase);

void CListRowBase::AttachItemPanel() {
    CManagerHub* hub = AppGlobals::GetHub();
    CAssetRequestList* requests = hub ? hub->GetAssetRequestList() : nullptr;
    engine::GameObject* panel = requests ? requests->Fetch(gameObject()->name()) : nullptr;
    if (!panel) return;
    itemPanel_ = panel->GetComponent<CItemIcon>();
    if (UIPanel* own = panel->GetComponent<UIPanel>()) CCommonUtil::DestroyObject(own, true);
    // Parenting comes first: the position and scale set below are local to the row.
    panel->transform()->SetParent(transform(), false);
    panel->transform()->set_localPosition(panelPosition);
    panel->transform()->set_localScale(panelScale);
}
