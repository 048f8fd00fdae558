/*
 * Runs a puzzle piece from its deal to its final place, with game_ as the main state: set while
 * the piece is in play, null once it is placed. Update watches the mouse button and calls Drop on
 * the first frame after a hold ends. Drop asks the game for a place and, if it gets one, freezes
 * the piece and clears game_. SetGame must therefore come before any dragging, because Lift,
 * PressSound, Drop and Freeze do nothing without a game.
 */
#include "minigames/CJigsawPiece.h"

#include "core/AppGlobals.h"
#include "engine/objects/ClassInfo.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/platform/Input.h"
#include "minigames/CMiniGameE.h"
#include "services/CCommonUtil.h"
#include "toolkit/TweenPosition.h"
#include "toolkit/UIButtonColor.h"
#include "toolkit/UIButtonMessage.h"
#include "toolkit/UIButtonScale.h"
#include "toolkit/UIDragObject.h"
#include "toolkit/UIEventListener.h"
#include "toolkit/UISprite.h"

ENGINE_REGISTER(CJigsawPiece, ENGINE_METHOD(Lift), ENGINE_METHOD(PressSound));

void CJigsawPiece::SetGame(CMiniGameE* game) {
    game_ = engine::Ref<CMiniGameE>(game);
}

void CJigsawPiece::Start() {
    if (engine::Transform* picture = transform()->Find(CMiniGameE::kPictureChild))
        sprite_ = engine::Ref<UISprite>(picture->gameObject()->GetComponent<UISprite>());
    if (UISprite* sprite = sprite_.get()) {
        // The sprite's name is the piece's identity: Drop passes it to TryPlace to be matched with
        // a cell.
        pictureName_ = sprite->spriteName();
        baseDepth_ = sprite->depth();
    }
    baseZ_ = transform()->localPosition().z;
}

void CJigsawPiece::Update() {
    if (!game_) {
        const engine::Vector3 p = transform()->localPosition();
        // A placed piece is returned to its starting z on each frame, which undoes the -100 that
        // Lift gave it.
        transform()->set_localPosition({p.x, p.y, baseZ_});
        return;
    }
    if (engine::Input::GetMouseButton(0)) {
        // The flag follows the mouse button, not a press on this piece, so TryPlace is asked for
        // each piece still in play when the button is released.
        dragging_ = true;
        return;
    }
    // This undoes the raised depth from Lift. It must run before Drop, which sets the depth of a
    // placed piece to 9.
    if (UISprite* sprite = sprite_.get()) sprite->set_depth(baseDepth_);
    if (dragging_) Drop();
    dragging_ = false;
}

void CJigsawPiece::Drop() {
    CMiniGameE* game = game_.get();
    if (!game) return;
    engine::Vector3 position = transform()->localPosition();
    if (!game->TryPlace(pictureName_, position)) return;
    AppGlobals::PlaySound(kPlaceSound, false);
    // Freeze has to run while game_ is still set, since it returns early without a game; clearing
    // game_ first would leave the piece draggable.
    Freeze();
    transform()->set_localPosition(position);
    // The piece ends slightly smaller than its cell: a game scale of 1.0 gives 0.98.
    transform()->set_localScale(
        {game->GetPieceScaleX() - 0.02f, game->GetPieceScaleY() - 0.02f, 0.98f});
    if (UISprite* sprite = sprite_.get()) sprite->set_depth(9);
    game_ = nullptr;
}

void CJigsawPiece::Lift() {
    if (!game_) return;
    const engine::Vector3 p = transform()->localPosition();
    transform()->set_localPosition({p.x, p.y, -100.0f});
    if (UISprite* sprite = sprite_.get()) sprite->set_depth(baseDepth_ + 25);
}

void CJigsawPiece::PressSound() {
    if (game_) AppGlobals::PlaySound(kPlaceSound, false);
}

void CJigsawPiece::Freeze() {
    if (!game_) return;
    engine::GameObject* go = gameObject();
    CCommonUtil::DestroyObject(go->GetComponent<UIDragObject>(), false);
    CCommonUtil::DestroyObject(go->GetComponent<TweenPosition>(), false);
    CCommonUtil::DestroyObject(go->GetComponent<UIButtonScale>(), false);
    CCommonUtil::DestroyObject(go->GetComponent<UIButtonColor>(), false);
    CCommonUtil::DestroyObject(go->GetComponent<UIButtonMessage>(), false);
    CCommonUtil::DestroyObject(go->GetComponent<UIEventListener>(), false);
}
