#pragma once
// Table texts delivered as the table bundle download would deliver them: a
// bundle of text assets written to a folder, read back and handed to the
// registry's bundle texts.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "assets/CBundleTextStore.h"
#include "data/CTableRegistry.h"
#include "engine/bundles/BundleWriter.h"
#include "support/PumpRequests.h"

namespace testing_support {

// `texts` maps asset names to their texts; the first is the bundle's main asset.
inline void DeliverTableBundle(CTableRegistry* registry, const std::filesystem::path& dir,
                               const std::string& name,
                               const std::map<std::string, std::string>& texts) {
    ASSERT_NE(registry, nullptr);
    ASSERT_FALSE(texts.empty());
    engine::BundleWriter writer;
    for (const auto& [asset, text] : texts) writer.Add(asset, "TextAsset", text);
    writer.SetMain(texts.begin()->first);
    auto request = LoadedBundle(writer, dir / (name + ".bundle"));
    ASSERT_NE(request, nullptr) << name;
    registry->BundleTextStore()->OnBundleLoaded(name, CBundleTextBase::kKindBundleText,
                                                CBundleTextStore::kStateDone, request);
}

}  // namespace testing_support
