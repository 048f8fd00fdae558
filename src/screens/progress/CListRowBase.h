#pragma once
// The base of the progress list's rows: each row hosts an item panel taken
// from the hub's shared pool under the row object's name and placed at the
// row kind's own spot.

#include "engine/math/Vector3.h"
#include "engine/objects/MonoBehaviour.h"

class CItemIcon;

class CListRowBase : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CListRowBase, engine::MonoBehaviour)
public:
    engine::Vector3 panelScale{0.9f, 0.9f, 1.0f};
    engine::Vector3 panelPosition{0.0f, 0.0f, 0.0f};

    // Takes a panel from the asset request list (none without the list or
    // for a row without a name) and places it inside the row.
    void AttachItemPanel();
    CItemIcon* GetItemPanel() const { return itemPanel_.get(); }

protected:
    engine::Ref<CItemIcon> itemPanel_;
};
