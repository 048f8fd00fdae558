#pragma once
// One row of the module 3 entry window: shows an entry of the module 3 entry
// store (its name, count and grade, and an item icon or a table 1 badge) on
// a row object the window hands it, and offers taking the entry (3/63/2,
// after a room check) and, for items, a confirmed item action (3/66/2).

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/objects/Object.h"

struct TModule3Entry;
class CItemIcon;
class CStateBadge;
class UILabel;
namespace engine {
class GameObject;
}

class CModule3SubEntry : public std::enable_shared_from_this<CModule3SubEntry> {
public:
    // The no-room text's word for the entry's kind, by kind (1 a table row, 2 an item).
    static constexpr std::array<std::int32_t, 3> kKindTextIds = {0, 1800002, 1800001};
    static constexpr std::int32_t kNoRoomJoin = 1800003;
    static constexpr std::int32_t kNoRoomMiddle = 1600012;
    static constexpr std::int32_t kNoRoomAfterKind = 1800004;
    static constexpr std::int32_t kNoRoomTail = 1800005;
    static constexpr std::int32_t kActionQuestionHead = 1800007;
    static constexpr std::int32_t kActionQuestionCount = 1800008;
    // Around the name and the count in the item action's question.
    static constexpr std::string_view kQuestionBeforeName = " ";
    static constexpr std::string_view kQuestionAfterName = "? ";
    static constexpr std::string_view kQuestionBeforeCount = ": ";

    // Children of the row object.
    static constexpr std::string_view kTakeButtonName = "TakeButton";
    static constexpr std::string_view kActionButtonName = "ActionButton";
    static constexpr std::string_view kNameLabelName = "Name";
    static constexpr std::string_view kCountLabelName = "Count";
    static constexpr std::string_view kGradeLabelName = "Grade";
    // The shared table 1 badge object cloned under a table row's cell.
    static constexpr std::string_view kBadgeObjectName = "shared_badge";
    // The key under which the item widget is asked of the asset request list.
    static constexpr std::string_view kIconRequester = "Module3SubEntry";
    static constexpr float kIconX = -165.0f;
    static constexpr float kIconY = 10.0f;
    static constexpr float kItemIconScale = 0.87f;
    static constexpr float kLabelZ = -1.0f;
    // The table 1 kind of a row that stands for a multiple of another row.
    static constexpr std::uint8_t kMultipleRowKind = 5;
    static constexpr std::uint8_t kModule = 3;
    static constexpr std::uint8_t kTakeCommand = 63;
    static constexpr std::uint8_t kTakeSub = 2;
    static constexpr std::uint8_t kActionCommand = 66;
    static constexpr std::uint8_t kActionSub = 2;

    // Keeps object and record (the store's, read and for the grade written
    // in place), the key when it is 1 or more, then builds and fills.
    void Init(engine::GameObject* object, TModule3Entry* record, std::int32_t key);
    // Undoes what the build made and forgets the record and labels.
    void Release();

    std::int32_t GetKey() const noexcept { return key_; }
    void SetKey(std::int32_t key) noexcept {
        if (key >= 1) key_ = key;
    }

    // The take button: 3/63/2 once the room for the entry is there.
    void Take();
    // The item action button: asks before SendItemAction.
    void ConfirmItemAction();
    // 3/66/2 with the key.
    void SendItemAction();

    engine::GameObject* GetObject() const { return object_.get(); }
    CItemIcon* GetItemIcon() const { return itemIcon_.get(); }
    CStateBadge* GetBadge() const { return icon_.get(); }

private:
    void Build();
    void Fill();
    void FillGrade();
    void ShowNoRoom() const;
    std::string KindText() const;
    // Runs a click handler's body with its failure logged.
    void Guarded(void (CModule3SubEntry::*body)());

    engine::Ref<engine::GameObject> object_;
    engine::Ref<CStateBadge> icon_;
    engine::Ref<UILabel> nameLabel_;
    engine::Ref<UILabel> countLabel_;
    engine::Ref<UILabel> gradeLabel_;
    TModule3Entry* record_ = nullptr;
    engine::Ref<CItemIcon> itemIcon_;
    std::int32_t key_ = 0;
};
