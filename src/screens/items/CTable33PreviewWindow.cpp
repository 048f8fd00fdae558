/*
 * Holds a row key and builds a preview object from that row's prefab. The key must be set before
 * the window is shown, since Show, Build and the bundle handler look the row up through it. When
 * the prefab cannot be made yet, Build asks for its bundle and OnBundleLoaded runs Build again.
 * Closing clears the key, so a bundle that arrives later no longer matches and is unloaded, unless
 * the module 19 window holds it.
 */
#include "screens/items/CTable33PreviewWindow.h"

#include <string>

#include "assets/CBundleCache.h"
#include "core/AppGlobals.h"
#include "core/CMainController.h"
#include "core/CManagerHub.h"
#include "data/CTableRegistry.h"
#include "data/tables/CDataTable33.h"
#include "engine/objects/GameObject.h"
#include "screens/module19/CModule19Window.h"
#include "screens/module33/CModule33Window.h"
#include "services/CCommonUtil.h"
#include "services/TSpawnOptions.h"
#include "ui/CImageButton.h"
#include "ui/CWindowRegistry.h"

ENGINE_REGISTER(CTable33PreviewWindow, ENGINE_METHOD(OnDetails), ENGINE_METHOD(OnClose), ENGINE_METHOD(Open));

const CDataTable33Row* CTable33PreviewWindow::GetRow() const {
    const CDataTable33* table = CTableRegistry::GetTable33();
    return key_ && table ? table->GetRowByKey(*key_) : nullptr;
}

bool CTable33PreviewWindow::SetKey(std::int32_t key) {
    const CDataTable33* table = CTableRegistry::GetTable33();
    // The range is checked before the cast; otherwise key 256 would wrap to 0 and pass for another
    // row.
    const bool found = key >= 0 && key <= 0xFF && table && table->GetRowByKey(static_cast<std::uint8_t>(key));
    // A failed lookup also clears the earlier key, so the window cannot go on showing the old row
    // under a new request.
    if (found) key_ = static_cast<std::uint8_t>(key);
    else key_.reset();
    return found;
}

void CTable33PreviewWindow::OpenForKey(std::int32_t key) {
    if (SetKey(key)) RequestOpen();
}

void CTable33PreviewWindow::Open() { RequestOpen(); }

void CTable33PreviewWindow::Init() {
    Guard([this] {
        engine::GameObject* root = GetRoot();
        if (CImageButton* b = CCommonUtil::FindChildComponent<CImageButton>(root, kDetailsButton))
            b->SetClickAction([this] { OnDetails(); });
        if (CImageButton* b = CCommonUtil::FindChildComponent<CImageButton>(root, kCloseButton))
            b->SetClickAction([this] { OnClose(); });
    });
}

void CTable33PreviewWindow::Show() {
    // Without a row even the base Show is skipped, so an opening with no valid key brings nothing
    // up.
    if (!GetRow()) return;
    CWindowBase::Show();
    Guard([this] {
        // Built once the root is up, so that its parts stay as Build leaves
        // them; the preview goes with the root when the window closes.
        if (!preview_) Build();
        // The other shown windows close; this one stays.
        if (CWindowRegistry* registry = AppGlobals::GetWindowRegistry()) registry->CloseAllShownExcept(GetRoot());
        if (CManagerHub* hub = AppGlobals::GetHub()) hub->RefreshGameState();
    });
}

void CTable33PreviewWindow::Close() {
    CWindowBase::Close();
    // Callers that still need the key or the row must read them before the window closes.
    key_.reset();
    preview_.reset();
    if (CManagerHub* hub = AppGlobals::GetHub()) hub->RefreshGameState();
}

void CTable33PreviewWindow::Build() {
    const CDataTable33Row* row = GetRow();
    if (!row) return;
    const std::string prefabName = row->Data().bundleName;
    const std::uint8_t partCount = row->Data().maximum;
    TSpawnOptions options;
    options.Init(true, 1, kPreviewZ, 0, 1);
    engine::GameObject* preview = AppGlobals::InstantiateUIAt(prefabName, 0, options, true);
    preview_ = preview;
    // No object means the prefab is not available yet. The request carries kBundleCode, under
    // which the download route calls OnBundleLoaded; until then preview_ stays empty.
    if (!preview) {
        if (CMainController* mc = AppGlobals::GetMainController())
            mc->OpenWaitingBundle(prefabName, kBundleCode, kWaitMode, 0);
        return;
    }
    if (engine::GameObject* root = GetRoot()) preview->transform()->SetParent(root->transform(), false);
    // Set after the parenting, so the offsets count from the window's root.
    preview->transform()->set_localPosition({kPreviewX, kPreviewY, kPreviewZ});
    // Part names count from 1: a maximum of 3 hides Part1, Part2 and Part3, and a number without
    // an object is passed over.
    for (int i = 1; i <= partCount; ++i)
        if (engine::GameObject* part = CCommonUtil::FindChild(preview, std::string(kPartPrefix) + std::to_string(i)))
            part->SetActive(false);
}

// The module 19 window can hold an object of the same name, and unloading its bundle would take
// away what that window is using. A missing hub or window counts as not holding it.
bool CTable33PreviewWindow::IsHeldByModule19(std::string_view name) {
    CManagerHub* hub = AppGlobals::GetHub();
    const CModule19Window* window = hub ? hub->GetModule19Window() : nullptr;
    return window && window->HasLoadedObject(name);
}

void CTable33PreviewWindow::Unload(std::string_view name) {
    CMainController* mc = AppGlobals::GetMainController();
    if (CBundleCache* cache = mc ? mc->GetBundleCache() : nullptr) cache->UnloadBundle(name);
}

void CTable33PreviewWindow::OnBundleLoaded(std::string_view name) {
    Guard([this, name] {
        const CDataTable33Row* row = GetRow();
        // Only the current row's bundle leads to a build. Another name can arrive after the key
        // has changed or the window has closed, and is then a candidate for unloading.
        if (row && name == row->Data().bundleName) {
            Build();
            return;
        }
        if (!IsHeldByModule19(name)) Unload(name);
    });
}

void CTable33PreviewWindow::OnDetails() {
    Guard([this] {
        // The row's key goes to the hub's module 33 window, which opens.
        CManagerHub* hub = AppGlobals::GetHub();
        if (CModule33Window* collections = hub ? hub->GetModule33Window() : nullptr) {
            // Handed over before RequestClose, because Close resets the key.
            if (key_) collections->SetPendingCategory(*key_);
            collections->RequestOpen();
        }
        RequestClose();
    });
}

void CTable33PreviewWindow::OnClose() {
    Guard([this] {
        // The bundle name comes from the row, which can no longer be found once Close has reset
        // the key, so the unloading precedes RequestClose. OnDetails closes without unloading.
        if (const CDataTable33Row* row = GetRow())
            if (!IsHeldByModule19(row->Data().bundleName)) Unload(row->Data().bundleName);
        RequestClose();
    });
}
