#pragma once
// Turns the stored bytes of an asset into an engine object, by the asset's
// type name ("TextAsset", "Prefab", "Texture2D" ...). Bundles and the
// built-in resources both decode through here; each type registers its
// reader once, from a static initialiser beside the type.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class Object;
class AssetBundle;

// What a reader gets: the asset's name, its type name, its bytes, and the
// bundle it comes from (null for the built-in resources), so that a reader
// can look up other assets of the same bundle.
struct AssetSource {
    std::string_view name;
    std::string_view typeName;
    std::string bytes;
    AssetBundle* bundle = nullptr;
};

class AssetReaders {
public:
    using Reader = std::function<std::shared_ptr<Object>(AssetSource&)>;
    using ReportHook = std::function<void(const std::string&)>;

    // A second registration of a type replaces the first.
    static void Register(std::string typeName, Reader reader);
    // The type that files with this extension (".txt", with the dot, any
    // case) hold; the packing tool and the built-in resources decide by it.
    static void RegisterExtension(std::string extension, std::string typeName);

    static bool IsRegistered(std::string_view typeName);
    // The registered type of an extension, or the empty text.
    static std::string TypeForExtension(std::string_view extension);
    // Every registered extension, in registration order.
    static std::vector<std::string> Extensions();
    // The same with each extension's type, kept by the registry (for look-ups
    // that run often and should not copy the list).
    static const std::vector<std::pair<std::string, std::string>>& ExtensionTypes();

    // Decodes through the type's reader. An unknown type is reported through
    // the hook and gives null; a reader's own error goes to the caller.
    static std::shared_ptr<Object> Read(AssetSource& source);

    // Receives the reports of unknown types; an empty hook restores the
    // default, which writes to standard error.
    static void SetReportHook(ReportHook hook);
    static void Report(const std::string& message);
};

}  // namespace engine
