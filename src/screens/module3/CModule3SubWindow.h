#pragma once
// The module 3 entry window: lists the entries of the module 3 entry store
// as rows, shows their number against the fixed 100, and takes them all at
// once (3/64) when the bag and the module 3 command 69 list have room. The
// hub holds it; the store refreshes it after every change of the list.

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/objects/Object.h"
#include "ui/CWindowBase.h"

class CImageButton;
class CModule3SubEntry;
class UIGrid;
class UILabel;

class CModule3SubWindow : public CWindowBase {
    ENGINE_COMPONENT(CModule3SubWindow, CWindowBase)
public:
    // The count reads "{n}" + text 1000001 + "{100}".
    static constexpr std::int32_t kCountSeparatorText = 1000001;
    static constexpr std::string_view kCountBefore = "{0}";
    static constexpr std::string_view kCountAfter = "{1}";
    static constexpr std::int32_t kCountLimit = 100;
    // The no-room text of a take-all.
    static constexpr std::int32_t kNoRoomTexts[] = {1800003, 1600012, 1800004, 1800028, 1800005};
    // A table row's total needs one place in the module 3 command 69 list per started block.
    static constexpr std::int32_t kListPlaceBlock = 10000000;
    static constexpr std::uint8_t kModule = 3;
    static constexpr std::uint8_t kTakeAllCommand = 64;

    // Children of the root.
    static constexpr std::string_view kCloseButtonName = "CloseButton";
    static constexpr std::string_view kTakeAllButtonName = "TakeAllButton";
    static constexpr std::string_view kScrollPanelName = "ScrollPanel";
    static constexpr std::string_view kGridName = "Grid";
    static constexpr std::string_view kCountLabelName = "EntryCount";
    // Rows are named this with the key (the template with 1).
    static constexpr std::string_view kRowNamePrefix = "Row";
    static constexpr std::string_view kTakeAllSprite = "btn_take_all";
    static constexpr std::string_view kTakeAllHoverSprite = "btn_take_all_hover";
    static constexpr std::string_view kTakeAllPressedSprite = "btn_take_all_pressed";
    static constexpr float kCountLabelZ = -1.0f;

    CModule3SubWindow();
    ~CModule3SubWindow() override;
    CModule3SubWindow(const CModule3SubWindow& other);

    // The set-up of each attached root: the controls found, the rows made.
    void Init() override;
    // Every other shown window closes first.
    void Show() override;
    void Close() override;
    // The list changed: the rows again, while the window has its root.
    void Refresh();
    // 3/64 when the bag and the list have room for every entry.
    static void TakeAll();
    void OnCloseClicked();

    const std::vector<std::shared_ptr<CModule3SubEntry>>& GetRows() const noexcept { return rows_; }
    engine::GameObject* GetRowTemplate() const { return rowTemplate_.get(); }

private:
    void FindControls();
    void Fill();
    void ClearEntries();

    engine::Ref<CImageButton> takeAllButton_;
    engine::Ref<UIGrid> grid_;
    engine::Ref<engine::GameObject> rowTemplate_;
    std::vector<std::shared_ptr<CModule3SubEntry>> rows_;
    engine::Ref<UILabel> countLabel_;
};
