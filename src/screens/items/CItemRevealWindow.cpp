/*
 * Drives a three-state cycle from Update. While preparing, PrepareNext puts a slot copy under the
 * slide object and tells the presenter to show its next item. ShowItem fills that slot and starts
 * the slide, and on arrival Update either schedules Advance or waits for a press. Advance goes
 * back to the prepare state through ResetView, so the cycle repeats until Teardown. Setup has to
 * come first, because the later steps rely on the panel and arrival sprite it finds.
 */
#include "screens/items/CItemRevealWindow.h"

#include "assets/sound/CSoundManager.h"
#include "core/AppGlobals.h"
#include "core/CManagerHub.h"
#include "assets/CAccountSettings.h"
#include "engine/objects/Errors.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "features/module17/CModule17Presenter.h"
#include "player/CItemIconList.h"
#include "data/TItemSlot.h"
#include "services/CCommonUtil.h"
#include "toolkit/UIPanel.h"
#include "toolkit/UISprite.h"
#include "ui/CImageButton.h"
#include "widgets/CItemSlot.h"

ENGINE_REGISTER(CItemRevealWindow, ENGINE_METHOD(Advance), ENGINE_METHOD(ResetView), ENGINE_METHOD(OnClick));

CItemRevealWindow::CItemRevealWindow() { destroyOnClose_ = true; }

// The Refs and waiting_ are left at their defaults, so a copy must run Setup to find its own panel
// and children.
CItemRevealWindow::CItemRevealWindow(const CItemRevealWindow& other)
    : CWindowBase(other), state_(other.state_), autoAdvance_(other.autoAdvance_), delay_(other.delay_) {}

void CItemRevealWindow::Awake() {
    if (CManagerHub* hub = AppGlobals::GetHub()) hub->SetSlot(CManagerHub::ESlot::ItemRevealWindow, this);
}

void CItemRevealWindow::Start() { Setup(); }

void CItemRevealWindow::Setup() {
    waiting_ = false;
    panel_ = GetComponent<UIPanel>();
    UIPanel* panel = panel_.get();
    if (!panel) throw engine::NullReferenceError("item reveal window: no panel");
    // The hook keeps a Ref and tests it at each press, so a press does nothing once the window no
    // longer resolves.
    engine::Ref<CItemRevealWindow> self(this);
    panel->SetCallbackHook(kContinueHook, [self] {
        CItemRevealWindow* w = self.get();
        if (!w) return;
        // The scheduled continuation, if any, would otherwise cut the next item short.
        w->CancelInvoke(kAdvanceMethod);
        w->Advance();
    });
    engine::BoxCollider* collider = GetComponent<engine::BoxCollider>();
    if (!collider) throw engine::NullReferenceError("item reveal window: no box collider");
    // Width and height are replaced, while the collider's own depth is kept.
    collider->set_size({kColliderSize.x, kColliderSize.y, collider->size().z});
    engine::Transform* t = transform();
    // The shift adds to the current position, so a second Setup would take the depth from -56 to
    // -112 relative to where the window began.
    t->set_localPosition(t->localPosition() + engine::Vector3(0.0f, 0.0f, kDepthShift));
    arrivalSprite_ = CCommonUtil::FindChildComponent<UISprite>(gameObject(), kArrivalSpriteName);
    ShowArrivalSprite(false);
    skipButton_ = CCommonUtil::FindChildComponent<CImageButton>(gameObject(), kSkipButtonName);
    CImageButton* skip = skipButton_.get();
    // A window without a skip button is complete as well: it needs no presenter here and only has
    // its view reset.
    if (!skip) {
        ResetView();
        return;
    }
    skip->SetClickAction([] { SkipAll(); });
    CModule17Presenter* presenter = CModule17Presenter::Find();
    if (!presenter) throw engine::NullReferenceError("item reveal window: no module 17 presenter");
    if (presenter->GetIdCount() <= 1) skip->gameObject()->SetActive(false);
    ResetView();
}

engine::GameObject* CItemRevealWindow::RequireSlideObject() const {
    engine::GameObject* slide = slideObject_.get();
    if (!slide) throw engine::NullReferenceError("item reveal window: no slide object");
    return slide;
}

void CItemRevealWindow::ShowArrivalSprite(bool shown) const {
    UISprite* sprite = arrivalSprite_.get();
    if (!sprite) throw engine::NullReferenceError("item reveal window: no arrival sprite");
    sprite->gameObject()->SetActive(shown);
}

// The slide is looked up again under the panel and put back at its start, and the slot copy is
// destroyed. Setting the prepare state makes the next Update ask for another item. A panel without
// a slide child throws.
void CItemRevealWindow::ResetView() {
    state_ = kStatePrepare;
    if (UIPanel* panel = panel_.get()) {
        slideObject_ = CCommonUtil::FindChild(panel->gameObject(), kSlideName);
        RequireSlideObject()->transform()->set_localPosition(kSlideStart);
    }
    if (engine::GameObject* slot = itemSlotObject_.get()) AppGlobals::DestroyUIObject(slot, true);
    itemSlotObject_ = nullptr;
}

// The step is per call and not scaled by time: from -900 at 75 a call, the slide arrives after 12
// updates. MoveTowards does not overshoot, so the last step lands on zero, the value IsSlideDone
// compares with.
void CItemRevealWindow::StepSlide() {
    engine::Transform* t = RequireSlideObject()->transform();
    t->set_localPosition(engine::Vector3::MoveTowards(t->localPosition(), engine::Vector3::zero, kSlideStep));
}

bool CItemRevealWindow::IsSlideDone() const {
    return RequireSlideObject()->transform()->localPosition() == engine::Vector3::zero;
}

// Runs on each Update in the prepare state, so a missing icon list only delays the reveal to a
// later frame. The slot copy is made before ShowNext because ShowItem ignores a record when there
// is no slot object.
void CItemRevealWindow::PrepareNext() {
    CItemIconList* icons = CItemIconList::Find();
    if (!icons) return;
    // A copy left unshown by an item without a row serves the next item: the
    // reveal goes on with it instead of stopping here for good.
    if (itemSlotObject_) {
        if (state_ != kStatePrepare) return;
    } else if (icons->GetSlotTemplate()) {
        engine::GameObject* copy = icons->AddSlotInstance(RequireSlideObject());
        itemSlotObject_ = copy;
        if (copy) {
            CItemSlot* slot = copy->GetComponent<CItemSlot>();
            if (!slot) slot = copy->AddComponent<CItemSlot>();
            slot->Clear();
        }
    }
    CModule17Presenter* presenter = CModule17Presenter::Find();
    if (!presenter) throw engine::NullReferenceError("item reveal window: no module 17 presenter");
    presenter->ShowNext();
}

void CItemRevealWindow::ShowItem(const TItemSlot& record) {
    // Without a slot the record is dropped and the state is unchanged, so a preparing window asks
    // the presenter again on its next Update.
    engine::GameObject* go = itemSlotObject_.get();
    if (!go) return;
    CItemSlot* slot = go->GetComponent<CItemSlot>();
    if (!slot) throw engine::NullReferenceError("item reveal window: the slot object has no item slot");
    CItemSlot::SetObjectActive(slot, true);
    slot->SetItem(record);
    state_ = kStateSliding;
    if (CSoundManager* sound = CSoundManager::Get()) {
        TSoundSpec spec;
        spec.name = std::string(kSoundName);
        sound->Play(spec);
    }
}

// Both branches leave waiting_ set, which stops Update from deciding again on every frame for the
// same item. With the switch on, Advance follows after 1 second; with it off, only a press
// continues.
void CItemRevealWindow::SetAutoAdvance(bool on) {
    autoAdvance_ = on;
    delay_ = 0.0f;
    if (on) {
        delay_ = kAdvanceDelay;
        ScheduleAdvance();
    } else {
        waiting_ = true;
    }
}

void CItemRevealWindow::ScheduleAdvance() {
    if (!autoAdvance_) return;
    waiting_ = true;
    // The call is resolved by name, so kAdvanceMethod must match the method registered at the top;
    // the continue hook cancels it by the same name.
    Invoke(kAdvanceMethod, delay_);
}

void CItemRevealWindow::Advance() {
    // Clearing the flag lets Update read the account's switch afresh once the next item has
    // arrived.
    waiting_ = false;
    ResetView();
    ShowArrivalSprite(false);
}

void CItemRevealWindow::SkipAll() {
    CModule17Presenter* presenter = CModule17Presenter::Find();
    if (presenter) presenter->SkipToEnd();
}

void CItemRevealWindow::Teardown() {
    // Comes before the references are cleared, because ResetView looks the slide up again and
    // would refill slideObject_.
    ResetView();
    slideObject_ = nullptr;
    arrivalSprite_ = nullptr;
    UIPanel* panel = panel_.get();
    if (!panel) throw engine::NullReferenceError("item reveal window: no panel");
    AppGlobals::DestroyUIObject(panel->gameObject(), true);
}

void CItemRevealWindow::OnClick() {
    // Presses during the prepare and sliding states are ignored, so an item cannot be passed over
    // before it has arrived.
    if (state_ != kStateShown) return;
    if (UIPanel* panel = panel_.get()) panel->RunCallbackHook(kContinueHook);
}

void CItemRevealWindow::Update() {
    if (state_ == kStateSliding) {
        StepSlide();
        if (IsSlideDone()) {
            state_ = kStateShown;
            ShowArrivalSprite(true);
        }
    }
    // Tested in the same call that ends the slide, so the delay begins on the frame of arrival.
    if (state_ == kStateShown && !waiting_) {
        if (CAccountSettings* settings = AppGlobals::GetAccountSettings()) {
            SetAutoAdvance(settings->GetSwitchA());
        } else {
            autoAdvance_ = false;
            delay_ = 0.0f;
            waiting_ = true;
        }
    }
    if (state_ == kStatePrepare) PrepareNext();
}
