#pragma once
// Owns every design-table loader and the text sources they read from: builds
// the load list of forty-three loaders at wake-up, loads the flagged ones in
// list order when the table bundle arrives (or at once with local tables),
// answers the server's reload order and hands out the loaders.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/CCallRows.h"
#include "engine/objects/Errors.h"
#include "engine/objects/MonoBehaviour.h"

class CBundleTextStore;
class CClickSoundTable;
class CDataTable01;
class CDataTable04;
class CDataTable06;
class CDataTable07;
class CDataTable09;
class CDataTable14;
class CDataTable16;
class CDataTable17;
class CDataTable18;
class CDataTable19;
class CDataTable21;
class CDataTable22;
class CDataTable30;
class CDataTable31;
class CDataTable33;
class CDataTable34;
class CDataTable40;
class CDataTable42;
class CDataTable43;
class CDataTable02;
class CDataTable03;
class CDataTable05;
class CDataTable08;
class CDataTable10;
class CDataTable11;
class CDataTable12;
class CDataTable13;
class CDataTable20;
class CDataTable29;
class CDataTable35;
class CDataTable36;
class CDataTable37;
class CDataTable38;
class CDataTable39;
class CDisabledFeatureList;
class CItemTable;
class CModelCodeTable;
class CRawTextTable;
class CTextAssetStore;
class CTextLineTable;
class CTextTable;
class CWordFilterTable;

class CTableRegistry : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CTableRegistry, engine::MonoBehaviour)
public:
    static constexpr int kLoaderCount = 43;
    static constexpr int kItemTablePosition = 15;
    static constexpr int kDisabledFeaturesAfter = 18;
    static constexpr int kWordFilterPosition = 24;
    static constexpr int kTextTablePosition = 41;
    static constexpr std::array<int, 3> kRawTextPositions{26, 27, 28};
    static constexpr std::array<std::string_view, 3> kRawTextNames{"event_table_a", "event_table_b",
                                                                    "event_table_c"};
    // The reload order's kind that means the text-line table.
    static constexpr std::uint8_t kReloadTextLines = 27;
    // Module and command of the reload order.
    static constexpr std::uint8_t kReloadModule = 30;
    static constexpr std::uint8_t kReloadCommand = 1;
    // Localized text shown when the table bundle cannot be had.
    static constexpr std::int32_t kBundleFailedTextId = 500006;
    static constexpr std::string_view kMissingTextBefore = "Table text ";
    static constexpr std::string_view kMissingTextAfter = " is in no source";

    // One place of the load list: the loader class added there by name. A
    // class that is not built into this client leaves its place empty.
    struct TLoadListEntry {
        int position;
        std::string_view className;
    };
    static std::span<const TLoadListEntry> LoadList();

    CTableRegistry();
    ~CTableRegistry() override;

    // The main controller's registry; none without the main controller or
    // before the registry woke.
    static CTableRegistry* Get();
    // Get, or NullReferenceError: the loads' guards report it.
    static CTableRegistry& Require();

    // Loads every flagged loader (and every raw text table) in list order;
    // one loader's failure is logged and the pass goes on.
    void LoadAll();
    // Mode 1: every loader's flag = value; any other mode: the first loader
    // of that name (an empty name does nothing). Then the table bundle is
    // refreshed when mode is 1 or a loader matched.
    void SetLoadFlag(int mode, std::string_view name, bool value);
    // The finish rows (the event engine re-reads its two event tables from
    // the raw text tables), then the tables count as loaded.
    void FinishLoading();
    static CCallRows<void()>& FinishRows();
    // The text for a table name: the bundle text store first, then the raw
    // text tables; none when no source holds it; the empty text after a
    // logged failure.
    std::optional<std::string> FetchTableText(std::string_view name);
    // The same text seen where it is kept, without a copy: `text` stays valid
    // while the view is held (it keeps the bundle's text asset) and the
    // registry's raw tables are not reloaded.
    struct TTextView {
        std::string_view text;
        std::shared_ptr<const void> keep;
    };
    std::optional<TTextView> FetchTableView(std::string_view name);
    std::optional<std::string> FindRawText(std::string_view name) const;

    bool RequestTableBundle();
    bool RequestTableBundleAgain();
    bool RefreshTableBundle();
    void OnTableBundleFailed();
    // Module 30, command 1: kind 27 re-requests the text lines; any other
    // kind flags every loader and arms the reload check. A message cut short
    // throws IndexOutOfRangeError before anything changes.
    void HandleReloadMessage(std::string_view message);
    bool IsReloadPending() const noexcept { return reloadPending_; }

    // The load list: element 0 is empty, 1 to 43 the loaders (none where the
    // class is not built).
    std::size_t LoadListSize() const noexcept { return loaders_.size(); }
    engine::Component* GetLoaderAt(int position) const;
    void SetLoaderAt(int position, engine::Component* loader);
    template <class T>
    T* GetLoader(int position) const {
        return dynamic_cast<T*>(GetLoaderAt(position));
    }
    // The loader at a place of the main controller's registry; none without one.
    template <class T>
    static T* GetTableAt(int position) {
        CTableRegistry* registry = Get();
        return registry ? registry->GetLoader<T>(position) : nullptr;
    }

    CItemTable* ItemTable() const;
    CWordFilterTable* WordFilterTable() const;
    CTextTable* TextTable() const;
    CRawTextTable* RawTextTable(int which) const;
    engine::Component* LevelLimits() const { return levelLimits_.get(); }

    CBundleTextStore* BundleTextStore() const { return bundleTextStore_.get(); }
    CDisabledFeatureList* DisabledFeatures() const { return disabledFeatures_.get(); }
    // Added to the registry's object again when missing.
    CTextLineTable* GetTextLineTable();
    CTextAssetStore* GetTextAssetStore();
    // The click sound table beside the load list: added when missing, and
    // read at once when it comes after the tables were loaded.
    CClickSoundTable* GetClickSoundTable();
    // The unit models' code table beside the load list, in the same way.
    CModelCodeTable* GetModelCodeTable();
    bool GetTablesLoaded() const noexcept { return tablesLoaded_; }
    void SetTablesLoaded(bool value) noexcept { tablesLoaded_ = value; }

    static CItemTable* GetItemTable();
    static CDisabledFeatureList* GetDisabledFeatures();
    static engine::Component* GetExtraTable();
    // The design tables of the load list, each defined beside its loader;
    // none without the main controller's registry.
    static CDataTable01* GetTable01();
    static CDataTable04* GetTable04();
    static CDataTable06* GetTable06();
    static CDataTable07* GetTable07();
    static CDataTable09* GetTable09();
    static CDataTable14* GetTable14();
    static CDataTable16* GetTable16();
    static CDataTable17* GetTable17();
    static CDataTable18* GetTable18();
    static CDataTable19* GetTable19();
    static CDataTable21* GetTable21();
    static CDataTable22* GetTable22();
    static CDataTable30* GetTable30();
    static CDataTable31* GetTable31();
    static CDataTable33* GetTable33();
    static CDataTable34* GetTable34();
    static CDataTable40* GetTable40();
    static CDataTable42* GetTable42();
    static CDataTable43* GetTable43();
    static CDataTable02* GetTable02();
    static CDataTable03* GetTable03();
    static CDataTable05* GetTable05();
    static CDataTable08* GetTable08();
    static CDataTable10* GetTable10();
    static CDataTable11* GetTable11();
    static CDataTable12* GetTable12();
    static CDataTable13* GetTable13();
    static CDataTable20* GetTable20();
    static CDataTable29* GetTable29();
    static CDataTable35* GetTable35();
    static CDataTable36* GetTable36();
    static CDataTable37* GetTable37();
    static CDataTable38* GetTable38();
    static CDataTable39* GetTable39();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    // The raw text table's text of that name, kept by its loader; null when
    // none holds a text.
    const std::string* FindRawTextOf(std::string_view name) const;
    // One of the load list's tables.
    bool IsListed(const engine::Component* table) const;
    void RunReloadCheck();

    engine::Ref<CBundleTextStore> bundleTextStore_;
    engine::Ref<CTextLineTable> textLineTable_;
    engine::Ref<CTextAssetStore> textAssetStore_;
    std::vector<engine::Ref<engine::Component>> loaders_;
    bool tablesLoaded_ = false;
    bool reloadPending_ = false;
    std::unique_ptr<CDisabledFeatureList> disabledFeatures_;
    engine::Ref<engine::Component> levelLimits_;
};
