#pragma once
// The first scene's component: lives for the whole process, runs the
// numbered start-up once, drives the per-frame work of the managers it owns,
// routes finished downloads to their owners and returns the game to its start.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/CCallRows.h"
#include "core/CDownloadRouter.h"
#include "core/COrderedRows.h"
#include "core/COwnedStore.h"
#include "core/CSlotStore.h"
#include "engine/gui/GuiReplay.h"
#include "engine/objects/MonoBehaviour.h"

class CBundleCache;
class CBundleObjectCache;
class CClientConfig;
class CDailyFlag;
class CDownloadManager;
class CQuitOnKey;
class CGroupListHandler;
class CIdleMonitor;
class CInventory;
class CNoticeSwitches;
class CNamedObjectSource;
class CNetConnection;
class CNetMsgHandlers;
class CTableRegistry;
class CResourceRegistry;
class CResourcePreloader;
class CSceneFlow;
class CSoundManager;
class CModule3Cmd69List;
class CModule39IdList;
class CServerMessageHost;
class CModule27IdList;
class CScreenLogger;
class CStartupDataSequence;
class CMessageBox;
class CTipManager;
class CWaitIndicator;
class CVersionListLoader;
class CModule3EntryStore;
class CModule12Controller;
class CModule24Controller;
class CModule27Controller;
class CModule42Controller;
class CModule49Controller;
class CModule37Controller;
class CModule40Controller;
class CModule17Controller;
class CModule17Presenter;
class CModule17Receiver;
class CModule17Context;
class CItemGainQueue;
class CModule2Cmd46Trigger;
class CCollectionCatalog;
class CModule199Cmd5Handler;
class CTable40ProgressLists;
class CFrameRateDisplay;
class CDisconnectHandler;
class CFacebookBridge;
class CServerListPanel;
class CTextSpeedSetting;
class UIFont;
class UILabel;

class CCommandPanel;
class CMainController : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CMainController, engine::MonoBehaviour)
public:
    ~CMainController() override;

    // One numbered step of the start-up; a failing step is logged with its
    // number and the start-up goes on. Each subsystem adds its own steps.
    struct TStartupStep {
        int number;
        std::string_view name;
        void (*run)(CMainController& controller);
    };
    // One step of the return to the start, guarded the same way, run in
    // number order. Each subsystem adds its own.
    struct TResetStep {
        int number;
        std::string_view name;
        void (*run)(CMainController& controller);
    };

    // The components on this controller's object that others reach through it.
    enum class EPart : std::uint8_t {
        Connection,
        NetMsgHandlers,
        TableRegistry,
        NamedObjectSource,
        ResourceRegistry,
        Inventory,
        DownloadManager,
        VersionListLoader,
        BundleCache,
        ResourcePreloader,
        StartupDataSequence,
        SceneFlow,
        WaitIndicator,
        MessageBox,
        TipManager,
        SoundManager,
        Module3Cmd69List,
        BundleObjectCache,
        Module3EntryStore,
        DailyFlag,
        Module24Controller,
        Module37Controller,
        Module40Controller,
        GroupListHandler,
        Module39IdList,
        NoticeSwitches,
        DisconnectHandler,
        TextSpeedSetting,
        Table40Lists,
        FacebookBridge,
        ServerListPanel,
        Module27Controller,
        Module49Controller,
        Module12Controller,
        ServerMessageHost,
        Module27IdList,
        Module17Controller,
        Module17Presenter,
        Module17Receiver,
        ItemGainQueue,
        Module2Cmd46Trigger,
        CollectionCatalog,
        FrameRateDisplay,
        QuitPrompt,
        Count
    };
    // The plain (non-component) objects the controller owns, one each.
    enum class EOwned : std::uint8_t { Module42Controller, Module199Cmd5Handler, Module17Context, Count };

    static constexpr int kTargetFrameRate = 60;
    // The download kinds of a waited-for bundle: scenes keep theirs, every
    // other bundle is fetched as an object bundle.
    static constexpr std::int32_t kSceneBundleKind = 7;
    static constexpr std::int32_t kObjectBundleKind = 5;
    // Where the developer menu is drawn while the debug flag is on.
    static constexpr float kDebugMenuX = 10.0f;
    static constexpr float kDebugMenuY = 10.0f;
    static constexpr float kDebugMenuWidth = 200.0f;
    static constexpr float kDebugMenuHeight = 300.0f;
    static constexpr std::string_view kDebugMenuTitle = "Developer";
    // The developer menu's entries below its title, each drawing its own
    // controls (the features add theirs). `shown`, when set, gives the state
    // the entry's drawing depends on; an entry without it draws the same in
    // every frame. A frame where no entry's state changed draws the menu as
    // it stood; between frames with input the menu's GUI sleeps, so a change
    // of that state wakes the GUI (engine::GUI::WakeSleepingScripts).
    struct TDeveloperMenuRow {
        int number;
        std::string_view name;
        void (*draw)();
        std::uint64_t (*shown)() = nullptr;
    };
    static COrderedRows<TDeveloperMenuRow>& DeveloperMenuRows();
    // The developer command panel: with the debug flag, or connected to the
    // first configured developer server, the panel on this object (made and
    // built hidden on the first call); none otherwise. Defined with the
    // panel (screens/developer), as is the handing of its two replies.
    CCommandPanel* GetOnlineComponent();
    // False without a panel to take the reply.
    bool PassPanelReply(std::uint8_t command, std::string_view message, std::int32_t position);
    static constexpr int kConnectionStep = 4;
    static constexpr int kSoundManagerStep = 5;
    // Unnumbered; after the connection and the sound manager, before the downloads.
    static constexpr int kResourceRegistryStep = 8;
    // Unnumbered in the start-up order; placed after the bundle cache (13).
    static constexpr int kNetMsgHandlersStep = 14;
    static constexpr int kIdleMonitorStep = 37;
    static constexpr int kTableRegistryStep = 48;
    static constexpr int kNamedObjectSourceStep = 55;
    // The reset steps' numbers, in the order of the return to the start:
    // windows hidden, the session records and managers (20-69), the options
    // window's code data (70), the music stopped (80), the connection closed
    // (90), the command panel's status label (95); last the idle monitor.
    static constexpr int kResetHideWindows = 10;
    static constexpr int kResetPlayerRecord = 20;
    static constexpr int kResetInventory = 21;
    static constexpr int kResetGroupLists = 22;
    static constexpr int kResetDailyFlag = 23;
    static constexpr int kResetEventRunner = 24;
    static constexpr int kResetGoalButton = 25;
    static constexpr int kResetMusic = 80;
    static constexpr int kResetDisconnect = 90;
    static constexpr int kResetIdleMonitor = 99;
    // The localized text of a failed download, followed by its name.
    static constexpr std::int32_t kDownloadFailedTextId = 501004;
    // The server text: the part between kServerTextOpen and kServerTextClose
    // (the whole text without them) holds fields split by kServerTextSplit:
    // the mode, a kept value, then the download base address. A mode starting
    // with kDeveloperMode (any case) turns the developer-server switch on.
    static constexpr std::string_view kServerTextOpen = "{";
    static constexpr std::string_view kServerTextClose = "}";
    static constexpr char kServerTextSplit = '|';
    static constexpr std::string_view kDeveloperMode = "dev";
    // The configuration's secrets a developer login is compared with.
    static constexpr std::string_view kDeveloperAccountSecret = "developerAccount";
    static constexpr std::string_view kDeveloperCredentialSecret = "developerCredential";

    // Switches other subsystems read (through AppGlobals where it forwards);
    // set from the configuration at wake-up. Those an overlay draws from
    // (netLog, sceneFlowLog, downloadLog, developerPanel) are written through
    // AppGlobals::SetOverlaySwitch.
    bool netLog = false;
    bool sceneFlowLog = false;
    bool tableLog = false;
    bool downloadLog = false;
    bool resourceLog = false;
    bool soundLog = false;
    bool soundDebug = false;
    bool guideLog = false;
    // Opening the server list panel builds its rows at once, not only when
    // its bundle arrives.
    bool serverListBuild = false;
    bool battleLog = false;  // a battle's story on the console
    std::string resourceLogFilter;  // empty: no filter
    bool heartbeatOn = true;
    // The scene's switch for the options window's social-login button.
    bool socialLoginEnabled = true;
    bool IsSocialLoginEnabled() const noexcept { return socialLoginEnabled; }
    std::uint8_t flagA = 0;
    std::uint8_t flagB = 0;
    std::uint8_t flagC = 0;
    std::uint8_t flagD = 0;  // local tables
    std::uint8_t flagE = 0;  // built-in server list
    bool halfPosition = false;
    std::int32_t sendRepeatCount = 0;
    bool developerPanel = false;  // the connection overlay draws while on
    bool primaryAddress = false;
    bool skipDownload = false;
    bool noPreload = false;
    std::uint8_t lookSwitch = 1;
    bool guideSwitch = false;
    bool traceSwitch = false;
    std::uint8_t panelSwitch = 0;  // the developer command panel's own switch
    // Shows the login group's social button. It is meant to come from a
    // downloaded text that nothing here reads yet, so it stays off.
    std::uint8_t remoteSwitch = 0;
    // AppGlobals.ObjectExists also asks the named-object source while on.
    bool namedObjectLookup = false;

    // The logger on this object, made on first use.
    CScreenLogger* GetLogger();
    CIdleMonitor* GetIdleMonitor() const;
    // The table registry the start-up added; none before step 48.
    CTableRegistry* GetTableRegistry() const { return parts_.Get<CTableRegistry>(EPart::TableRegistry); }
    CNetConnection* GetConnection() const { return parts_.Get<CNetConnection>(EPart::Connection); }
    CNetMsgHandlers* GetNetMsgHandlers() const { return parts_.Get<CNetMsgHandlers>(EPart::NetMsgHandlers); }
    CInventory* GetInventory() const { return parts_.Get<CInventory>(EPart::Inventory); }
    // The five notice switches of the running game (beside them).
    CNoticeSwitches* GetNoticeSwitches() const;
    CNamedObjectSource* GetNamedObjectSource() const {
        return parts_.Get<CNamedObjectSource>(EPart::NamedObjectSource);
    }
    // The atlas texture registry; none before its start-up step.
    CResourceRegistry* GetResourceRegistry() const { return parts_.Get<CResourceRegistry>(EPart::ResourceRegistry); }
    CDownloadManager* GetDownloadManager() const { return parts_.Get<CDownloadManager>(EPart::DownloadManager); }
    CVersionListLoader* GetVersionListLoader() const {
        return parts_.Get<CVersionListLoader>(EPart::VersionListLoader);
    }
    CBundleCache* GetBundleCache() const { return parts_.Get<CBundleCache>(EPart::BundleCache); }
    CBundleObjectCache* GetBundleObjectCache() const {
        return parts_.Get<CBundleObjectCache>(EPart::BundleObjectCache);
    }
    CResourcePreloader* GetResourcePreloader() const {
        return parts_.Get<CResourcePreloader>(EPart::ResourcePreloader);
    }
    CStartupDataSequence* GetStartupDataSequence() const {
        return parts_.Get<CStartupDataSequence>(EPart::StartupDataSequence);
    }
    CSceneFlow* GetSceneFlow() const { return parts_.Get<CSceneFlow>(EPart::SceneFlow); }
    CWaitIndicator* GetWaitIndicator() const { return parts_.Get<CWaitIndicator>(EPart::WaitIndicator); }
    CMessageBox* GetMessageBox() const { return parts_.Get<CMessageBox>(EPart::MessageBox); }
    CTipManager* GetTipManager() const { return parts_.Get<CTipManager>(EPart::TipManager); }
    // The quit prompt on the child of this object that bears its name.
    CQuitOnKey* GetQuitPrompt() const { return parts_.Get<CQuitOnKey>(EPart::QuitPrompt); }
    CSoundManager* GetSoundManager() const { return parts_.Get<CSoundManager>(EPart::SoundManager); }
    // The group lists; none before start-up step 29.
    CGroupListHandler* GetGroupListHandler() const {
        return parts_.Get<CGroupListHandler>(EPart::GroupListHandler);
    }
    CModule3Cmd69List* GetModule3Cmd69List() const {
        return parts_.Get<CModule3Cmd69List>(EPart::Module3Cmd69List);
    }
    CModule3EntryStore* GetModule3EntryStore() const { return parts_.Get<CModule3EntryStore>(EPart::Module3EntryStore); }
    CDailyFlag* GetDailyFlag() const { return parts_.Get<CDailyFlag>(EPart::DailyFlag); }
    CModule24Controller* GetModule24Controller() const {
        return parts_.Get<CModule24Controller>(EPart::Module24Controller);
    }
    CModule37Controller* GetModule37Controller() const {
        return parts_.Get<CModule37Controller>(EPart::Module37Controller);
    }
    CModule40Controller* GetModule40Controller() const {
        return parts_.Get<CModule40Controller>(EPart::Module40Controller);
    }
    CModule27Controller* GetModule27Controller() const {
        return parts_.Get<CModule27Controller>(EPart::Module27Controller);
    }
    CModule49Controller* GetModule49Controller() const {
        return parts_.Get<CModule49Controller>(EPart::Module49Controller);
    }
    // On its own UI object, a child of this controller's.
    CModule12Controller* GetModule12Controller() const {
        return parts_.Get<CModule12Controller>(EPart::Module12Controller);
    }
    // A plain object, kept from its start-up step for the life of the process.
    CModule42Controller* GetModule42Controller() const noexcept {
        return owned_.Get<CModule42Controller>(EOwned::Module42Controller);
    }
    // The module 10 window's table 40 lists, once added.
    CTable40ProgressLists* GetMapModel() const { return parts_.Get<CTable40ProgressLists>(EPart::Table40Lists); }
    // The frame rate display the wake-up added.
    CFrameRateDisplay* GetFrameRateDisplay() const {
        return parts_.Get<CFrameRateDisplay>(EPart::FrameRateDisplay);
    }
    CModule39IdList* GetModule39IdList() const { return parts_.Get<CModule39IdList>(EPart::Module39IdList); }
    CFacebookBridge* GetFacebookBridge() const { return parts_.Get<CFacebookBridge>(EPart::FacebookBridge); }
    CServerListPanel* GetServerListPanel() const { return parts_.Get<CServerListPanel>(EPart::ServerListPanel); }
    // The notice panel's host (module 2 command 55) and the module 27 id list.
    CServerMessageHost* GetServerMessageHost() const {
        return parts_.Get<CServerMessageHost>(EPart::ServerMessageHost);
    }
    CModule27IdList* GetModule27IdList() const { return parts_.Get<CModule27IdList>(EPart::Module27IdList); }
    CDisconnectHandler* GetDisconnectHandler() const {
        return parts_.Get<CDisconnectHandler>(EPart::DisconnectHandler);
    }
    // The dialogue text speed, made during the start-up; none before it.
    CTextSpeedSetting* GetTextSpeedSetting() const {
        return parts_.Get<CTextSpeedSetting>(EPart::TextSpeedSetting);
    }
    CModule17Controller* GetModule17Controller() const {
        return parts_.Get<CModule17Controller>(EPart::Module17Controller);
    }
    CModule17Presenter* GetModule17Presenter() const {
        return parts_.Get<CModule17Presenter>(EPart::Module17Presenter);
    }
    CModule17Receiver* GetModule17Receiver() const { return parts_.Get<CModule17Receiver>(EPart::Module17Receiver); }
    CItemGainQueue* GetItemGainQueue() const { return parts_.Get<CItemGainQueue>(EPart::ItemGainQueue); }
    CModule2Cmd46Trigger* GetModule2Cmd46Trigger() const {
        return parts_.Get<CModule2Cmd46Trigger>(EPart::Module2Cmd46Trigger);
    }
    // The module 26 collection, made before the tables load.
    CCollectionCatalog* GetCollectionCatalog() const {
        return parts_.Get<CCollectionCatalog>(EPart::CollectionCatalog);
    }
    CModule17Context* GetModule17Context() const { return owned_.Get<CModule17Context>(EOwned::Module17Context); }
    CModule199Cmd5Handler* GetModule199Cmd5Handler() const {
        return owned_.Get<CModule199Cmd5Handler>(EOwned::Module199Cmd5Handler);
    }
    // The plain objects the controller owns for the process's life; each
    // step that makes one puts it here.
    COwnedStore<EOwned>& GetOwnedObjects() noexcept { return owned_; }
    // A part registers itself when it wakes: it fills its slot when it sits
    // on the registered main controller's object and the slot is empty.
    template <class T>
    static void RegisterPart(EPart part, T* component) {
        RegisterPartSlot(part, static_cast<engine::Component*>(component), component);
    }
    // The same for a part on a direct child object of the controller's.
    template <class T>
    static void RegisterChildPart(EPart part, T* component) {
        RegisterChildPartSlot(part, static_cast<engine::Component*>(component), component);
    }
    // The logger switch: the on-screen log is drawn while it is on.
    void SetLoggerEnabled(bool on);
    bool IsLoggerEnabled() const noexcept { return loggerEnabled_; }
    // The lens switch: a change is told to every pixel lens of the scene
    // through the hook the lenses register.
    using LensSwitchHook = void (*)(bool on);
    static bool SetLensSwitchHook(LensSwitchHook hook);
    bool IsLensSwitchOn() const noexcept { return lensSwitch_; }
    void SetLensSwitch(bool on);

    // The numbered start-up, once.
    void Initialize();
    bool IsInitialized() const noexcept { return initialized_; }
    // Every subsystem's steps, in number order.
    static std::span<const TStartupStep> StartupSteps();
    // Adds a step to the start-up; returns true so that a namespace-scope
    // constant can add it from a static initialiser.
    static bool AddStartupStep(const TStartupStep& step);
    void RunStartupSteps(std::span<const TStartupStep> steps);

    CDownloadRouter& GetDownloadRouter() noexcept { return downloadRouter_; }
    // The download manager's success and failure callbacks end here: every
    // completed name enters the name registry, a failure is logged, then the
    // owner of (kind, param) gets the result. False when no owner took it.
    bool OnDownloadDone(const TDownloadResult& result);
    bool OnDownloadFailed(const TDownloadResult& result);

    // Back to the start: every reset step, then the front end's ending
    // (panel `reason`, game state 7, the login flag cleared).
    void ResetGame(std::int32_t reason);
    using TResetEnding = void (*)(CMainController& controller, std::int32_t reason);
    // The front end registers its ending once; without one the game stays where it is.
    static bool SetResetEnding(TResetEnding ending);
    static std::span<const TResetStep> ResetSteps();
    static bool AddResetStep(const TResetStep& step);
    void RunResetSteps(std::span<const TResetStep> steps);

    // Takes the settings of the server text: the developer-server switch, the
    // mode and a kept value, and the download base address (an http or https
    // address; anything else is refused with a warning), which goes to the
    // download manager.
    void ApplyServerText(std::string_view text);
    const std::string& GetServerMode() const noexcept { return serverMode_; }
    const std::string& GetServerValue() const noexcept { return serverValue_; }
    const std::string& GetDownloadBaseAddress() const noexcept { return downloadBaseAddress_; }

    // A notice text: a plain tip on the game level (with the hub); before
    // it the text goes to the on-screen log.
    void ShowMessage(std::string_view text);

    // Requests a bundle scene and waits for it in game state 5, keeping
    // `mode` in the hub; false without a hub or when the request is refused.
    bool OpenWaitingBundle(std::string_view name, std::int32_t kind, std::int32_t mode, std::int32_t value);
    // The bundles asked for by OpenWaitingBundle whose download has not ended.
    const std::vector<std::string>& GetWaitingBundles() const noexcept { return waitingBundles_; }
    // Ends the wait OpenWaitingBundle began for the name; nothing for another name.
    void EndBundleWait(std::string_view name);
    // The server wait of an event ran out: the connection-state object's
    // time-out reaction (the disconnect handler gives up and offers a retry).
    void OnServerWaitTimeout();
    // The UI font given to labels of instantiated UI that have none: the
    // toolkit's default font, whose atlas texture the atlas registry keeps.
    const std::shared_ptr<UIFont>& GetDefaultFont() const;
    // Gives the label the default font when it has none of its own.
    void GiveDefaultFont(UILabel* label) const;

    // The message handlers the routing table gives the main controller, with
    // their fields read. Module 1: false when the command's receiver is not
    // there (the command panel, commands 13 and 47).
    bool OnModule1(std::uint8_t command, std::string_view message, std::int32_t position);
    // Module 22 (chat and notices); `playerId` only with command 5.
    void OnModule22Message(std::uint8_t command, const std::string& sender, std::string text,
                           std::int32_t playerId);
    // Messages whose fields nothing here uses yet: logged with the network log on.
    void OnModule2Cmd36(std::string_view fields);
    void OnModule2Cmd54(std::string_view fields);
    void OnModule3Cmd19(std::string_view fields);
    void OnModule36Cmd1();

    // A URL opened by the next turn of the update.
    void OpenURLLater(std::string url) {
        pendingUrl_ = std::move(url);
        WakeUpdate();
    }

    // Saved numbers: 0 for a missing key; a set is written at once.
    static int GetPrefInt(std::string_view key);
    static void SetPrefInt(std::string_view key, int value);
    // A login's options: a configured developer account and credential turn
    // the developer host on. True when they matched.
    bool LoadOptions(std::string_view account, std::string_view credential);
    // The engine's external call; this platform has none to make.
    void CallExternalHook() {}

    // Before the numbered start-up: the components the steps rely on.
    void AddEarlyComponents();
    // The wake-up's own steps, after the early components (the code-page
    // tables): each subsystem adds its own; a failing one is logged and the
    // wake-up goes on.
    static std::span<const TStartupStep> WakeUpSteps();
    static bool AddWakeUpStep(const TStartupStep& step);
    // What the per-frame update runs after its own work, in number order:
    // each subsystem adds the parts it ticks; a failing one is logged. A step
    // is given the frames since it last ran, this one included (more than
    // one after the update slept), and returns the real time (as
    // Time::realtimeSinceStartup) of the first frame that must run it again.
    struct TFrameStep {
        int number;
        std::string_view name;
        double (*run)(CMainController& controller, std::int32_t frames);
    };
    static std::span<const TFrameStep> FrameSteps();
    static bool AddFrameStep(const TFrameStep& step);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnGUI() override;
    void OnDisable() override;

private:
    friend struct CMainControllerSteps;

    // The developer menu as last drawn: its entries' states, and a count of
    // their changes that keys what was drawn. They are asked in the Layout
    // pass, and again in a Repaint that follows an input event.
    engine::GuiReplay menuDrawn_;
    std::vector<std::uint64_t> menuShown_;
    std::uint64_t menuChanges_ = 0;
    bool menuInputSeen_ = false;
    void AskMenuRows();

    // The update sleeps between the frames its steps name; the frames it
    // slept through are its steps' to count when it next runs.
    void SleepUntilDue(double due);
    bool updateSleeps_ = false;
    std::int32_t lastUpdateFrame_ = 0;
    std::int32_t framesOwed_ = 0;  // slept through before it was switched off

    void ApplyConfig(const CClientConfig& config);
    static void RegisterPartSlot(EPart part, engine::Component* component, void* typed);
    static void RegisterChildPartSlot(EPart part, engine::Component* component, void* typed);

    engine::Ref<CScreenLogger> logger_;
    engine::Ref<CCommandPanel> commandPanel_;
    bool lensSwitch_ = true;
    engine::Ref<CIdleMonitor> idleMonitor_;
    CSlotStore<EPart> parts_;
    COwnedStore<EOwned> owned_;
    CDownloadRouter downloadRouter_;
    std::string pendingUrl_;
    std::vector<std::string> waitingBundles_;
    std::string serverMode_;
    std::string serverValue_;
    std::string downloadBaseAddress_;
    bool loggerEnabled_ = false;
    bool initialized_ = false;
};
