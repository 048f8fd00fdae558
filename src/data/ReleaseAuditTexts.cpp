// The texts the release audit compares: the text asset store's backup
// bundle address and a random line of the text-line table.

#include "core/CReleaseAudit.h"
#include "data/CTableRegistry.h"
#include "data/CTextAssetStore.h"
#include "data/CTextLineTable.h"
#include "core/AppGlobals.h"
#include "core/CMainController.h"

namespace {

CTableRegistry* AuditRegistry() {
    CMainController* mc = AppGlobals::GetMainController();
    return mc ? mc->GetTableRegistry() : nullptr;
}

std::string AuditAssetText() {
    CTableRegistry* registry = AuditRegistry();
    CTextAssetStore* store = registry ? registry->GetTextAssetStore() : nullptr;
    if (!store) return {};
    return store->GetText(CTextAssetStore::EKind::BackupBundleBase).value_or(std::string());
}

std::string AuditRandomLine() {
    CTableRegistry* registry = AuditRegistry();
    CTextLineTable* lines = registry ? registry->GetTextLineTable() : nullptr;
    return lines ? lines->GetRandomText() : std::string();
}

[[maybe_unused]] const bool kAuditTextSources = CReleaseAudit::SetTextSources({&AuditAssetText, &AuditRandomLine});

}  // namespace
