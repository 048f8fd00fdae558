// The shared widgets' rows of the window framework: every image button's UI
// binding, and the asset requests of a window destroyed on close dropped.

#include "engine/objects/GameObject.h"
#include "ui/CImageButton.h"
#include "ui/CWindowBase.h"
#include "widgets/CAssetRequestList.h"
#include "widgets/CUiBinding.h"

namespace {

// Every image button is an event trigger through its binding.
void AddBinding(CImageButton& button) {
    if (!button.GetComponent<CUiBinding>()) button.gameObject()->AddComponent<CUiBinding>();
}

void DropAssetRequests(engine::GameObject& root) {
    if (CAssetRequestList* requests = CAssetRequestList::Find()) requests->RemoveByName(root.name());
}

constexpr int kBindingRow = 10;
constexpr int kAssetRequestsRow = 10;

[[maybe_unused]] const bool kRows[] = {
    CImageButton::WakeRows().Add({kBindingRow, "UI binding", &AddBinding}),
    CWindowBase::ReleaseRows().Add({kAssetRequestsRow, "asset requests", &DropAssetRequests}),
};

}  // namespace
