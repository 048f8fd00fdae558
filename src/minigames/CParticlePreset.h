#pragma once
// The weather holder's particle effect with its three fixed presets: an
// event record shows it with the preset of its key, or hides it.

#include "minigames/CParticlePresetBase.h"

class TEventContent;

class CParticlePreset : public CParticlePresetBase {
    ENGINE_COMPONENT(CParticlePreset, CParticlePresetBase)
public:
    // The event engine's remove verb hides the holder; any other verb shows it.
    static constexpr std::string_view kRemoveVerb = "off";

    void Apply(const TEventContent& record);

protected:
    void Awake() override;
};
