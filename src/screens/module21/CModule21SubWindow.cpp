/*
 * Shows two earlier/current value pairs with trend markers and lets the player claim once the
 * server says a claim is open. OpenFrom remembers the caller, Init binds the widgets and then
 * sends the summary request, and OnResultSummary stores the answer before it updates any widget.
 * claimed_ is the shared switch: it decides whether the claim button shows, how the buttons are
 * spread and whether SendClaim sends anything. The widget references may be empty, so nearly every
 * step tests them before use.
 */
#include "screens/module21/CModule21SubWindow.h"

#include <string>

#include "core/AppGlobals.h"
#include "core/CManagerHub.h"
#include "engine/objects/Errors.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "net/CNetConnection.h"
#include "net/CPacketCodec.h"
#include "net/CPacketReader.h"
#include "screens/module21/CModule21PopupWindow.h"
#include "services/CCommonUtil.h"
#include "toolkit/UILabel.h"
#include "toolkit/UISprite.h"
#include "ui/CImageButton.h"

ENGINE_REGISTER(CModule21SubWindow, ENGINE_METHOD(OpenInfo), ENGINE_METHOD(SendClaim));

namespace {

// Sends two encoded bytes, the module and then the command: 21, 6 for the summary request and 21,
// 7 for the claim. A missing connection throws, so a caller must not count on the code after this
// call being reached.
void SendSubWindowRequest(std::uint8_t command) {
    CNetConnection* connection = AppGlobals::GetConnection();
    if (!connection) throw engine::NullReferenceError("module 21 sub-window: no connection to send on");
    connection->SendPacketDefault(CPacketCodec::EncodeByte(CModule21SubWindow::kModule) +
                                  CPacketCodec::EncodeByte(command));
}

// Moves a button along x only; y and z come from the shared line so the row stays level. An empty
// button is skipped.
void SetX(CImageButton* button, float x, const engine::Vector3& line) {
    if (button) button->transform()->set_localPosition(engine::Vector3(x, line.y, line.z));
}

}  // namespace

// Copies the values but not the caller or the widget references. Those start empty in the copy,
// which has to bind its own widgets before it can show anything.
CModule21SubWindow::CModule21SubWindow(const CModule21SubWindow& other)
    : CWindowBase(other),
      earlier1_(other.earlier1_),
      earlier2_(other.earlier2_),
      current1_(other.current1_),
      current2_(other.current2_),
      claimed_(other.claimed_) {}

void CModule21SubWindow::OpenFrom(engine::GameObject* callerRoot) {
    Guard([this, callerRoot] {
        if (!callerRoot) return;
        // Stored before the open request because BindWidgets reads the caller's depth during
        // set-up.
        callerRoot_ = callerRoot;
        RequestOpen();
    });
}

void CModule21SubWindow::Init() {
    CWindowBase::Init();
    Guard([this] {
        if (!GetRoot()) return;
        BindEvents();
        BindWidgets();
        // Sent last, so the widgets are already bound if the send throws or an answer follows.
        SendSummaryRequest();
    });
}

// Fills the widget references from the children of the widget group and hides whatever depends on
// the summary. A missing child leaves its reference empty, and without the group nothing is bound
// or moved.
void CModule21SubWindow::BindWidgets() {
    Guard([this] {
        engine::GameObject* root = GetRoot();
        engine::GameObject* group = root ? CCommonUtil::FindChild(root, kWidgetGroup) : nullptr;
        if (!group) return;
        // The click handlers hold this reference and test it at each click, so a click arriving
        // after the window is gone does nothing.
        const engine::Ref<CModule21SubWindow> self(this);
        const auto button = [group, self](engine::Ref<CImageButton>& field, std::string_view name,
                                          void (CModule21SubWindow::*action)()) {
            engine::GameObject* child = CCommonUtil::FindChild(group, name);
            if (!child) return;
            field = child->GetComponent<CImageButton>();
            if (CImageButton* b = field.get())
                b->SetClickAction([self, action] {
                    if (CModule21SubWindow* w = self.get()) (w->*action)();
                });
        };
        button(closeButton_, kCloseButtonName, &CModule21SubWindow::RequestClose);
        button(infoButton_, kInfoButtonName, &CModule21SubWindow::OpenInfo);
        button(claimButton_, kClaimButtonName, &CModule21SubWindow::SendClaim);
        // Hidden until a summary reports that the claim is still open.
        if (CImageButton* claim = claimButton_.get()) claim->gameObject()->SetActive(false);
        const auto label = [group](engine::Ref<UILabel>& field, std::string_view name) {
            if (!CCommonUtil::FindChild(group, name)) return;
            field = CCommonUtil::FindChildComponent<UILabel>(group, name);
            if (UILabel* l = field.get()) l->gameObject()->SetActive(false);
        };
        label(earlier1Label_, kEarlier1Name);
        label(earlier2Label_, kEarlier2Name);
        label(current1Label_, kCurrent1Name);
        label(current2Label_, kCurrent2Name);
        const auto marker = [group](engine::Ref<UISprite>& field, std::string_view name) {
            engine::GameObject* child = CCommonUtil::FindChild(group, name);
            if (!child) return;
            field = child->GetComponent<UISprite>();
            if (UISprite* s = field.get()) s->gameObject()->SetActive(false);
        };
        marker(trend2_, kTrend2Name);
        marker(trend1_, kTrend1Name);
        // Depth is relative to the caller: with the caller at z -40 the window goes to -40 - 20 =
        // -60, while its own x and y stay.
        if (engine::GameObject* caller = callerRoot_.get()) {
            const engine::Vector3 at = root->transform()->localPosition();
            root->transform()->set_localPosition(
                engine::Vector3(at.x, at.y, caller->transform()->localPosition().z - kInFront));
        }
    });
}

void CModule21SubWindow::SendSummaryRequest() { SendSubWindowRequest(kCmdSummaryRequest); }

// The read order is the message layout: show flag, both earlier values, both current values,
// claimed flag. The values are stored even when no widget is bound or the show flag is false.
void CModule21SubWindow::OnResultSummary(std::string_view message) {
    Guard([this, message] {
        CPacketReader in(message);
        const bool show = in.ReadBool();
        earlier1_ = in.ReadInt32();
        earlier2_ = in.ReadInt32();
        current1_ = in.ReadInt32();
        current2_ = in.ReadInt32();
        claimed_ = in.ReadBool();
        if (CImageButton* claim = claimButton_.get()) {
            // Must come before LayOutButtons, which chooses its layout by whether the claim button
            // is active.
            claim->gameObject()->SetActive(!claimed_);
            LayOutButtons();
        }
        if (show) ShowValues();
    });
}

// With the claim button active the x positions are -87, 0 and 87; without it info and close stand
// at -43.5 and 43.5. Neighbours are 87 apart either way.
void CModule21SubWindow::LayOutButtons() {
    CImageButton* info = infoButton_.get();
    if (!info) throw engine::NullReferenceError("module 21 sub-window: no info button to lay the buttons out by");
    // Taken before any button moves; the info button sets the height and depth for the whole row.
    const engine::Vector3 line = info->transform()->localPosition();
    CImageButton* claim = claimButton_.get();
    if (claim && claim->gameObject()->activeSelf()) {
        SetX(info, -kThreeButtonStep, line);
        SetX(closeButton_.get(), 0.0f, line);
        SetX(claim, kThreeButtonStep, line);
    } else {
        SetX(info, -kTwoButtonStep, line);
        SetX(closeButton_.get(), kTwoButtonStep, line);
    }
}

// Places the marker after the current number, estimating the width as label x scale times
// character count: at scale 20, 1234 gives 4 * 20 = 80 to the right of the label's position. A
// minus sign counts as a character.
void CModule21SubWindow::ShowTrend(UISprite* marker, const UILabel* label, std::int32_t current,
                                   std::int32_t earlier) {
    if (!marker) return;
    if (label) {
        const engine::Vector3 at = label->transform()->localPosition();
        const float width = label->transform()->localScale().x * static_cast<float>(std::to_string(current).size());
        marker->transform()->set_localPosition(engine::Vector3(at.x + width, at.y, at.z));
    }
    marker->gameObject()->SetActive(true);
    // The order of the tests matters. 8 after 10 gives the down sprite and 12 after 10 the up
    // sprite, while 7 after 7 hides the marker. An earlier value of 0 or less is caught by the
    // first test, whatever the current value is.
    if (current < earlier || earlier <= 0) marker->set_spriteName(std::string(kTrendDownSprite));
    else if (earlier < current) marker->set_spriteName(std::string(kTrendUpSprite));
    else marker->gameObject()->SetActive(false);
}

void CModule21SubWindow::ShowValues() {
    Guard([this] {
        if (!GetRoot()) return;
        const auto write = [](const engine::Ref<UILabel>& field, std::int32_t value) {
            if (UILabel* l = field.get()) {
                l->set_text(std::to_string(value));
                l->gameObject()->SetActive(true);
            }
        };
        write(earlier1Label_, earlier1_);
        write(earlier2Label_, earlier2_);
        write(current1Label_, current1_);
        write(current2Label_, current2_);
        ShowTrend(trend1_.get(), current1Label_.get(), current1_, earlier1_);
        ShowTrend(trend2_.get(), current2Label_.get(), current2_, earlier2_);
        // Repeats the claim state for callers that reach ShowValues without a message, for example
        // after SetClaimed. It does not move the buttons.
        if (CImageButton* claim = claimButton_.get()) claim->gameObject()->SetActive(!claimed_);
    });
}

void CModule21SubWindow::OpenInfo() {
    Guard([this] {
        CManagerHub* hub = AppGlobals::GetHub();
        if (CModule21PopupWindow* popup = hub ? hub->GetModule21PopupWindow() : nullptr) popup->ShowInFrontOf(GetRoot());
    });
}

// claimed_ starts true, so nothing is sent before a summary or SetClaimed clears it. Sending
// leaves the flag alone; it changes when the next summary is stored.
void CModule21SubWindow::SendClaim() {
    Guard([this] {
        if (!claimed_) SendSubWindowRequest(kCmdClaim);
    });
}
