#pragma once
// A small popup for a whole number of at most eight digits: a value label,
// an input limited to eight characters, increment and decrement buttons,
// and confirm and cancel buttons that call back whoever opened it. It works
// on its own object: Open shows it, Hide hides it. The value lives only in
// the label's text and is always read back from it.

#include <cstdint>
#include <string_view>

#include "core/CallbackChain.h"
#include "ui/CWindowBase.h"

class CImageButton;
class UIInput;
class UILabel;

class CNumberEntryPopup : public CWindowBase {
    ENGINE_COMPONENT(CNumberEntryPopup, CWindowBase)
public:
    static constexpr std::string_view kCancelButtonName = "CancelButton";
    static constexpr std::string_view kConfirmButtonName = "ConfirmButton";
    static constexpr std::string_view kIncrementButtonName = "IncrementButton";
    static constexpr std::string_view kDecrementButtonName = "DecrementButton";
    static constexpr std::string_view kValueLabelName = "ValueLabel";
    static constexpr std::string_view kInputName = "Input";
    static constexpr std::string_view kReadFailedText = "number entry: the value could not be read";

    CNumberEntryPopup();
    CNumberEntryPopup(const CNumberEntryPopup& other);

    // Starts at 1 with both callbacks stored; the popup's object shown.
    void Open(VoidCallback onConfirm, VoidCallback onCancel);
    // Leaves 0 behind; the popup's object hidden.
    void Hide();
    // The label's text as a signed 32-bit decimal; 0 when it does not parse.
    std::int32_t GetValue() const;
    void SetValue(std::uint32_t value);
    void OnConfirm();
    void OnCancel();
    // One more, unless that takes more than maxDigits digits.
    void Increment();
    // One less, never below 0.
    void Decrement();

    std::uint8_t maxDigits = 8;

protected:
    void Start() override;

private:
    engine::Ref<CImageButton> cancelButton_;
    engine::Ref<CImageButton> confirmButton_;
    engine::Ref<CImageButton> incrementButton_;
    engine::Ref<CImageButton> decrementButton_;
    engine::Ref<UILabel> valueLabel_;
    engine::Ref<UIInput> input_;
    VoidCallback onConfirm_;
    VoidCallback onCancel_;
};
