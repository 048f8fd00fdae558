#pragma once
// The module 3/69 choice window: the contents of a bundle (table 36) as one
// row per choice. In use mode (a bundle item of the 3/69 list) the player
// confirms the bundle's number of picks, which go out as 3/69/1 when the
// bag has room for them; in preview mode (slot 0, from a goods line) the
// rows only show the contents. Closing drops the rows and the picks.

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "data/tables/CDataTable36.h"
#include "screens/module3/CModule3Sub69Row.h"
#include "ui/CWindowBase.h"

class CImageButton;
class UISprite;

class CModule3Sub69Window : public CWindowBase {
    ENGINE_COMPONENT(CModule3Sub69Window, CWindowBase)
public:
    static constexpr std::string_view kClassName = "CModule3Sub69Window";
    static constexpr std::int32_t kRequirementText = 2510001;
    static constexpr std::int32_t kRequirementTail = 2510002;
    static constexpr std::int32_t kLockedText = 2510003;
    static constexpr std::int32_t kAskText = 2500001;
    static constexpr std::int32_t kAskTail = 2500002;
    static constexpr std::uint8_t kChoiceKind = 2;
    static constexpr float kRootZ = -23.0f;
    static constexpr float kWideRowScale = 0.79999995f;

    static constexpr std::string_view kUseMarkerName = "UseMarker";
    static constexpr std::string_view kMode2MarkerName = "Mode2Marker";
    static constexpr std::string_view kMode1MarkerName = "Mode1Marker";
    static constexpr std::string_view kCloseButtonName = "CloseButton";
    static constexpr std::string_view kBackgroundName = "Background";
    static constexpr std::string_view kTemplateName = "RowTemplate";
    static constexpr std::string_view kShowInfoMethod = "ShowChoiceInfo";
    static constexpr std::string_view kRowNamePrefix = "Choice";
    static constexpr std::string_view kRequirementSeparator = " ";
    static constexpr std::string_view kAskOpen = " [";
    static constexpr std::string_view kAskClose = "] ";
    static constexpr std::string_view kTooFewBefore = "module 3/69 bundle ";
    static constexpr std::string_view kTooFewAfter = " has too few entries to choose from";

    CModule3Sub69Window() = default;
    CModule3Sub69Window(const CModule3Sub69Window& other);

    // Keeps the bundle, slot and use value and opens the window by its class
    // name; nothing without a bundle row.
    void OpenWithRow(const CDataTable36Row* bundle, std::uint8_t slot, std::uint8_t useValue);
    void Init() override;
    void Setup();
    void PrepareRows();
    void BuildTemplate();
    void BuildRows();
    void Show() override;
    void Close() override;
    using CWindowBase::Show;
    void ClearRows();
    void OnChoiceClicked(std::int32_t choice);
    void OnLockedChoiceClicked(std::int32_t choice);
    void OnChoiceConfirmed();
    void SendChoices();
    void ShowChoiceInfo(std::int32_t choice);

    const std::optional<CDataTable36Row>& GetBundle() const noexcept { return bundle_; }
    std::uint8_t GetSlot() const noexcept { return slot_; }
    const std::vector<std::int32_t>& GetPicks() const noexcept { return picks_; }
    // The template row first, then one per further choice.
    const std::vector<CModule3Sub69Row*>& GetRows() const noexcept { return rows_; }
    std::int32_t GetSelectedChoice() const noexcept { return selected_; }

protected:
    void Awake() override;

private:
    std::size_t EntryCount() const;
    const TDataTable36Group& Entry(std::int32_t e) const;

    std::unique_ptr<CModule3Sub69Row> templateRow_;
    std::optional<CDataTable36Row> bundle_;
    std::vector<std::unique_ptr<CModule3Sub69Row>> clones_;
    std::vector<CModule3Sub69Row*> rows_;
    std::int32_t selected_ = 0;
    std::int32_t clicked_ = 0;
    std::uint8_t slot_ = 0;
    std::uint8_t useValue_ = 0;
    std::vector<std::int32_t> picks_;
    engine::Ref<UISprite> useMarker_;
    engine::Ref<UISprite> mode2Marker_;
    engine::Ref<UISprite> mode1Marker_;
    engine::Ref<CImageButton> closeButton_;
};
