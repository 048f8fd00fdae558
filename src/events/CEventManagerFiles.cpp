// The event manager's event files: the design tables, the data folder, the
// resources and downloads, the install steps and the save hooks.

#include <algorithm>
#include <filesystem>
#include <memory>

#include <fmt/format.h>

#include "core/AppGlobals.h"
#include "core/CMainController.h"
#include "core/CManagerHub.h"
#include "core/CScreenLogger.h"
#include "data/CTableReader.h"
#include "data/CTableRegistry.h"
#include "data/CTableText.h"
#include "engine/io/Resources.h"
#include "engine/io/TextAsset.h"
#include "engine/io/WWW.h"
#include "engine/platform/Application.h"
#include "events/CEventManager.h"
#include "events/CEventRunner.h"
#include "events/CStateRefresher.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "widgets/CUiBinding.h"
#include "toolkit/UIWidget.h"
#include "services/CListUtil.h"

namespace {

std::string DataPath(std::string_view fileName) {
    return (std::filesystem::path(engine::Application::persistentDataPath()) / std::string(fileName)).string();
}

// A leading byte-order mark is not part of the table text.
std::string_view Normalized(std::string_view text) {
    constexpr std::string_view kBom = "\xEF\xBB\xBF";
    // Only the view is moved past the mark, so the caller's text must outlive the result.
    if (text.starts_with(kBom)) text.remove_prefix(kBom.size());
    return text;
}

// Null while there is no main controller; the callers treat that as tables not being available.
CTableRegistry* Registry() {
    CMainController* mc = AppGlobals::GetMainController();
    return mc ? mc->GetTableRegistry() : nullptr;
}

// Rows of a downloaded text when it parses: none for an empty text, a count
// line that is not a number or a body that cannot be read.
template <class Row>
std::optional<std::vector<Row>> ParseDownloaded(std::string_view text, int& count) {
    // The mark is removed before the test for emptiness, so a text holding nothing else is refused
    // too. The handlers word their warning by the raw text and report that case as "does not
    // parse".
    text = Normalized(text);
    if (text.empty()) return std::nullopt;
    count = CTableText::ReadRowCount(text);
    if (count <= 0) return std::nullopt;
    std::vector<Row> rows;
    // Rows are collected in a local vector, so a body that breaks off halfway never touches the
    // installed list.
    if (!CTableReader::TryParseBody(text, CTableReader::IsOneRowCount(count), rows)) return std::nullopt;
    return rows;
}

}  // namespace

// Tries the design tables first and the files second, separately for events and for bindings. The
// veto's lambda tests the runner on each call, because the manager can be without one.
void CEventManager::Start() {
    // The hub keeps the game interface hidden while the runner is busy.
    if (CManagerHub* hub = AppGlobals::GetHub())
        hub->AddUIVeto(this, [this] { return runner_ && runner_->IsBusy(); });
    // The design tables are read once the registry has loaded them; a
    // manager that starts before they are in gets them from the registry's
    // end of loading instead.
    const CTableRegistry* registry = Registry();
    const bool tablesIn = registry && registry->GetTablesLoaded();
    if (tablesIn) LoadEventTable();
    // Covers a table that was not loaded yet as well as one that failed or had no rows, since
    // LoadEventTable handles its own errors and simply leaves the list as it was.
    if (!events_ || events_->empty()) LoadEventFile(1);
    if (tablesIn) LoadBindingTable();
    if (!bindingRows_ || bindingRows_->empty()) LoadBindingFile();
}

// A missing registry is passed over silently, while a table without rows is logged. In both cases
// the current list stays, because InstallEvents, which clears it, is not reached.
void CEventManager::LoadEventTable() {
    try {
        CTableRegistry* registry = Registry();
        if (!registry) return;
        std::vector<TEventContent> rows;
        CTableReader::LoadRows(registry, kEventTableName, rows);
        if (rows.empty()) {
            CScreenLogger::LogWarning(kNoEventRows);
            return;
        }
        InstallEvents(static_cast<std::int32_t>(rows.size()), &rows);
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

// Follows the same rules as LoadEventTable. A successful load also rebuilds the index and updates
// the registered components through InstallBindingRows.
void CEventManager::LoadBindingTable() {
    try {
        CTableRegistry* registry = Registry();
        if (!registry) return;
        std::vector<TUiBindingRow> rows;
        CTableReader::LoadRows(registry, kBindingTableName, rows);
        if (rows.empty()) {
            CScreenLogger::LogWarning(kNoBindingRows);
            return;
        }
        InstallBindingRows(static_cast<std::int32_t>(rows.size()), &rows);
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

// `mode` only matters for the resource; a file in the data folder is read with mode 0. False means
// that no list was installed from this source, and the reason is not logged.
bool CEventManager::LoadEventFile(std::int32_t mode) {
    try {
        int count = 0;
        std::vector<TEventContent> rows;
        if (useResources) {
            count = CTableText::ReadResourceRowCount(kEventResourceName);
            // A count line without a positive number ends the attempt before the body is read, so
            // the current list is kept.
            if (count <= 0) return false;
            if (!CTableReader::LoadTable(mode, kEventResourceName, rows)) return false;
        } else {
            const std::string path = DataPath(kEventFileName);
            count = CTableText::ReadFileRowCount(CTableText::kSourceFile, path);
            if (count <= 0) return false;
            if (!CTableReader::LoadTable(0, path, rows)) return false;
        }
        if (AppGlobals::IsFlagA()) CScreenLogger::Log(kEventFileLoaded);
        // The count from the text limits what is installed: a count of 10 with 8 parsed rows
        // installs at most 8, a count of 5 at most 5.
        InstallEvents(count, &rows);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// Works like LoadEventFile, with the resource mode fixed at 1 and no log entry on success.
bool CEventManager::LoadBindingFile() {
    try {
        int count = 0;
        std::vector<TUiBindingRow> rows;
        if (useResources) {
            count = CTableText::ReadResourceRowCount(kBindingResourceName);
            if (count <= 0) return false;
            if (!CTableReader::LoadTable(1, kBindingResourceName, rows)) return false;
        } else {
            const std::string path = DataPath(kBindingFileName);
            count = CTableText::ReadFileRowCount(CTableText::kSourceFile, path);
            if (count <= 0) return false;
            if (!CTableReader::LoadTable(0, path, rows)) return false;
        }
        InstallBindingRows(count, &rows);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// ---- downloads

std::string CEventManager::EventFileAddress(std::string_view name) const {
    // No separator is inserted after downloadBase, so it must end with a slash. The name "x" gives
    // the base followed by "events/x.txt".
    return fmt::format("{}{}{}{}", downloadBase, kDownloadMiddle, name, kDownloadSuffix);
}

std::string CEventManager::BindingFileAddress(std::string_view name) const {
    // Leaves out the middle folder that event files have: the name "x" gives the base followed by
    // "x.txt".
    return fmt::format("{}{}{}", downloadBase, name, kDownloadSuffix);
}

void CEventManager::DownloadEventFile(std::string_view name) { StartCoroutine(DownloadRoutine(EventFileAddress(name), true)); }

void CEventManager::DownloadBindingFile(std::string_view name) {
    StartCoroutine(DownloadRoutine(BindingFileAddress(name), false));
}

// The address is taken by value because the coroutine outlives the call that starts it; a
// reference would point at a temporary string that is gone by the time the download ends.
engine::Routine CEventManager::DownloadRoutine(std::string address, bool events) {
    auto request = std::make_shared<engine::WWW>(address);
    co_await request;
    // A failed request hands over an empty text, which the handlers refuse.
    const std::string text = request->error().empty() ? request->text() : std::string();
    // `text` is a local of the coroutine, so the views given to the handlers stay valid for the
    // whole call.
    if (events)
        OnEventTextDownloaded(text);
    else
        OnBindingTextDownloaded(text);
}

void CEventManager::OnEventTextDownloaded(std::string_view text) {
    // While this flag is on, a downloaded event list is dropped before it is parsed. Downloaded
    // binding rows have no such check.
    if (AppGlobals::IsFlagD()) {
        if (AppGlobals::IsFlagA()) CScreenLogger::Log(kDownloadBlocked);
        return;
    }
    try {
        int count = 0;
        std::optional<std::vector<TEventContent>> rows = ParseDownloaded<TEventContent>(text, count);
        if (!rows) {
            CScreenLogger::LogWarning(fmt::format("{}{}", kDownloadKept, text.empty() ? "is empty" : "does not parse"));
            return;
        }
        // Reached only with a positive count and a parsed body, so a bad download cannot empty the
        // list.
        InstallEvents(count, &*rows);
    } catch (const std::exception& e) {
        CScreenLogger::ConsoleError(e.what());
    }
}

// Refuses the same texts as the event handler. Accepted rows take effect at once, as
// InstallBindingRows also applies them to the registered components.
void CEventManager::OnBindingTextDownloaded(std::string_view text) {
    try {
        int count = 0;
        std::optional<std::vector<TUiBindingRow>> rows = ParseDownloaded<TUiBindingRow>(text, count);
        if (!rows) {
            CScreenLogger::LogWarning(
                fmt::format("{}{}", kBindingDownloadKept, text.empty() ? "is empty" : "does not parse"));
            return;
        }
        InstallBindingRows(count, &*rows);
    } catch (const std::exception& e) {
        CScreenLogger::ConsoleError(e.what());
    }
}

// ---- save hooks

void CEventManager::SaveEventFile() {
    // Stopping here also keeps an existing file from being overwritten with an empty list.
    if (!events_ || events_->empty()) {
        CScreenLogger::ConsoleWarning(kNothingToSave);
        return;
    }
    // In file mode the list goes back to the file LoadEventFile reads. In resource mode it gets a
    // name of its own in the data folder, which LoadEventFile does not read.
    const std::string path = DataPath(useResources ? kEventSaveName : kEventFileName);
    CListUtil::SaveListToFile<TEventContent>(
        path, *events_, [](const TEventContent& a, const TEventContent& b) { return a.Id < b.Id; }, false);
    if (AppGlobals::IsFlagA()) CScreenLogger::ConsoleLog(kSaved);
}

void CEventManager::SaveBindingFile() {
    if (!bindingRows_ || bindingRows_->empty()) {
        CScreenLogger::ConsoleWarning(kNothingToSave);
        return;
    }
    const std::string path = DataPath(useResources ? kBindingSaveName : kBindingFileName);
    // The order is by the Key field, as in InstallBindingRows, and not by the joined names that
    // MakeRowKey builds.
    CListUtil::SaveListToFile<TUiBindingRow>(
        path, *bindingRows_, [](const TUiBindingRow& a, const TUiBindingRow& b) { return a.Key < b.Key; }, false);
    if (AppGlobals::IsFlagA()) CScreenLogger::ConsoleLog(kBindingsSaved);
}

// `forced` skips the test and saves in any case. In file mode a file whose row count is not above
// 0 counts as missing and is written anew.
void CEventManager::SaveEventFileIfMissing(bool forced) {
    if (useResources) {
        if (!forced && engine::Resources::Load<engine::TextAsset>(kEventResourceName)) return;
    } else if (!forced && CTableText::ReadFileRowCount(CTableText::kSourceFile, DataPath(kEventFileName)) > 0) {
        return;
    }
    SaveEventFile();
}

void CEventManager::SaveBindingFileIfMissing(bool forced) {
    if (useResources) {
        if (!forced && engine::Resources::Load<engine::TextAsset>(kBindingFileName)) return;
    } else if (!forced && CTableText::ReadFileRowCount(CTableText::kSourceFile, DataPath(kBindingFileName)) > 0) {
        return;
    }
    SaveBindingFile();
}

// ---- binding rows

std::span<const TUiBindingRow> CEventManager::GetBindingRows() const noexcept {
    // The span is empty before the first install and views storage that InstallBindingRows
    // rewrites, so it should be fetched again after an install.
    if (!bindingRows_) return {};
    return *bindingRows_;
}

// The order of steps matters: filter, sort, index, apply. `rows` must not be the installed vector
// itself, because that is cleared before anything is copied.
void CEventManager::InstallBindingRows(std::int32_t count, const std::vector<TUiBindingRow>* rows) {
    if (!bindingRows_)
        bindingRows_.emplace();
    else
        bindingRows_->clear();
    if (!rows) {
        // The index would name positions of rows that are gone.
        if (bindingIndex_) bindingIndex_->clear();
        return;
    }
    // The smaller of the count and the number of rows wins, and a negative count becomes 0 before
    // the cast to an unsigned size.
    const std::size_t limit = std::min(rows->size(), static_cast<std::size_t>(std::max(count, 0)));
    for (std::size_t i = 0; i < limit; ++i)
        if (!(*rows)[i].ObjectName.empty()) bindingRows_->push_back((*rows)[i]);
    CListUtil::QuickSortList<TUiBindingRow>(
        *bindingRows_, [](const TUiBindingRow& a, const TUiBindingRow& b) { return a.Key < b.Key; }, 0,
        static_cast<int>(bindingRows_->size()) - 1);
    // Has to follow the sort, because the index stores positions; built earlier, it would point at
    // whichever rows had moved there.
    BuildBindingIndex();
    ApplyBindingRows();
    if (CManagerHub* hub = AppGlobals::GetHub())
        if (CStateRefresher* refresher = hub->GetStateRefresher()) refresher->SetBindingsLoaded(true);
}

// Joined without a separator, in the same form as MakeObjectKeyRaw; changing one without the other
// would break the lookup of the selected key.
std::string CEventManager::MakeRowKey(const TUiBindingRow* row) {
    return row ? row->ObjectName + row->ParentName : std::string();
}

void CEventManager::BuildBindingIndex() {
    if (!bindingIndex_)
        bindingIndex_.emplace();
    else
        bindingIndex_->clear();
    if (!bindingRows_) return;
    for (std::size_t i = 0; i < bindingRows_->size(); ++i) {
        const TUiBindingRow& row = (*bindingRows_)[i];
        if (row.ObjectName.empty()) continue;
        // try_emplace keeps the first entry, so of several rows with the same names the index
        // holds the one at the lowest position. If rows 2 and 5 share a key, the key leads to 2.
        bindingIndex_->try_emplace(MakeRowKey(&row), static_cast<std::int32_t>(i));
    }
}

// The map's transparent comparison accepts the view directly, so no string is built for the
// lookup.
std::int32_t CEventManager::IndexOfBinding(std::string_view rowKey) const {
    if (!bindingIndex_) return -1;
    auto it = bindingIndex_->find(rowKey);
    return it == bindingIndex_->end() ? -1 : it->second;
}

// Rows without a registered component are passed over, so rows may be installed before their
// windows exist.
void CEventManager::ApplyBindingRows() {
    if (!bindingRows_) return;
    for (const TUiBindingRow& row : *bindingRows_) {
        auto it = bindings_.find(MakeRowKey(&row));
        if (it == bindings_.end()) continue;
        CUiBinding* binding = it->second.get();
        if (!binding) continue;
        // The names as they are: a cloned parent's suffix does not match here.
        engine::Transform* parent = binding->transform()->parent();
        // The joined key alone is not enough: "AB" under "C" and "A" under "BC" both give "ABC".
        // Comparing the two names separately keeps a row from reaching the wrong component. A
        // component without a parent is skipped.
        if (binding->gameObject()->name() != row.ObjectName || !parent ||
            parent->gameObject()->name() != row.ParentName)
            continue;
        binding->SetId(row.EventId);
        // The id is set even when the component has no target; only the widget's flag needs one.
        if (UIWidget* target = binding->GetTarget()) target->set_visibleFlag(row.Key);
    }
}
