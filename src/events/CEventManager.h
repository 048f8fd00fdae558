#pragma once
// The event engine's component: holds the event list and the binding rows,
// owns the runner, answers the module 6 and 31 messages and sends the
// module 6 and 9 requests. Other code reaches it through
// AppGlobals::GetEventManager.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/objects/MonoBehaviour.h"
#include "engine/objects/Routine.h"
#include "events/TEventContent.h"
#include "events/TUiBindingRow.h"

class CEventChannel;
class CEventEditorPanel;
class CEventRunner;
class CUiBinding;
class CPanelRegistry;
class CSpriteAnimRegistry;
class CSpriteFrameAnim;
class CPacketReader;

class CEventManager : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CEventManager, engine::MonoBehaviour)
public:
    // The scene object that carries the manager.
    static constexpr std::string_view kObjectName = "EventManager";
    // The manager's object sits off screen at this x.
    static constexpr float kParkedX = -512.0f;
    static constexpr std::string_view kDecisionErrorBefore = "event decision failed: event ";
    static constexpr std::string_view kDecisionErrorBranch = " branch ";

    // Component settings the scene may override.
    std::string downloadBase = "http://127.0.0.1:8080/events/";
    std::string editorHost = "event editor";
    bool useResources = false;

    CEventManager();
    ~CEventManager() override;

    // The event files' sources.
    static constexpr std::string_view kEventTableName = "event_table_a";
    static constexpr std::string_view kBindingTableName = "event_table_b";
    static constexpr std::string_view kEventFileName = "events.txt";
    static constexpr std::string_view kBindingFileName = "ui_bindings.txt";
    static constexpr std::string_view kEventResourceName = "events/events";
    static constexpr std::string_view kBindingResourceName = "events/ui_bindings";
    static constexpr std::string_view kEventSaveName = "events_saved.txt";
    static constexpr std::string_view kBindingSaveName = "ui_bindings_saved.txt";
    static constexpr std::string_view kDownloadMiddle = "events/";
    static constexpr std::string_view kDownloadSuffix = ".txt";
    static constexpr std::string_view kNoEventRows = "event table has no rows";
    static constexpr std::string_view kNoBindingRows = "binding table has no rows";
    static constexpr std::string_view kEventFileLoaded = "event file loaded";
    static constexpr std::string_view kDownloadBlocked = "downloaded event file ignored";
    static constexpr std::string_view kDownloadKept = "event list kept: the downloaded text ";
    static constexpr std::string_view kBindingDownloadKept = "binding rows kept: the downloaded text ";
    static constexpr std::string_view kSaved = "event list handed to the list saver";
    static constexpr std::string_view kBindingsSaved = "binding rows handed to the list saver";
    static constexpr std::string_view kNothingToSave = "no list to save";

    CEventRunner* GetRunner() const noexcept { return runner_.get(); }

    // ---- event files
    // Steps of the start: the tables, else the files.
    void Start() override;
    void LoadEventTable();
    void LoadBindingTable();
    bool LoadEventFile(std::int32_t mode);
    bool LoadBindingFile();
    void DownloadEventFile(std::string_view name);
    void DownloadBindingFile(std::string_view name);
    // A downloaded text. An empty text (a failed request) or one that does
    // not parse keeps the current list, with a warning.
    void OnEventTextDownloaded(std::string_view text);
    void OnBindingTextDownloaded(std::string_view text);
    void SaveEventFile();
    void SaveBindingFile();
    void SaveEventFileIfMissing(bool forced);
    void SaveBindingFileIfMissing(bool forced);
    // The addresses the downloads ask for.
    std::string EventFileAddress(std::string_view name) const;
    std::string BindingFileAddress(std::string_view name) const;

    // ---- named windows and sprite animations
    // Removed from object names before they are registered.
    static constexpr std::string_view kKeySuffix = "(Clone)";
    // An object with a UI panel, other than the manager's own: registered by
    // name with the handler table's window-depth registry, which its panel
    // is given.
    void RegisterWindow(engine::GameObject* go);
    void RegisterWindowByName(engine::GameObject* go);
    void RegisterSpriteAnimation(CSpriteFrameAnim* anim);
    void RegisterSpriteAnimationByName(CSpriteFrameAnim* anim);
    // The binding components under a panel's object get their rows.
    void RegisterPanelObjects(engine::GameObject* go);
    static constexpr std::string_view kNoTargetBefore = "binding without a target: ";
    static constexpr std::string_view kNoTargetParent = " under ";
    static constexpr std::string_view kNoParent = "(no parent)";
    static constexpr std::string_view kNoTargetKey = " keeps row key ";
    static constexpr std::string_view kNoTargetAfter = " unshown";
    // A binding component with a target, under its object key (first wins).
    void RegisterBinding(engine::GameObject* go);
    using BindingRegistry = std::map<std::string, engine::Ref<CUiBinding>, std::less<>>;
    BindingRegistry& GetBindingRegistry() noexcept { return bindings_; }
    static std::string GetBindingKey(const CUiBinding* binding);
    // Finds the window host's child of that name and binds its objects.
    void RegisterPanelByName(std::string_view name);
    // The handler table's registries; none without the runner.
    CPanelRegistry* GetPanelRegistry() const noexcept;
    CSpriteAnimRegistry* GetSpriteAnimRegistry() const noexcept;

    // ---- the editor's members
    static constexpr std::string_view kChainMissingBefore = "event chain: event ";
    static constexpr std::string_view kChainMissingAfter = " is not in the event list";
    static constexpr std::string_view kChainTooLong = "event chain: more than 301 events at ";
    static constexpr std::int32_t kChainLimit = 301;
    bool GetEditLock() const noexcept { return editLock_; }
    void SetEditLock(bool on) noexcept { editLock_ = on; }
    const std::string& GetSelectedKey() const noexcept { return selectedKey_; }
    // The selected row's event id, in memory only.
    void SetSelectedRowEvent(std::int32_t eventId);
    // While the debug flag is on and the edit lock off: the chain from the id
    // along Next1 goes to the editor panel, and the object's plain key becomes
    // the selected key and is returned.
    std::string SelectEventChain(std::int32_t eventId, engine::GameObject* bound);
    // The chain from the id along Next1, copies in walking order.
    std::vector<TEventContent> WalkEventChain(std::int32_t eventId) const;
    // The editor panel: added only while the developer switch is on.
    CEventEditorPanel* GetEditorPanel();
    std::int32_t GetEditorDockMode();
    // No link to an editing host exists in this client.
    bool IsLinkConnected() const noexcept { return false; }
    void ConnectLink() noexcept {}
    void SendBindingRowToLink(engine::GameObject*, std::int32_t) noexcept {}
    static std::string MakeObjectKey(const engine::GameObject* go);
    static std::string MakeObjectKeyRaw(const engine::GameObject* go);

    // ---- the event channel
    std::string channelHost;
    std::int32_t channelPort = 0;
    // Made on first use, only while the developer switch is on; none otherwise.
    CEventChannel* GetEventChannel();

    // ---- binding rows
    bool HasBindingRows() const noexcept { return bindingRows_.has_value(); }
    std::span<const TUiBindingRow> GetBindingRows() const noexcept;
    // Replaces the rows with those of a non-empty object name, sorted by Key.
    void InstallBindingRows(std::int32_t count, const std::vector<TUiBindingRow>* rows);
    void BuildBindingIndex();
    void ApplyBindingRows();
    static std::string MakeRowKey(const TUiBindingRow* row);
    // Position of the row key in the binding rows; -1 when not indexed.
    std::int32_t IndexOfBinding(std::string_view rowKey) const;

    // The event list: ascending by Id, absent until the first install.
    bool HasEventList() const noexcept { return events_.has_value(); }
    std::span<const TEventContent> GetEvents() const noexcept;
    // Position of the id in the event list; -1 when absent.
    std::int32_t IndexOfEvent(std::int32_t eventId) const;
    bool ContainsEvent(std::int32_t eventId) const { return IndexOfEvent(eventId) >= 0; }
    // A copy of the event into `event` (created when none); false, untouched, when missing.
    bool FindEvent(std::int32_t eventId, std::optional<TEventContent>& event) const;
    bool FindEvent(std::int32_t eventId, TEventContent& event) const;
    // Replaces the event list with the rows of Id above 0, sorted by Id.
    void InstallEvents(std::int32_t count, const std::vector<TEventContent>* rows);

    // The event a token stands for, copied into `event`; false when the
    // token does not parse (logged) or the list lacks the event.
    bool DecodeEventToken(std::string_view token, TEventContent& event);

    // Hands the token to the guide controller and queues it in the runner.
    bool ReportEventToken(std::string_view token);
    // Reports the token's event when the hub would show it now; false for a
    // token that does not decode or an event the hub refuses.
    bool RunEventToken(std::string_view token);
    // The server's decision (module 6 command 1): the branch to run for a
    // requested event; the request stops pending.
    void OnModule6Command1(std::string_view message);
    // Module 31 command 1: the event of a table-07 row is reported.
    void OnModule31Command1(std::string_view message);
    // The runner back to idle with nothing queued or pending.
    void ResetRunner();

    // Module 6 request of the event id; the id becomes (or stays) pending.
    void RequestEvent(std::int32_t eventId);
    // Module 9 with the two values' low bytes, then RequestEvent.
    void RequestEventWithResult(std::int32_t eventId, std::int32_t first, std::int32_t second);
    void ClearPendingRequests();
    const std::vector<std::int32_t>& GetPendingRequests() const noexcept { return pendingIds_; }
    const std::vector<float>& GetPendingTimes() const noexcept { return pendingTimes_; }
    bool IsPending(std::int32_t eventId) const;

protected:
    void Awake() override;
    void OnDisable() override;
    engine::Routine DownloadRoutine(std::string address, bool events);
    void Update() override;

private:
    std::optional<std::vector<TEventContent>> events_;
    std::optional<std::vector<TUiBindingRow>> bindingRows_;
    std::optional<std::map<std::string, std::int32_t, std::less<>>> bindingIndex_;
    std::unique_ptr<CEventRunner> runner_;
    std::unique_ptr<CEventChannel> channel_;
    std::string selectedKey_;
    BindingRegistry bindings_;
    bool editLock_ = false;
    std::vector<std::int32_t> pendingIds_;
    std::vector<float> pendingTimes_;
};
