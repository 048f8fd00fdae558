#pragma once
// A row of named tabs of which one is selected, used as a channel selector:
// the first item added is selected; selecting shows each tab's sprite (the
// child named as the item) as the item name plus the on or off suffix.

#include <string>
#include <string_view>
#include <vector>

#include "engine/objects/MonoBehaviour.h"

class CTabList : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CTabList, engine::MonoBehaviour)
public:
    static constexpr std::string_view kOnSuffix = "_on";
    static constexpr std::string_view kOffSuffix = "_off";

    void AddItem(std::string_view name);
    // Nothing for a name not in the list.
    void Select(std::string_view name);
    const std::string& GetSelected() const noexcept { return selected_; }
    const std::vector<std::string>& GetItems() const noexcept { return items_; }

private:
    void ShowSelection();

    std::vector<std::string> items_;
    std::string selected_;
};
