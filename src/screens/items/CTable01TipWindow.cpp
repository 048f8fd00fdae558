/*
 * Looks up a table row by id, opens the window and writes the row's texts into its labels, then
 * moves the window to the place the caller gives. ShowItem does the lookup and the filling, and
 * the ShowAt forms add the move. The parts are looked up both at Start and on each successful
 * ShowItem, since they may not exist before the window opens. Size queries read the background's
 * scale and so depend on that lookup.
 */
#include "screens/items/CTable01TipWindow.h"

#include "core/AppGlobals.h"
#include "core/CManagerHub.h"
#include "data/CTableRegistry.h"
#include "data/tables/CDataTable01.h"
#include "engine/objects/GameObject.h"
#include "services/CCommonUtil.h"
#include "toolkit/UILabel.h"
#include "toolkit/UISprite.h"

ENGINE_REGISTER(CTable01TipWindow, ENGINE_METHOD(Activate), ENGINE_METHOD(Deactivate));

void CTable01TipWindow::Awake() {
    if (CManagerHub* hub = AppGlobals::GetHub()) hub->SetSlot(CManagerHub::ESlot::Table01TipWindow, this);
}

void CTable01TipWindow::Start() { FindParts(); }

void CTable01TipWindow::FindParts() {
    // Falls back to the component's own object while there is no root. A part already held is not
    // searched for again, so repeated calls only fill the gaps.
    engine::GameObject* go = GetRoot() ? GetRoot() : gameObject();
    if (!background_) background_ = CCommonUtil::FindChildComponent<UISprite>(go, kBackground);
    if (!nameLabel_) nameLabel_ = CCommonUtil::FindChildComponent<UILabel>(go, kNameLabel);
    if (!descriptionLabel_) descriptionLabel_ = CCommonUtil::FindChildComponent<UILabel>(go, kDescriptionLabel);
    if (!numberLabel_) numberLabel_ = CCommonUtil::FindChildComponent<UILabel>(go, kNumberLabel);
    if (!fixedLabel_) fixedLabel_ = CCommonUtil::FindChildComponent<UILabel>(go, kFixedLabel);
}

void CTable01TipWindow::ShowItem(std::int32_t id) {
    Guard([this, id] {
        const CDataTable01* table = CTableRegistry::GetTable01();
        // The range is checked before the narrowing cast; otherwise id 65536 would wrap to 0 and
        // show that row.
        const CDataTable01Row* row =
            table && id >= 0 && id <= 0xFFFF ? table->GetRow(static_cast<std::uint16_t>(id)) : nullptr;
        // An id without a row closes the tip, so the previous row's text does not stay up.
        if (!row) {
            RequestClose();
            return;
        }
        RequestOpen();
        // Follows RequestOpen so that parts made by the opening can be found before the labels are
        // written.
        FindParts();
        const TDataTable01Row& data = row->Data();
        if (UILabel* label = nameLabel_.get()) label->set_text(data.name);
        SetDescription(data.text2);
        if (UILabel* label = numberLabel_.get()) label->set_text(std::to_string(data.int8));
        if (UILabel* label = fixedLabel_.get()) label->set_text(std::string(kFixedText));
    });
}

void CTable01TipWindow::ShowAt(std::int32_t id, float x, float y) {
    // Filled first, because opening may supply the root that MoveTo then moves. The move happens
    // even when the id has no row.
    ShowItem(id);
    MoveTo(x, y);
}

void CTable01TipWindow::ShowAt(std::int32_t id, float x, float y, float z) {
    ShowItem(id);
    MoveTo(x, y, z);
}

void CTable01TipWindow::MoveTo(float x, float y) {
    engine::GameObject* go = GetRoot() ? GetRoot() : gameObject();
    MoveTo(x, y, go->transform()->localPosition().z);
}

void CTable01TipWindow::MoveTo(float x, float y, float z) {
    engine::GameObject* go = GetRoot() ? GetRoot() : gameObject();
    go->transform()->set_localPosition({x, y, z});
}

// Gives a zero vector until FindParts has found the background.
engine::Vector3 CTable01TipWindow::GetSize() const {
    const UISprite* background = background_.get();
    return background ? background->transform()->localScale() : engine::Vector3{};
}

// The height stands in both x and y: a background scale of {200, 120, 1} gives {120, 120, 1}.
engine::Vector3 CTable01TipWindow::GetHeight() const {
    const engine::Vector3 size = GetSize();
    return {size.y, size.y, size.z};
}

void CTable01TipWindow::Activate() {
    if (engine::GameObject* go = GetRoot() ? GetRoot() : gameObject()) go->SetActive(true);
}

void CTable01TipWindow::Deactivate() {
    if (engine::GameObject* go = GetRoot() ? GetRoot() : gameObject()) go->SetActive(false);
}

// Works on its own copy of the text, which shrinks with each cut until nothing is left. At 24
// bytes a line, 60 bytes need at least three passes. The pieces are joined as returned, with no
// separator added here.
void CTable01TipWindow::SetDescription(std::string text) {
    UILabel* label = descriptionLabel_.get();
    std::string lines;
    while (!text.empty()) {
        const std::size_t before = text.size();
        lines += CCommonUtil::TruncateToByteLength(text, lineBytes_);
        // A cut that takes nothing cannot shorten the text.
        if (text.size() >= before) break;
    }
    if (label) label->set_text(lines);
}
