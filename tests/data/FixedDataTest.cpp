// The small holders beside the design tables: setting texts, fixed
// limits, badges and the named-object source.

#include <gtest/gtest.h>

#include "DataFixture.h"
#include "data/CBadgeBase.h"
#include "data/CFixedLimits.h"
#include "data/CNamedObjectSource.h"
#include "data/CTextAssetStore.h"
#include "engine/io/TextAsset.h"

namespace {

// Checks small data holders through their public calls: the setting texts parsed from a downloaded
// asset, the inclusive range limits, a badge's defaults and a named-object source that finds
// nothing. The registry supplies the text store, while the badge and the source are components on
// fresh game objects.
class FixedDataTest : public DataFixture {};

using EKind = CTextAssetStore::EKind;

TEST_F(FixedDataTest, SettingTexts) {
    CTableRegistry* registry = MakeRegistry();
    CTextAssetStore* store = registry->GetTextAssetStore();
    std::string text = "# downloaded\n  bundlebase=  http://a/ \nBundleBase =not a key\nNone=zero\n=empty key\nUnknown=x\nSERVICETEXT=1\n"
                       "ServiceText=2\n";
    // Eight lines come before these, so each value names its own line number: i = 91 gives
    // line100, the last one read.
    for (int i = 0; i < 150; ++i) text += "BackupBundleBase=line" + std::to_string(i + 9) + "\n";
    engine::TextAsset asset("settings", text);
    EXPECT_TRUE(store->OnBundleLoaded(&asset));
    EXPECT_EQ(store->GetState(), 2);
    EXPECT_EQ(store->GetText(EKind::BundleBase).value_or(""), "http://a/");
    EXPECT_EQ(store->GetText(EKind::ServiceText).value_or(""), "2");
    EXPECT_EQ(store->GetText(EKind::BackupBundleBase).value_or(""), "line100");  // lines 1 to 100 only
    EXPECT_FALSE(store->GetText(EKind::None).has_value());
    // Set only after the downloaded texts are checked, because it changes what GetText answers
    // without another load.
    mainController->flagD = 1;  // local tables: the built-in texts answer
    EXPECT_EQ(store->GetText(EKind::BundleBase).value_or(""), "http://127.0.0.1:8080/bundles/");
    EXPECT_TRUE(store->LoadBuiltIn());
}

TEST_F(FixedDataTest, FixedLimitsBadgeAndNamedObjects) {
    const std::pair<std::int32_t, bool> upTo18[] = {{0, true}, {1, true}, {18, true}, {19, false}, {-1, false}};
    for (auto [v, ok] : upTo18) EXPECT_EQ(CFixedLimits::IsUpTo18(v), ok) << v;
    EXPECT_TRUE(CFixedLimits::IsUpTo20(20));
    EXPECT_FALSE(CFixedLimits::IsUpTo20(21));
    EXPECT_EQ(CFixedLimits::OriginX, 256);
    EXPECT_EQ(CFixedLimits::OriginY, 192);

    auto* badge = engine::GameObject::Create("Badge")->AddComponent<CBadgeBase>();
    EXPECT_TRUE(badge->textA.empty());
    EXPECT_TRUE(badge->textB.empty());
    EXPECT_FALSE(badge->Refresh());
    // Hiding the badge deactivates its whole game object.
    badge->SetVisible(false);
    EXPECT_FALSE(badge->gameObject()->activeSelf());

    auto* source = engine::GameObject::Create("Names")->AddComponent<CNamedObjectSource>();
    EXPECT_EQ(source->FindObject("Main"), nullptr);
    source->Init();
    // A repeated Init must be harmless.
    source->Init();
    EXPECT_TRUE(source->IsInitialized());
    EXPECT_EQ(source->FindObject("Main"), nullptr);
}

}  // namespace
