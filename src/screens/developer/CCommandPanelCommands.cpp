// The command panel's requests (the server's developer commands, most of
// module 1), the two replies that come back to it and the typed commands.

#include <fmt/format.h>

#include <charconv>
#include <limits>
#include <string>

#include "core/AppGlobals.h"
#include "core/CMainController.h"
#include "core/CManagerHub.h"
#include "core/CScreenLogger.h"
#include "data/CTableRegistry.h"
#include "data/tables/CDataTable01.h"
#include "data/tables/CDataTable20.h"
#include "data/tables/CItemTable.h"
#include "engine/objects/Debug.h"
#include "engine/objects/Errors.h"
#include "features/module19/CModule19Controller.h"
#include "feedback/CTipManager.h"
#include "net/CNetConnection.h"
#include "net/CPacketCodec.h"
#include "net/CPacketReader.h"
#include "player/CInventory.h"
#include "screens/developer/CCommandPanel.h"
#include "screens/developer/CommandPanelNumbers.h"
#include "screens/progress/CProgressListWindow.h"
#include "services/CCommonUtil.h"
#include "services/CStringUtil.h"
#include "toolkit/UICheckbox.h"
#include "toolkit/UIInput.h"
#include "toolkit/UILabel.h"
#include "toolkit/UIPopupList.h"

namespace {

using command_panel_numbers::Strict;
using command_panel_numbers::Try;

// Requests built here begin with a module byte and a command byte, and their fields follow with no
// names or markers. The order of the append calls is therefore the message layout, and swapping
// two of them changes what is sent.
constexpr std::uint8_t kModule1 = 1;
constexpr std::string_view kGrantRefused = "command panel: the id and the count must be 1 or more";
constexpr std::string_view kGrantNoRow = "command panel: no table row for that id";
constexpr std::string_view kGrantClamped = "command panel: the count is cut to 255";
constexpr std::string_view kCmd13NoValue = "command panel: command 13 needs its first value";
constexpr std::string_view kCmd43NoId = "command panel: command 43 needs an id";
constexpr std::string_view kCmd43NoRow = "command panel: command 43 has no table 20 row";
constexpr std::string_view kCmd43Value = "command panel: command 43's value is none of the row's";
constexpr std::string_view kCmd43Count = "command panel: command 43's count is too high";
constexpr std::string_view kCmd60Empty = "Type a number first";
constexpr std::string_view kCmd60Bad = "The number must be above 0";
constexpr std::string_view kModule4Text = "dev";
// The command 13 reply's tips: success and failure by sub-command (0 unused).
constexpr std::string_view kCmd13Success[8] = {"", "done 1", "done 2", "", "done 4", "done 5", "done 1", "done 7"};
// Both tip tables are indexed directly by the sub-command, so they need an entry for 0 to 7. The
// success text for 3 is empty because OnCmd13Reply builds that tip from the reply's numbers.
constexpr std::string_view kCmd13Failure[8] = {"", "failed 1", "failed 2", "failed 3", "failed 4 or 5",
                                               "failed 4 or 5", "failed 6", "failed 7"};
constexpr std::string_view kCmd13Parts[3] = {"value ", ", b ", ", c "};

// What the integer pattern leaves of a text: its digits and minus signs.
std::string IntegerChars(std::string_view text) {
    // Order is kept and the minus signs are not checked for position: "a-1b2" gives "-12", but
    // "1-2" stays "1-2". A text with neither digits nor minus signs gives an empty string, which
    // callers have to expect.
    std::string kept;
    for (char c : text)
        if ((c >= '0' && c <= '9') || c == '-') kept.push_back(c);
    return kept;
}

// Does nothing when the main controller or its tip manager does not exist, so callers need no
// check of their own.
void ShowTip(std::string_view text) {
    CMainController* mc = AppGlobals::GetMainController();
    if (CTipManager* tips = mc ? mc->GetTipManager() : nullptr) tips->ShowTip(text, false);
}

// Null while there is no hub or the hub has no such controller; each caller tests the result.
CModule19Controller* Module19Controller() {
    CManagerHub* hub = AppGlobals::GetHub();
    return hub ? hub->GetModule19Controller() : nullptr;
}

}  // namespace

// A missing connection throws instead of dropping the request. Callers that change state after
// sending, such as ToggleMarkAll and OnCmd62Toggled, rely on this: the throw leaves their state as
// it was.
void CCommandPanel::Send(const std::string& request) {
    CNetConnection* connection = AppGlobals::GetConnection();
    if (!connection) throw engine::NullReferenceError("command panel: no connection to send on");
    connection->SendPacketDefault(request);
}

void CCommandPanel::SendBare(std::uint8_t module, std::uint8_t command) {
    // The braces matter: they build a string of exactly these two bytes. With parentheses the
    // first value would be taken as a repeat count for the second.
    Send(std::string{static_cast<char>(module), static_cast<char>(command)});
}

void CCommandPanel::SendByte(std::uint8_t command, std::uint8_t value) {
    // A value of 0 is still sent as a third byte, since the string carries its own length and does
    // not end at a zero.
    Send(std::string{static_cast<char>(kModule1), static_cast<char>(command), static_cast<char>(value)});
}

// Reports only under the debug flag; otherwise a refused operation ends silently. It does not stop
// anything itself: the caller has to return, and ClampGrantCount goes on after it.
void CCommandPanel::Refuse(std::string_view text) {
    if (AppGlobals::DebugFlag) CScreenLogger::ConsoleLog(text);
}

// A missing check box counts as item mode, the same as an unchecked one.
bool CCommandPanel::TableMode() const {
    const UICheckbox* box = Checkbox(kTableModePath);
    return box && box->isChecked();
}

// Parsing also rewrites both fields in canonical form. Text that is not an integer reads as 0 and
// so fails the same test as a typed 0. On false the caller must stop, as id and count may hold
// unusable values.
bool CCommandPanel::ReadGrant(std::int32_t& id, std::int32_t& count) {
    ParseSignedIntField(Input("Grant/Id"), id);
    ParseSignedIntField(Input("Grant/Count"), count);
    if (id >= 1 && count >= 1) return true;
    Refuse(kGrantRefused);
    return false;
}

void CCommandPanel::ClampGrantCount(std::int32_t& count) {
    // A count of exactly 255 also passes this line: it is reported and written back, but its value
    // does not change. Writing the field keeps the panel showing what is really sent.
    if (count < 255) return;
    Refuse(kGrantClamped);
    count = 255;
    RequireInput("Grant/Count")->set_text("255");
}

bool CCommandPanel::HasGrantRow(bool tableMode, std::uint16_t id) {
    // The mode picks which table is searched. A table that is not there counts as a missing row,
    // so nothing is granted before the tables exist.
    const bool found = tableMode ? CTableRegistry::GetTable01() && CTableRegistry::GetTable01()->GetRow(id)
                                 : CTableRegistry::GetItemTable() && CTableRegistry::GetItemTable()->GetRow(id);
    if (!found) Refuse(kGrantNoRow);
    return found;
}

// Shared by commands 9 and 10, which differ only in the command byte. Fields are checked first,
// then the table row, so nothing is sent for an id the client does not know.
void CCommandPanel::SendGrant(std::uint8_t command) {
    const bool tableMode = TableMode();
    std::int32_t id = 0;
    std::int32_t count = 0;
    if (!ReadGrant(id, count)) return;
    const auto itemId = static_cast<std::uint16_t>(id);
    if (!HasGrantRow(tableMode, itemId)) return;
    // Only item mode cuts the count to 255. Table mode sends it whole, which the 32-bit count
    // field below has room for.
    if (!tableMode) ClampGrantCount(count);
    std::string request{static_cast<char>(kModule1), static_cast<char>(command), static_cast<char>(tableMode ? 1 : 0)};
    CPacketCodec::AppendUInt16(request, itemId);
    CPacketCodec::AppendUInt32(request, static_cast<std::uint32_t>(count));
    Send(request);
}

void CCommandPanel::SendCmd51() {
    const bool tableMode = TableMode();
    std::int32_t id = 0;
    std::int32_t count = 0;
    if (!ReadGrant(id, count)) return;
    // Command 51's count is one byte in both modes, cut before the row is looked up.
    ClampGrantCount(count);
    const auto itemId = static_cast<std::uint16_t>(id);
    if (!HasGrantRow(tableMode, itemId)) return;
    // The mode byte differs from SendGrant's: table mode is 1 in both, but item mode is 2 here and
    // 0 there.
    std::string request{static_cast<char>(kModule1), static_cast<char>(51), static_cast<char>(tableMode ? 1 : 2)};
    CPacketCodec::AppendUInt16(request, itemId);
    // ReadGrant and ClampGrantCount have brought the count into 1 to 255, so it fits the single
    // byte unchanged.
    request.push_back(static_cast<char>(count));
    Send(request);
}

void CCommandPanel::SendValueCommand(std::int32_t sub) {
    const std::int32_t a = Strict(RequireInput("Value/A")->text());
    const std::int32_t b = Strict(RequireInput("Value/B")->text());
    // The signed values go out as their 32-bit patterns, so -1 is sent as 4294967295.
    SendCmd11(static_cast<std::uint8_t>(sub), static_cast<std::uint32_t>(a), static_cast<std::uint32_t>(b));
}

void CCommandPanel::SendCmd11(std::uint8_t sub, std::uint32_t a, std::uint32_t b) {
    std::string request{static_cast<char>(kModule1), static_cast<char>(11), static_cast<char>(sub)};
    CPacketCodec::AppendUInt32(request, a);
    CPacketCodec::AppendUInt32(request, b);
    Send(request);
}

void CCommandPanel::SendCmd11IfEnabled(std::uint8_t sub, std::uint32_t a, std::uint32_t b) {
    if (AppGlobals::ShowIdsFlag != 0) SendCmd11(sub, a, b);
}

void CCommandPanel::SendCmd13(std::int32_t sub) {
    std::int32_t a = 0, b = 0, c = 0;
    ParseSignedIntField(Input("Cmd13/A"), a);
    ParseSignedIntField(Input("Cmd13/B"), b);
    ParseSignedIntField(Input("Cmd13/C"), c);
    // This also catches a first field that holds no integer, because ParseSignedIntField yields 0
    // for it. The second and third values may be 0.
    if (a == 0) {
        engine::Debug::Log(kCmd13NoValue);
        return;
    }
    std::string request{static_cast<char>(kModule1), static_cast<char>(13), static_cast<char>(sub)};
    CPacketCodec::AppendUInt16(request, static_cast<std::uint16_t>(a));
    request.push_back(static_cast<char>(b));
    request.push_back(static_cast<char>(c));
    Send(request);
}

void CCommandPanel::SendCmd14() {
    SendBare(kModule1, 14);
    // The effect mode is reset after the request has gone out; if Send throws for want of a
    // connection, the client's effect stays as it is.
    if (CManagerHub* hub = AppGlobals::GetHub()) hub->SetScreenEffectMode4(0);
}

// Common body of commands 16 and 17: a 16-bit id, then a 32-bit value read as signed, so a
// negative number can be typed.
void CCommandPanel::SendIdAndValue(std::uint8_t command) {
    std::string request{static_cast<char>(kModule1), static_cast<char>(command)};
    CPacketCodec::AppendUInt16(request, Try<std::uint16_t>(RequireInput("Requests/Id")->text()));
    CPacketCodec::AppendUInt32(request, static_cast<std::uint32_t>(Try<std::int32_t>(RequireInput("Requests/Value")->text())));
    Send(request);
}

void CCommandPanel::SendCmd16() { SendIdAndValue(16); }
void CCommandPanel::SendCmd17() { SendIdAndValue(17); }

void CCommandPanel::SendCmd30() {
    // The typed text as it stands, one byte a character, without a length.
    Send(std::string{static_cast<char>(kModule1), static_cast<char>(30)} + RequireInput("Text/Input")->text());
}

void CCommandPanel::SendCmd35(std::int32_t /*id*/) {
    // The id that comes with the button message is not used; the values come from the two Pair
    // fields, and a disabled section sends nothing.
    if (!IsPairSectionEnabled()) return;
    UIInput* fields[2] = {Input("Pair/A"), Input("Pair/B")};
    std::int32_t values[2] = {0, 0};
    for (int k = 0; k < 2; ++k) {
        std::string text = IntegerChars(fields[k]->text());
        // An emptied field or a lone minus sign becomes 0 before Strict reads it. The cleaned text
        // is then put back in the field, but only if it changed.
        if (text.empty() || text == "-") text = std::string(kDefaultText);
        if (text != fields[k]->text()) fields[k]->set_text(text);
        values[k] = Strict(text);
    }
    // One zero is allowed, so either value can be sent alone: 5 and 0 goes out, 0 and 0 does not.
    if (values[0] == 0 && values[1] == 0) return;
    std::string request{static_cast<char>(kModule1), static_cast<char>(35)};
    CPacketCodec::AppendUInt32(request, static_cast<std::uint32_t>(values[0]));
    CPacketCodec::AppendUInt32(request, static_cast<std::uint32_t>(values[1]));
    Send(request);
}

void CCommandPanel::SendCmd37(std::int32_t /*id*/) {
    UIInput* field = Input("Windows/Cmd37");
    // The field is tidied only under the debug flag. Without it the text goes to Try as typed, and
    // if the field is missing the request is still sent, with 0.
    if (AppGlobals::DebugFlag && field) {
        std::string text = IntegerChars(field->text());
        if (text != field->text()) field->set_text(text);
    }
    SendByte(37, field ? Try<std::uint8_t>(field->text()) : 0);
}

// Uses the grant section's mode box, with the same 1 and 0 as SendGrant.
void CCommandPanel::SendCmd40() { SendByte(40, TableMode() ? 1 : 0); }

void CCommandPanel::SendCmd43() {
    std::int32_t id = 0, value = 0, count = 0;
    ParseSignedIntField(Input("Table20/Id"), id);
    ParseSignedIntField(Input("Table20/Value"), value);
    ParseSignedIntField(Input("Table20/Count"), count);
    const auto refuse = [](std::string_view text) {
        if (AppGlobals::DebugFlag) engine::Debug::Log(text);
    };
    if (id <= 0) return refuse(kCmd43NoId);
    const CDataTable20* table = CTableRegistry::GetTable20();
    const CDataTable20Row* row = table ? table->GetRowById(static_cast<std::uint16_t>(id)) : nullptr;
    if (!row) return refuse(kCmd43NoRow);
    const TDataTable20Row& r = row->Data();
    const std::uint16_t entries[4] = {r.groupValue1, r.groupValue2, r.groupValue3, r.groupValue4};
    int set = 0;
    // A value of 0 is accepted for any row. Any other value must equal one of the row's four
    // non-zero entries, which are 16-bit, so an accepted value always fits the 16-bit field of the
    // request.
    bool known = value == 0;
    for (std::uint16_t e : entries) {
        if (e != 0) ++set;
        if (e != 0 && e == value) known = true;
    }
    if (!known) return refuse(kCmd43Value);
    // The limit grows with the number of non-zero entries: with three of them (1 << 3) - 1 is 7,
    // so 6 passes and 7 is refused. A row with none has the limit 0, so even a count of 0 is
    // refused.
    if (count >= (1 << set) - 1) return refuse(kCmd43Count);
    std::string request{static_cast<char>(kModule1), static_cast<char>(43)};
    CPacketCodec::AppendUInt16(request, static_cast<std::uint16_t>(id));
    CPacketCodec::AppendUInt16(request, static_cast<std::uint16_t>(value));
    request.push_back(static_cast<char>(count));
    Send(request);
}

void CCommandPanel::SendCmd48() {
    std::int32_t value = 0;
    ParseSignedIntField(Input("Cmd48/Number"), value);
    std::string request{static_cast<char>(kModule1), static_cast<char>(48)};
    // Negative numbers are raised to 0 before the cast; otherwise -1 would wrap to 65535.
    CPacketCodec::AppendUInt16(request, static_cast<std::uint16_t>(std::max(value, 0)));
    Send(request);
}

void CCommandPanel::SendCmd49() {
    try {
        // Standard exceptions, whether from here or from the connection, are logged and do not
        // reach the button's caller.
        SendBare(kModule1, 49);
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

void CCommandPanel::SendCmd53() {
    UIInput* field = RequireInput("Requests/SlotList");
    // The label's text is preferred to the field's own, so the number sent is the one on display.
    // The field's text is used only when it has no label.
    const std::string& shown = field->label ? field->label->text() : field->text();
    std::string request{static_cast<char>(kModule1), static_cast<char>(53)};
    CPacketCodec::AppendUInt16(request, Try<std::uint16_t>(shown));
    Send(request);
}

void CCommandPanel::SendCmd60() {
    try {
        // Shares its input with SendCmd37. Unlike that command it sends nothing without a usable
        // number: an empty field and a bad or non-positive number each show their own tip.
        UIInput* field = Input("Windows/Cmd37");
        if (!field) return;
        if (field->text().empty()) return ShowTip(kCmd60Empty);
        std::int32_t value = 0;
        if (!CCommonUtil::TryParseDigits(field->text(), value) || value <= 0) return ShowTip(kCmd60Bad);
        std::string request{static_cast<char>(kModule1), static_cast<char>(60)};
        CPacketCodec::AppendUInt32(request, static_cast<std::uint32_t>(value));
        Send(request);
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

void CCommandPanel::OnCmd62Toggled(bool on) {
    try {
        UIInput* field = Input("Module19/Cmd62Value");
        if (!field) return;
        std::int32_t value = 0;
        ParseSignedIntField(field, value);
        // Switching off sends 0 whatever the field holds, and so does a number outside 0 to 100:
        // with the box on, 100 sends 100 and 101 sends 0.
        const std::uint8_t v = on && value >= 0 && value <= 100 ? static_cast<std::uint8_t>(value) : 0;
        SendByte(62, v);
        // Recorded only once the send has returned, so after a failed send it still holds the last
        // value that went out.
        lastCmd62Value_ = v;
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

void CCommandPanel::SendCmd65() {
    UIInput* field = Input("Module19/Value");
    if (!field) return;
    // The controller's groups are cleared before the request goes out. Without a controller the
    // request is still sent.
    if (CModule19Controller* controller = Module19Controller()) controller->ClearGroups();
    std::string request{static_cast<char>(kModule1), static_cast<char>(65)};
    CPacketCodec::AppendUInt32(request, static_cast<std::uint32_t>(CCommonUtil::ParseIntSafe(field->text())));
    Send(request);
}

// Reads the same field as SendCmd65 but stays in the client: it resets the controller's entry and
// sends nothing.
void CCommandPanel::SetModule19Value() {
    UIInput* field = Input("Module19/Value");
    if (!field) return;
    if (CModule19Controller* controller = Module19Controller())
        controller->ResetEntry(CCommonUtil::ParseIntSafe(field->text()));
}

void CCommandPanel::SendCmd70() {
    const UIPopupList* popup = Popup("Cmd70");
    if (!popup) return;
    std::uint8_t kind = 0;
    // The kind is the text's position in kCmd70Texts plus 1, so "kind 2" sends 2. Reordering that
    // array changes the numbers sent; a selection not in it leaves 0, and nothing is sent.
    for (std::size_t k = 0; k < kCmd70Texts.size(); ++k)
        if (popup->selection() == kCmd70Texts[k]) kind = static_cast<std::uint8_t>(k + 1);
    if (kind == 0) return;
    UIInput* pair = Input("Pair/A");
    std::string request{static_cast<char>(kModule1), static_cast<char>(70), static_cast<char>(kind)};
    CPacketCodec::AppendUInt32(request, pair ? Try<std::uint32_t>(pair->text()) : 0);
    Send(request);
}

void CCommandPanel::SendModule4Cmd1() {
    UIInput* field = RequireInput("Pair/Format");
    std::string cleaned = IntegerChars(field->text());
    if (cleaned != field->text()) field->set_text(cleaned);
    const std::int32_t number = Strict(cleaned);
    if (number == 0) return;
    // Pads with zeros to six characters, a minus sign included: 42 becomes "000042" and -42
    // becomes "-00042". Longer numbers are not cut.
    const std::string textA = fmt::format("{:06}", number);
    std::string request{static_cast<char>(4), static_cast<char>(1)};
    CPacketCodec::AppendUInt16(request, 2);
    // Each text is preceded by its length in one byte. That is enough here, as a 32-bit number
    // prints in at most 11 characters.
    request.push_back(static_cast<char>(textA.size()));
    request += textA;
    request.push_back(static_cast<char>(kModule4Text.size()));
    request += kModule4Text;
    Send(request);
}

void CCommandPanel::ToggleMarkAll() {
    CMainController* mc = AppGlobals::GetMainController();
    CInventory* inventory = mc ? mc->GetInventory() : nullptr;
    if (!inventory) throw engine::NullReferenceError("command panel: no inventory");
    // The entries are collected apart from the request because their number has to stand before
    // them and is known only after the loop.
    std::string entries;
    std::uint16_t n = 0;
    // Slots are numbered from 1 and the last one is included. Empty slots, with item id 0, are
    // skipped and not counted.
    for (std::int32_t slot = 1; slot <= CInventory::kMaxSlots; ++slot) {
        const TItemSlot item = inventory->GetSlot(slot);
        if (item.ItemId == 0) continue;
        CPacketCodec::AppendUInt16(entries, static_cast<std::uint16_t>(item.UniqueId));
        // Each entry carries the state before this press, as markAll_ is flipped only after the
        // send. From the initial false, the first press sends 0 for each filled slot and then
        // shows the "on" label.
        entries.push_back(static_cast<char>(markAll_ ? 1 : 0));
        ++n;
    }
    std::string request{static_cast<char>(16), static_cast<char>(6)};
    CPacketCodec::AppendUInt16(request, n);
    Send(request + entries);
    markAll_ = !markAll_;
    SetLabelText(kMarkAllLabelPath, markAll_ ? kMarkAllOnText : kMarkAllOffText);
}

void CCommandPanel::OnCmd44Toggled(bool on) { SendByte(44, on ? 1 : 0); }
void CCommandPanel::OnCmd50Toggled(bool on) { SendByte(50, on ? 1 : 0); }
void CCommandPanel::OnCmd68Toggled(bool on) { SendByte(68, on ? 1 : 0); }

void CCommandPanel::OnModule45Cmd6Toggled(bool on) {
    // Written out by hand because SendByte always puts module 1 in front.
    Send(std::string{static_cast<char>(45), static_cast<char>(6), static_cast<char>(on ? 1 : 0)});
}

void CCommandPanel::SendModule45Cmd7() {
    CManagerHub* hub = AppGlobals::GetHub();
    // An open progress list window is asked to close before the request is sent; with no hub or
    // window the request goes out alone.
    if (CProgressListWindow* window = hub ? hub->GetProgressListWindow() : nullptr) window->RequestClose();
    SendBare(45, 7);
}

void CCommandPanel::OnCmd13Reply(std::string_view message, std::int32_t position) {
    // Without the command 13 section the reply is dropped unread, and no tip is shown.
    if (!Section("Cmd13")) return;
    CPacketReader reader(message, position);
    const std::uint8_t sub = reader.ReadByte();
    const std::uint8_t result = reader.ReadByte();
    // Keeps the index within the eight-entry tip tables; 0 and anything above 7 is ignored.
    if (sub == 0 || sub > 7) return;
    if (result != 1) return ShowTip(kCmd13Failure[sub]);
    if (sub != 3) return ShowTip(kCmd13Success[sub]);
    // Only a successful sub-command 3 has these further fields read. They must be read in this
    // order, since each read moves the reader on. With 500, 3 and 1 the tip is "value 500, b 3, c
    // 1".
    const std::uint16_t a = reader.ReadUInt16();
    const std::uint8_t b = reader.ReadByte();
    const std::uint8_t c = reader.ReadByte();
    ShowTip(fmt::format("{}{}{}{}{}{}", kCmd13Parts[0], a, kCmd13Parts[1], b, kCmd13Parts[2], c));
    // The values received replace those in the input fields, so the next SendCmd13 starts from
    // them.
    if (UIInput* field = Input("Cmd13/B")) field->set_text(std::to_string(b));
    if (UIInput* field = Input("Cmd13/C")) field->set_text(std::to_string(c));
}

// Does not touch the panel's fields: the flag goes straight to the module 19 controller, and is
// dropped when there is none.
void CCommandPanel::OnCmd47Reply(std::string_view message, std::int32_t position) {
    CPacketReader reader(message, position);
    const bool flag = reader.ReadBool();
    if (CModule19Controller* controller = Module19Controller()) controller->SetCheckRequirements(flag ? 1 : 0);
}

void CCommandPanel::RunTextCommand(std::string_view typed) {
    // The words cut off below are views into this local copy, so it has to live until the function
    // ends. Lower-casing it makes the commands independent of case.
    std::string text(typed);
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    std::string_view rest = text;
    // Cuts off the next word and moves past one separator. Two spaces in a row therefore give an
    // empty word, so "dev  grant" matches no command. Once the text is used up, each further call
    // returns an empty word.
    const auto next = [&rest]() {
        const std::size_t at = rest.find(kCommandSeparator);
        const std::string_view head = rest.substr(0, at);
        rest = at == std::string_view::npos ? std::string_view() : rest.substr(at + 1);
        return head;
    };
    if (next() != kCommandPrefix) return;
    const std::string_view keyword = next();
    std::size_t number = kTextCommands.size();
    for (std::size_t k = 0; k < kTextCommands.size(); ++k)
        if (keyword == kTextCommands[k]) number = k;
    if (number == kTextCommands.size()) return;
    const auto argument = [&next]() { return Strict(next()); };
    std::string request{static_cast<char>(kModule1)};
    // The case numbers are positions in kTextCommands, so the array and this switch must change
    // together; the default case is the last word, "cmd60".
    switch (number) {
        case 0:
        case 1: {
            // Id and count are read in separate statements because each call consumes a word. "dev
            // grant01 500 3" sends command 9 with mode 1, id 500 and count 3. Unlike SendGrant,
            // this path neither looks up a table row nor cuts the count.
            const std::int32_t id = argument();
            const std::int32_t count = argument();
            request += {static_cast<char>(9), static_cast<char>(number == 1 ? 1 : 0)};
            CPacketCodec::AppendUInt16(request, static_cast<std::uint16_t>(id));
            CPacketCodec::AppendUInt32(request, static_cast<std::uint32_t>(count));
            break;
        }
        case 2: request.push_back(static_cast<char>(52)); break;
        case 3: request.push_back(static_cast<char>(45)); break;
        case 4: request.push_back(static_cast<char>(36)); break;
        case 5:
        case 6: {
            const auto value = static_cast<std::uint32_t>(argument());
            request.push_back(static_cast<char>(35));
            // The command always carries two values: "paira 5" sends 5 and 0, "pairb 5" sends 0
            // and 5.
            CPacketCodec::AppendUInt32(request, number == 5 ? value : 0);
            CPacketCodec::AppendUInt32(request, number == 5 ? 0 : value);
            break;
        }
        case 7: {
            const auto value = static_cast<std::uint32_t>(argument());
            const std::string_view word = next();
            // "dev value 7 unlock" sends sub-command 25 with 7; any other third word, or none,
            // sends 24. SendCmd11 builds and sends its own request, so this case returns without
            // using the one begun above.
            SendCmd11(word == kUnlockWord ? 25 : 24, value, 0);
            return;
        }
        default: {
            const auto value = static_cast<std::uint32_t>(argument());
            request.push_back(static_cast<char>(60));
            CPacketCodec::AppendUInt32(request, value);
            break;
        }
    }
    Send(request);
}
