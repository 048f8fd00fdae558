#pragma once
// The module 24 window: the contacts, requests and candidates of the module
// 24 controller on three tabs. So far what the controllers hand it: list
// refreshes, the empty-list hint, the request badge and the slot badges.
// joins: CModule24Window

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "ui/CWindowBase.h"

class CModule24Window : public CWindowBase {
    ENGINE_COMPONENT(CModule24Window, CWindowBase)
public:
    // The tab shown: 1 contacts, 2 candidates, 3 requests.
    static constexpr std::int32_t kRequestTab = 3;

    // joins: CModule24Window (rebuilds its rows from the controller's lists)
    void RefreshList() noexcept { ++listRefreshes_; }
    // joins: CModule24Window (rebuilds the candidate rows)
    void ShowCandidateList() noexcept { ++candidateRefreshes_; }
    // joins: CModule24Window (shows the controller's current entry)
    void ShowSearchResult() noexcept { ++searchResultsShown_; }
    void SetEmptyHintVisible(bool visible) noexcept { emptyHintVisible_ = visible; }
    bool IsEmptyHintVisible() const noexcept { return emptyHintVisible_; }
    // The count of unseen requests on the request tab's badge.
    void SetUnseenBadge(std::int32_t count) noexcept { unseenBadge_ = count; }
    std::int32_t GetUnseenBadge() const noexcept { return unseenBadge_; }
    // A badge by its child's name: 1 shows it, 0 hides it.
    void SetNamedBadge(std::string_view name, std::int32_t on) { namedBadges_[std::string(name)] = on; }
    // -1 for a badge never set.
    std::int32_t GetNamedBadge(std::string_view name) const;
    std::int32_t GetTab() const noexcept { return tab_; }
    void SetTab(std::int32_t tab) noexcept { tab_ = tab; }
    // The name typed into the search field.
    const std::string& GetInputName() const noexcept { return inputName_; }
    void SetInputName(std::string name) { inputName_ = std::move(name); }

    std::int32_t GetListRefreshes() const noexcept { return listRefreshes_; }
    std::int32_t GetCandidateRefreshes() const noexcept { return candidateRefreshes_; }
    std::int32_t GetSearchResultsShown() const noexcept { return searchResultsShown_; }

protected:
    // Fills the hub's slot when it sits on the hub's object.
    void Awake() override;

private:
    std::int32_t listRefreshes_ = 0;
    std::int32_t candidateRefreshes_ = 0;
    std::int32_t searchResultsShown_ = 0;
    bool emptyHintVisible_ = false;
    std::int32_t unseenBadge_ = 0;
    std::map<std::string, std::int32_t, std::less<>> namedBadges_;
    std::int32_t tab_ = 1;
    std::string inputName_;
};
