/*
 * Drives a map of nodes built from table 40 rows, from which the player enters a node or starts a
 * fight. Init binds the prefab's parts and, when asked, builds the nodes, centres the view and
 * plays a pending arrival. Picking a node either offers the enter button or shows a reward notice
 * whose buttons appear after a delay. mapSessionActive_ outlives Close, so OnBattleShown can close
 * the map for a battle and reopen it afterwards. The arrival is a small state machine stepped by
 * Update.
 */
#include "screens/module10/CModule10Window.h"

#include <algorithm>
#include <string>

#include "assets/CBundleCache.h"
#include "battle/CItemNoticePanel.h"
#include "battle/TNoticeEntry.h"
#include "core/AppGlobals.h"
#include "core/CMainController.h"
#include "core/CManagerHub.h"
#include "core/GameClockDue.h"
#include "data/CTableRegistry.h"
#include "data/tables/CDataTable03.h"
#include "data/tables/CDataTable04.h"
#include "data/tables/CDataTable21.h"
#include "data/tables/CItemTable.h"
#include "engine/bundles/Prefab.h"
#include "engine/media/Material.h"
#include "engine/media/Shader.h"
#include "engine/objects/Transform.h"
#include "features/module10/CTable40ProgressLists.h"
#include "features/module19/CModule19Controller.h"
#include "feedback/CTipManager.h"
#include "net/CNetConnection.h"
#include "net/CPacketCodec.h"
#include "player/CItemIconList.h"
#include "player/CPlayerInfo.h"
#include "screens/inventory/CSlotListWindow.h"
#include "screens/main/CMainWindow.h"
#include "screens/module10/CTable40RowCell.h"
#include "screens/module3/CModule3Cmd103Window.h"
#include "services/CCommonUtil.h"
#include "toolkit/TweenAlpha.h"
#include "toolkit/TweenPosition.h"
#include "toolkit/TweenScale.h"
#include "toolkit/UIPanel.h"
#include "toolkit/UISprite.h"
#include "ui/CImageButton.h"
#include "ui/CWindowRegistry.h"
#include "widgets/input/CDragPanView.h"

ENGINE_REGISTER(CModule10Window, ENGINE_METHOD(OnCloseButton), ENGINE_METHOD(PlayNoticeSound),
                ENGINE_METHOD(ShowNoticeButtons), ENGINE_METHOD(RestoreMainWindow));

namespace {

// Invoke finds these methods by name, so each string must match a method registered above.
constexpr std::string_view kPlayNoticeSoundMethod = "PlayNoticeSound";
constexpr std::string_view kShowNoticeButtonsMethod = "ShowNoticeButtons";
constexpr std::string_view kRestoreMainWindowMethod = "RestoreMainWindow";

void Module10Tip(std::int32_t textId) {
    if (CTipManager* tips = AppGlobals::GetMessageUI()) tips->ShowTip(AppGlobals::GetText(textId), false);
}

CMainWindow* Module10MainWindow() {
    CManagerHub* hub = AppGlobals::GetHub();
    return hub ? hub->GetMainWindow() : nullptr;
}

engine::GameObject* Module10Find(const engine::GameObject* parent, std::string_view name) {
    return parent ? CCommonUtil::FindChild(parent, name) : nullptr;
}

template <class T>
T* Module10Part(const engine::GameObject* parent, std::string_view name) {
    return parent ? CCommonUtil::FindChildComponent<T>(parent, name) : nullptr;
}

void Module10ShowMarker(engine::GameObject* node, bool shown) {
    CCommonUtil::SetObjectActive(Module10Find(node, CModule10Window::kMarkerName), shown);
}

// Without a session the progress is 0, which BuildMap treats as a player who has not begun.
std::uint16_t Module10Progress() {
    const CPlayerInfo* player = AppGlobals::GetSession();
    return player ? player->GetProgressPoint() : 0;
}

}  // namespace

CModule10Window::CModule10Window() {
    destroyOnClose_ = true;
}

// ---- the session, opening and closing

void CModule10Window::Show() {
    CWindowBase::Show();
    // The hub holds the map: the slot list of the team button closes every
    // shown window but leaves it (the map hides itself meanwhile), and a
    // battle closes it as the map in use.
    if (CWindowRegistry* windows = AppGlobals::GetWindowRegistry())
        windows->SetHeldByHub(CWindowRegistry::GetWindowName(this));
    if (CTable40ProgressLists* model = GetMapModel()) {
        model->ShowHook1();
        model->ShowHook2();
    }
    // From here until OnCloseButton or EnterNode clears it, OnBattleShown reacts to battles by
    // closing and reopening this window.
    mapSessionActive_ = true;
    if (CManagerHub* hub = AppGlobals::GetHub()) hub->RefreshGameState();
    if (CMainWindow* main = Module10MainWindow()) main->EnsureShown();
}

// The map session stays: a battle started from the map comes back to it.
void CModule10Window::Close() {
    // Destroys the nodes AddNode recorded. The marked and arrival references point at such nodes,
    // so they are dropped with them and BuildMap sets them anew.
    for (const auto& object : mapObjects_)
        if (engine::GameObject* node = object.get()) AppGlobals::DestroyUIObject(node, false);
    mapObjects_.clear();
    markedNode_ = {};
    arrivalNode_ = {};
    CWindowBase::Close();
    if (CMainWindow* main = Module10MainWindow()) main->LeaveMinimalLayout();
    if (CManagerHub* hub = AppGlobals::GetHub()) hub->RefreshGameState();
}

void CModule10Window::Init() {
    Bind();
}

// Ties a named child button to one of the window's methods. The click holds a Ref instead of a
// bare this, so a click that comes after the window is gone finds null and does nothing. A missing
// button gives null, which the callers keep as it is.
CImageButton* CModule10Window::BindButton(engine::GameObject* parent, std::string_view name,
                                          void (CModule10Window::*action)()) {
    CImageButton* button = Module10Part<CImageButton>(parent, name);
    if (!button) return nullptr;
    engine::Ref<CModule10Window> self(this);
    button->SetClickAction([self, action] {
        if (CModule10Window* window = self.get()) (window->*action)();
    });
    return button;
}

// Finds the prefab's parts from the root downwards; a part whose parent is missing is skipped with
// it. The order matters: the templates are found inside the map content first and moved to the
// holder afterwards, and the map is built last, when all parts are known.
void CModule10Window::Bind() {
    CWindowBase::BindEvents();
    engine::GameObject* root = GetRoot();
    if (!root) return;
    rootPanel_ = root->GetComponent<UIPanel>();
    if (!rootPanel_.get()) return;

    mainArea_ = Module10Find(root, kMainAreaName);
    if (engine::GameObject* main = mainArea_.get()) {
        mapContent_ = Module10Find(main, kMapContentName);
        if (engine::GameObject* content = mapContent_.get()) {
            mapBackground_ = Module10Part<UISprite>(content, kMapBackgroundName);
            mapView_ = content->GetComponent<CMapView>();
            // The view pans the content by the background's size.
            if (CMapView* view = mapView_.get(); view && !view->content.get() && mapBackground_.get())
                view->content = mapBackground_.get()->gameObject();
            reachedTemplate_ = Module10Find(content, kReachedTemplateName);
            unreachedTemplate_ = Module10Find(content, kUnreachedTemplateName);
            pathTemplate_ = Module10Find(content, kPathTemplateName);
            arrivalTemplate_ = Module10Find(content, kArrivalTemplateName);
            specialTemplate_ = Module10Find(content, kSpecialTemplateName);
        }
        buttonBar_ = Module10Part<UIPanel>(main, kButtonBarName);
        if (UIPanel* bar = buttonBar_.get()) {
            engine::GameObject* barObject = bar->gameObject();
            closeButton_ = BindButton(barObject, kCloseButtonName, &CModule10Window::OnCloseButton);
            enterButton_ = BindButton(barObject, kEnterButtonName, &CModule10Window::OnEnterButton);
            fightButton_ = BindButton(barObject, kFightButtonName, &CModule10Window::OnFightButton);
            cancelButton_ = BindButton(barObject, kCancelButtonName, &CModule10Window::OnCancelButton);
            teamButton_ = BindButton(barObject, kTeamButtonName, &CModule10Window::OnTeamButton);
            // These four start hidden while the close button stays as it is. OnRowPicked brings up
            // the enter button, and ShowNoticeButtons brings up the other three.
            for (CImageButton* button : {enterButton_.get(), fightButton_.get(), cancelButton_.get(), teamButton_.get()})
                if (button) button->gameObject()->SetActive(false);
        }
        infoArea_ = Module10Find(main, kInfoAreaName);
        if (engine::GameObject* info = infoArea_.get()) {
            // The marks are named and indexed from 1, so index 0 of attemptMarks_ is not used.
            if (engine::GameObject* marks = Module10Find(info, kAttemptsName))
                for (std::int32_t i = 1; i <= kMaxAttemptMarks; ++i) {
                    engine::GameObject* mark = Module10Find(marks, std::string(kAttemptMarkPrefix) + std::to_string(i));
                    attemptMarks_[static_cast<std::size_t>(i)] = mark;
                    CCommonUtil::SetObjectActive(mark, false);
                }
            noticeArea_ = Module10Find(info, kNoticeAreaName);
            if (engine::GameObject* notice = noticeArea_.get()) {
                // A panel still held from an earlier bind is reused, so the info area does not
                // gain a second one.
                if (!noticePanel_.get()) noticePanel_ = info->AddComponent<CItemNoticePanel>();
                notice->SetActive(false);
            }
            overlay_ = Module10Part<UIPanel>(info, kOverlayName);
            if (UIPanel* overlay = overlay_.get()) overlay->gameObject()->SetActive(false);
        }
    }

    templateHolder_ = Module10Find(root, kTemplateHolderName);
    if (engine::GameObject* holder = templateHolder_.get()) {
        // The templates leave the map content and go inactive, so they are not seen as nodes
        // themselves. Their copies start inactive as well, which is why AddNode activates each
        // one.
        for (const auto& t : {reachedTemplate_, unreachedTemplate_, pathTemplate_, arrivalTemplate_, specialTemplate_})
            if (engine::GameObject* object = t.get()) {
                object->transform()->SetParent(holder->transform(), false);
                object->SetActive(false);
            }
        // Hidden on the templates so that the copies start without a marker.
        Module10ShowMarker(reachedTemplate_.get(), false);
        Module10ShowMarker(unreachedTemplate_.get(), false);
        holder->SetActive(false);
    }

    // With buildOnLoad_ off, the window stops after binding its parts.
    if (!buildOnLoad_) return;
    if (CMainWindow* main = Module10MainWindow()) main->EnsureShown();
    KeepModelData();
    BuildMap();
    ShowAttempts();
    // Must follow BuildMap, which fills arrivalNode_ only while arrivalPending_ is set. The effect
    // plays when that node's key equals the player's progress; otherwise the pending arrival is
    // dropped without a show. Clearing the flag keeps a later build from replaying it.
    if (arrivalPending_) {
        if (const CTable40RowCell* node = arrivalNode_.get();
            node && CDataTable40::MakeKey(node->GetRow().Data()) == Module10Progress())
            PlayArrival();
        arrivalPending_ = false;
    }
}

// Called with true as a battle appears and false as it ends. Outside a map session both are
// ignored, so a battle started elsewhere does not open the map.
void CModule10Window::OnBattleShown(bool shown) {
    if (!mapSessionActive_) return;
    if (shown) {
        RequestClose();
        return;
    }
    // Set before the open request, because the bind that follows reads it while building the map.
    arrivalPending_ = true;
    RequestOpen();
}

// ---- the map

CTable40ProgressLists* CModule10Window::GetMapModel() {
    // Fetched on first use and again whenever the reference has gone empty. The result can still
    // be null when there is no main controller, so callers check it.
    if (!mapModel_.get())
        if (const CMainController* mc = AppGlobals::GetMainController()) mapModel_ = mc->GetMapModel();
    return mapModel_.get();
}

void CModule10Window::KeepModelData() {
    if (!mapBackground_.get()) return;
    if (CTable40ProgressLists* model = GetMapModel()) modelData_ = model->GetLinkedObject();
}

// Turns a row's coordinates, counted from the background's top left corner with y downwards, into
// local ones around its centre. The background's scale serves as its size, and row values are
// halved. With a size of 1000 by 600, word7 = 400 and word8 = 100 give x = -500 + 200 = -300 and y
// = 300 - 50 = 250. The shift drops the odd unit, so 401 lands where 400 does.
engine::Vector3 CModule10Window::NodePosition(const TDataTable40Row& row, float z) const {
    const UISprite* background = mapBackground_.get();
    const engine::Vector3 size = background ? background->gameObject()->transform()->localScale() : engine::Vector3();
    const float originX = -size.x / 2.0f;
    const float originY = size.y / 2.0f;
    return engine::Vector3(originX + static_cast<float>(row.word7 >> 1), originY - static_cast<float>(row.word8 >> 1), z);
}

// Copies a template into the map and records the copy for Close to destroy. The map content and
// background are used unchecked here, so the caller must have made sure of both, as BuildMap does
// before its first node.
engine::GameObject* CModule10Window::AddNode(const TDataTable40Row& row, engine::GameObject* source,
                                             const engine::Vector3& scale) {
    auto* node = dynamic_cast<engine::GameObject*>(engine::Object::Instantiate(source));
    if (!node) throw engine::NullReferenceError("module 10 window: a node template is no game object");
    // Each node is named after its row, so a node can be found by name.
    node->set_name(std::string(kNodePrefix) + std::to_string(row.id));
    engine::Transform* t = node->transform();
    t->SetParent(mapContent_.get()->transform(), false);
    t->set_localScale(scale);
    // The node sits two units below the background in z, whatever depth the prefab gives the
    // background.
    const float bz = mapBackground_.get()->gameObject()->transform()->localPosition().z;
    t->set_localPosition(NodePosition(row, bz - 2.0f));
    node->SetActive(true);
    mapObjects_.emplace_back(node);
    return node;
}

// Panning moves the content, not a camera, so the offset is the node's position negated: a node at
// (-300, 250) asks for (300, -250). centredAt_ keeps the wanted offset, while the view may hold a
// clamped one near the map's edge.
void CModule10Window::CentreOn(engine::GameObject* node) {
    const engine::Vector3 p = node->transform()->localPosition();
    centredAt_ = engine::Vector3(-p.x, -p.y, 0.0f);
    if (CMapView* view = mapView_.get()) view->SetPositionClamped(-p.x, -p.y);
}

// Does not hide an earlier marker. BuildMap relies on having just hidden the marker of each keyed
// node, and OnRowPicked later hides the one remembered here.
void CModule10Window::MarkNode(engine::GameObject* node) {
    Module10ShowMarker(node, true);
    markedNode_ = node;
}

// Makes one node for each reached and unreached row, then centres the view on the node where the
// player should go on. It needs the model, the background with its atlas sprite, the templates
// checked below and the map content; with one of these missing no node is made.
void CModule10Window::BuildMap() {
    CTable40ProgressLists* model = GetMapModel();
    if (!model) return;
    // The lists are rebuilt before they are read, so the nodes follow the player's present
    // progress.
    model->RebuildLists();
    UISprite* background = mapBackground_.get();
    if (!background || !background->GetAtlasSprite() || !reachedTemplate_.get() || !unreachedTemplate_.get() ||
        !pathTemplate_.get() || !specialTemplate_.get() || !mapContent_.get())
        return;

    // The node to centre: the current one, or the next one once the current
    // record is complete.
    const std::uint16_t v = Module10Progress();
    const CDataTable40* table40 = CTableRegistry::GetTable40();
    const CDataTable21* table21 = CTableRegistry::GetTable21();
    const TModule19Entry* record = nullptr;
    std::uint16_t nextKey = 0;
    // For progress 0 and 1 no record is looked up, so record stays null and nextKey stays 0.
    if (v > 1 && table40 && table21) {
        if (const CDataTable40Row* current = table40->GetRowByKeyB(v)) {
            // The row's key leads two ways. Through table 21 it gives the group whose entries hold
            // the player's record for this key, and through the row that names it as second key it
            // gives the following table 40 row, whose key becomes nextKey.
            const std::int32_t link = current->Data().key;
            const CDataTable21Row* r21 = table21->FindRowByKey(link);
            // A progress row with no table 21 row ends the build here, before a node is made.
            if (!r21) return;
            CManagerHub* hub = AppGlobals::GetHub();
            const CModule19Controller* controller = hub ? hub->GetModule19Controller() : nullptr;
            // The record points into the controller's own map, so it is used within this build and
            // not kept.
            if (const CModule19Controller::TEntryMap* entries = controller ? controller->FindEntry(r21->Data().group) : nullptr)
                if (const auto it = entries->find(link); it != entries->end()) record = &it->second;
            if (const CDataTable21Row* next = table21->FindRowBySecondKey(link))
                if (const CDataTable40Row* nextRow = table40->GetRowByKeyA(next->Data().id))
                    nextKey = CDataTable40::MakeKey(nextRow->Data());
        }
    }

    const engine::Vector3 reachedScale = reachedTemplate_.get()->transform()->localScale();
    const engine::Vector3 specialScale = specialTemplate_.get()->transform()->localScale();
    // Reached rows come before unreached ones, and this order decides which sprite node ends up as
    // arrivalNode_.
    std::vector<const CDataTable40Row*> nodes;
    for (const CDataTable40Row& row : model->GetReachedRows()) nodes.push_back(&row);
    for (const CDataTable40Row& row : model->GetUnreachedRows()) nodes.push_back(&row);
    for (const CDataTable40Row* source : nodes) {
        const TDataTable40Row row = source->GetData();
        engine::GameObject* node = nullptr;
        std::uint16_t key = 0;
        if (row.pointFlag == kKeyedKind) {
            // The picture follows the player's state as asked here, not the list the row came
            // from. Both pictures take the reached template's scale.
            const bool reached = CDataTable40::IsReachedByPlayer(row);
            node = AddNode(row, reached ? reachedTemplate_.get() : unreachedTemplate_.get(), reachedScale);
            key = CDataTable40::MakeKey(row);
            Module10ShowMarker(node, false);
        } else {
            node = AddNode(row, specialTemplate_.get(), specialScale);
        }
        // A template that already carries the cell component keeps it, so no node gets two.
        CTable40RowCell* cell = node->GetComponent<CTable40RowCell>();
        if (!cell) cell = node->AddComponent<CTable40RowCell>();
        cell->Setup(this, row);
        if (CImageButton* button = node->GetComponent<CImageButton>()) {
            // The button's action refers to the cell weakly, so a click after Close has destroyed
            // the node does nothing.
            engine::Ref<CTable40RowCell> click(cell);
            button->SetClickAction([click] {
                if (CTable40RowCell* target = click.get()) target->OnClick();
            });
            // Nodes of this kind bring their own picture: text9 names the normal and hover sprite,
            // and text9 with the suffix names the pressed one. The visible sprite is set as well,
            // so the node shows it at once.
            if (row.pointFlag == kSpriteKind) {
                button->normalSprite = row.text9;
                button->hoverSprite = row.text9;
                button->pressedSprite = row.text9 + std::string(kPressedSuffix);
                if (UISprite* sprite = node->GetComponent<UISprite>()) CCommonUtil::SetSpriteName(sprite, row.text9);
            }
        }
        // A later sprite node replaces an earlier one, so the last in list order is kept; Bind
        // then checks its key before playing the arrival.
        if (row.pointFlag == kSpriteKind && arrivalPending_) arrivalNode_ = cell;
        if (row.pointFlag != kKeyedKind || !mapView_.get()) continue;
        // With progress 5 and its record missing or incomplete, the node with key 5 is centred and
        // gets no marker. With that record complete and nextKey 6, node 6 is centred and marked.
        // With progress 0, the node with kFirstNodeKey is centred and marked.
        if (v != 0) {
            if (!record || record->Progress != kComplete) {
                if (key == v) CentreOn(node);
            } else if (key == nextKey) {
                CentreOn(node);
                MarkNode(node);
            }
        } else if (key == kFirstNodeKey) {
            CentreOn(node);
            MarkNode(node);
        }
    }
    // No Part names the rows of the path marks; the map draws none.
}

// ---- a picked node

void CModule10Window::OnRowPicked(const TDataTable40Row& row, engine::GameObject* node) {
    // Stored before anything else because ShowRewardNotice takes its row from here.
    selectedRow_ = row;
    // The old marker goes off before the new one comes on, so picking the same node twice still
    // leaves it marked.
    Module10ShowMarker(markedNode_.get(), false);
    markedNode_ = node;
    Module10ShowMarker(node, true);
    CImageButton* enter = enterButton_.get();
    if (!enter) return;
    // Hidden first, so an unreached node does not inherit the enter button from a reached one
    // picked earlier.
    enter->gameObject()->SetActive(false);
    if (CDataTable40::IsReachedByPlayer(row))
        enter->gameObject()->SetActive(true);
    else
        ShowRewardNotice();
}

// Follows the picked row to its reward: word12 selects a table 3 row, listA[1] there a table 4
// row, and word2 there the item. A break anywhere in that chain shows no notice at all. An entry
// that is not valid still gets a notice, without the icon.
void CModule10Window::ShowRewardNotice() {
    const CDataTable03* table03 = CTableRegistry::GetTable03();
    const CDataTable03Row* t3 = table03 ? table03->GetRow(selectedRow_.word12) : nullptr;
    if (!t3) return;
    const CDataTable04* table04 = CTableRegistry::GetTable04();
    const CDataTable04Row* t4 =
        table04 ? table04->GetRow(static_cast<std::uint16_t>(t3->Data().listA[1])) : nullptr;
    if (!t4) return;
    const CItemTable* items = CTableRegistry::GetItemTable();
    const CItemRow* item = items ? items->GetRow(t4->Data().word2) : nullptr;
    if (!item) return;
    TNoticeEntry entry;
    entry.Reset();
    entry.entryId = t4->Data().byte3;
    entry.itemText = item->Data().name;
    entry.value = t4->Data().int4;
    entry.amount = t4->Data().word5;
    entry.iconBundle = CItemIconList::FormatItemValue(t4->Data().word2, false);
    if (!entry.IsValid()) {
        ShowNoticeWithoutIcon();
        return;
    }
    if (CItemNoticePanel* panel = noticePanel_.get()) panel->SetLines(entry);
    CItemIconList* icons = CItemIconList::Find();
    if (!icons) throw engine::NullReferenceError("module 10 window: no icon list");
    engine::Ref<CModule10Window> self(this);
    // The notice appears when the icon arrives, not here; OnNoticeIcon goes on from there. The Ref
    // covers a window destroyed in the meantime.
    icons->RequestIcon(entry.iconBundle, [self](const std::string& name, std::int32_t) {
        if (CModule10Window* window = self.get()) window->OnNoticeIcon(name);
    });
}

// Instantiates the icon's prefab just to read its sprite, then destroys the copy on each path.
// When the asset, the copy or the sprite is missing, the notice falls back to the form without an
// icon.
void CModule10Window::OnNoticeIcon(std::string_view name) {
    const CMainController* mc = AppGlobals::GetMainController();
    CBundleCache* cache = mc ? mc->GetBundleCache() : nullptr;
    std::shared_ptr<engine::Prefab> asset = cache ? cache->LoadAsset(name, false) : nullptr;
    engine::GameObject* copy = asset ? engine::Object::Instantiate(asset.get()) : nullptr;
    const UISprite* sprite = copy ? CCommonUtil::FindChildComponent<UISprite>(copy, kNoticeIconName) : nullptr;
    if (!sprite) {
        if (copy) engine::Object::DestroyImmediate(copy);
        ShowNoticeWithoutIcon();
        return;
    }
    ShowOverlayAndFreeze();
    if (CItemNoticePanel* panel = noticePanel_.get()) {
        // The sprite belongs to the temporary copy, so the panel must take it before the copy is
        // destroyed.
        panel->CopySprite(sprite);
        engine::Object::DestroyImmediate(copy);
        if (CMainWindow* main = Module10MainWindow()) main->SetMenuVisible(false);
        panel->ShowAndPlay();
    } else {
        engine::Object::DestroyImmediate(copy);
        if (CMainWindow* main = Module10MainWindow()) main->SetMenuVisible(false);
    }
    ScheduleNoticeSteps();
}

// Covers the map and stops it from panning under the notice; DismissNotice gives panning back.
void CModule10Window::ShowOverlayAndFreeze() {
    if (UIPanel* overlay = overlay_.get()) overlay->gameObject()->SetActive(true);
    SetMapViewEnabled(false);
}

void CModule10Window::SetMapViewEnabled(bool enabled) {
    if (CMapView* view = mapView_.get()) view->set_enabled(enabled);
}

// Both notice forms end here, so the sound and the buttons come with the same delays either way.
void CModule10Window::ScheduleNoticeSteps() {
    Invoke(kPlayNoticeSoundMethod, kNoticeSoundDelay);
    Invoke(kShowNoticeButtonsMethod, kNoticeButtonsDelay);
}

void CModule10Window::ShowNoticeWithoutIcon() {
    ShowOverlayAndFreeze();
    if (CMainWindow* main = Module10MainWindow()) main->SetMenuVisible(false);
    CCommonUtil::SetObjectActive(noticeArea_.get(), true);
    // The effects play together or not at all: one missing object keeps the others still.
    if (std::all_of(noticeEffects.begin(), noticeEffects.end(), [](const auto& e) { return e.get() != nullptr; }))
        for (const auto& effect : noticeEffects) PlayTweens(effect.get());
    ScheduleNoticeSteps();
}

void CModule10Window::PlayNoticeSound() {
    AppGlobals::PlaySound(kNoticeSound, false);
}

// Reached by its name through Invoke once the notice has been up for kNoticeButtonsDelay. The
// enter button is left out, as a notice belongs to a node the player has not reached.
void CModule10Window::ShowNoticeButtons() {
    for (CImageButton* button : {fightButton_.get(), cancelButton_.get(), teamButton_.get()})
        if (button) button->gameObject()->SetActive(true);
    if (CItemNoticePanel* panel = noticePanel_.get()) panel->ShowLabels(true);
}

// Takes back what a notice changed: its buttons, the panel, the main window's menu and the frozen
// map view. It also runs when no notice is up, so the notice area is reset just when it is active.
void CModule10Window::DismissNotice() {
    for (CImageButton* button : {fightButton_.get(), cancelButton_.get(), teamButton_.get()})
        if (button) button->gameObject()->SetActive(false);
    if (engine::GameObject* notice = noticeArea_.get(); notice && notice->activeSelf()) ResetNotice();
    if (CMainWindow* main = Module10MainWindow()) main->SetMenuVisible(true);
    SetMapViewEnabled(true);
}

void CModule10Window::ResetNotice() {
    CCommonUtil::SetObjectActive(noticeArea_.get(), false);
    if (CItemNoticePanel* panel = noticePanel_.get()) {
        panel->HideAndReset();
        panel->ShowLabels(false);
        panel->Clear();
    }
    if (UIPanel* overlay = overlay_.get()) overlay->gameObject()->SetActive(false);
}

void CModule10Window::PlayTweens(engine::GameObject* object) {
    if (!object) return;
    if (TweenAlpha* alpha = object->GetComponent<TweenAlpha>()) alpha->Play(true);
    if (TweenScale* scale = object->GetComponent<TweenScale>()) scale->Play(true);
    if (TweenPosition* position = object->GetComponent<TweenPosition>()) position->Play(true);
}

CItemNoticePanel* CModule10Window::GetNoticePanel() const {
    return noticePanel_.get();
}

// ---- attempts, fights and entering

void CModule10Window::ShowAttempts() {
    if (!GetRoot()) return;
    // All marks go off first, so a lower count than last time removes the surplus ones.
    for (std::int32_t i = 1; i <= kMaxAttemptMarks; ++i)
        CCommonUtil::SetObjectActive(attemptMarks_[static_cast<std::size_t>(i)].get(), false);
    const CPlayerInfo* player = AppGlobals::GetSession();
    // The count is capped so the index stays within the marks: with a cap of 3, a value of 5
    // lights marks 1 to 3.
    const std::int32_t shown = std::min<std::int32_t>(player ? player->GetModule10Option() : 0, kMaxAttemptMarks);
    for (std::int32_t i = 1; i <= shown; ++i)
        CCommonUtil::SetObjectActive(attemptMarks_[static_cast<std::size_t>(i)].get(), true);
}

// Decides whether a fight may begin and tells the player why not. It checks the attempts first,
// then that the line-up has a nonzero sum, then that stat 3 covers the smallest value
// SumSlotValues reports. With stat 3 at 4 and a smallest value of 6, a ready refill window is
// given the 6 and the start is refused. Without a hub the line-up checks are skipped and the
// answer is true.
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
        // With no refill window ready to ask the player, the start goes ahead.
        return true;
    }
    Module10Tip(kTextNoLineUp);
    return false;
}

// Sends the module and command bytes followed by the node's key, widened to 32 bits. A key of 0
// names no node and sends nothing.
void CModule10Window::SendStart(const TDataTable40Row& row) {
    const std::uint16_t key = CDataTable40::MakeKey(row);
    if (key == 0) return;
    // The brace list makes a string of exactly two characters, even if one of them is zero.
    std::string message({static_cast<char>(kModule), static_cast<char>(kCmdStart)});
    CPacketCodec::AppendUInt32(message, key);
    if (CNetConnection* connection = AppGlobals::GetConnection()) connection->SendPacketDefault(message);
}

void CModule10Window::TryStart(const TDataTable40Row& row) {
    if (!CanStart()) return;
    SendStart(row);
    // Marks the coming battle as one from the map, so OnBattleShown brings the player back here
    // when it ends.
    mapSessionActive_ = true;
    if (GetRoot()) DismissNotice();
}

void CModule10Window::EnterNode(const TDataTable40Row& row) {
    RequestClose();
    // Entering a node ends the map session, so a battle fought after it does not reopen the map.
    mapSessionActive_ = false;
    CManagerHub* hub = AppGlobals::GetHub();
    if (CModule19Controller* controller = hub ? hub->GetModule19Controller() : nullptr)
        controller->AddEntryFromTable40(row.key, CDataTable40::MakeKey(row));
}

// The player's own way out. Unlike a bare Close, it ends the session, so the map stays shut after
// the next battle.
void CModule10Window::OnCloseButton() {
    RequestClose();
    mapSessionActive_ = false;
    if (CMainWindow* main = Module10MainWindow()) main->SetMenuVisible(true);
    if (CManagerHub* hub = AppGlobals::GetHub()) hub->RefreshGameState();
}

void CModule10Window::OnTeamButton() {
    CManagerHub* hub = AppGlobals::GetHub();
    CSlotListWindow* slots = hub ? hub->GetSlotListWindow() : nullptr;
    if (!slots) throw engine::NullReferenceError("module 10 window: no slot list window");
    engine::Ref<CModule10Window> self(this);
    // Both callbacks are in place before the open request, or the map could miss the moment the
    // list is shown and stay visible behind it.
    slots->afterShow = VoidCallback::Function([self] {
        if (CModule10Window* window = self.get()) window->OnSlotListShown();
    });
    slots->onClose = VoidCallback::Function([self] {
        if (CModule10Window* window = self.get()) window->OnSlotListClosed();
    });
    slots->RequestOpen();
}

void CModule10Window::OnSlotListShown() {
    // The root is switched off rather than closed, so the nodes and the view's position are still
    // there when the list closes.
    CCommonUtil::SetObjectActive(GetRoot(), false);
    if (CMainWindow* main = Module10MainWindow()) main->SetVisible(false);
}

void CModule10Window::OnSlotListClosed() {
    CManagerHub* hub = AppGlobals::GetHub();
    if (CSlotListWindow* slots = hub ? hub->GetSlotListWindow() : nullptr) {
        // The callbacks are taken off again because the slot list is shared: opened from somewhere
        // else, it must not hide or restore this map.
        slots->afterShow.Clear();
        slots->onClose.Clear();
    }
    CCommonUtil::SetObjectActive(GetRoot(), true);
    Invoke(kRestoreMainWindowMethod, kRestoreDelay);
}

void CModule10Window::RestoreMainWindow() {
    // This runs after a delay, and the map may have lost its root by then.
    if (!GetRoot()) return;
    if (CMainWindow* main = Module10MainWindow()) {
        main->SetVisible(true);
        main->EnsureShown();
    }
}

// ---- the arrival

UIPanel* CModule10Window::GetOverlay() const {
    return overlay_.get();
}

// Replaces the arrival node with an animated copy of the arrival template at the same place and
// hands it to TickArrival. The real node stays hidden until the last step shows it again.
void CModule10Window::PlayArrival() {
    engine::GameObject* source = arrivalTemplate_.get();
    CTable40RowCell* node = arrivalNode_.get();
    if (!source || !node || !mapContent_.get()) return;
    node->gameObject()->SetActive(false);
    auto* effect = dynamic_cast<engine::GameObject*>(engine::Object::Instantiate(source));
    if (!effect) return;
    arrivalEffect_ = effect;
    // Update sleeps while there is no arrival, so it has to be woken or the first step would not
    // run.
    WakeUpdate();
    engine::Transform* t = effect->transform();
    t->SetParent(mapContent_.get()->transform(), false);
    t->set_localScale(source->transform()->localScale());
    t->set_localPosition(NodePosition(node->GetRow().Data(), -4.0f));
    effect->SetActive(true);
    arrivalSprite_ = CCommonUtil::FindChildComponent<UISprite>(effect, kArrivalSpriteName);
    // The effect starts on the suffixed picture: progress 12 gives "12" plus kArrivalSuffix. When
    // the blinking ends, step 2 changes it to plain "12".
    if (UISprite* sprite = arrivalSprite_.get())
        CCommonUtil::SetSpriteName(sprite, std::to_string(Module10Progress()) + std::string(kArrivalSuffix));
    animState_ = 1;
}

// Only an arrival animates here, one step each tick of the game clock: the
// Update sleeps between the steps, and without an arrival until the next plays.
void CModule10Window::Update() {
    if (!arrivalEffect_.get() || !arrivalSprite_.get()) {
        SleepUpdate(engine::kWakeNone);
        return;
    }
    if (AppGlobals::HasElapsed(lastTick_, tickInterval_)) TickArrival();
    // The last step clears arrivalEffect_, so it is tested again here; a timed sleep is set just
    // while steps remain.
    if (arrivalEffect_.get()) SleepUpdate(engine::kWakeNone, GameClockDue(lastTick_, tickInterval_));
}

// Performs one step of the arrival. State 1 fades the overlay in, 2 blinks the sprite by swapping
// two shaders, 3 lights the final picture for one tick, and 4 cleans up and shows the real node.
// Update calls it after checking that the effect and its sprite exist, so the sprite is used
// unchecked.
void CModule10Window::TickArrival() {
    UISprite* sprite = arrivalSprite_.get();
    engine::Material* material = sprite->material();
    const auto shaderIs = [material](std::string_view name) {
        return material && material->shader() && material->shader()->name() == name;
    };
    const auto setShader = [material](std::string_view name) {
        if (material) material->set_shader(engine::Shader::Find(name));
    };
    UIPanel* overlay = overlay_.get();
    switch (animState_) {
        case 1:
            if (overlay) {
                engine::GameObject* object = overlay->gameObject();
                // The first tick finds the overlay hidden and shows it at kFadeStart; the
                // following ones raise it. With a start of 0.5 and a step of 0.25, the third tick
                // reaches 1.0 and moves on to state 2.
                if (object->activeSelf()) {
                    overlay->set_alpha(overlay->alpha() + kFadeStep);
                    if (overlay->alpha() >= 1.0f) animState_ = 2;
                } else {
                    overlay->set_alpha(kFadeStart);
                    object->SetActive(true);
                }
            }
            SetMapViewEnabled(false);
            break;
        case 2:
            if (shaderIs(kShaderA)) {
                setShader(kShaderB);
            } else if (shaderIs(kShaderB)) {
                // A blink is counted on the way back to the first shader, so it takes two ticks:
                // from the first shader, three blinks need six.
                ++blinkCount_;
                setShader(kShaderA);
                if (blinkCount_ >= kBlinks) {
                    CCommonUtil::SetSpriteName(sprite, std::to_string(Module10Progress()));
                    blinkCount_ = 0;
                    animState_ = 3;
                }
            }
            break;
        case 3:
            if (shaderIs(kShaderA)) {
                setShader(kShaderB);
                animState_ = 4;
            }
            break;
        case 4: {
            if (overlay) {
                overlay->gameObject()->SetActive(false);
                // Reset to full because the reward notice uses the same overlay and switches it on
                // without setting its alpha.
                overlay->set_alpha(1.0f);
            }
            animState_ = 0;
            // The sprite's material is its atlas's: the last change is taken
            // back, or every later sprite of the atlas would stay lit.
            setShader(kShaderA);
            arrivalSprite_ = {};
            // The effect is not in mapObjects_, so it is destroyed here and its reference cleared,
            // which sends Update back to sleep.
            AppGlobals::DestroyUIObject(arrivalEffect_.get(), false);
            arrivalEffect_ = {};
            lastTick_ = 0.0f;
            if (CTable40RowCell* node = arrivalNode_.get()) node->gameObject()->SetActive(true);
            SetMapViewEnabled(true);
            // Returns past the time stamp below, so lastTick_ stays 0 for the next arrival.
            return;
        }
        default: break;
    }
    // The next step is timed from the end of this one, both for the elapsed check and for the
    // sleep in Update.
    lastTick_ = AppGlobals::GetGameClock();
}
