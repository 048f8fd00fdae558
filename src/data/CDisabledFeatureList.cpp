#include "data/CDisabledFeatureList.h"

#include "core/CScreenLogger.h"
#include "data/CTextManager.h"
#include "net/CPacketReader.h"

bool CDisabledFeatureList::Contains(std::int16_t id) const { return listed_.contains(id); }

void CDisabledFeatureList::SetIds(std::vector<std::int16_t> ids) {
    ids_ = std::move(ids);
    listed_ = std::unordered_set<std::int16_t>(ids_.begin(), ids_.end());
}

void CDisabledFeatureList::HandleMessage(std::string_view message) {
    Clear();
    try {
        CPacketReader in(message);
        const std::int32_t count = in.ReadInt32();
        // Each id is read where it stands, so a count larger than the
        // message ends at its last byte instead of allocating for it.
        for (std::int32_t i = 0; i < count; ++i) {
            const auto id = static_cast<std::int16_t>(in.ReadUInt16());
            if (listed_.insert(id).second) ids_.push_back(id);
        }
    } catch (const std::exception& e) {
        CScreenLogger::LogException("CDisabledFeatureList", e);
    }
}

bool CDisabledFeatureList::IsAllowed(std::uint16_t id) const {
    if (!Contains(static_cast<std::int16_t>(id))) return true;
    // The message UI's plain tip (CTipManager.ShowPlainTip) shows the notice
    // once it exists; until then the notice goes to the log.
    CScreenLogger::Log(CTextManager::GetText(kRefusedTextId));
    return false;
}

bool CDisabledFeatureList::IsEventAllowed(std::int32_t eventKind, std::uint16_t parameter) const {
    if (eventKind != kFeatureEventKind) return true;
    return parameter == 0 || !Contains(static_cast<std::int16_t>(parameter));
}
