#pragma once
// The hub's module 46 panel, as far as the module 46 switches reach it: the
// third switch of the message, kept for the panel.
// joins: CModule46Panel (the panel's own view and its creation by the hub)

#include "engine/objects/MonoBehaviour.h"

class CModule46Panel : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CModule46Panel, engine::MonoBehaviour)
  public:
    void SetModule46Flag(bool on) noexcept { flag_ = on; }
    bool GetModule46Flag() const noexcept { return flag_; }

  protected:
    void Awake() override;

  private:
    bool flag_ = false;
};
