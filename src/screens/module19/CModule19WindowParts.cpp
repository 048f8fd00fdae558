// The parts of the module 19 window that its controller reads: the
// completion object, the notice panel, the view mode and the follow-up
// actions.

#include "battle/CItemNoticePanel.h"
#include "engine/objects/GameObject.h"
#include "screens/module19/CModule19Window.h"

void CModule19Window::SetCompletionRoot(engine::GameObject* root) {
    completionRoot_ = engine::Ref<engine::GameObject>(root);
}

void CModule19Window::SetNoticePanel(CItemNoticePanel* panel) {
    noticePanel_ = engine::Ref<CItemNoticePanel>(panel);
}

void CModule19Window::RunAction(std::int32_t action) {
    lastAction_ = action;
    // joins: CModule19Window (the six follow-up actions themselves)
}
