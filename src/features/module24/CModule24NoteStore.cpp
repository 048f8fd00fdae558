/*
 * Keeps its own copies of open module 40 entries and finds their detail text again by id and label
 * together. Each method that uses the list checks for it first, because ClearAndDrop leaves none
 * behind.
 */
#include "features/module24/CModule24NoteStore.h"

#include <algorithm>

namespace {

bool SameNote(const CModule40Entry& entry, std::int32_t id, std::string_view label) {
    return entry.GetId() == id && entry.GetLabel() == label;
}

}  // namespace

void CModule24NoteStore::Clear() {
    if (!notes_) return;
    for (auto& note : *notes_) note.reset();
    notes_->clear();
}

void CModule24NoteStore::ClearAndDrop() {
    Clear();
    notes_.reset();
}

void CModule24NoteStore::AddOrReplace(const CModule40Entry* entry) {
    // An entry in another state is ignored, so a record already held for the same id and label
    // stays as it was.
    if (!notes_ || !entry || entry->GetState() != 0) return;
    auto old = std::find_if(notes_->begin(), notes_->end(), [&](const auto& note) {
        return note && SameNote(*note, entry->GetId(), entry->GetLabel());
    });
    if (old != notes_->end()) notes_->erase(old);
    notes_->push_back(std::make_unique<CModule40Entry>(*entry));
}

std::string CModule24NoteStore::GetText(std::int32_t id, std::string_view label) const {
    if (!notes_ || notes_->empty() || label.empty()) return {};
    for (const auto& note : *notes_)
        if (note && SameNote(*note, id, label)) return note->GetDetail();
    return {};
}
