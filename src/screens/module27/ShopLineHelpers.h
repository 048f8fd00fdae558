#pragma once
// What the goods shop's list lines share: the local player, tips, the
// module 27 window's root as the questions' anchor, a widget lookup under a
// line and the item information of an item id.

#include <cstdint>
#include <string_view>

#include "engine/objects/Errors.h"
#include "services/CCommonUtil.h"

class CConfirmDialog;
class CPlayerInfo;
namespace engine {
class GameObject;
}

namespace shop_lines {

// Throws NullReferenceError without the local player record.
const CPlayerInfo& Player(std::string_view who);
void Tip(std::string_view text);
void TipWithLevel(std::int32_t textId, std::int32_t level);
// Throws NullReferenceError without the hub or its confirm dialog.
CConfirmDialog& Dialog(std::string_view who);
// The module 27 window's root; none without it.
engine::GameObject* WindowRoot();
// The item information window for the item; nothing without its row.
void ShowItemInfo(std::uint16_t itemId);
// The component T of the line's child `name` (found with Transform.Find first).
template <class T>
T* LineWidget(engine::GameObject* view, std::string_view name) {
    return CCommonUtil::FindChild(view, name) ? CCommonUtil::FindChildComponent<T>(view, name) : nullptr;
}

}  // namespace shop_lines
