#include "engine/io/TextAsset.h"

#include <memory>

#include "engine/bundles/AssetBundle.h"
#include "engine/bundles/AssetReaders.h"

namespace engine {

namespace {

// Text and raw binary files are both text assets, as in the engine.
const bool registered = [] {
    AssetReaders::Register(TextAsset::kTypeName, [](AssetSource& source) -> std::shared_ptr<Object> {
        return std::make_shared<TextAsset>(std::string(source.name), std::move(source.bytes));
    });
    for (const char* extension : {".txt", ".json", ".bytes"})
        AssetReaders::RegisterExtension(extension, TextAsset::kTypeName);
    return true;
}();

}  // namespace

TextAsset::~TextAsset() { AssetBundle::KeepEntryStorage(std::move(bytes_)); }

}  // namespace engine
