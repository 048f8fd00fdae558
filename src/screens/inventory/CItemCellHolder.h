#pragma once
// Makes item cells for windows that lay out their own grids: inactive
// copies of the item icon list's cell prefab under the holder's object,
// which the window then moves where it wants them. The hub holds one on
// its own object.

#include "engine/objects/MonoBehaviour.h"

class CItemCellHolder : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CItemCellHolder, engine::MonoBehaviour)
public:
    // The hub's; none outside the game scene.
    static CItemCellHolder* Find();
    // A new inactive cell; none while the cell prefab is not loaded.
    engine::GameObject* CreateCell();
};
