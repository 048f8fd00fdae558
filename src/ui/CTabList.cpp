/*
 * Keeps tab names in the order added and redraws all tabs on each valid selection. Only the first
 * AddItem selects, so later tabs keep their sprite until the next Select.
 */
#include "ui/CTabList.h"

#include <algorithm>

#include "engine/objects/GameObject.h"
#include "services/CCommonUtil.h"
#include "toolkit/UISprite.h"

ENGINE_REGISTER(CTabList, ENGINE_METHOD(Select));

void CTabList::AddItem(std::string_view name) {
    items_.emplace_back(name);
    if (items_.size() == 1) Select(name);
}

void CTabList::Select(std::string_view name) {
    if (std::find(items_.begin(), items_.end(), name) == items_.end()) return;
    selected_ = std::string(name);
    ShowSelection();
}

void CTabList::ShowSelection() {
    // With "a" and "b" listed and "b" selected, the sprites become "a_off" and "b_on".
    for (const std::string& item : items_)
        if (UISprite* tab = CCommonUtil::FindChildComponent<UISprite>(gameObject(), item))
            tab->set_spriteName(item + std::string(item == selected_ ? kOnSuffix : kOffSuffix));
}
