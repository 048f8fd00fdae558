#pragma once
// The main screen's progress news: the hub's progress page window and module
// 19 popup over a shown main window, the module 40 controller whose entries
// they show and the item icon widget they fetch, as its download leaves it.

#include <string>

#include "../../features/FeatureFixture.h"
#include "features/module40/CModule40Controller.h"
#include "screens/main/CMainWindow.h"
#include "services/CCommonUtil.h"
#include "support/ReplyTable.h"
#include "ui/CWindowHost.h"
#include "widgets/CAssetRequestList.h"
#include "widgets/CItemIcon.h"

class ProgressNewsFixture : public FeatureFixture {
protected:
    void SetUp() override {
        FeatureFixture::SetUp();
        LoadTexts({{2600013, "wait "}, {2600014, " min"}});
        engine::GameObject::Create("UI Root")->AddComponent<CWindowHost>();
        module40 = mc->GetModule40Controller();
        ASSERT_NE(module40, nullptr);
        ASSERT_NE(hub->GetMainWindow(), nullptr);
        hub->GetMainWindow()->RequestOpen();
        ASSERT_TRUE(hub->GetMainWindow()->IsShown());
        if (iconWidgetAtStart) CacheIconWidget();
    }

    // The sample content's item icon widget, loaded: the windows' icon objects come from it.
    void CacheIconWidget() {
        CacheBundle(CItemIcon::kWidgetPrefabName, CItemIcon::kRequestKind);
        CAssetRequestList* requests = CAssetRequestList::Find();
        ASSERT_NE(requests, nullptr);
        requests->OnBundleLoaded(CItemIcon::kWidgetPrefabName);
        ASSERT_TRUE(requests->IsPrefabReady());
    }

    // A module 40 entry of that kind (0 claimable, 1 a list entry).
    void AddEntry(std::int32_t kind, std::string first, std::string second, std::int32_t value = 7,
                  std::uint16_t item = 1001) {
        CModule40Entry entry;
        entry.SetValue(value);
        entry.SetEntryId(item);
        entry.SetFirstText(std::move(first));
        entry.SetSecondText(std::move(second));
        entry.SetState(kind);
        module40->AddEntry(entry);
    }
    // Module 40 command 3: slot 1's state and countdown.
    void SlotOne(bool done, std::uint16_t seconds) {
        Deliver(testing_support::ReplyTable::MessageFromFields("40 3 u8:1 bool:" + std::to_string(done ? 1 : 0) +
                                                               " u16:" + std::to_string(seconds)));
    }
    static bool Active(engine::GameObject* root, std::string_view path) {
        const engine::GameObject* go = CCommonUtil::FindChild(root, path);
        return go && go->activeInHierarchy();
    }

    CModule40Controller* module40 = nullptr;
    // False: the icon widget arrives when the test calls CacheIconWidget.
    bool iconWidgetAtStart = true;
};
