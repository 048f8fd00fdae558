#pragma once
// Shows up to five members of the player's formation: each member is an item
// of the bag whose row names a display model, a prefab in a bundle, placed at
// the member's formation position with a name label and a position badge and
// kept moving by the sprite bob animator. Models load on demand; a model no
// longer shown has its bundle unloaded. A hit test tells the member under
// the pointer.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/objects/MonoBehaviour.h"

class CFormationDisplay : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CFormationDisplay, engine::MonoBehaviour)
public:
    static constexpr std::int32_t kSlots = 5;
    static constexpr std::string_view kHolderName = "FormationHolder";
    static constexpr std::string_view kMembersName = "Members";
    static constexpr std::string_view kModelPrefix = "formation_";
    static constexpr std::string_view kMemberSpriteName = "Sprite";
    static constexpr std::string_view kLabelPrefix = "NameLabel";
    static constexpr std::string_view kBadgePrefix = "PosBadge";
    static constexpr std::string_view kBadgeSourceName = "BadgeSource";
    static constexpr std::string_view kBadgeSpritePrefix = "pos_";
    static constexpr std::int32_t kRequestKind = 5;
    static constexpr std::int32_t kRequestCode = 10;

    // Formation positions 1 to 5; index 0 is no position.
    static constexpr std::array<engine::Vector3, 6> kPositions = {
        engine::Vector3(0.0f, 0.0f, 0.0f),      engine::Vector3(103.0f, -81.0f, -1.0f),
        engine::Vector3(-119.0f, -117.0f, -1.0f), engine::Vector3(30.0f, -202.0f, -1.0f),
        engine::Vector3(-210.0f, -243.0f, -1.0f), engine::Vector3(-48.0f, -343.0f, -1.0f)};

    // The display that started last and still lives; the bundles of code 10
    // go to it.
    static CFormationDisplay* Current();

    // Refreshes every slot from the skip flags (1 = shows nothing) and the
    // members' item ids, both 1-based.
    void Show(const std::vector<std::uint8_t>& skipFlags, const std::vector<std::uint16_t>& memberIds);
    void OnBundleLoaded(std::string_view name);
    std::int32_t HitTest() const;
    void KeepBundles();
    static void AddButtonMessage(engine::GameObject* object, std::int32_t value, engine::GameObject* target,
                                 std::string_view method, std::int32_t trigger);

    // Which formation position a slot stands on (1 to 5; 0 for none).
    std::int32_t GetPositionIndex(std::int32_t slot) const { return positionIndex_.at(static_cast<std::size_t>(slot)); }
    const std::string& GetModelName(std::int32_t slot) const { return modelNames_.at(static_cast<std::size_t>(slot)); }
    engine::GameObject* GetMember(std::int32_t slot) const { return members_.at(static_cast<std::size_t>(slot)).get(); }
    engine::GameObject* GetHolder() const { return holder_.get(); }

protected:
    void Start() override;

private:
    void RequestMember(const std::string& name, std::int32_t slot);
    engine::GameObject* Spawn(std::string_view name) const;
    void Place(engine::GameObject* member, std::int32_t slot);
    void ReleaseBundle(std::string_view name);
    const class CItemRow* RowOfSlot(std::int32_t slot) const;

    std::int32_t count_ = kSlots;
    std::int32_t secondCount_ = kSlots;
    std::vector<std::uint8_t> skipFlags_;
    std::array<std::int32_t, 6> positionIndex_{};
    std::vector<std::uint16_t> memberIds_;
    engine::Ref<engine::GameObject> holder_;
    std::array<std::string, 6> modelNames_;
    std::array<std::string, 6> previousNames_;
    std::array<engine::Ref<engine::GameObject>, 6> members_;
};
