#pragma once
// What the goods shop's list lines share: the local player, tips, the
// module 27 window's root as the questions' anchor, a widget lookup under a
// line and the item information of an item id.

#include <cstdint>
#include <exception>
#include <functional>
#include <string_view>

#include "core/CScreenLogger.h"
#include "engine/objects/Errors.h"
#include "engine/objects/Object.h"
#include "services/CCommonUtil.h"

class CConfirmDialog;
class CImageButton;
class CPlayerInfo;
class UILabel;
class UISprite;
namespace engine {
class Component;
class GameObject;
}  // namespace engine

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
    return CCommonUtil::FindChild(view, name) ? CCommonUtil::FindChildComponent<T>(view, name)
                                              : nullptr;
}

// Shows or hides a widget's object; nothing without the widget.
void Show(engine::Component* widget, bool shown);

// Runs a line's body, logging what it throws under the line's name.
template <class Line>
void Guarded(std::string_view who, void (Line::*body)(), Line& line) noexcept {
    try {
        (line.*body)();
    } catch (const std::exception& e) {
        CScreenLogger::LogException(who, e);
    }
}

// The names of a line's children.
struct TLineNames {
    std::string_view name, desc, price, state, buy, info, lock;
};

// The widgets of one list line, found under its view.
struct CLineWidgets {
    engine::Ref<engine::GameObject> view;
    engine::Ref<UILabel> name;
    engine::Ref<UILabel> desc;
    engine::Ref<UILabel> price;
    engine::Ref<UILabel> state;
    engine::Ref<CImageButton> buy;
    engine::Ref<CImageButton> info;
    engine::Ref<UISprite> lock;

    // The line outlives its entry: its buttons let go of their actions and
    // every widget is forgotten.
    void Clear();
    // Finds each widget under the view; the buy and info buttons run the
    // actions and the info button starts hidden.
    void Bind(const TLineNames& names, std::function<void()> onBuy, std::function<void()> onInfo);
};

}  // namespace shop_lines
