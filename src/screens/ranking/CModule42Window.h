#pragma once
// The module 42 window: the two ranked lists the server pushes straight to
// it (42/5, ranked by position, and 42/6, ranked by the entries), shown in
// three tabs on 70 row objects built once per opening, with the own rank
// and value (from the second list; the value falls back to the module 3/69
// count of item 30029), the currencies and the gauges. Tapping a player
// shows that player in the module 23 window in mode 6.

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "screens/ranking/CRankingHeader.h"
#include "ui/CWindowBase.h"

class CModule42RankRow;
class CPacketReader;
class UICheckbox;
class UILabel;
class UIPanel;
class UISprite;

struct CModule42RankEntry {
    std::int32_t playerId = 0;
    std::string name;
    std::uint16_t iconId = 0;
    std::int32_t value = 0;
    std::int32_t rank = 0;

    void Reset() { *this = CModule42RankEntry(); }
};

class CModule42Window : public CWindowBase {
    ENGINE_COMPONENT(CModule42Window, CWindowBase)
public:
    static constexpr std::string_view kClassName = "CModule42Window";
    static constexpr std::size_t kRowCount = 70;
    static constexpr float kRowStep = -55.0f;
    static constexpr std::size_t kFirstPageSize = 30;
    // The module 3/69 item whose count stands in for an own value of 0.
    static constexpr std::int32_t kValueFallbackItem = 30029;
    static constexpr std::string_view kScrollPath = "Scroll";
    static constexpr std::string_view kRowTemplatePath = "Scroll/Row";
    static constexpr std::string_view kRowNamePrefix = "Row";
    static constexpr std::string_view kUnrankedName = "Unranked";
    static constexpr std::string_view kTabMethod = "SelectTab";

    CModule42Window() = default;
    CModule42Window(const CModule42Window& other);
    ~CModule42Window() override;

    engine::Vector3 scrollStartPosition{-29.0f, 107.0f, -1.0f};
    engine::Vector4 scrollStartClip{0.0f, -107.0f, 440.0f, 267.3f};

    // 42/5: count + 1 entries appended, ranked 1, 2 ... by their position.
    void OnCmd5(std::string_view message);
    // 42/6: the second list replaced by count entries with their ranks.
    void OnCmd6(std::string_view message);
    // The module 24 command 9 answer, handed on by the module 24 controller.
    void OnPlayerSummary(std::string_view message);
    // The game reset.
    void ResetLists();

    void BindEvents() override;
    void Show() override;
    void Close() override;
    void OnHook() {}

    void BindLayout();
    void UpdateOwnRank();
    // The tab buttons' message.
    void SelectTab(std::int32_t tab);
    void ShowFirstPage();
    void ShowSecondPage();
    void ShowSecondList();
    void UpdateTabChecks(std::int32_t tab);
    // A rank the first list covers is its entry there, else the second
    // list's entry of that rank; none for a rank below 1.
    const CModule42RankEntry* FindEntryByRank(std::int32_t rank) const;

    void ShowGauge1Current(std::uint16_t value);
    void ShowGauge1Max(std::uint16_t value);
    void ShowGauge2Current(std::uint16_t value);
    void ShowGauge2Max(std::uint16_t value);
    void OnGauge1Button();
    void OnGauge2Button();

    std::int32_t GetTab() const noexcept { return tab_; }
    void SetTab(std::int32_t tab) noexcept { tab_ = tab; }
    std::int32_t GetSelectedRank() const noexcept { return selectedRank_; }
    void SetSelectedRank(std::int32_t rank) noexcept { selectedRank_ = rank; }
    const std::vector<CModule42RankEntry>& GetFirstList() const noexcept { return firstList_; }
    const std::vector<CModule42RankEntry>& GetSecondList() const noexcept { return secondList_; }
    const std::string& GetOwnRankText() const noexcept { return ownRankText_; }
    const std::string& GetOwnValueText() const noexcept { return ownValueText_; }
    std::size_t GetRowCount() const noexcept { return rows_.size(); }
    CModule42RankRow* GetRow(std::size_t index) const;

private:
    static CModule42RankEntry ReadEntry(CPacketReader& in);
    // The rows beyond the shown ones and the own rank's label or sprite hidden.
    void ApplyVisibility();
    // Row i shown with the entry and rank, or hidden without an entry.
    void FillRows(const std::vector<CModule42RankEntry>& list, std::size_t offset, std::size_t shown,
                  bool ownRanks);

    CRankingHeader header_;
    engine::Ref<UILabel> ownRankLabel_;
    engine::Ref<UISprite> ownRankSprite_;
    engine::Ref<UISprite> unrankedSprite_;
    engine::Ref<UILabel> ownValueLabel_;
    engine::Ref<UISprite> ownValueSprite_;
    std::string ownRankText_;
    std::string ownValueText_;
    std::vector<CModule42RankEntry> firstList_;
    std::vector<CModule42RankEntry> secondList_;
    std::vector<engine::Ref<CModule42RankRow>> rows_;
    std::array<engine::Ref<UICheckbox>, 4> tabs_;
    engine::Ref<UIPanel> scrollPanel_;
    std::size_t shownRows_ = 0;
    bool ranked_ = false;
    std::int32_t tab_ = 1;
    std::int32_t selectedRank_ = 0;
};
