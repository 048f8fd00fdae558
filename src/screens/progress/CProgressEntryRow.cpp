#include "screens/progress/CProgressEntryRow.h"

ENGINE_REGISTER(CProgressEntryRow);

void CProgressEntryRow::Set(std::uint16_t itemId, std::string latestText, bool seen) {
    itemId_ = itemId;
    text_ = std::move(latestText);
    seen_ = seen;
    // joins: CProgressEntryRow (the text label, the item and the seen sprite)
}
