// Paging between the entries on the main page and on the boost panel's page:
// the previous and next buttons, horizontal swipes on the two page areas and
// the slide in which the next entry's picture replaces the shown one.

#include <cmath>

#include "core/AppGlobals.h"
#include "core/CScreenLogger.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/platform/Input.h"
#include "screens/module37/CModule37Window.h"
#include "toolkit/UISprite.h"
#include "tween/CTweenArgs.h"
#include "tween/CTweenEngine.h"

namespace {

// Target positions are local to the parent, like the base positions the callers pass.
void MoveTo(engine::GameObject* object, const engine::Vector3& to, float seconds) {
    using K = CTweenArgs;
    CTweenEngine::TweenPositionTo(object, CTweenEngine::MakeArgs(K::kIsLocal, true, K::kPosition, to, K::kDuration, seconds));
}

}  // namespace

void CModule37Window::ShowNextEntry() { TurnPage(true); }

void CModule37Window::ShowPreviousEntry() { TurnPage(false); }

// The next entry slides in from the right, the previous one from the left.
void CModule37Window::TurnPage(bool next) {
    // One slide at a time: a page turn asked for while busy_ is set is dropped, not queued.
    if (busy_) return;
    CModule37Controller& controller = Controller();
    const std::int32_t index = next ? controller.NextUsedEntry(selectedIndex_) : controller.PrevUsedEntry(selectedIndex_);
    // Index 0 means no entry was found, and the same index means there is no other entry to turn
    // to.
    if (index == 0 || index == selectedIndex_) return;
    // The armed item and its detail were chosen for the entry that is leaving.
    ClearSelection();
    SlidePage(pageSprite_, index, next, pageBasePosition_);
    // FinishPageSlide takes no argument, so the target index waits here until it runs.
    pendingIndex_ = index;
    Invoke(kFinishPageSlide, kFinishSeconds);
}

// Direction -1 goes to the previous entry and 1 to the next, which comes in from the right.
void CModule37Window::ShowBoostNeighbour(std::int32_t direction) {
    if (busy_) return;
    CModule37Controller& controller = Controller();
    const std::int32_t neighbour = direction == -1 ? controller.PrevUsedEntry(boostEntryIndex_)
                                                   : controller.NextUsedEntry(boostEntryIndex_);
    if (neighbour == boostEntryIndex_) return;
    SlidePage(boostPageSprite_, neighbour, direction == 1, boostPageBasePosition_);
    pendingIndex_ = neighbour;
    Invoke(kFinishBoostSlide, kFinishSeconds);
}

// Creates a second sprite for the new entry beside the old one and moves both. The caller's sprite
// reference is then switched to the new one, while the old object is kept in oldPageSprite_ for
// the finish step to destroy.
void CModule37Window::SlidePage(engine::Ref<UISprite>& pageSprite, std::int32_t index, bool fromRight,
                                const engine::Vector3& base) {
    try {
        if (busy_) return;
        const TModule37Entry& entry = EntryAt(index);
        if (entry.kind == 0) return;
        // Raised before the sprite check and the code that may throw. The finish call which both
        // callers schedule lowers it again, even if this method stops early.
        busy_ = true;
        UISprite* old = pageSprite.get();
        if (!old) return;
        engine::GameObject* created = engine::GameObject::Create(old->gameObject()->name());
        created->transform()->SetParent(old->transform()->parent(), false);
        UISprite* sprite = created->AddComponent<UISprite>();
        sprite->set_atlas(old->atlasAsset());
        sprite->set_pivot(old->pivot());
        // The old size until the atlas gives the new picture's own.
        created->transform()->set_localScale(old->transform()->localScale());
        SetSprite(sprite, kPagePrefix, entry.kind);
        const float side = fromRight ? 1.0f : -1.0f;
        // The new picture starts one page width from its resting place: with base.x 20 and width
        // 400 that is 420 from the right or -380 from the left.
        const float x1 = base.x + side * old->transform()->localScale().x;
        created->transform()->set_localPosition(engine::Vector3(x1, base.y, base.z));
        MoveTo(created, base, kSlideSeconds);
        MoveTo(old->gameObject(), engine::Vector3(base.x - x1, base.y, base.z), kSlideSeconds);
        oldPageSprite_ = old->gameObject();
        pageSprite = sprite;
        created->set_name(kPageSprite);
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

// Completes TurnPage: the picture that slid out is destroyed, paging is allowed again and the
// waiting entry is shown. FinishBoostSlide does the same for the boost page.
void CModule37Window::FinishPageSlide() {
    if (engine::GameObject* old = oldPageSprite_.get()) AppGlobals::DestroyUIObject(old, false);
    busy_ = false;
    ShowState(pendingIndex_);
}

void CModule37Window::FinishBoostSlide() {
    if (engine::GameObject* old = oldPageSprite_.get()) AppGlobals::DestroyUIObject(old, false);
    busy_ = false;
    ShowBoostEntry(pendingIndex_);
}

// Ends the block that TrackSwipe sets while a page glides back after a short swipe.
void CModule37Window::ClearBusy() { busy_ = false; }

void CModule37Window::OnPageAreaPress() {
    // Further press events are ignored until TrackSwipe clears the flag, so the start point stays
    // that of the first press.
    if (pagePressed_) return;
    pagePressed_ = true;
    const engine::Vector3 pointer = engine::Input::mousePosition();
    pressPosition_ = engine::Vector2(pointer.x, pointer.y);
}

void CModule37Window::OnBoostAreaPress() {
    if (boostPagePressed_) return;
    boostPagePressed_ = true;
    const engine::Vector3 pointer = engine::Input::mousePosition();
    pressPosition_ = engine::Vector2(pointer.x, pointer.y);
}

// Follows a pressed page and decides on release: far enough turns the page, less sends it back to
// base. Main and boost page share this code, with the flag, sprite and base passed in.
void CModule37Window::TrackSwipe(bool& pressed, engine::Ref<UISprite>& pageSprite, const engine::Vector3& base,
                                 bool boostPage) {
    try {
        const bool released = engine::Input::GetKeyUp(engine::KeyCode::Mouse0);
        // A release while a slide runs still ends the press, so the page
        // never follows a pointer whose button is up; only the move waits.
        if (busy_) {
            if (released) pressed = false;
            return;
        }
        UISprite* sprite = pageSprite.get();
        if (!sprite) {
            if (released) pressed = false;
            return;
        }
        // A fifth of the page width is the threshold. On a page 400 wide, 79 to the left springs
        // back and 80 turns to the next entry.
        const float fifth = sprite->transform()->localScale().x / 5.0f;
        const float pointerX = engine::Input::mousePosition().x;
        const float dx = pointerX - pressPosition_.x;
        if (released) {
            pressed = false;
            // A press released at the same x hasn't moved the page sideways at that point, so no
            // return slide is started.
            if (pointerX == pressPosition_.x) return;
            if (std::fabs(dx) >= fifth) {
                const bool left = pointerX < pressPosition_.x;
                if (boostPage) ShowBoostNeighbour(left ? 1 : -1);
                else if (left) ShowNextEntry();
                else ShowPreviousEntry();
                return;
            }
            // The glide back counts as a slide too, so swipes and page turns wait until ClearBusy
            // runs.
            busy_ = true;
            MoveTo(sprite->gameObject(), base, kSlideSeconds);
            Invoke(kClearBusy, kFinishSeconds);
            return;
        }
        // Beyond the threshold the page stops following and stays where it last was until the
        // release.
        if (std::fabs(dx) < fifth) sprite->transform()->set_localPosition(engine::Vector3(dx + base.x, base.y, base.z));
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

void CModule37Window::SetPagingVisible(bool visible) {
    for (const auto& button : pagingButtons_)
        if (engine::GameObject* b = button.get()) b->SetActive(visible);
}
