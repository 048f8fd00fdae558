#pragma once
// The character name window: asks the server for a proposed name (2/38,
// answered by 3/102), lets the player edit it, checks it on the device and
// submits it (2/37); the server's verdict (3/91) either takes the name, and
// the event that opened the window goes on, or shows why not. The hub holds
// it; the event engine opens it by its class name and hands it its token.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/objects/Object.h"
#include "ui/CWindowBase.h"

class UILabel;

class CModule3Sub91Window : public CWindowBase {
    ENGINE_COMPONENT(CModule3Sub91Window, CWindowBase)
public:
    static constexpr std::int32_t kEmptyNameTip = 100015;
    static constexpr std::int32_t kRefusedTip = 100014;
    static constexpr std::int32_t kTakenTip = 100016;
    static constexpr std::int32_t kTooLongTip = 100017;
    // A name goes out only below this many code-page bytes.
    static constexpr std::size_t kNameByteLimit = 15;
    static constexpr std::uint8_t kModule2 = 2;
    static constexpr std::uint8_t kSubmitCommand = 37;
    static constexpr std::uint8_t kProposeCommand = 38;
    // The verdicts of 3/91.
    static constexpr std::uint8_t kRefused = 0;
    static constexpr std::uint8_t kAccepted = 1;
    static constexpr std::uint8_t kTaken = 2;
    static constexpr std::uint8_t kTooLong = 3;
    // The saved marker of a named character: the account id and this.
    static constexpr std::string_view kNamedMarkerSuffix = "_named";
    static constexpr float kLabelZ = -5.0f;
    static constexpr float kRootZ = -23.0f;

    // Children of the root.
    static constexpr std::string_view kNameInputPath = "NameInput/Label";
    static constexpr std::string_view kSubmitButtonName = "SubmitButton";
    static constexpr std::string_view kProposeButtonName = "ProposeButton";

    CModule3Sub91Window() { destroyOnClose_ = true; }
    CModule3Sub91Window(const CModule3Sub91Window& other);

    // The set-up of each attached root: the label emptied, a proposal asked for.
    void Init() override;

    UILabel* GetInputLabel() const;
    void SetInputLabel(UILabel* label);
    std::int32_t GetPendingToken() const noexcept { return pendingToken_; }
    void SetPendingToken(std::int32_t token) noexcept { pendingToken_ = token; }
    bool IsBusy() const noexcept { return busy_; }
    // The connection was lost: no verdict will come.
    void ClearBusy() noexcept { busy_ = false; }

    // 3/91 and 3/102, the whole message (module and command bytes first).
    void OnResult(std::string_view message);
    void OnProposedName(std::string_view message);

    // The submit button: 2/37 with a name that passes the device's checks.
    void OnSubmit();
    // The propose button: 2/38.
    void RequestProposedName();
    // True for a name of at least one byte; else the empty-name tip.
    static bool ValidateText(std::string_view bytes);

    // The saved marker's key for the local player's account.
    static std::string NamedMarkerKey();

protected:
    // Fills the hub's slot when it sits on the hub's object.
    void Awake() override;

private:
    std::string InputText() const;
    void SetInputText(std::string text);
    static void ShowTip(std::int32_t textId);
    static void Send(std::string_view payload);

    engine::Ref<UILabel> nameLabel_;
    std::int32_t pendingToken_ = 0;
    bool busy_ = false;
};
