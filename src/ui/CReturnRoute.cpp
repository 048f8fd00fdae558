/*
 * Stores callbacks and their kinds in two parallel vectors: entry i of one belongs to entry i of
 * the other, so both must grow together.
 */
#include "ui/CReturnRoute.h"

#include <utility>

#include "ui/CWindowBase.h"

CReturnRoute::CReturnRoute(CWindowBase* source, CWindowBase* target) : source_(source), target_(target) {}

void CReturnRoute::AddCallback(Callback callback, std::int32_t kind) {
    if (!callback || (kind != kShowKind && kind != kCloseKind)) return;
    callbacks_.push_back(std::move(callback));
    kinds_.push_back(kind);
}

void CReturnRoute::Run(std::int32_t kind) const {
    for (std::size_t i = 0; i < callbacks_.size(); ++i)
        if (kinds_[i] == kind) callbacks_[i]();
}

// Null once the window is destroyed, as the route does not own it.
CWindowBase* CReturnRoute::GetSource() const {
    return source_.get();
}

CWindowBase* CReturnRoute::GetTarget() const {
    return target_.get();
}
