/*
 * Turns a move into a constant velocity and sets each position from the time since the start, so
 * rounding does not add up over frames. MoveTo has to come after Start, whose Reset would end the
 * move.
 */
#include "widgets/CLinearMover.h"

#include "engine/objects/Time.h"
#include "engine/objects/Transform.h"

ENGINE_REGISTER(CLinearMover, ENGINE_METHOD(Reset));

void CLinearMover::MoveTo(float fromX, float fromY, float toX, float toY, double seconds) {
    from = engine::Vector2(fromX, fromY);
    to = engine::Vector2(toX, toY);
    duration = seconds;
    // From x 10 to 30 in 2 seconds gives 10 per second.
    velocityX = seconds > 0.0 ? (static_cast<double>(toX) - fromX) / seconds : 0.0;
    velocityY = seconds > 0.0 ? (static_cast<double>(toY) - fromY) / seconds : 0.0;
    startTime = engine::Time::time();
    moving = true;
}

void CLinearMover::Reset() {
    moving = false;
    duration = startTime = velocityX = velocityY = 0.0;
    from = to = engine::Vector2();
}

void CLinearMover::Update() {
    if (!moving) return;
    const double t = engine::Time::time();
    if (t >= startTime + duration) {
        // Uses the exact target, so a late frame cannot overshoot.
        transform()->set_localPosition(engine::Vector3(to.x, to.y, 0.0f));
        moving = false;
        return;
    }
    const double dt = t - startTime;
    transform()->set_localPosition(engine::Vector3(static_cast<float>(from.x + velocityX * dt),
                                                   static_cast<float>(from.y + velocityY * dt), 0.0f));
}
