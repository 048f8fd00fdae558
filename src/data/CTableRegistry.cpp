/*
 * Builds the table loaders on one game object, keeps them by position and runs their load passes.
 * Awake creates the text stores and loaders; a pass then loads the flagged ones, clears their
 * flags and runs the finish rows. Loaders get their text back through the registry, which asks the
 * bundle store first and the raw text tables second. A reload order flags the loaders, requests
 * fresh data and leaves a pending mark that Update polls until the version list is loaded.
 */
#include "data/CTableRegistry.h"

#include <fmt/format.h>

#include "assets/CBundleTextStore.h"
#include "assets/CVersionListLoader.h"
#include "core/AppGlobals.h"
#include "core/CMainController.h"
#include "core/CScreenLogger.h"
#include "data/CDisabledFeatureList.h"
#include "data/tables/CItemTable.h"
#include "data/CRawTextTable.h"
#include "data/CTableLoader.h"
#include "data/CTableSource.h"
#include "data/CTextAssetStore.h"
#include "data/CTextLineTable.h"
#include "data/CTextManager.h"
#include "data/CTextTable.h"
#include "data/CWordFilterTable.h"
#include "engine/objects/ClassInfo.h"
#include "engine/objects/GameObject.h"
#include "engine/io/Resources.h"
#include "net/CPacketReader.h"

ENGINE_REGISTER(CTableRegistry, ENGINE_METHOD(LoadAll), ENGINE_METHOD(FinishLoading),
                ENGINE_METHOD(OnTableBundleFailed));

namespace {

// In load order. Each design table's class joins its place when it is built.
constexpr std::array<CTableRegistry::TLoadListEntry, CTableRegistry::kLoaderCount> kLoadList{{
    {1, "CDataTable01"},   {2, "CDataTable02"},   {3, "CDataTable03"},      {4, "CDataTable04"},
    {5, "CDataTable05"},   {6, "CDataTable06"},   {7, "CDataTable07"},      {8, "CDataTable08"},
    {9, "CDataTable09"},   {10, "CDataTable10"},  {11, "CDataTable11"},     {12, "CDataTable12"},
    {13, "CDataTable13"},  {14, "CDataTable14"},  {15, "CItemTable"},       {16, "CDataTable16"},
    {17, "CDataTable17"},  {18, "CDataTable18"},  {19, "CDataTable19"},     {20, "CDataTable20"},
    {21, "CDataTable21"},  {22, "CDataTable22"},  {23, "CDataTable23"},     {24, "CWordFilterTable"},
    {25, "CSceneBuilder"},  {26, "CRawTextTable"}, {27, "CRawTextTable"},    {28, "CRawTextTable"},
    {29, "CDataTable29"},  {30, "CDataTable30"},  {31, "CDataTable31"},     {32, "CUiLayoutTable"},
    {33, "CDataTable33"},  {34, "CDataTable34"},  {35, "CDataTable35"},     {36, "CDataTable36"},
    {37, "CDataTable37"},  {38, "CDataTable38"},  {39, "CDataTable39"},     {40, "CDataTable40"},
    {41, "CTextTable"},    {42, "CDataTable42"},  {43, "CDataTable43"},
}};

constexpr std::string_view kLevelLimitClass = "CLevelLimitTable";

// A class that is unknown or cannot be created gives null, not an error; that is how a place in
// the load list stays empty.
engine::Component* AddByName(engine::GameObject* object, std::string_view className) {
    const engine::ClassInfo* info = engine::ClassInfo::Find(className);
    if (!info || !info->CanCreate()) return nullptr;
    return object->AddComponent(className);
}

bool IsAlive(const engine::Component* c) { return c && !c->IsDestroyed(); }

}  // namespace

std::span<const CTableRegistry::TLoadListEntry> CTableRegistry::LoadList() { return kLoadList; }

// Compares by identity, so a second component of a listed class still counts as unlisted.
bool CTableRegistry::IsListed(const engine::Component* table) const {
    for (const auto& loader : loaders_)
        if (loader.get() == table) return true;
    return false;
}

CTableRegistry::CTableRegistry() = default;
CTableRegistry::~CTableRegistry() = default;

CTableRegistry* CTableRegistry::Get() {
    CMainController* mc = AppGlobals::GetMainController();
    return mc ? mc->GetTableRegistry() : nullptr;
}

CTableRegistry& CTableRegistry::Require() {
    CTableRegistry* registry = Get();
    if (!registry) throw engine::NullReferenceError("no table registry: the main controller or its registry is missing");
    return *registry;
}

void CTableRegistry::Awake() {
    CMainController::RegisterPart(CMainController::EPart::TableRegistry, this);
    engine::GameObject* object = gameObject();

    CBundleTextStore* store = GetComponent<CBundleTextStore>();
    // A live store already on the object is reused; another is added only when there is none.
    if (!IsAlive(store)) store = object->AddComponent<CBundleTextStore>();
    bundleTextStore_ = store;
    store->Init(this);

    textAssetStore_ = object->AddComponent<CTextAssetStore>();
    textLineTable_ = object->AddComponent<CTextLineTable>();

    loaders_.clear();
    loaders_.reserve(kLoaderCount + 1);
    // Element 0 is a placeholder that makes index and list position agree: CItemTable, position
    // 15, is loaders_[15]. The loops over loaders_ start at 1 for this reason.
    loaders_.emplace_back();
    std::size_t rawIndex = 0;
    for (const TLoadListEntry& entry : kLoadList) {
        engine::Component* loader = AddByName(object, entry.className);
        // The raw text tables share one class and are told apart by name alone: positions 26, 27
        // and 28 take the entries of kRawTextNames in turn. A further raw table in the load list
        // would make at() throw.
        if (auto* raw = dynamic_cast<CRawTextTable*>(loader)) raw->SetTableName(kRawTextNames.at(rawIndex++));
        // A null loader is stored too; skipping it would shift the later loaders off their
        // positions.
        loaders_.emplace_back(loader);
        if (entry.position == kDisabledFeaturesAfter) disabledFeatures_ = std::make_unique<CDisabledFeatureList>();
    }

    tablesLoaded_ = false;
    // Kept outside loaders_, so it takes no list position and SetLoadFlag does not reach it.
    levelLimits_ = AddByName(object, kLevelLimitClass);
    reloadPending_ = false;
}

void CTableRegistry::Start() {
    // With this flag on, the tables load without waiting for a bundle, and RequestTableBundle asks
    // for none.
    if (AppGlobals::IsFlagD()) LoadAll();
}

void CTableRegistry::Update() {
    // The check comes first because it may clear the pending mark, which lets the Update go to
    // sleep in the same call.
    RunReloadCheck();
    // Only a reload order gives the Update work; it wakes it.
    if (!reloadPending_) SleepUpdate(engine::kWakeNone);
}

void CTableRegistry::LoadAll() {
    for (std::size_t i = 1; i < loaders_.size(); ++i) {
        // The try block sits inside the loop, so a table that throws costs only its own load.
        try {
            engine::Component* entry = loaders_[i].get();
            if (!entry) continue;
            if (auto* loader = dynamic_cast<CTableLoader*>(entry)) {
                if (IsAlive(loader) && loader->IsLoadRequested()) loader->Load();
            } else if (auto* source = dynamic_cast<CTableSource*>(entry)) {
                // A source has no request flag to test, so it is loaded on each pass.
                source->Load();
            }
        } catch (const std::exception& e) {
            CScreenLogger::LogException(this, e);
        }
    }
    // A table that joined the registry's object outside the load list (the
    // battle figures' clip table) reads its text in the same pass, while the
    // table bundle is at hand.
    for (CTableLoader* extra : gameObject()->GetComponents<CTableLoader>()) {
        // Without the IsListed test, the listed loaders would load here a second time, and those
        // not flagged would load as well.
        if (!IsAlive(extra) || IsListed(extra)) continue;
        try {
            extra->Load();
        } catch (const std::exception& e) {
            CScreenLogger::LogException(this, e);
        }
    }
    try {
        // The flags clear without dropping the bundle just read: the preloader
        // still reads its lists from it, and a renewed request would be refused.
        for (std::size_t i = 1; i < loaders_.size(); ++i)
            if (auto* loader = dynamic_cast<CTableLoader*>(loaders_[i].get())) loader->SetLoadRequested(false);
        engine::Resources::UnloadUnusedAssets();
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
    // Reached even when tables failed above, so the finish rows must cope with tables that hold
    // old rows or none.
    FinishLoading();
}

void CTableRegistry::SetLoadFlag(int mode, std::string_view name, bool value) {
    bool matched = false;
    if (mode == 1) {
        for (std::size_t i = 1; i < loaders_.size(); ++i)
            if (auto* loader = dynamic_cast<CTableLoader*>(loaders_[i].get())) loader->SetLoadRequested(value);
    } else if (!name.empty()) {
        for (std::size_t i = 1; i < loaders_.size(); ++i) {
            auto* loader = dynamic_cast<CTableLoader*>(loaders_[i].get());
            if (loader && loader->NameEquals(name)) {
                loader->SetLoadRequested(value);
                matched = true;
                // Only the first loader of that name is changed; later ones with the same name
                // keep their flag.
                break;
            }
        }
    }
    // The refresh does not depend on value: clearing the flags through this method also drops the
    // bundle, which is why LoadAll clears them directly.
    if (mode == 1 || matched) RefreshTableBundle();
}

void CTableRegistry::FinishLoading() {
    // The rows run before the flag is set, so a row that asks GetTablesLoaded sees the value from
    // before this pass.
    FinishRows().RunAll();
    tablesLoaded_ = true;
}

CCallRows<void()>& CTableRegistry::FinishRows() {
    // Shared by the whole program and built on first call, so rows can be added before a registry
    // exists.
    static CCallRows<void()> rows;
    return rows;
}

std::optional<std::string> CTableRegistry::FetchTableText(std::string_view name) {
    std::optional<TTextView> view = FetchTableView(name);
    if (!view) return std::nullopt;
    // Copies the text, so the result stays valid after the view and its keep pointer are gone.
    return std::string(view->text);
}

std::optional<CTableRegistry::TTextView> CTableRegistry::FetchTableView(std::string_view name) {
    if (name.empty()) return std::nullopt;
    try {
        if (CBundleTextStore* store = bundleTextStore_.get()) {
            std::optional<TTextView> view = store->GetTextView(name);
            // An empty bundle text counts as not found, and the raw text tables get their turn.
            if (view && !view->text.empty()) return view;
        }
        // No keep pointer here: the view points into the raw table's own string and lasts only as
        // long as that string is unchanged.
        if (const std::string* raw = FindRawTextOf(name)) return TTextView{*raw, nullptr};
        if (AppGlobals::IsTableLogOn())
            CScreenLogger::LogWarning(fmt::format("{}{}{}", kMissingTextBefore, name, kMissingTextAfter));
        return std::nullopt;
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
        // An empty view marks a failure, while nullopt marks a missing text.
        // CTableReader::LoadRows treats both alike and keeps its rows.
        return TTextView{};
    }
}

std::optional<std::string> CTableRegistry::FindRawText(std::string_view name) const {
    if (const std::string* raw = FindRawTextOf(name)) return *raw;
    return std::nullopt;
}

const std::string* CTableRegistry::FindRawTextOf(std::string_view name) const {
    if (name.empty()) return nullptr;
    for (std::size_t i = 1; i < loaders_.size(); ++i) {
        const auto* raw = dynamic_cast<const CRawTextTable*>(loaders_[i].get());
        if (!raw || raw->GetTableName() != name) continue;
        // The first table of that name decides: when its text is empty the search ends, without
        // trying later tables of the same name.
        if (raw->GetText().empty()) return nullptr;
        return &raw->GetText();
    }
    return nullptr;
}

bool CTableRegistry::RequestTableBundle() {
    if (AppGlobals::IsFlagD()) return true;
    return RequestTableBundleAgain();
}

// Leaves out the IsFlagD test, so a reload can request the bundle even when the tables were loaded
// locally at start.
bool CTableRegistry::RequestTableBundleAgain() {
    CBundleTextStore* store = bundleTextStore_.get();
    return store && store->RequestBundle();
}

bool CTableRegistry::RefreshTableBundle() {
    CBundleTextStore* store = bundleTextStore_.get();
    if (!store) return false;
    // The name is read from the store and its bundle dropped before the new request is made.
    store->Remove(store->GetBundleName());
    return store->RequestBundle();
}

void CTableRegistry::OnTableBundleFailed() {
    // With the main controller the localized text 500006 is shown through
    // CMainController.ShowMessage once the scene flow's notices exist.
    if (AppGlobals::GetMainController()) CScreenLogger::LogWarning(CTextManager::GetText(kBundleFailedTextId));
    // The store is told of the failure with or without a main controller; only the warning depends
    // on one.
    if (CBundleTextStore* store = bundleTextStore_.get()) store->OnBundleFailed();
}

void CTableRegistry::HandleReloadMessage(std::string_view message) {
    CPacketReader in(message);
    const std::uint8_t kind = in.ReadByte();
    const std::string name = in.ReadText();
    // Kind 27 ends here: it touches neither the load flags nor the table bundle and leaves the
    // pending mark as it is.
    if (kind == kReloadTextLines) {
        if (CTextLineTable* lines = GetTextLineTable()) lines->RequestAgain();
        return;
    }
    if (CVersionListLoader* loader = CVersionListLoader::Get()) loader->RequestBundle();
    // Mode 1 ignores the name, so every CTableLoader in the list is flagged whatever name the
    // message carries.
    SetLoadFlag(1, name, true);
    reloadPending_ = true;
    // Update puts itself to sleep when nothing is pending, so without this call the reload check
    // might not run.
    WakeUpdate();
}

void CTableRegistry::RunReloadCheck() {
    if (!reloadPending_) return;
    CVersionListLoader* loader = CVersionListLoader::Get();
    // The mark stays set on this return, so Update remains awake and tries again until the version
    // list has loaded.
    if (!loader || !loader->IsLoaded()) return;
    CBundleTextStore* store = bundleTextStore_.get();
    if (store && store->IsOutdated()) {
        store->Remove(store->GetBundleName());
        RequestTableBundleAgain();
    }
    // Cleared whether or not the bundle was outdated: one order leads to one completed check, and
    // the request's result is not looked at.
    reloadPending_ = false;
}

engine::Component* CTableRegistry::GetLoaderAt(int position) const {
    // A position out of range gives null just like an empty place, so callers have one case to
    // test.
    if (position < 0 || static_cast<std::size_t>(position) >= loaders_.size()) return nullptr;
    return loaders_[static_cast<std::size_t>(position)].get();
}

void CTableRegistry::SetLoaderAt(int position, engine::Component* loader) {
    // Only the list's reference changes. The earlier component is not destroyed here, and if it is
    // still a live table loader on the object, LoadAll then treats it as unlisted and loads it
    // without a flag.
    engine::At(loaders_, position, "load list position") = loader;
}

// These typed getters give null both for an empty place and for a loader of another class, since
// GetLoader casts dynamically.
CItemTable* CTableRegistry::ItemTable() const { return GetLoader<CItemTable>(kItemTablePosition); }
CWordFilterTable* CTableRegistry::WordFilterTable() const { return GetLoader<CWordFilterTable>(kWordFilterPosition); }
CTextTable* CTableRegistry::TextTable() const { return GetLoader<CTextTable>(kTextTablePosition); }
CRawTextTable* CTableRegistry::RawTextTable(int which) const {
    // The argument is an index from 0 to 2, not a list position: 1 stands for position 27.
    if (which < 0 || which >= static_cast<int>(kRawTextPositions.size())) return nullptr;
    return GetLoader<CRawTextTable>(kRawTextPositions[static_cast<std::size_t>(which)]);
}

CTextLineTable* CTableRegistry::GetTextLineTable() {
    // A destroyed table is replaced by a new component, so callers should ask again instead of
    // keeping the pointer.
    if (!IsAlive(textLineTable_.get()) && gameObject()) textLineTable_ = gameObject()->AddComponent<CTextLineTable>();
    return textLineTable_.get();
}

CTextAssetStore* CTableRegistry::GetTextAssetStore() {
    if (!IsAlive(textAssetStore_.get()) && gameObject())
        textAssetStore_ = gameObject()->AddComponent<CTextAssetStore>();
    return textAssetStore_.get();
}

CItemTable* CTableRegistry::GetItemTable() {
    CTableRegistry* registry = Get();
    return registry ? registry->ItemTable() : nullptr;
}

CDisabledFeatureList* CTableRegistry::GetDisabledFeatures() {
    CTableRegistry* registry = Get();
    return registry ? registry->DisabledFeatures() : nullptr;
}

// Gives the level limit component as its base type; null without a registry or when that class
// could not be created.
engine::Component* CTableRegistry::GetExtraTable() {
    CTableRegistry* registry = Get();
    return registry ? registry->LevelLimits() : nullptr;
}
