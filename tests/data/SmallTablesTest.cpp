// The small holders beside the design tables: setting texts, disabled
// features, fixed limits, badges and the named-object source.

#include <gtest/gtest.h>

#include "DataFixture.h"
#include "data/CBadgeBase.h"
#include "data/CDisabledFeatureList.h"
#include "data/CFixedLimits.h"
#include "data/CNamedObjectSource.h"
#include "data/CTextAssetStore.h"
#include "engine/io/TextAsset.h"
#include "net/CPacketCodec.h"

namespace {

// Exercises the small holders that need little or no loading: the setting text parser, the list of
// disabled features, the fixed limits, the badge base and the named-object source. Texts and
// messages are built in the tests, so each accepted or refused line, id or count can be traced.
// Parts that show or read built-in texts need MakeRegistry first, while the feature list can stand
// alone.
class SmallTablesTest : public DataFixture {};

using EKind = CTextAssetStore::EKind;

TEST_F(SmallTablesTest, SettingTexts) {
    CTableRegistry* registry = MakeRegistry();
    CTextAssetStore* store = registry->GetTextAssetStore();
    // Keys match in any letter case, and spaces before the key and around the value are dropped,
    // but a space between key and equals sign spoils the key. When a key is repeated, the later
    // line wins, so ServiceText ends as 2.
    std::string text = "# downloaded\n  bundlebase=  http://a/ \nBundleBase =not a key\nNone=zero\n=empty key\nUnknown=x\nSERVICETEXT=1\n"
                       "ServiceText=2\n";
    // Eight lines come before these, so i + 9 is each line's own number and the value names the
    // last line that was read.
    for (int i = 0; i < 150; ++i) text += "BackupBundleBase=line" + std::to_string(i + 9) + "\n";
    engine::TextAsset asset("settings", text);
    EXPECT_TRUE(store->OnBundleLoaded(&asset));
    EXPECT_EQ(store->GetState(), 2);
    EXPECT_EQ(store->GetText(EKind::BundleBase).value_or(""), "http://a/");
    EXPECT_EQ(store->GetText(EKind::ServiceText).value_or(""), "2");
    EXPECT_EQ(store->GetText(EKind::BackupBundleBase).value_or(""), "line100");  // lines 1 to 100 only
    EXPECT_FALSE(store->GetText(EKind::None).has_value());
    mainController->flagD = 1;  // local tables: the built-in texts answer
    EXPECT_EQ(store->GetText(EKind::BundleBase).value_or(""), "http://127.0.0.1:8080/bundles/");
    EXPECT_TRUE(store->LoadBuiltIn());
}

TEST_F(SmallTablesTest, DisabledFeatures) {
    CDisabledFeatureList list;
    auto message = [](std::int32_t count, std::initializer_list<std::uint16_t> ids) {
        std::string m = CPacketCodec::EncodeByte(32) + CPacketCodec::EncodeByte(1) + CPacketCodec::EncodeInt32(count);
        for (std::uint16_t id : ids) m += CPacketCodec::EncodeUInt16(id);
        return m;
    };
    list.HandleMessage(message(3, {7, 7, 9}));
    // The repeated 7 is stored once.
    EXPECT_EQ(list.GetIds(), (std::vector<std::int16_t>{7, 9}));
    EXPECT_TRUE(list.IsAllowed(0));
    EXPECT_TRUE(list.IsAllowed(8));
    // A count beyond the message: the ids that are there stay, no huge allocation.
    list.HandleMessage(message(0x7FFFFFFF, {4, 0}));
    EXPECT_EQ(list.GetIds(), (std::vector<std::int16_t>{4, 0}));
    // Id 0 passes even while it is in the list. The list is consulted for event 48 but not for 47,
    // so the listed 4 is refused only there.
    EXPECT_TRUE(list.IsEventAllowed(48, 0));
    EXPECT_FALSE(list.IsEventAllowed(48, 4));
    EXPECT_TRUE(list.IsEventAllowed(47, 4));
    // A negative count is read as none and empties the list.
    list.HandleMessage(message(-1, {}));
    EXPECT_TRUE(list.GetIds().empty());
}

TEST_F(SmallTablesTest, RefusedFeatureShowsItsNoticeEveryTime) {
    // The notice is one of the built-in texts, so a registry has to exist before the list can show
    // it.
    MakeRegistry();
    CDisabledFeatureList list;
    list.SetIds({12});
    EXPECT_FALSE(list.IsAllowed(12));
    EXPECT_FALSE(list.IsAllowed(12));
    int notices = 0;
    for (const auto& l : Lines()) notices += l == "This feature is not open yet." ? 1 : 0;
    EXPECT_EQ(notices, 2);
}

TEST_F(SmallTablesTest, FixedLimitsBadgeAndNamedObjects) {
    // The upper bound is included and negative values are refused, so the accepted range is 0 to
    // 18.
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
    badge->SetVisible(false);
    EXPECT_FALSE(badge->gameObject()->activeSelf());

    auto* source = engine::GameObject::Create("Names")->AddComponent<CNamedObjectSource>();
    EXPECT_EQ(source->FindObject("Main"), nullptr);
    source->Init();
    // A second Init has to be harmless. Initialising adds no objects by itself, so the lookup
    // still yields null.
    source->Init();
    EXPECT_TRUE(source->IsInitialized());
    EXPECT_EQ(source->FindObject("Main"), nullptr);
}

}  // namespace
