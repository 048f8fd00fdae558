/*
 * Spawns a notice panel on demand and destroys it on close. Show calls Create when no panel is
 * held, then SetText; Close clears panel_, so the next Show spawns a new one and looks up its
 * label and button again.
 */
#include "screens/notices/CServerNoticePanel.h"

#include <string>

#include "core/AppGlobals.h"
#include "core/CManagerHub.h"
#include "core/CScreenLogger.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "services/CCommonUtil.h"
#include "services/TSpawnOptions.h"
#include "toolkit/UILabel.h"
#include "ui/CImageButton.h"

ENGINE_REGISTER(CServerNoticePanel);

namespace {

void AddServerNoticePanel(CManagerHub& hub) {
    // A component already on the hub is reused, so running this twice does not add a second one.
    CServerNoticePanel* panel = hub.GetComponent<CServerNoticePanel>();
    if (!panel) panel = hub.gameObject()->AddComponent<CServerNoticePanel>();
    hub.SetSlot(CManagerHub::ESlot::ServerNoticePanel, panel);
}

// Exists for its initializer, which adds the creation row during static initialization; the value
// itself is not read.
[[maybe_unused]] const bool kServerNoticePanelRows[] = {
    CManagerHub::AddCreationRow({CManagerHub::kServerNoticePanelRow, "server notice panel", &AddServerNoticePanel}),
};

}  // namespace

void CServerNoticePanel::Show(std::string_view text) {
    try {
        if (!panel_.get()) Create();
        // Checked again because Create leaves panel_ empty when nothing was spawned; that notice
        // is dropped and the next Show tries again.
        if (panel_.get()) SetText(text);
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

void CServerNoticePanel::Create() {
    TSpawnOptions options;
    options.Init(true, 1, -80.0f, 0, 1);
    engine::GameObject* panel = AppGlobals::InstantiateUI(kPrefabName, 1, options, true);
    if (!panel) return;
    panel_ = panel;
    panel->transform()->set_localPosition(kPanelAt);
    closeButton_ = CCommonUtil::FindChildComponent<CImageButton>(panel, kCloseName);
    label_ = CCommonUtil::FindChildComponent<UILabel>(panel, kLabelName);
    if (UILabel* label = label_.get()) CCommonUtil::SetLocalZ(label->transform(), -1.0f);
}

void CServerNoticePanel::SetText(std::string_view text) {
    if (CImageButton* close = closeButton_.get()) close->SetClickAction([this] { Close(); });
    if (UILabel* label = label_.get()) label->set_text(std::string(text));
}

void CServerNoticePanel::Close() {
    if (engine::GameObject* panel = panel_.get()) AppGlobals::DestroyUIObject(panel, true);
    panel_ = nullptr;
}
