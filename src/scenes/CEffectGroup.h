#pragma once
// The component on the root object of one placed effect group: builds one
// mover per element of its row, starts them together, ticks them for the
// table and drops the ended ones; once none is left it reports finished and
// the table destroys its root.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/objects/MonoBehaviour.h"
#include "scenes/TEffectRow.h"

class CEffectMover;

class CEffectGroup : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CEffectGroup, engine::MonoBehaviour)
public:
    // Effect prefabs are found under this path.
    static constexpr std::string_view kPrefabPrefix = "Effect_";
    static constexpr std::string_view kNoPrefabBefore = "effect group \"";
    static constexpr std::string_view kNoPrefabAfter = "\": an element has no prefab name and is skipped";

    const std::string& GetKey() const noexcept { return key_; }
    void SetKey(std::string key) { key_ = std::move(key); }
    const std::string& GetTitle() const noexcept { return title_; }
    void SetTitle(std::string title) { title_ = std::move(title); }
    bool IsFinished() const noexcept { return finished_; }

    void Build(const TEffectRow& row, int mirror, const engine::Vector3& position);
    void Start() override;
    void Tick();
    // Removes the ended movers (every mover when forced); the number left.
    int Cleanup(bool force);
    void ForceCleanup() { Cleanup(true); }

    std::size_t MoverCount() const noexcept { return movers_.size(); }
    CEffectMover* GetMover(std::size_t index) const;

private:
    engine::GameObject* MakeElementObject(const TEffectElement& element, const engine::Vector3& position);

    std::string key_;
    std::string title_;
    std::vector<engine::Ref<CEffectMover>> movers_;
    bool finished_ = false;
    bool started_ = false;
};
