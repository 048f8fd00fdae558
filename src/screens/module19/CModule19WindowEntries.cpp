// The module 19 window's entry list: the entries of one group as filled
// entry objects in a scrolling grid (name, progress, markers, two drop items
// and, on tab 3, a row of effect objects), entries behind an incomplete
// prerequisite hidden; and the opening of one entry.

#include "core/AppGlobals.h"
#include "core/CManagerHub.h"
#include "data/CTableRegistry.h"
#include "data/TItemSlot.h"
#include "data/tables/CDataTable21.h"
#include "data/tables/CDataTable33.h"
#include "engine/objects/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "features/module19/CModule19Controller.h"
#include "features/module33/CModule3SubState.h"
#include "feedback/CTipManager.h"
#include "feedback/CWaitIndicator.h"
#include "screens/main/CMainWindow.h"
#include "screens/module19/Module19WindowChildren.h"
#include "services/TextPlaceholders.h"
#include "toolkit/UIButtonMessage.h"
#include "toolkit/UIDragPanelContents.h"
#include "toolkit/UIDraggablePanel.h"
#include "toolkit/UIGrid.h"
#include "toolkit/UILabel.h"
#include "toolkit/UIPanel.h"
#include "ui/CImageButton.h"
#include "widgets/CAssetRequestList.h"
#include "widgets/CItemIcon.h"

using module19_window::Child;
using module19_window::RequireController;
using module19_window::Required;
using module19_window::ShowPart;

namespace {

// A clone of the object under `parent` at a local place and scale.
engine::GameObject* Module19CloneUnder(engine::GameObject* original, engine::Transform* parent,
                                       const engine::Vector3& place, const engine::Vector3& scale) {
    auto* clone = dynamic_cast<engine::GameObject*>(engine::Object::Instantiate(original));
    if (!clone)
        throw engine::NullReferenceError("module 19 window: a clone that is not a game object");
    clone->transform()->SetParent(parent, false);
    clone->transform()->set_localPosition(place);
    clone->transform()->set_localScale(scale);
    return clone;
}

}  // namespace

bool CModule19Window::IsListShown() const {
    const engine::GameObject* panel = entryPanel_.get();
    return IsShown() && (requestBusy_ || (panel && panel->activeSelf()));
}

void CModule19Window::BuildEntryList(std::int32_t groupId) {
    if (CWaitIndicator* wait = AppGlobals::GetWaitIndicator())
        wait->EndWait(TWaitKey(gameObject()));
    ShowPart(infoButton_, false);
    requestBusy_ = false;
    groupId_ = groupId == 0 ? kDefaultGroupId : groupId;
    FillGroupEntry(groupHeader_.get(), groupId_);
    const CModule19Controller& controller = RequireController();
    const CModule19Controller::TEntryMap* states = controller.FindEntry(groupId_);
    if (!states) {
        groupId_ = kDefaultGroupId;
        FillGroupEntry(groupHeader_.get(), kDefaultGroupId);
        states = controller.FindEntry(kDefaultGroupId);
    }
    SetEntryCellSize();
    if (!states) return;

    // A list that shows already (the controller's rebuild on a new reply)
    // drops its clones first, so each state has one object.
    ClearEntryLists();
    engine::GameObject& entryTemplate = Required(entryTemplate_.get(), kEntryTemplateName);
    engine::Transform* parent = entryTemplate.transform()->parent();
    for (std::size_t i = 1; i < states->size(); ++i)
        entryObjects_.push_back(Module19CloneUnder(&entryTemplate, parent, engine::Vector3(),
                                                   engine::Vector3(1, 1, 1)));
    const CDataTable21* table21 = CTableRegistry::GetTable21();
    std::size_t j = 0;
    for (const auto& [id, state] : *states) {
        engine::GameObject* entry = entryObjects_[j++].get();
        entry->set_name(std::string(kEntryPrefix) + std::to_string(id));
        FillEntryObject(entry, id);
        if (UIButtonMessage* message = entry->GetComponent<UIButtonMessage>()) message->value = id;
        const CDataTable21Row* row = table21 ? table21->FindRowByKey(id) : nullptr;
        if (row && row->Data().secondKey != 0) {
            const CModule19Controller::TEntryMap* before = nullptr;
            const TModule19Entry* prerequisite = nullptr;
            if (const CDataTable21Row* prev = table21->FindRowByKey(row->Data().secondKey)) {
                before = controller.FindEntry(prev->Data().group);
                if (before)
                    if (const auto found = before->find(row->Data().secondKey);
                        found != before->end())
                        prerequisite = &found->second;
            }
            if (!prerequisite || prerequisite->Progress <= 99) entry->SetActive(false);
        }
    }
    CManagerHub* hub = AppGlobals::GetHub();
    if (CMainWindow* main = hub ? hub->GetMainWindow() : nullptr) main->HideSideButton();
    CCommonUtil::SetObjectActive(groupScrollView_.get(), false);
    CCommonUtil::SetObjectActive(detailPanel_.get(), false);
    CCommonUtil::SetObjectActive(entryPanel_.get(), true);
    UIGrid& grid = Required(entryGrid_.get(), kEntryGridName);
    grid.sorted = true;
    grid.Reposition();
    const float h = grid.cellHeight;
    float d = static_cast<float>(states->size() > 4 ? states->size() - 4 : 0) * h;
    if (d > 0.0f) d -= 0.5f * h;
    ResetScrollPanel(entryScrollView_.get(), d + kEntryScrollBase, kEntryClipBase - d);
    if (UIDragPanelContents* contents = dragContents_.get())
        contents->draggablePanel =
            Required(entryScrollView_.get(), kEntryScrollName).GetComponent<UIDraggablePanel>();
}

void CModule19Window::FillEntryObject(engine::GameObject* entry, std::int32_t entryId) {
    engine::GameObject* anchor = Child(entry, kEffectAnchorName);
    CCommonUtil::SetObjectActive(anchor, false);
    const CDataTable21* table21 = CTableRegistry::GetTable21();
    const CDataTable21Row* row = table21 ? table21->FindRowByKey(entryId) : nullptr;
    if (!row) return;
    const TDataTable21Row& d = row->Data();
    const std::int32_t g = d.group;
    // An entry the group's states do not hold shows as not started.
    TModule19Entry state;
    if (const CModule19Controller::TEntryMap* states = RequireController().FindEntry(g))
        if (const auto found = states->find(entryId); found != states->end()) state = found->second;
    const std::uint8_t progress = state.Progress;
    Required(Part<UILabel>(entry, kEntryNameName), kEntryNameName).set_text(d.text8);
    Required(Part<UILabel>(entry, kEntryProgressName), kEntryProgressName)
        .set_text(
            FillPlaceholders(AppGlobals::GetText(kTextProgressInList), {std::to_string(progress)}));
    Required(Child(entry, kNotStartedName), kNotStartedName).SetActive(progress == 0);
    CCommonUtil::SetObjectActive(Child(entry, kSpecialDoneName),
                                 g == kSpecialGroupId && progress == TModule19Entry::kComplete);
    CCommonUtil::SetObjectActive(Child(entry, kIncompleteName),
                                 progress != TModule19Entry::kComplete);

    CManagerHub* hub = AppGlobals::GetHub();
    CAssetRequestList* requests = hub ? hub->GetAssetRequestList() : nullptr;
    const std::string owner = GetRoot() ? GetRoot()->name() : std::string();
    const std::array<std::pair<std::string_view, std::pair<std::uint8_t, std::uint16_t>>, 2> icons =
        {std::pair{kItemIconAName, std::pair{state.Flag1, d.word13}},
         std::pair{kItemIconBName, std::pair{state.Flag2, d.word14}}};
    for (const auto& [name, shown] : icons) {
        CItemIcon& icon = Required(Part<CItemIcon>(entry, name), name);
        if (requests) requests->AddEntry(owner, &icon);
        if (shown.first != 0) {
            TItemSlot slot;
            slot.ItemId = shown.second;
            icon.SetSlot(slot);
        } else {
            icon.Clear();
        }
    }

    engine::GameObject* marker = Child(entry, kTab3MarkName);
    if (listTab_ != kTab3) {
        CCommonUtil::SetObjectActive(marker, false);
        return;
    }
    CCommonUtil::SetObjectActive(marker, true);
    const CDataTable33* table33 = CTableRegistry::GetTable33();
    const CDataTable33Row* groupRow = table33 ? table33->FindRowByKey(g) : nullptr;
    const CDataTable33::TValueMap* numbersByKey = table33 ? table33->Lookup(entryId) : nullptr;
    if (!groupRow || !numbersByKey) return;
    const auto numbers = numbersByKey->find(groupRow->Data().key);
    if (numbers == numbersByKey->end()) return;
    const CModule3SubState* subState = CModule3SubState::Find();
    if (subState && subState->GetFlag(groupRow->Data().key) != 0)
        AddEntryEffects(*groupRow, numbers->second, anchor);
    else
        AddEntryEffectsOrPlaceholders(*groupRow, numbers->second, anchor);
}

void CModule19Window::AddEntryEffects(const CDataTable33Row& groupRow,
                                      const std::vector<std::uint8_t>& numbers,
                                      engine::GameObject* parent) {
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        const std::string name =
            groupRow.Data().bundleName + std::string(kEffectSeparator) + std::to_string(numbers[i]);
        engine::GameObject* object = CloneEffect(name, parent, static_cast<std::int32_t>(i));
        if (!object) continue;
        object->SetActive(true);
        object->set_name(name);
        if (UIPanel* panel = object->GetComponent<UIPanel>()) engine::Object::Destroy(panel);
        extraObjects_.push_back(object);
    }
}

void CModule19Window::AddEntryEffectsOrPlaceholders(const CDataTable33Row& groupRow,
                                                    const std::vector<std::uint8_t>& numbers,
                                                    engine::GameObject* parent) {
    const CModule3SubState* subState = CModule3SubState::Find();
    const std::uint8_t key = groupRow.Data().key;
    for (std::size_t i = 0; i < numbers.size() && parent; ++i) {
        const std::uint8_t v = numbers[i];
        const auto index = static_cast<std::int32_t>(i);
        engine::GameObject* object = nullptr;
        std::string name;
        if (subState && subState->GetValue(key, v) != 0) {
            name = groupRow.Data().bundleName + std::string(kEffectSeparator) + std::to_string(v);
            object = CloneEffect(name, parent, index);
        } else {
            name = std::string(kPlaceholderPrefix) + std::to_string(v);
            object = ClonePlaceholder(parent, index);
        }
        if (!object) continue;
        object->SetActive(true);
        object->set_name(name);
        if (UIPanel* panel = object->GetComponent<UIPanel>()) engine::Object::Destroy(panel);
        extraObjects_.push_back(object);
    }
}

engine::GameObject* CModule19Window::CloneEffect(const std::string& name,
                                                 engine::GameObject* parent, std::int32_t index) {
    const auto found = loadedObjects_.find(name);
    engine::GameObject* effect = found == loadedObjects_.end() ? nullptr : found->second.get();
    if (!parent) return nullptr;
    if (!effect) return ClonePlaceholder(parent, index);
    const engine::Vector3 place(static_cast<float>(index) * kEffectStep + kEffectX, kEffectY,
                                -1.0f);
    return Module19CloneUnder(effect, parent->transform()->parent(), place,
                              engine::Vector3(kEffectScale, kEffectScale, kEffectScale));
}

engine::GameObject* CModule19Window::ClonePlaceholder(engine::GameObject* parent,
                                                      std::int32_t index) {
    engine::GameObject& anchor = Required(parent, kEffectAnchorName);
    const engine::Vector3 place(static_cast<float>(index) * kEffectStep + kEffectX, kEffectY, 0.0f);
    return Module19CloneUnder(&anchor, anchor.transform()->parent(), place,
                              anchor.transform()->localScale());
}

void CModule19Window::OpenEntry(std::int32_t entryId) {
    CModule19Controller& controller = RequireController();
    const std::int64_t offset = std::int64_t{entryId} - kSpecialGroupId * 1000;
    if (offset >= 0 && offset <= 999) {
        if (const CModule19Controller::TEntryMap* states = controller.FindEntry(kSpecialGroupId)) {
            const auto found = states->find(entryId);
            if (found != states->end() && found->second.Progress == TModule19Entry::kComplete) {
                if (CTipManager* tips = AppGlobals::GetMessageUI())
                    tips->ShowTip(FillPlaceholders(AppGlobals::GetText(kTextSpecialComplete),
                                                   {std::to_string(entryId % 10)}),
                                  false);
                return;
            }
        }
    }
    Required(listPanel_.get(), kListPanelName).SetActive(false);
    controller.ShowEntry(entryId);
    BuildCounterEntries();
    if (returnPending_) {
        returnPending_ = false;
        ReturnToMain();
    }
}
