/*
 * Holds the chosen text and an open flag, and passes a new selection to the label, the callback
 * and the receiver, in that order.
 */
#include "toolkit/UIPopupList.h"

#include "toolkit/UILabel.h"

using namespace engine;

ENGINE_REGISTER(UIPopupList, ENGINE_METHOD(OnClick), ENGINE_METHOD(OnSelect), ENGINE_METHOD(Open),
                ENGINE_METHOD(Close));

UIPopupList* UIPopupList::current = nullptr;

void UIPopupList::Start() {
    // Assigned directly, so the default choice reaches the label but is not reported.
    if (selection_.empty() && !items.empty()) selection_ = items.front();
    if (UILabel* l = textLabel.get()) l->set_text(selection_);
}

void UIPopupList::set_selection(std::string value) {
    if (value == selection_) return;
    selection_ = std::move(value);
    if (UILabel* l = textLabel.get()) l->set_text(selection_);
    UIPopupList* previous = current;
    // Handlers can find the reporting list in current; putting the previous one back lets a
    // handler change another list's selection.
    current = this;
    if (onSelectionChange) onSelectionChange(selection_);
    if (GameObject* receiver = eventReceiver.get(); receiver && !functionName.empty())
        receiver->SendMessage(functionName, selection_, SendMessageOptions::DontRequireReceiver);
    current = previous;
}

void UIPopupList::Open() {
    if (enabled() && !items.empty()) open_ = true;
}

void UIPopupList::Close() { open_ = false; }

bool UIPopupList::Choose(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= items.size()) return false;
    // Closed first, so handlers see a closed list.
    Close();
    set_selection(items[static_cast<std::size_t>(index)]);
    return true;
}

void UIPopupList::OnClick() {
    if (open_) Close();
    else Open();
}

void UIPopupList::OnSelect(bool isSelected) {
    if (!isSelected) Close();
}
