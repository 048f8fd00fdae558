/*
 * Runs a two-page preview window and keeps track of one spawned model. Init binds the buttons and
 * panels and selects the first page; the next button then reaches OpenItemPage, which spawns the
 * model, fills the texts and switches the page. Update calls PlaceModel until the spawned instance
 * exists and has been moved to its final depth. The spawner owns the entry, and the window
 * remembers it by name, so Close or a change of model has to go through ReleaseModel. Most entry
 * points catch exceptions and log them, which keeps a failed step from reaching the caller.
 */
#include "screens/items/CItemModelPreviewWindow.h"

#include <fmt/format.h>

#include "core/AppGlobals.h"
#include "core/CManagerHub.h"
#include "core/CScreenLogger.h"
#include "data/CTableRegistry.h"
#include "data/tables/CDataTable07.h"
#include "data/tables/CItemRow.h"
#include "data/tables/CItemTable.h"
#include "engine/objects/Errors.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Screen.h"
#include "events/CEventManager.h"
#include "events/CEventToken.h"
#include "player/CPlayerInfo.h"
#include "services/CCodePageConverter.h"
#include "services/CCommonUtil.h"
#include "toolkit/UILabel.h"
#include "toolkit/UIPanel.h"
#include "toolkit/UISlider.h"
#include "ui/CImageButton.h"
#include "ui/CWindowRegistry.h"
#include "widgets/CPrefabSpawnEntry.h"
#include "widgets/CPrefabSpawner.h"

// OpenItemPage is registered because the next button calls it by the name in kNextMethod; the
// method, this registration and that constant must change together.
ENGINE_REGISTER(CItemModelPreviewWindow, ENGINE_METHOD(OpenItemPage));

namespace {

constexpr std::string_view kSetupError = "item model preview: set-up failed";
constexpr std::string_view kBindError = "item model preview: binding failed";
constexpr std::string_view kPageError = "item model preview: page switch failed";
constexpr std::string_view kShowError = "item model preview: show failed";
constexpr std::string_view kCloseError = "item model preview: close failed";

CPrefabSpawner* Spawner() {
    CManagerHub* hub = AppGlobals::GetHub();
    return hub ? hub->GetPrefabSpawner() : nullptr;
}

void RefreshGameState() {
    if (CManagerHub* hub = AppGlobals::GetHub()) hub->RefreshGameState();
}

// A missing child is accepted and gives null, but a child that lacks the wanted component throws.
// Inside BindParts that ends the binding at that point, leaving the later parts unbound.
template <class T>
T* ComponentAt(engine::Transform* parent, std::string_view name) {
    engine::Transform* child = parent ? parent->Find(name) : nullptr;
    if (!child) return nullptr;
    T* component = child->gameObject()->GetComponent<T>();
    if (!component) throw engine::NullReferenceError(fmt::format("item model preview: {} has no {}", name, T::StaticClass().name()));
    return component;
}

}  // namespace

CItemModelPreviewWindow::CItemModelPreviewWindow() { destroyOnClose_ = true; }

// The page and model name are copied, but hasModel_ stays false, so the copy does not release an
// entry that the source window is holding.
CItemModelPreviewWindow::CItemModelPreviewWindow(const CItemModelPreviewWindow& other)
    : CWindowBase(other), page_(other.page_), modelName_(other.modelName_) {}

// Looks the entry up by name on each call instead of storing a pointer, so the window does not
// hold on to an entry the spawner may have dropped.
CPrefabSpawnEntry* CItemModelPreviewWindow::GetModelEntry() const {
    CPrefabSpawner* spawner = Spawner();
    return hasModel_ && spawner ? spawner->GetOrCreate(modelEntryName_, false) : nullptr;
}

void CItemModelPreviewWindow::Init() {
    try {
        engine::GameObject* root = GetRoot();
        if (!root) return;
        BindEvents();
        // The parts must be bound before SetPage, which switches the panels found here. BindParts
        // catches its own exceptions, so a failed binding still lets Init go on to the page and
        // the collider.
        BindParts();
        SetPage(kFirstPage);
        root->AddComponent<engine::BoxCollider>();
        // The box covers the screen size in pixels with a depth of 1; a 1024 by 768 screen gives
        // 1024, 768, 1.
        if (auto* box = root->GetComponent<engine::BoxCollider>())
            box->set_size({static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height()), 1.0f});
        CCommonUtil::AddCollidedChild(root);
    } catch (const std::exception&) {
        CScreenLogger::LogError(kSetupError);
    }
}

void CItemModelPreviewWindow::BindParts() {
    try {
        engine::GameObject* root = GetRoot();
        if (!root) return;
        // The click callbacks capture this reference and test it on every click, so a click that
        // arrives when the reference is empty does nothing instead of calling through a bare
        // pointer.
        engine::Ref<CItemModelPreviewWindow> self(this);
        // Turns a parameterless member function into a click callback with the same check, so the
        // back and go buttons need no lambda of their own.
        const auto action = [self](void (CItemModelPreviewWindow::*method)()) {
            return [self, method] {
                if (CItemModelPreviewWindow* w = self.get()) (w->*method)();
            };
        };
        if ((closeButton_ = ComponentAt<CImageButton>(root->transform(), kCloseButton)))
            closeButton_->SetClickAction([self] {
                if (CItemModelPreviewWindow* w = self.get()) w->RequestClose();
            });
        engine::Transform* first = root->transform()->Find(kFirstPagePath);
        if (first) {
            firstPagePanel_ = first->gameObject()->GetComponent<UIPanel>();
            if (engine::Transform* content = first->Find(kContentChild)) {
                firstPagePanel2_ = firstPagePanel_.get();
                engine::Transform* body = content->Find(kContentObject);
                firstPageContent_ = body ? body->gameObject() : nullptr;
                engine::Transform* next = body ? body->Find(kNextButton) : nullptr;
                nextButton_ = next ? next->gameObject() : nullptr;
                // The message goes to the window's host if it has one, otherwise to the window's
                // own object. The receiver must be an object on which OpenItemPage can be found by
                // name.
                if (engine::GameObject* button = nextButton_.get())
                    CCommonUtil::SetButtonMessage(button, 1, GetHost() ? GetHost() : gameObject(), kNextMethod, 0);
            }
        }
        if (engine::Transform* item = root->transform()->Find(kItemPagePath)) {
            itemPagePanel_ = item->gameObject()->GetComponent<UIPanel>();
            if ((backButton_ = ComponentAt<CImageButton>(item, kBackButton)))
                backButton_->SetClickAction(action(&CItemModelPreviewWindow::OpenFirstPage));
            if ((goButton_ = ComponentAt<CImageButton>(item, kGoButton)))
                goButton_->SetClickAction(action(&CItemModelPreviewWindow::RunUnlockEvent));
            // Each label keeps its index in kLabels, even when an earlier one is missing.
            // ShowItemModel relies on index 3 being the item text and OpenItemPage on index 4
            // being the count.
            for (std::size_t i = 0; i < kLabels.size(); ++i)
                if (item->Find(kLabels[i]))
                    labels_[i] = CCommonUtil::FindChildComponent<UILabel>(item->gameObject(), kLabels[i]);
            slider_ = ComponentAt<UISlider>(item, kSlider);
        }
    } catch (const std::exception&) {
        CScreenLogger::LogError(kBindError);
    }
}

// Page 1 shows the first panel and hides the item panel; page 2 does the reverse. Another value
// leaves both panels as they are but is still stored in page_.
void CItemModelPreviewWindow::SetPage(std::int32_t page) {
    try {
        const auto set = [](const engine::Ref<UIPanel>& panel, bool on) {
            if (UIPanel* p = panel.get()) p->gameObject()->SetActive(on);
        };
        if (page == kFirstPage || page == kItemPage) {
            set(firstPagePanel_, page == kFirstPage);
            set(itemPagePanel_, page == kItemPage);
        }
        page_ = page;
    } catch (const std::exception&) {
        CScreenLogger::LogError(kPageError);
    }
}

void CItemModelPreviewWindow::Show() {
    try {
        CWindowBase::Show();
        RefreshGameState();
    } catch (const std::exception&) {
        CScreenLogger::LogError(kShowError);
    }
}

void CItemModelPreviewWindow::Close() {
    try {
        CWindowBase::Close();
        // Closing with no model shown is fine, because ReleaseModel returns early when hasModel_
        // is false.
        ReleaseModel();
        RefreshGameState();
    } catch (const std::exception&) {
        CScreenLogger::LogError(kCloseError);
    }
}

// hasModel_ is cleared after the release has been made. If the spawner is missing the flag stays
// set, so a later call can still release the entry.
void CItemModelPreviewWindow::ReleaseModel() {
    CPrefabSpawner* spawner = Spawner();
    if (!hasModel_ || !spawner) return;
    spawner->Release(modelEntryName_);
    hasModel_ = false;
}

// The row's name holds a prefab name and a path split at the first comma: "abc,dir/x" gives name
// abc and path dir/x. Without a comma the whole text is the name and the path is kDefaultPath. An
// empty text is treated as kPlaceholder, whose name is replaced by kDefaultPrefab.
void CItemModelPreviewWindow::ShowItemModel(std::int32_t itemId) {
    try {
        const CItemTable* items = CTableRegistry::GetItemTable();
        const CItemRow* row = items ? items->GetRow(itemId) : nullptr;
        if (!row) return;
        std::string spec = row->GetName();
        if (spec.empty()) spec = kPlaceholder;
        const std::size_t comma = spec.find(',');
        std::string name = spec.substr(0, comma);
        if (name == kPlaceholder) name = kDefaultPrefab;
        const std::string path = comma == std::string::npos ? std::string(kDefaultPath) : spec.substr(comma + 1);
        if (UILabel* text = labels_[3].get()) text->set_text(row->GetData().name);
        // The same name and path keep the current model untouched. Otherwise the old entry is
        // released first, because the window has room to remember one entry and would lose the
        // name needed to release it.
        if (hasModel_) {
            if (modelEntryName_ == name && modelEntryPath_ == path) return;
            ReleaseModel();
        }
        modelName_ = name;
        // Clearing the flag lets PlaceModel act again for the new model on a later update.
        modelPlaced_ = false;
        CPrefabSpawner* spawner = Spawner();
        if (spawner) spawner->SpawnByRowId(itemId, false, true, 0.0f, 0.0f);
        CPrefabSpawnEntry* entry = spawner ? spawner->GetOrCreate(modelName_, false) : nullptr;
        hasModel_ = entry != nullptr;
        if (!entry) return;
        modelEntryName_ = entry->GetName();
        modelEntryPath_ = path;
        // The instance may not exist yet. In that case this depth is skipped and PlaceModel sets
        // the final one when the instance appears.
        if (engine::GameObject* instance = entry->GetInstance()) CCommonUtil::SetLocalZ(instance->transform(), kSpawnZ);
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

// Runs on every update and returns until an instance exists. It then moves the model from kSpawnZ,
// -15, to kPlacedZ, -12, and sets modelPlaced_ so that later updates do no more work.
void CItemModelPreviewWindow::PlaceModel() {
    try {
        if (!GetRoot() || modelName_.empty() || modelPlaced_) return;
        CPrefabSpawner* spawner = Spawner();
        CPrefabSpawnEntry* entry = spawner ? spawner->GetOrCreate(modelName_, false) : nullptr;
        engine::GameObject* instance = entry ? entry->GetInstance() : nullptr;
        if (!instance) return;
        CCommonUtil::SetLocalZ(instance->transform(), kPlacedZ);
        modelPlaced_ = true;
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

// The argument is ignored; the item and count come from constants. ShowItemModel logs its own
// exceptions, so the item page still opens when the model could not be shown.
void CItemModelPreviewWindow::OpenItemPage(std::int32_t) {
    try {
        ShowItemModel(kShownItem);
        if (UILabel* count = labels_[4].get()) count->set_text(std::to_string(kShownCount));
        SetPage(kItemPage);
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

void CItemModelPreviewWindow::OpenFirstPage() {
    try {
        SetPage(kFirstPage);
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

void CItemModelPreviewWindow::RunUnlockEvent() {
    try {
        RequestClose();
        CDataTable07* table = CTableRegistry::GetTable07();
        if (!table) throw engine::NullReferenceError("item model preview: no table 07");
        const CDataTable07Row* row = table->GetRow(kEventRow);
        // A missing row ends quietly with just this window asked to close, whereas a missing table
        // is thrown and logged.
        if (!row) return;
        CWindowRegistry* registry = AppGlobals::GetWindowRegistry();
        if (!registry) throw engine::NullReferenceError("item model preview: no window registry");
        // The windows are closed before the session and event manager are checked, so a failure in
        // either check leaves them closed with no event run.
        registry->CloseAllShown();
        if (!AppGlobals::GetSession()) throw engine::NullReferenceError("item model preview: no player record");
        CEventManager* events = AppGlobals::GetUIManager();
        if (!events) throw engine::NullReferenceError("item model preview: no event manager");
        // The row's reverseFlag is made into an event token, which is encoded by the code page
        // converter before the event manager runs it.
        events->RunEventToken(CCodePageConverter::EncodeToPacket(CEventToken::Make(row->Data().reverseFlag)));
        RefreshGameState();
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}
