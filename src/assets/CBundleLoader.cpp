/*
 * Turns a bundle address into a prefab instance in the scene. The address comes from the fixed
 * parts, the on-screen choices or a file path; LoadFromUrl stamps it, StartLoadRoutine passes it
 * on unstamped, and both end in RunLoad, which waits for the download and hands the bundle to
 * InstantiateMain. Bundles and instances are collected in two lists that UnloadAll empties before
 * the next load starts. Awake finds the screen's widgets by name once; a widget that is absent
 * leaves an empty reference, which its users check. Update keeps the address label and the log
 * background current.
 */
#include "assets/CBundleLoader.h"

#include <algorithm>
#include <chrono>
#include <ctime>

#include "core/AppGlobals.h"
#include "engine/bundles/AssetBundle.h"
#include "engine/bundles/Prefab.h"
#include "engine/io/Url.h"
#include "engine/io/WWW.h"
#include "engine/objects/Debug.h"
#include "engine/objects/Errors.h"
#include "engine/platform/Application.h"
#include "toolkit/UICheckbox.h"
#include "toolkit/UILabel.h"
#include "toolkit/UIWidget.h"

// StartLoadRoutine starts LoadRoutine by its string name, so that string and this entry have to
// change together.
ENGINE_REGISTER(CBundleLoader, ENGINE_METHOD(LoadSelected), ENGINE_METHOD(LoadFromFile),
                ENGINE_METHOD(UnloadAll), ENGINE_METHOD(TogglePanel), ENGINE_METHOD(LoadRoutine));

namespace {

using engine::GameObject;

template <class T>
T* ComponentOf(std::string_view objectName) {
    GameObject* go = GameObject::Find(objectName);
    return go ? go->GetComponent<T>() : nullptr;
}

// The text sits on a child of the named object, not on the object itself; null if either is
// absent.
UILabel* ChoiceLabel(std::string_view objectName) {
    GameObject* go = GameObject::Find(objectName);
    engine::Transform* child = go ? go->transform()->Find(CBundleLoader::kChoiceLabelChild) : nullptr;
    return child ? child->gameObject()->GetComponent<UILabel>() : nullptr;
}

// Means "not in the editor". It decides the address source in LoadSelected, the log target in Log
// and the destroy call in UnloadAll.
bool Playing() { return !engine::Application::isEditor(); }

}  // namespace

void CBundleLoader::Awake() {
    if (!AppGlobals::DebugFlag) return;
    BindParent();
    if (GameObject* root = GameObject::Find(kRootName))
        if (engine::Transform* child = root->transform()->Find(kLogLabelChild))
            logLabel = child->gameObject()->GetComponent<UILabel>();
    logBackground = ComponentOf<UIWidget>(kLogBackgroundName);
    urlLabel = ComponentOf<UILabel>(kUrlLabelName);
    spareWidget = ComponentOf<UIWidget>(kSpareName);
    panel = ComponentOf<UIWidget>(kPanelName);
    firstChoiceLabel = ChoiceLabel(kFirstChoiceName);
    secondChoiceLabel = ChoiceLabel(kSecondChoiceName);
    pathPartItems.clear();
    // The order in which the checkboxes are returned becomes the order of the path segments in the
    // selected address.
    if (GameObject* parts = GameObject::Find(kPathPartsName))
        for (UICheckbox* item : parts->GetComponentsInChildren<UICheckbox>(true)) pathPartItems.emplace_back(item);
}

void CBundleLoader::BindParent() {
    GameObject* go = GameObject::Find(kInstanceParentName);
    instanceParent = go ? go->transform() : nullptr;
}

// Warns on the first refusal only; later ones return false silently, so repeated clicks do not
// fill the log.
bool CBundleLoader::Allowed() {
    if (AppGlobals::DebugFlag) return true;
    if (!refusalLogged_) engine::Debug::LogWarning(kNoDebugText);
    refusalLogged_ = true;
    return false;
}

void CBundleLoader::ClearLog() {
    if (logLabel) logLabel->set_text({});
}

// With the default parts the text after the prefix is "linux/bundles/prefabs/ui_main_.bundle"; the
// empty second middle part still gets its separator.
void CBundleLoader::BuildUrl() {
    url.assign(kUrlPrefix);
    for (const std::string& part : pathParts) url.append(part).append(kPathSeparator);
    // Takes off the separator after the last part. This relies on the array having at least one
    // part and on the separator being a single character.
    url.pop_back();
    url.append(kMiddleSeparator).append(middlePart1).append(kMiddleSeparator).append(middlePart2).append(kUrlSuffix);
}

const std::string& CBundleLoader::GetUrl() {
    BuildUrl();
    return url;
}

// Appends instead of assigning, so RefreshView can put its own prefix first and reuse the buffer.
// Line breaks are removed only from the old end onward, leaving the caller's text alone.
void CBundleLoader::AppendSelectedUrl(std::string& out) const {
    const std::size_t start = out.size();
    out.append(kUrlPrefix);
    const std::size_t partsStart = out.size();
    for (const engine::Ref<UICheckbox>& item : pathPartItems) {
        if (!item) continue;
        if (UILabel* label = item->GetComponentInChildren<UILabel>(true)) out.append(label->text());
        out.append(kPathSeparator);
    }
    // Items "a" and "b" give "a/b/", cut to "a/b". Without items nothing was added, and the
    // prefix's own closing slash has to stay.
    if (out.size() > partsStart) out.pop_back();
    out.append(kMiddleSeparator);
    if (firstChoiceLabel) out.append(firstChoiceLabel->text());
    out.append(kMiddleSeparator);
    if (secondChoiceLabel) out.append(secondChoiceLabel->text());
    out.append(kUrlSuffix);
    // A choice's text may span lines; the address never does.
    std::size_t at = start;
    while ((at = out.find(kLineSeparator, at)) != std::string::npos) out.erase(at, kLineSeparator.size());
}

std::string CBundleLoader::BuildSelectedUrl() const {
    std::string out;
    AppendSelectedUrl(out);
    return out;
}

void CBundleLoader::LoadSelected() {
    if (Playing()) {
        LoadFromUrl(BuildSelectedUrl());
    } else {
        BuildUrl();
        LoadFromUrl(url);
    }
}

void CBundleLoader::LoadFromFile() {
    std::string path = filePath;
    // Backslashes become slashes before escaping; afterwards they would already be percent codes
    // and no longer separate folders.
    std::replace(path.begin(), path.end(), '\\', '/');
    LoadFromUrl(std::string(kFilePrefix) + engine::Url::EscapeUriString(path));
}

std::int64_t CBundleLoader::NextStamp() {
    // Ticks count from 0001-01-01; the Unix epoch is this many ticks after it.
    constexpr std::int64_t kEpochTicks = 621355968000000000;
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    const auto sinceEpoch = std::chrono::duration_cast<std::chrono::nanoseconds>(now.time_since_epoch()).count();
    // Nanoseconds divided by 100 give ticks, and the zone offset in seconds is scaled by
    // 10,000,000: one hour east adds 36,000,000,000 ticks.
    std::int64_t ticks = kEpochTicks + sinceEpoch / 100 + static_cast<std::int64_t>(local.tm_gmtoff) * 10000000;
    // Two loads within one tick (or a clock stepped back) still send different addresses.
    ticks = std::max(ticks, lastStamp_ + 1);
    lastStamp_ = ticks;
    return ticks;
}

void CBundleLoader::LoadFromUrl(std::string address) {
    if (!Allowed()) return;
    ClearLog();
    UnloadAll();
    address.append(kStampParameter).append(std::to_string(NextStamp()));
    // Logged after the stamp is added, so the log shows the address that is really requested.
    Log(std::string(kLoadingText) + address);
    // A load still waiting for its download is stopped, or it would later add its instance beside
    // the new one.
    if (loading_) StopCoroutine(loading_);
    loading_ = StartCoroutine(RunLoad(std::move(address), true));
}

// Uses the fixed parts in every environment, adds no stamp and reports to the engine log instead
// of the screen.
void CBundleLoader::StartLoadRoutine() {
    if (!Allowed()) return;
    BuildUrl();
    UnloadAll();
    BuildUrl();
    if (loading_) StopCoroutine(loading_);
    loading_ = StartCoroutine("LoadRoutine", url);
}

engine::Routine CBundleLoader::LoadRoutine(std::string address) { return RunLoad(std::move(address), false); }

void CBundleLoader::Say(std::string_view text, bool toScreen) {
    if (toScreen) Log(text);
    else engine::Debug::Log(text);
}

// No lambda in the routine: its frame would hold a type without linkage.
engine::Routine CBundleLoader::RunLoad(std::string address, bool toScreen) {
    // The routine takes the address by value, so its frame owns the text for as long as the
    // download is awaited.
    auto request = std::make_shared<engine::WWW>(address);
    if (!toScreen) engine::Debug::Log(std::string(kLoadingText) + address);
    co_await request;
    // An error is reported but does not end the routine; the missing bundle below does.
    if (!request->error().empty()) Say(request->error(), toScreen);
    Say(kDoneText, toScreen);
    std::shared_ptr<engine::AssetBundle> bundle = request->assetBundle();
    if (!bundle) {
        Say(kFailedText, toScreen);
        co_return;
    }
    InstantiateMain(bundle);
    Say(kLoadedText, toScreen);
}

void CBundleLoader::InstantiateMain(const std::shared_ptr<engine::AssetBundle>& bundle) {
    auto prefab = std::dynamic_pointer_cast<engine::Prefab>(bundle->mainAsset());
    if (!prefab) {
        // Kept so that the next load frees it.
        loadedBundles.push_back(bundle);
        throw engine::InvalidOperationError("the bundle's main asset is not a game object");
    }
    // The previous instance is only hidden; it stays in the list until UnloadAll destroys it.
    if (lastInstance) lastInstance->SetActive(false);
    // The parent may not have been bound at Awake, or may have been destroyed since, so it is
    // looked up again.
    if (!instanceParent) BindParent();
    GameObject* instance = engine::Object::Instantiate(prefab.get());
    if (!instance) throw engine::InvalidOperationError("the bundle's main prefab could not be instantiated");
    instance->set_name(prefab->name());
    engine::Transform* t = instance->transform();
    // Setting a parent may recompute the local values to keep the world pose. They are saved first
    // and written back, so the prefab's own scale and position apply relative to the new parent.
    const engine::Vector3 scale = t->localScale();
    const engine::Vector3 position = t->localPosition();
    t->SetParent(instanceParent.get());
    t->set_localScale(scale);
    t->set_localPosition(position);
    lastInstance = instance;
    instances.emplace_back(instance);
    loadedBundles.push_back(bundle);
}

void CBundleLoader::UnloadAll() {
    // Unloading with true also destroys the assets loaded from the bundle, so the instances made
    // from them are destroyed right after.
    for (const std::shared_ptr<engine::AssetBundle>& bundle : loadedBundles)
        if (bundle && !bundle->IsDestroyed()) bundle->Unload(true);
    loadedBundles.clear();
    for (const engine::Ref<GameObject>& instance : instances) {
        if (!instance) continue;
        if (Playing()) engine::Object::Destroy(instance.get());
        else engine::Object::DestroyImmediate(instance.get());
    }
    instances.clear();
}

void CBundleLoader::Log(std::string_view message) {
    if (Playing() && logLabel) {
        std::string text = logLabel->text();
        // The separator goes in front of the message, so a cleared log starts with an empty line.
        text.append(kLineSeparator).append(message);
        logLabel->set_text(std::move(text));
    } else {
        engine::Debug::Log(message);
    }
}

void CBundleLoader::Update() {
    // Without the debug flag (set before the loader is added), or without the
    // screen's labels (looked for once, at Awake), there is nothing to show,
    // ever. With them the view follows the choice labels, which other
    // widgets write, and so looks every frame.
    if (!AppGlobals::DebugFlag || (!urlLabel && !(logLabel && logBackground))) {
        SleepUpdate(engine::kWakeNone);
        return;
    }
    RefreshView();
}

void CBundleLoader::RefreshView() {
    if (!AppGlobals::DebugFlag) return;
    if (urlLabel) {
        viewUrl_.assign(kUrlLabelPrefix);
        AppendSelectedUrl(viewUrl_);
        // The text is compared first because this runs every frame; the label is written only on a
        // change.
        if (urlLabel->text() != viewUrl_) urlLabel->set_text(viewUrl_);
    }
    if (!logLabel || !logBackground) return;
    const engine::Vector2 printed = logLabel->relativeSize();
    const auto lines = static_cast<std::int32_t>(printed.y);
    if (lines == lastLineCount) return;
    const float width = static_cast<float>(logLabel->lineWidth());
    // The height is two margins plus one line height for each line after the first: 3 lines give 2
    // * 10 + 30 * 2 = 80.
    logBackground->transform()->set_localScale(
        engine::Vector3(width + 2.0f * margin, 2.0f * margin + static_cast<float>(lineHeight * (lines - 1)), 0.0f));
    lastLineCount = lines;
}

void CBundleLoader::SetPanelVisible(bool visible) {
    // The state is kept even without a panel object, so TogglePanel still alternates.
    panelVisible = visible ? 1 : 0;
    if (panel) panel->gameObject()->SetActive(visible);
}
