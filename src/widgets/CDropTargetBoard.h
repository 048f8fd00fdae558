#pragma once
// Turns the children of its object into pieces the player drags onto one
// target child: a piece released within a 40 × 40 square around the target
// snaps onto it, and a double click glides it there in 0.2 s. Child indices
// are fixed at start and count the target too.

#include <string_view>

#include "engine/math/Rect.h"
#include "engine/objects/MonoBehaviour.h"

class CButtonMessage;
class CLinearMover;
class UISprite;

class CDropTargetBoard : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CDropTargetBoard, engine::MonoBehaviour)
public:
    static constexpr std::string_view kTargetName = "Target";
    static constexpr std::string_view kDropMethod = "OnPieceDropped";
    static constexpr std::string_view kGlideMethod = "GlideToTarget";
    static constexpr float kHalfArea = 20.0f;
    static constexpr float kArea = 40.0f;
    static constexpr double kGlideSeconds = 0.2;
    static constexpr int kReleaseTrigger = 4;
    static constexpr int kDoubleClickTrigger = 5;

    CDropTargetBoard() = default;
    CDropTargetBoard(const CDropTargetBoard& other) : MonoBehaviour(other) {}

    void OnPieceDropped(int index);
    void GlideToTarget(int index);
    void SnapToTarget(UISprite* piece);

    UISprite* GetTarget() const { return target_.get(); }
    UISprite* GetLastPiece() const { return lastPiece_.get(); }

protected:
    void Start() override;

private:
    UISprite* PieceSprite(int index) const;

    engine::Ref<UISprite> target_;
    engine::Ref<UISprite> lastPiece_;
    engine::Ref<CButtonMessage> message_;
    engine::Ref<CLinearMover> mover_;
    engine::Rect dropArea_;
};
