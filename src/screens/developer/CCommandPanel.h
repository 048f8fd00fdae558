#pragma once
// The developer command panel on the main controller's object: sections of
// fields, check boxes, popups and buttons in one prefab, each button an
// operation that sends one of the server's developer requests (mostly
// module 1) or drives a part of the client directly. It exists only with
// the debug flag or on the configured developer server, built once, hidden,
// and shown and hidden from the debug menu.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/objects/MonoBehaviour.h"
#include "events/TEventContent.h"
#include "minigames/CParticlePreset.h"

namespace engine {
class GameObject;
}
class UICheckbox;
class UIInput;
class UILabel;
class UIPopupList;
class CImageButton;

class CCommandPanel : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CCommandPanel, engine::MonoBehaviour)
public:
    static constexpr std::string_view kPrefabName = "CommandPanel";
    // What an empty number field shows: zero.
    static constexpr std::string_view kDefaultText = "0";
    static constexpr std::string_view kStatusPrefix = "dev: ";
    static constexpr std::string_view kStatusPath = "Status";
    static constexpr std::string_view kMarkAllLabelPath = "Requests/MarkAllLabel";
    static constexpr std::string_view kMarkAllOnText = "mark all: on";
    static constexpr std::string_view kMarkAllOffText = "mark all: off";
    static constexpr std::string_view kTableModePath = "Grant/TableMode";
    static constexpr std::string_view kItemModePath = "Grant/ItemMode";
    static constexpr std::string_view kSoundNumberText = "1.0";
    static constexpr std::string_view kTextInitial = "text";
    static constexpr std::string_view kCmd62Initial = "0";
    static constexpr std::string_view kRepeatInitial = "0";
    static constexpr std::string_view kMissingButtonText = " is not in the command panel";
    static constexpr std::int32_t kRepeatOffTip = 501015;
    static constexpr std::int32_t kConfirmCmd40Text = 501013;
    static constexpr std::size_t kTextCut = 15;
    static constexpr std::size_t kTextLimit = 16;
    static constexpr std::size_t kValueALimit = 5;
    static constexpr std::size_t kValueBLimit = 1;

    // Popup texts and the typed commands' words.
    static constexpr std::array<std::string_view, 6> kMiniGameTexts{"game 1", "game 2", "game 3",
                                                                     "game 4", "game 5", "game 6"};
    static constexpr std::array<std::string_view, 5> kScreenEffectTexts{"fade", "flash", "shake", "dark", "bright"};
    static constexpr std::array<std::int32_t, 5> kScreenEffectModes{4, 1, 2, 3, 5};
    static constexpr std::array<std::string_view, 2> kCmd70Texts{"kind 1", "kind 2"};
    static constexpr std::string_view kCommandPrefix = "dev";
    static constexpr char kCommandSeparator = ' ';
    static constexpr std::array<std::string_view, 9> kTextCommands{"grant", "grant01", "cmd52", "cmd45", "cmd36",
                                                                   "paira", "pairb", "value", "cmd60"};
    static constexpr std::string_view kUnlockWord = "unlock";
    // The effect operations' record: its target name and the three effect
    // names (the weather effect's three presets); the fixed record's target
    // is the weather effect's remove verb, so that button takes it away again.
    static constexpr std::string_view kEffectTarget = "EffectSpot";
    static constexpr std::string_view kFixedEffectTarget = CParticlePreset::kRemoveVerb;
    static constexpr const auto& kEffectNames = CParticlePresetBase::kPresetKeys;
    // The asset inputs, what each offers while empty, and the asset's place.
    static constexpr std::string_view kAssetNamePath = "Tools/AssetName";
    static constexpr std::string_view kAssetNumberPath = "Tools/AssetNumber";
    static constexpr std::string_view kAssetNamePlaceholder = "module29_glow";
    static constexpr std::string_view kAssetNumberPlaceholder = "12";
    // The slot list window opens on the number command 53 sends.
    static constexpr std::string_view kSlotListPath = "Requests/SlotList";
    // The three windows the window buttons open.
    static constexpr std::string_view kWindowA = "CRouteChoiceWindow";
    static constexpr std::string_view kWindowB = "CModule2Sub46Window";
    static constexpr std::string_view kWindowC = "CModule31Window";

    // Builds the panel once and shows or hides it as asked; later calls do nothing.
    void EnsureCreated(bool visible);
    engine::GameObject* GetRoot() const { return panelRootRef_.get(); }
    void SetRoot(engine::GameObject* root) { panelRootRef_ = root; }
    bool IsToggleActive() const;
    // The repeat count: 0 for 0 or less, at most 255.
    std::uint8_t GetRepeatCount() const;
    void ResetStatusLabel();
    void ToggleVisible();
    void RefreshStatusLabel();

    // Reads a signed integer (0 for anything else) and writes its canonical text back.
    static void ParseSignedIntField(UIInput* field, std::int32_t& value);
    static std::int32_t ParseSignedText(std::string_view text);
    UILabel* GetStatusLabel();
    void SetLabelText(std::string_view path, std::string_view text);
    bool IsPairSectionEnabled() const;
    void BindButtonMessage(std::string_view path, std::string_view function);
    void BindButtonMessageWithId(std::string_view path, std::string_view function, std::int32_t id);

    // Requests (module 1 unless named otherwise).
    void SendGrant(std::uint8_t command);
    void GrantKind9() { SendGrant(9); }
    void GrantKind10() { SendGrant(10); }
    void SendCmd51();
    void SendValueCommand(std::int32_t sub);
    static void SendCmd11(std::uint8_t sub, std::uint32_t a, std::uint32_t b);
    // SendCmd11 only while the second debug flag (ids shown) is on.
    static void SendCmd11IfEnabled(std::uint8_t sub, std::uint32_t a, std::uint32_t b);
    void SendCmd13(std::int32_t sub);
    void SendCmd14();
    void SendCmd16();
    void SendCmd17();
    void SendCmd30();
    void SendCmd35(std::int32_t id);
    void SendCmd37(std::int32_t id);
    void SendCmd40();
    void SendCmd43();
    void SendCmd48();
    void SendCmd49();
    void SendCmd53();
    void SendCmd60();
    void SendCmd65();
    void SetModule19Value();
    void SendCmd70();
    void SendModule4Cmd1();
    void ToggleMarkAll();
    void OnCmd44Toggled(bool on);
    void OnCmd50Toggled(bool on);
    void OnCmd62Toggled(bool on);
    void OnCmd68Toggled(bool on);
    void OnModule45Cmd6Toggled(bool on);
    void SendModule45Cmd7();
    // The requests without fields, by name.
    void SendCmd18() { SendBare(1, 18); }
    void SendCmd36() { SendBare(1, 36); }
    void SendCmd41() { SendBare(1, 41); }
    void SendCmd42() { SendBare(1, 42); }
    void SendCmd45() { SendBare(1, 45); }
    void SendCmd46A() { SendByte(46, 1); }
    void SendCmd46B() { SendByte(46, 2); }
    void SendCmd47() { SendBare(1, 47); }
    void SendCmd52() { SendBare(1, 52); }
    void SendCmd54() { SendBare(1, 54); }
    void SendCmd57() { SendBare(1, 57); }
    void SendCmd58() { SendBare(1, 58); }
    void SendCmd59() { SendBare(1, 59); }
    void SendCmd61() { SendBare(1, 61); }
    void SendModule43Cmd5() { SendBare(43, 5); }
    void SendModule45Cmd8() { SendBare(45, 8); }

    // The server's replies: the payload and the read position after the command byte.
    void OnCmd13Reply(std::string_view message, std::int32_t position);
    void OnCmd47Reply(std::string_view message, std::int32_t position);
    // A typed developer command (module 40's input on a developer server).
    void RunTextCommand(std::string_view text);

    // Operations that act in the client.
    void ShowEventModel();
    void RunEventHandler();
    void StartMiniGame();
    void MiniGameAction1();
    void MiniGameAction2();
    void PlayChosenEffect();
    void PlayFixedEffect();
    void PlaySoundFromFields();
    void StopSoundFromField();
    void ConfirmCmd40();
    void ApplyScreenEffect();
    void ReportResult();
    void ReportResultText();
    void OnModule19FlagToggled(bool on);
    void EnqueueNamedAsset();
    void OpenSlotListWindow();
    void OpenHubChildWindow();
    void ReloadTable13();
    void TogglePlayerLinkedFlag();
    void OnProgressToggled(bool on);
    void ResetGameFromPanel();
    void OpenWindowA();
    void OpenWindowB();
    void ShowOnlyWindowC();
    void ToggleImageHitTest();
    void OnRepeatToggled(bool on);
    void OnLogSwitchToggled(bool on);

    // For the panel's users and tests.
    const TEventContent& GetEventRecord() const noexcept { return eventRecord_; }
    std::int32_t GetEventIndex() const noexcept { return eventIndex_; }
    bool GetMarkAll() const noexcept { return markAll_; }
    std::uint8_t GetLastCmd62Value() const noexcept { return lastCmd62Value_; }
    UIInput* Input(std::string_view path) const;
    UICheckbox* Checkbox(std::string_view path) const;
    UIPopupList* Popup(std::string_view path) const;

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void SetUp();
    void BindSections();
    void BindModule19Section();
    engine::GameObject* Section(std::string_view name) const;
    UIInput* RequireInput(std::string_view path) const;
    void SetDefault(UIInput* field, std::string_view text = kDefaultText) const;
    void CleaningPass();
    void FillEventRecord();
    bool TableMode() const;
    // The grant section's id and count, both 1 or more (a refusal otherwise).
    bool ReadGrant(std::int32_t& id, std::int32_t& count);
    void ClampGrantCount(std::int32_t& count);
    static bool HasGrantRow(bool tableMode, std::uint16_t id);
    void SendIdAndValue(std::uint8_t command);
    static void SendBare(std::uint8_t module, std::uint8_t command);
    static void SendByte(std::uint8_t command, std::uint8_t value);
    static void Send(const std::string& request);
    static void Refuse(std::string_view text);

    engine::Ref<engine::GameObject> panelRoot_;
    engine::Ref<engine::GameObject> panelRootRef_;
    engine::Ref<UILabel> statusLabel_;
    TEventContent eventRecord_;
    std::int32_t eventIndex_ = 0;
    bool markAll_ = false;
    std::uint8_t lastCmd62Value_ = 0;
    // The request being built, kept so that a send allocates nothing new.
    std::string scratch_;
};
