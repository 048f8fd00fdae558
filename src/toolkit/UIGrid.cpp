/*
 * Places the children at positions computed from their order in the collected list. Reposition
 * only raises a flag that Update turns into one layout, so several requests between updates cost a
 * single pass, while Start lays out at once.
 */
#include "toolkit/UIGrid.h"

#include "engine/objects/Fields.h"

#include <algorithm>

#include "toolkit/UIDraggablePanel.h"
#include "toolkit/UITools.h"

using namespace engine;

ENGINE_REGISTER(UIGrid, ENGINE_METHOD(Reposition), ENGINE_METHOD(RepositionImmediately));
ENGINE_FIELDS(UIGrid, ENGINE_FIELD(arrangement), ENGINE_FIELD(maxPerLine), ENGINE_FIELD(cellWidth),
              ENGINE_FIELD(cellHeight));

// The scratch list and the started flag are left at their defaults, so a copy doesn't carry
// pointers to the original's children.
UIGrid::UIGrid(const UIGrid& other)
    : MonoBehaviour(other),
      arrangement(other.arrangement),
      maxPerLine(other.maxPerLine),
      cellWidth(other.cellWidth),
      cellHeight(other.cellHeight),
      repositionNow(other.repositionNow),
      sorted(other.sorted),
      hideInactive(other.hideInactive) {}

void UIGrid::Start() {
    started_ = true;
    RepositionImmediately();
}

void UIGrid::Update() {
    if (repositionNow) {
        repositionNow = false;
        RepositionImmediately();
    }
}

void UIGrid::RepositionImmediately() {
    repositionNow = false;
    UITools::CollectChildren(transform(), hideInactive, sorted, scratch_);
    int x = 0, y = 0;
    for (Transform* child : scratch_) {
        const float z = child->localPosition().z;
        child->set_localPosition(arrangement == Arrangement::Horizontal
                                     ? Vector3(cellWidth * x, -cellHeight * y, z)
                                     : Vector3(cellWidth * y, -cellHeight * x, z));
        // With maxPerLine 3 the fourth child lands at x 0, y 1. With 0, x keeps growing and the
        // grid stays one line.
        if (++x >= maxPerLine && maxPerLine > 0) {
            x = 0;
            ++y;
        }
    }
    // Comes after the loop, since the panel's bounds depend on where the children ended up.
    if (UIDraggablePanel* drag = UITools::FindInParents<UIDraggablePanel>(gameObject())) drag->UpdateBounds();
}
