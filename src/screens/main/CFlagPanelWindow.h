#pragma once
// The feature menu: nine feature buttons and five badges that show only
// while something waits for the player (room in the module 24 list or
// unread module 40 entries, a flag of the player's record, unseen module 14
// entries, a pending daily item, and a counter kept in the saved settings).
// Opening it closes every other shown window; any of its buttons closes it.
// The hub keeps it as a manager object of its own; the main window's
// message button opens it.

#include <array>
#include <cstdint>
#include <string_view>

#include "ui/CWindowBase.h"

class CFlagPanelWindow : public CWindowBase {
    ENGINE_COMPONENT(CFlagPanelWindow, CWindowBase)
public:
    static constexpr std::array<std::string_view, 9> kButtonNames = {
        "Button1", "Button2", "Button3", "Button4", "Button5", "Button6", "Button7", "Button8", "Button9"};
    static constexpr std::string_view kContainerName = "Buttons";
    static constexpr std::array<std::string_view, 5> kBadgeNames = {"Badge1", "Badge2", "Badge3", "Badge4",
                                                                    "Badge5"};
    static constexpr std::string_view kBadgeLabelName = "Label";
    static constexpr std::string_view kBadgeSpriteName = "Sprite";
    static constexpr std::string_view kButtonMethod = "OnButtonClick";
    static constexpr std::string_view kCounterKey = "flag_panel_counter";
    static constexpr std::string_view kDailyText = "!";
    static constexpr std::string_view kClosedLine = "flag panel: a feature button closes it";

    void Start() override;
    void BindEvents() override;
    void Show() override;
    void Close() override;
    void OnButtonClick(std::int32_t value);
    void Refresh();
    void RefreshPlayerBadge();
    void RefreshListBadge();
    void RefreshDailyBadge();
    void SetBadge(bool show, std::string_view text);

protected:
    // Fills the hub's slot.
    void Awake() override;

private:
    engine::GameObject* Badge(std::size_t index) const;
    void ShowCount(std::size_t index, std::int32_t count);
    void BindParts();
};
