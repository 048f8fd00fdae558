#pragma once
// Lays its active children out by the size of their widgets: in columns
// (0 for one column), each row as tall as its tallest entry, with padding.

#include <functional>
#include <vector>

#include "engine/objects/MonoBehaviour.h"
#include "engine/math/Vector2.h"

class UITable : public engine::MonoBehaviour {
    ENGINE_COMPONENT(UITable, engine::MonoBehaviour)
public:
    enum class Direction { Down = 0, Up = 1 };

    UITable() = default;
    UITable(const UITable& other);

    int columns = 0;
    Direction direction = Direction::Down;
    engine::Vector2 padding;
    bool sorted = false;
    bool hideInactive = true;
    bool repositionNow = false;
    std::function<void()> onReposition;

    void Reposition() { repositionNow = true; }
    void RepositionImmediately();

protected:
    void Start() override { RepositionImmediately(); }
    void LateUpdate() override;

private:
    std::vector<engine::Transform*> scratch_;
};
