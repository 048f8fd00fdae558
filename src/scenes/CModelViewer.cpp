/*
 * Plays animation clips on scene objects named by events, with one entry per object name in
 * Entries. ShowModel splits the target text, and Play fills the entry and calls Attach; when the
 * object is not found, its name waits in PendingNames and Update tries again. Update also counts
 * repeats down, reports the event's token after the last play stops and drops entries that are no
 * longer busy. IsAnyBusy clears the busy flag of ended entries, so it and Update work as a pair,
 * while StopModel ends an entry early.
 */
#include "scenes/CModelViewer.h"

#include <algorithm>

#include <fmt/format.h>

#include "assets/CBundleCache.h"
#include "assets/sound/CSoundManager.h"
#include "core/AppGlobals.h"
#include "core/CLoadingController.h"
#include "core/CManagerHub.h"
#include "core/CScreenLogger.h"
#include "engine/io/Resources.h"
#include "engine/media/Animation.h"
#include "engine/media/AnimationClip.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "events/TEventContent.h"
#include "scenes/CNamedObjectRegistry.h"
#include "scenes/CSceneTokens.h"
#include "services/CCommonUtil.h"
#include "ui/CWindowHost.h"

ENGINE_REGISTER(CModelViewer);

namespace {

// What the viewer reads of an event: the target text, the token, the repeat
// count, the clip name and the sound text.
const std::string& TargetText(const TEventContent& e) { return e.Text1; }
std::int32_t Token(const TEventContent& e) { return e.Next1; }
// Narrowed to 16 bits, so only values from -32768 to 32767 keep their meaning.
std::int16_t RepeatCount(const TEventContent& e) { return static_cast<std::int16_t>(e.ParamA); }
const std::string& ClipName(const TEventContent& e) { return e.Text2; }
const std::string& SoundText(const TEventContent& e) { return e.Text3; }

// Cuts at the same point as ShowModel, so StopModel looks up the key that Play stored. Without a
// separator find gives npos, which min reduces to the length, and the whole text is the name.
std::string NameOf(std::string_view target) {
    return std::string(target.substr(0, std::min(target.find(CModelViewer::kSeparator), target.size())));
}

}  // namespace

void CModelEntry::SetBusy(bool busy) {
    busy_ = busy;
    if (!busy) RestorePose();
}

// Puts back the local pose that Attach saved; without a live target it does nothing.
void CModelEntry::RestorePose() {
    engine::GameObject* target = Target.get();
    if (!target) return;
    engine::Transform* t = target->transform();
    t->set_localPosition(SavedPosition);
    t->set_localRotation(SavedRotation);
    t->set_localScale(SavedScale);
}

void CModelViewer::Awake() {
    CManagerHub* hub = AppGlobals::GetHub();
    if (!hub || hub->gameObject() != gameObject()) return;
    hub->SetSlot(CManagerHub::ESlot::ModelViewer, this);
    // Asking this veto is not passive: IsAnyBusy also frees entries whose clips have ended.
    hub->AddUIVeto(this, [this] { return IsAnyBusy(); });
}

CModelEntry* CModelViewer::GetEntry(std::string_view name) {
    // The entry may be changed through the pointer: the update looks again.
    WakeUpdate();
    auto found = Entries.find(name);
    return found == Entries.end() ? nullptr : found->second.get();
}

// Returns -1 when the name selects an area or a named object, otherwise 1. Play runs after either
// branch, and a target that is still awaited does not change the result.
std::int32_t CModelViewer::ShowModel(const TEventContent& event) {
    const std::string& target = TargetText(event);
    const std::size_t cut = std::min(target.find(kSeparator), target.size());
    const std::string name = target.substr(0, cut);
    const std::string childPath = cut < target.size() ? target.substr(cut + kSeparator.size()) : std::string();
    std::int32_t result = 1;
    CManagerHub* hub = AppGlobals::GetHub();
    if (name.find(kAreaMarker) != std::string::npos) {
        if (AppGlobals::GetUIManager() && hub) {
            if (CLoadingController* loading = hub->GetLoadingController()) loading->GoTo(name);
            hub->RefreshGameState();
            hub->ResetStatusDisplays();
        }
        result = -1;
    } else if (name.find(kNamedObjectMarker) != std::string::npos) {
        TEventContent named = event;
        named.Text1 = name;
        // The event's second text is the clip name here and the named
        // object's frame text there; one that is no frame text is logged,
        // and the clip still plays.
        try {
            if (CNamedObjectRegistry* registry = CNamedObjectRegistry::Find()) {
                if (registry->Contains(name)) registry->Update(named, kNamedObjectMode, true);
                else registry->Add(named, kNamedObjectMode, true);
            }
        } catch (const std::exception& e) {
            CScreenLogger::LogException(this, e);
        }
        if (hub) hub->ResetStatusDisplays();
        result = -1;
    }
    Play(name, childPath, ClipName(event), event);
    return result;
}

engine::GameObject* CModelViewer::Play(std::string_view name, std::string_view childPath, std::string_view clipName,
                                       const TEventContent& event) {
    WakeUpdate();
    auto found = Entries.find(name);
    // An entry of the same name is reused and overwritten, not doubled.
    if (found == Entries.end()) found = Entries.emplace(std::string(name), std::make_unique<CModelEntry>()).first;
    CModelEntry& entry = *found->second;
    entry.ObjectName = std::string(name);
    entry.ChildPath = std::string(childPath);
    entry.Clip = LoadClip(clipName);
    entry.AddedAnimation = false;
    entry.RepeatCount = RepeatCount(event);
    entry.Sound = CSoundManager::ParseSoundSpec(SoundText(event));
    entry.EventToken = Token(event);
    return Attach(entry);
}

// Looks in the resources first, then in the bundle cache. An empty, refused or unfound name gives
// null, and BindClip then leaves the animation without a clip.
std::shared_ptr<engine::AnimationClip> CModelViewer::LoadClip(std::string_view name) {
    if (name.empty()) return nullptr;
    // The clip name comes from the server's event and is appended to a
    // resources folder: only a plain asset name is loaded.
    if (!AppGlobals::IsSafeBundleName(name)) {
        CScreenLogger::LogWarning(fmt::format("animation clip name refused: {:?}", std::string(name)));
        return nullptr;
    }
    if (auto clip = engine::Resources::Load<engine::AnimationClip>(fmt::format("{}{}", kClipFolder, name)))
        return clip;
    if (CBundleCache* cache = CBundleCache::Get()) return cache->LoadTyped<engine::AnimationClip>(name, 2);
    return nullptr;
}

engine::GameObject* CModelViewer::Attach(CModelEntry& entry) {
    CWindowHost* host = AppGlobals::GetWindowHost();
    engine::GameObject* target = host ? host->FindChildObject(entry.ObjectName) : nullptr;
    if (!target) {
        // Update calls Attach again for names already waiting; without this check each failed try
        // would lengthen the list it is walking.
        if (std::find(PendingNames.begin(), PendingNames.end(), entry.ObjectName) == PendingNames.end())
            PendingNames.push_back(entry.ObjectName);
        return nullptr;
    }
    entry.Target = target;
    engine::Transform* t = target->transform();
    // Saved before the clip starts, as this is the pose RestorePose returns to. It is the target's
    // own pose, also when a child carries the animation.
    entry.SavedPosition = t->localPosition();
    entry.SavedRotation = t->localRotation();
    entry.SavedScale = t->localScale();
    // A child path that is not found falls back to the target itself.
    engine::GameObject* carrier = target;
    if (!entry.ChildPath.empty())
        if (engine::Transform* child = t->Find(entry.ChildPath)) carrier = child->gameObject();
    engine::Animation* anim = carrier->GetComponent<engine::Animation>();
    if (!anim) {
        anim = carrier->AddComponent<engine::Animation>();
        // Marks the component as the viewer's own: StopModel destroys only such a component, and
        // IsAnyBusy passes over entries without the mark.
        entry.AddedAnimation = true;
    }
    entry.Anim = anim;
    BindClip(entry);
    Start(entry);
    return target;
}

void CModelViewer::BindClip(CModelEntry& entry) {
    engine::Animation* anim = entry.Anim.get();
    if (!anim) return;
    if (engine::AnimationClip* current = anim->clip()) anim->RemoveClip(current);
    anim->set_clip(entry.Clip);
    if (!entry.Clip) return;
    // Counted repeats use Once, so that the clip stops and Update can start it again; only
    // LoopMarker lets it loop by itself.
    entry.Clip->set_wrapMode(entry.RepeatCount == LoopMarker ? engine::WrapMode::Loop : engine::WrapMode::Once);
    anim->AddClip(entry.Clip, entry.Clip->name());
}

void CModelViewer::Start(CModelEntry& entry) {
    if (engine::Animation* anim = entry.Anim.get(); anim && !anim->isPlaying()) anim->Play();
    if (!entry.Sound.name.empty()) {
        if (CSoundManager* sound = CSoundManager::Get()) sound->Play(entry.Sound);
        // Cleared after the first start, so repeats started by Update are silent.
        entry.Sound = TSoundSpec{};
    }
}

void CModelViewer::Update() {
    for (std::size_t i = 0; i < PendingNames.size();) {
        CModelEntry* entry = GetEntry(PendingNames[i]);
        // A name goes when its target was found or when its entry is gone, as after StopModel. The
        // index then stays, because the next name moves into the slot.
        if (!entry || Attach(*entry)) PendingNames.erase(PendingNames.begin() + static_cast<std::ptrdiff_t>(i));
        else ++i;
    }
    for (auto& [name, entry] : Entries) {
        engine::Animation* anim = entry->Anim.get();
        if (!anim || anim->isPlaying()) continue;
        if (entry->RepeatCount == LoopMarker) continue;
        // Repeats are extra plays: a count of 2 gives three in all, one from Attach and two from
        // here, and the token is reported at the stop after those.
        if (entry->RepeatCount > 0) {
            --entry->RepeatCount;
            Start(*entry);
        } else if (entry->EventToken > 0) {
            const std::int32_t token = entry->EventToken;
            // Zeroed before the report, so that a token goes out once.
            entry->EventToken = 0;
            CSceneTokens::Report(token);
        }
    }
    // Done after the loop, because erasing inside it would break its iteration, and because the
    // loop can still report the token of an entry that IsAnyBusy has freed.
    std::erase_if(Entries, [](const auto& item) { return !item.second->GetBusy(); });
    // Sleeps while no target is awaited and no entry has a play or a report
    // left for when its clip stops; a play, a lookup of an entry and an entry
    // freed by IsAnyBusy wake it.
    const bool inert = std::all_of(Entries.begin(), Entries.end(), [](const auto& item) {
        const CModelEntry& entry = *item.second;
        return !entry.Anim || entry.RepeatCount == LoopMarker || (entry.RepeatCount <= 0 && entry.EventToken <= 0);
    });
    if (PendingNames.empty() && inert) SleepUpdate(engine::kWakeNone);
}

// An entry with no repeats left and a stopped clip is freed here. The first one still busy ends
// the search, so entries behind it wait for a later call.
bool CModelViewer::IsAnyBusy() {
    for (auto& [name, entry] : Entries) {
        engine::Animation* anim = entry->Anim.get();
        if (!anim || !entry->AddedAnimation) continue;
        if (entry->RepeatCount == 0 && !anim->isPlaying()) entry->SetBusy(false);
        if (!entry->GetBusy()) {
            entry->RestorePose();
            WakeUpdate();  // the update drops it
        } else {
            return true;
        }
    }
    return false;
}

// Ends the entry without reporting its token and switches off the object that carries the
// animation, which may be the child. A name still in PendingNames is dropped by Update, which
// finds no entry for it.
void CModelViewer::StopModel(std::string_view targetText) {
    try {
        const std::string name = NameOf(targetText);
        auto found = Entries.find(name);
        if (found == Entries.end()) return;
        CModelEntry& entry = *found->second;
        if (entry.ObjectName == name) {
            if (engine::Animation* anim = entry.Anim.get()) {
                if (anim->isPlaying()) anim->Stop();
                anim->gameObject()->SetActive(false);
                if (entry.AddedAnimation) CCommonUtil::DestroyObject(anim, false);
            }
            entry.RestorePose();
        }
        // Comes last, because entry refers to the object this destroys.
        Entries.erase(found);
    } catch (const std::exception&) {
        // Stopping is best effort: a failure leaves nothing to report.
    }
}
