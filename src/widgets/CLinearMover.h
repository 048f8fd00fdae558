#pragma once
// Moves its object in a straight line between two local points over a fixed
// time, one position per frame from the game time; z is always 0.

#include "engine/math/Vector2.h"
#include "engine/objects/MonoBehaviour.h"

class CLinearMover : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CLinearMover, engine::MonoBehaviour)
public:
    CLinearMover() = default;
    CLinearMover(const CLinearMover& other) : MonoBehaviour(other) {}

    // The caller keeps the duration above 0.
    void MoveTo(float fromX, float fromY, float toX, float toY, double duration);
    bool IsMoving() const noexcept { return moving; }
    void Reset();

    bool moving = false;
    double duration = 0.0;
    double startTime = 0.0;
    double velocityX = 0.0;
    double velocityY = 0.0;
    engine::Vector2 from;
    engine::Vector2 to;

protected:
    void Start() override { Reset(); }
    void Update() override;
};
