#pragma once
// A small window that shows one item: its icon, the first and last texts of
// its design table 01 row and a count. Any key or touch closes it. The
// module 33 window opens it for the item a category's completed claims give.

#include <cstdint>
#include <string_view>

#include "engine/objects/Object.h"
#include "ui/CWindowBase.h"

class CStateBadge;
class UILabel;

class CItemPreviewWindow : public CWindowBase {
    ENGINE_COMPONENT(CItemPreviewWindow, CWindowBase)
public:
    static constexpr std::string_view kContent = "Content";
    static constexpr std::string_view kFirstLabel = "FirstLabel";
    static constexpr std::string_view kSecondLabel = "SecondLabel";
    static constexpr std::string_view kCountLabel = "CountLabel";
    static constexpr std::string_view kIconObject = "shared_badge";

    // Shows the item: refreshed in place while the root is there, else loaded.
    void ShowFor(std::uint16_t itemId, std::uint8_t count);
    void Refresh();
    void Init() override;
    // Closes and forgets the item and count.
    void Close() override;

    std::uint16_t GetItemId() const noexcept { return itemId_; }
    std::uint8_t GetCount() const noexcept { return count_; }

protected:
    void Awake() override;
    void Update() override;

private:
    engine::Ref<UILabel> firstLabel_;
    engine::Ref<UILabel> secondLabel_;
    engine::Ref<UILabel> countLabel_;
    engine::Ref<CStateBadge> icon_;
    std::uint16_t itemId_ = 0;
    std::uint8_t count_ = 0;
};
