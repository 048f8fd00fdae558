#pragma once
// The module 24 window: the contacts (tab 1), a name search and the
// candidates (tab 2) and the requests (tab 3) of the module 24 controller,
// as a pool of rows, with twelve numbered buttons. The window itself asks
// only for the contacts (24/1) and the requests (24/2); every other request
// goes through the controller, whose replies call back into the window. A
// listed player opens in the module 23 window, a text to one in the module
// 40 window. Every opening loads a fresh root; the rows outlive it.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/objects/Object.h"
#include "features/module40/CModule40Controller.h"
#include "ui/CWindowBase.h"

class UILabel;
struct CModule24Entry;

class CModule24Window : public CWindowBase {
    ENGINE_COMPONENT(CModule24Window, CWindowBase)
public:
    static constexpr std::int32_t kContactTab = 1;
    static constexpr std::int32_t kSearchTab = 2;
    static constexpr std::int32_t kRequestTab = 3;
    static constexpr std::int32_t kButtonCount = 12;
    // The most contacts a list holds, shown beside every count.
    static constexpr std::int32_t kCapacity = 30;
    static constexpr std::int32_t kDefaultPortrait = 10000;
    // From this many seconds on the time label takes prefix B.
    static constexpr float kLongTime = 15.0f;
    static constexpr std::uint8_t kRemovalLimit = 2;

    static constexpr std::int32_t kRemoveQuestionHead = 100208;
    static constexpr std::int32_t kRemoveQuestionTail = 100209;
    static constexpr std::int32_t kNoTimeText = 100211;
    static constexpr std::int32_t kTimeText = 100212;
    static constexpr std::int32_t kRemovalRefusedTip = 100264;

    static constexpr std::string_view kTabPrefix = "Tab";
    static constexpr std::array<std::string_view, 4> kTabNames = {"", "Contacts", "Search", "Requests"};
    static constexpr std::array<std::string_view, 13> kButtonNames = {
        "",           "AcceptButton",     "CloseButton",     "RemoveButton",   "AddButton",
        "DeclineButton", "BackToSearchButton", "CandidatesButton", "AddAllButton", "AcceptAllButton",
        "DeclineAllButton", "BtnWriteAll",  "BtnWriteOne"};
    // The image buttons SetButtonEnabled switches are named this + a base name.
    static constexpr std::string_view kButtonPrefix = "Btn";
    static constexpr std::string_view kEnabledSuffix = "_on";
    static constexpr std::string_view kPressedSuffix = "_down";
    static constexpr std::string_view kDisabledSuffix = "_off";
    // Base name A: the text to everyone (slot 2); B: the text to one (slot 1).
    static constexpr std::string_view kBaseNameA = CModule40Controller::kSlot2Badge;
    static constexpr std::string_view kBaseNameB = CModule40Controller::kSlot1Badge;

    // Children of the root, found by name at any depth.
    static constexpr std::string_view kListPanel = "ListPanel";
    static constexpr std::string_view kListGrid = "ListGrid";
    static constexpr std::string_view kRowTemplate = "RowTemplate";
    static constexpr std::string_view kRadioRoot = "RadioRoot";
    static constexpr std::string_view kSearchPanel = "SearchPanel";
    static constexpr std::string_view kDetailCard = "DetailCard";
    static constexpr std::string_view kViewResultButton = "ViewButton";
    static constexpr std::string_view kSearchButton = "SearchButton";
    static constexpr std::string_view kSearchInput = "SearchInput";
    static constexpr std::string_view kCountLabel = "CountLabel";
    static constexpr std::string_view kCapacityLabel = "CapacityLabel";
    static constexpr std::string_view kEmptyHint = "EmptyHint";
    static constexpr std::string_view kRequestBadge = "RequestBadge";
    static constexpr std::string_view kRequestBadgeLabel = "RequestBadgeLabel";
    static constexpr std::string_view kMessageBadge = "AllMessagesBadge";
    static constexpr std::string_view kRowMessageBadge = "MessageBadge";
    static constexpr std::string_view kBadgeCount = "Count";
    static constexpr std::string_view kMainContent = "MainContent";
    // Children of a row (and of the detail card).
    static constexpr std::string_view kRowBackground = "Background";
    static constexpr std::string_view kRowName = "Name";
    static constexpr std::string_view kRowLevel = "Level";
    static constexpr std::string_view kRowFill = "Fill";
    static constexpr std::string_view kRowTime = "Time";
    static constexpr std::string_view kPortraitSpot = "PortraitSpot";
    static constexpr std::string_view kRowButton = "RowButton";
    static constexpr std::string_view kRowSprite = "row_normal";
    static constexpr std::string_view kSelectedRowSprite = "row_selected";
    static constexpr std::string_view kDetailPortraitKey = "module24_card";
    static constexpr std::string_view kSeparator = "/";
    static constexpr std::string_view kPrefixA = "<";
    static constexpr std::string_view kPrefixB = ">";
    static constexpr std::string_view kSuffix = "";
    static constexpr std::string_view kSelectTabMethod = "SelectTab";
    static constexpr std::string_view kSelectRowMethod = "SelectRow";

    CModule24Window();
    CModule24Window(const CModule24Window& other);

    // The load step, run for every loaded root.
    void Bind();
    void Init() override { Bind(); }
    void Show() override;
    void Close() override;
    // Keeps the callback for the next close and opens the window.
    void OpenWithCallback(std::function<void()> onClose);
    // Stores the callback for the next close only and asks the window to open.
    void OpenWithCloseCallback(std::function<void()> callback);

    void RefreshList();
    void SetEmptyHintVisible(bool visible);
    void UpdateRequestBadge(std::int32_t count);
    // The count last given to the request badge.
    std::int32_t GetRequestBadge() const noexcept { return requestBadge_; }
    void ShowSearchResult();
    void ShowCandidateList();
    std::string GetSearchText() const;
    std::int32_t GetCurrentTab() const noexcept { return currentTab_; }
    std::int32_t GetSelectedRow() const noexcept { return selectedRow_; }
    void SetSelectedRow(std::int32_t row) noexcept { selectedRow_ = row; }
    void SetButtonEnabled(std::string_view baseName, bool enabled);
    void ReturnToList();
    bool RemoveSelected();
    void SetChildActive(std::string_view name, bool active) const;
    std::size_t GetRowCount() const noexcept { return rows_.size(); }
    engine::GameObject* GetRow(std::size_t index) const { return index < rows_.size() ? rows_[index].get() : nullptr; }

    // Bound handlers.
    void SelectTab(std::int32_t tab);
    void SelectRow(std::int32_t row);
    void OnButton(std::int32_t id);
    void ViewRowPlayer(std::int32_t row);
    void ViewSearchResult();
    void Search();
    void RemoveSelectedConfirmed();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void DestroyRows();
    void ResetView();
    void ShowListCount(std::int32_t count);
    void EnsureRows(std::int32_t count);
    engine::GameObject* NewRow();
    void AttachRowsTo(engine::GameObject* anchor);
    void FillRows();
    void FillRow(engine::GameObject* row, const CModule24Entry* entry);
    void SetTimeLabel(UILabel* label, float value) const;
    void ShowRowMessageCount(engine::GameObject* row, std::int32_t id, std::string_view name);
    void UpdateMessageBadge();
    void SetButtonsActive(std::initializer_list<std::int32_t> ids, bool active) const;
    void SetChildActiveAt(std::string_view name, bool active, const engine::Vector3& position) const;
    void PlacePortrait(engine::GameObject* holder, std::string_view key);
    CModule24Entry* TabEntry(std::int32_t index) const;
    std::int32_t TabCount() const;
    void AskForMainList();
    void AskForRequests();

    engine::Ref<engine::GameObject> rowTemplate_;
    engine::Ref<engine::GameObject> detailCard_;
    std::vector<engine::Ref<engine::GameObject>> rows_;
    std::int32_t currentTab_ = 0;
    std::int32_t selectedRow_ = -1;
    std::int32_t requestBadge_ = 0;
    engine::Vector3 listPanelPosition_{};
    engine::Vector4 listPanelClip_{};
    engine::Vector3 button4Position_{};
    engine::Vector3 button7Position_{};
    engine::Vector3 button6Position_{};
    std::function<void()> onClose_;
};
