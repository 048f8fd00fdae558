#include "screens/shop/CModule27DetailWindow.h"

#include <fmt/format.h>

#include <utility>

#include "core/AppGlobals.h"
#include "core/CManagerHub.h"
#include "core/CScreenLogger.h"

ENGINE_REGISTER(CModule27DetailWindow);

void CModule27DetailWindow::Awake() {
    if (CManagerHub* hub = AppGlobals::GetHub()) hub->SetSlot(CManagerHub::ESlot::Module27DetailWindow, this);
}

void CModule27DetailWindow::Show(engine::GameObject* owner, const CDataTable01Row& row) {
    owner_ = owner;
    shownRow_ = row;
    // joins: CModule27DetailWindow (the goods details, quantity choices and price of the row)
    CScreenLogger::Log(fmt::format("goods details of item {} wait for the detail window", row.Data().id));
}

bool CModule27DetailWindow::ShowWithCallback(engine::GameObject* owner, const CDataTable01Row& row, TCallback first,
                                             TCallback second) {
    if (!owner || row.Data().id == 0) return false;
    // joins: CModule27DetailWindow (runs the kept callbacks when the window is left)
    firstCallback_ = std::move(first);
    secondCallback_ = std::move(second);
    Show(owner, row);
    return true;
}
