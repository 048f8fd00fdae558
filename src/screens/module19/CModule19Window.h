#pragma once
// The module 19 window: the screen from which the player runs the entries of
// a feature group and follows their results. Only what other windows call
// of it is here so far: whether it is shown (the base's), its loaded scene
// object's activity, its end-of-wait step and its pip row, made with the
// window, from which the pip popup takes a pip and spends it.
// joins: CModule19Window

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/math/Vector3.h"

#include "ui/CWindowBase.h"

class CItemNoticePanel;
class CPipRow;

class CModule19Window : public CWindowBase {
    ENGINE_COMPONENT(CModule19Window, CWindowBase)
public:
    CModule19Window();
    // A copy makes its own pip row.
    CModule19Window(const CModule19Window& other);
    ~CModule19Window() override;

    // Set when a start was refused because the game was busy in automatic
    // mode; the end of the wait runs the deferred start.
    std::int32_t refreshPending = 0;

    // The wait indicator became free.
    void OnWaitEnded();

    // Sets the loaded scene object active; the text is not used. Nothing
    // while no scene object is loaded.
    void SetSceneActive(bool active, std::string_view text = {});
    engine::GameObject* GetSceneObject() const { return sceneObject_.get(); }

    CPipRow& GetPipRow() const { return *pipRow_; }
    // The world position of the pip about to be spent, after lowering the full count.
    engine::Vector3 TakePipPosition();
    // Spends that pip; OnPipArrived follows the spend.
    void SpendPip();
    void OnPipArrived();

    // What the module 19 controller reads of the window so far: the object
    // whose activity gates the completion flag, the notice panel, the view
    // mode (3 is the table 33 view) and the follow-up action last run.
    static constexpr std::int32_t kTable33ViewMode = 3;
    engine::GameObject* GetCompletionRoot() const { return completionRoot_.get(); }
    void SetCompletionRoot(engine::GameObject* root);
    CItemNoticePanel* GetNoticePanel() const { return noticePanel_.get(); }
    void SetNoticePanel(CItemNoticePanel* panel);
    std::int32_t GetViewMode() const noexcept { return viewMode_; }
    void SetViewMode(std::int32_t mode) noexcept { viewMode_ = mode; }
    // Runs follow-up action 1 to 6.
    void RunAction(std::int32_t action);
    std::int32_t GetLastAction() const noexcept { return lastAction_; }

    // The window's set-up, which sets up its automatic mode's trigger.
    void Init() override;

    // ---- the side indicator of pending group entries. Kinds 1, 2, 7 and 9
    // follow the group window's pending flag; 4, 5 and 6 first look at the
    // panel flags; any other kind leaves it. The group badge is refreshed
    // in every case. Throws without a hub or a group window.
    void CloseSidePanel(std::int32_t kind);
    void SetSidePanelActive(bool active);
    bool IsSidePanelActive() const noexcept { return sidePanelActive_; }
    void SetSidePanelObject(engine::GameObject* indicator);
    std::uint8_t GetFirstPanelFlag() const noexcept { return panelFlags_[0]; }
    std::uint8_t GetSecondPanelFlag() const noexcept { return panelFlags_[1]; }
    std::uint8_t GetThirdPanelFlag() const noexcept { return panelFlags_[2]; }
    void SetFirstPanelFlag(std::uint8_t value);
    void SetSecondPanelFlag(std::uint8_t value);
    void SetThirdPanelFlag(std::uint8_t value);

protected:
    void Awake() override;

private:
    engine::Ref<engine::GameObject> sceneObject_;
    std::unique_ptr<CPipRow> pipRow_;
    engine::Ref<engine::GameObject> completionRoot_;
    engine::Ref<CItemNoticePanel> noticePanel_;
    std::int32_t viewMode_ = 0;
    std::int32_t lastAction_ = 0;
    engine::Ref<engine::GameObject> sidePanel_;
    bool sidePanelActive_ = false;
    std::array<std::uint8_t, 3> panelFlags_{};
};
