#include "screens/developer/CCommandPanel.h"

#include <charconv>
#include <limits>

#include "core/AppGlobals.h"
#include "core/CMainController.h"
#include "services/CStringUtil.h"

ENGINE_REGISTER(CCommandPanel);

CCommandPanel* CCommandPanel::Find() {
    if (AppGlobals::DebugFlag == 0) return nullptr;
    CMainController* mc = AppGlobals::GetMainController();
    return mc ? mc->GetComponent<CCommandPanel>() : nullptr;
}

std::uint8_t CCommandPanel::GetValueByte() const {
    const std::string_view text = CStringUtil::Trim(valueText);
    long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error == std::errc::result_out_of_range)
        value = !text.empty() && text.front() == '-' ? std::numeric_limits<long long>::min()
                                                     : std::numeric_limits<long long>::max();
    else if (error != std::errc() || end != text.data() + text.size())
        return 0;
    if (value <= 0) return 0;
    if (value >= 256) return 255;
    return static_cast<std::uint8_t>(value);
}
