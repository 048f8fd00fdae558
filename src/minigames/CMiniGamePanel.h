#pragma once
// The hub's host of the arcade mini-games: an event opens a kind with a
// report code; the panel instantiates the kind's prefab (fetching its bundle
// first when needed), keeps the game component, and when the game reports
// its result records kind and result for the event conditions and reports
// the code back to the event manager as an event token. The music playing
// at the opening plays again at the end.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "engine/objects/MonoBehaviour.h"

class IMiniGame;
namespace engine {
class GameObject;
}

class CMiniGamePanel : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CMiniGamePanel, engine::MonoBehaviour)
public:
    // A kind's prefab, the class of its game component and the support
    // component the prefab is given: `supportAlways` whatever it has (the
    // sound games play their cues on it), `supportIfMissing` only when it has
    // none of that class (the tap games' hit box).
    struct TKindRow {
        std::int32_t kind;
        std::string_view prefabName;
        std::string_view gameClass;
        std::string_view supportAlways;
        std::string_view supportIfMissing;
    };
    static constexpr TKindRow kKinds[] = {
        {1, "MiniGameA", "CMiniGameA", "", ""},
        {2, "MiniGameE", "CMiniGameE", "", ""},
        {3, "MiniGameD", "CMiniGameD", "AudioSource", ""},
        {4, "MiniGameB", "CMiniGameB", "", "BoxCollider"},
        {5, "MiniGameThrow", "CThrowingGame", "", "BoxCollider"},
        {6, "MiniGameC", "CMiniGameC", "AudioSource", ""},
    };
    // The bundle request of a prefab that is not loaded: its completion code
    // (the main controller calls OpenByName with the bundle's name), mode and value.
    static constexpr std::int32_t kBundleCode = 8;
    static constexpr std::int32_t kBundleMode = 4;
    static constexpr std::int32_t kBundleValue = 0;
    static constexpr float kSpawnZ = -67.0f;

    static constexpr std::string_view kIdleLine = "mini-game panel: no game runs";
    static constexpr std::string_view kBusyLine = "mini-game panel: a game already runs";
    static constexpr std::string_view kNoKindLine = "mini-game panel: no game of kind ";
    static constexpr std::string_view kHighKindLine = "mini-game panel: nothing opens for kind ";
    static constexpr std::string_view kFetchLine = "mini-game panel: fetching the bundle of ";
    static constexpr std::string_view kOpenedLine = "mini-game panel: opened ";
    static constexpr std::string_view kNoPrefabLine = "mini-game panel: no prefab ";
    static constexpr std::string_view kNoGameLine = "mini-game panel: no game component on ";

    // The kinds this panel opens (kKinds unless a developer build gives its own).
    std::span<const TKindRow> GetKinds() const noexcept { return kinds_; }
    void SetKinds(std::span<const TKindRow> kinds) noexcept { kinds_ = kinds; }
    const TKindRow* FindKind(std::int32_t kind) const noexcept;

    std::int32_t GetReportCode() const noexcept { return reportCode_; }
    void SetReportCode(std::int32_t code) noexcept { reportCode_ = code; }
    IMiniGame* GetGame() const noexcept;
    void SetGame(IMiniGame* game) noexcept;
    std::int32_t GetKind() const noexcept { return kind_; }
    // The running game's result (0 until it reports).
    std::int32_t GetResult() const noexcept { return result_; }
    void SetResult(std::int32_t result) noexcept { result_ = result; }
    std::int32_t GetLastKind() const noexcept { return lastKind_; }
    void SetLastKind(std::int32_t kind) noexcept { lastKind_ = kind; }
    std::int32_t GetLastResult() const noexcept { return lastResult_; }
    void SetLastResult(std::int32_t result) noexcept { lastResult_ = result; }
    void ClearLast() noexcept {
        lastKind_ = 0;
        lastResult_ = 0;
    }
    const std::string& GetSavedMusic() const noexcept { return savedMusic_; }
    engine::GameObject* GetInstance() const noexcept { return instance_.get(); }

    // The event engine's opening: kinds 0 to 6 save the playing music first
    // (also while a game runs), 7 and above open nothing.
    void Open(std::int32_t kind);
    void OpenKind(std::int32_t kind);
    // The second attempt once the prefab's bundle has arrived (or failed).
    void OpenByName(std::string_view name);
    bool IsIdle(bool logWhenIdle) const;
    // Called by the games: shows or hides the game's object.
    void SetGameVisible(bool visible);
    // Developer commands, forwarded to the running game.
    void RunCommandA();
    void RunCommandB();
    // Called by each game when it ends: 1 won, 0 not.
    void ReportResult(std::int32_t result);
    void Reset();

protected:
    // Fills the hub's slot when it sits on the hub's object.
    void Awake() override;
    // A game that has hidden its object is ended and the panel reset.
    void Update() override;

private:
    engine::GameObject* Instantiate(std::string_view name);
    void AddSupport(const TKindRow& row);
    bool Attach(std::string_view prefabName);

    std::span<const TKindRow> kinds_ = kKinds;
    std::string savedMusic_;
    std::int32_t kind_ = 0;
    engine::Ref<engine::GameObject> instance_;
    std::int32_t reportCode_ = 0;
    // The game's component (it lives on `instance_`): read only while the instance does.
    engine::Ref<engine::Component> gameComponent_;
    IMiniGame* game_ = nullptr;
    std::int32_t result_ = 0;
    std::int32_t lastKind_ = 0;
    std::int32_t lastResult_ = 0;
};
