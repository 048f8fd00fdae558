#pragma once
// The hub's controller of the module 19 feature; it keeps the per-account
// settings on its own object as its data object.

// joins: CModule19Controller

#include "engine/objects/MonoBehaviour.h"

class CAccountSettings;

class CModule19Controller : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CModule19Controller, engine::MonoBehaviour)
public:
    CAccountSettings* GetData() const;

protected:
    void Awake() override;

private:
    engine::Ref<CAccountSettings> data_;
};
