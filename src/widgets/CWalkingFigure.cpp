/*
 * Walks a figure to its place and then shows its pose. Create stores the settings and calls Enter,
 * which starts a position tween and a timer; NextFrame re-arms that timer until Stop, the method
 * named to the tween, cancels it. Timer and tween reach these methods by name, so they must stay
 * registered.
 */
#include "widgets/CWalkingFigure.h"

#include <string>

#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "services/CCommonUtil.h"
#include "toolkit/UISprite.h"
#include "toolkit/UITweener.h"
#include "widgets/CClipHeightTween.h"

ENGINE_REGISTER(CWalkingFigure, ENGINE_METHOD(NextFrame), ENGINE_METHOD(Stop));

CWalkingFigure* CWalkingFigure::Create(engine::GameObject* object, std::int32_t kind, std::int32_t depth, bool forward,
                                       float x, float y, float z) {
    if (!object || object->IsDestroyed()) return nullptr;
    // An object that already has the component is reused with new settings.
    CWalkingFigure* figure = CCommonUtil::GetOrAddComponent<CWalkingFigure>(object);
    figure->Kind = kind;
    figure->Depth = depth;
    figure->Forward = forward;
    figure->BasePosition = engine::Vector3(x, y, z);
    figure->Enter();
    return figure;
}

void CWalkingFigure::CancelWalk(CWalkingFigure* figure) {
    if (figure && !figure->IsDestroyed()) figure->CancelInvoke(kNextFrameMethod);
}

void CWalkingFigure::ShowFrame() {
    CCommonUtil::SetSpriteName(gameObject()->GetComponentInChildren<UISprite>(true),
                               std::string(kWalkPrefix) + std::to_string(Frame));
}

void CWalkingFigure::Enter() {
    float dx = 0.0f;
    // dx is subtracted from the base, so a forward walk starts at x + kWalkDistance with frames
    // counting up; the other starts at x - kWalkDistance, counting down.
    if (Forward) {
        Frame = 1;
        dx = -kWalkDistance;
    } else {
        Frame = kFrames;
        dx = kWalkDistance;
    }
    const engine::Vector3 lift(0.0f, 0.0f, kLift);
    transform()->set_localPosition(transform()->localPosition() + lift);
    // BasePosition keeps one lift; the tween adds a second for the walk.
    BasePosition = BasePosition + lift;
    CCommonUtil::BeginTween(gameObject(), gameObject(), kStopMethod, kWalkSeconds,
                            BasePosition - engine::Vector3(dx, 0.0f, 0.0f) + lift, BasePosition + lift);
    Invoke(kNextFrameMethod, kFirstFrameDelay);
    ShowFrame();
}

void CWalkingFigure::NextFrame() {
    Frame += Forward ? 1 : -1;
    // The frame is held at either end, not wrapped round.
    if (Frame >= kFrames + 1) Frame = kFrames;
    if (Frame <= 0) Frame = 1;
    ShowFrame();
    Invoke(kNextFrameMethod, kFrameDelay);
}

void CWalkingFigure::Stop(UITweener* tween) {
    if (tween) tween->set_enabled(false);
    // NextFrame re-arms itself without end, so this cancel is what ends the walk animation.
    CancelInvoke(kNextFrameMethod);
    // Kinds 1 to 5 map to offsets 0 to 4; other kinds stay where the tween left them.
    if (Kind >= 1 && Kind <= 5) {
        const engine::Vector2& offset = kPoseOffsets[static_cast<std::size_t>(Kind - 1)];
        transform()->set_localPosition(BasePosition + engine::Vector3(offset.x, offset.y, 0.0f) +
                                       engine::Vector3(0.0f, 0.0f, -static_cast<float>(Depth)));
    }
    engine::Transform* pose = transform()->Find(kPoseChildPath);
    if (!pose) return;
    CCommonUtil::SetSpriteName(pose->gameObject()->GetComponent<UISprite>(),
                               std::string(kPosePrefix) + std::to_string(Kind));
    CClipHeightTween::Attach(pose->gameObject(), kPoseOpenSeconds, kPoseFromHeight, kPoseToHeight);
}
