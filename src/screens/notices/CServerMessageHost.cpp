/*
 * Decodes a server message and shows it in a single notice panel. The panel comes from popup_,
 * else from a scan of the scene, else from the prefab. Start already makes it, hidden, and
 * OnServerMessage tries again if there is still none.
 */
#include "screens/notices/CServerMessageHost.h"

#include "core/AppGlobals.h"
#include "core/CMainController.h"
#include "core/CScreenLogger.h"
#include "data/CTextManager.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/World.h"
#include "net/CPacketReader.h"
#include "screens/notices/CNoticePanel.h"
#include "services/CCodePageConverter.h"
#include "services/TSpawnOptions.h"

ENGINE_REGISTER(CServerMessageHost);

void CServerMessageHost::Awake() { CMainController::RegisterPart(CMainController::EPart::ServerMessageHost, this); }

void CServerMessageHost::Start() { EnsurePopup(); }

CNoticePanel* CServerMessageHost::GetPopup() {
    // The scan over the scene's objects runs just while no panel is held; the first match is kept
    // for later calls.
    if (!popup_)
        if (engine::World* world = engine::World::Current())
            for (const auto& go : world->objects())
                if (go && !go->IsDestroyed())
                    if (CNoticePanel* found = go->GetComponent<CNoticePanel>()) {
                        popup_ = found;
                        break;
                    }
    return popup_.get();
}

void CServerMessageHost::SetPopup(CNoticePanel* popup) { popup_ = popup; }

bool CServerMessageHost::EnsurePopup() {
    try {
        if (GetPopup()) return true;
        TSpawnOptions options;
        options.Init(true, 1, kPopupZ, 0, 0);
        engine::GameObject* go = AppGlobals::InstantiateUI(kPopupPrefab, 1, options, true);
        if (!go) return false;
        CNoticePanel* popup = go->GetComponent<CNoticePanel>();
        // The component is added when the prefab does not carry one, so a spawned object always
        // ends up with a panel.
        if (!popup) popup = go->AddComponent<CNoticePanel>();
        popup_ = popup;
        // Made hidden: a server message shows it.
        go->SetActive(false);
        return true;
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
        return false;
    }
}

void CServerMessageHost::OnServerMessage(std::string_view message) {
    try {
        CPacketReader reader(message);
        const std::uint8_t length = reader.ReadByte();
        // Decoding comes before the panel is touched, so a message that throws here leaves the
        // shown text unchanged. The length is one byte, so a text has at most 255 encoded bytes.
        const std::string text = CCodePageConverter::DecodeBytes(reader.ReadBytes(length));
        if (!GetPopup()) EnsurePopup();
        if (CNoticePanel* popup = GetPopup()) {
            // The text is set before the object becomes active: a Start that has not run yet then
            // finds a notice and leaves the panel visible.
            popup->SetText(CTextManager::GetText(kPrefixTextId) + text);
            popup->gameObject()->SetActive(true);
            CScreenLogger::Log(std::string(kShownLine) + text);
        }
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}
