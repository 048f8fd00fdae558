/*
 * Turns the server's messages into stored values and records and has the list window redrawn from
 * them. A list message empties its list, fills it through ReadEntries and ReadEntry, and may then
 * rebuild the window; the two plain values are stored without a redraw. The handlers, the request
 * and the refresh catch standard exceptions themselves and log them, so a failed read or send does
 * not reach the caller.
 */
#include "features/module42/CModule42Controller.h"

#include "core/AppGlobals.h"
#include "core/CMainController.h"
#include "core/CManagerHub.h"
#include "core/CScreenLogger.h"
#include "engine/objects/Errors.h"
#include "engine/objects/GameObject.h"
#include "net/CNetConnection.h"
#include "net/CPacketCodec.h"
#include "net/CPacketReader.h"
#include "screens/ranking/CModule42ListWindow.h"

CModule42Controller* CModule42Controller::Find() {
    CMainController* mc = AppGlobals::GetMainController();
    return mc ? mc->GetModule42Controller() : nullptr;
}

void CModule42Controller::Reset() {
    listId_ = 0;
    valueA_ = valueB_ = 0;
    listA_.clear();
    listB_.clear();
}

CModule42Record CModule42Controller::ReadEntry(CPacketReader& in) {
    // Each field is read in its own statement because C++ leaves the order of evaluating function
    // arguments open; reads placed inside the Set call could swap the fields.
    const std::int32_t value1 = in.ReadInt32();
    const std::int32_t value2 = in.ReadInt32();
    std::string text = in.ReadText();
    const std::uint16_t value3 = in.ReadUInt16();
    const std::int32_t value4 = in.ReadInt32();
    CModule42Record record;
    record.Set(value1, value2, std::move(text), value3, value4);
    return record;
}

void CModule42Controller::ReadEntries(CPacketReader& in, std::vector<CModule42Record>& list) {
    // The count is one byte, so a message brings at most 255 records. They are appended, which is
    // why both callers clear the list first.
    const std::uint8_t count = in.ReadByte();
    for (std::uint8_t i = 0; i < count; ++i) list.push_back(ReadEntry(in));
}

void CModule42Controller::HandleValues(CPacketReader& in) {
    try {
        valueA_ = in.ReadInt32();
        valueB_ = in.ReadInt32();
    } catch (const std::exception& e) {
        CScreenLogger::LogException(kLogContext, e);
    }
}

void CModule42Controller::HandleListA(CPacketReader& in) {
    try {
        listId_ = in.ReadUInt16();
        listA_.clear();
        ReadEntries(in, listA_);
        RefreshWindow();
    } catch (const std::exception& e) {
        CScreenLogger::LogException(kLogContext, e);
    }
}

void CModule42Controller::HandleListB(CPacketReader& in) {
    try {
        listB_.clear();
        ReadEntries(in, listB_);
        CManagerHub* hub = AppGlobals::GetHub();
        CModule42ListWindow* window = hub ? hub->GetModule42ListWindow() : nullptr;
        // A new list B causes a rebuild only while the second tab is selected; list A asks for one
        // whichever tab is selected.
        if (window && window->GetTab() == CModule42ListWindow::kSecondListTab) RefreshWindow();
    } catch (const std::exception& e) {
        CScreenLogger::LogException(kLogContext, e);
    }
}

void CModule42Controller::SendRequest(bool flag) {
    try {
        CNetConnection* connection = AppGlobals::GetConnection();
        if (!connection) throw engine::NullReferenceError("module 42: no connection");
        // The brace list keeps a zero byte: a false flag gives the three bytes 42, 1, 0.
        connection->SendPacketDefault(std::string{char(kModule), char(1), char(flag ? 1 : 0)});
    } catch (const std::exception& e) {
        CScreenLogger::LogException(kLogContext, e);
    }
}

void CModule42Controller::RefreshWindow() {
    try {
        CManagerHub* hub = AppGlobals::GetHub();
        CModule42ListWindow* window = hub ? hub->GetModule42ListWindow() : nullptr;
        if (!window || !window->GetRoot() || !window->GetRoot()->activeSelf()) return;
        window->RebuildList(window->GetTab());
    } catch (const std::exception& e) {
        CScreenLogger::LogException(kLogContext, e);
    }
}
