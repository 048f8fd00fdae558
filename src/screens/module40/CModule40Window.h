#pragma once
// The module 40 window: the player writes a short text and sends it, in
// mode 1 to one player (40/1; the window also shows the last text taken
// from that player and how many more wait), in mode 2 to no one (40/2).
// The module 40 controller keeps the texts and opens the window on one
// sender. Every opening loads a fresh root and binds it from the fields.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/objects/Object.h"
#include "ui/CWindowBase.h"

class UILabel;

class CModule40Window : public CWindowBase {
    ENGINE_COMPONENT(CModule40Window, CWindowBase)
public:
    static constexpr std::int32_t kEmptyTip = 2600005;
    static constexpr std::int32_t kTooLongTipHead = 2600006;
    static constexpr std::int32_t kTooLongTipTail = 2600007;
    static constexpr std::int32_t kRefusedTip = 2600008;
    static constexpr std::int32_t kNoReceiverTip = 2600009;
    static constexpr std::int32_t kSentTip = 2600010;
    static constexpr std::int32_t kMode2Title = 2600011;
    static constexpr std::int32_t kNoTextText = 2710101;
    static constexpr std::int32_t kMoreFormat = 2710102;
    static constexpr std::size_t kMaxBytes = 40;
    // The too-long tip names half the byte limit: the characters of two bytes.
    static constexpr std::string_view kTooLongNumber = "20";
    // Texts whose first word is this go to the developer commands, never out.
    static constexpr std::string_view kDeveloperPrefix = "//gm";
    static constexpr std::string_view kDeveloperSeparator = " ";
    static constexpr std::string_view kSentSound = "se_notice";
    static constexpr std::string_view kNextSprite = "btn_next";

    // Children of the root.
    static constexpr std::string_view kSendButton = "SendButton";
    static constexpr std::string_view kCommandButton = "CommandButton";
    static constexpr std::string_view kCloseButton = "CloseButton";
    static constexpr std::string_view kTitleLabel = "Title";
    static constexpr std::string_view kInputLabel = "Input";
    static constexpr std::string_view kPanel1 = "Panel1";
    static constexpr std::string_view kPanel2 = "Panel2";
    static constexpr std::string_view kLastTextLabel = "Panel1/LastText";
    static constexpr std::string_view kMoreLabel = "Panel1/More";
    static constexpr std::string_view kNoTextLabel = "Panel1/NoText";
    static constexpr std::string_view kNextButton = "Panel1/NextButton";

    CModule40Window() = default;
    CModule40Window(const CModule40Window& other);

    // Sets the fields and asks the window to open.
    void Open(std::uint8_t mode, std::string_view receiverName, std::int32_t receiverId);
    void OpenWith(std::int32_t mode, std::string_view receiverName, std::int32_t receiverId, std::string_view lastText,
                  std::int32_t moreCount);

    std::uint8_t GetMode() const noexcept { return mode_; }
    void SetMode(std::uint8_t mode) noexcept { mode_ = mode; }
    std::int32_t GetReceiverId() const noexcept { return receiverId_; }
    void SetReceiverId(std::int32_t id) noexcept { receiverId_ = id; }
    std::int32_t GetMessageCount() const noexcept { return moreCount_; }
    void SetMessageCount(std::int32_t count) noexcept { moreCount_ = count; }
    const std::string& GetReceiverName() const noexcept { return receiverName_; }
    void SetReceiverName(std::string_view name) { receiverName_ = name; }
    const std::string& GetLastText() const noexcept { return lastText_; }
    void SetLastText(std::string_view text) { lastText_ = text; }

    // Refreshes the waiting count when the id and name are the shown receiver's.
    void ShowMessageCount(std::int32_t id, std::string_view name);

    // The load step: builds the view from the fields.
    void Bind();
    void Init() override { Bind(); }
    void Show() override;
    void Close() override;

    void Send();
    void RunDeveloperCommand();
    void NextMessage();
    void CloseWindow() { Close(); }

protected:
    void Awake() override;

private:
    void ShowLastMessage();
    void SetTitle(std::string_view text);
    void ShowModePanels();
    std::string InputText() const;
    static void ShowTip(std::string_view text);

    std::uint8_t mode_ = 1;
    std::int32_t receiverId_ = 0;
    std::int32_t moreCount_ = 0;
    std::string receiverName_;
    std::string lastText_;
    engine::Ref<UILabel> titleLabel_;
    engine::Ref<UILabel> inputLabel_;
    engine::Ref<UILabel> lastTextLabel_;
    engine::Ref<UILabel> noTextLabel_;
    engine::Ref<UILabel> moreLabel_;
};
