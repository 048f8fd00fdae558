/*
 * Converts the text speed to a level and exchanges it with the device preferences.
 */
#include "scenes/CTextSpeedSetting.h"

#include <cmath>

#include "core/CMainController.h"
#include "engine/platform/PlayerPrefs.h"

ENGINE_REGISTER(CTextSpeedSetting);

void CTextSpeedSetting::Awake() { CMainController::RegisterPart(CMainController::EPart::TextSpeedSetting, this); }

std::int32_t CTextSpeedSetting::GetLevel() const noexcept {
    const auto level = static_cast<std::int32_t>(std::floor(textSpeed_ * 10.0f));
    // A speed of 0.05 gives floor(0.5) = 0, hence level 1; 0.5 gives 5.
    return level == 0 ? 1 : level;
}

void CTextSpeedSetting::Load() {
    // Without a saved key the current speed stays.
    if (engine::PlayerPrefs::HasKey(kPrefsKey)) textSpeed_ = engine::PlayerPrefs::GetFloat(kPrefsKey, textSpeed_);
}

void CTextSpeedSetting::Save() const {
    engine::PlayerPrefs::SetFloat(kPrefsKey, textSpeed_);
    engine::PlayerPrefs::Save();
}
