#pragma once
// A choice among texts: clicking opens the list, choosing an item sets the
// selection, shows it on the label and reports it.

#include <functional>
#include <string>
#include <vector>

#include "engine/objects/MonoBehaviour.h"

class UILabel;

class UIPopupList : public engine::MonoBehaviour {
    ENGINE_COMPONENT(UIPopupList, engine::MonoBehaviour)
public:
    UIPopupList() = default;

    std::vector<std::string> items;
    engine::Ref<UILabel> textLabel;
    engine::Ref<engine::GameObject> eventReceiver;
    std::string functionName = "OnSelectionChange";
    std::function<void(const std::string&)> onSelectionChange;

    static UIPopupList* current;

    const std::string& selection() const noexcept { return selection_; }
    // Reports only a change.
    void set_selection(std::string value);
    bool isOpen() const noexcept { return open_; }
    void Open();
    void Close();
    // Chooses the item at `index` of the list (closing it); false out of range.
    bool Choose(int index);

    void OnClick();
    void OnSelect(bool isSelected);

protected:
    void Start() override;

private:
    std::string selection_;
    bool open_ = false;
};
