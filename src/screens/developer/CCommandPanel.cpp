#include "screens/developer/CCommandPanel.h"

#include <charconv>
#include <limits>

#include "core/AppGlobals.h"
#include "core/CMainController.h"
#include "engine/objects/Errors.h"
#include "net/CNetConnection.h"
#include "net/CPacketCodec.h"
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

void CCommandPanel::SendCmd11(std::uint8_t sub, std::uint32_t a, std::uint32_t b) {
    CNetConnection* connection = AppGlobals::GetConnection();
    if (!connection) throw engine::NullReferenceError("command panel: no connection to send on");
    std::string request{static_cast<char>(1), static_cast<char>(11), static_cast<char>(sub)};
    CPacketCodec::AppendUInt32(request, a);
    CPacketCodec::AppendUInt32(request, b);
    connection->SendPacketDefault(request);
}

void CCommandPanel::SendCmd11IfEnabled(std::uint8_t sub, std::uint32_t a, std::uint32_t b) {
    if (AppGlobals::ShowIdsFlag != 0) SendCmd11(sub, a, b);
}
