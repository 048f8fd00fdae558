#pragma once
// The battle controller: reads module 10 and drives the battle views. So far
// the services the unit views, the slot overlays and other parts call: the
// battle root, the side totals, the model name lists, the status callback
// table and the bulk refreshes after a defeat; the flags a save of the item
// mark lists sets.
// joins: CBattleController
//
// Names the controller's own steps and other parts use for these:
//   LayoutSideOne/Two -> RefreshLeftTotals/RightTotals
//   RefreshAllUnitStates -> ReapplyStateFlags   ApplyUnitState -> ApplyStateFlags
//   AddLoadedEffect -> RememberModel (model names of torn-down views)
//   the status-handler table -> CallStatusCallback / CallAllStatusCallbacks

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/objects/GameObject.h"
#include "engine/objects/MonoBehaviour.h"

class CBattleUnitView;
class CLineupPanel;
class UILabel;
class UISprite;

class CBattleController : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CBattleController, engine::MonoBehaviour)
public:
    static constexpr std::string_view kBattleRootName = "BattleRoot";
    static constexpr int kViewCount = 10;
    static constexpr int kStatusCount = 12;
    // Status i's bit in a unit's status bits.
    static constexpr std::array<std::uint32_t, kStatusCount> kStatusMasks = {
        0x1, 0x2, 0x4, 0x8, 0x20, 0x40, 0x80, 0x100, 0x200, 0x400, 0x800, 0x1000};
    static constexpr std::uint32_t kStateIconFlag = 0x1000;
    static constexpr std::uint32_t kStatusRefreshFlag = 0x2000;
    static constexpr std::uint32_t kAltFrameFlag = 0x800;
    // Model bundles are requested as object bundles.
    static constexpr std::int32_t kModelBundleKind = 5;
    static constexpr std::int32_t kModelBundleParam = 9;

    CBattleController();
    CBattleController(const CBattleController& other);
    ~CBattleController() override;

    // The battle screen is shown while its root is active.
    engine::GameObject* GetBattleRoot() const noexcept { return battleRoot_.get(); }
    void SetBattleRoot(engine::GameObject* root) { battleRoot_ = root; }
    bool IsBattleShown() const;
    // Shows or hides the battle root (made on first use).
    void SetBattleShown(bool shown);
    std::int32_t GetBattleType() const noexcept { return battleType_; }
    void SetBattleType(std::int32_t type) noexcept { battleType_ = type; }

    // The unit views, index view slot - 1; a new view replaces (and tears
    // down) the one in its slot.
    CBattleUnitView* GetUnitView(int index) const;
    void SetUnitView(int index, std::unique_ptr<CBattleUnitView> view);

    bool IsBossMode() const noexcept { return bossMode_; }
    void SetBossMode(bool on) noexcept { bossMode_ = on; }
    std::int32_t GetBossTypeId() const noexcept { return bossTypeId_; }
    void SetBossTypeId(std::int32_t id) noexcept { bossTypeId_ = id; }
    // The side summaries' widgets (found by the battle screen's binding).
    void SetTotalsParts(UILabel* leftLabel, UISprite* leftBar, UILabel* rightLabel, UISprite* rightBar,
                        UILabel* bossName);

    void RefreshLeftTotals();
    void RefreshRightTotals();
    void RememberKind4Model(std::string_view name);
    void RememberModel(std::string_view name);
    void RequestModel(std::string_view name);
    const std::vector<std::string>& GetRequestedModels() const noexcept { return requestedModels_; }
    const std::vector<std::string>& GetKind4Models() const noexcept { return kind4Models_; }
    const std::vector<std::string>& GetModels() const noexcept { return models_; }

    void ApplyStateFlags(int index, std::uint32_t stateFlags);
    void ReapplyStateFlags();
    void RefreshAllStatArrows();
    // Status i's applier on the view at `index` (status 0: its overlay).
    void CallStatusCallback(int status, int index, bool on);
    // Every applier in table order, as a view clears its statuses.
    void CallAllStatusCallbacks(int index, bool on);

    // The line-up panel on the controller's own object.
    CLineupPanel* GetLineupPanel() const noexcept { return lineupPanel_.get(); }

    void ClearBusyFlag() noexcept { busyFlag_ = 0; }
    std::uint8_t GetBusyFlag() const noexcept { return busyFlag_; }
    void SetBusyFlag(std::uint8_t value) noexcept { busyFlag_ = value; }
    void SetLineupAccepted() noexcept { lineupAccepted_ = true; }
    bool IsLineupAccepted() const noexcept { return lineupAccepted_; }
    void SetBattleSoundName(std::string name) { battleSoundName_ = std::move(name); }
    void StopBattleSound();

    // Set when a save of the mark lists starts a step with a target.
    std::uint8_t GetStartFlag() const noexcept { return startFlag_; }
    void SetStartFlag(std::uint8_t value) noexcept { startFlag_ = value; }
    // A start request went to the server.
    void MarkStartRequested() noexcept { startRequested_ = true; }
    bool IsStartRequested() const noexcept { return startRequested_; }

    // Figure callbacks (completed by the controller's own files)
    // The acting figures report their hits and their end here. Until the
    // controller's playback is in, each call is only recorded (one line per
    // call, see GetFigureCalls); none of them moves the battle on.
    void ApplyLifeChange(int index, std::int32_t change, std::string_view animationName);
    void ApplyStatusHit(int index, std::int32_t amount, std::string_view animationName);
    void RevealPendingState(int index);
    void RefreshUnitLook(int index, bool keepBright);
    void SetPlaybackEnabled(bool resume);
    void FadeSceneColor(float r, float g, float b, float a);
    void ShakeRoot();
    // The view slot indexes whose hit only brought statuses this action.
    std::vector<int>& GetSkipTargets() noexcept { return skipTargets_; }
    const std::vector<std::string>& GetFigureCalls() const noexcept { return figureCalls_; }
    void ClearFigureCalls() noexcept { figureCalls_.clear(); }

protected:
    void Awake() override;

private:
    engine::Ref<engine::GameObject> battleRoot_;
    engine::Ref<CLineupPanel> lineupPanel_;
    std::int32_t battleType_ = 0;
    std::array<std::unique_ptr<CBattleUnitView>, kViewCount> unitViews_;
    std::vector<std::string> requestedModels_;
    std::vector<std::string> kind4Models_;
    std::vector<std::string> models_;
    bool bossMode_ = false;
    std::int32_t bossTypeId_ = 0;
    engine::Ref<UILabel> leftTotalLabel_;
    engine::Ref<UISprite> leftTotalBar_;
    engine::Ref<UILabel> rightTotalLabel_;
    engine::Ref<UISprite> rightTotalBar_;
    engine::Ref<UILabel> bossNameLabel_;
    std::uint8_t busyFlag_ = 0;
    bool lineupAccepted_ = false;
    std::string battleSoundName_;
    std::uint8_t startFlag_ = 0;
    bool startRequested_ = false;
    // Figure callbacks
    std::vector<int> skipTargets_;
    std::vector<std::string> figureCalls_;
};
