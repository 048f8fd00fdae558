// The row side of the group record: finds the row's widgets under the root
// it is given, shows the widgets of its display mode and fills them from the
// group's data.

#include <fmt/format.h>

#include "core/AppGlobals.h"
#include "core/CManagerHub.h"
#include "core/CScreenLogger.h"
#include "data/CTableRegistry.h"
#include "data/CTextManager.h"
#include "data/tables/CDataTable21.h"
#include "data/tables/CItemTable.h"
#include "engine/objects/Errors.h"
#include "engine/objects/GameObject.h"
#include "player/CGroupInfo.h"
#include "player/CPlayerInfo.h"
#include "services/CCommonUtil.h"
#include "toolkit/UILabel.h"
#include "toolkit/UISlider.h"
#include "toolkit/UISprite.h"
#include "toolkit/UIPanel.h"
#include "ui/CImageButton.h"
#include "widgets/CAssetRequestList.h"
#include "widgets/CItemIcon.h"

namespace {

constexpr std::string_view kContext = "CGroupInfo";
constexpr std::int32_t kSecondsPerDay = 86400;

template <class T>
T* DirectChild(engine::GameObject* parent, std::string_view name) {
    if (!parent) return nullptr;
    engine::Transform* child = parent->transform()->Find(name);
    return child ? child->gameObject()->GetComponent<T>() : nullptr;
}

engine::GameObject* DirectChildObject(engine::GameObject* parent, std::string_view name) {
    if (!parent) return nullptr;
    engine::Transform* child = parent->transform()->Find(name);
    return child ? child->gameObject() : nullptr;
}

// A label is looked up only when a direct child of its name is there.
UILabel* ChildLabel(engine::GameObject* parent, std::string_view name) {
    if (!DirectChildObject(parent, name)) return nullptr;
    return CCommonUtil::FindChildComponent<UILabel>(parent, name);
}

void PushBack(UILabel* label) {
    if (!label) return;
    engine::Transform* t = label->transform();
    engine::Vector3 p = t->localPosition();
    p.z = -10.0f;
    t->set_localPosition(p);
}

template <class T>
engine::GameObject* ObjectOf(const engine::Ref<T>& widget) {
    T* w = widget.get();
    return w ? w->gameObject() : nullptr;
}

template <class T>
void ShowWidget(const engine::Ref<T>& widget, bool shown) {
    if (engine::GameObject* go = ObjectOf(widget)) go->SetActive(shown);
}

template <class T>
bool IsWidgetActive(const engine::Ref<T>& widget) {
    engine::GameObject* go = ObjectOf(widget);
    return go && go->activeSelf();
}

// Puts the one argument in place of the text's placeholder.
std::string WithArgument(std::string text, std::string_view argument) {
    const std::size_t at = text.find("{0}");
    if (at != std::string::npos) text.replace(at, 3, argument);
    return text;
}

std::int32_t LocalPlayerId() {
    const CPlayerInfo* player = AppGlobals::GetSession();
    return player ? player->playerId : 0;
}

}  // namespace

engine::GameObject* CGroupInfo::GetRoot() const {
    return root_.get();
}

engine::GameObject* CGroupInfo::GetItemPanelObject() const {
    return itemPanelObject_.get();
}

CItemIcon* CGroupInfo::GetItemPanel() const {
    return itemPanel_.get();
}

void CGroupInfo::SetRoot(engine::GameObject* root) {
    try {
        root_ = root;
        BindWidgets();
    } catch (const std::exception& e) {
        CScreenLogger::LogException(kContext, e);
    }
}

void CGroupInfo::BindWidgets() {
    try {
        engine::GameObject* root = root_.get();
        if (!root) {
            widgets_ = TWidgets{};
            ReleaseItemPanel(true);
            return;
        }
        engine::GameObject* joined = DirectChildObject(root, kJoinedPartName);
        engine::GameObject* timed = DirectChildObject(root, kTimedPartName);
        TWidgets& w = widgets_;
        w.buttonA = DirectChild<CImageButton>(root, kButtonAName);
        w.actionButton = DirectChild<CImageButton>(joined, kActionButtonName);
        w.rankLabel = ChildLabel(joined, kRankLabelName);
        w.sprite1 = DirectChild<UISprite>(joined, kMarkerName);
        w.topMarker = DirectChild<UISprite>(joined, kTopMarkerName);
        w.countdownLabel = ChildLabel(timed, kCountdownLabelName);
        w.noteLabel = ChildLabel(joined, kNoteLabelName);
        w.progressSlider = DirectChild<UISlider>(timed, kProgressSliderName);
        w.sprite2 = DirectChild<UISprite>(timed, kBarSpriteName);
        w.sprite3 = DirectChild<UISprite>(timed, kMarkerName);
        w.progressLabel = w.progressSlider
                              ? ChildLabel(w.progressSlider->gameObject(), kProgressLabelName)
                              : nullptr;
        w.itemLabel = ChildLabel(root, kItemLabelName);
        w.nameLabel = ChildLabel(root, kNameLabelName);
        w.sprite4 = DirectChild<UISprite>(root, kExtraSpriteName);
        w.selectionSprite = DirectChild<UISprite>(root, kSelectionSpriteName);
        w.statusLabel = ChildLabel(root, kStatusLabelName);
        for (UILabel* label : {w.countdownLabel.get(), w.rankLabel.get(), w.noteLabel.get(),
                               w.itemLabel.get(), w.nameLabel.get(), w.statusLabel.get()})
            PushBack(label);
    } catch (const std::exception& e) {
        CScreenLogger::LogException(kContext, e);
    }
}

void CGroupInfo::ReleaseItemPanel(bool hubRequired) {
    CManagerHub* hub = AppGlobals::GetHub();
    if (!hub) {
        if (hubRequired)
            throw engine::NullReferenceError("group row: no manager hub to release the item panel");
        itemPanelObject_.reset();
        return;
    }
    CAssetRequestList* requests = hub->GetAssetRequestList();
    if (!requests) {
        if (hubRequired)
            throw engine::NullReferenceError("group row: no asset request list to release the item panel");
        itemPanelObject_.reset();
        itemPanel_.reset();
        return;
    }
    requests->RemovePair(kItemPanelName, itemPanel_.get());
    if (engine::GameObject* panel = itemPanelObject_.get())
        CCommonUtil::DestroyObject(panel, false);
    if (CItemIcon* panel = itemPanel_.get()) CCommonUtil::DestroyObject(panel, false);
    itemPanelObject_.reset();
    itemPanel_.reset();
}

void CGroupInfo::SetMode(std::int32_t mode) {
    try {
        mode_ = mode;
        HideWidgets();
        const TWidgets& w = widgets_;
        bool common = true;
        bool statusShown = false;
        if (mode == 1 || mode == 2) {
            ShowWidget(w.countdownLabel, true);
            ShowWidget(w.progressSlider, true);
            ShowWidget(w.sprite2, true);
            ShowWidget(w.sprite3, true);
            statusShown = true;
        } else if (mode == 3) {
            ShowWidget(w.rankLabel, true);
            ShowWidget(w.sprite1, true);
        } else {
            common = false;
        }
        if (common) {
            ShowWidget(w.itemLabel, true);
            ShowWidget(w.nameLabel, true);
            ShowWidget(w.selectionSprite, true);
            ShowWidget(w.buttonA, true);
            if (engine::GameObject* panel = itemPanelObject_.get()) panel->SetActive(true);
            ShowWidget(w.statusLabel, statusShown);
        }
    } catch (const std::exception& e) {
        CScreenLogger::LogException(kContext, e);
    }
    Refresh();
}

void CGroupInfo::HideWidgets() {
    try {
        const TWidgets& w = widgets_;
        ShowWidget(w.actionButton, false);
        ShowWidget(w.rankLabel, false);
        ShowWidget(w.sprite1, false);
        ShowWidget(w.topMarker, false);
        ShowWidget(w.countdownLabel, false);
        ShowWidget(w.noteLabel, false);
        ShowWidget(w.progressSlider, false);
        ShowWidget(w.sprite2, false);
        ShowWidget(w.sprite3, false);
        ShowWidget(w.itemLabel, false);
        ShowWidget(w.nameLabel, false);
        ShowWidget(w.sprite4, false);
        ShowWidget(w.selectionSprite, false);
        ShowWidget(w.buttonA, false);
        if (engine::GameObject* panel = itemPanelObject_.get()) panel->SetActive(false);
        ShowWidget(w.statusLabel, false);
    } catch (const std::exception& e) {
        CScreenLogger::LogException(kContext, e);
    }
}

std::string CGroupInfo::CountdownText(std::int32_t secondsLeft) {
    const std::int32_t t = secondsLeft % kSecondsPerDay;
    const std::int32_t h = t / 3600;
    const std::int32_t r = t % 3600;
    const std::string& separator = CTextManager::GetText(kCountdownSeparatorText);
    std::string text = fmt::format(fmt::runtime(kCountdownNumberFormat), h);
    text += separator;
    text += fmt::format(fmt::runtime(kCountdownNumberFormat), r / 60);
    text += separator;
    text += fmt::format(fmt::runtime(kCountdownNumberFormat), r % 60);
    return text;
}

bool CGroupInfo::IsCountdownSoon(std::int32_t secondsLeft) noexcept {
    return (secondsLeft % kSecondsPerDay) % 3600 <= kSoonSeconds;
}

void CGroupInfo::Refresh() {
    try {
        const TWidgets& w = widgets_;
        if (mode_ == 3) {
            const std::int32_t localId = LocalPlayerId();
            if (const TGroupMember* own = FindMember(localId)) {
                if (ObjectOf(w.actionButton)) {
                    ShowWidget(w.actionButton, !own->Confirmed);
                    ShowWidget(w.statusLabel, !IsWidgetActive(w.actionButton));
                }
                OwnRankValue = own->RankValue;
                const TGroupMember* top = GetTopMember();
                ShowWidget(w.topMarker, top && top->Id == localId);
            }
        }
        if (ObjectOf(w.rankLabel)) w.rankLabel->set_text(std::to_string(OwnRankValue));
        if (ObjectOf(w.countdownLabel)) {
            w.countdownLabel->set_text(CountdownText(SecondsLeft));
            w.countdownLabel->set_color(IsCountdownSoon(SecondsLeft) ? engine::Color::yellow
                                                                     : engine::Color::white);
        }
        if (UILabel* note = w.noteLabel.get()) {
            note->set_text(Note);
            if (mode_ == 3 && w.actionButton)
                ShowWidget(w.noteLabel, !IsWidgetActive(w.actionButton));
        }
        // An empty goal fills nothing rather than handing the slider a
        // value that is not a number.
        if (ObjectOf(w.progressSlider))
            w.progressSlider->set_sliderValue(ProgressMax != 0 ? static_cast<float>(Progress) /
                                                                     static_cast<float>(ProgressMax)
                                                               : 0.0f);
        if (UILabel* progress = w.progressLabel.get())
            progress->set_text(std::to_string(Progress) +
                               CTextManager::GetText(kProgressSeparatorText) +
                               std::to_string(ProgressMax));
        const CItemTable* items = CTableRegistry::GetItemTable();
        const CItemRow* itemRow =
            items ? items->GetRow(static_cast<std::uint16_t>(ItemId & 0xFFFF)) : nullptr;
        if (ObjectOf(w.itemLabel) && itemRow) {
            std::string text =
                itemRow->Data().name +
                WithArgument(CTextManager::GetText(kItemCountText), std::to_string(ItemCount));
            if (Marked) text = CTextManager::GetText(kMarkedPrefixText) + text;
            w.itemLabel->set_text(std::move(text));
        }
        if (ObjectOf(w.nameLabel)) w.nameLabel->set_text(Name);
        if (root_ && !itemPanelObject_) FetchItemPanel();
        ShowItemPanel();
        if (UILabel* status = w.statusLabel.get()) status->set_text(StatusText);
    } catch (const std::exception& e) {
        CScreenLogger::LogException(kContext, e);
    }
}

void CGroupInfo::FetchItemPanel() {
    CManagerHub* hub = AppGlobals::GetHub();
    CAssetRequestList* requests = hub ? hub->GetAssetRequestList() : nullptr;
    if (!requests) throw engine::NullReferenceError("group row: no asset request list to fetch the item panel");
    engine::GameObject* object = requests->Fetch(kItemPanelName);
    if (!object) return;
    if (UIPanel* panel = object->transform()->GetComponent<UIPanel>()) CCommonUtil::DestroyObject(panel, false);
    itemPanelObject_ = object;
    itemPanel_ = object->GetComponent<CItemIcon>();
    object->transform()->SetParent(root_->transform(), false);
    object->transform()->set_localPosition(kItemPanelPosition);
}

void CGroupInfo::ShowItemPanel() {
    CItemIcon* panel = itemPanel_.get();
    if (!panel) return;
    const CItemTable* items = CTableRegistry::GetItemTable();
    if (const CItemRow* row = items ? items->GetRow(static_cast<std::uint16_t>(ItemId & 0xFFFF)) : nullptr)
        panel->ShowItem(row);
    panel->SetMarkerVisible(Marked);
    const CDataTable21* table21 = CTableRegistry::GetTable21();
    const CDataTable21Row* entry = table21 ? table21->FindRowByKey(EntryKey) : nullptr;
    if (!entry) return;
    const TDataTable21Row& data = entry->Data();
    if (data.groupValue == 3) {
        panel->SetKind3Visible(true);
        panel->SetKind2Visible(false);
    } else if (data.groupValue == 2) {
        panel->SetKind2Visible(true);
        panel->SetKind3Visible(false);
    }
    panel->SetCategoryVisible(data.group == kMarkedCategory && Marked);
}

void CGroupInfo::ShowSelected(bool selected) {
    try {
        UISprite* sprite = widgets_.selectionSprite.get();
        if (!sprite || !sprite->gameObject()) return;
        sprite->set_spriteName(std::string(selected ? kSelectedSprite : kNormalSprite));
    } catch (const std::exception& e) {
        CScreenLogger::LogException(kContext, e);
    }
}
