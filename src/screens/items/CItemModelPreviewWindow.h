#pragma once
// A two-page window reached by its class name only: the first page leads to
// the second, which shows the model of item 20001 with the item's text and
// the number 100; its go button closes every window and runs the event of
// design table 07's row 10013 for the local player.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ui/CWindowBase.h"

class CImageButton;
class CPrefabSpawnEntry;
class UILabel;
class UIPanel;
class UISlider;

class CItemModelPreviewWindow : public CWindowBase {
    ENGINE_COMPONENT(CItemModelPreviewWindow, CWindowBase)
public:
    enum EPage : std::int32_t { kFirstPage = 1, kItemPage = 2 };

    static constexpr std::string_view kCloseButton = "CloseButton";
    static constexpr std::string_view kFirstPagePath = "FirstPage";
    static constexpr std::string_view kContentChild = "Content";
    static constexpr std::string_view kContentObject = "Body";
    static constexpr std::string_view kNextButton = "NextButton";
    static constexpr std::string_view kItemPagePath = "ItemPage";
    static constexpr std::string_view kBackButton = "BackButton";
    static constexpr std::string_view kGoButton = "GoButton";
    static constexpr std::array<std::string_view, 5> kLabels = {"Label1", "Label2", "Label3", "ItemText", "Count"};
    static constexpr std::string_view kSlider = "Slider";
    static constexpr std::string_view kNextMethod = "OpenItemPage";
    static constexpr std::string_view kPlaceholder = "none";
    static constexpr std::string_view kDefaultPrefab = "model_0";
    static constexpr std::string_view kDefaultPath = "Model";
    static constexpr std::int32_t kShownItem = 20001;
    static constexpr std::int32_t kShownCount = 100;
    static constexpr std::int32_t kEventRow = 10013;
    static constexpr float kSpawnZ = -15.0f;
    static constexpr float kPlacedZ = -12.0f;

    CItemModelPreviewWindow();
    CItemModelPreviewWindow(const CItemModelPreviewWindow& other);

    void Init() override;
    void Show() override;
    void Close() override;
    void BindParts();
    void SetPage(std::int32_t page);
    void ReleaseModel();
    void ShowItemModel(std::int32_t itemId);
    void OpenItemPage(std::int32_t ignored);
    void OpenFirstPage();
    void RunUnlockEvent();

    std::int32_t GetPage() const noexcept { return page_; }
    void SetPageField(std::int32_t page) noexcept { page_ = page; }
    const std::string& GetModelName() const noexcept { return modelName_; }
    bool IsModelPlaced() const noexcept { return modelPlaced_; }
    // The spawner's entry of the shown model; none while no model is shown.
    CPrefabSpawnEntry* GetModelEntry() const;
    UILabel* GetLabel(std::size_t i) const { return i < labels_.size() ? labels_[i].get() : nullptr; }

protected:
    // Places a freshly loaded model once.
    void Update() override { PlaceModel(); }

private:
    void PlaceModel();

    std::int32_t page_ = kFirstPage;
    engine::Ref<CImageButton> closeButton_;
    engine::Ref<CImageButton> backButton_;
    engine::Ref<CImageButton> goButton_;
    std::array<engine::Ref<UILabel>, 5> labels_;
    engine::Ref<UISlider> slider_;
    // The spawner owns the model's entry; the window keeps its name and path.
    bool hasModel_ = false;
    std::string modelEntryName_;
    std::string modelEntryPath_;
    engine::Ref<engine::GameObject> nextButton_;
    std::vector<engine::Ref<engine::GameObject>> objectsA_;
    std::vector<engine::Ref<engine::GameObject>> objectsB_;
    engine::Ref<engine::GameObject> firstPageContent_;
    engine::Ref<UIPanel> firstPagePanel2_;
    engine::Ref<UIPanel> firstPagePanel_;
    engine::Ref<UIPanel> itemPagePanel_;
    std::string modelName_;
    bool modelPlaced_ = false;
};
