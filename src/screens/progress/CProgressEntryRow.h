#pragma once
// One active progress record on the progress list's entry page: the item,
// the record's status text, a status sprite by read state and a marker
// while something is unread.

#include <cstdint>
#include <string>
#include <string_view>

#include "screens/progress/CListRowBase.h"

class UILabel;
class UISprite;
namespace engine {
class GameObject;
}

class CProgressEntryRow : public CListRowBase {
    ENGINE_COMPONENT(CProgressEntryRow, CListRowBase)
public:
    static constexpr std::string_view kNameLabel = "Name";
    static constexpr std::string_view kStatusLabel = "Text";
    static constexpr std::string_view kStatusSprite = "StatusSprite";
    static constexpr std::string_view kNewMarker = "NewMarker";
    static constexpr std::string_view kUnreadSprite = "progress_unread";
    static constexpr std::string_view kReadSprite = "progress_read";

    // The shown record's index in the progress controller's list; written
    // by the controller when it fills the row.
    std::int32_t entryIndex = -1;

    void Init();
    void Fill(std::uint16_t itemId, const std::string& statusText, bool seen);
    // The item last shown (0 for none); the table row itself is not kept, a
    // table reload replaces it.
    std::uint16_t GetItemId() const noexcept { return itemId_; }
    UILabel* GetStatusLabel() const { return statusLabel_.get(); }

private:
    engine::Ref<UILabel> nameLabel_;
    engine::Ref<UILabel> statusLabel_;
    engine::Ref<UISprite> statusSprite_;
    engine::Ref<engine::GameObject> newMarker_;
    std::uint16_t itemId_ = 0;
};
