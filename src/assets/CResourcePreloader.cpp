/*
 * Runs the preload as a chain of states: it gets the tables, reads tips, lines and bundle names
 * from them, then downloads the listed bundles in batches. Begin opens the chain, and Run lets
 * Update take the next step once no download is active. During a stage the bundle callbacks shrink
 * that stage's list, and the emptied list calls Run again. The last state shows the completion
 * display and raises the scene flow's ready flag.
 */
#include "assets/CResourcePreloader.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>

#include "assets/CBundleCache.h"
#include "assets/CBundleTextStore.h"
#include "assets/CDownloadManager.h"
#include "core/AppGlobals.h"
#include "core/CMainController.h"
#include "core/CScreenLogger.h"
#include "data/CTableRegistry.h"
#include "engine/io/Resources.h"
#include "engine/io/TextAsset.h"
#include "login/CPanelController.h"
#include "login/CSceneFlow.h"
#include "screens/loading/CLoadingProgressView.h"
#include "services/CCommonUtil.h"
#include "services/CStringUtil.h"

ENGINE_REGISTER(CResourcePreloader, ENGINE_METHOD(Begin), ENGINE_METHOD(Close), ENGINE_METHOD(StartStageA),
                ENGINE_METHOD(StartStageB));

namespace {

// Each kept line of a list text: trimmed, not empty, not a comment; at most `max` lines read.
template <class F>
void ForEachLine(std::string_view text, int max, std::string_view comment, F&& f) {
    // The limit counts lines read, not lines kept, so blank and comment lines use it up too.
    for (int n = 0; n < max && !text.empty(); ++n) {
        const auto nl = text.find('\n');
        const std::string_view line = CStringUtil::Trim(text.substr(0, nl));
        if (!line.empty() && !line.starts_with(comment)) f(line);
        if (nl == std::string_view::npos) break;
        text.remove_prefix(nl + 1);
    }
}

bool Has(const std::vector<std::string>& list, std::string_view name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}

bool RemoveName(std::vector<std::string>& list, std::string_view name) {
    auto it = std::find(list.begin(), list.end(), name);
    if (it == list.end()) return false;
    list.erase(it);
    return true;
}

// The result has at least one part, so callers read parts[0] unchecked: an empty text gives one
// empty part, and "a;b" gives "a" and "b".
std::vector<std::string_view> Split(std::string_view s, char sep) {
    std::vector<std::string_view> parts;
    for (;;) {
        const auto at = s.find(sep);
        parts.push_back(s.substr(0, at));
        if (at == std::string_view::npos) return parts;
        s.remove_prefix(at + 1);
    }
}

std::string_view DuplicateText(int type) {
    switch (type) {
        case 1: return "preload list repeats a picture bundle: ";
        case 2: return "preload list repeats a sound bundle: ";
        case 3: return "preload list repeats a text bundle: ";
        case 4: return "preload list repeats a music bundle: ";
        case 5: return "preload list repeats an object bundle: ";
        case 7: return "preload list repeats a scene bundle: ";
        case 8: return "preload list repeats a clip bundle: ";
        default: return "preload list repeats a bundle: ";
    }
}

std::optional<std::string> ResourceText(std::string_view path) {
    auto asset = engine::Resources::Load<engine::TextAsset>(path);
    if (!asset) return std::nullopt;
    return asset->text();
}

}  // namespace

CResourcePreloader* CResourcePreloader::Get() {
    CMainController* mc = AppGlobals::GetMainController();
    return mc ? mc->GetResourcePreloader() : nullptr;
}

void CResourcePreloader::Awake() {
    CMainController::RegisterPart(CMainController::EPart::ResourcePreloader, this);
    view_ = CCommonUtil::GetOrAddComponent<CLoadingProgressView>(gameObject());
    tableNames_ = {std::string(kTipsTable), std::string(kLinesTable), std::string(kBundleListTable)};
}

void CResourcePreloader::OnDestroy() {
    tableNames_.clear();
    tips_.clear();
    lines_.clear();
    listA_.clear();
    listB_.clear();
    requested_.clear();
    scratch_.clear();
}

void CResourcePreloader::ShowDisplay(EDisplay display) {
    // Recorded before the view is looked up, so the mode is kept even without a view.
    display_ = display;
    CLoadingProgressView* view = view_.get();
    if (!view) return;
    switch (display) {
        case EDisplay::Progress:
            view->SetVisible(true);
            view->SetProgressVisible(true);
            break;
        case EDisplay::Completion:
            view->SetProgressVisible(false);
            view->ShowDone();
            break;
        case EDisplay::Retry:
            view->SetProgressVisible(false);
            view->ShowContinueButton();
            break;
        case EDisplay::Hidden:
            view->SetVisible(false);
            break;
    }
}

void CResourcePreloader::SetTitle(std::string_view title) {
    title_ = title;
    if (CLoadingProgressView* view = view_.get()) view->SetVoiceName(title);
}

void CResourcePreloader::Begin() {
    try {
        std::optional<std::string> tips = ResourceText(kTipsResource);
        if (tips && !tips->empty()) {
            // These built-in texts serve until the tables are in; Update then parses the table
            // texts over them.
            ParseTips(tips);
            ParseLines(ResourceText(kLinesResource));
        }
        // Must be set before Run or the request below, because the next Update goes on from this
        // state. A retry after a failed table bundle comes back through here.
        state_ = kReadLists;
        ShowDisplay(EDisplay::Progress);
        if (CSceneFlow* flow = CSceneFlow::Get())
            if (CPanelController* panel = flow->GetPanelController()) panel->gameObject()->SetActive(false);
        // With the flag on, the registry loads the tables at once and the chain goes on directly.
        // Otherwise it waits for OnTableBundleLoaded to call Run.
        if (AppGlobals::IsFlagD()) {
            if (CTableRegistry* registry = CTableRegistry::Get()) registry->LoadAll();
            Run();
        } else {
            AppGlobals::RequestBundle(kTableBundleName, kKindBundleText, true, kParamTableBundle, false);
        }
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

bool CResourcePreloader::IsListTable(std::string_view table) const { return Has(tableNames_, table); }

void CResourcePreloader::Run() {
    running_ = true;
    WakeUpdate();
}

void CResourcePreloader::Update() {
    try {
        // Sleeps while a stage waits for its callbacks; Run wakes it again.
        if (!running_) {
            SleepUpdate(engine::kWakeNone);
            return;
        }
        // An active download of whatever origin holds back each state, not just the preloader's
        // own requests.
        if (CDownloadManager* manager = CDownloadManager::Get(); manager && manager->GetActiveCount() > 0) return;
        switch (state_) {
            case kReadLists: {
                CTableRegistry* registry = CTableRegistry::Get();
                if (registry) {
                    ParseTips(registry->FetchTableText(kTipsTable));
                    ParseLines(registry->FetchTableText(kLinesTable));
                    ParseBundleList(registry->FetchTableText(kBundleListTable));
                }
                listsRead_ = true;
                // The flag and the state must change before StartStageA. With an empty list it
                // calls Run at once, which sets running_ again, and StageItemDone finds its list
                // through the state. Clearing the flag afterwards would stop the chain there.
                running_ = false;
                state_ = kStageA;
                StartStageA();
                // The parsed lists hold their own copies of the text, so the store's bundles can
                // go now.
                if (registry && registry->GetTablesLoaded())
                    if (CBundleTextStore* store = registry->BundleTextStore()) store->UnloadAll();
                break;
            }
            case kStageA:
                // The same order as for the first stage, since StartStageB may also call Run
                // before it returns.
                running_ = false;
                state_ = kStageB;
                StartStageB();
                break;
            // Reached once the second list is empty. This state and the next each pass one update,
            // again with no download active, before the completion is shown.
            case kStageB:
                state_ = kFinishing;
                break;
            case kFinishing:
                state_ = kFinished;
                break;
            case kFinished:
                ShowDisplay(EDisplay::Completion);
                running_ = false;
                if (CSceneFlow* flow = CSceneFlow::Get()) flow->AddReadyFlag(CSceneFlow::kPreloadDone);
                break;
            default:
                break;
        }
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

// Outside the two stages there is no list, so a callback that comes then changes no list and
// starts no batch.
std::vector<std::string>* CResourcePreloader::StageList() {
    if (state_ == kStageA) return &listA_;
    if (state_ == kStageB) return &listB_;
    return nullptr;
}

void CResourcePreloader::StartStageA() { StartStage(listA_, kStageAMethod); }
void CResourcePreloader::StartStageB() { StartStage(listB_, kStageBMethod); }

void CResourcePreloader::StartStage(std::vector<std::string>& list, std::string_view method) {
    CMainController* mc = AppGlobals::GetMainController();
    if (mc && (mc->skipDownload || mc->noPreload)) {
        // Emptied first, because StageItemDone moves on just when the stage's list is empty.
        list.clear();
        StageItemDone({});
        return;
    }
    if (list.empty()) {
        StageItemDone({});
        return;
    }
    if (RunBatch(list) > 0) return;
    // Nothing was started, so no callback will come: the names tried were cached or refused. The
    // stage calls itself again after the delay to take the next names, by a method name that has
    // to be registered at the top.
    if (!list.empty()) Invoke(method, kRetryDelay);
    else StageItemDone({});
}

// Looks at the first kBatchSize names. Started ones stay in the list until their callback, while
// cached and refused ones leave it here. The result counts the started ones, and 0 tells the
// caller that no callback will follow.
int CResourcePreloader::RunBatch(std::vector<std::string>& list) {
    scratch_.clear();
    int started = 0;
    for (std::size_t i = 0; i < static_cast<std::size_t>(kBatchSize) && i < list.size(); ++i) {
        const std::string& name = list[i];
        if (AppGlobals::IsBundleCached(name)) {
            if (!Has(scratch_, name)) scratch_.push_back(name);
        } else if (AppGlobals::RequestBundle(name, kKindObjects, true, kParamPreload, true)) {
            requested_.push_back(name);
            ++started;
        } else {
            // A refused request never completes: it leaves the list as if finished.
            CScreenLogger::LogWarning(fmt::format("preload of {} refused; skipped", name));
            if (!Has(scratch_, name)) scratch_.push_back(name);
        }
    }
    // Removed after the loop, since erasing inside it would shift the names still to be read by
    // index.
    for (const std::string& name : scratch_) RemoveName(list, name);
    scratch_.clear();
    return started;
}

void CResourcePreloader::StageItemDone(std::string_view name) {
    std::vector<std::string>* list = StageList();
    if (!list) return;
    // The empty name passed by callers with nothing to remove normally matches no entry, so the
    // call then just checks whether the stage is over.
    RemoveName(*list, name);
    if (list->empty()) Run();
}

// Waits for the whole batch before starting the next. Take the list a, b, c with a and b
// requested: a's end leaves b and c, and b's end leaves c and starts a batch with it. When c ends,
// the list has one name, so StageItemDone empties it and calls Run.
void CResourcePreloader::OnItemFinished(std::string_view name) {
    scratch_.clear();
    RemoveName(requested_, name);
    std::vector<std::string>* list = StageList();
    if (!list) return;
    if (!requested_.empty()) {
        RemoveName(*list, name);
        return;
    }
    if (list->size() < 2) {
        StageItemDone(name);
        return;
    }
    // A name missing from the list costs the first entry instead, so the list gets shorter with
    // each finished batch.
    if (!RemoveName(*list, name)) list->erase(list->begin());
    if (RunBatch(*list) > 0) return;
    if (!list->empty()) Invoke(state_ == kStageA ? kStageAMethod : kStageBMethod, kRetryDelay);
    else StageItemDone({});
}

void CResourcePreloader::OnBundleLoaded(std::string_view name) {
    // Unloaded before the next batch can start, so preloaded bundles do not pile up in the cache.
    if (CBundleCache* cache = CBundleCache::Get()) cache->UnloadBundle(name);
    OnItemFinished(name);
}

// A failure counts as finished, or requested_ would never run empty and the stage would wait for
// good.
void CResourcePreloader::OnBundleFailed(std::string_view name) {
    CScreenLogger::LogWarning(fmt::format("preload of {} failed; going on", name));
    OnItemFinished(name);
}

// The result tells the caller whether the name was the table bundle; other names leave the chain
// untouched.
bool CResourcePreloader::OnTableBundleLoaded(std::string_view name) {
    if (name != kTableBundleName) return false;
    Run();
    return true;
}

void CResourcePreloader::OnTableBundleFailed(std::string_view name) {
    // The table bundle that could not be had stops preloading with the retry
    // display, whose retry begins again.
    if (name != kTableBundleName) return;
    if (CDownloadManager* manager = CDownloadManager::Get()) manager->CancelRequest(kTableBundleName);
    running_ = false;
    ShowDisplay(EDisplay::Retry);
}

// Measures the second list alone: 10 names with 4 left give (10 - 4) / 10 = 0.6. An empty list
// gives 0, both before it is read and after its last name has gone.
float CResourcePreloader::GetProgress() const {
    if (listB_.empty() || total_ <= 0) return 0.0f;
    return static_cast<float>(total_ - static_cast<int>(listB_.size())) / static_cast<float>(total_);
}

std::string CResourcePreloader::NextTip() {
    if (tips_.size() < 2) return {};
    // The index turns back to 1 before the last tip, which LastTip shows. With four tips, index 3
    // becomes 1, so the tips at 1 and 2 take turns.
    if (tipIndex_ > static_cast<int>(tips_.size()) - 2) tipIndex_ = 1;
    const std::vector<std::string_view> parts = Split(tips_[static_cast<std::size_t>(tipIndex_)], ';');
    SetTitle(parts[0]);
    ++tipIndex_;
    return std::string(parts.size() > 1 ? parts[1] : std::string_view{});
}

std::string CResourcePreloader::LastTip() {
    if (tips_.empty()) return {};
    const std::vector<std::string_view> parts = Split(tips_.back(), ';');
    SetTitle(parts[0]);
    return std::string(parts.size() > 1 ? parts[1] : std::string_view{});
}

std::string CResourcePreloader::NextLine() {
    if (lines_.empty()) return {};
    // One line: it is the answer every time (index 1 would be past the list).
    if (lines_.size() == 1) return lines_[0];
    // Wraps to 1, not 0, so the first line is left out of later rounds: three lines go on as 1, 2,
    // 1, 2.
    if (lineIndex_ >= static_cast<int>(lines_.size())) lineIndex_ = 1;
    return lines_[static_cast<std::size_t>(lineIndex_++)];
}

void CResourcePreloader::Close() {
    ShowDisplay(EDisplay::Hidden);
    // Shows the panel that Begin hid.
    if (CSceneFlow* flow = CSceneFlow::Get())
        if (CPanelController* panel = flow->GetPanelController()) panel->gameObject()->SetActive(true);
    closed_ = true;
}

void CResourcePreloader::ClearLabelFor(std::string_view name) {
    CLoadingProgressView* view = view_.get();
    // Clears the text just while the view still shows this name, so a late call does not wipe a
    // newer title's text.
    if (view && view->GetVoiceName() == name) view->ClearStoryText();
}

void CResourcePreloader::ParseTips(const std::optional<std::string>& text) {
    // No text keeps the tips already read, such as the built-in ones, while an empty text clears
    // them.
    if (!text) return;
    tips_.clear();
    ForEachLine(*text, kMaxLines, kCommentMarker, [&](std::string_view line) {
        // Lines without a ';' are dropped, so a kept tip has both a title and a text for NextTip
        // and LastTip to split.
        if (Split(line, ';').size() >= 2 && !Has(tips_, line)) tips_.emplace_back(line);
    });
}

void CResourcePreloader::ParseLines(const std::optional<std::string>& text) {
    if (!text) return;
    lines_.clear();
    ForEachLine(*text, kMaxLines, kCommentMarker, [&](std::string_view line) {
        if (!Has(lines_, line)) lines_.emplace_back(line);
    });
}

void CResourcePreloader::ParseBundleList(const std::optional<std::string>& text) {
    if (!text) return;
    // The list is not cleared first, unlike the tips and lines, so names from an earlier read stay
    // and are reported as repeats.
    ForEachLine(*text, kMaxLines, kCommentMarker, [&](std::string_view line) {
        const std::vector<std::string_view> parts = Split(line, ',');
        if (parts.size() < 2) return;
        const std::string_view typeText = CStringUtil::Trim(parts[0]);
        int type = 0;
        // The type just picks the wording of the repeat warning, so an unreadable one becomes 0
        // and the name is still used.
        if (std::from_chars(typeText.data(), typeText.data() + typeText.size(), type).ec != std::errc()) type = 0;
        const std::string_view name = CStringUtil::Trim(parts[1]);
        if (Has(listB_, name)) {
            CScreenLogger::LogWarning(std::string(DuplicateText(type)) + std::string(name));
            return;
        }
        listB_.emplace_back(name);
    });
    // Taken from the list after repeats were dropped, so GetProgress counts each name once.
    total_ = static_cast<int>(listB_.size());
}
