/*
 * Finds audio clips by name and keeps the clip bundles they come from. GetClip tries the built-in
 * resources, the bundle cache and the store's own bundles, and otherwise notes the name in
 * pending_ and may ask for a download. Arrivals come back through the download routes: AddUse and
 * Remove move a music request from pending_ to uses_, and OnClipBundleLoaded puts a clip bundle
 * into bundles_. The Release methods give bundles back when their sounds are no longer needed.
 */
#include "assets/sound/CAudioClipStore.h"

#include <algorithm>
#include <charconv>

#include <fmt/format.h>

#include "assets/CBundleCache.h"
#include "assets/sound/CSoundManager.h"
#include "core/AppGlobals.h"
#include "core/CScreenLogger.h"
#include "data/CTableRegistry.h"
#include "data/CTextManager.h"
#include "data/tables/CDataTable07.h"
#include "data/tables/CDataTable14.h"
#include "engine/io/Resources.h"
#include "engine/media/AudioClip.h"
#include "engine/objects/Errors.h"
#include "events/CEventToken.h"
#include "net/CNetProtocol.h"
#include "player/CPlayerInfo.h"
#include "scenes/CDialogueWindow.h"
#include "services/CCodePageConverter.h"

ENGINE_REGISTER(CAudioClipStore, ENGINE_METHOD(RequestAllGroups));

namespace {

// The kind sent here must be the one AddDownloadRoutes ties to ClipsDone, which brings the
// finished bundle back to OnClipBundleLoaded.
bool RequestClips(std::string_view name) {
    return AppGlobals::RequestBundle(name, CAudioClipStore::kKindClips, true, CAudioClipStore::kParam, true);
}

void LogSound(std::string_view what, std::string_view name) {
    if (AppGlobals::IsSoundLogOn()) CScreenLogger::Log(fmt::format("sound: {} {}", what, name));
}

}  // namespace

void CAudioClipStore::Awake() {
    pending_.clear();
    uses_.clear();
}

void CAudioClipStore::OnDestroy() {
    pending_.clear();
    uses_.clear();
    // Each record is unloaded before the map is cleared, while its bundle can still be reached.
    for (auto& [name, rec] : bundles_) rec.Unload();
    bundles_.clear();
}

// Null means the clip is not there yet, not that it does not exist: the caller has to ask again
// after the bundle arrives.
std::shared_ptr<engine::AudioClip> CAudioClipStore::GetClip(std::string_view name, std::int32_t type, bool request) {
    if (name.empty()) return nullptr;
    for (std::string_view prefix : kResourcePrefixes) {
        std::shared_ptr<engine::Object> asset = engine::Resources::Load(std::string(prefix) + std::string(name));
        if (!asset) continue;
        auto clip = std::dynamic_pointer_cast<engine::AudioClip>(asset);
        // A resource found under the name but of another type is an error, not a miss, so the
        // later sources are not tried.
        if (!clip) throw engine::FormatError(fmt::format("resource {}{} is not an audio clip", prefix, name));
        return clip;
    }
    if (CBundleCache* cache = CBundleCache::Get(); cache && cache->Contains(name))
        if (auto clip = cache->LoadTyped<engine::AudioClip>(name, kKindSound)) return clip;
    for (const auto& [bundleName, rec] : bundles_)
        if (auto clip = rec.LoadAudioClip(name)) return clip;
    // A name is noted and requested once; repeated calls while it is pending add nothing, so a
    // sound asked for every frame starts one download. The entry is made even when request is
    // false.
    if (IndexOfPending(name) < 0) {
        pending_.push_back(TClipRequest{std::string(name), type});
        if (request) RequestFor(name, type);
    }
    return nullptr;
}

// Type 2 asks for nothing, type 1 asks for the group bundle whose prefix the name starts with, and
// other types ask for a bundle named like the clip. If several prefixes fit, the last one wins,
// because the loop runs to its end.
void CAudioClipStore::RequestFor(std::string_view name, std::int32_t type) {
    if (type == 2) return;
    if (type == 1) {
        int group = -1;
        for (int i = 0; i < static_cast<int>(kGroupPrefixes.size()); ++i)
            if (name.starts_with(kGroupPrefixes[i])) group = i;
        if (group >= 0 && !kGroupNames[group].empty()) RequestClips(kGroupNames[group]);
        return;
    }
    AppGlobals::RequestBundle(name, kKindSound, true, kParam, true);
}

void CAudioClipStore::RequestAllGroups() {
    for (std::string_view group : kGroupNames)
        if (!group.empty()) RequestClips(group);
}

bool CAudioClipStore::HasBundle(std::string_view name) const { return bundles_.contains(name); }

void CAudioClipStore::OnClipBundleLoaded(std::string_view name, std::shared_ptr<engine::WWW> request,
                                         std::int32_t kind) {
    if (kind != kKindClips || name.empty() || !request) return;
    // A bundle already kept stays as it is, and the new request is not stored; the steps below
    // still run.
    if (bundles_.contains(name)) {
        CScreenLogger::Log(CTextManager::GetText(kAlreadyKeptTextId) + std::string(name));
    } else {
        bundles_.emplace(std::string(name), CBundleRec(std::string(name), std::move(request), kKindClips));
    }
    // A voice bundle arrived: the dialogue window plays its current voice again.
    if (name.find(kNumberedPrefix) != std::string_view::npos)
        if (CDialogueWindow* dialogue = AppGlobals::GetDialogueWindow()) dialogue->PlayVoice();
    LogSound("clip bundle kept:", name);
    if (!waitingEventSound_.empty() && name == waitingEventSound_) {
        // The waiting name is taken out and cleared before playing, so a later arrival of the same
        // bundle does not play it again. The bundle is already in bundles_ here, so GetClip can
        // find its clip.
        const std::string sound = std::move(waitingEventSound_);
        waitingEventSound_.clear();
        AppGlobals::PlaySound(sound, false);
    }
}

bool CAudioClipStore::Remove(std::string_view name) {
    if (name.empty()) return false;
    const int index = IndexOfPending(name);
    if (index < 0) return false;
    pending_.erase(pending_.begin() + index);
    return true;
}

// Copies the pending entry, so it has to run before Remove. A name already in use, or not pending,
// changes nothing.
void CAudioClipStore::AddUse(std::string_view name) {
    if (name.empty() || IndexOfUse(name) >= 0) return;
    const int index = IndexOfPending(name);
    if (index >= 0) uses_.push_back(pending_[static_cast<std::size_t>(index)]);
}

void CAudioClipStore::ReleaseOtherUses(std::string_view name) {
    CBundleCache* cache = CBundleCache::Get();
    if (!AppGlobals::GetMainController() || !cache) return;
    // Limits the loop to as many steps as there were entries at the start, whatever happens to the
    // list during UnloadBundle.
    std::size_t visits = uses_.size();
    for (std::size_t i = 0; i < uses_.size() && visits > 0; --visits) {
        if (uses_[i].name != name && uses_[i].type == 0) {
            // The name is moved out first because erase destroys the entry. The index stays put,
            // since the next entry slides into its place: with A and B of type 0 and name B, A
            // goes and B is then checked at index 0.
            const std::string released = std::move(uses_[i].name);
            uses_.erase(uses_.begin() + static_cast<std::ptrdiff_t>(i));
            cache->UnloadBundle(released);
        } else {
            ++i;
        }
    }
}

void CAudioClipStore::ReleaseUse(std::string_view name) {
    CBundleCache* cache = CBundleCache::Get();
    if (!AppGlobals::GetMainController() || !cache) return;
    std::size_t visits = uses_.size();
    for (std::size_t i = 0; i < uses_.size() && visits > 0; --visits) {
        // The counterpart of ReleaseOtherUses, which drops type 0 entries of other names; this one
        // drops type 1 and 2 entries of the given name.
        if (uses_[i].name == name && (uses_[i].type == 1 || uses_[i].type == 2)) {
            uses_.erase(uses_.begin() + static_cast<std::ptrdiff_t>(i));
            cache->UnloadBundle(name);
        } else {
            ++i;
        }
    }
}

void CAudioClipStore::RequestNumbered(std::int32_t number) {
    if (number == 0) return;
    std::string name = fmt::format("{}{}", kNumberedPrefix, number);
    // numberedBundle_ changes only when the request was accepted, so a refused one leaves the
    // former name in place.
    if (!RequestClips(name)) return;
    LogSound("numbered bundle requested:", name);
    numberedBundle_ = std::move(name);
}

std::int32_t CAudioClipStore::EventSoundId(std::int32_t eventId) {
    // Ids beyond the table's 16-bit index have no row.
    if (eventId <= 0 || eventId > 0xFFFF) return 0;
    const CDataTable07* table = CTableRegistry::GetTable07();
    const CDataTable07Row* row = table ? table->GetRow(eventId) : nullptr;
    return row ? row->Data().id : 0;
}

// Turns the token into an event id, the id into a sound id and that into a bundle name. A kept
// bundle plays at once; otherwise it is requested and OnClipBundleLoaded plays it on arrival. A
// token that cannot be read is logged and nothing plays.
void CAudioClipStore::PlayEventSound(std::string_view token) {
    std::int32_t eventId = 0;
    try {
        eventId = CEventToken::Read(token);
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
        return;
    }
    const std::int32_t soundId = EventSoundId(eventId);
    if (soundId == 0) return;
    // Must be built exactly as in RequestNumbered, because OnClipBundleLoaded compares the
    // arriving bundle's name with the waiting one.
    std::string name = fmt::format("{}{}", kNumberedPrefix, soundId);
    if (HasBundle(name)) {
        AppGlobals::PlaySound(name, false);
        return;
    }
    RequestNumbered(soundId);
    // Only the latest event's sound waits for its bundle.
    waitingEventSound_ = std::move(name);
}

std::int32_t CAudioClipStore::MixKey(std::int32_t number, std::string_view account, std::int32_t playerId) {
    const std::vector<std::int64_t>* mix = CNetProtocol::Current().Scramble(kKeyScramble);
    if (!mix || mix->size() < 2) return number;
    std::uint32_t accountHash = 0;
    // Unsigned arithmetic lets the hash wrap without undefined behaviour, and the cast makes bytes
    // above 127 count the same whether char is signed or not. "ab" gives 97 * 31 + 98 = 3105.
    for (char c : account) accountHash = accountHash * 31u + static_cast<std::uint8_t>(c);
    const auto a = static_cast<std::uint32_t>((*mix)[0]);
    const auto b = static_cast<std::uint32_t>((*mix)[1]);
    const std::uint32_t key = static_cast<std::uint32_t>(number) ^ (accountHash * a) ^
                              (static_cast<std::uint32_t>(playerId) * b);
    // Clearing the top bit keeps the key from being negative. With an empty account and player id
    // 0 both products are 0, so the number passes through with only that bit cleared.
    return static_cast<std::int32_t>(key & 0x7FFFFFFFu);
}

void CAudioClipStore::ReleaseNumberedFromServer(std::string_view packetText) {
    const std::string text = CCodePageConverter::DecodePacketString(packetText);
    std::int32_t number = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, number);
    // The whole text must be a number. "12x" stops at the 'x' with 12 already stored, which is why
    // number is set back to 0 below.
    if (ec != std::errc() || ptr != end) {
        CScreenLogger::LogErrorWithContext(this, fmt::format("numbered sound bundle not a number: {:?}", text));
        number = 0;
    }
    const CPlayerInfo* session = AppGlobals::GetSession();
    const std::int32_t key =
        session ? MixKey(number, session->accountId, session->playerId) : MixKey(number, {}, 0);
    const CDataTable07* table = CTableRegistry::GetTable07();
    const std::int32_t bundle = table ? table->FindIdByReverseKey(key) : 0;
    if (bundle == 0) return;
    ReleaseBundle(fmt::format("{}{}", kNumberedPrefix, bundle));
    numberedBundle_.clear();
}

void CAudioClipStore::RequestTableBundle(std::int32_t id) {
    // The upper limit keeps the cast to 16 bits below from wrapping to another row's id.
    if (id == 0 || id < 0 || id > 0xFFFF) return;
    const CDataTable14* table = CTableRegistry::GetTable14();
    const std::string* text = table ? table->GetText(static_cast<std::uint16_t>(id)) : nullptr;
    if (!text || text->empty()) return;
    // A copy, so the name does not depend on the table's string while the former bundle is
    // released and the new one requested.
    const std::string name = *text;
    // One table bundle is held at a time. The former one goes before the new request, so if that
    // is refused tableBundle_ stays empty; asking for the same name again releases nothing.
    if (!tableBundle_.empty() && tableBundle_ != name) ReleaseTableBundle();
    if (!RequestClips(name)) return;
    tableBundle_ = name;
    LogSound("table bundle requested:", name);
}

void CAudioClipStore::ReleaseTableBundle() {
    if (tableBundle_.empty()) return;
    // Moved into a local because ReleaseBundle gets only a view, which must stay valid after the
    // member is cleared.
    const std::string name = std::move(tableBundle_);
    tableBundle_.clear();
    ReleaseBundle(name);
}

void CAudioClipStore::ReleaseBundle(std::string_view name) {
    // A cancelled download has nothing to unload, so playing sounds are left alone.
    if (AppGlobals::CancelBundle(name)) return;
    // Sounds are stopped before the unload, so they do not go on using clips from the bundle. The
    // call takes no name, so it is not limited to this bundle's sounds.
    if (CSoundManager* manager = CSoundManager::Get()) manager->StopAllTagged();
    if (Unload(name)) LogSound("clip bundle released:", name);
}

// False when no such bundle is kept, which ReleaseBundle uses to log real releases only.
bool CAudioClipStore::Unload(std::string_view name) {
    auto it = bundles_.find(name);
    if (it == bundles_.end()) return false;
    it->second.name.clear();
    it->second.Unload();
    bundles_.erase(it);
    return true;
}

// Gives -1 for a missing name; an index found holds only until pending_ changes.
int CAudioClipStore::IndexOfPending(std::string_view name) const {
    auto it = std::find_if(pending_.begin(), pending_.end(), [&](const TClipRequest& r) { return r.name == name; });
    return it == pending_.end() ? -1 : static_cast<int>(it - pending_.begin());
}

int CAudioClipStore::IndexOfUse(std::string_view name) const {
    auto it = std::find_if(uses_.begin(), uses_.end(), [&](const TClipRequest& r) { return r.name == name; });
    return it == uses_.end() ? -1 : static_cast<int>(it - uses_.begin());
}

// Returns a copy, so the result outlives a later Remove; a name that is not pending gives a
// default-made request.
TClipRequest CAudioClipStore::FindPending(std::string_view name) const {
    const int index = IndexOfPending(name);
    return index < 0 ? TClipRequest{} : pending_[static_cast<std::size_t>(index)];
}
