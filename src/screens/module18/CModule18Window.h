#pragma once
// The module 18 window: the entries of the player's current step as picture
// badges in a column. A tapped badge opens the choice popup for its entry;
// the popup's buttons send the choice, cancel it or take the entry. The hub
// holds the window; the module 18 state opens, refreshes and closes it.

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/objects/Object.h"
#include "ui/CWindowBase.h"

namespace engine {
class GameObject;
}
class CDataTable20Row;
class UISprite;

struct TModule18Badge {
    static constexpr std::string_view kNumberChild = "Number";
    static constexpr std::string_view kNumberPrefix = "m18_num_";

    engine::Ref<engine::GameObject> object;
    engine::Ref<UISprite> number;

    void Init(engine::GameObject* go);
    void SetNumber(std::uint16_t n);
    // The badge's picture of the entry id, shown.
    void Show(std::uint16_t id);
    void Hide();
    void Destroy();
};

class CModule18Window : public CWindowBase {
    ENGINE_COMPONENT(CModule18Window, CWindowBase)
public:
    static constexpr std::string_view kWindowName = "CModule18Window";
    // The route on which the window may show.
    static constexpr std::string_view kMainRouteName = "MainRoute";
    static constexpr std::string_view kBadgeTemplate = "Badge";
    static constexpr std::string_view kPicturePrefix = "m18_pic_";
    static constexpr std::string_view kNamePlaceholder = "{name}";
    static constexpr float kBadgeSpacing = 105.0f;
    static constexpr std::int32_t kMaxEntries = 4;
    static constexpr std::uint16_t kNoSelection = 4;

    struct TEntry {
        std::int32_t id = 0;
        std::int32_t textId = 0;
    };

    // The player's current step has a row that is not empty and the current
    // route is the main route.
    static bool ShouldShow();

    // Builds the badges and shows the current row.
    void Show() override;
    void RequestClose() override;
    void ShowRow(const CDataTable20Row& row);
    bool LoadEntries(const CDataTable20Row& row);
    void RefreshBadges();
    void SelectEntry(std::int32_t index);
    void SendChoice();
    void CancelChoice();
    void SendTaken();
    void ApplyUIShown(bool shown);

    std::int32_t GetEntryCount() const noexcept { return entryCount_; }
    void SetEntryCount(std::int32_t count) noexcept {
        if (count <= kMaxEntries) entryCount_ = count;
    }
    std::uint16_t GetSelected() const noexcept { return selected_; }
    const std::array<TModule18Badge, 4>& GetBadges() const noexcept { return badges_; }

protected:
    void Awake() override;

private:
    void BuildBadges();

    std::array<TModule18Badge, 4> badges_{};
    std::int32_t entryCount_ = 0;
    std::array<TEntry, 4> entries_{};
    std::uint16_t selected_ = kNoSelection;
    std::uint8_t takenMask_ = 0;
};
