#pragma once
// The game scene's owner of managers and windows, kept across scene loads:
// creates them in a fixed order, answers the getters, runs the game-state
// machine and decides whether the game interface is shown.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/COwnedStore.h"
#include "core/CSlotStore.h"
#include "engine/objects/MonoBehaviour.h"
#include "engine/objects/World.h"

class CAssetRequestList;
class CAssetStore;
class CRewardRowList;
class CIdOverlay;
class CBattleController;
class CClickBlocker;
class CClipTable;
class CConfirmDialog;
class CDragListScreen;
class CGroupDetailWindow;
class CItemDetailWindow;
class CGroupWindow;
class CHoldMarker;
class CItemMarkLists;
class CItemRevealWindow;
class CLayoutGridPanel;
class CLoadingController;
class CWindowBase;
class CNamedObjectRegistry;
class CMarkerLayer;
class CAnimPopupPlayer;
class CSceneActionRelay;
class CSceneBuilder;
class CEffectSpot;
class CEventChoiceWindow;
class CProgressListWindow;
class CModule37Window;
class CGameResultReporter;
class CHudLabel;
class CMiniGamePanel;
class CKeyInputPanel;
class CModelViewer;
class CModule14Window;
class CModule27Window;
class CModule3Sub91Window;
class CModule3SubWindow;
class CServerNoticePanel;
class COptionsWindow;
class CSettingsWindow;
class CPrefabSpawner;
class CScreenEffects;
class CRequestThrottle;
class CReturnRouteList;
class CSignedWebRequest;
class CModule19Controller;
class CProgressController;
class CSessionInfoWindow;
class CModule19Window;
class CPromptPopup;
class CModule19PipPopup;
class CModule27DetailWindow;
class CModule3Sub69Window;
class CModule31Window;
class CSlotListWindow;
class CScratchItemWindow;
class CItemGridWindow;
class CStateRefresher;
class TEventContent;
class CMainWindow;
class CModule10Window;
class CModule29Window;
class CModule29SubWindow;
class CModule19ShortcutWindow;
class CModule3Cmd103Window;
class CModule43Window;
class COverlayRegistry;
class CGuideController;
class CGuideOverlay;
class CCursorLayers;
class CModule17ItemWindow;
class CItemPreviewPopup;
class CModule17RevealWindow;
class CModule17ResultWindow;
class CModule17Window;
class CModule3SubState;
class CModule26Controller;
class CModule26Window;
class CUiClickSounds;
class CFloatingNumberLayer;
class CBundleEffectSpawner;
class CTextPopup;
class CBagWindow;
class CFlagPanelWindow;
class CModule12Window;
class CModule19Popup;
class CModule21Window;
class CModule21SubWindow;
class CModule21PopupWindow;
class CModule23Window;
class CModule24Window;
class CModule40Panel;
class CItemPreviewWindow;
class CModule33Window;
class CCollectionWindow;
class CModule40Window;
class CModule42ListWindow;
class CModule42Window;
class CProgressPageWindow;
class CFeatureEntryButton;
class CModule18Window;
class CModule18Popup;
class CModule20Window;
class CTable01TipWindow;
class CTable33PreviewWindow;
class CModule15TimerList;

class CManagerHub : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CManagerHub, engine::MonoBehaviour)
public:
    // Game states; 1 is never requested.
    static constexpr std::int32_t kStateNone = 1;
    static constexpr std::int32_t kStateInitial = 2;
    static constexpr std::int32_t kStateIdleTimeout = 3;
    static constexpr std::int32_t kStateMainPlay = 4;
    static constexpr std::int32_t kStateWaitingBundle = 5;
    static constexpr std::int32_t kStateRouteChange = 6;
    static constexpr std::int32_t kStateReset = 7;

    // Objects made by CreateManagerObject are named this + the class name.
    static constexpr std::string_view kManagerObjectPrefix = "Manager_";
    // Joins the key suffix's number.
    static constexpr std::string_view kKeySuffixPrefix = "_s";

    // The managers and windows the hub holds, one slot each.
    enum class ESlot : std::uint8_t {
        LoadingController,
        SignedWebRequest,
        ChatScreen,
        Module35View,
        ItemMarkLists,
        BattleController,
        SlotListWindow,
        ConfirmDialog,
        HoldMarker,
        Module19Controller,
        ItemRevealWindow,
        ScreenEffects,
        MainWindow,
        Module19Window,
        Module10Window,
        Module29Window,
        Module29SubWindow,
        Module19ShortcutWindow,
        Module14Window,
        Module3Cmd103Window,
        Module43Window,
        GroupWindow,
        OverlayRegistry,
        GuideController,
        GroupDetailWindow,
        ProgressController,
        SessionInfoWindow,
        Module27DetailWindow,
        Module31Window,
        AssetStore,
        AssetRequestList,
        PrefabSpawner,
        LayoutGridPanel,
        NamedObjectRegistry,
        ClickBlocker,
        MarkerLayer,
        EventChoiceWindow,
        HudLabel,
        EffectSpot,
        ModelViewer,
        MiniGamePanel,
        KeyInputPanel,
        AnimPopupPlayer,
        GameResultReporter,
        Module27Window,
        Module3Sub91Window,
        StateRefresher,
        FloatingNumberLayer,
        BundleEffectSpawner,
        TextPopup,
        CursorLayers,
        GuideOverlay,
        Module17ItemWindow,
        UiClickSounds,
        DialogueWindow,
        SceneActionRelay,
        // Persistent windows placed by the layout table, kept by their window base.
        StatusWindow,
        RewardWindow,
        ItemGainWindow,
        Module17ResultWindow,
        RewardRowList,
        PipPopup,
        IdOverlay,
        // The feature windows the feature controllers refresh, each filled by its window.
        Module24Window,
        Module23Window,
        Module40Panel,
        Module40Window,
        ProgressPageWindow,
        FlagPanelWindow,
        BagWindow,
        Module12Window,
        Module42ListWindow,
        Module42Window,
        Module21Window,
        Module21SubWindow,
        Module21PopupWindow,
        Module19Popup,
        PromptPopup,
        FeatureEntryButton,
        Module18Window,
        Module18Popup,
        Module20Window,
        Table01TipWindow,
        Table33PreviewWindow,
        Module17RevealWindow,
        Module26Controller,
        Module26Window,
        Module17Window,
        Module3SubState,
        Module3SubWindow,
        ServerNoticePanel,
        ItemPreviewPopup,
        OptionsWindow,
        SettingsWindow,
        ItemDetailWindow,
        Module3Sub69Window,
        ProgressListWindow,
        Module37Window,
        ItemPreviewWindow,
        Module33Window,
        CollectionWindow,
        LinkedRecordWindow,
        ScratchItemWindow,
        ItemGridWindow,
        Count
    };
    // The plain (non-component) objects the hub owns, one each.
    enum class EOwned : std::uint8_t { RequestThrottle, ReturnRouteList, Count };

    // One row of the hub's creation order, made at wake-up in number order;
    // a failing row is logged and the next one runs. Each subsystem adds its
    // own rows and fills its slots from them.
    struct TCreationRow {
        int number;
        std::string_view name;
        void (*run)(CManagerHub& hub);
    };
    // The creation order, one number per row; each folder adds its own rows.
    static constexpr int kLoadingControllerRow = 10;
    static constexpr int kModule35ViewRow = 11;
    static constexpr int kItemMarkListsRow = 12;
    static constexpr int kProgressControllerRow = 13;
    static constexpr int kRequestThrottleRow = 20;
    static constexpr int kModule19ControllerRow = 25;
    static constexpr int kSignedWebRequestRow = 30;
    static constexpr int kConfirmDialogRow = 40;
    static constexpr int kSoundClipGroupsRow = 41;
    static constexpr int kSharedObjectsRow = 42;
    static constexpr int kWaitVetoRow = 43;
    static constexpr int kHoldMarkerRow = 44;
    static constexpr int kAssetStoreRow = 45;
    static constexpr int kAssetRequestListRow = 46;
    static constexpr int kPrefabSpawnerRow = 47;
    static constexpr int kLayoutGridPanelRow = 48;
    static constexpr int kRewardRowListRow = 49;
    static constexpr int kIdOverlayRow = 125;
    static constexpr int kMainWindowRow = 50;
    static constexpr int kGroupDetailWindowRow = 51;
    static constexpr int kSessionInfoWindowRow = 52;
    static constexpr int kStateRefresherRow = 53;
    static constexpr int kMarkerLayerRow = 54;
    static constexpr int kModule43WindowRow = 56;
    static constexpr int kBagWindowRow = 57;
    static constexpr int kModule3Sub91WindowRow = 58;
    static constexpr int kModule3Cmd103WindowRow = 59;
    static constexpr int kFloatingNumberLayerRow = 60;
    static constexpr int kBundleEffectSpawnerRow = 61;
    static constexpr int kTextPopupRow = 62;
    static constexpr int kSlotListWindowRow = 70;
    static constexpr int kGroupWindowRow = 71;
    static constexpr int kGuideControllerRow = 90;
    static constexpr int kCursorLayersRow = 91;
    static constexpr int kGuideOverlayRow = 92;
    static constexpr int kUiClickSoundsRow = 93;
    static constexpr int kBattleControllerRow = 75;
    static constexpr int kScreenEffectsRow = 80;
    static constexpr int kNamedObjectRegistryRow = 81;
    static constexpr int kModelViewerRow = 82;
    static constexpr int kDialogueWindowRow = 83;
    static constexpr int kMarkerWindowRow = 84;
    static constexpr int kSceneActionRelayRow = 85;
    static constexpr int kAnimPopupPlayerRow = 86;
    static constexpr int kMiniGamePanelRow = 87;
    static constexpr int kKeyInputPanelRow = 88;
    static constexpr int kEffectSpotRow = 89;
    static constexpr int kHudLabelRow = 95;
    static constexpr int kServerNoticePanelRow = 98;
    static constexpr int kItemDetailWindowRow = 150;
    static constexpr int kScratchItemWindowRow = 151;
    static constexpr int kItemGridWindowRow = 152;

    // What entering a game state and a change of the interface-shown
    // decision do beyond the hub itself, one row per owner, run in number
    // order (the owners' folders add them; the hub does not include them).
    struct TStateEntryRow {
        int number;
        std::string_view name;
        // The state entered, the one left, and whether this is the first
        // entry into main play since the start or the last reset.
        void (*run)(CManagerHub& hub, std::int32_t state, std::int32_t previous, bool firstMainPlay);
    };
    struct TUIShownRow {
        int number;
        std::string_view name;
        void (*run)(CManagerHub& hub, bool shown);
    };
    // The hub-driven parts of the main window, recomputed.
    struct TMainWindowRefresh {
        void (*run)(CManagerHub& hub) = nullptr;
    };
    static constexpr int kBundleReleaseStateRow = 10;
    static constexpr int kMainWindowStateRow = 20;
    static constexpr int kPrefabSpawnerShownRow = 10;
    static constexpr int kMainWindowShownRow = 20;
    static constexpr int kDialogueButtonsShownRow = 30;
    static constexpr int kChatScreenShownRow = 40;
    static bool AddStateEntryRow(const TStateEntryRow& row);
    static bool AddUIShownRow(const TUIShownRow& row);
    static bool SetMainWindowRefresh(TMainWindowRefresh refresh);
    // How the event choice window follows a root the window registry brings
    // up, and what hiding the game interface does (the status window's
    // object hidden, the choice window closed); the window's folder sets them.
    struct TEventChoiceHooks {
        void (*sync)(CManagerHub& hub, engine::GameObject& root) = nullptr;
        void (*hideInterface)(CManagerHub& hub) = nullptr;
    };
    static bool SetEventChoiceHooks(TEventChoiceHooks hooks);
    // The registry brought up the root: the event choice window opens or
    // closes with its own object.
    static void SyncEventChoiceWindow(engine::GameObject* root);
    // Hides the status window's object and closes the event choice window;
    // errors are logged.
    void HideGameInterface();

    static std::span<const TCreationRow> CreationRows();
    // Adds a row; returns true so that a namespace-scope constant can add it
    // from a static initialiser.
    static bool AddCreationRow(const TCreationRow& row);
    // Adds a row that makes T's object on the hub's tree (CreateManagerObject)
    // and, when there is one, fills `kSlot` with it; the class must be defined
    // where this is called.
    template <class T, ESlot kSlot>
    static bool AddSlotRow(int number, std::string_view name);
    // The same, left alone while `kSlot` holds a live object.
    template <class T, ESlot kSlot>
    static bool AddEmptySlotRow(int number, std::string_view name);
    void RunCreationRows(std::span<const TCreationRow> rows);
    // Rows of the same form run once by the hub's start; numbers as below.
    static constexpr int kLayoutSpawnStartRow = 10;
    static std::span<const TCreationRow> StartRows();
    static bool AddStartRow(const TCreationRow& row);
    // What hiding the transient interface resets, one row per owner in
    // number order: the prefab spawner, the named objects, the battle, the guide.
    static constexpr int kPrefabSpawnerTransientRow = 10;
    static constexpr int kNamedObjectsTransientRow = 20;
    static constexpr int kBattleTransientRow = 40;
    static constexpr int kGuideTransientRow = 50;
    static bool AddTransientUIRow(const TCreationRow& row);
    // Resets what a lost connection leaves half shown; a failing row is
    // logged and the next one runs.
    void HideTransientUI();

    // Fills a slot (none empties it); the class must be defined where this is called.
    template <class T>
    void SetSlot(ESlot slot, T* object) {
        slots_.Set(slot, object);
    }
    template <class T>
    T* GetSlot(ESlot slot) const noexcept {
        return slots_.Get<T>(slot);
    }
    // Gives the hub a plain object to own for its lifetime (none frees the
    // one held); the class must be defined where this is called.
    template <class T>
    void Own(EOwned slot, std::shared_ptr<T> object) {
        owned_.Own(slot, std::move(object));
    }
    template <class T>
    T* GetOwned(EOwned slot) const noexcept {
        return owned_.Get<T>(slot);
    }

    // True while the owner's state must keep the game interface hidden (a
    // window in front, a transition under way).
    using UIVeto = std::function<bool()>;

    CManagerHub() = default;
    CManagerHub(const CManagerHub& other);

    // The window class's component on the hub's object tree, made on a new
    // child object when there is none (one found elsewhere is destroyed);
    // none without a hub.
    template <class T>
    static T* CreateManagerObject();

    CLoadingController* GetLoadingController() const { return GetSlot<CLoadingController>(ESlot::LoadingController); }
    CRequestThrottle* GetRequestLimiter() const { return GetOwned<CRequestThrottle>(EOwned::RequestThrottle); }
    CRequestThrottle* GetRequestThrottle() const { return GetRequestLimiter(); }
    CReturnRouteList* GetReturnRouteList() const { return GetOwned<CReturnRouteList>(EOwned::ReturnRouteList); }
    CSignedWebRequest* GetSignedWebRequest() const { return GetSlot<CSignedWebRequest>(ESlot::SignedWebRequest); }
    CModule19Controller* GetModule19Controller() const {
        return GetSlot<CModule19Controller>(ESlot::Module19Controller);
    }
    // The chat screen, once it woke under a hub.
    CDragListScreen* GetChatScreen() const { return GetSlot<CDragListScreen>(ESlot::ChatScreen); }
    CItemMarkLists* GetItemMarkLists() const { return GetSlot<CItemMarkLists>(ESlot::ItemMarkLists); }
    CBattleController* GetBattleController() const { return GetSlot<CBattleController>(ESlot::BattleController); }
    CSlotListWindow* GetSlotListWindow() const { return GetSlot<CSlotListWindow>(ESlot::SlotListWindow); }
    // The second item list window, open beside the slot list window in the same way.
    CItemGridWindow* GetItemGridWindow() const { return GetSlot<CItemGridWindow>(ESlot::ItemGridWindow); }
    CScratchItemWindow* GetScratchItemWindow() const {
        return GetSlot<CScratchItemWindow>(ESlot::ScratchItemWindow);
    }
    CGroupWindow* GetGroupWindow() const { return GetSlot<CGroupWindow>(ESlot::GroupWindow); }
    CGroupDetailWindow* GetGroupDetailWindow() const { return GetSlot<CGroupDetailWindow>(ESlot::GroupDetailWindow); }
    CItemDetailWindow* GetItemDetailWindow() const { return GetSlot<CItemDetailWindow>(ESlot::ItemDetailWindow); }
    CProgressController* GetProgressController() const {
        return GetSlot<CProgressController>(ESlot::ProgressController);
    }
    // The game scene's question box, made at wake-up.
    CConfirmDialog* GetConfirmDialog() const { return GetSlot<CConfirmDialog>(ESlot::ConfirmDialog); }
    CHoldMarker* GetHoldMarker() const { return GetSlot<CHoldMarker>(ESlot::HoldMarker); }
    // The item reveal window while a reveal is on screen.
    CItemRevealWindow* GetItemRevealWindow() const { return GetSlot<CItemRevealWindow>(ESlot::ItemRevealWindow); }
    CScreenEffects* GetScreenEffects() const { return GetSlot<CScreenEffects>(ESlot::ScreenEffects); }
    // The persistent main window of the game scene.
    CMainWindow* GetMainWindow() const { return GetSlot<CMainWindow>(ESlot::MainWindow); }
    CModule19Window* GetModule19Window() const { return GetSlot<CModule19Window>(ESlot::Module19Window); }
    // The module 19 pip popup, once it is loaded.
    CModule19PipPopup* GetPopupPanel() const { return GetSlot<CModule19PipPopup>(ESlot::PipPopup); }
    CModule10Window* GetModule10Window() const { return GetSlot<CModule10Window>(ESlot::Module10Window); }
    CModule29Window* GetModule29Window() const { return GetSlot<CModule29Window>(ESlot::Module29Window); }
    CModule29SubWindow* GetModule29SubWindow() const { return GetSlot<CModule29SubWindow>(ESlot::Module29SubWindow); }
    CModule19ShortcutWindow* GetModule19ShortcutWindow() const {
        return GetSlot<CModule19ShortcutWindow>(ESlot::Module19ShortcutWindow);
    }
    CModule14Window* GetModule14Window() const { return GetSlot<CModule14Window>(ESlot::Module14Window); }
    CModule3Cmd103Window* GetModule3Cmd103Window() const {
        return GetSlot<CModule3Cmd103Window>(ESlot::Module3Cmd103Window);
    }
    CModule43Window* GetModule43Window() const { return GetSlot<CModule43Window>(ESlot::Module43Window); }
    COverlayRegistry* GetOverlayRegistry() const { return GetSlot<COverlayRegistry>(ESlot::OverlayRegistry); }
    CGuideController* GetGuideController() const { return GetSlot<CGuideController>(ESlot::GuideController); }
    CGuideOverlay* GetGuideOverlay() const { return GetSlot<CGuideOverlay>(ESlot::GuideOverlay); }
    CCursorLayers* GetCursorLayers() const { return GetSlot<CCursorLayers>(ESlot::CursorLayers); }
    CUiClickSounds* GetUiClickSounds() const { return GetSlot<CUiClickSounds>(ESlot::UiClickSounds); }
    // None until the window is made.
    CModule17ItemWindow* GetModule17ItemWindow() const {
        return GetSlot<CModule17ItemWindow>(ESlot::Module17ItemWindow);
    }
    CItemPreviewPopup* GetItemPreviewPopup() const { return GetSlot<CItemPreviewPopup>(ESlot::ItemPreviewPopup); }
    CFloatingNumberLayer* GetFloatingNumberLayer() const {
        return GetSlot<CFloatingNumberLayer>(ESlot::FloatingNumberLayer);
    }
    CBundleEffectSpawner* GetBundleEffectSpawner() const {
        return GetSlot<CBundleEffectSpawner>(ESlot::BundleEffectSpawner);
    }
    CTextPopup* GetTextPopup() const { return GetSlot<CTextPopup>(ESlot::TextPopup); }
    // The unlock goal button, the module 18 window and its popup, the module
    // 20 notice window, the table 01 tip and the table 33 preview; none until made.
    CFeatureEntryButton* GetFeatureEntryButton() const {
        return GetSlot<CFeatureEntryButton>(ESlot::FeatureEntryButton);
    }
    CModule18Window* GetModule18Window() const { return GetSlot<CModule18Window>(ESlot::Module18Window); }
    CModule18Popup* GetModule18Popup() const { return GetSlot<CModule18Popup>(ESlot::Module18Popup); }
    CModule20Window* GetModule20Window() const { return GetSlot<CModule20Window>(ESlot::Module20Window); }
    CTable01TipWindow* GetTable01TipWindow() const { return GetSlot<CTable01TipWindow>(ESlot::Table01TipWindow); }
    // Shows the table 01 tip for the row beside a UI object: kTable01TipRight
    // units to its right, or to its left by the tip's width and
    // kTable01TipMargin when it would pass the screen's right edge;
    // kTable01TipDown units down, raised to the screen's bottom edge when it
    // would pass it; kTable01TipFront units in front of the object. Nothing
    // without the tip or the object; errors are logged. Defined beside the tip
    // (screens/items).
    static constexpr float kTable01TipRight = 140.0f;
    static constexpr float kTable01TipDown = 53.0f;
    static constexpr float kTable01TipFront = 100.0f;
    static constexpr float kTable01TipMargin = 10.0f;
    void ShowTable01Tip(engine::GameObject* object, std::int32_t rowId);
    CTable33PreviewWindow* GetTable33PreviewWindow() const {
        return GetSlot<CTable33PreviewWindow>(ESlot::Table33PreviewWindow);
    }
    // The module 15 timers on the hub's own object, added on first use.
    CModule15TimerList* GetTimerList();
    // Recomputes the hub-driven parts of the main window (badges, notice
    // marker); errors are logged.
    void RefreshMainWindow();
    // None until the window is made.
    CModule27DetailWindow* GetModule27DetailWindow() const {
        return GetSlot<CModule27DetailWindow>(ESlot::Module27DetailWindow);
    }
    // None until the window is made.
    CModule31Window* GetModule31Window() const { return GetSlot<CModule31Window>(ESlot::Module31Window); }
    // The module 31 window while it is shown; none otherwise. Both are
    // defined beside the window (screens/module31), which the hub does not include.
    CModule31Window* GetShownModule31Window() const;
    // Rebuilds the window's list after an unlock change, while its root exists.
    void ReloadModule31Window() const;
    // The player information window, on its own child of the hub.
    CSessionInfoWindow* GetSessionInfoWindow() const {
        return GetSlot<CSessionInfoWindow>(ESlot::SessionInfoWindow);
    }
    // The pools of reusable objects, the item icon bookkeeping and the named
    // prefab instances, each on the hub's own object.
    CAssetStore* GetAssetStore() const { return GetSlot<CAssetStore>(ESlot::AssetStore); }
    CAssetRequestList* GetAssetRequestList() const { return GetSlot<CAssetRequestList>(ESlot::AssetRequestList); }
    CRewardRowList* GetRewardRowList() const { return GetSlot<CRewardRowList>(ESlot::RewardRowList); }
    // The developer id overlay, on the hub's own object.
    CIdOverlay* GetIdOverlay() const { return GetSlot<CIdOverlay>(ESlot::IdOverlay); }
    CPrefabSpawner* GetPrefabSpawner() const { return GetSlot<CPrefabSpawner>(ESlot::PrefabSpawner); }
    CLayoutGridPanel* GetLayoutGridPanel() const { return GetSlot<CLayoutGridPanel>(ESlot::LayoutGridPanel); }
    // Filled by their owners once those are created with the hub.
    CNamedObjectRegistry* GetNamedObjectRegistry() const {
        return GetSlot<CNamedObjectRegistry>(ESlot::NamedObjectRegistry);
    }
    CClickBlocker* GetClickBlocker() const { return GetSlot<CClickBlocker>(ESlot::ClickBlocker); }
    CMarkerLayer* GetMarkerLayer() const { return GetSlot<CMarkerLayer>(ESlot::MarkerLayer); }
    // The scene's feature parts; each fills its slot when it wakes under the hub.
    // The event choice window the scene's UI binder put on its fixed object.
    CEventChoiceWindow* GetEventChoiceWindow() const {
        return GetSlot<CEventChoiceWindow>(ESlot::EventChoiceWindow);
    }
    CProgressListWindow* GetProgressListWindow() const {
        return GetSlot<CProgressListWindow>(ESlot::ProgressListWindow);
    }
    CModule37Window* GetModule37Window() const { return GetSlot<CModule37Window>(ESlot::Module37Window); }
    CHudLabel* GetHudLabel() const { return GetSlot<CHudLabel>(ESlot::HudLabel); }
    CEffectSpot* GetEffectSpot() const { return GetSlot<CEffectSpot>(ESlot::EffectSpot); }
    CModelViewer* GetModelViewer() const { return GetSlot<CModelViewer>(ESlot::ModelViewer); }
    CMiniGamePanel* GetMiniGamePanel() const { return GetSlot<CMiniGamePanel>(ESlot::MiniGamePanel); }
    CKeyInputPanel* GetKeyInputPanel() const { return GetSlot<CKeyInputPanel>(ESlot::KeyInputPanel); }
    // The animation popup player (the event engine's animation host).
    CAnimPopupPlayer* GetAnimPopupPlayer() const { return GetSlot<CAnimPopupPlayer>(ESlot::AnimPopupPlayer); }
    // The action relay the battle plays unit actions through (the battle's
    // name for it is GetManager230); none before the hub made it.
    CSceneActionRelay* GetSceneActionRelay() const { return GetSlot<CSceneActionRelay>(ESlot::SceneActionRelay); }
    // A persistent window the layout table placed (the slots from StatusWindow on).
    CWindowBase* GetLayoutWindow(ESlot slot) const { return GetSlot<CWindowBase>(slot); }
    // The window that shows the player's linked record, once one took the slot.
    CWindowBase* GetLinkedRecordWindow() const { return GetSlot<CWindowBase>(ESlot::LinkedRecordWindow); }
    // The module 17 controller's reveal window; when there is none it is
    // made on demand through the layout table (none until its bundle arrived).
    CModule17RevealWindow* GetModule17RevealWindow();
    // The reveal window the hub holds, without asking for one.
    CModule17RevealWindow* FindModule17RevealWindow() const {
        return GetSlot<CModule17RevealWindow>(ESlot::Module17RevealWindow);
    }
    // The layout table's module 17 result window, when it is one.
    CModule17ResultWindow* GetModule17ResultWindow() const;
    CModule26Controller* GetModule26Controller() const {
        return GetSlot<CModule26Controller>(ESlot::Module26Controller);
    }
    CModule26Window* GetModule26Window() const { return GetSlot<CModule26Window>(ESlot::Module26Window); }
    // The module 17 window on its child object, and the module 33 state.
    CModule17Window* GetModule17Window() const { return GetSlot<CModule17Window>(ESlot::Module17Window); }
    CModule3SubState* GetModule3SubState() const { return GetSlot<CModule3SubState>(ESlot::Module3SubState); }
    CSceneActionRelay* GetManager230() const { return GetSceneActionRelay(); }
    // The table registry's effect group table (the scene builder); none
    // without the main controller or its registry.
    static CSceneBuilder* GetTableB();
    static CSceneBuilder* GetSceneBuilder() { return GetTableB(); }
    CGameResultReporter* GetGameResultReporter() const {
        return GetSlot<CGameResultReporter>(ESlot::GameResultReporter);
    }
    CModule27Window* GetModule27Window() const { return GetSlot<CModule27Window>(ESlot::Module27Window); }
    CModule3Sub69Window* GetModule3Sub69Window() const {
        return GetSlot<CModule3Sub69Window>(ESlot::Module3Sub69Window);
    }
    // The feature windows the feature controllers refresh; none until each is there.
    CModule24Window* GetModule24Window() const { return GetSlot<CModule24Window>(ESlot::Module24Window); }
    CModule23Window* GetModule23Window() const { return GetSlot<CModule23Window>(ESlot::Module23Window); }
    CModule40Panel* GetModule40Panel() const { return GetSlot<CModule40Panel>(ESlot::Module40Panel); }
    CItemPreviewWindow* GetItemPreviewWindow() const { return GetSlot<CItemPreviewWindow>(ESlot::ItemPreviewWindow); }
    CModule33Window* GetModule33Window() const { return GetSlot<CModule33Window>(ESlot::Module33Window); }
    CCollectionWindow* GetCollectionWindow() const { return GetSlot<CCollectionWindow>(ESlot::CollectionWindow); }
    CModule40Window* GetModule40Window() const { return GetSlot<CModule40Window>(ESlot::Module40Window); }
    CProgressPageWindow* GetProgressPageWindow() const { return GetSlot<CProgressPageWindow>(ESlot::ProgressPageWindow); }
    CFlagPanelWindow* GetFlagPanelWindow() const { return GetSlot<CFlagPanelWindow>(ESlot::FlagPanelWindow); }
    CBagWindow* GetBagWindow() const { return GetSlot<CBagWindow>(ESlot::BagWindow); }
    CModule12Window* GetModule12Window() const { return GetSlot<CModule12Window>(ESlot::Module12Window); }
    CModule42ListWindow* GetModule42ListWindow() const { return GetSlot<CModule42ListWindow>(ESlot::Module42ListWindow); }
    CModule42Window* GetModule42Window() const { return GetSlot<CModule42Window>(ESlot::Module42Window); }
    CModule21Window* GetModule21Window() const { return GetSlot<CModule21Window>(ESlot::Module21Window); }
    CModule21SubWindow* GetModule21SubWindow() const { return GetSlot<CModule21SubWindow>(ESlot::Module21SubWindow); }
    CModule21PopupWindow* GetModule21PopupWindow() const {
        return GetSlot<CModule21PopupWindow>(ESlot::Module21PopupWindow);
    }
    CModule19Popup* GetModule19Popup() const { return GetSlot<CModule19Popup>(ESlot::Module19Popup); }
    CPromptPopup* GetPromptPopup() const { return GetSlot<CPromptPopup>(ESlot::PromptPopup); }
    CModule3Sub91Window* GetModule3Sub91Window() const {
        return GetSlot<CModule3Sub91Window>(ESlot::Module3Sub91Window);
    }
    CModule3SubWindow* GetModule3SubWindow() const { return GetSlot<CModule3SubWindow>(ESlot::Module3SubWindow); }
    CServerNoticePanel* GetServerNoticePanel() const {
        return GetSlot<CServerNoticePanel>(ESlot::ServerNoticePanel);
    }
    // The options and settings windows, each on its child object.
    COptionsWindow* GetOptionsWindow() const { return GetSlot<COptionsWindow>(ESlot::OptionsWindow); }
    CSettingsWindow* GetSettingsWindow() const { return GetSlot<CSettingsWindow>(ESlot::SettingsWindow); }
    // Clears the named-object registry's pending token and the dialogue
    // window's token, each when present.
    void ResetStatusDisplays();
    // Screen-effect mode 4 with that value; nothing without screen effects.
    void SetScreenEffectMode4(std::int32_t value);
    // The start-up gate of the event engine.
    CStateRefresher* GetStateRefresher() const;
    // The battle figures' clip table kept on the table registry's object,
    // added and loaded there on first use; none without the registry.
    static CClipTable* GetClipTable();

    // What the last bundle scene the main controller waits for was opened
    // for (0 before any).
    std::int32_t GetWaitMode() const noexcept { return waitMode_; }
    void SetWaitMode(std::int32_t mode) noexcept { waitMode_ = mode; }

    std::int32_t GetGameState() const noexcept { return gameState_; }
    // A request: ignored for the current state or one outside 1 to 7; from 2
    // only 3 or 7 follow; 4 falls back to 2 while the idle monitor refuses it.
    void SetGameState(std::int32_t state);
    // Whether the first entry into main play since the start or the last reset happened.
    bool HasEnteredMainPlay() const noexcept { return mainPlayEntered_; }

    // Re-evaluates whether the game interface may be shown and applies it.
    void RefreshGameState();
    bool ComputeUIShown() const;
    // Whether an event record may be shown now: not while waiting for a
    // bundle scene or changing route, not while anything is busy, not for none.
    bool ComputeUIShownFor(const TEventContent* record) const;
    // The event engine's entry check: condition 0 to 18 and both actions 0 to
    // 20 (read unsigned); false for none. The token form decodes the token
    // first and is false when it does not decode.
    static bool IsEntryEnabled(const TEventContent* record);
    static bool IsTokenEventEnabled(std::string_view token);
    bool IsUIShown() const noexcept { return uiShown_ != 0; }
    void RefreshUI(bool shown);
    // Windows and managers that can keep the interface hidden add themselves
    // here; an owner's vetoes go when it is destroyed or removes them.
    void AddUIVeto(engine::Object* owner, UIVeto veto);
    void RemoveUIVetoes(const engine::Object* owner);

    void SetCounter(std::uint16_t value) noexcept { counter_ = value; }
    std::uint16_t GetCounter() const noexcept { return counter_; }
    std::uint16_t GetCounterHundreds() const noexcept { return static_cast<std::uint16_t>(counter_ / 100); }
    // The per-server part of device keys: empty for player codes 100..199.
    std::string GetKeySuffix() const;

protected:
    void Awake() override;
    void Start() override;

private:
    struct TVeto {
        engine::Ref<engine::Object> owner;
        bool hasOwner = false;
        UIVeto veto;
    };

    void EnterState(std::int32_t state, std::int32_t previous);
    // The state refresher's first-entry step and its reset (beside it).
    void RefreshStateRefresher();
    void ClearStateRefresherUnlocks();
    bool AnyVeto() const;
    static void DestroyOutsideHub(engine::Component* found);
    // The steps of the rows AddSlotRow and AddEmptySlotRow add.
    template <class T, ESlot kSlot>
    static void CreateIntoSlot(CManagerHub& hub);
    template <class T, ESlot kSlot>
    static void CreateIntoEmptySlot(CManagerHub& hub);

    CSlotStore<ESlot> slots_;
    COwnedStore<EOwned> owned_;
    std::int32_t waitMode_ = 0;
    std::int32_t gameState_ = kStateInitial;
    bool mainPlayEntered_ = false;
    std::uint8_t uiShown_ = 1;
    std::uint16_t counter_ = 0;
    std::vector<TVeto> vetoes_;
};

#include "core/AppGlobals.h"

template <class T>
T* CManagerHub::CreateManagerObject() {
    CManagerHub* hub = AppGlobals::GetHub();
    if (!hub || !hub->gameObject()) return nullptr;
    engine::GameObject* hubObject = hub->gameObject();
    if (T* existing = hubObject->GetComponentInChildren<T>(true)) return existing;
    if (engine::World* world = engine::World::Current())
        for (const auto& go : world->objects())
            if (go && !go->IsDestroyed())
                if (T* elsewhere = go->GetComponent<T>()) DestroyOutsideHub(elsewhere);
    engine::GameObject* host =
        engine::GameObject::Create(std::string(kManagerObjectPrefix) + std::string(T::StaticClass().name()));
    host->transform()->SetParent(hubObject->transform(), false);
    T* created = host->AddComponent<T>();
    // A window's button messages aim at the object made for it.
    if constexpr (requires(T* t) { t->SetHost(host); }) created->SetHost(host);
    return created;
}

template <class T, CManagerHub::ESlot kSlot>
void CManagerHub::CreateIntoSlot(CManagerHub& hub) {
    if (T* created = CreateManagerObject<T>()) hub.SetSlot(kSlot, created);
}

template <class T, CManagerHub::ESlot kSlot>
void CManagerHub::CreateIntoEmptySlot(CManagerHub& hub) {
    if (!hub.GetSlot<T>(kSlot)) CreateIntoSlot<T, kSlot>(hub);
}

template <class T, CManagerHub::ESlot kSlot>
bool CManagerHub::AddSlotRow(int number, std::string_view name) {
    return AddCreationRow({number, name, &CreateIntoSlot<T, kSlot>});
}

template <class T, CManagerHub::ESlot kSlot>
bool CManagerHub::AddEmptySlotRow(int number, std::string_view name) {
    return AddCreationRow({number, name, &CreateIntoEmptySlot<T, kSlot>});
}
