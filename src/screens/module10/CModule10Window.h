#pragma once
// The module 10 window: the map from which the player starts battles and
// enters the module 19 groups of its nodes. It draws the table 40 rows of
// the player's map as nodes and path marks on a background, centres the
// player's current node, keeps the map session (a battle started from the
// map reopens it, where the node the player arrived at plays its arrival),
// the attempt marks and the picked node: a reached node is entered, any
// other shows its reward and may be fought (10/17 after the local checks).

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "data/tables/CDataTable40.h"
#include "engine/math/Vector3.h"
#include "ui/CWindowBase.h"

class CDragPanView;
class CImageButton;
class CItemNoticePanel;
class CTable40ProgressLists;
class CTable40RowCell;
class UIPanel;
class UISprite;
using CMapView = CDragPanView;

class CModule10Window : public CWindowBase {
    ENGINE_COMPONENT(CModule10Window, CWindowBase)
public:
    static constexpr std::uint8_t kModule = 10;
    static constexpr std::uint8_t kCmdStart = 17;
    static constexpr std::int32_t kTextNoAttempts = 1800009;
    static constexpr std::int32_t kTextNoLineUp = 100214;
    static constexpr std::int32_t kMaxAttemptMarks = 3;
    // The key of the first node, centred for a player without progress.
    static constexpr std::uint16_t kFirstNodeKey = 1001;
    static constexpr std::uint8_t kKeyedKind = 1;
    static constexpr std::uint8_t kSpriteKind = 2;
    static constexpr std::uint8_t kComplete = 100;
    static constexpr float kNoticeSoundDelay = 1.5f;
    static constexpr float kNoticeButtonsDelay = 2.4f;
    static constexpr float kRestoreDelay = 0.2f;
    static constexpr float kFadeStep = 0.1f;
    static constexpr float kFadeStart = 0.01f;
    static constexpr std::int32_t kBlinks = 3;

    // Child names of the window's layout.
    static constexpr std::string_view kMainAreaName = "MainArea";
    static constexpr std::string_view kMapContentName = "MapContent";
    static constexpr std::string_view kMapBackgroundName = "MapBackground";
    static constexpr std::string_view kReachedTemplateName = "ReachedNode";
    static constexpr std::string_view kUnreachedTemplateName = "UnreachedNode";
    static constexpr std::string_view kPathTemplateName = "PathMark";
    static constexpr std::string_view kArrivalTemplateName = "ArrivalEffect";
    static constexpr std::string_view kSpecialTemplateName = "SpecialNode";
    static constexpr std::string_view kTemplateHolderName = "Templates";
    static constexpr std::string_view kMarkerName = "Marker";
    static constexpr std::string_view kNodePrefix = "Node";
    static constexpr std::string_view kButtonBarName = "ButtonBar";
    static constexpr std::string_view kCloseButtonName = "CloseButton";
    static constexpr std::string_view kEnterButtonName = "EnterButton";
    static constexpr std::string_view kFightButtonName = "FightButton";
    static constexpr std::string_view kCancelButtonName = "CancelButton";
    static constexpr std::string_view kTeamButtonName = "TeamButton";
    static constexpr std::string_view kInfoAreaName = "InfoArea";
    static constexpr std::string_view kAttemptsName = "Attempts";
    static constexpr std::string_view kAttemptMarkPrefix = "Attempt";
    static constexpr std::string_view kNoticeAreaName = "NoticeArea";
    static constexpr std::string_view kOverlayName = "Overlay";
    static constexpr std::string_view kArrivalSpriteName = "Sprite";
    static constexpr std::string_view kNoticeIconName = "Icon";
    static constexpr std::string_view kPressedSuffix = "_down";
    static constexpr std::string_view kArrivalSuffix = "_arrival";
    static constexpr std::string_view kNoticeSound = "map_notice";
    static constexpr std::string_view kShaderA = "Unlit/Transparent Colored";
    static constexpr std::string_view kShaderB = "Particles/Additive";

    CModule10Window();

    // ---- the session, opening and closing
    // The map is in use: a battle started from it reopens it afterwards.
    bool GetOpenFlag() const noexcept { return mapSessionActive_; }
    bool IsMapSessionActive() const noexcept { return mapSessionActive_; }
    bool IsArrivalPending() const noexcept { return arrivalPending_; }
    void Show() override;
    void Close() override;
    // Binds a newly loaded root and builds the map on it.
    void Init() override;
    void Bind();
    // The battle view's hooks: a battle shown while the map is in use closes
    // it; hidden again, the map reopens with its arrival pending.
    void OnBattleShown(bool shown);

    // ---- the map
    void BuildMap();
    // Where a row sits in the map content: x / 2 right of and y / 2 below
    // the background's top-left corner.
    engine::Vector3 NodePosition(const TDataTable40Row& row, float z) const;
    void KeepModelData();
    CTable40ProgressLists* GetMapModel();
    std::vector<engine::Ref<engine::GameObject>>& GetMapObjects() noexcept { return mapObjects_; }
    engine::GameObject* GetMarkedNode() const { return markedNode_.get(); }
    // The map content's place the last centring asked for.
    const engine::Vector3& GetCentredAt() const noexcept { return centredAt_; }
    engine::GameObject* GetMapContent() const { return mapContent_.get(); }

    // ---- a picked node
    // Keeps the row as the selection and marks the node; a reached row shows
    // the enter button, any other its reward notice.
    void OnRowPicked(const TDataTable40Row& row, engine::GameObject* node);
    void SelectNode(const TDataTable40Row& row, engine::GameObject* node) { OnRowPicked(row, node); }
    const TDataTable40Row& GetSelectedRow() const noexcept { return selectedRow_; }
    engine::GameObject* GetHighlightedCell() const { return markedNode_.get(); }
    void ShowRewardNotice();
    void ShowNoticeWithoutIcon();
    void OnNoticeIcon(std::string_view name);
    void PlayNoticeSound();
    void ShowNoticeButtons();
    void DismissNotice();
    void ResetNotice();
    static void PlayTweens(engine::GameObject* object);
    CItemNoticePanel* GetNoticePanel() const;

    // ---- attempts, fights and entering
    // Shows marks 1 to min(attempts, 3) of the local player's attempts.
    void ShowAttempts();
    // The local checks before a fight: attempts left, a line-up whose
    // cheapest value the player's third value reaches (else the refill
    // window is offered).
    static bool CanStart();
    // Sends 10/17 with the row's key; nothing for key 0.
    static void SendStart(const TDataTable40Row& row);
    void TryStart(const TDataTable40Row& row);
    // Leaves the map for the module 19 window on the row's entry.
    void EnterNode(const TDataTable40Row& row);
    void OnCloseButton();
    void OnEnterButton() { EnterNode(selectedRow_); }
    void OnFightButton() { TryStart(selectedRow_); }
    void OnCancelButton() { DismissNotice(); }
    void OnTeamButton();
    void OnSlotListShown();
    void OnSlotListClosed();
    void RestoreMainWindow();

    // ---- the arrival
    void PlayArrival();
    std::int32_t GetAnimState() const noexcept { return animState_; }
    engine::GameObject* GetArrivalEffect() const { return arrivalEffect_.get(); }
    UIPanel* GetOverlay() const;

    // The seven effect objects of the notice without icon.
    std::array<engine::Ref<engine::GameObject>, 7> noticeEffects{};

protected:
    void Update() override;

private:
    CImageButton* BindButton(engine::GameObject* parent, std::string_view name, void (CModule10Window::*action)());
    engine::GameObject* AddNode(const TDataTable40Row& row, engine::GameObject* source, const engine::Vector3& scale);
    void CentreOn(engine::GameObject* node);
    void MarkNode(engine::GameObject* node);
    void SetMapViewEnabled(bool enabled);
    void ScheduleNoticeSteps();
    void ShowOverlayAndFreeze();
    void TickArrival();

    bool buildOnLoad_ = true;
    float tickInterval_ = 0.2f;
    bool mapSessionActive_ = false;
    bool arrivalPending_ = false;
    engine::Ref<CTable40ProgressLists> mapModel_;
    engine::Ref<engine::Object> modelData_;
    engine::Ref<UIPanel> rootPanel_;
    engine::Ref<engine::GameObject> mainArea_, mapContent_, templateHolder_, infoArea_, noticeArea_;
    engine::Ref<UISprite> mapBackground_;
    engine::Ref<CMapView> mapView_;
    engine::Ref<engine::GameObject> reachedTemplate_, unreachedTemplate_, pathTemplate_, specialTemplate_,
        arrivalTemplate_;
    std::vector<engine::Ref<engine::GameObject>> mapObjects_;
    engine::Ref<UIPanel> buttonBar_;
    engine::Ref<CImageButton> closeButton_, enterButton_, fightButton_, cancelButton_, teamButton_;
    TDataTable40Row selectedRow_;
    engine::Ref<engine::GameObject> markedNode_;
    engine::Ref<CItemNoticePanel> noticePanel_;
    std::array<engine::Ref<engine::GameObject>, kMaxAttemptMarks + 1> attemptMarks_{};
    engine::Ref<UIPanel> overlay_;
    engine::Ref<engine::GameObject> arrivalEffect_;
    engine::Ref<UISprite> arrivalSprite_;
    engine::Ref<CTable40RowCell> arrivalNode_;
    float lastTick_ = 0.0f;
    std::int32_t animState_ = 0;
    std::int32_t blinkCount_ = 0;
    engine::Vector3 centredAt_{0.0f, 0.0f, 0.0f};
};
