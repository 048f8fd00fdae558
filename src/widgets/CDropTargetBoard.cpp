/*
 * Lets the children of a board be dragged onto one target child. Start finds the target and gives
 * the other children a drag component, a mover and two button messages, which call back into this
 * component by method name with the child's index. OnPieceDropped remembers the released piece and
 * snaps it if it lies inside the drop area; GlideToTarget relies on that remembered piece.
 */
#include "widgets/CDropTargetBoard.h"

#include "engine/objects/Errors.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "toolkit/UIDragObject.h"
#include "toolkit/UISprite.h"
#include "ui/CButtonMessage.h"
#include "widgets/CLinearMover.h"

ENGINE_REGISTER(CDropTargetBoard, ENGINE_METHOD(OnPieceDropped), ENGINE_METHOD(GlideToTarget));

void CDropTargetBoard::Start() {
    engine::Transform* targetChild = transform()->Find(kTargetName);
    if (!targetChild) throw engine::NullReferenceError("drop target board: no target child");
    target_ = targetChild->gameObject()->GetComponent<UISprite>();
    const int count = transform()->childCount();
    for (int i = 0; i < count; ++i) {
        engine::GameObject* piece = transform()->GetChild(i)->gameObject();
        // The target gets no components but still uses up an index, so the values sent below stay
        // valid for GetChild. Reordering the children later would make them point at other pieces.
        if (piece == targetChild->gameObject()) continue;
        piece->AddComponent<UIDragObject>();
        CButtonMessage* drop = piece->AddComponent<CButtonMessage>();
        drop->target = gameObject();
        drop->functionName = std::string(kDropMethod);
        drop->set_trigger(kReleaseTrigger);
        drop->value = i;
        CButtonMessage* glide = piece->AddComponent<CButtonMessage>();
        glide->target = gameObject();
        glide->functionName = std::string(kGlideMethod);
        glide->set_trigger(kDoubleClickTrigger);
        glide->value = i;
        message_ = glide;
        piece->AddComponent<CLinearMover>();
    }
}

UISprite* CDropTargetBoard::PieceSprite(int index) const {
    UISprite* sprite = transform()->GetChild(index)->gameObject()->GetComponent<UISprite>();
    if (!sprite) throw engine::NullReferenceError("drop target board: a piece without a sprite");
    return sprite;
}

void CDropTargetBoard::OnPieceDropped(int index) {
    UISprite* target = target_.get();
    if (!target) throw engine::NullReferenceError("drop target board: no target");
    const engine::Vector3& t = target->transform()->localPosition();
    // Rebuilt on each drop, so a moved target is followed. A target at (100, 50) gives an area
    // from (80, 30) to (120, 70).
    dropArea_ = engine::Rect(t.x - kHalfArea, t.y - kHalfArea, kArea, kArea);
    UISprite* piece = PieceSprite(index);
    lastPiece_ = piece;
    const engine::Vector3& p = piece->transform()->localPosition();
    // Both positions are local to this board, as piece and target are its direct children, so they
    // compare without conversion.
    if (dropArea_.Contains(engine::Vector2(p.x, p.y))) SnapToTarget(piece);
}

void CDropTargetBoard::SnapToTarget(UISprite* piece) {
    UISprite* target = target_.get();
    if (!piece || !target) throw engine::NullReferenceError("drop target board: no piece or target");
    const engine::Vector3& t = target->transform()->localPosition();
    engine::Transform* pt = piece->transform();
    // Only x and y are taken over; the piece keeps its own z and with it its depth.
    pt->set_localPosition(engine::Vector3(t.x, t.y, pt->localPosition().z));
}

void CDropTargetBoard::GlideToTarget(int index) {
    UISprite* target = target_.get();
    UISprite* last = lastPiece_.get();
    // The last piece is set only by OnPieceDropped, so a glide before the first drop throws.
    if (!target || !last) throw engine::NullReferenceError("drop target board: nothing examined yet");
    CLinearMover* mover = transform()->GetChild(index)->gameObject()->GetComponent<CLinearMover>();
    if (!mover) throw engine::NullReferenceError("drop target board: a piece without a mover");
    mover_ = mover;
    const engine::Vector3& from = last->transform()->localPosition();
    const engine::Vector3& to = target->transform()->localPosition();
    mover->MoveTo(from.x, from.y, to.x, to.y, kGlideSeconds);
}
