#pragma once
// The second item list window: item cells in a dragged page view, open
// beside the slot list window. While its list moves, the item icon list
// holds its bundle requests back.

#include <string_view>

#include "engine/objects/Object.h"
#include "ui/CWindowBase.h"

class CItemPageView;

class CItemGridWindow : public CWindowBase {
    ENGINE_COMPONENT(CItemGridWindow, CWindowBase)
public:
    static constexpr std::string_view kWindowName = "CItemGridWindow";
    static constexpr std::string_view kListName = "ItemList";

    // How far the item list still moves; 0 without a list.
    float GetListMotion() const;
    CItemPageView* GetList() const;

protected:
    void Awake() override;
};
