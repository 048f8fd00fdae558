/*
 * Plays animation popups by name, keeps them cached for reuse and reports to the event manager
 * when one ends. Play uses a cached popup or has Create make one; if the prefab is not there yet,
 * an entry without a popup waits until Reload or OnBundleFailed settles it. Update then watches
 * the current animation, hides it at its end and sends the pending report. Between plays it
 * sleeps, waking just to sweep out old entries, so whatever starts or fails a play has to wake it.
 */
#include "scenes/CAnimPopupPlayer.h"

#include <fmt/format.h>

#include <algorithm>
#include <vector>

#include "core/AppGlobals.h"
#include "core/CLoadingController.h"
#include "core/CMainController.h"
#include "core/CManagerHub.h"
#include "core/CScreenLogger.h"
#include "core/GameClockDue.h"
#include "engine/media/Animation.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Time.h"
#include "engine/objects/Transform.h"
#include "events/CEventManager.h"
#include "events/CEventToken.h"
#include "services/TSpawnOptions.h"
#include "ui/CSpriteFrameAnim.h"

ENGINE_REGISTER(CAnimPopupPlayer, ENGINE_METHOD(Reload));

namespace {

[[maybe_unused]] const bool kRows[] = {
    CManagerHub::AddSlotRow<CAnimPopupPlayer, CManagerHub::ESlot::AnimPopupPlayer>(
        CManagerHub::kAnimPopupPlayerRow, "animation popup player"),
};

// The object a popup's animation shows and hides: the animated object's
// parent, or the animated object itself at the top.
engine::GameObject* ShownObject(engine::Component* animated) {
    engine::Transform* parent = animated->transform()->parent();
    return parent ? parent->gameObject() : animated->gameObject();
}

}  // namespace

void CAnimPopupEntry::Release(bool unregister) {
    AppGlobals::DestroyUIObject(popup_.get(), unregister);
    kind_ = 0;
    popup_ = nullptr;
    name_.clear();
    lastUsed_ = 0.0f;
    expirable_ = false;
}

CAnimPopupPlayer::CAnimPopupPlayer() = default;
// Only the base is copied; the cache has a single owner, and a copy gets its own in Awake.
CAnimPopupPlayer::CAnimPopupPlayer(const CAnimPopupPlayer& other) : MonoBehaviour(other) {}
CAnimPopupPlayer::~CAnimPopupPlayer() = default;

void CAnimPopupPlayer::Awake() {
    // The transparent comparison lets the map be searched with a string_view, without building a
    // string for each lookup.
    cache_ = std::make_unique<std::map<std::string, CAnimPopupEntry, std::less<>>>();
    if (CManagerHub* hub = AppGlobals::GetHub()) {
        // The slot is taken only by a player that sits on the hub's own object, while the veto is
        // added for one placed elsewhere too.
        if (hub->gameObject() == gameObject()) hub->SetSlot(CManagerHub::ESlot::AnimPopupPlayer, this);
        hub->AddUIVeto(this, [this] { return HasActiveKindEntry(); });
    }
}

// With the cache gone, later lookups and bundle callbacks find null and return early.
void CAnimPopupPlayer::OnDestroy() {
    ReleaseAll(true);
    cache_.reset();
}

engine::GameObject* CAnimPopupPlayer::Instantiate(std::string_view name) {
    TSpawnOptions options;
    options.Init(true, 1, -62.0f, 0, 1);
    return AppGlobals::InstantiateUIAt(name, 1, options, false);
}

bool CAnimPopupPlayer::Contains(std::string_view name) const {
    return cache_ && cache_->find(name) != cache_->end();
}

// The pointer stays good while other entries come and go, but not once this entry is erased by a
// sweep, a failed bundle or ReleaseAll.
const CAnimPopupEntry* CAnimPopupPlayer::GetEntry(std::string_view name) const {
    if (!cache_) return nullptr;
    auto it = cache_->find(name);
    return it == cache_->end() ? nullptr : &it->second;
}

// A popup counts from its making until its entry is released, even while hidden. Entries still
// waiting for a bundle and those of kind 0 do not count.
bool CAnimPopupPlayer::HasActiveKindEntry() const {
    if (!cache_) return false;
    for (const auto& [name, entry] : *cache_)
        if (entry.GetPopup() && entry.GetKind() != 0) return true;
    return false;
}

void CAnimPopupPlayer::ReleaseAll(bool unregister) {
    if (!cache_) return;
    for (auto& [name, entry] : *cache_) entry.Release(unregister);
    cache_->clear();
}

// True means the name is cached, not that it can play: an entry still waiting for its bundle gives
// true with a null component. A hit also renews the time of last use and lets an entry with a
// non-zero kind expire.
bool CAnimPopupPlayer::TryGetAnimation(std::string_view name, engine::Component*& component) {
    component = nullptr;
    if (name.empty() || !cache_) return false;
    auto it = cache_->find(name);
    if (it == cache_->end()) return false;
    CAnimPopupEntry& entry = it->second;
    if (engine::GameObject* popup = entry.GetPopup()) {
        component = popup->GetComponentInChildren<engine::Animation>(true);
        if (!component) component = popup->GetComponentInChildren<CSpriteFrameAnim>(true);
    }
    entry.SetLastUsed(AppGlobals::GetGameClock());
    if (entry.GetKind() != 0) entry.SetExpirable(true);
    return true;
}

void CAnimPopupPlayer::Play(std::string_view name, std::int32_t play) {
    // The update may be asleep until the next sweep, or for good with an empty cache; without this
    // the end of the animation would be noticed late or not at all.
    WakeUpdate();
    try {
        // A failure left from an earlier play must not end the wait for this one.
        unplayable_ = false;
        engine::Component* found = nullptr;
        if (!TryGetAnimation(name, found)) {
            // A popup made at once plays now; one whose bundle is still to
            // come plays when it arrives (Reload). Stopping after the first
            // spawn left that popup unwatched, so its event was never reported.
            Create(name, play);
            const CAnimPopupEntry* made = GetEntry(name);
            // Leaves when the name was refused, which makes no entry, or when its bundle is still
            // to come. The second lookup fetches the new popup's animation.
            if (!made || !made->GetPopup() || !TryGetAnimation(name, found)) return;
        }
        if (auto* animation = dynamic_cast<engine::Animation*>(found)) {
            currentAnimation_ = animation;
            // CheckEnd takes a stopped animation as finished, and a looping one would never stop.
            animation->set_wrapMode(engine::WrapMode::Once);
            if (play == 0 || animation->isPlaying()) return;
            // CheckEnd hid this object after the previous run, so it is shown again before
            // playing.
            ShownObject(animation)->SetActive(true);
            animation->Play();
        } else if (auto* sprite = dynamic_cast<CSpriteFrameAnim*>(found)) {
            currentSpriteAnim_ = sprite;
            if (play != 0) sprite->Play(0);
        }
        // A popup without either animation plays nothing and is never reported.
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

void CAnimPopupPlayer::Create(std::string_view name, std::int32_t kind) {
    // Popup names come from server events: only plain asset names are loaded
    // or asked for.
    if (!AppGlobals::IsSafeBundleName(name)) {
        CScreenLogger::LogWarning(fmt::format("{}\"{}\"", kRefusedText, name));
        // Makes CheckEnd close the wait for a name that will never load.
        unplayable_ = true;
        return;
    }
    CAnimPopupEntry entry;
    entry.SetName(name);
    entry.SetKind(kind);
    entry.SetPopup(Instantiate(name));
    // The entry is cached even without a popup: Reload looks it up by name when the bundle arrives
    // and takes the play argument from its kind.
    if (!entry.GetPopup())
        if (CMainController* main = AppGlobals::GetMainController())
            main->OpenWaitingBundle(name, kBundleKind, kBundleMode, 0);
    if (cache_) cache_->emplace(std::string(name), std::move(entry));
    CScreenLogger::Log(fmt::format("{}{}", kCachedText, CachedCount()));
}

void CAnimPopupPlayer::Reload(std::string_view name) {
    try {
        if (name.empty() || !cache_) return;
        auto it = cache_->find(name);
        // An entry dropped in the meantime is not made again by a late bundle.
        if (it == cache_->end()) return;
        if (engine::GameObject* made = Instantiate(name)) it->second.SetPopup(made);
        Play(name, it->second.GetKind());
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

void CAnimPopupPlayer::OnBundleFailed(std::string_view name) {
    if (name.empty() || !cache_) return;
    auto it = cache_->find(name);
    // A failure matters just to an entry still waiting; one that already has its popup stays as it
    // is.
    if (it == cache_->end() || it->second.GetPopup()) return;
    // Kept without a popup, a later play would find it and show nothing.
    cache_->erase(it);
    unplayable_ = true;
    WakeUpdate();
}

void CAnimPopupPlayer::Update() {
    try {
        // CheckEnd comes before the sleep because it clears what has finished, so the update can
        // go to sleep in the same pass.
        Sweep();
        CheckEnd();
        SleepUntilSweep();
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

// With no popup playing the update only sweeps the cache, every ten seconds
// of game time; a play wakes it. The sweep's time is scaled, so its real due
// time is taken at the present scale (early while frames are cut short), and
// early by the game clock's margin, the sweep's clock being a float as well.
void CAnimPopupPlayer::SleepUntilSweep() {
    // While something is being watched, or a failure is yet to be reported, the update has to keep
    // running.
    if (currentAnimation_ || currentSpriteAnim_ || unplayable_) return;
    if (!cache_ || cache_->empty()) {
        SleepUpdate(engine::kWakeNone);
        return;
    }
    const float scale = engine::Time::timeScale();
    // With game time stopped, no real time can be worked out for the next sweep, so the update
    // stays awake.
    if (scale <= 0.0f) return;
    // With 6 seconds of game time left, a scale of 2 gives 3 real seconds. A scale of 0.5 is
    // treated as 1 and wakes after 6, too early; Sweep then does nothing and the rest is slept
    // again.
    const double left = std::max(0.0, GameClockDue(lastSweep_, kSweepInterval) - engine::Time::time());
    SleepUpdate(engine::kWakeNone, engine::Time::realtimeSinceStartup() + left / std::max(scale, 1.0f));
}

void CAnimPopupPlayer::Sweep() {
    if (!cache_ || cache_->empty()) return;
    const float now = engine::Time::time();
    if (now - lastSweep_ < kSweepInterval) return;
    lastSweep_ = now;
    // The names are copied first, so erasing entries below cannot upset the walk over the map.
    std::vector<std::string> names;
    names.reserve(cache_->size());
    for (const auto& [name, entry] : *cache_) names.push_back(name);
    for (const std::string& name : names) {
        auto it = cache_->find(name);
        CAnimPopupEntry& entry = it->second;
        engine::GameObject* popup = entry.GetPopup();
        // Spares entries waiting for a bundle, popups still switched on and entries not marked as
        // expirable, which includes those of kind 0.
        if (!popup || popup->activeSelf() || !entry.IsExpirable()) continue;
        // With the keep time of 60, an entry last used at 100 stays until 160 and goes at the
        // first sweep from then on.
        if (now < entry.GetLastUsed() + entry.GetKeepTime()) continue;
        entry.Release(true);
        cache_->erase(it);
    }
}

void CAnimPopupPlayer::ReportPending(std::string_view token) {
    // An id of 0 or less means no event is waiting. Clearing it below makes the report happen
    // once, even if several of the endings in CheckEnd apply in one pass.
    if (reportId_ <= 0) return;
    if (CEventManager* manager = AppGlobals::GetEventManager()) manager->ReportEventToken(token);
    reportId_ = 0;
}

void CAnimPopupPlayer::CheckEnd() {
    if (!currentAnimation_ && !currentSpriteAnim_ && !unplayable_) return;
    CManagerHub* hub = AppGlobals::GetHub();
    // Endings are held back while loading is busy; the current animation and the failure mark stay
    // set, so a later update picks them up.
    if (CLoadingController* loading = hub ? hub->GetLoadingController() : nullptr; loading && !loading->IsIdle())
        return;
    // A popup that cannot come ends its wait as a finished one would.
    if (unplayable_) {
        unplayable_ = false;
        ReportPending(CEventToken::Make(reportId_));
    }
    if (engine::Animation* animation = currentAnimation_.get(); animation && !animation->isPlaying()) {
        ShownObject(animation)->SetActive(false);
        // Cleared so that the same end is not handled again and the update may sleep.
        currentAnimation_ = nullptr;
        ReportPending(CEventToken::Make(reportId_));
    }
    // Tracked apart from the other kind of animation, so both can be current and each ends on its
    // own; the first to end uses up the pending report.
    if (CSpriteFrameAnim* sprite = currentSpriteAnim_.get(); sprite && sprite->IsFinished()) {
        ShownObject(sprite)->SetActive(false);
        currentSpriteAnim_ = nullptr;
        ReportPending(CEventToken::Make(reportId_));
    }
}
