#pragma once
// The hub's layer of named labels over the scene. So far it only keeps what
// it was asked to show and hide; no label is made yet.
// joins: CHudLabel

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/objects/MonoBehaviour.h"

class CHudLabel : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CHudLabel, engine::MonoBehaviour)
public:
    struct TLabel {
        std::string name;
        std::int32_t x = 0;
        std::int32_t y = 0;
        std::int32_t value = 0;
        std::string text;
    };
    void ShowLabel(std::string_view name, std::int32_t x, std::int32_t y, std::int32_t value, std::string_view text);
    void HideLabels(std::string_view name, bool flag);
    const std::vector<TLabel>& GetRequestedLabels() const noexcept { return labels_; }
    const std::vector<std::string>& GetHiddenNames() const noexcept { return hidden_; }

protected:
    // Fills the hub's slot when it sits on the hub's object.
    void Awake() override;

private:
    std::vector<TLabel> labels_;
    std::vector<std::string> hidden_;
};
