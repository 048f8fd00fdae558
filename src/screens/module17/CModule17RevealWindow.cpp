/*
 * Plays the reveal of one record after another as a state machine stepped by Update. Start builds
 * the slots and buttons; Update repeats set-up that is incomplete and then asks for the first
 * record through Skip. StartReveal sets phase 1, phases 2 and 3 run the flying slots or the
 * flipping cards, 4 brings up the comparison rows, 5 plays the continue sprite and 6 is the
 * resting state. Callbacks of effects, tweens and sprite animations move the phase on in between.
 * A tap in phases 1 to 3 jumps to phase 4, and at other times it makes the controller step.
 */
#include "screens/module17/CModule17RevealWindow.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

#include "core/AppGlobals.h"
#include "core/CMainController.h"
#include "core/CManagerHub.h"
#include "core/CScreenLogger.h"
#include "data/TItemSlot.h"
#include "engine/objects/Errors.h"
#include "engine/objects/Fields.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Time.h"
#include "engine/objects/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "features/module17/CModule17Controller.h"
#include "features/module19/CModule19AutoTrigger.h"
#include "player/CItemIconList.h"
#include "scenes/CScreenEffects.h"
#include "screens/module17/CItemStatComparePanel.h"
#include "services/CCommonUtil.h"
#include "toolkit/TweenPosition.h"
#include "toolkit/UISprite.h"
#include "toolkit/UIWidget.h"
#include "ui/CImageButton.h"
#include "ui/CSpriteFrameAnim.h"
#include "widgets/CItemSlot.h"
#include "widgets/CLabelGroup.h"
#include "widgets/CPopFlyEffect.h"

// Invoke finds methods by these names; the auto advance depends on Skip being among them.
ENGINE_REGISTER(CModule17RevealWindow, ENGINE_METHOD(Skip), ENGINE_METHOD(CloseAll), ENGINE_METHOD(NextSlot),
                ENGINE_METHOD(OnSlotArrived), ENGINE_METHOD(FinishFlight), ENGINE_METHOD(FinishDisplay),
                ENGINE_METHOD(OnCardFlipped));
ENGINE_FIELDS(CModule17RevealWindow, ENGINE_FIELD(flyMode), ENGINE_FIELD(pulseFirst));

namespace {

float Now() { return engine::Time::realtimeSinceStartup(); }

// activeSelf is the object's own flag, so a part counts as shown even while one of its parents is
// hidden.
bool Shown(const engine::Component* c) { return c && c->gameObject()->activeSelf(); }

void ShowPart(engine::Component* c, bool shown) {
    if (c) c->gameObject()->SetActive(shown);
}

// Null while the icon list or its template is not there yet. Set-up uses this as its sign of
// whether slots can be made, and Update waits on it.
engine::GameObject* SlotTemplate() {
    CItemIconList* icons = CItemIconList::Find();
    return icons ? icons->GetSlotTemplate() : nullptr;
}

// A copy of the item slot prefab under the parent, with its item slot.
CItemSlot* AddSlot(engine::GameObject* parent) {
    CItemIconList* icons = CItemIconList::Find();
    engine::GameObject* copy = icons ? icons->AddSlotInstance(parent) : nullptr;
    return copy ? CCommonUtil::GetOrAddComponent<CItemSlot>(copy) : nullptr;
}

CPopFlyEffect* EffectOf(const engine::Component* c) { return c ? c->GetComponent<CPopFlyEffect>() : nullptr; }

}  // namespace

// A copy takes over the two settings and leaves out the parts found, the slots and the phase. It
// has to set itself up from its own children and must not drive those of the window it was copied
// from.
CModule17RevealWindow::CModule17RevealWindow(const CModule17RevealWindow& other)
    : CWindowBase(other), flyMode(other.flyMode), pulseFirst(other.pulseFirst) {}

CModule17RevealWindow::~CModule17RevealWindow() = default;

CItemSlot* CModule17RevealWindow::GetFlyingSlot(std::int32_t i) const {
    return i >= 0 && i < kMaxSlots ? flyingSlots_[static_cast<std::size_t>(i)].get() : nullptr;
}

UISprite* CModule17RevealWindow::GetCardSprite(std::int32_t i) const {
    return i >= 0 && i < kMaxSlots ? cardSprites_[static_cast<std::size_t>(i)].get() : nullptr;
}

// Searched by name at each call, with the card's index as the last part of the name. A card absent
// from the layout gives null, which callers have to test.
engine::GameObject* CModule17RevealWindow::Card(std::int32_t i) const {
    return CCommonUtil::FindChild(gameObject(), fmt::format("{}{}{}", kCardPrefix, kCardName, i));
}

CItemStatComparePanel& CModule17RevealWindow::ComparePanel() {
    if (!comparePanel_) {
        // The panel's Bind searches under the window's root, so the root must be set first. Doing
        // it here lets the panel be asked for before Start has run. It is bound once, when it is
        // created or found.
        if (!GetRoot()) SetRoot(gameObject());
        comparePanel_ = CCommonUtil::GetOrAddComponent<CItemStatComparePanel>(gameObject());
        comparePanel_->Bind(this);
    }
    return *comparePanel_;
}

// ---- set-up

void CModule17RevealWindow::Start() {
    Guard([this] {
        engine::GameObject* self = gameObject();
        if (!GetRoot()) SetRoot(self);
        engine::Ref<CModule17RevealWindow> ref(this);
        if (engine::GameObject* area = CCommonUtil::FindChild(self, kClickAreaName)) {
            if (CImageButton* button = area->GetComponent<CImageButton>())
                button->SetClickAction([ref] {
                    if (CModule17RevealWindow* w = ref.get()) w->Skip();
                });
            clickCollider_ = area->GetComponent<engine::BoxCollider>();
            // A collider that the layout brings keeps its own size; one added here is given
            // kClickAreaSize.
            if (!clickCollider_) {
                clickCollider_ = area->AddComponent<engine::BoxCollider>();
                clickCollider_->set_size(kClickAreaSize);
            }
        }
        if (engine::GameObject* holder = CCommonUtil::FindChild(self, kSlotHolderName)) {
            slotHolder_ = holder->GetComponent<UIWidget>();
            holderSpriteA_ = CCommonUtil::FindChildComponent<UISprite>(holder, kHolderSpriteAName);
            holderSpriteB_ = CCommonUtil::FindChildComponent<UISprite>(holder, kHolderSpriteBName);
            ShowPart(holderSpriteA_.get(), false);
            ShowPart(holderSpriteB_.get(), false);
        }
        // Keeps Update in its set-up branch. The two creation calls below may find no slot
        // template yet and return with work undone, and Update then repeats them on later frames.
        pendingStart_ = true;
        slotList_.clear();
        CreateMainSlot();
        CreateSlots();
        CCommonUtil::SetObjectActive(CCommonUtil::FindChild(self, kGlowName), false);
        CManagerHub* hub = AppGlobals::GetHub();
        // The fade is raised if it is not up already; RequestClose lowers it again under the
        // opposite test.
        if (CScreenEffects* effects = hub ? hub->GetScreenEffects() : nullptr; effects && !effects->IsFadeShown())
            effects->ShowFadeDefault(true);
        if (CImageButton* close = CCommonUtil::FindChildComponent<CImageButton>(self, kCloseButtonName)) {
            closeButton_ = close;
            close->gameObject()->SetActive(true);
            close->SetClickAction([ref] {
                if (CModule17RevealWindow* w = ref.get()) w->CloseAll();
            });
        }
    });
}

void CModule17RevealWindow::CreateMainSlot() {
    UIWidget* holder = slotHolder_.get();
    // Returns quietly when something is missing, leaving mainSlot_ empty, which is what Update
    // looks at to try again. An existing main slot is kept.
    if (!SlotTemplate() || mainSlot_ || !holder) return;
    CItemSlot* slot = AddSlot(holder->gameObject());
    if (!slot) return;
    mainSlot_ = slot->gameObject();
    if (!slot->GetComponent<CPopFlyEffect>()) {
        // The effect's stages need their start pose: it is taken as the effect is added.
        CPopFlyEffect* effect = slot->gameObject()->AddComponent<CPopFlyEffect>();
        effect->Init();
        engine::Ref<CModule17RevealWindow> ref(this);
        // With pulseFirst set, this callback carries the flight forward: OnSlotArrived starts the
        // main slot's pop, and NextSlot follows when the pop has finished.
        effect->SetFinishedCallback([ref] {
            if (CModule17RevealWindow* w = ref.get()) w->NextSlot();
        });
    }
}

void CModule17RevealWindow::CreateSlots() {
    // Starts true and is cleared by a missing part further down. While it is false Update runs
    // this method again on later frames, which is why tweens and slots are tested for before they
    // are added.
    setupComplete_ = true;
    CModule17Controller* controller = CModule17Controller::Find();
    const std::int32_t most = controller ? controller->GetMaxRecordValue() : 0;
    engine::GameObject* self = gameObject();
    engine::GameObject* flyingParent = CCommonUtil::FindChild(self, kFlyingHolderName);
    if (!flyingParent) flyingParent = self;
    engine::Ref<CModule17RevealWindow> ref(this);
    for (std::int32_t i = 0; i < kMaxSlots; ++i) {
        const auto at = static_cast<std::size_t>(i);
        engine::GameObject* card = Card(i);
        if (card) {
            engine::Transform* t = card->transform();
            if (i == 0) {
                fullCardScale_ = t->localScale();
                reducedCardScale_ = engine::Vector3(fullCardScale_.x * kReducedCardFactor,
                                                    fullCardScale_.y * kReducedCardFactor, fullCardScale_.z);
            }
            t->set_localScale(reducedCardScale_);
            if (!cardTweens_[at]) {
                TweenPosition* tween = card->AddComponent<TweenPosition>();
                // Switched off so the card stays put until a move is begun. The group number is
                // the card's index, and OnCardArrived reads it back to learn which card has
                // arrived.
                tween->set_enabled(false);
                tween->tweenGroup = i;
                cardTweens_[at] = tween;
            }
        }
        engine::GameObject* face =
            CCommonUtil::FindChild(self, fmt::format("{}{}{}{}", kCardPrefix, kCardName, i, kCardSpriteSuffix));
        if (face) face->transform()->set_localPosition(engine::Vector3(0.0f, 0.0f, 0.0f));
        if (UISprite* sprite = face ? face->GetComponent<UISprite>() : nullptr) {
            cardSprites_[at] = sprite;
            // The back sprite's name also serves as a flag: Update takes a card that still has
            // this name as not yet turned.
            sprite->set_spriteName(std::string(kCardBackSprite));
            sprite->gameObject()->SetActive(false);
            if (card) {
                const float fi = static_cast<float>(i);
                // The cards lie in a cascade, each 8 to the right of and 6 below the one before:
                // card 2 rests at x = 98 and y = -11.5. The depth from the layout is kept.
                const engine::Vector3 rest(82.0f + 8.0f * fi, 0.5f - 6.0f * fi, card->transform()->localPosition().z);
                card->transform()->set_localPosition(rest);
                // Kept because the tweens carry the card away; MoveCard starts from this position
                // and OnCardFlipped puts the card back there.
                cardRestPositions_[at] = rest;
            }
        } else {
            setupComplete_ = false;
        }
        // The cards are not used in fly mode. The object hidden is two levels above the face, and
        // what lies beneath it disappears with it.
        if (flyMode && face)
            if (engine::Transform* p = face->transform()->parent())
                if (engine::Transform* container = p->parent()) container->gameObject()->SetActive(false);
        if (SlotTemplate()) {
            if (i < most && !flyingSlots_[at]) {
                if (CItemSlot* slot = AddSlot(flyingParent)) {
                    flyingSlots_[at] = slot;
                    engine::Transform* t = slot->transform();
                    const float fi = static_cast<float>(i);
                    t->set_localScale(engine::Vector3(0.6f, 0.6f, 0.6f));
                    // Slot 2 comes to x = 98.5, y = -15 and z = -6. The slots are 7.5 apart in x
                    // and y and 2 apart in depth.
                    t->set_localPosition(engine::Vector3(83.5f + 7.5f * fi, -7.5f * fi, 2.0f * fi - 10.0f));
                    slot->gameObject()->SetActive(false);
                    if (flyMode && !slot->GetComponent<CPopFlyEffect>()) {
                        // The shift in depth comes before the effect is added, because the effect
                        // takes its start pose then. Slot 2 flies from z = -10.
                        const engine::Vector3 p = t->localPosition();
                        t->set_localPosition(engine::Vector3(p.x, p.y, p.z - 4.0f));
                        CPopFlyEffect* effect = slot->gameObject()->AddComponent<CPopFlyEffect>();
                        effect->Init();
                        effect->SetArrivalCallback([ref] {
                            if (CModule17RevealWindow* w = ref.get()) w->OnSlotArrived();
                        });
                    }
                    // A second set of references. Update empties a slot's entry in flyingSlots_ as
                    // it takes off, and the entries are filled again from this list.
                    if (flyMode) slotList_.emplace_back(slot);
                }
            }
        } else {
            setupComplete_ = false;
        }
    }
    resultSprite_ = CCommonUtil::FindChildComponent<UISprite>(self, kResultName);
    if (UISprite* result = resultSprite_.get()) {
        // The spot 20 below the result sprite is where the cards end up. MoveCard also compares
        // its target with it to tell a last move from a first one.
        resultSpot_ = result->transform()->localPosition() + engine::Vector3(0.0f, -20.0f, 0.0f);
        result->gameObject()->SetActive(false);
    } else {
        setupComplete_ = false;
    }
    HideCompareRows();
    const bool hadContinue = static_cast<bool>(continueSprite_);
    continueSprite_ = CCommonUtil::FindChildComponent<UISprite>(self, kContinueName);
    UISprite* next = continueSprite_.get();
    if (!next) {
        setupComplete_ = false;
        return;
    }
    next->gameObject()->SetActive(false);
    // Brought forward once: a retried set-up does not push it further.
    if (!hadContinue) next->transform()->set_localPosition(next->transform()->localPosition() +
                                                           engine::Vector3(0.0f, 0.0f, -20.0f));
}

// ---- what the controller hands over

void CModule17RevealWindow::ShowCompareSlots(const TItemSlot& recordSlot, const TItemSlot& inventorySlot) {
    Guard([&] { ComparePanel().ShowComparison(recordSlot, inventorySlot); });
}

void CModule17RevealWindow::ShowMainSlot(const TItemSlot& slot) {
    shownItemId_ = slot.ItemId;
    Guard([&] {
        engine::GameObject* main = mainSlot_.get();
        if (!main) return;
        main->SetActive(true);
        if (CItemSlot* view = main->GetComponent<CItemSlot>()) view->SetItem(slot);
    });
}

void CModule17RevealWindow::StartReveal(std::int32_t count, const TItemSlot& slot) {
    // The value and the number of reveals are noted even for a count of 0 or less, but such a
    // count leaves the phase and the slots unchanged.
    revealValue_ = count;
    ++reveals_;
    Guard([&] {
        if (count <= 0) return;
        CScreenLogger::Log(
            fmt::format("{}record of item {}, {} slot{}", kLogPrefix, slot.ItemId, count, count == 1 ? "" : "s"));
        // Capped to the number of entries in the slot and card arrays; revealValue_ keeps the full
        // count.
        slotCount_ = std::min(count, kMaxSlots);
        phaseStart_ = Now();
        phase_ = 1;
        // A record skipped in flight left its flown slots out: each record
        // starts with all of them.
        if (!flyingSlots_[0])
            for (std::size_t i = 0; i < slotList_.size() && i < flyingSlots_.size(); ++i) flyingSlots_[i] = slotList_[i];
        for (std::int32_t i = 0; i < kMaxSlots; ++i) {
            const auto at = static_cast<std::size_t>(i);
            if (CItemSlot* flying = flyingSlots_[at].get()) {
                flying->SetItem(slot);
                flying->gameObject()->SetActive(i < slotCount_);
            }
            UISprite* card = cardSprites_[at].get();
            if (!card) throw engine::NullReferenceError(fmt::format("{}no card sprite {}", kLogPrefix, i));
            // The last flip left another sprite name here. Without this reset Update would take
            // the card as turned and start the one after it too early.
            card->set_spriteName(std::string(kCardBackSprite));
            card->gameObject()->SetActive(false);
        }
        CModule17Controller* controller = CModule17Controller::Find();
        const std::int32_t most = controller ? controller->GetMaxRecordValue() : 0;
        // Comes after the flown slots have been put back into flyingSlots_, so the effects used in
        // the last flight are reset as well.
        for (std::int32_t j = 0; j < most && j < kMaxSlots; ++j)
            if (CPopFlyEffect* effect = EffectOf(flyingSlots_[static_cast<std::size_t>(j)].get())) effect->Reset();
        HideCompareRows();
        if (UISprite* result = resultSprite_.get()) {
            result->set_spriteName(std::string(kResultSprite));
            result->gameObject()->SetActive(false);
        }
        if (UISprite* next = continueSprite_.get()) {
            next->set_spriteName(std::string(kContinueSprite));
            next->gameObject()->SetActive(false);
        }
    });
}

void CModule17RevealWindow::ShowAt(const engine::Vector3& position) {
    Guard([&] {
        engine::GameObject* self = gameObject();
        // The window stack brings the object up with every child; the parts
        // the reveal keeps hidden stay hidden.
        std::vector<std::pair<engine::Ref<engine::GameObject>, bool>> states;
        // An explicit stack walks the whole tree below the window, not just its direct children.
        // The window's own object is not recorded, as it is turned on at the end whatever its
        // state was.
        std::vector<engine::Transform*> open{self->transform()};
        while (!open.empty()) {
            engine::Transform* t = open.back();
            open.pop_back();
            for (int i = 0; i < t->childCount(); ++i) {
                engine::Transform* child = t->GetChild(i);
                states.emplace_back(child->gameObject(), child->gameObject()->activeSelf());
                open.push_back(child);
            }
        }
        AppGlobals::AddToWindowStack(self);
        for (const auto& [object, active] : states)
            if (engine::GameObject* go = object.get()) go->SetActive(active);
        engine::Transform* t = transform();
        // A z of 0 means that the present depth is kept, so a caller cannot ask for a depth of
        // exactly 0 through this method.
        const float z = position.z == 0.0f ? t->localPosition().z : position.z;
        t->set_localPosition(engine::Vector3(position.x, position.y, z));
        self->SetActive(true);
    });
}

// ---- taps and the end

void CModule17RevealWindow::Skip() {
    Guard([this] {
        // In these phases the tap is spent on cutting the animation short, and the comparison rows
        // follow from phase 4. From phase 4 on, and at the start when Update calls this for the
        // first record, it goes through to the controller.
        if (phase_ >= 1 && phase_ <= 3) {
            EndReveal();
            return;
        }
        // A tap before the auto advance: the advance is not taken again.
        CancelInvoke(kSkipMethod);
        if (CModule17Controller* controller = CModule17Controller::Find()) controller->Step();
    });
}

void CModule17RevealWindow::CloseAll() {
    Guard([] {
        if (CModule17Controller* controller = CModule17Controller::Find()) controller->Finish();
    });
}

void CModule17RevealWindow::RequestClose() {
    Guard([this] {
        CScreenLogger::Log(fmt::format("{}closed", kLogPrefix));
        gameObject()->SetActive(false);
        // Uses the field and not ComparePanel(), which would create a panel just to close it.
        if (CItemStatComparePanel* panel = comparePanel_.get()) panel->Close();
        AppGlobals::DestroyUIObject(gameObject(), true);
        CManagerHub* hub = AppGlobals::GetHub();
        if (CScreenEffects* effects = hub ? hub->GetScreenEffects() : nullptr; effects && effects->IsFadeShown())
            effects->ShowFadeDefault(false);
    });
}

void CModule17RevealWindow::SetAutoAdvance(bool on) {
    autoAdvance_ = on;
    autoDelay_ = on ? kAutoDelay : 0.0f;
    ScheduleAutoAdvance();
}

void CModule17RevealWindow::ScheduleAutoAdvance() {
    // The advance calls Skip, the same path as a tap, so it needs no handling of its own in the
    // controller.
    if (autoAdvance_) Invoke(kSkipMethod, autoDelay_);
}

void CModule17RevealWindow::SetSiblingsVisible(engine::GameObject* object, bool shown) {
    // The two named objects are looked for beside `object`, under the same parent. An object
    // without a parent, or a name not found there, changes nothing.
    engine::Transform* parent = object ? object->transform()->parent() : nullptr;
    if (!parent) return;
    for (std::string_view name : {kSiblingAName, kSiblingBName})
        if (engine::Transform* sibling = parent->Find(name)) sibling->gameObject()->SetActive(shown);
}

void CModule17RevealWindow::SetVisible(bool shown) { gameObject()->SetActive(shown); }

void CModule17RevealWindow::SetPosition(float x, float y, float z) {
    transform()->set_localPosition(engine::Vector3(x, y, z));
}

// ---- the phases

void CModule17RevealWindow::Update() {
    try {
        if (pendingStart_) {
            CManagerHub* hub = AppGlobals::GetHub();
            // Nothing is set up or asked for until the hub names this very window as its reveal
            // window, so another instance stays idle. Each step below returns, and the next frame
            // tests the conditions again from the top.
            if (!hub || hub->FindModule17RevealWindow() != this || !SlotTemplate()) return;
            if (!mainSlot_) {
                CreateMainSlot();
                return;
            }
            if (!setupComplete_) {
                CreateSlots();
                return;
            }
            // The first record is asked for while a presentation waits for the window.
            CModule17Controller* controller = CModule17Controller::Find();
            if (!controller || !controller->GetActiveValue()) return;
            // Cleared before the call so that the first record is asked for once; from the next
            // frame on, Update runs the phases.
            pendingStart_ = false;
            Skip();
            return;
        }
        switch (phase_) {
        case 1:
            // The record rests on screen for kRecordPause before anything moves. Once the time is
            // up, phase 2 begins in the same frame.
            if (!CCommonUtil::IsTimeElapsed(phaseStart_, kRecordPause)) return;
            flightIndex_ = 0;
            phase_ = 2;
            [[fallthrough]];
        case 2:
            if (flyMode) {
                if (flightIndex_ < 0 || flightIndex_ >= kMaxSlots) return;
                auto& slot = flyingSlots_[static_cast<std::size_t>(flightIndex_)];
                // A slot is launched once: its entry is emptied at take-off, so the following
                // frames find no effect here and wait. The next launch comes when NextSlot has
                // raised flightIndex_.
                if (CPopFlyEffect* effect = EffectOf(slot.get())) {
                    if (pulseFirst) effect->PopAndFly();
                    else effect->Fly();
                    slot.reset();
                }
                return;
            }
            // The cards start in a chain. Card 0 starts as soon as it is found hidden; card 1
            // waits until the flip animation has changed card 0's sprite name from the back
            // sprite, card 2 waits for card 1 in the same way. A card already shown is not started
            // again.
            for (std::int32_t i = 0; i < slotCount_; ++i) {
                UISprite* sprite = cardSprites_[static_cast<std::size_t>(i)].get();
                if (!sprite) continue;
                bool starts = false;
                if (i == 0) {
                    starts = !Shown(sprite);
                } else {
                    const UISprite* before = cardSprites_[static_cast<std::size_t>(i - 1)].get();
                    starts = before && before->spriteName() != kCardBackSprite && !Shown(sprite);
                }
                if (starts) StartCard(i);
            }
            HideFlownSlots();
            return;
        case 3:
            if (UISprite* result = resultSprite_.get(); result && !Shown(result)) {
                result->set_spriteName(std::string(kResultSprite));
                // The old animation is removed at once. A deferred destroy would leave it on the
                // object beside the new one until the end of the frame.
                if (CSpriteFrameAnim* anim = result->GetComponent<CSpriteFrameAnim>()) {
                    engine::Object::DestroyImmediate(anim);
                    result->gameObject()->AddComponent<CSpriteFrameAnim>();
                }
                result->gameObject()->SetActive(true);
                // Runs once for each record, since the sprite now counts as shown on later frames.
                // The end of the animation calls FinishFlight, which leads to phase 4.
                PlayAnim(result, kResultPrefix, 8, &CModule17RevealWindow::FinishFlight, false);
                AppGlobals::PlaySound(kResultSound, false);
            }
            HideFlownSlots();
            return;
        case 4:
            if (!CCommonUtil::IsTimeElapsed(phaseStart_, kRowInterval)) return;
            // Restarted at each pass, so a panel that stays in phase 4 is looked at once per
            // kRowInterval and not on each frame.
            phaseStart_ = Now();
            RevealCompareRows();
            return;
        case 5:
            if (UISprite* next = continueSprite_.get(); next && !Shown(next)) {
                next->gameObject()->SetActive(true);
                // The end of this animation calls FinishDisplay, which hides the sprite and sets
                // phase 6.
                PlayAnim(next, kContinuePrefix, 10, &CModule17RevealWindow::FinishDisplay, true);
                AppGlobals::PlaySound(kContinueSound, false);
            }
            return;
        default:
            return;
        }
    } catch (const std::exception& e) {
        // An exception ends this frame's step and goes no further. The next frame carries on from
        // whatever phase is set by then.
        CScreenLogger::LogException(this, e);
    }
}

void CModule17RevealWindow::PlayAnim(UISprite* sprite, std::string_view prefix, int framesPerSecond,
                                     void (CModule17RevealWindow::*done)(), bool restart) {
    if (!sprite) return;
    // The animation can outlast the window, so its callback holds a reference, tests it and then
    // runs `done` inside Guard.
    engine::Ref<CModule17RevealWindow> ref(this);
    CCommonUtil::ConfigureSpriteAnim(
        sprite->gameObject(), prefix, true, framesPerSecond,
        [ref, done] {
            if (CModule17RevealWindow* w = ref.get()) w->Guard([w, done] { (w->*done)(); });
        },
        restart, 1.0f, 1.0f);
}

void CModule17RevealWindow::OnSlotArrived() {
    Guard([this] {
        // The slot is reached through slotList_, because its entry in flyingSlots_ was emptied at
        // take-off.
        if (flightIndex_ >= 0 && static_cast<std::size_t>(flightIndex_) < slotList_.size())
            ShowPart(slotList_[static_cast<std::size_t>(flightIndex_)].get(), false);
        CPopFlyEffect* effect = mainSlot_ ? mainSlot_->GetComponent<CPopFlyEffect>() : nullptr;
        if (!effect) return;
        // With pulseFirst the main slot pops and its finished callback calls NextSlot. Without it
        // there is no pop to wait for, so the next slot is taken at once.
        if (pulseFirst) effect->Pop();
        else NextSlot();
    });
}

void CModule17RevealWindow::NextSlot() {
    ++flightIndex_;
    // The flight ends at the smaller of the slots made and the record's count: with 5 slots and a
    // count of 3, the third arrival raises the index from 2 to 3 and falls through to the end.
    // Before that, raising the index is enough, as Update does the launching.
    if (flightIndex_ < static_cast<std::int32_t>(slotList_.size()) && flightIndex_ < slotCount_) return;
    // Slot 0 takes off first, so its empty entry is enough to tell that a flight took place.
    // Outside fly mode slotList_ is empty and nothing is copied.
    if (!flyingSlots_[0])
        for (std::size_t i = 0; i < slotList_.size() && i < flyingSlots_.size(); ++i) flyingSlots_[i] = slotList_[i];
    FinishFlight();
}

// The common end of both modes, reached from the last flying slot or from the end of the result
// animation. The fresh start time makes the rows wait a full kRowInterval.
void CModule17RevealWindow::FinishFlight() {
    ShowPart(resultSprite_.get(), false);
    phase_ = 4;
    phaseStart_ = Now();
}

void CModule17RevealWindow::HideCompareRows() {
    CItemStatComparePanel& panel = ComparePanel();
    for (std::int32_t n = 1; n <= CItemStatComparePanel::kRows; ++n) ShowPart(panel.GetRow(n), false);
}

void CModule17RevealWindow::RevealCompareRows() {
    CItemStatComparePanel& panel = ComparePanel();
    // Rows past the panel's last are absent: a panel without row 6 waits for a tap.
    for (std::int32_t n = 1; n <= kLastRow; ++n)
        if (CLabelGroup* row = panel.GetRow(n); row && !Shown(row)) {
            // Rows still hidden come up together in this one pass, each with its own sound. Rows
            // already shown are left alone, so a repeated pass is silent.
            row->gameObject()->SetActive(true);
            AppGlobals::PlaySound(kRowSound, false);
        }
    if (!panel.GetRow(kLastRow)) return;
    // Fly mode goes straight to the end of the display; the card mode first plays the continue
    // sprite in phase 5.
    if (flyMode) FinishDisplay();
    else phase_ = 5;
}

void CModule17RevealWindow::FinishDisplay() {
    if (UISprite* next = continueSprite_.get(); next && Shown(next)) next->gameObject()->SetActive(false);
    if (CModule17Controller* controller = CModule17Controller::Find()) {
        const TItemSlot current = controller->GetCurrentSlot();
        // An ItemId of 0 means there is no current item, and the main slot then keeps what it
        // shows.
        if (current.ItemId != 0) ShowMainSlot(current);
    }
    AppGlobals::PlaySound(kContinueSound, false);
    // Update has no case for this phase, so the window rests until a tap or the auto advance calls
    // Skip.
    phase_ = 6;
    // Read afresh at the end of each record, so a change of the auto mode during a reveal takes
    // effect here, and it replaces what SetAutoAdvance had set.
    autoAdvance_ = CModule19AutoTrigger::IsAutoModeOn();
    if (autoAdvance_) autoDelay_ = kAutoDelay;
    ScheduleAutoAdvance();
}

void CModule17RevealWindow::EndReveal() {
    // phaseStart_ still holds the start of the reveal, so the rows do not wait a whole
    // kRowInterval counted from the tap.
    phase_ = 4;
    for (std::int32_t i = 0; i < slotCount_; ++i) {
        ShowPart(cardSprites_[static_cast<std::size_t>(i)].get(), false);
        ShowPart(flyingSlots_[static_cast<std::size_t>(i)].get(), false);
    }
    ShowPart(resultSprite_.get(), false);
}

// ---- cards

void CModule17RevealWindow::StartCard(std::int32_t i) {
    UISprite* sprite = cardSprites_[static_cast<std::size_t>(i)].get();
    AppGlobals::PlaySound(kFlipSound, false);
    PlayAnim(sprite, kFlipPrefix, 12, &CModule17RevealWindow::OnCardFlipped, true);
    // Showing the sprite is also what stops Update from starting this card a second time.
    ShowPart(sprite, true);
    // The target is the card's own rest position, so in x and y the tween goes nowhere. It serves
    // as a half-second wait before OnCardArrived takes the card further.
    MoveCard(i, cardRestPositions_[static_cast<std::size_t>(i)]);
}

void CModule17RevealWindow::HideFlownSlots() {
    // A card takes the place of the flying slot with the same index, so that slot is hidden once
    // its card shows.
    for (std::int32_t i = 0; i < kMaxSlots; ++i)
        if (Shown(cardSprites_[static_cast<std::size_t>(i)].get()))
            ShowPart(flyingSlots_[static_cast<std::size_t>(i)].get(), false);
}

void CModule17RevealWindow::MoveCard(std::int32_t index, const engine::Vector3& target) {
    engine::GameObject* card = Card(index);
    if (!card || index < 0 || index >= kMaxSlots) return;
    const engine::Vector3 at = card->transform()->localPosition();
    // A move starts from the rest position, wherever the card is at the moment. A card at the
    // exact origin starts from the target instead and so does not travel across the screen.
    const engine::Vector3 from = at == engine::Vector3(0.0f, 0.0f, 0.0f) ? target
                                                                         : cardRestPositions_[static_cast<std::size_t>(index)];
    // The target's depth is ignored; the card stays at the depth it has.
    const engine::Vector3 to(target.x, target.y, at.z);
    engine::Ref<CModule17RevealWindow> ref(this);
    // A move to resultSpot_ is the last leg and has no callback. Other targets call OnCardArrived,
    // which begins the next leg.
    if (target != resultSpot_)
        CCommonUtil::BeginTweenWithMethod(card, index, [ref](UITweener* tween) {
            if (CModule17RevealWindow* w = ref.get()) w->Guard([w, tween] { w->OnCardArrived(tween); });
        }, 0.5f, from, to);
    else
        CCommonUtil::BeginTweenWithMethod(card, index, {}, 0.25f, from, to);
}

void CModule17RevealWindow::OnCardArrived(UITweener* tween) {
    if (!tween) return;
    const std::int32_t i = tween->tweenGroup;
    // The group number is used as an array index, so a tween with a group that belongs to no card
    // is turned away here.
    if (i < 0 || i >= kMaxSlots) return;
    PlayAnim(cardSprites_[static_cast<std::size_t>(i)].get(), kFlipPrefix, 12, &CModule17RevealWindow::OnCardFlipped,
             false);
    engine::GameObject* card = Card(i);
    if (!card) return;
    engine::Ref<CModule17RevealWindow> ref(this);
    // The card rises to kCardLiftSpot in 0.125 s and OnCardMoved takes it to resultSpot_ in
    // another 0.125 s, a quarter of a second after its arrival in all.
    CCommonUtil::BeginTweenWithMethod(card, i, [ref, i](UITweener*) {
        if (CModule17RevealWindow* w = ref.get()) w->Guard([w, i] { w->OnCardMoved(i); });
    }, 0.125f, card->transform()->localPosition(), kCardLiftSpot);
}

void CModule17RevealWindow::OnCardMoved(std::int32_t i) {
    engine::GameObject* card = Card(i);
    if (!card) return;
    // The empty callback ends the chain of moves. What happens next depends on the flip animation,
    // whose end calls OnCardFlipped.
    CCommonUtil::BeginTweenWithMethod(card, i, {}, 0.125f, card->transform()->localPosition(), resultSpot_);
}

// The callback is not told which card has turned, so it takes the shown card with the lowest
// index, handles that one and returns. With cards 0 and 1 shown, the first call puts card 0 away
// and the second puts card 1 away.
void CModule17RevealWindow::OnCardFlipped() {
    for (std::int32_t i = 0; i < kMaxSlots; ++i) {
        UISprite* sprite = cardSprites_[static_cast<std::size_t>(i)].get();
        if (!Shown(sprite)) continue;
        sprite->gameObject()->SetActive(false);
        if (engine::GameObject* card = Card(i))
            card->transform()->set_localPosition(cardRestPositions_[static_cast<std::size_t>(i)]);
        sprite->transform()->set_localScale(fullCardScale_);
        // Card 0 alone moves the phase on, so a second card's call cannot set a later phase back
        // to 3. From here Update shows the result sprite and starts no more cards.
        if (i == 0) phase_ = 3;
        return;
    }
}
