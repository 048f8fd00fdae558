#pragma once
// Previews one row of design table 33: makes the row's prefab (its bundle
// downloaded first when needed), hides the prefab's numbered parts 1 to the
// row's part count, and offers a button to the row's detail window and one
// that closes the preview. The hub holds it on a child object.

#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/objects/Object.h"
#include "ui/CWindowBase.h"

class CDataTable33Row;
class CImageButton;

class CTable33PreviewWindow : public CWindowBase {
    ENGINE_COMPONENT(CTable33PreviewWindow, CWindowBase)
public:
    // The bundle completion code of the main controller's dispatcher.
    static constexpr std::int32_t kBundleCode = 32;
    static constexpr std::int32_t kWaitMode = 4;
    static constexpr std::string_view kDetailsButton = "DetailsButton";
    static constexpr std::string_view kCloseButton = "CloseButton";
    static constexpr std::string_view kPartPrefix = "Part";
    static constexpr float kPreviewX = 200.0f;
    static constexpr float kPreviewY = -95.0f;
    static constexpr float kPreviewZ = -2.0f;

    bool SetKey(std::int32_t key);
    bool SetKey(std::uint8_t key) { return SetKey(static_cast<std::int32_t>(key)); }
    void OpenForKey(std::int32_t key);
    void Open();
    void Show() override;
    void Close() override;
    void Init() override;
    void OnBundleLoaded(std::string_view name);
    void OnDetails();
    void OnClose();

    // The row on show, looked up by its key; none without one.
    const CDataTable33Row* GetRow() const;
    engine::GameObject* GetPreview() const { return preview_.get(); }

private:
    void Build();
    static bool IsHeldByModule19(std::string_view name);
    static void Unload(std::string_view name);

    engine::Ref<engine::GameObject> preview_;
    std::optional<std::uint8_t> key_;
};
