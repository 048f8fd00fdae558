#pragma once
// The module 17 receiver: the module 3 commands 26 and 27 of the module 17
// feature, a record list and a trigger for its screens. So far its own
// record state, which the module 17 presenter reads and resets.
// joins: CModule17Receiver

#include <memory>

#include "engine/objects/MonoBehaviour.h"
#include "features/module17/CModule17State.h"

class CModule17Receiver : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CModule17Receiver, engine::MonoBehaviour)
public:
    // The main controller's; none without them.
    static CModule17Receiver* Find();

    // The receiver's record state, made on first use.
    CModule17State& GetRecord();
    // Its state exists and is complete.
    bool IsRecordState3() const noexcept {
        return record_ && record_->GetPhase() == CModule17State::kPhaseComplete;
    }

protected:
    void Awake() override;

private:
    std::unique_ptr<CModule17State> record_;
};
