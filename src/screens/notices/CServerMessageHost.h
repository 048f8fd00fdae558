#pragma once
// Shows a text the server sends (module 2 command 55) in the notice panel,
// which it makes on first use. A component of the main controller.

#include <string_view>

#include "engine/objects/MonoBehaviour.h"

class CNoticePanel;

class CServerMessageHost : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CServerMessageHost, engine::MonoBehaviour)
public:
    static constexpr std::string_view kPopupPrefab = "NoticePanel";
    static constexpr std::int32_t kPrefixTextId = 14;
    static constexpr float kPopupZ = -52.0f;
    // Headless, the console shows what the popup says.
    static constexpr std::string_view kShownLine = "server message: ";

    // The panel held, else the first one in the scene (kept).
    CNoticePanel* GetPopup();
    void SetPopup(CNoticePanel* popup);
    // Makes the panel from its prefab when there is none; whether one exists.
    bool EnsurePopup();
    // A length byte and that many code-page bytes: text 14 and the message.
    void OnServerMessage(std::string_view message);

protected:
    void Awake() override;
    void Start() override;

private:
    engine::Ref<CNoticePanel> popup_;
};
