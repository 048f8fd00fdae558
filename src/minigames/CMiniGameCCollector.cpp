/*
 * Scores a touched item against the name table and passes it on to the shared game state.
 */
#include "minigames/CMiniGameCCollector.h"

#include <algorithm>

#include "engine/objects/ClassInfo.h"
#include "engine/objects/GameObject.h"
#include "engine/physics/Collision.h"

ENGINE_REGISTER(CMiniGameCCollector);

void CMiniGameCCollector::OnCollisionEnter(const engine::Collision& collision) { Catch(collision.gameObject()); }

void CMiniGameCCollector::Catch(engine::GameObject* other) {
    const engine::Ref<engine::GameObject> item(other);
    for (std::size_t i = 0; i < CMiniGameC::kItemNames.size(); ++i) {
        // Tested on each pass because the loop runs on after a match, and CollectItem may have
        // ended the object that other->name() would read.
        if (!item) return;
        if (other->name() != CMiniGameC::kItemNames[i]) continue;
        hit_ = 1;
        CMiniGameC::Score = std::clamp(CMiniGameC::Score + CMiniGameC::kItemScores[i], 0, 999);
        lastItem_ = TFallingItem{engine::Ref<engine::GameObject>(other), CMiniGameC::kItemScores[i]};
        CMiniGameC::CollectItem(lastItem_);
    }
}
