#include "ui/CChatInputBox.h"

#include "engine/platform/Input.h"
#include "toolkit/UITextList.h"
#include "toolkit/UITools.h"

ENGINE_REGISTER(CChatInputBox, ENGINE_METHOD(Submit));

void CChatInputBox::Submit() {
    const std::string line = UITools::StripSymbols(text());
    if (line.empty()) return;
    if (UITextList* list = textList.get()) list->Add(line);
    set_text({});
    set_selected(false);
}

void CChatInputBox::Update() {
    // Only a key release acts, so the Update waits out the frames without input.
    SleepUpdate(engine::kWakeOnInput);
    if (!selected() && engine::Input::GetKeyUp(engine::KeyCode::Return)) set_selected(true);
}
