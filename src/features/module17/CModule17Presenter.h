#pragma once
// The module 17 presenter: shows a list of item ids one at a time in the
// hub's item reveal window and, when the list is exhausted, ends the reveal
// and hands its hand-back object to the module 17 controller. So far only
// the operations the reveal window drives.
// joins: CModule17Presenter

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/objects/MonoBehaviour.h"

class CModule17Presenter : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CModule17Presenter, engine::MonoBehaviour)
public:
    // The error line of an id without an item row: kMissingRowText, the id, kMissingRowTail.
    static constexpr std::string_view kMissingRowText = "module 17 reveal: item ";
    static constexpr std::string_view kMissingRowTail = " has no item row";
    // The module 17 phase in which the reveal ends without the default fade.
    static constexpr std::int32_t kNoFadePhase = 3;

    // The presenter on the main controller's object; none without them.
    static CModule17Presenter* Find();

    // The item ids to reveal and the index of the next one.
    std::vector<std::uint16_t>& GetItemIds() noexcept { return itemIds_; }
    const std::vector<std::uint16_t>& GetItemIds() const noexcept { return itemIds_; }
    std::int32_t GetIndex() const noexcept { return index_; }
    void SetIndex(std::int32_t index) noexcept { index_ = index; }
    // Given to the module 17 controller when the reveal ends.
    void SetHandBack(engine::Object* object) { handBack_ = object; }
    engine::Object* GetHandBack() const noexcept { return handBack_.get(); }

    // The length of the item id list.
    std::int32_t GetItemCount() const noexcept { return static_cast<std::int32_t>(itemIds_.size()); }
    // Shows the item at the index in the hub's reveal window and moves on;
    // past the last item, ends the reveal.
    void ShowNextItem();
    // With more than one item: straight to the end of the reveal.
    void SkipToEnd();

private:
    void EndReveal();

    std::vector<std::uint16_t> itemIds_;
    std::int32_t index_ = 0;
    engine::Ref<engine::Object> handBack_;
};
