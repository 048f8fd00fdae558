#pragma once
// Shows the models events name. So far it only keeps what it was asked;
// no model is loaded or shown yet.
// joins: CModelViewer

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/objects/MonoBehaviour.h"

class TEventContent;

class CModelViewer : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CModelViewer, engine::MonoBehaviour)
public:
    void ShowModel(const TEventContent& record);
    void RemoveModel(std::string_view text);
    const std::vector<std::int32_t>& GetShownEvents() const noexcept { return shown_; }
    const std::vector<std::string>& GetRemovedTexts() const noexcept { return removed_; }

protected:
    // Fills the hub's slot when it sits on the hub's object.
    void Awake() override;

private:
    std::vector<std::int32_t> shown_;
    std::vector<std::string> removed_;
};
