/*
 * Runs the movers of one effect group from creation to removal. Build makes an object and a mover
 * for the row's elements, Start activates and arms them, and Tick passes each step on to them.
 * Cleanup removes ended movers and sets the finished flag once none remain. Exceptions in these
 * four are logged here and do not reach the caller.
 */
#include "scenes/CEffectGroup.h"

#include <fmt/format.h>

#include "battle/CBattleController.h"
#include "core/AppGlobals.h"
#include "core/CManagerHub.h"
#include "core/CScreenLogger.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "scenes/CEffectMover.h"
#include "services/CCommonUtil.h"
#include "services/TSpawnOptions.h"
#include "toolkit/UISprite.h"

ENGINE_REGISTER(CEffectGroup);

namespace {

bool InBattle() {
    CManagerHub* hub = AppGlobals::GetHub();
    return hub && hub->GetBattleController();
}

}  // namespace

// Null for an index past the end, or when the mover behind the reference is gone.
CEffectMover* CEffectGroup::GetMover(std::size_t index) const {
    return index < movers_.size() ? movers_[index].get() : nullptr;
}

// Outside a battle the element is a bare object the mover dresses itself; in
// a battle it is the element's prefab, shown only once its mover begins.
engine::GameObject* CEffectGroup::MakeElementObject(const TEffectElement& element, const engine::Vector3& position) {
    if (!InBattle()) return engine::GameObject::Create();
    if (element.prefabName.empty()) {
        CScreenLogger::LogWarning(fmt::format("{}{}{}", kNoPrefabBefore, key_, kNoPrefabAfter));
        return nullptr;
    }
    // Prefab names come from a downloaded table: only plain names are loaded.
    if (!AppGlobals::IsSafeBundleName(element.prefabName)) return nullptr;
    TSpawnOptions options;
    options.Init(true, 2, position.z, 0, 1);
    engine::GameObject* object =
        AppGlobals::InstantiateUI(std::string(kPrefabPrefix) + element.prefabName, 0, options, false);
    if (object)
        if (UISprite* sprite = object->GetComponent<UISprite>()) sprite->set_alpha(0.0f);
    return object;
}

void CEffectGroup::Build(const TEffectRow& row, int mirror, const engine::Vector3& position) {
    try {
        key_ = row.key;
        title_ = row.title;
        for (const TEffectElement& element : row.elements) {
            engine::GameObject* object = MakeElementObject(element, position);
            // A skipped element leaves no gap, so mover indexes can differ from element indexes in
            // the row.
            if (!object) continue;
            CEffectMover* mover = object->AddComponent<CEffectMover>();
            if (!mover) continue;
            // Stored before Configure, so a mover whose setup throws is still in the list for
            // Cleanup to remove.
            movers_.emplace_back(mover);
            engine::Vector3 start{0.0f, 0.0f, element.position.z};
            // With a position mode, half the element's offset is added to the group's position,
            // and mirroring flips x only. Position x 100 and offset x 40 give 120, or 80 when
            // mirrored. In mode 0 the start keeps just the element's own z.
            if (row.positionMode != 0) {
                const float dx = element.offset.x * 0.5f;
                start = engine::Vector3{mirror != 0 ? position.x - dx : position.x + dx,
                                        position.y + element.offset.y * 0.5f, position.z};
            }
            mover->Configure(element, transform(), mirror != 0, start);
        }
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

void CEffectGroup::Start() {
    // The table starts the group as it places it; the engine's own start
    // message that follows must not rewind the movers.
    if (started_) return;
    started_ = true;
    try {
        for (const engine::Ref<CEffectMover>& ref : movers_) {
            CEffectMover* mover = ref.get();
            if (!mover || mover->IsFinished()) continue;
            mover->gameObject()->SetActive(true);
            mover->ResetCounters();
            mover->Arm(false);
        }
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

void CEffectGroup::Tick() {
    try {
        // The size is read again on each pass, so a list that changes during a mover's tick does
        // not break the loop.
        for (std::size_t i = 0; i < movers_.size(); ++i)
            if (CEffectMover* mover = movers_[i].get()) mover->Tick();
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

int CEffectGroup::Cleanup(bool force) {
    try {
        // Goes backwards so that an erase shifts only entries already visited: removing index 1 of
        // three moves index 2 down, and index 0 is still next.
        for (std::size_t i = movers_.size(); i-- > 0;) {
            CEffectMover* mover = movers_[i].get();
            engine::GameObject* object = mover ? mover->gameObject() : nullptr;
            const bool objectLive = object && !object->IsDestroyed();
            // Unless forced, an unfinished mover stays, except when its live object is inactive in
            // the hierarchy; then it is removed like a finished one.
            if (!force && mover && !mover->IsFinished() && (!objectLive || object->activeInHierarchy())) continue;
            movers_.erase(movers_.begin() + static_cast<std::ptrdiff_t>(i));
            if (!mover) continue;
            // A live object is destroyed whole, taking its mover along; otherwise only the mover
            // itself is left to destroy.
            if (objectLive) AppGlobals::DestroyUIObject(object, true);
            else CCommonUtil::DestroyObject(mover);
        }
        // Also true for a group that never got a mover, so an empty group finishes at its first
        // cleanup.
        if (movers_.empty()) finished_ = true;
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
    return static_cast<int>(movers_.size());
}
