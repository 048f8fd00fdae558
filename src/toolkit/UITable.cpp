/*
 * Measures the children first and then places them row by row in a grid. Reposition only raises a
 * flag that LateUpdate acts on, so several requests before it cost one layout, while
 * RepositionImmediately does the work at once.
 */
#include "toolkit/UITable.h"

#include <algorithm>

#include "engine/math/Bounds.h"
#include "engine/math/Mathf.h"
#include "toolkit/UIMath.h"
#include "toolkit/UITools.h"
#include "toolkit/UIDraggablePanel.h"

using namespace engine;

ENGINE_REGISTER(UITable, ENGINE_METHOD(Reposition), ENGINE_METHOD(RepositionImmediately));

// Leaves out scratch_, whose raw pointers belong to the other table's children.
UITable::UITable(const UITable& other)
    : MonoBehaviour(other),
      columns(other.columns),
      direction(other.direction),
      padding(other.padding),
      sorted(other.sorted),
      hideInactive(other.hideInactive),
      repositionNow(other.repositionNow),
      onReposition(other.onReposition) {}

void UITable::LateUpdate() {
    if (repositionNow) RepositionImmediately();
}

void UITable::RepositionImmediately() {
    // Cleared first, so a request made from onReposition survives until the next LateUpdate.
    repositionNow = false;
    UITools::CollectChildren(transform(), hideInactive, sorted, scratch_);

    const int cols = columns > 0 ? columns : 1;
    std::vector<Bounds> bounds;
    bounds.reserve(scratch_.size());
    for (Transform* child : scratch_) bounds.push_back(UIMath::CalculateRelativeWidgetBounds(child, child));

    float y = 0.0f;
    // Column widths depend on all rows, so they must be complete before any child moves. With 3
    // columns, children 0, 3 and 6 share the first width.
    std::vector<float> colWidth(static_cast<std::size_t>(cols), 0.0f);
    for (std::size_t i = 0; i < scratch_.size(); ++i) {
        const std::size_t c = i % static_cast<std::size_t>(cols);
        colWidth[c] = std::max(colWidth[c], bounds[i].size().x);
    }
    for (std::size_t row = 0; row * static_cast<std::size_t>(cols) < scratch_.size(); ++row) {
        float x = 0.0f, rowHeight = 0.0f;
        for (std::size_t c = 0; c < static_cast<std::size_t>(cols); ++c) {
            const std::size_t i = row * static_cast<std::size_t>(cols) + c;
            if (i >= scratch_.size()) break;
            const Bounds& b = bounds[i];
            Transform* child = scratch_[i];
            Vector3 pos = child->localPosition();
            // Subtracting the bounds' minimum puts the child's edge, not its pivot, at the
            // padding: with x 0, padding 2 and bounds from -20 to 20, the position is 22 and the
            // next column starts at 44.
            pos.x = x + padding.x - b.min().x;
            pos.y = direction == Direction::Down ? -(y + padding.y) - b.max().y : y + padding.y - b.min().y;
            child->set_localPosition(pos);
            x += colWidth[c] + padding.x * 2.0f;
            rowHeight = std::max(rowHeight, b.size().y);
        }
        y += rowHeight + padding.y * 2.0f;
    }
    if (onReposition) onReposition();
    // Comes after onReposition, so the panel also measures what the handler moved.
    if (UIDraggablePanel* drag = UITools::FindInParents<UIDraggablePanel>(gameObject())) drag->UpdateBounds();
}
