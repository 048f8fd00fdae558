/*
 * Runs a timed offer from its arrival to the answer. OnOfferMessage stores the offer, Begin
 * requests the bundles, and OnBundleLoaded or OnBundleFailed sets the ready flags; once all four
 * are set, Update steps state_ from 0 to 9 through the opening and then waits for a choice.
 * TryAccept can send the accept packet, Decline sends the decline packet and closes, and FlyToSlot
 * plays the leaving motion as state 10 before the panel closes. Close resets everything and brings
 * back an offer that arrived meanwhile. A lineupId_ of 0 means no offer.
 */
#include "battle/CLineupPanel.h"

#include <algorithm>
#include <cstdio>

#include "assets/CAccountSettings.h"
#include "assets/CBundleCache.h"
#include "battle/CBattleController.h"
#include "battle/RequirePart.h"
#include "core/AppGlobals.h"
#include "core/CManagerHub.h"
#include "core/CScreenLogger.h"
#include "data/CTableRegistry.h"
#include "data/tables/CDataTable03.h"
#include "data/tables/CDataTable04.h"
#include "data/tables/CItemTable.h"
#include "engine/bundles/Prefab.h"
#include "engine/objects/Errors.h"
#include "engine/objects/Time.h"
#include "engine/objects/Transform.h"
#include "features/module19/CModule19Controller.h"
#include "feedback/CTipManager.h"
#include "net/CNetConnection.h"
#include "net/CPacketCodec.h"
#include "net/CPacketReader.h"
#include "player/CItemIconList.h"
#include "player/CItemMarkLists.h"
#include "player/CPlayerInfo.h"
#include "screens/inventory/CSlotListWindow.h"
#include "screens/main/CMainWindow.h"
#include "screens/module19/CModule19Window.h"
#include "screens/module3/CModule3Cmd103Window.h"
#include "services/CCommonUtil.h"
#include "services/TSpawnOptions.h"
#include "toolkit/TweenPosition.h"
#include "toolkit/TweenScale.h"
#include "toolkit/UILabel.h"
#include "toolkit/UISlider.h"
#include "toolkit/UISprite.h"
#include "ui/CImageButton.h"
#include "widgets/CStatusBadge.h"

ENGINE_REGISTER(CLineupPanel, ENGINE_METHOD(AutoAccept));

namespace {

using battle_parts::Require;

void Show(engine::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}

CMainWindow* MainWindow() {
    CManagerHub* hub = AppGlobals::GetHub();
    return hub ? hub->GetMainWindow() : nullptr;
}

void SetCompact(bool on) {
    if (CMainWindow* window = MainWindow()) window->SetCompactMode(on);
}

CModule19Window* Module19Window() {
    CManagerHub* hub = AppGlobals::GetHub();
    return hub ? hub->GetModule19Window() : nullptr;
}

bool AutoMode() {
    CAccountSettings* settings = AppGlobals::GetAccountSettings();
    return settings && settings->IsAutoMode();
}

std::string TwoDigits(std::int32_t value) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02d", value);
    return buffer;
}

TSpawnOptions PanelOptions() {
    TSpawnOptions options;
    options.Init(true, 1, 0.0f, 0, 1);
    return options;
}

}  // namespace

CLineupPanel::CLineupPanel(const CLineupPanel& other) : MonoBehaviour(other) {}

float CLineupPanel::Now() const { return engine::Time::realtimeSinceStartup(); }

// All values are read before a field is set, so a read that throws leaves the earlier offer whole.
// The new values replace those of an offer already on show, and Update is woken because it sleeps
// while there is no offer.
void CLineupPanel::OnOfferMessage(std::string_view payload, std::int32_t position) {
    try {
        CPacketReader reader(payload, position);
        const std::uint16_t id = reader.ReadUInt16();
        const std::uint8_t offerByte = reader.ReadByte();
        const std::int32_t key = reader.ReadInt32();
        const std::int32_t valueA = reader.ReadInt32();
        const std::int32_t valueB = reader.ReadInt32();
        const std::int32_t seconds = reader.ReadInt32();
        lineupId_ = id;
        WakeUpdate();
        offerByte_ = offerByte;
        offerKey_ = key;
        valueA_ = valueA;
        valueB_ = valueB;
        secondsLeft_ = seconds;
        // The countdown runs from the offer's arrival, in whole seconds.
        countdownStamp_ = Now();
        restartTimerMark_ = true;
        declineSent_ = false;
        CManagerHub* hub = AppGlobals::GetHub();
        if (CItemMarkLists* lists = hub ? hub->GetItemMarkLists() : nullptr) {
            lists->SetPendingList(lineupId_);
            lists->SetPendingSlot(offerByte_);
            lists->SetPendingFlag(1);
        }
        // Begin clears this mark. If it is still set when Close runs, the offer has not been taken
        // up, and Close puts pendingId_ back into lineupId_.
        if (id != 0) {
            pendingMark_ = true;
            pendingId_ = id;
        }
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

bool CLineupPanel::HasRow() const {
    const CDataTable03* table = CTableRegistry::GetTable03();
    return table && table->GetRow(lineupId_);
}

void CLineupPanel::EnsureBundle(std::string_view name, bool& ready) {
    CBundleCache* cache = CBundleCache::Get();
    ready = cache && cache->Contains(name);
    if (!ready) {
        AppGlobals::RequestBundle(name, kBundleKind, true, kBundleParam, true);
    } else {
        if (AppGlobals::IsFlagB()) CScreenLogger::Log(std::string("Lineup bundle cached: ") + std::string(name));
        // A cached bundle sends no load event: its loaded branch runs now.
        OnBundleLoaded(name);
    }
}

// Takes up the stored offer: finds its rows, works out the bundle names and asks for the bundles.
// It returns false without a callback, an offer, a game object or the rows it needs. On success
// done is held until RunCallback runs it, either when the choice appears or when the panel closes
// before that.
bool CLineupPanel::Begin(Callback done) {
    if (!done || lineupId_ == 0) return false;
    pendingMark_ = false;
    try {
        const CDataTable03* table = CTableRegistry::GetTable03();
        const CDataTable03Row* row = table ? table->GetRow(lineupId_) : nullptr;
        if (!gameObject() || !row) return false;
        callback_ = std::move(done);
        WakeUpdate();
        // Only the first Begin of an offer sets the start time, so calling it again does not
        // lengthen the load timeout.
        if (restartTimerMark_) {
            restartTimerMark_ = false;
            loadStart_ = Now();
        }
        state_ = 0;
        blinkCount_ = 0;
        const TDataTable03Row& data = row->Data();
        backdropName_ = std::string(kBackdropPrefix) + std::to_string(data.int2);
        // Maps selectors from 1 upwards onto slots 1 to 5 in turn: 5 gives 5, 6 gives 1 and 12
        // gives 2. FlyToSlot uses the result as an index.
        targetSlot_ = ((data.selector - 1) % 5) + 1;

        const CDataTable04* entries = CTableRegistry::GetTable04();
        if (!entries) throw engine::NullReferenceError("entry table");
        const CDataTable04Row* entry = entries->GetRow(data.GetSelectedEntry());
        if (!entry) throw engine::NullReferenceError("entry row");
        const CItemTable* items = CTableRegistry::GetItemTable();
        if (!items) throw engine::NullReferenceError("item table");
        firstPictureName_.clear();
        secondPictureName_.clear();
        if (const CItemRow* item = items->GetRow(entry->Data().word2)) {
            itemText_ = item->Data().name;
            firstPictureName_ = std::string(CItemIconList::kIconPrefix) + std::to_string(item->GetValueA());
            secondPictureName_ = std::string(CItemIconList::kIconPrefix) + std::to_string(item->GetValueB());
            if (CItemIconList* icons = CItemIconList::Find()) {
                icons->HoldAsset(firstPictureName_, nullptr);
                icons->HoldAsset(secondPictureName_, nullptr);
            }
            // The names have to be stored by now: a cached bundle is reported at once, and
            // OnBundleLoaded recognises it by them.
            EnsureBundle(firstPictureName_, firstReady_);
            EnsureBundle(secondPictureName_, secondReady_);
        }
        EnsureBundle(kPanelBundle, panelReady_);
        EnsureBundle(backdropName_, backdropReady_);
        return true;
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
        return false;
    }
}

bool CLineupPanel::OnBundleLoaded(std::string_view name) {
    WakeUpdate();
    try {
        if (name == kPanelBundle) {
            panelReady_ = true;
            if (!root_.get()) {
                engine::GameObject* go = AppGlobals::InstantiateUIAt(kPanelBundle, 1, PanelOptions(), true);
                root_ = go;
                // A panel that cannot be made or lacks a required part counts as a failed load,
                // which declines the offer.
                if (!go || !BindParts()) {
                    OnBundleFailed(kPanelBundle);
                    return true;
                }
            }
            return true;
        }
        bool result = false;
        // There is no return here because both pictures can be the same bundle; the next test must
        // then set the second flag too.
        if (!firstPictureName_.empty() && name == firstPictureName_) {
            firstReady_ = true;
            result = true;
        }
        if (!secondPictureName_.empty() && name == secondPictureName_) {
            secondReady_ = true;
            return true;
        }
        if (!result && !backdropName_.empty() && name == backdropName_) {
            backdropReady_ = true;
            return true;
        }
        return result;
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
        return true;
    }
}

// Without the panel itself there is nothing to show, so the offer is declined. A missing picture
// or backdrop only costs the opening: all three flags are set to end the waiting, and state 7 goes
// straight to the finished view.
void CLineupPanel::OnBundleFailed(std::string_view name) {
    WakeUpdate();
    if (name == kPanelBundle) {
        Decline();
        return;
    }
    if (name == firstPictureName_ || name == secondPictureName_ || name == backdropName_) {
        firstReady_ = secondReady_ = backdropReady_ = true;
        state_ = 7;
    }
}

// The chained tests stop at the first required part that is missing. Update uses several of these
// parts without a null test, so a part it relies on has to be checked here.
bool CLineupPanel::BindParts() {
    engine::GameObject* root = root_.get();
    if (!root) return false;
    auto object = [root](std::string_view name) {
        engine::GameObject* go = CCommonUtil::FindChild(root, name);
        if (!go) CScreenLogger::LogError(std::string("Lineup panel part missing: ") + std::string(name));
        return go;
    };
    auto sprite = [root](std::string_view name) {
        UISprite* s = CCommonUtil::FindChildComponent<UISprite>(root, name);
        if (!s) CScreenLogger::LogError(std::string("Lineup panel part missing: ") + std::string(name));
        return s;
    };
    auto label = [root](std::string_view name) {
        UILabel* l = CCommonUtil::FindChildComponent<UILabel>(root, name);
        if (!l) CScreenLogger::LogError(std::string("Lineup panel part missing: ") + std::string(name));
        return l;
    };
    if (!(flash_ = object(kFlashName)).get() || !(base_ = object(kBaseName)).get() ||
        !(intro_ = object(kIntroName)).get() || !(burst_ = object(kBurstName)).get() ||
        !(glow_ = sprite(kGlowName)).get() || !(info_ = object(kInfoName)).get() ||
        !(info1_ = label(kInfoLabel1Name)).get() || !(info2_ = label(kInfoLabel2Name)).get() ||
        !(countdown_ = object(kCountdownName)).get() || !(countdownLabel_ = label(kCountdownLabelName)).get() ||
        !(progress_ = object(kProgressName)).get())
        return false;
    progressBar_ = CCommonUtil::FindChildComponent<UISlider>(root, kProgressBarName);
    if (!progressBar_.get()) return false;
    if (!(box_ = sprite(kBoxSpriteName)).get() || !(item_ = sprite(kItemSpriteName)).get()) return false;
    const engine::Quaternion halfTurn(0.0f, 180.0f, 0.0f, 0.0f);
    box_->transform()->set_localRotation(halfTurn);
    item_->transform()->set_localRotation(halfTurn);
    if (!(reveal_ = object(kRevealName)).get() || !(choiceBar_ = object(kChoiceBarName)).get()) return false;
    if (AutoMode()) choiceBar_->SetActive(false);
    // The badge is optional.
    badge_ = CCommonUtil::FindChildComponent<CStatusBadge>(choiceBar_.get(), kStatusBadgeName);
    auto* decline = CCommonUtil::FindChildComponent<CImageButton>(choiceBar_.get(), kDeclineButtonName);
    auto* accept = CCommonUtil::FindChildComponent<CImageButton>(choiceBar_.get(), kAcceptButtonName);
    if (!decline || !accept) {
        CScreenLogger::LogError("Lineup panel: the decline or accept button is missing");
        return false;
    }
    decline->SetFirstCallback([this] { Decline(); });
    accept->SetFirstCallback([this] { TryAccept(); });
    if (auto* slotList = CCommonUtil::FindChildComponent<CImageButton>(choiceBar_.get(), kSlotListButtonName)) {
        slotList->SetFirstCallback([this] { OpenSlotList(); });
        CManagerHub* hub = AppGlobals::GetHub();
        CItemMarkLists* lists = hub ? hub->GetItemMarkLists() : nullptr;
        // Active lists 0 and 1 take the first sprite pair, 2 and above the second; without mark
        // lists the value counts as 0.
        const auto& pair = (lists ? lists->GetActiveList() : 0) < 2 ? kSlotListSprites1 : kSlotListSprites2;
        slotList->normalSprite = std::string(pair.first);
        slotList->hoverSprite = std::string(pair.first);
        slotList->pressedSprite = std::string(pair.second);
        if (auto* child = CCommonUtil::FindChildComponent<UISprite>(slotList->gameObject(), kSlotListSpriteName))
            child->set_spriteName(std::string(pair.first));
    }
    HideParts();
    return true;
}

// Hides the root as well, so a caller that goes on showing the panel must switch it on again. The
// backdrop is not touched.
void CLineupPanel::HideParts() {
    for (engine::GameObject* go : {countdown_.get(), flash_.get(), base_.get(), root_.get(), intro_.get(),
                                   burst_.get(), info_.get(), progress_.get(), reveal_.get(), choiceBar_.get()})
        Show(go, false);
    if (UISprite* glow = glow_.get()) glow->gameObject()->SetActive(false);
}

// Takes off whole seconds only and moves the stamp by the same amount, so the fraction is kept:
// after 2.7 seconds, 30 becomes 28 and 0.7 counts towards the next second. A stamp of 0 means that
// no countdown has started.
void CLineupPanel::CountDown() {
    if (countdownStamp_ == 0.0f) return;
    const float elapsed = Now() - countdownStamp_;
    const auto whole = static_cast<std::int32_t>(elapsed);
    if (whole <= 0) return;
    secondsLeft_ = std::max(0, secondsLeft_ - whole);
    countdownStamp_ += static_cast<float>(whole);
}

// Writes minutes and seconds with two digits each, so 75 seconds give 01 and 15. The label is
// compared as well as the number, because a newly made panel brings a new label.
void CLineupPanel::UpdateCountdownLabel() {
    // Rewritten only when the seconds change: state 9 refreshes it every frame.
    if (secondsLeft_ == shownSeconds_ && countdownLabel_.get() == shownLabel_) return;
    shownSeconds_ = secondsLeft_;
    shownLabel_ = countdownLabel_.get();
    if (UILabel* label = countdownLabel_.get())
        label->set_text(std::string(kCountdownPrefix) + TwoDigits(secondsLeft_ / 60) + std::string(kCountdownSeparator) +
                        TwoDigits(secondsLeft_ % 60));
}

// Borrows a picture from a bundle: its prefab is instantiated, the atlas and sprite name are
// copied to the target, and the copy is destroyed at once. found stays false if the asset, the
// target or the picture sprite is missing, which lets the caller skip ahead to state 4.
void CLineupPanel::TakePicture(std::string_view bundle, UISprite* target, bool& found) {
    found = false;
    CBundleCache* cache = CBundleCache::Get();
    std::shared_ptr<engine::Prefab> asset = cache ? cache->LoadAsset(bundle, false) : nullptr;
    if (!asset || !target) return;
    engine::GameObject* copy = engine::Object::Instantiate(asset.get());
    if (!copy) return;
    if (UISprite* source = CCommonUtil::FindChildComponent<UISprite>(copy, kPictureSpriteName)) {
        target->set_atlas(source->atlasAsset());
        target->set_spriteName(source->spriteName());
        target->MakePixelPerfect();
        found = true;
    }
    engine::Object::DestroyImmediate(copy);
}

// The state blocks run in the order written, so one frame can pass through several: 0, 1 and 2
// when the opening starts, or 7, 8 and 9 at its end. States 2 and 5 have no block; they wait for
// OnDropFinished and OnRevealFinished.
void CLineupPanel::Update() {
    try {
        const bool allReady = panelReady_ && firstReady_ && secondReady_ && backdropReady_;
        // With no offer, no load waiting and no opening to play there is
        // nothing to count or show; each of those starts in a method here,
        // which wakes this.
        if (lineupId_ == 0 && !callback_ && !(allReady && root_.get())) {
            SleepUpdate(engine::kWakeNone);
            return;
        }
        if (callback_ && !allReady && CCommonUtil::IsTimeElapsed(loadStart_, kLoadTimeout)) Decline();
        if (lineupId_ != 0) {
            CountDown();
            // An offer that has not begun to open with ten seconds or fewer left is declined. Once
            // the opening runs, the countdown no longer closes the panel; TryAccept refuses at 0
            // instead.
            if (state_ == 0 && secondsLeft_ <= 10) {
                if (secondsLeft_ <= 0)
                    if (CTipManager* tips = AppGlobals::GetMessageUI()) tips->ShowPlainTip(kExpiredTip);
                Decline();
            }
        }
        // The flags are read again instead of using allReady, because a Decline above ends in
        // Close, which clears them.
        if (!(panelReady_ && firstReady_ && secondReady_ && backdropReady_)) return;
        engine::GameObject* root = root_.get();
        if (!root) return;
        const float now = Now();

        if (state_ == 0) {
            if (CManagerHub* hub = AppGlobals::GetHub()) hub->RefreshGameState();
            ShowBackdrop();
            HideParts();
            Show(base_.get(), true);
            Show(root, true);
            Show(intro_.get(), true);
            box_->set_alpha(1.0f);
            item_->set_depth(1);
            state_ = 1;
            item_->transform()->set_localPosition(engine::Vector3(0.0f, 0.0f, 0.0f));
            info1_->set_text(std::string(kInfo1Prefix) + std::to_string(valueB_));
            info2_->set_text(std::string(kInfo2Prefix) + itemText_ + std::string(kInfo2Infix) + std::to_string(valueA_));
            bool found = false;
            // Box and item both get the first picture, so they look the same during the drop;
            // OnDropFinished then gives the item the second one. Without the first picture, drop
            // and blinking are left out and the flash starts now.
            TakePicture(firstPictureName_, box_.get(), found);
            if (found) {
                bool second = false;
                TakePicture(firstPictureName_, item_.get(), second);
                if (engine::Transform* parent = box_->transform()->parent())
                    parent->set_localScale(engine::Vector3(1.0f, 1.0f, 1.0f));
            } else {
                state_ = 4;
                flashStart_ = now;
            }
            root->transform()->set_localPosition(engine::Vector3(0.0f, 0.0f, -50.0f));
        }
        // The item, now the second picture, blinks: its alpha goes 0.6, 0, 0.6 and so on, with at
        // least 0.2 seconds between changes. The seventh change ends it with the item solid and
        // the box gone.
        if (state_ == 3 && now - lastBlink_ >= 0.2f) {
            item_->set_depth(3);
            item_->set_alpha(item_->alpha() != 0.6f ? 0.6f : 0.0f);
            lastBlink_ = now;
            if (++blinkCount_ >= 7) {
                item_->set_alpha(1.0f);
                box_->set_alpha(0.0f);
                state_ = 4;
                flashStart_ = now;
                AppGlobals::PlaySound(kFlashSound, false);
            }
        }
        if (state_ == 1) {
            engine::GameObject* holder = item_->transform()->parent() ? item_->transform()->parent()->gameObject() : nullptr;
            if (holder) {
                holder->transform()->set_localScale(engine::Vector3(1.7f, 1.7f, 1.0f));
                // The picture's parent shrinks from 1.7 times to normal size in half a second, and
                // the end of that tween moves state_ on from 2 to 3.
                TweenScale* tween = TweenScale::Begin(holder, 0.5f, engine::Vector3(1.0f, 1.0f, 1.0f));
                tween->from = engine::Vector3(1.7f, 1.7f, 1.0f);
                tween->onFinished = [this](UITweener*) { OnDropFinished(); };
            }
            AppGlobals::PlaySound(kDropSound, false);
            state_ = 2;
        }
        if (state_ == 4) {
            Show(intro_.get(), false);
            // For 0.3 seconds the flash stands in place of the base; then the base returns and the
            // reveal animation plays.
            if (now - flashStart_ < 0.3f) {
                Show(flash_.get(), true);
                Show(base_.get(), false);
            } else {
                Show(flash_.get(), false);
                Show(base_.get(), true);
                Show(reveal_.get(), true);
                // Set before the animation starts: if its end were reported at once, setting 5
                // afterwards would overwrite the 6 from OnRevealFinished and the opening would
                // stop there.
                state_ = 5;
                CCommonUtil::PlaySpriteAnimOn(reveal_.get(), 7, [this] { OnRevealFinished(); });
                return;
            }
        }
        if (state_ == 6) {
            Show(burst_.get(), true);
            glow_->gameObject()->SetActive(true);
            // t runs from 0 to 1 in two thirds of a second. At 0.4 seconds it is 0.6, which gives
            // a scale of 1.18 and an alpha of 0.4. The clamp ends the motion exactly at 1.3 and 0.
            float t = (now - burstStart_) * 1.5f;
            if (t > 1.0f) {
                t = 1.0f;
                state_ = 7;
            }
            if (engine::Transform* parent = glow_->transform()->parent())
                parent->set_localScale(engine::Vector3(1.0f + 0.3f * t, 1.0f + 0.3f * t, 1.0f));
            glow_->set_alpha(1.0f - t);
        }
        // OnBundleFailed can jump here with nothing shown yet, so base, root and backdrop are
        // switched on again. An inactive progress object marks the first pass, which starts the
        // clock of the bar.
        if (state_ == 7) {
            Show(base_.get(), true);
            Show(root, true);
            ShowBackdrop();
            if (!progress_->activeSelf()) {
                progressStart_ = now;
                progress_->SetActive(true);
                SetCompact(true);
                Show(countdown_.get(), true);
                Show(burst_.get(), false);
                glow_->gameObject()->SetActive(false);
                Show(info_.get(), true);
            }
            state_ = 8;
        }
        if (state_ < 7) return;
        // The bar is full after half a second.
        progressBar_->set_sliderValue(std::min(1.0f, (now - progressStart_) * 2.0f));
        if (state_ == 8) {
            if (AutoMode()) {
                // The flag lets one panel schedule a single automatic answer; Close clears it for
                // the next.
                if (!autoAcceptScheduled_) {
                    autoAcceptScheduled_ = true;
                    Invoke(kAutoAcceptMethod, 1.0f);
                }
            } else {
                Show(choiceBar_.get(), true);
            }
            // Tells the caller of Begin that the choice is up. state_ is still 8 at this point, so
            // a FlyToSlot call from within the callback is refused.
            RunCallback();
            state_ = 9;
            UpdateCountdownLabel();
        }
        if (state_ == 9) {
            UpdateCountdownLabel();
            if (AutoMode()) return;
            // Brings the bar up if auto mode was switched off after state 8 had left it hidden.
            if (!choiceBar_->activeSelf()) choiceBar_->SetActive(true);
        }
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

// Made on first use as a child of root. If it cannot be made, nothing is remembered and the next
// call tries again.
void CLineupPanel::ShowBackdrop() {
    engine::GameObject* root = root_.get();
    if (!root) return;
    if (!backdrop_.get()) {
        engine::GameObject* go = AppGlobals::InstantiateUIAt(backdropName_, 1, PanelOptions(), true);
        if (!go) return;
        go->transform()->SetParent(root->transform(), false);
        go->transform()->set_localPosition(engine::Vector3(0.0f, 0.0f, 1.0f));
        backdrop_ = go;
    }
    backdrop_->SetActive(true);
}

// Swaps the item to the second picture for the blinking in state 3, or goes straight to the flash
// if that picture cannot be had.
void CLineupPanel::OnDropFinished() {
    state_ = 3;
    bool found = false;
    TakePicture(secondPictureName_, item_.get(), found);
    if (!found) {
        state_ = 4;
        flashStart_ = Now();
    }
    if (UISprite* item = item_.get()) item->transform()->set_localPosition(engine::Vector3(0.0f, 0.0f, -3.0f));
}

void CLineupPanel::OnRevealFinished() {
    Show(reveal_.get(), false);
    state_ = 6;
    burstStart_ = Now();
}

// The member is emptied before the call, so each callback runs at most once and may have a new one
// stored while it runs without losing it.
void CLineupPanel::RunCallback() {
    Callback callback = std::move(callback_);
    callback_ = nullptr;
    if (callback) callback();
}

// One decline per offer: Decline sends it before Close, which would otherwise send another. A new
// offer, or one restored by Close, clears the flag.
void CLineupPanel::SendDecline() {
    if (declineSent_) return;
    declineSent_ = true;
    if (CNetConnection* connection = AppGlobals::GetConnection())
        connection->SendPacketDefault(CPacketCodec::EncodeByte(kModule) + CPacketCodec::EncodeByte(kDeclineCommand));
}

// If the module 19 window is shown, this brings back what SendAccept hid and closes that window;
// otherwise the battle sound is stopped.
void CLineupPanel::Decline() {
    try {
        SendDecline();
        Close(true);
        CModule19Window* window = Module19Window();
        if (window && window->IsShown()) {
            if (CMainWindow* main = MainWindow()) main->SetVisible(true);
            window->SetDetailPanelActive(true);
            if (CManagerHub* hub = AppGlobals::GetHub())
                if (CModule19Controller* controller = hub->GetModule19Controller()) controller->CloseWindow();
        } else if (CManagerHub* hub = AppGlobals::GetHub()) {
            if (CBattleController* battle = hub->GetBattleController()) battle->StopBattleSound();
        }
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

// The packet carries the module and command bytes and then the key that came with the offer. The
// panel itself stays open; the main window and the detail panel are hidden only while the module
// 19 window is shown.
void CLineupPanel::SendAccept() {
    if (CNetConnection* connection = AppGlobals::GetConnection())
        connection->SendPacketDefault(CPacketCodec::EncodeByte(kModule) + CPacketCodec::EncodeByte(kAcceptCommand) +
                                      CPacketCodec::EncodeUInt32(static_cast<std::uint32_t>(offerKey_)));
    CModule19Window* window = Module19Window();
    if (window && window->IsShown()) {
        if (CMainWindow* main = MainWindow()) main->SetVisible(false);
        window->SetDetailPanelActive(false);
    }
    if (CManagerHub* hub = AppGlobals::GetHub())
        if (CBattleController* battle = hub->GetBattleController()) battle->SetLineupAccepted();
}

// Returns true when the accept was sent or a recovery was started. On false, AutoAccept declines,
// while after a press of the button or a saved slot list the panel stays open for another try.
bool CLineupPanel::TryAccept() {
    try {
        if (secondsLeft_ == 0) {
            if (CTipManager* tips = AppGlobals::GetMessageUI()) tips->ShowPlainTip(kExpiredTip);
            return false;
        }
        if (!AppGlobals::GetHub()) {
            SendAccept();
            return true;
        }
        CManagerHub* hub = AppGlobals::GetHub();
        const bool autoMode = AutoMode();
        std::int32_t total = 0;
        std::int32_t smallest = 0;
        CSlotListWindow* slots = hub->GetSlotListWindow();
        if (slots) {
            slots->SumSlotValues(smallest);
            if (autoMode) total = slots->GetCappedCostNow();
            if (smallest == 0) return false;
        }
        CPlayerInfo* local = AppGlobals::GetSession();
        const std::uint32_t current = local ? local->GetStat3() : 0;
        const std::uint32_t maximum = local ? local->GetStat4() : 0;
        if (autoMode) {
            CAccountSettings* settings = AppGlobals::GetAccountSettings();
            // Auto mode can raise the value first. With a current value of 30, a maximum of 100
            // and a total of 50 the items are counted; with a current value of 0 or 50 they are
            // not. The accept is then left to OnRecoveryItemUsed or OnRecoveryStep, and true keeps
            // AutoAccept from declining.
            if (settings && settings->GetFlagB() && settings->GetFlagC() && current < maximum && total >= 1 &&
                current != 0 && static_cast<std::int32_t>(current) < total) {
                std::int32_t kind = 0;
                std::int32_t count = 0;
                if (settings->CountRecoveryItemsNeeded(static_cast<std::int32_t>(current), total, kind, count)) {
                    recoveryKind_ = static_cast<std::uint8_t>(kind);
                    recoveryStepsLeft_ = count;
                    return true;
                }
            }
        }
        CModule3Cmd103Window* gate = hub->GetModule3Cmd103Window();
        // Without a ready gate window the value is not compared and the accept goes out at once.
        if (!gate || !gate->IsReady()) {
            SendAccept();
            return true;
        }
        if (slots) slots->SumSlotValues(smallest);
        // Equal is enough: 40 against 40 passes. Below that, auto mode gives up, while in manual
        // play the gate window is handed the amount.
        if (smallest <= static_cast<std::int32_t>(current)) {
            SendAccept();
            return true;
        }
        if (autoMode) return false;
        gate->SetValues(2, smallest);
        return false;
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
        return false;
    }
}

// A kind of 0 means no recovery is awaited. The kind is cleared even if auto mode was switched
// off, and then nothing is sent.
void CLineupPanel::OnRecoveryItemUsed() {
    if (recoveryKind_ == 0) return;
    if (AutoMode()) SendAccept();
    recoveryKind_ = 0;
}

// Counts down the steps TryAccept stored: with 3, the third call sends the accept. Afterwards -1
// marks that none are awaited, so further calls do nothing.
void CLineupPanel::OnRecoveryStep() {
    if (recoveryStepsLeft_ < 0) return;
    if (--recoveryStepsLeft_ == 0) {
        if (AutoMode()) SendAccept();
        recoveryStepsLeft_ = -1;
    }
}

// The mode is checked again because it can change between scheduling and this call; the choice is
// then left to the player.
void CLineupPanel::AutoAccept() {
    if (!AutoMode()) return;
    if (!TryAccept()) Decline();
}

void CLineupPanel::OpenSlotList() {
    if (secondsLeft_ == 0) return;
    CManagerHub* hub = AppGlobals::GetHub();
    if (CItemMarkLists* lists = hub ? hub->GetItemMarkLists() : nullptr) {
        lists->SetPendingList(lineupId_);
        lists->SetPendingSlot(offerByte_);
        lists->SetPendingFlag(1);
    }
    CSlotListWindow* slots = hub ? hub->GetSlotListWindow() : nullptr;
    if (!slots) return;
    // The slot list window can outlive the panel, so its callbacks hold a Ref and test it on each
    // call. They are set before RequestOpen so that they are in place when the window opens.
    // Saving there goes straight on to TryAccept.
    engine::Ref<CLineupPanel> self(this);
    slots->afterShow = VoidCallback([self] {
        if (CLineupPanel* panel = self.get()) panel->OnSlotListOpened();
    });
    slots->onClose = VoidCallback([self] {
        if (CLineupPanel* panel = self.get()) panel->OnSlotListClosed();
    });
    slots->afterSave = VoidCallback([self] {
        if (CLineupPanel* panel = self.get()) panel->TryAccept();
    });
    slots->RequestOpen();
}

// Only the view is hidden: lineupId_ stays set, so Update goes on counting down.
void CLineupPanel::OnSlotListOpened() {
    Show(root_.get(), false);
    SetCompact(false);
}

void CLineupPanel::OnSlotListClosed() {
    CManagerHub* hub = AppGlobals::GetHub();
    if (CSlotListWindow* slots = hub ? hub->GetSlotListWindow() : nullptr) {
        // The callbacks are taken off so that a later opening of the window from elsewhere does
        // not drive this panel.
        slots->afterShow.Clear();
        slots->onClose.Clear();
        slots->afterSave.Clear();
    }
    Show(root_.get(), true);
    SetCompact(true);
}

void CLineupPanel::RefreshBadgeValue() {
    if (!root_.get()) return;
    if (CStatusBadge* badge = badge_.get()) badge->RefreshValue();
}

void CLineupPanel::RefreshBadgeItemCount() {
    if (!root_.get()) return;
    if (CStatusBadge* badge = badge_.get()) badge->RefreshItemCount();
}

// Works only in state 9; otherwise done is dropped without being called. It replaces any callback
// still stored and is run by Close when the flight ends. State 10 keeps Update from showing the
// choice bar again.
bool CLineupPanel::FlyToSlot(Callback done) {
    if (state_ != 9) return false;
    callback_ = std::move(done);
    WakeUpdate();
    engine::Transform* holder = item_->transform()->parent();
    engine::Transform* grand = holder ? holder->parent() : nullptr;
    if (grand) {
        if (TweenPosition* tween =
                CCommonUtil::BeginTween(item_->gameObject(), nullptr, "", 0.5f, grand->localPosition(),
                                        kSlotPositions[static_cast<std::size_t>(targetSlot_)]))
            tween->onFinished = [this](UITweener*) { OnFlyFinished(); };
        CCommonUtil::BeginTween2(grand->gameObject(), nullptr, "", 0.5f, grand->localScale(),
                                 engine::Vector3(1.0f, 1.0f, 1.0f));
    }
    HideParts();
    Show(root_.get(), true);
    ShowBackdrop();
    SetCompact(false);
    state_ = 10;
    return true;
}

void CLineupPanel::OnFlyFinished() {
    // Clearing the id first keeps Close from sending a decline.
    lineupId_ = 0;
    Close(false);
}

void CLineupPanel::Close(bool unloadBackdrop) {
    if (engine::GameObject* root = root_.get()) {
        CCommonUtil::DestroyObject(root);
        if (CBundleCache* cache = CBundleCache::Get()) {
            if (!cache->UnloadBundle(kPanelBundle) && AppGlobals::IsFlagB())
                CScreenLogger::Log("Lineup panel bundle was not loaded");
            if (unloadBackdrop) cache->UnloadBundle(backdropName_);
        }
    }
    if (CItemIconList* icons = CItemIconList::Find()) {
        for (const std::string& name : {firstPictureName_, secondPictureName_}) {
            if (name.empty()) continue;
            icons->ReleaseAsset(name, nullptr);
            icons->ReleaseIconBundle(name);
        }
    }
    state_ = 0;
    root_ = nullptr;
    shownSeconds_ = -1;
    shownLabel_ = nullptr;
    blinkCount_ = 0;
    panelReady_ = firstReady_ = secondReady_ = backdropReady_ = false;
    autoAcceptScheduled_ = false;
    // Closing with an offer still set counts as declining it; after Decline the packet has already
    // gone and is not repeated.
    if (lineupId_ != 0) {
        lineupId_ = 0;
        SendDecline();
    }
    // Runs after the reset, so a waiting caller is released even if the panel never opened.
    RunCallback();
    SetCompact(false);
    if (CManagerHub* hub = AppGlobals::GetHub()) hub->RefreshGameState();
    // Another offer may have arrived while the panel was busy. Only its id has to be put back,
    // because OnOfferMessage has already stored its other values.
    if (pendingMark_) {
        lineupId_ = pendingId_;
        WakeUpdate();
        // The restored offer is another offer: it has had no decline yet.
        declineSent_ = false;
        // A restored offer that already expired is retired, not declined
        // again every frame.
        if (secondsLeft_ <= 10) {
            lineupId_ = 0;
            pendingMark_ = false;
        }
    }
}
