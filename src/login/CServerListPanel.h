#pragma once
// The login scene's server list: one radio row per entry of the active
// server set, listed last first, each showing "id - name" and its marker;
// a tap on a row stores that server and closes the list. The main
// controller keeps it; the login flow opens it when the set does not hold
// exactly one server, and its prefab comes from a bundle when it is not
// built in.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/objects/MonoBehaviour.h"

class CServerListPanel : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CServerListPanel, engine::MonoBehaviour)
public:
    static constexpr std::string_view kPrefabName = "ServerListPanel";
    static constexpr std::string_view kTemplateName = "ServerRowTemplate";
    static constexpr std::string_view kCheckboxName = "Checkbox";
    static constexpr std::string_view kRowNameFormat = "ServerRow{}";
    static constexpr std::string_view kMarkerPathFormat = "Rows/ServerRow{}/Marker";
    static constexpr std::string_view kLabelPathFormat = "Rows/ServerRow{}/Label";
    static constexpr std::string_view kSelectedPathFormat = "Rows/ServerRow{}/Checkbox";
    static constexpr std::string_view kLabelSeparator = " - ";
    static constexpr std::string_view kRowMethod = "OnRowClicked";
    static constexpr float kDepth = -48.0f;
    // Completion code of the prefab's bundle request.
    static constexpr std::int32_t kBundleCode = 27;
    // The login panel's states: 3 the login form, 4 no view.
    static constexpr std::int32_t kLoginState = 3;
    static constexpr std::int32_t kNoViewState = 4;

    void Awake() override;

    void Open();
    void OnBundleLoaded(std::string_view name);
    void Close();
    void Build();
    void OnRowClicked(std::int32_t serverId);
    void SetRowMarker(std::uint16_t serverId, bool shown);
    void SetRowLabel(std::uint16_t serverId, std::string_view text);

    engine::GameObject* GetRoot() const { return root_.get(); }
    std::int32_t GetRowCount() const noexcept { return rowCount_; }

private:
    engine::Ref<engine::GameObject> root_;
    engine::Ref<engine::GameObject> rowTemplate_;
    std::int32_t rowCount_ = 0;
};
