/*
 * Holds waiting requests in arrival order, with one entry per name. Marking an entry as started
 * leaves it in place, and DropStarted later removes the marked ones together, so indexes stay put
 * in between. The pointers that EntryAt and Find give point into the vector and are good until the
 * next Enqueue or DropStarted.
 */
#include "assets/CDownloadQueue.h"

ENGINE_REGISTER(CDownloadQueue);

CQueuedDownload::CQueuedDownload(std::string_view name, std::int32_t kind, bool addSuffix, std::int32_t param,
                                 bool useVersion, bool nameIsUrl)
    : params_{std::string(name), kind, param, kind == 2 ? false : useVersion, addSuffix, nameIsUrl} {}

int CDownloadQueue::IndexOf(std::string_view name) const {
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].GetName() == name) return static_cast<int>(i);
    return -1;
}

CQueuedDownload* CDownloadQueue::EntryAt(int index) {
    if (index < 0 || index >= Count()) return nullptr;
    return &entries_[static_cast<std::size_t>(index)];
}

CQueuedDownload* CDownloadQueue::Find(std::string_view name) { return EntryAt(IndexOf(name)); }

int CDownloadQueue::Enqueue(std::string_view name, std::int32_t kind, bool addSuffix, std::int32_t param,
                            bool useVersion, bool nameIsUrl) {
    // A name already queued keeps its first parameters; the kind, param and flags of the repeated
    // call are ignored.
    if (int index = IndexOf(name); index >= 0) return index;
    entries_.emplace_back(name, kind, addSuffix, param, useVersion, nameIsUrl);
    return Count() - 1;
}

void CDownloadQueue::MarkStarted(std::string_view name) {
    if (CQueuedDownload* entry = Find(name)) entry->SetStarted(true);
}

void CDownloadQueue::DropStarted() {
    // Runs from the back, so an erase shifts just the entries already looked at.
    for (std::size_t i = entries_.size(); i-- > 0;)
        if (entries_[i].IsStarted()) entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
}
