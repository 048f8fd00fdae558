#include "screens/chat/CDragListScreen.h"

#include "core/AppGlobals.h"
#include "core/CManagerHub.h"

ENGINE_REGISTER(CDragListScreen);

void CDragListScreen::Awake() {
    if (CManagerHub* hub = AppGlobals::GetHub()) hub->SetSlot(CManagerHub::ESlot::ChatScreen, this);
}

void CDragListScreen::OnListMessage(std::int32_t type, const std::string& sender, std::string& text, bool update) {
    (void)update;  // the log list refreshes itself when it lands
    lines_.push_back(TLine{type, sender, text});
    unread_ = true;
}
