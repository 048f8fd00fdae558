/*
 * Records shown event ids and removed texts in call order, duplicates included, and enters itself
 * in the manager hub when both share one object.
 */
#include "widgets/CModelViewer.h"

#include "core/AppGlobals.h"
#include "core/CManagerHub.h"
#include "engine/objects/GameObject.h"
#include "events/TEventContent.h"

ENGINE_REGISTER(CModelViewer);

void CModelViewer::Awake() {
    if (CManagerHub* hub = AppGlobals::GetHub(); hub && hub->gameObject() == gameObject())
        hub->SetSlot(CManagerHub::ESlot::ModelViewer, this);
}

void CModelViewer::ShowModel(const TEventContent& record) { shown_.push_back(record.Id); }

void CModelViewer::RemoveModel(std::string_view text) { removed_.emplace_back(text); }
