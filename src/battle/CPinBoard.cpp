/*
 * Runs a small state machine over child objects found by name. Start binds the children and wires
 * the buttons, then Update compares the watched sprite with the expected name and shows or hides
 * the idle controls when the answer changes. Open enters sound mode, the two mode buttons switch
 * between placing and sound, and Close returns to idle and destroys the marks. A pin press is
 * routed by the current mode. Entry points catch standard exceptions and log them, so a missing
 * part ends that operation without the error reaching the caller.
 */
#include "battle/CPinBoard.h"

#include <exception>

#include "battle/CBoardMark.h"
#include "battle/CBoardPin.h"
#include "core/AppGlobals.h"
#include "core/CScreenLogger.h"
#include "engine/objects/Errors.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "scenes/CDialogueWindow.h"
#include "services/CCommonUtil.h"
#include "toolkit/UISprite.h"
#include "toolkit/UITools.h"
#include "ui/CImageButton.h"

// The indicator is hidden through Invoke, which takes the method by its name, so the registered
// name and kHideIndicatorMethod have to stay the same.
ENGINE_REGISTER(CPinBoard, ENGINE_METHOD(Open), ENGINE_METHOD(SetPlacingMode), ENGINE_METHOD(SetSoundMode),
                ENGINE_METHOD(Close), ENGINE_METHOD(HideIndicator));

namespace {

// Tolerates a missing object, unlike Require, so binding and hiding go on when an optional child
// is absent.
void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (engine::GameObject* go = object.get()) go->SetActive(active);
}

// Throws with the part's name, which then shows up in the logged error of the calling operation.
engine::GameObject* Require(const engine::Ref<engine::GameObject>& object, std::string_view name) {
    engine::GameObject* go = object.get();
    if (!go) throw engine::NullReferenceError("pin board: no " + std::string(name));
    return go;
}

// The object's image button, made when it has none.
CImageButton* ButtonOf(engine::GameObject* go) {
    if (!go) return nullptr;
    CImageButton* button = go->GetComponent<CImageButton>();
    return button ? button : go->AddComponent<CImageButton>();
}

}  // namespace

// A copy binds its own parts when it starts.
CPinBoard::CPinBoard(const CPinBoard& other) : MonoBehaviour(other) {}

CDialogueWindow* CPinBoard::DialogueWindow() { return AppGlobals::GetDialogueWindow(); }

CBoardMark* CPinBoard::GetMark(std::size_t i) const { return i < marks_.size() ? marks_[i].get() : nullptr; }

void CPinBoard::Start() {
    try {
        Bind();
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

// Every part found is hidden or wired here, and a part that is not found leaves its reference
// empty without stopping the rest. The board starts hidden; Watch is what first brings it up.
void CPinBoard::Bind() {
    engine::GameObject* self = gameObject();
    board_ = CCommonUtil::FindChild(self, kBoardName);
    SetActive(board_, false);
    engine::GameObject* board = board_.get();
    openButton_ = CCommonUtil::FindChild(board, kOpenButtonName);
    // The callbacks capture this board itself, so the buttons rely on it staying alive as long as
    // they can be pressed.
    if (CImageButton* button = ButtonOf(openButton_.get())) button->SetPressAction([this] { Open(); });
    placingButton_ = CCommonUtil::FindChild(board, kPlacingButtonName);
    if (CImageButton* button = ButtonOf(placingButton_.get())) button->SetClickCallback([this] { SetPlacingMode(); });
    soundButton_ = CCommonUtil::FindChild(board, kSoundButtonName);
    if (CImageButton* button = ButtonOf(soundButton_.get())) button->SetClickCallback([this] { SetSoundMode(); });
    closeButton_ = CCommonUtil::FindChild(board, kCloseButtonName);
    if (CImageButton* button = ButtonOf(closeButton_.get())) button->SetClickCallback([this] { Close(); });
    extra_ = CCommonUtil::FindChild(board, kExtraName);
    SetActive(extra_, false);
    indicator_ = CCommonUtil::FindChild(board, kIndicatorName);
    SetActive(indicator_, false);
    modeMarker_ = CCommonUtil::FindChild(self, kModeMarkerName);
    SetActive(modeMarker_, false);
    // The watched sprite is a child of the parent, not of this object; without a parent it stays
    // unbound and Watch does nothing.
    if (engine::Transform* parent = transform()->parent())
        if (engine::GameObject* watched = CCommonUtil::FindChild(parent->gameObject(), kWatchedSpriteName))
            watchedSprite_ = watched->GetComponent<UISprite>();
    markPrefab_ = CCommonUtil::FindChild(self, kMarkPrefabName);
    SetActive(markPrefab_, false);
}

void CPinBoard::Update() {
    try {
        Watch();
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

// Acts only on a change, with idleShown_ remembering the last answer. If ShowIdle ran on every
// frame while the names match, it would undo Open by hiding the mode buttons again.
void CPinBoard::Watch() {
    const UISprite* watched = watchedSprite_.get();
    if (!watched || !board_ || !modeMarker_) return;
    const bool matches = watched->spriteName() == expectedSprite_;
    if (matches && !idleShown_) {
        ShowIdle();
        // Set after ShowIdle returns, so a throw there leaves the flag false and the next update
        // tries again.
        idleShown_ = true;
    } else if (!matches && idleShown_) {
        SetActive(modeMarker_, false);
        SetActive(board_, false);
        idleShown_ = false;
    }
}

// Shared by Watch and Close: only the open button remains visible on the board, and the dialogue
// window is released from suspension. Showing that window again is left to Close.
void CPinBoard::ShowIdle() {
    Require(board_, kBoardName)->SetActive(true);
    Require(openButton_, kOpenButtonName)->SetActive(true);
    Require(placingButton_, kPlacingButtonName)->SetActive(false);
    Require(soundButton_, kSoundButtonName)->SetActive(false);
    Require(closeButton_, kCloseButtonName)->SetActive(false);
    Require(extra_, kExtraName)->SetActive(false);
    if (CDialogueWindow* window = DialogueWindow()) window->SetSuspended(false);
}

engine::GameObject* CPinBoard::RequireModeMarker() const { return Require(modeMarker_, kModeMarkerName); }

void CPinBoard::Open() {
    try {
        Require(board_, kBoardName)->SetActive(true);
        Require(openButton_, kOpenButtonName)->SetActive(false);
        Require(placingButton_, kPlacingButtonName)->SetActive(true);
        Require(soundButton_, kSoundButtonName)->SetActive(true);
        Require(closeButton_, kCloseButtonName)->SetActive(true);
        Require(extra_, kExtraName)->SetActive(true);
        // The board covers the dialogue window: hidden and suspended while open.
        if (CDialogueWindow* window = DialogueWindow()) {
            window->SetShown(false);
            window->SetSuspended(true);
        }
        // Comes last, so a missing control throws before the mode changes. An opened board
        // therefore starts in sound mode with the mode marker on.
        SetSoundMode();
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

void CPinBoard::SetPlacingMode() {
    try {
        mode_ = kModePlacing;
        RequireModeMarker()->SetActive(true);
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

void CPinBoard::SetSoundMode() {
    try {
        mode_ = kModeSound;
        RequireModeMarker()->SetActive(true);
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

// The mode goes idle first, so pin presses are ignored even if a later step throws. The marks are
// then removed before the dialogue window is shown again.
void CPinBoard::Close() {
    try {
        mode_ = kModeIdle;
        RequireModeMarker()->SetActive(false);
        ShowIdle();
        for (const engine::Ref<CBoardMark>& ref : marks_) {
            // A mark may already have been destroyed elsewhere; its reference then yields null and
            // is skipped.
            if (CBoardMark* mark = ref.get()) {
                // Clean-up runs while the mark's object still exists; afterwards the whole object
                // is destroyed, not just the component.
                mark->CleanUp();
                CCommonUtil::DestroyObject(mark->gameObject());
            }
        }
        marks_.clear();
        if (CDialogueWindow* window = DialogueWindow()) window->SetShown(true);
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

// In idle mode a press does nothing. Placing ignores which pin was pressed, since the mark goes to
// the pointer's position.
void CPinBoard::OnPinPressed(CBoardPin* pin) {
    try {
        if (mode_ == kModePlacing) PlaceMark();
        else if (mode_ == kModeSound) PlayPinSound(pin);
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

void CPinBoard::PlaceMark() {
    engine::GameObject* prefab = markPrefab_.get();
    if (!prefab) return;
    engine::GameObject* copy = UITools::AddChild(gameObject(), prefab);
    if (!copy) return;
    copy->SetActive(true);
    copy->transform()->set_localScale(engine::Vector3(kMarkScale, kMarkScale, kMarkScale));
    const engine::Vector3 p = CCommonUtil::GetMouseLocalPoint();
    // Taken before the mark is appended, so it equals the mark's position in the list. The index
    // keeps growing while the number wraps: from a fresh board, the sixth mark has index 5 and
    // number 1.
    const auto index = static_cast<std::int32_t>(marks_.size());
    // The flag is true for the even numbers, 2 and 4.
    marks_.emplace_back(CBoardMark::Init(copy, nextNumber_, index, nextNumber_ % 2 == 0, p.x, p.y, p.z));
    // Runs 1, 2, 3, 4, 5 and back to 1. Close does not reset it, so numbering continues with the
    // next marks.
    nextNumber_ = nextNumber_ >= kLastNumber ? 1 : nextNumber_ + 1;
}

void CPinBoard::PlayPinSound(const CBoardPin* pin) {
    if (!pin || pin->soundName.empty()) return;
    // Only a different earlier sound is stopped; pressing a pin with the same sound plays it again
    // without a stop.
    if (lastSound_ != pin->soundName && !lastSound_.empty()) AppGlobals::StopSoundByName(lastSound_);
    AppGlobals::PlaySoundIfOn(pin->soundName);
    lastSound_ = pin->soundName;
    engine::GameObject* indicator = indicator_.get();
    // Without an indicator the sound has still been played and remembered.
    if (!indicator) return;
    indicator->SetActive(true);
    // The offset puts it to one side of the pointer: a pointer at (100, 50) gives (120, 30).
    indicator->transform()->set_localPosition(CCommonUtil::GetMouseLocalPoint() + indicatorOffset_);
    // Drops the pending hide so each press gets a full second. Otherwise a second press 0.6
    // seconds after the first would lose its indicator after 0.4 seconds.
    CancelInvoke(kHideIndicatorMethod);
    Invoke(kHideIndicatorMethod, kIndicatorSeconds);
    CCommonUtil::ConfigureSpriteAnimDefault(indicator, indicator->name(), true, kIndicatorFramesPerSecond, nullptr,
                                            1.0f, 1.0f);
}

void CPinBoard::HideIndicator() { SetActive(indicator_, false); }
