#pragma once
// Shows tips: short texts that rise over the screen and vanish by
// themselves. Queued tips run one at a time in request order (a text already
// waiting or showing is not queued again); amount tips start at once and run
// side by side.

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/objects/MonoBehaviour.h"

class CTipItem;

class CTipManager : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CTipManager, engine::MonoBehaviour)
public:
    static constexpr std::string_view kObjectName = "Tips";
    static constexpr std::string_view kTipPrefab = "Tip";
    static constexpr float kTipDepth = -80.0f;
    static constexpr std::string_view kAmountSign = "+";
    static constexpr std::string_view kAmountSuffix = "";

    CTipManager() = default;
    CTipManager(const CTipManager& other);

    void ShowTip(std::string_view text, bool holdDuringBattle);
    void ShowPlainTip(std::string_view text) { ShowTip(text, false); }
    void ShowTipById(std::int32_t textId);
    void ShowAmountTip(std::int32_t amount, int pivot, std::string_view name, int fontChoice,
                       const engine::Vector3& position, const engine::Vector3& scale);
    void ShowAmountTip(std::int32_t amount, int pivot, std::string_view name, const engine::Vector3& position,
                       const engine::Vector3& scale) {
        ShowAmountTip(amount, pivot, name, 0, position, scale);
    }

    // The queued tips (the head runs) and the running amount tips.
    const std::vector<engine::Ref<CTipItem>>& GetQueue() const noexcept { return queue_; }
    const std::vector<engine::Ref<CTipItem>>& GetAmountTips() const noexcept { return amountTips_; }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    CTipItem* MakeItem();
    void TickItems();
    void AdvanceLists();
    static void RemoveAndDestroy(std::vector<engine::Ref<CTipItem>>& list, std::size_t index);

    std::vector<engine::Ref<CTipItem>> queue_;
    std::vector<engine::Ref<CTipItem>> amountTips_;
};
