/*
 * Fills the card from one record and slides it between two stored places. Init computes the places
 * before it builds the parts, because ShowItemText and ResetView slide to targetShown_ and
 * targetRest_. Labels are looked up as named children; the name and value labels fall back on the
 * label group, the others may be missing, so writes to them test for null.
 */
#include "widgets/CSlotCardView.h"

#include <string>

#include "core/AppGlobals.h"
#include "core/CMainController.h"
#include "data/CTableRegistry.h"
#include "data/tables/CItemTable.h"
#include "engine/objects/Errors.h"
#include "engine/objects/GameObject.h"
#include "player/CItemIconList.h"
#include "services/CCommonUtil.h"
#include "services/CGameFormula.h"
#include "toolkit/UILabel.h"
#include "toolkit/UITools.h"
#include "widgets/CItemSlot.h"
#include "widgets/CLabelGroup.h"

ENGINE_REGISTER(CSlotCardView, ENGINE_METHOD(Init), ENGINE_METHOD(Build), ENGINE_METHOD(ResetView));

namespace {

void SetNumber(UILabel* label, std::int64_t value) {
    if (label) label->set_text(std::to_string(value));
}

}  // namespace

void CSlotCardView::Init() {
    ComputePositions();
    Build();
}

// Without fixedPositions the card keeps its current x and takes only y and z from the two
// positions: at x 40 the defaults give (40, 500, -20) at rest and (40, 0, -10) shown. The held
// record is cleared as well.
void CSlotCardView::ComputePositions() {
    if (fixedPositions) {
        targetShown_ = shownPosition;
        targetRest_ = restPosition;
    } else {
        const float x = transform()->localPosition().x;
        targetRest_ = {x, restPosition.y, restPosition.z};
        targetShown_ = {x, shownPosition.y, shownPosition.z};
    }
    item_.Clear();
}

void CSlotCardView::Build() {
    engine::Transform* card = transform();
    card->set_localPosition(fixedPositions ? restPosition
                                           : engine::Vector3(card->localPosition().x, restPosition.y, restPosition.z));
    // Added once and kept by later builds; the line count and prefix are set before GetLabels is
    // read below.
    if (!labelGroup_) {
        CLabelGroup* group = gameObject()->AddComponent<CLabelGroup>();
        group->SetLineCount(kLineCount);
        group->SetNamePrefix(kLinePrefix);
        labelGroup_ = group;
    }
    const auto& lines = labelGroup_->GetLabels();
    // A named child wins; entry 2 of the group stands in for the name and entry 1 for the value.
    nameLabel_ = CCommonUtil::FindChildComponent<UILabel>(gameObject(), kNameLabelName);
    if (!nameLabel_) nameLabel_ = engine::At(lines, 2, "label group line").get();
    valueLabel_ = CCommonUtil::FindChildComponent<UILabel>(gameObject(), kValueLabelName);
    if (!valueLabel_) valueLabel_ = engine::At(lines, 1, "label group line").get();
    countLabel_ = CCommonUtil::FindChildComponent<UILabel>(gameObject(), kCountLabelName);
    classLevelLabel_ = CCommonUtil::FindChildComponent<UILabel>(gameObject(), kClassLevelLabelName);
    levelLabel_ = CCommonUtil::FindChildComponent<UILabel>(gameObject(), kLevelLabelName);
    classLabel_ = CCommonUtil::FindChildComponent<UILabel>(gameObject(), kClassLabelName);

    if (!AppGlobals::GetMainController()) throw engine::NullReferenceError("slot card: no main controller");
    CItemIconList* icons = CItemIconList::Find();
    if (!icons) throw engine::NullReferenceError("slot card: no item icon list");
    engine::GameObject* prefab = icons->GetSlotTemplate();
    if (!prefab) return;  // not loaded yet: the next Build adds the slot
    engine::GameObject* copy = UITools::AddChild(gameObject(), prefab);
    copy->set_name(std::string(kSlotName));
    copy->transform()->set_localPosition(slotPosition);
    itemSlot_ = copy->GetComponent<CItemSlot>();
    showing_ = false;
}

// Starts from where the card is now, so a slide that cuts another short goes on without a jump.
void CSlotCardView::SlideTo(const engine::Vector3& to) {
    CCommonUtil::BeginTween(gameObject(), nullptr, {}, kSlideSeconds, transform()->localPosition(), to);
}

// Labels and slot are written before the table lookups, which can throw; the card then does not
// slide, and showing_ and item_ keep their old values.
void CSlotCardView::ShowItemText(TItemSlot record) {
    if (record.ItemId == 0) {
        ResetView();
        return;
    }
    if (UILabel* name = nameLabel_.get())
        name->set_text(std::string(kNamePrefix) + CGameFormula::GetLinkedText(record.ItemId));
    // A value label with empty text is left empty; only one that already has text gets the
    // experience.
    if (UILabel* value = valueLabel_.get(); value && !value->text().empty()) SetNumber(value, record.Experience);
    if (CItemSlot* slot = itemSlot_.get()) slot->SetItem(record);
    SetNumber(countLabel_.get(), record.Count);
    const std::uint8_t classLevel = CGameFormula::SlotClassLevelCode(record);
    SetNumber(classLevelLabel_.get(), classLevel);

    CMainController* mc = AppGlobals::GetMainController();
    if (!mc) throw engine::NullReferenceError("slot card: no main controller");
    CTableRegistry* registry = mc->GetTableRegistry();
    if (!registry) throw engine::NullReferenceError("slot card: no table registry");
    CItemTable* items = registry->ItemTable();
    if (!items) throw engine::NullReferenceError("slot card: no item table");
    // An item without a table row leaves both labels at their former text, and the card still
    // slides in.
    if (const CItemRow* row = items->GetRow(record.ItemId); row && levelLabel_ && classLabel_) {
        SetNumber(levelLabel_.get(), record.Grade);
        SetNumber(classLabel_.get(), row->Data().itemClass);
    }
    if (CLabelGroup* group = labelGroup_.get()) {
        group->SetLineNumber(record.Count, 3);
        group->SetLineNumber(classLevel, 4);
        group->SetLine(kLine5Text, 5);
    }
    SlideTo(targetShown_);
    showing_ = true;
    // Moved last, since the lines above still read the record.
    item_ = std::move(record);
}

void CSlotCardView::ResetView() {
    SlideTo(targetRest_);
    if (CItemSlot* slot = itemSlot_.get()) slot->Clear();
    if (UILabel* count = countLabel_.get()) count->set_text(std::string(kResetText));
    if (UILabel* classLevel = classLevelLabel_.get()) classLevel->set_text(std::string(kResetText));
    if (CLabelGroup* group = labelGroup_.get()) {
        group->SetLineNumber(0, 3);
        group->SetLineNumber(0, 4);
        group->SetLine(kLine5Text, 5);
    }
    showing_ = false;
}
