#pragma once
// One row of the progress list page: an entry's item, its latest text and
// whether it has been seen. Only what the progress controller hands it is
// kept so far; the row's widgets come with the progress list window.
// joins: CProgressEntryRow

#include <cstdint>
#include <string>

#include "engine/objects/MonoBehaviour.h"

class CProgressEntryRow : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CProgressEntryRow, engine::MonoBehaviour)
  public:
    // The entry the row shows, by its position in the controller's list.
    std::int32_t entryIndex = -1;

    void Set(std::uint16_t itemId, std::string latestText, bool seen);
    std::uint16_t GetItemId() const noexcept { return itemId_; }
    const std::string& GetText() const noexcept { return text_; }
    bool IsSeen() const noexcept { return seen_; }

  private:
    std::uint16_t itemId_ = 0;
    std::string text_;
    bool seen_ = false;
};
