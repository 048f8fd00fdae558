/*
 * Spawns child objects that each play one frame animation, and runs a real-time cool-down once
 * they are handed back. SpawnEffect does not start the play itself: it queues it in pending_ and
 * wakes Update, which starts it as soon as the relay has its sprite. ReleaseEffect then drops the
 * object with its entry in effects_ and restarts the cool-down that IsCoolingDown tests.
 */
#include "battle/CKeyInputPanel.h"

#include "core/AppGlobals.h"
#include "core/CManagerHub.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Time.h"
#include "engine/objects/Transform.h"
#include "toolkit/UIAtlas.h"
#include "toolkit/UISprite.h"

ENGINE_REGISTER(CKeyInputPanel);

void CKeyInputPanel::Awake() {
    // Only a panel on the hub's own object enters itself in the hub's slot.
    if (CManagerHub* hub = AppGlobals::GetHub(); hub && hub->gameObject() == gameObject())
        hub->SetSlot(CManagerHub::ESlot::KeyInputPanel, this);
}

engine::GameObject* CKeyInputPanel::SpawnEffect(std::shared_ptr<UIAtlas> atlas, std::string_view prefix,
                                                bool keepVisible, int framesPerSecond,
                                                CSpriteAnimRelay::TCallback callback, std::string_view text) {
    auto* go = engine::GameObject::Create(std::string(kEffectPrefix) + std::string(text));
    go->transform()->SetParent(transform(), false);
    auto* sprite = go->AddComponent<UISprite>();
    sprite->set_atlas(std::move(atlas));
    auto* relay = go->AddComponent<CSpriteAnimRelay>();
    effects_.push_back({std::string(text), engine::Ref<engine::GameObject>(go)});
    pending_.push_back({engine::Ref<CSpriteAnimRelay>(relay), std::string(prefix), keepVisible, framesPerSecond,
                        std::move(callback), std::string(text)});
    WakeUpdate();
    return go;
}

void CKeyInputPanel::Update() {
    // Nothing waits for its start: the Update sleeps until the next spawn.
    if (pending_.empty()) {
        SleepUpdate(engine::kWakeNone);
        return;
    }
    // Plays started here may end and hand their object back at once.
    std::vector<TPendingPlay> ready;
    // An entry whose relay is gone is dropped unplayed, and one whose relay has no sprite yet
    // waits for a later frame. Ready ones leave pending_ before they play, so a callback that
    // spawns another effect cannot change the list while it is walked.
    std::erase_if(pending_, [&](TPendingPlay& p) {
        if (!p.relay) return true;
        if (!p.relay->GetSprite()) return false;
        ready.push_back(std::move(p));
        return true;
    });
    for (TPendingPlay& p : ready)
        if (p.relay) p.relay->Play(p.prefix, p.keepVisible, p.framesPerSecond, std::move(p.callback), p.text);
}

void CKeyInputPanel::ReleaseEffect(std::string_view text, engine::GameObject* object) {
    (void)text;  // entries are matched by their object
    for (auto it = effects_.rbegin(); it != effects_.rend(); ++it) {
        if (it->object.get() != object) continue;
        if (object) {
            object->SetActive(false);
            engine::Object::Destroy(object);
        }
        // The base() of a reverse iterator stands one element further on, so the step with next
        // makes erase hit the matched entry.
        effects_.erase(std::next(it).base());
        break;
    }
    coolDownUntil_ = engine::Time::realtimeSinceStartup() + kCoolDownSeconds;
}

bool CKeyInputPanel::IsCoolingDown() const { return engine::Time::realtimeSinceStartup() < coolDownUntil_; }
