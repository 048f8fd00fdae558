/*
 * Runs a catching game: items drop from the top of the screen, a figure walks sideways below them,
 * and the score when the clock reaches zero decides the result. Start collects the scene objects
 * and builds the counters; Restart clears the last round and sets playing_, after which Update
 * hands each frame to Play. OnGUI turns the pointer position into pressed flags, and MovePlayer
 * reads these together with the arrow keys. CollectItem and ShowScorePopup work on static lists
 * and refs, and a harmful item sets IsHurt, which makes Play hold the figure still for a while.
 */
#include "minigames/CMiniGameC.h"

#include <algorithm>
#include <string>

#include <fmt/format.h>

#include "assets/sound/CSoundManager.h"
#include "core/AppGlobals.h"
#include "core/CMainController.h"
#include "core/CScreenLogger.h"
#include "engine/gui/Event.h"
#include "engine/gui/GUI.h"
#include "engine/math/Rect.h"
#include "engine/objects/ClassInfo.h"
#include "engine/objects/Fields.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Random.h"
#include "engine/objects/Time.h"
#include "engine/objects/Transform.h"
#include "engine/platform/Input.h"
#include "engine/platform/KeyCode.h"
#include "engine/platform/Screen.h"
#include "minigames/CMiniGameCCollector.h"
#include "minigames/CMiniGameD.h"
#include "minigames/CMiniGameFrame.h"
#include "services/CCommonUtil.h"
#include "ui/CSpriteFrameAnim.h"

ENGINE_REGISTER(CMiniGameC, ENGINE_METHOD(RestartButton), ENGINE_METHOD(CloseButton));
// Exposes the member under a field name without the trailing underscore; that text, not the
// member's name, is the key to keep stable.
ENGINE_FIELDS(CMiniGameC, ENGINE_FIELD_AS(showDebugOverlay_, "showDebugOverlay"));

// Static state belongs to no single instance and outlasts it. Restart sets Score to 0, Start
// points the object refs at the new scene, and OnDestroy empties the lists and clears IsHurt.
std::int32_t CMiniGameC::Score = 0;
bool CMiniGameC::IsHurt = false;
std::vector<TFallingItem> CMiniGameC::FallingItems;
std::vector<TScorePopup> CMiniGameC::ScorePopups;
engine::Ref<engine::GameObject> CMiniGameC::StageObject;
engine::Ref<engine::GameObject> CMiniGameC::ItemParent;
engine::Ref<engine::GameObject> CMiniGameC::PopupPrefab;
engine::Ref<engine::GameObject> CMiniGameC::Player;

namespace {

const engine::Vector3 kPopupOffset{0.0f, 100.0f, 0.0f};
// Drift and growth are applied once a frame, not scaled by time: over 60 frames a popup rises 12
// units and grows to about 1.35 times its size.
const engine::Vector3 kPopupDrift{0.0f, 0.2f, 0.0f};
constexpr float kPopupGrowth = 1.005f;

CSpriteFrameAnim* CatchAnim(engine::GameObject* go) { return go ? go->GetComponent<CSpriteFrameAnim>() : nullptr; }

// Does nothing for a null object or one without the animation, so callers can pass refs straight
// from the scene lookup.
void ShowCatchFrame(engine::GameObject* go, std::int32_t frame) {
    if (CSpriteFrameAnim* anim = CatchAnim(go)) anim->FreezeAtFrame(frame);
}

// A copy's name without the engine's clone suffix.
std::string UncloneName(const engine::GameObject* copy) {
    std::string name = copy->name();
    const std::string_view suffix = engine::Object::kCloneSuffix;
    // Searches from the front again after each removal, so the copy of a copy loses both suffixes.
    for (auto at = name.find(suffix); at != std::string::npos; at = name.find(suffix)) name.erase(at, suffix.size());
    return name;
}

// Uses x for the whole scale, which relies on the stage being scaled evenly. Without a stage the
// factor is 1 and sizes stay as they are.
float StageScale() {
    const engine::GameObject* stage = CMiniGameC::StageObject.get();
    return stage ? stage->transform()->localScale().x : 1.0f;
}

void DestroyCaught(const engine::Ref<engine::GameObject>& object) {
    if (engine::GameObject* go = object.get()) engine::Object::Destroy(go);
}

}  // namespace

engine::GameObject* CMiniGameC::Find(std::string_view name) const {
    auto* t = CCommonUtil::FindChildComponent<engine::Transform>(gameObject(), name);
    return t ? t->gameObject() : nullptr;
}

void CMiniGameC::Start() {
    try {
        // The stage can go by either of two names; the second is tried only when the first is not
        // found.
        engine::GameObject* stage = Find(CMiniGameD::kStageName);
        if (!stage) stage = Find(CMiniGameD::kStageFallback);
        StageObject = engine::Ref<engine::GameObject>(stage);
        ItemParent = engine::Ref<engine::GameObject>(Find(kParentName));
        // Remembers the current music before Restart switches to the game's own, so that Close can
        // pass the name on.
        if (CMainController* mc = AppGlobals::GetMainController())
            if (CSoundManager* sound = mc->GetSoundManager()) savedMusic_ = sound->GetCurrentMusicName();
        // Entries an earlier game left whose objects are gone.
        std::erase_if(FallingItems, [](const TFallingItem& item) { return !item.object; });
        std::erase_if(ScorePopups, [](const TScorePopup& popup) { return !popup.object; });
        lastShownScore_ = -1;
        timeLeft_ = kPlaySeconds;
        facingRight_ = true;
        // Keeps items and figure within 80% of the half width: a width of 1000 gives 400. With a
        // height of 800 the spawn band runs from 320 to 380, which is 80% to 95% of the half
        // height.
        halfWidth_ = static_cast<std::int32_t>(static_cast<float>(engine::Screen::width()) * 0.8f * 0.5f);
        halfHeight_ = engine::Screen::height() / 2;
        spawnTop_ = static_cast<std::int32_t>(static_cast<float>(halfHeight_) * 0.95f);
        spawnBottom_ = static_cast<std::int32_t>(static_cast<float>(halfHeight_) * 0.8f);
        Player = engine::Ref<engine::GameObject>(Find(kPlayerName));
        follower_ = engine::Ref<engine::GameObject>(Find(kFollowerName));
        if (engine::GameObject* player = Player.get()) {
            player->AddComponent<CMiniGameCCollector>();
            ShowCatchFrame(player, 5);
        }
        leftButton_ = engine::Ref<engine::GameObject>(Find(kLeftButtonName));
        rightButton_ = engine::Ref<engine::GameObject>(Find(kRightButtonName));
        PopupPrefab = engine::Ref<engine::GameObject>(Find(kPopupName));
        engine::GameObject* digit = Find(CMiniGameD::kDigitTemplate);
        // Builds a digit counter at the anchor's place plus an offset. It gives null when the
        // template, the anchor or the stage is missing, so uses of the counters test the pointer.
        // ItemParent must already be set, as it is passed on here.
        const auto counter = [&](std::string_view anchorName, std::int32_t count) -> std::unique_ptr<CDigitCounter> {
            const engine::GameObject* anchor = Find(anchorName);
            if (!digit || !anchor || !stage) return nullptr;
            const engine::Vector3 at = anchor->transform()->localPosition() + counterOffset_;
            return std::make_unique<CDigitCounter>(digit, count, stage, ItemParent.get(), at.x, at.y, at.z);
        };
        timeCounter_ = counter(CMiniGameD::kTimeAnchor, 2);
        scoreCounter_ = counter(CMiniGameD::kScoreAnchor, 3);
        for (std::string_view name : {CMiniGameD::kCountdownName, CMiniGameD::kWinName, CMiniGameD::kLoseName,
                                      CMiniGameD::kResultFrameName})
            sceneObjects_.emplace_back(Find(name));
        // Three ticks and then the start sound go in, in the order of the countdown.
        for (int i = 0; i < 3; ++i) sounds_.Add(CMiniGameD::kTickSound, 1.0f);
        sounds_.Add(CMiniGameD::kStartSound, 1.0f);
        sounds_.SetTimer(1.0f);
        CMiniGameFrame::BindClick(gameObject(), "RestartButton", [this] { RestartButton(); });
        CMiniGameFrame::BindClick(gameObject(), "CloseButton", [this] { CloseButton(); });
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

void CMiniGameC::Restart() {
    for (auto& object : sceneObjects_) {
        engine::GameObject* go = object.get();
        if (!go) continue;
        // Sorts the objects into their roles by name and hides each one, the result frame
        // included. Objects the scene lacks were stored as empty refs and have been skipped above.
        if (go->name() == CMiniGameD::kCountdownName) countdown_ = object;
        if (go->name() == CMiniGameD::kWinName) win_ = object;
        if (go->name() == CMiniGameD::kLoseName) lose_ = object;
        go->SetActive(false);
    }
    // Must follow the loop, which fills countdown_ and switches the object off.
    if (CSpriteFrameAnim* anim = CatchAnim(countdown_.get())) anim->Play(0);
    if (timeCounter_) timeCounter_->SetValue(kPlaySeconds, CDigitCounter::kShow);
    AppGlobals::PlayMusic(CMiniGameD::kMusic);
    timeLeft_ = kPlaySeconds;
    Score = 0;
    if (scoreCounter_) scoreCounter_->SetValue(0, CDigitCounter::kAnimate);
    playing_ = true;
    // The objects are destroyed before the lists are cleared, because the lists hold the refs
    // needed to reach them.
    for (const TFallingItem& item : FallingItems) DestroyCaught(item.object);
    for (const TScorePopup& popup : ScorePopups) DestroyCaught(popup.object);
    ScorePopups.clear();
    FallingItems.clear();
    sounds_.Reset();
}

void CMiniGameC::Close() {
    if (AppGlobals::DebugFlag) CScreenLogger::ConsoleLog(kCloseLine);
    AppGlobals::PlaySound(CMiniGameD::kCloseSound, false);
    TogglePause();
    CMiniGameFrame::Close(savedMusic_);
}

void CMiniGameC::RestartButton() { static_cast<IMiniGame*>(this)->Restart(); }

void CMiniGameC::CloseButton() { static_cast<IMiniGame*>(this)->Close(); }

void CMiniGameC::OnDisable() { CMiniGameFrame::ReportResult(won_ ? 1 : 0); }

void CMiniGameC::OnDestroy() {
    // The lists outlive the game: nothing of this instance stays in them.
    FallingItems.clear();
    ScorePopups.clear();
    // Without this, a game closed while the figure was hurt would leave the next one starting with
    // the figure held still.
    IsHurt = false;
}

void CMiniGameC::Update() {
    try {
        const float dt = engine::Time::deltaTime();
        if (playing_) {
            Play(dt);
            return;
        }
        // Time left without playing means that the round has not begun, so the closing delay runs
        // only once the clock is used up.
        if (timeLeft_ > 0) return;
        closeDelay_ -= dt;
        if (closeDelay_ < 0.0f) {
            // Refills the delay before closing, so a further Update starts a new wait instead of
            // calling Close again at once.
            closeDelay_ = kCloseDelay;
            Close();
        }
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

void CMiniGameC::Play(float dt) {
    // Comes before the countdown test because the tick sounds belong to the countdown; below the
    // return they would stay silent until it was over.
    sounds_.Update();
    // Holds clock, items and movement until the countdown animation has finished. Without such an
    // animation play starts at once.
    if (CSpriteFrameAnim* anim = CatchAnim(countdown_.get()); anim && !anim->IsFinished()) return;
    UpdatePopups(dt);
    UpdateClock(dt);
    UpdateScoreDisplay();
    // UpdateClock may have used up the last second just above. The result is fixed here, in the
    // same frame, because the next Update no longer enters Play.
    if (timeLeft_ <= 0) {
        playing_ = false;
        won_ = Score >= kWinScore;
        if (won_) ShowCatchFrame(Player.get(), 5);
        if (CSpriteFrameAnim* anim = CatchAnim(won_ ? win_.get() : lose_.get())) anim->PlayLoop();
    }
    UpdateItems(dt);
    // A hurt figure cannot walk until hurtTimer_ runs out. The timer is then set to a full second
    // for the next hurt, and walking_ is cleared so that Walk starts its animation afresh.
    if (!IsHurt) {
        MovePlayer();
        return;
    }
    hurtTimer_ -= dt;
    if (hurtTimer_ < 0.0f) {
        hurtTimer_ = 1.0f;
        ShowCatchFrame(Player.get(), 1);
        walking_ = false;
        IsHurt = false;
    }
}

void CMiniGameC::UpdateClock(float dt) {
    secondTimer_ -= dt;
    // Lets one tick through when the second has run out. The timer is then set to a full 1.0, so a
    // single long frame takes off one second at most.
    if (secondTimer_ >= 0.0f) return;
    timeLeft_ -= 1;
    if (timeLeft_ <= 0) playing_ = false;
    // The figure's step changes by walkGrowth_ with each second played, so its pace is tied to the
    // clock.
    walkStep_ = walkStep_ + walkGrowth_;
    if (timeCounter_) timeCounter_->SetValue(timeLeft_, CDigitCounter::kShow);
    secondTimer_ = 1.0f;
}

void CMiniGameC::UpdateScoreDisplay() {
    // Restart draws the zero itself, so it is skipped here. Skipping an unchanged score keeps the
    // counter's animation from being set off again each frame.
    if (Score == 0 || Score == lastShownScore_) return;
    if (scoreCounter_) scoreCounter_->SetValue(Score, CDigitCounter::kAnimate);
    lastShownScore_ = Score;
}

void CMiniGameC::UpdateItems(float dt) {
    spawnTimer_ -= dt;
    if (spawnTimer_ < 0.0f) {
        SpawnItem();
        spawnTimer_ = kSpawnSeconds;
    }
    const float bottom = -static_cast<float>(engine::Screen::height() / 2);
    // The predicate moves the items as well as choosing which to drop; this works because erase_if
    // applies it exactly once to each entry. Entries whose object is already gone are dropped
    // without a further Destroy.
    std::erase_if(FallingItems, [&](const TFallingItem& item) {
        engine::GameObject* go = item.object.get();
        if (!go) return true;
        engine::Transform* t = go->transform();
        t->set_localPosition(t->localPosition() - fallStep_);
        // The limit is half the screen height below the centre, so with a height of 800 an item is
        // removed once its local y is under -400.
        if (t->localPosition().y >= bottom) return false;
        engine::Object::Destroy(go);
        return true;
    });
}

void CMiniGameC::SpawnItem() {
    AppGlobals::PlaySound(CMiniGameD::kTickSound, false);
    const std::int32_t kind = engine::Random::Range(0, static_cast<std::int32_t>(kItemNames.size()));
    // The upper bound is exclusive: a half width of 400 gives -400 to 399.
    const std::int32_t x = engine::Random::Range(-halfWidth_, halfWidth_);
    const std::int32_t y = engine::Random::Range(spawnBottom_, spawnTop_);
    engine::GameObject* stage = StageObject.get();
    engine::GameObject* source = Find(kItemNames[static_cast<std::size_t>(kind)]);
    if (!stage || !source) return;
    const engine::Vector3 scale = stage->transform()->localScale();
    // Items fall in the figure's plane: its collider is one unit deep, and the
    // game stands wherever the panel placed it.
    engine::GameObject* figure = Player.get();
    const float z = figure ? figure->transform()->position().z : 0.0f;
    // The drawn place is in stage units, so it is multiplied by the stage's scale to get the world
    // position for the copy: x 200 at scale 0.5 becomes 100.
    auto* copy = static_cast<engine::GameObject*>(engine::Object::Instantiate(
        source, {static_cast<float>(x) * scale.x, static_cast<float>(y) * scale.y, z}, engine::Quaternion()));
    copy->set_name(UncloneName(copy));
    // Keeps the world position just computed, so the parent's own place does not shift the item.
    if (engine::GameObject* parent = ItemParent.get()) copy->transform()->SetParent(parent->transform(), true);
    copy->transform()->set_localScale(copy->transform()->localScale() * scale.x);
    copy->SetActive(true);
    FallingItems.push_back(TFallingItem{engine::Ref<engine::GameObject>(copy), 0});
}

void CMiniGameC::CollectItem(const TFallingItem& item) {
    // The popup, its sound and a possible hurt come first and happen even if the item's object is
    // already gone. Score is not changed here.
    ShowScorePopup(item.value);
    engine::GameObject* go = item.object.get();
    if (!go) return;
    // Matches by object, so an item that is no longer listed is neither erased nor destroyed a
    // second time.
    const auto at = std::find_if(FallingItems.begin(), FallingItems.end(),
                                 [&](const TFallingItem& entry) { return entry.object.get() == go; });
    if (at == FallingItems.end()) return;
    // go was read beforehand because item may refer to the very entry erased here; item must not
    // be used after this line.
    FallingItems.erase(at);
    engine::Object::Destroy(go);
}

void CMiniGameC::ShowScorePopup(std::int32_t value) {
    // A value of 0 or less is a harmful item: the figure takes its hurt frame and Play stops its
    // movement. Values from 1 up just play the gain sound.
    if (value < 1) {
        AppGlobals::PlaySound(kHurtSound, false);
        ShowCatchFrame(Player.get(), 4);
        IsHurt = true;
    } else {
        AppGlobals::PlaySound(kGainSound, false);
    }
    engine::GameObject* prefab = PopupPrefab.get();
    engine::GameObject* player = Player.get();
    // Sound and hurt have already taken effect, so a missing popup template costs only the
    // picture.
    if (!prefab || !player || !StageObject) return;
    auto* copy = engine::Object::Instantiate(prefab);
    copy->set_name(UncloneName(copy) + std::to_string(value));
    // Unlike in SpawnItem, the world position is not kept, since the next line sets a local one
    // 100 above the figure.
    if (engine::GameObject* parent = ItemParent.get()) copy->transform()->SetParent(parent->transform(), false);
    copy->transform()->set_localPosition(player->transform()->localPosition() + kPopupOffset);
    copy->transform()->set_localScale(copy->transform()->localScale() * StageScale());
    copy->SetActive(true);
    ScorePopups.push_back(TScorePopup{engine::Ref<engine::GameObject>(copy), value, false, 1.0f});
}

void CMiniGameC::UpdatePopups(float dt) {
    std::erase_if(ScorePopups, [&](TScorePopup& popup) {
        engine::GameObject* go = popup.object.get();
        if (!go) return true;
        popup.life -= dt;
        engine::Transform* t = go->transform();
        t->set_localPosition(t->localPosition() + kPopupDrift);
        t->set_localScale(t->localScale() * kPopupGrowth);
        // Picks the frame once, from the place of the value in kItemScores: the third score, index
        // 2, plays to frame 3. The flag keeps the animation from being started again in later
        // frames.
        if (!popup.valueShown) {
            for (std::size_t i = 0; i < kItemScores.size(); ++i) {
                if (popup.value != kItemScores[i]) continue;
                if (CSpriteFrameAnim* anim = CatchAnim(go)) anim->PlayToFrame(static_cast<std::int32_t>(i) + 1);
                popup.valueShown = true;
            }
        }
        // The popup lives for the one second set in ShowScorePopup, then its object and its entry
        // go together.
        if (popup.life >= 0.0f) return false;
        engine::Object::Destroy(go);
        return true;
    });
}

void CMiniGameC::Walk(bool left) {
    engine::GameObject* player = Player.get();
    if (!player) return;
    // Starts the walking animation with the first step only; starting it each frame would hold it
    // at its beginning.
    if (!walking_) {
        if (CSpriteFrameAnim* anim = CatchAnim(player)) anim->PlayRange(1, 4);
        ShowCatchFrame(left ? leftButton_.get() : rightButton_.get(), 1);
        walking_ = true;
    }
    engine::Transform* t = player->transform();
    const float x = t->localPosition().x;
    const auto bound = static_cast<float>(halfWidth_);
    // Stops at the edge on the side being walked to, while the way back stays open. At a half
    // width of 400, x = -400 blocks left but not right.
    if (left ? !(x > -bound) : !(x < bound)) return;
    // The two are equal exactly when the figure faces the wrong way: true and true is facing right
    // while going left. The half turn is added to the current rotation, so the flag must change
    // with it or the next turn would be wrong.
    if (facingRight_ == left) {
        facingRight_ = !left;
        t->set_localRotation(t->localRotation() * halfTurn_);
    }
    t->set_localPosition(left ? t->localPosition() - walkStep_ : t->localPosition() + walkStep_);
    if (engine::GameObject* follower = follower_.get()) {
        engine::Transform* ft = follower->transform();
        // The follower copies the figure's x alone, keeping its own height and sitting at depth 0.
        ft->set_localPosition({t->localPosition().x, ft->localPosition().y, 0.0f});
    }
}

void CMiniGameC::MovePlayer() {
    using engine::Input;
    using engine::KeyCode;
    // Keys and pointer flags are joined, so either can move the figure. The flags hold what OnGUI
    // last set.
    if (Input::GetKey(KeyCode::LeftArrow) || leftPressed_) Walk(true);
    if (Input::GetKey(KeyCode::RightArrow) || rightPressed_) Walk(false);
    if (Input::GetKeyDown(KeyCode::LeftArrow)) ShowCatchFrame(leftButton_.get(), 1);
    if (Input::GetKeyDown(KeyCode::RightArrow)) ShowCatchFrame(rightButton_.get(), 1);
    // Letting go returns figure and button to their rest frame and clears walking_, so the next
    // step starts the animation again.
    if (Input::GetKeyUp(KeyCode::LeftArrow)) {
        ShowCatchFrame(Player.get(), 0);
        ShowCatchFrame(leftButton_.get(), 0);
        walking_ = false;
    }
    if (Input::GetKeyUp(KeyCode::RightArrow)) {
        ShowCatchFrame(Player.get(), 0);
        ShowCatchFrame(rightButton_.get(), 0);
        walking_ = false;
    }
}

void CMiniGameC::OnGUI() {
    const engine::Event* event = engine::Event::current();
    engine::GameObject* player = Player.get();
    if (!playing_ || !event || !player) return;
    // Measures the pointer from the middle of the screen to compare it with the figure's local x:
    // at width 1000 a pointer at 700 gives 200, and a figure at 50 then has to walk right.
    const float p = event->mousePosition().x - static_cast<float>(engine::Screen::width() / 2);
    const float fx = player->transform()->localPosition().x;
    const bool right = p - fx > 0.0f;
    rightPressed_ = right;
    leftPressed_ = !right;
    ShowCatchFrame(rightButton_.get(), right ? 1 : 0);
    ShowCatchFrame(leftButton_.get(), right ? 0 : 1);
    // Near the figure the flags set above are cleared again, so it comes to rest instead of
    // stepping left and right around the pointer. This has to follow the assignments.
    if (fx + kPointerDeadZone > p && fx - kPointerDeadZone < p) {
        walking_ = rightPressed_ = leftPressed_ = false;
        ShowCatchFrame(player, 0);
        ShowCatchFrame(rightButton_.get(), 0);
        ShowCatchFrame(leftButton_.get(), 0);
    }
    // The boxes below show pointer x, half the screen width and the pressed side, and are drawn
    // only with the overlay field switched on.
    if (!showDebugOverlay_) return;
    engine::GUI::Box(engine::Rect(100, 100, 100, 30), fmt::format("{}", event->mousePosition().x));
    engine::GUI::Box(engine::Rect(100, 130, 100, 30), std::to_string(engine::Screen::width() / 2));
    if (rightPressed_) engine::GUI::Box(engine::Rect(100, 160, 100, 30), kRightPressedText);
    if (leftPressed_) engine::GUI::Box(engine::Rect(100, 180, 100, 30), kLeftPressedText);
}
