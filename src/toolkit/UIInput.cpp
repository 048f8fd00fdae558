/*
 * Edits a UTF-8 text from input and key notifications and mirrors it in a label. Typing counts
 * only while the field is selected and enabled; OnInput hands the text to Append, which adds
 * characters, deletes on a backspace and submits at a line break. UpdateLabel works out what the
 * label shows from the text and the selection.
 */
#include "toolkit/UIInput.h"

#include "engine/lib/TextEncoding.h"
#include "engine/objects/Fields.h"
#include "toolkit/UICamera.h"
#include "toolkit/UILabel.h"

using namespace engine;

ENGINE_REGISTER(UIInput, ENGINE_METHOD(OnSelect), ENGINE_METHOD(OnInput), ENGINE_METHOD(OnKey),
                ENGINE_METHOD(Submit));
ENGINE_FIELDS(UIInput, ENGINE_FIELD(label), ENGINE_FIELD(maxChars), ENGINE_FIELD(caratChar),
              ENGINE_FIELD(isPassword));

UIInput* UIInput::current = nullptr;

namespace {

// Cuts a UTF-8 text after `count` characters.
void KeepChars(std::string& s, std::size_t count) {
    // Counts the bytes that start a character and cuts at the first one beyond the limit. With a
    // count of 2, "añb" is cut before b and keeps three bytes.
    std::size_t chars = 0;
    for (std::size_t i = 0; i < s.size(); ++i)
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80 && chars++ == count) {
            s.resize(i);
            return;
        }
}

// Removes continuation bytes up to and including the byte that starts the character, so no half
// character remains. An empty text stays as it is.
void DropLastChar(std::string& s) {
    while (!s.empty()) {
        const auto b = static_cast<unsigned char>(s.back());
        s.pop_back();
        if ((b & 0xC0) != 0x80) return;
    }
}

}  // namespace

void UIInput::Start() {
    // The label's own text becomes the default only if neither text was set before Start, so
    // values assigned earlier win.
    if (UILabel* l = label.get(); l && defaultText_.empty() && text_.empty()) defaultText_ = l->text();
    UpdateLabel();
}

void UIInput::set_text(std::string value) {
    text_ = std::move(value);
    if (maxChars > 0) KeepChars(text_, static_cast<std::size_t>(maxChars));
    UpdateLabel();
}

void UIInput::set_defaultText(std::string value) {
    defaultText_ = std::move(value);
    UpdateLabel();
}

void UIInput::set_selected(bool value) {
    if (value == selected_) return;
    // Deselecting clears the camera's selection only when this object holds it; otherwise it would
    // take the focus from another object.
    if (value) UICamera::set_selectedObject(gameObject());
    else if (UICamera::selectedObject() == gameObject()) UICamera::set_selectedObject(nullptr);
    // The dispatcher's OnSelect may have set it already.
    if (selected_ != value) {
        selected_ = value;
        UpdateLabel();
    }
}

void UIInput::OnSelect(bool isSelected) {
    if (selected_ == isSelected) return;
    selected_ = isSelected;
    UpdateLabel();
}

void UIInput::OnInput(std::string input) {
    if (!selected_ || !enabled()) return;
    Append(input);
}

void UIInput::OnKey(KeyCode key) {
    if (!selected_ || !enabled()) return;
    if (key == KeyCode::Backspace) {
        DropLastChar(text_);
        UpdateLabel();
    }
}

void UIInput::Append(std::string_view input) {
    for (std::size_t i = 0; i < input.size(); ++i) {
        const char c = input[i];
        if (c == '\b') {
            DropLastChar(text_);
        } else if (c == '\r' || c == '\n') {
            Submit();
            return;
        } else if (static_cast<unsigned char>(c) >= 0x20 || (static_cast<unsigned char>(c) & 0x80)) {
            // Whole characters only: a multi-byte character goes in at once.
            std::size_t len = 1;
            const auto b = static_cast<unsigned char>(c);
            if (b >= 0xF0) len = 4;
            else if (b >= 0xE0) len = 3;
            else if (b >= 0xC0) len = 2;
            // At the limit the whole character is skipped, continuation bytes included. The loop
            // goes on, because a backspace or line break later in the same input still counts.
            if (maxChars > 0 && TextEncoding::Utf8CharCount(text_) >= static_cast<std::size_t>(maxChars)) {
                i += len - 1;
                continue;
            }
            text_.append(input.substr(i, len));
            i += len - 1;
        }
    }
    UpdateLabel();
}

void UIInput::Submit() {
    // A handler may submit another input; saving the previous value lets `current` point back to
    // this one afterwards.
    UIInput* previous = current;
    current = this;
    if (onSubmit) onSubmit(text_);
    if (GameObject* receiver = eventReceiver.get(); receiver && !functionName.empty())
        receiver->SendMessage(functionName, text_, SendMessageOptions::DontRequireReceiver);
    current = previous;
}

void UIInput::UpdateLabel() {
    UILabel* l = label.get();
    if (!l) return;
    if (text_.empty() && !selected_) {
        // The default text is a hint and must stay readable, so masking is off even for a password
        // field.
        l->set_password(false);
        l->set_text(defaultText_);
        return;
    }
    l->set_password(isPassword);
    // The caret is added only to what the label shows and never enters text_, so it isn't
    // submitted.
    l->set_text(selected_ ? text_ + caratChar : text_);
}
