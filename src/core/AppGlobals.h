#pragma once
// The process-wide slots every subsystem starts from: the main controller,
// the hub, the logger, the name registry, the configuration, the game clock
// and the debug switches. Each object registers its own slot when it wakes
// (no getter searches the scene); a slot answers none while its object does
// not exist. The forwarders of each subsystem live in that subsystem's folder.

#include <cstdint>
#include <functional>
#include <memory>
#include <source_location>
#include <string>
#include <string_view>
#include <type_traits>

class CAccountSettings;
class CBagWindow;
class CItemPreviewPopup;
class CClientConfig;
class CDataTable02;
class CDialogueWindow;
class CEventManager;
class CInventory;
class CModule12Controller;
class CModule12Window;
class CModule17Controller;
class CMainController;
class CManagerHub;
class CNameRegistry;
class CNetConnection;
class CNetMsgHandlers;
class CPlayerInfo;
class CScreenLogger;
class CTipManager;
class CWaitIndicator;
class CWindowHost;
class CWindowRegistry;
class CWindowBase;
class UIAnchor;
struct TSpawnOptions;
namespace engine {
class Camera;
class Component;
class GameObject;
class Prefab;
class Transform;
}

class AppGlobals {
public:
    // The slots objects fill when they wake.
    enum class ESlot : std::uint8_t { MainController, Hub, Logger, WindowHost, MainCamera, UIAnchor, EventManager, Count };

    // Fills a slot (none empties it); the class must be defined where this is called.
    template <class T>
    static void Register(ESlot slot, T* object) {
        RegisterSlot(slot, static_cast<engine::Component*>(object), object);
    }
    // The slot's object while it lives, else none; `T` must be the class it was filled with.
    template <class T>
    static T* Get(ESlot slot) {
        return static_cast<T*>(GetSlotRaw(slot));
    }

    // The first scene's controller once it has woken; none when the scene has none.
    static CMainController* GetMainController();
    static void RegisterMainController(CMainController* controller);
    // The game scene's hub once it has woken; a destroyed hub is none.
    static CManagerHub* GetHub();
    static void RegisterHub(CManagerHub* hub);
    // Made through the main controller when there is none yet; none when
    // neither exists.
    static CScreenLogger* GetLogger();
    static void RegisterLogger(CScreenLogger* logger);
    // The main controller's server connection and login-side handlers; none without them.
    static CNetConnection* GetConnection();
    static CNetMsgHandlers* GetNetMsgHandlers();
    // The local player's record; none (with a warning) while the handlers are missing.
    static CPlayerInfo* GetSession();
    // The window the hub makes on a child object of its own (the module 24
    // window); none without hub or before it is made.
    static CWindowBase* GetHubChildWindow();
    // The main controller's bag; none without them.
    static CInventory* GetInventory();
    // The main controller's module 12 controller; none without them.
    static CModule12Controller* GetModule12Controller();
    // The main controller's module 17 controller; none without them.
    static CModule17Controller* GetModule17Controller();
    // The hub's bag window and module 12 window; none without the hub or the window.
    static CBagWindow* GetBagWindow();
    // The icon bundles no widget shows are swept and the asset request list trimmed.
    static void TrimAssetCaches();
    static CItemPreviewPopup* GetItemPreviewPopup();
    static CModule12Window* GetModule12Window();

    // The event manager once it has woken (it registers itself under its
    // object's fixed name); the UI manager is the same component. None
    // while it does not exist.
    static CEventManager* GetEventManager();
    static CEventManager* GetUIManager() { return GetEventManager(); }
    // The UI manager's editor panel is docked in mode 1 (cursor requests are
    // then stored as false).
    static bool IsUIModeOne();

    // The scene's window host once it has woken; none when there is none.
    static CWindowHost* GetWindowHost();
    // The window host's registry; none without a host.
    static CWindowRegistry* GetWindowRegistry();
    // The hub's dialogue line window; none without hub or window.
    static CDialogueWindow* GetDialogueWindow();
    // The window depth stack's push and pop, and the panel registry's
    // forgetting of a key (nothing for a missing object).
    static void AddToWindowStack(engine::GameObject* go);
    static void RemoveFromWindowStack(engine::GameObject* go);
    static void UnregisterPanel(std::string_view key);
    // Destroys a UI object and forgets its panel name; with `unregister` its
    // atlases are released in the atlas texture registry and its source name
    // forgotten too. Nothing for a missing object; failures are logged.
    static void DestroyUIObject(engine::GameObject* go, bool unregister);

    // The camera object named kMainCameraName (found once and kept), else the
    // engine's main camera, else the first UI camera's.
    static constexpr std::string_view kMainCameraName = "Main Camera";
    static engine::Camera* GetMainCamera();
    // The toolkit anchor on the main camera's child kUIAnchorName, found once
    // and kept; its transform's scale is the pixels-to-UI-units factor.
    static constexpr std::string_view kUIAnchorName = "Anchor";
    static UIAnchor* GetUIAnchor();
    static engine::Transform* GetUIAnchorTransform();
    // The main controller's design table 02; none without it or its registry.
    static CDataTable02* GetTable02();
    // The localized text of the id; the empty text for an unknown id or
    // without the text table.
    static std::string GetText(std::int32_t id);

    // A prefab of the built-in resources, not instantiated: names holding one
    // of the markers of kPrefabFolders come from that folder, others from
    // kDefaultPrefabFolder. None when there is none; failures are logged.
    struct TPrefabFolder {
        std::string_view marker;
        std::string_view folder;
    };
    static constexpr TPrefabFolder kPrefabFolders[] = {{"Effect", "Effects/"}, {"Model", "Models/"}};
    static constexpr std::string_view kDefaultPrefabFolder = "UI/";
    static std::shared_ptr<engine::Prefab> LoadPrefab(std::string_view name);
    // LoadPrefab, else (tryBundles) an asset of a downloaded bundle; `source`
    // is 1 for a bundle's, else 0. Failures are logged and give none.
    static std::shared_ptr<engine::Prefab> LoadUIAsset(std::string_view name, bool tryBundles, bool setMark,
                                                       std::int32_t& source);
    // Loads and instantiates a UI prefab: mode 1 of the options puts it under
    // the window host with local z = the options' value (the prefab's local
    // scale kept); its name enters the name registry with its source, its
    // atlases the atlas texture registry and its panel the panel registry.
    // With `reuse` 1 a registered live instance of that name is returned.
    // None for an empty name, no main controller or nothing to load;
    // failures are logged with the name.
    static engine::GameObject* InstantiateUI(std::string_view name, std::int32_t reuse, const TSpawnOptions& options,
                                             bool flag);
    static engine::GameObject* InstantiateUIAt(std::string_view name, std::int32_t reuse, TSpawnOptions options,
                                               bool flag);
    // A copy of `prefab` under `parent` named as the prefab, local scale one,
    // local position (prefab x, prefab y, z), on layer `kind` when it is one
    // (0 to 31); none without prefab or parent.
    static engine::GameObject* InstantiateChild(engine::GameObject* prefab, std::int32_t kind,
                                                engine::Transform* parent, float z);
    // A copy of `prefab` named as it, under the window host (its local scale
    // kept) at local (x, y, depth); none without prefab or host.
    static engine::GameObject* InstantiateUnderUIRoot(engine::GameObject* prefab, std::int32_t flag, float depth);
    // A copy of `object` without the clone suffix in its name, under the
    // window host; none without object or host.
    static engine::GameObject* CloneUnderWindowHost(engine::GameObject* object, std::int32_t flag, std::int32_t value);
    // An object of that name among the window host's children or in the
    // scene; else, with the main controller's named-object lookup on, the
    // named-object source's. Failures are logged and give false.
    static bool ObjectExists(std::string_view name, engine::GameObject*& object);
    // Activates the object and its children, registers its panel, then sets
    // the requested active state. Nothing for a missing object.
    static void ShowObject(engine::GameObject* go, bool active);

    // The tag the login requests carry: its length as a byte, kClientTag,
    // then the byte 3.
    static constexpr std::string_view kClientTag = "native";
    static std::string BuildClientTag();
    // A timing trace named after the calling function and the label, only
    // while the main controller's trace switch is on; TraceStop ends the
    // last one started and writes its time to the console.
    static void TraceStart(std::string_view label, std::int32_t kind,
                           std::source_location where = std::source_location::current());
    static void TraceStop();

    // Engine real time since start-up, as the main controller sampled it at
    // its Update this frame (before that, the last frame's sample).
    static float GetGameClock() noexcept { return clockFollowsPass_ ? UpdatePassClock() : gameClock_; }
    static void SampleGameClock() noexcept;
    // While the main controller's Update sleeps, the clock reads the real
    // time the world noted at the controller's place in the Update pass:
    // the very value its sample would have been. Handing it back keeps the
    // clock where it stood.
    static void FollowUpdatePass(bool on) noexcept;
    // True once `interval` seconds of the game clock have passed since `start`.
    static bool HasElapsed(float start, float interval) noexcept { return interval <= GetGameClock() - start; }

    static CNameRegistry& GetNameRegistry();
    // Always off; gates the event channel.
    static bool GetDisabledSwitch() noexcept { return false; }

    // The settings the client started with (defaults until it loads them).
    static const CClientConfig& GetConfig();
    static void SetConfig(const CClientConfig& config);

    // The debug flag: console logging, the developer menu and tools.
    // Written through SetDebugFlag, as an overlay draws from it.
    static inline std::uint8_t DebugFlag = 0;
    static void SetDebugFlag(bool on) noexcept { SetOverlaySwitch(DebugFlag, on ? 1 : 0); }
    // Writes a switch that an overlay's drawing reads (the debug flag, the
    // main controller's netLog, sceneFlowLog, developerPanel, downloadLog and
    // its logger display): every writer comes here, so a change wakes the
    // sleeping GUIs and the overlays draw it in its frame, input or none.
    template <class T>
    static void SetOverlaySwitch(T& field, std::type_identity_t<T> value) noexcept {
        if (field == value) return;
        field = value;
        WakeOverlays();
    }
    // The developer id overlay; switchable only while the debug flag is set.
    static inline std::uint8_t ShowIdsFlag = 0;
    static void SetShowIds(bool on) noexcept;
    // Presses pass the UI camera only while the guide has not closed the gate.
    static inline bool inputGateOn = false;

    // The main controller's switches; each is off without it.
    static bool IsNetLogOn();
    static bool IsSceneFlowLogOn();
    static bool IsTableLogOn();
    static bool IsDownloadLogOn();
    static bool IsResourceLogOn();
    static bool IsSoundLogOn();
    static bool IsGuideLogOn();
    static bool IsHeartbeatOn();
    static bool IsFlagA();
    static bool IsFlagB();
    static bool IsFlagC();
    // The local-tables switch.
    static bool IsFlagD();
    // The built-in server list switch (also read by the item page view's preload).
    static bool IsFlagE();
    static bool IsHalfPosition();
    static bool GetPanelSwitch();

    // The developer-server switch, under both of its names.
    static bool IsFixedServerMode() noexcept { return developerHost_; }
    static bool IsDeveloperHostOn() noexcept { return developerHost_; }
    static void SetDeveloperHostOn(bool on) noexcept { developerHost_ = on; }

    // Downloads through the main controller's download manager. A request is
    // refused (false) for an empty name, a name that could leave the bundle
    // server's folder (a path separator, "..", a NUL; warned), without the
    // manager, or for a name it, the bundle cache or the clip store knows.
    static bool RequestBundle(std::string_view name, std::int32_t kind, bool addSuffix, std::int32_t param,
                              bool useVersion);
    static bool RequestAddress(std::string_view address, std::int32_t kind, bool addSuffix, std::int32_t param);
    // With a download manager it answers for the named bundle (with its
    // suffix); without, the engine's version cache is asked for the name
    // itself at version 0.
    static bool IsBundleCached(std::string_view name);
    static bool CancelBundle(std::string_view name);
    // Whether a bundle name from outside may be requested.
    static bool IsSafeBundleName(std::string_view name);

    // The hub's module 19 controller's per-account settings; none without them.
    static CAccountSettings* GetAccountSettings();

    // The main controller's sound manager: an effect (repeating when asked),
    // the named music stopped, every source of a clip stopped, a tagged sound,
    // whether a sound plays. Nothing without the manager.
    static void PlaySound(std::string_view name, bool repeat);
    // Switches to the named music; the current music not playing plays again;
    // an empty or the reserved no-music name changes nothing.
    static void PlayMusic(std::string_view name);
    static void StopSound(std::string_view name);
    static void StopSoundByName(std::string_view name);
    static void PlaySoundIfOn(std::string_view name);
    static bool IsSoundPlaying(std::string_view name);
    // A unit's hit: the sound of its unit type when it has one, then the common hit sound.
    static constexpr std::string_view kUnitHitSound = "hit_common";
    static void PlayUnitSound(std::int32_t unitType);
    // A unit's fall: the sound of its item's sound category, named the prefix
    // and the category, for the categories that have one; nothing for others.
    static constexpr std::string_view kCategorySoundPrefix = "unit_down_";
    static void PlaySoundForCategory(std::int32_t category);

    // The application's message box; `onConfirm` runs when the player confirms.
    using MessageBoxHandler =
        std::function<void(engine::GameObject* anchor, std::string_view text, std::function<void()> onConfirm, int mode)>;
    // Shown in the main controller's message box; nothing without it. An
    // installed handler (a test's own box) takes the message instead.
    static void ShowMessageBox(engine::GameObject* anchor, std::string_view text, std::function<void()> onConfirm,
                               int mode);
    static void ShowMessageBox(engine::GameObject* anchor, std::string_view text, std::function<void()> onConfirm,
                               std::function<void()> onCancel, int mode);
    static void SetMessageBoxHandler(MessageBoxHandler handler);
    // The main controller's tip manager and wait indicator; none without them.
    static CTipManager* GetMessageUI();
    static CWaitIndicator* GetWaitIndicator();
    // A local wait of the wait indicator under a text key; nothing without it.
    static void BeginLocalWait(std::string_view key);
    static void EndLocalWait(std::string_view key);

    // Forgets every slot and switch of every layer (each process-wide slot's
    // hook in the reset registry): the state of a fresh process.
    static void Clear();

private:
    static void RegisterSlot(ESlot slot, engine::Component* owner, void* typed);
    static void* GetSlotRaw(ESlot slot);
    static MessageBoxHandler& MessageBoxHook();

    static float UpdatePassClock() noexcept;
    static void WakeOverlays() noexcept;

    static inline float gameClock_ = 0.0f;
    static inline bool clockFollowsPass_ = false;
    static inline bool developerHost_ = false;
    static const bool resetHook_;
};
