#pragma once
// Lays its active children out in cells of a fixed size, in rows or columns
// (maxPerLine per line, 0 for one line), sorted by object name when asked.
// Reposition lays them out at the grid's next update.

#include <vector>

#include "engine/objects/MonoBehaviour.h"

class UIGrid : public engine::MonoBehaviour {
    ENGINE_COMPONENT(UIGrid, engine::MonoBehaviour)
public:
    enum class Arrangement { Horizontal = 0, Vertical = 1 };

    UIGrid() = default;
    UIGrid(const UIGrid& other);

    Arrangement arrangement = Arrangement::Horizontal;
    int maxPerLine = 0;
    float cellWidth = 200.0f;
    float cellHeight = 200.0f;
    bool repositionNow = false;
    bool sorted = false;
    bool hideInactive = true;

    void Reposition() { repositionNow = true; }
    // Lays the children out now.
    void RepositionImmediately();

protected:
    void Start() override;
    void Update() override;

private:
    std::vector<engine::Transform*> scratch_;
    bool started_ = false;
};
