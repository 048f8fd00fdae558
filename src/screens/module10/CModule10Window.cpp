#include "screens/module10/CModule10Window.h"

#include <algorithm>
#include <string>

#include "core/AppGlobals.h"
#include "core/CManagerHub.h"
#include "features/module19/CModule19Controller.h"
#include "feedback/CTipManager.h"
#include "net/CNetConnection.h"
#include "net/CPacketCodec.h"
#include "player/CPlayerInfo.h"
#include "screens/inventory/CSlotListWindow.h"
#include "screens/main/CMainWindow.h"
#include "screens/module3/CModule3Cmd103Window.h"
#include "services/CCommonUtil.h"
#include "ui/CImageButton.h"

ENGINE_REGISTER(CModule10Window, ENGINE_METHOD(OnCloseButton));

namespace {

void Module10Tip(std::int32_t textId) {
    if (CTipManager* tips = AppGlobals::GetMessageUI()) tips->ShowTip(AppGlobals::GetText(textId), false);
}

}  // namespace

CModule10Window::CModule10Window() {
    destroyOnClose_ = true;
}

void CModule10Window::Init() {
    engine::GameObject* root = GetRoot();
    if (CImageButton* close = CCommonUtil::FindChildComponent<CImageButton>(root, kCloseButtonName)) {
        engine::Ref<CModule10Window> self(this);
        close->SetClickAction([self] {
            if (CModule10Window* window = self.get()) window->OnCloseButton();
        });
    }
    for (std::int32_t i = 0; i < kMaxAttemptMarks; ++i)
        attemptMarks_[static_cast<std::size_t>(i)] =
            CCommonUtil::FindChild(root, std::string(kAttemptMarkPrefix) + std::to_string(i + 1));
    ShowAttempts();
    // joins: CModule10Window (BuildMap, and PlayArrival on the arrival node when its key is the map progress)
    arrivalPending_ = false;
}

void CModule10Window::Show() {
    CWindowBase::Show();
    mapSessionActive_ = true;
    if (CManagerHub* hub = AppGlobals::GetHub()) {
        hub->RefreshGameState();
        if (CMainWindow* main = hub->GetMainWindow()) main->EnsureShown();
    }
}

// The map session stays: a battle started from the map comes back to it.
void CModule10Window::Close() {
    CWindowBase::Close();
    if (CManagerHub* hub = AppGlobals::GetHub()) {
        if (CMainWindow* main = hub->GetMainWindow()) main->LeaveMinimalLayout();
        hub->RefreshGameState();
    }
}

void CModule10Window::OnRowPicked(const TDataTable40Row& row, engine::GameObject* cell) {
    selectedRow_ = row;
    highlightedCell_ = cell;
    const bool reached = CDataTable40::IsReachedByPlayer(row);
    if (engine::GameObject* detail = CCommonUtil::FindChild(GetRoot(), kDetailChildName)) detail->SetActive(reached);
}

void CModule10Window::ShowAttempts() {
    if (!GetRoot()) return;
    const CPlayerInfo* player = AppGlobals::GetSession();
    const std::int32_t shown = std::min<std::int32_t>(player ? player->GetModule10Option() : 0, kMaxAttemptMarks);
    for (std::int32_t i = 0; i < kMaxAttemptMarks; ++i)
        CCommonUtil::SetObjectActive(attemptMarks_[static_cast<std::size_t>(i)].get(), i < shown);
}

bool CModule10Window::CanStart() {
    std::int32_t current = 0;
    if (const CPlayerInfo* player = AppGlobals::GetSession()) {
        current = player->GetStat3();
        if (player->GetModule10Option() == 0) {
            Module10Tip(kTextNoAttempts);
            return false;
        }
    }
    CManagerHub* hub = AppGlobals::GetHub();
    if (!hub) return true;
    std::int32_t smallest = 0;
    CSlotListWindow* slots = hub->GetSlotListWindow();
    if (slots && slots->SumSlotValues(smallest) != 0) {
        if (current >= smallest) return true;
        CModule3Cmd103Window* refill = hub->GetModule3Cmd103Window();
        if (refill && refill->IsReady()) {
            refill->SetValues(2, static_cast<std::int16_t>(smallest));
            return false;
        }
        return true;
    }
    Module10Tip(kTextNoLineUp);
    return false;
}

void CModule10Window::SendStart(const TDataTable40Row& row) {
    const std::uint16_t key = CDataTable40::MakeKey(row);
    if (key == 0) return;
    std::string message({static_cast<char>(kModule), static_cast<char>(kCmdStart)});
    CPacketCodec::AppendUInt32(message, key);
    if (CNetConnection* connection = AppGlobals::GetConnection()) connection->SendPacketDefault(message);
}

void CModule10Window::TryStart(const TDataTable40Row& row) {
    if (!CanStart()) return;
    SendStart(row);
    mapSessionActive_ = true;
    // joins: CModule10Window (DismissNotice when the root exists, with the map's reward notice)
}

void CModule10Window::EnterNode(const TDataTable40Row& row) {
    RequestClose();
    mapSessionActive_ = false;
    CManagerHub* hub = AppGlobals::GetHub();
    if (CModule19Controller* controller = hub ? hub->GetModule19Controller() : nullptr)
        controller->AddEntryFromTable40(row.key, CDataTable40::MakeKey(row));
}

void CModule10Window::OnCloseButton() {
    RequestClose();
    mapSessionActive_ = false;
    if (CManagerHub* hub = AppGlobals::GetHub()) {
        if (CMainWindow* main = hub->GetMainWindow()) main->SetMenuVisible(true);
        hub->RefreshGameState();
    }
}

void CModule10Window::OnBattleShown(bool shown) {
    if (!mapSessionActive_) return;
    if (shown) {
        RequestClose();
        return;
    }
    arrivalPending_ = true;
    RequestOpen();
}
