/*
 * Runs a number popup whose buttons change the label's text and whose callbacks tell the opener
 * how it ended. Start finds the children and wires the buttons, and Open then sets the value,
 * stores the callbacks and shows the object. Open has to follow Start, which clears the callbacks
 * and sets the value to 0. Confirm and cancel both end in Hide.
 */
#include "widgets/CNumberEntryPopup.h"

#include <charconv>
#include <string>

#include "core/CScreenLogger.h"
#include "engine/objects/GameObject.h"
#include "services/CCommonUtil.h"
#include "toolkit/UIInput.h"
#include "toolkit/UILabel.h"
#include "ui/CImageButton.h"

ENGINE_REGISTER(CNumberEntryPopup, ENGINE_METHOD(OnConfirm), ENGINE_METHOD(OnCancel), ENGINE_METHOD(Increment),
                ENGINE_METHOD(Decrement), ENGINE_METHOD(Hide));

namespace {

// The whole text as a number of T; 0 when any of it is not.
template <class T>
T ParseWhole(const std::string& text) noexcept {
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Requiring the parse to reach the end rejects partly numeric text: "12" gives 12, while
    // "12a", an empty text and a number too large for T give 0.
    return error == std::errc{} && end == text.data() + text.size() ? value : T{};
}

}  // namespace

CNumberEntryPopup::CNumberEntryPopup() { destroyOnClose_ = true; }

// Copies the base part and the digit limit. The child references and callbacks start empty, and
// the copy's own Start fills the references.
CNumberEntryPopup::CNumberEntryPopup(const CNumberEntryPopup& other) : CWindowBase(other), maxDigits(other.maxDigits) {}

void CNumberEntryPopup::Start() {
    Guard([this] {
        onConfirm_.Clear();
        onCancel_.Clear();
        engine::GameObject* self = gameObject();
        // The click handlers capture this reference and test it at each click; a plain this could
        // dangle if a button kept its action longer than the popup lives.
        const engine::Ref<CNumberEntryPopup> popup(this);
        const auto bind = [&](engine::Ref<CImageButton>& field, std::string_view name, void (CNumberEntryPopup::*action)()) {
            field = CCommonUtil::FindChildComponent<CImageButton>(self, name);
            if (CImageButton* button = field.get())
                button->SetClickAction([popup, action] {
                    if (CNumberEntryPopup* p = popup.get()) (p->*action)();
                });
        };
        bind(confirmButton_, kConfirmButtonName, &CNumberEntryPopup::OnConfirm);
        bind(cancelButton_, kCancelButtonName, &CNumberEntryPopup::OnCancel);
        bind(incrementButton_, kIncrementButtonName, &CNumberEntryPopup::Increment);
        bind(decrementButton_, kDecrementButtonName, &CNumberEntryPopup::Decrement);
        valueLabel_ = CCommonUtil::FindChildComponent<UILabel>(self, kValueLabelName);
        // Has to come after the label lookup, since SetValue does nothing without a label.
        SetValue(0);
        input_ = CCommonUtil::FindChildComponent<UIInput>(self, kInputName);
        // Taken once here: a later change of maxDigits reaches Increment but not the input.
        if (UIInput* input = input_.get()) input->maxChars = maxDigits;
    });
}

void CNumberEntryPopup::Open(VoidCallback onConfirm, VoidCallback onCancel) {
    SetValue(1);
    onConfirm_ = std::move(onConfirm);
    onCancel_ = std::move(onCancel);
    gameObject()->SetActive(true);
}

void CNumberEntryPopup::Hide() {
    SetValue(0);
    gameObject()->SetActive(false);
}

std::int32_t CNumberEntryPopup::GetValue() const {
    const UILabel* label = valueLabel_.get();
    if (!label) {
        CScreenLogger::LogError(kReadFailedText);
        return 0;
    }
    return ParseWhole<std::int32_t>(label->text());
}

void CNumberEntryPopup::SetValue(std::uint32_t value) {
    if (UILabel* label = valueLabel_.get()) label->set_text(std::to_string(value));
}

void CNumberEntryPopup::OnConfirm() {
    // The callback runs before Hide because Hide sets the value to 0, and a callback that calls
    // GetValue would then read 0 instead of the entered number.
    if (onConfirm_) onConfirm_();
    Hide();
}

void CNumberEntryPopup::OnCancel() {
    if (onCancel_) onCancel_();
    Hide();
}

void CNumberEntryPopup::Increment() {
    const UILabel* label = valueLabel_.get();
    if (!label) {
        SetValue(0);
        return;
    }
    // Counted in 64 bits, so the largest 32-bit value does not wrap to 0.
    const std::uint64_t next = std::uint64_t{ParseWhole<std::uint32_t>(label->text())} + 1;
    // At 99999999 the next value has nine digits, so with a limit of 8 the label stays as it is.
    if (std::to_string(next).size() > maxDigits) return;
    SetValue(static_cast<std::uint32_t>(next));
}

void CNumberEntryPopup::Decrement() {
    const UILabel* label = valueLabel_.get();
    if (!label) {
        SetValue(0);
        return;
    }
    const std::int32_t value = ParseWhole<std::int32_t>(label->text());
    // Text that does not parse counts as 0, so it is left unchanged.
    if (value <= 0) return;
    SetValue(static_cast<std::uint32_t>(value - 1));
}
