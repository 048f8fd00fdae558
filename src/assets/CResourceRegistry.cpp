/*
 * Finds the atlases behind sprites and labels and files each one under its texture's name, so that
 * equal sheets end up sharing one texture. Registration runs from a UI root through the
 * component's atlas to RegisterAtlas, which finds or creates the record and then settles which of
 * two same-named textures survives. Unregistration takes the atlas off its record and counts the
 * records left unused, which triggers the sweeps. A released record stays in records_ without its
 * texture, so the positions stored in index_ remain valid and a later atlas can fill the record
 * again.
 */
#include "assets/CResourceRegistry.h"

#include <algorithm>
#include <exception>

#include <fmt/format.h>

#include "core/AppGlobals.h"
#include "core/CMainController.h"
#include "core/CScreenLogger.h"
#include "engine/platform/Application.h"
#include "engine/media/Material.h"
#include "engine/media/Texture2D.h"
#include "engine/objects/World.h"
#include "services/CCommonUtil.h"
#include "toolkit/UIAtlas.h"
#include "toolkit/UIFont.h"
#include "toolkit/UILabel.h"
#include "toolkit/UISprite.h"

ENGINE_REGISTER(CResourceRegistry);

namespace {

// A pixel read of a texture that was not imported readable fails with this.
constexpr std::string_view kUnreadableMarker = "not readable";

// The atlas's own texture; none when it has none or it was destroyed.
std::shared_ptr<engine::Texture2D> TextureOf(const UIAtlas* atlas) {
    if (!atlas) return nullptr;
    const std::shared_ptr<engine::Texture2D>& texture = atlas->textureAsset();
    return texture && !texture->IsDestroyed() ? texture : nullptr;
}

// Draws the atlas's sprites from `texture` (the atlas's texture follows its
// material, so a later key lookup still finds the same record).
void PointAtlasAt(UIAtlas* atlas, const std::shared_ptr<engine::Texture2D>& texture) {
    if (atlas && atlas->spriteMaterial()) atlas->set_texture(texture);
}

// An error from reading the pixels passes through to SetTexture, which then falls back to the
// original. Mipmaps are asked for only when the source has more than one level.
std::shared_ptr<engine::Texture2D> CopyPixels(const engine::Texture2D& source) {
    auto copy = std::make_shared<engine::Texture2D>(source.width(), source.height(), source.format(),
                                                    source.mipmapCount() > 1);
    copy->SetPixels(source.GetPixels());
    copy->Apply();
    return copy;
}

const char* CopyText(std::uint8_t isCopy) { return isCopy ? "copy" : "shared"; }

}  // namespace

// ---- CAtlasTextureRec

CAtlasTextureRec::CAtlasTextureRec(std::shared_ptr<engine::Texture2D> texture, std::int32_t kind)
    : name_(texture ? texture->name() : std::string()) {
    // name_ is set in the initializer list, before the body moves the pointer away. Later texture
    // changes do not update it, and a null texture leaves an empty record with an empty name.
    SetTexture(std::move(texture), false, kind);
}

// Both branches end in ReplaceTexture, which repoints the listed atlases. The name is read first
// because the pointer is moved away before the log line needs it.
void CAtlasTextureRec::SetTexture(std::shared_ptr<engine::Texture2D> texture, bool makeCopy, std::int32_t kind) {
    if (!texture) return;
    const std::string name = texture->name();
    if (makeCopy) {
        std::shared_ptr<engine::Texture2D> copy;
        try {
            copy = CopyPixels(*texture);
        } catch (const std::exception& e) {
            if (engine::Application::isEditor() && std::string_view(e.what()).find(kUnreadableMarker) != std::string_view::npos)
                CScreenLogger::ConsoleWarning(fmt::format("Atlas texture '{}' cannot be copied: not readable", name));
            // The source is still intact here, since CopyPixels only took a reference. Calling
            // again without makeCopy ends after one level and leaves isCopy_ at 0, so the record
            // does not claim to own a copy.
            SetTexture(std::move(texture), false, kind);
            return;
        }
        ReplaceTexture(std::move(copy), name);
        CResourceRegistry::ResourceLog(fmt::format("[atlas] copied texture {} (kind {})", name, kind));
    } else {
        ReplaceTexture(std::move(texture), name);
        CResourceRegistry::ResourceLog(fmt::format("[atlas] keeping texture {} as it is (kind {})", name, kind));
    }
    // The kind must change after ReplaceTexture, which reads the old value to decide the old
    // texture's fate. Going from kind 1 to 0 destroys the old texture; going from 0 to 1 leaves it
    // alone.
    kind_ = kind;
    isCopy_ = makeCopy ? 1 : 0;
}

// Needs a non-null texture, which both calls in SetTexture provide. A replaced texture of another
// kind than 1 is not destroyed here; the record just gives up its reference.
void CAtlasTextureRec::ReplaceTexture(std::shared_ptr<engine::Texture2D> texture, const std::string& name) {
    if (texture_ && kind_ == 1) {
        const std::string oldName = texture_->name();
        CCommonUtil::DestroyObject(texture_.get(), true);
        CResourceRegistry::ResourceLog(fmt::format("[atlas] destroyed texture {}", oldName));
    }
    texture_ = std::move(texture);
    // A fresh copy has to carry the source's name, because TextureKey reads the name from the
    // atlas's current texture and FindRecord would otherwise miss this record.
    texture_->set_name(name);
    for (const engine::Ref<UIAtlas>& atlas : atlases_) PointAtlasAt(atlas.get(), texture_);
}

bool CAtlasTextureRec::Lists(const UIAtlas* atlas) const {
    return std::any_of(atlases_.begin(), atlases_.end(),
                       [atlas](const engine::Ref<UIAtlas>& listed) { return listed.get() == atlas; });
}

// Purging first keeps destroyed atlases from inflating the count that the result is based on.
// Adding an atlas that is already listed does not raise the count.
bool CAtlasTextureRec::AddAtlas(UIAtlas* atlas, std::int32_t kind) {
    PurgeDestroyed();
    std::shared_ptr<engine::Texture2D> atlasTexture = TextureOf(atlas);
    if (!texture_ && atlasTexture) {
        // Reached when the record was released earlier and an atlas brings the texture back, so
        // the same record is used again.
        SetTexture(std::move(atlasTexture), false, kind);
    } else if (texture_ && atlas && !atlasTexture && texture_->name() == atlas->name()) {
        // An atlas without a texture is looked up by its own name, so it can land on a record
        // whose texture has that name and receive that texture here.
        PointAtlasAt(atlas, texture_);
        CResourceRegistry::ResourceLog(
            fmt::format("[atlas] atlas {} takes the kept texture ({})", atlas->name(), CopyText(isCopy_)));
    }
    if (atlas && !atlas->IsDestroyed() && !Lists(atlas)) atlases_.emplace_back(atlas);
    return atlases_.size() > 1;
}

bool CAtlasTextureRec::RemoveAtlas(UIAtlas* atlas) {
    if (!atlas) return false;
    auto it = std::find_if(atlases_.begin(), atlases_.end(),
                           [atlas](const engine::Ref<UIAtlas>& listed) { return listed.get() == atlas; });
    if (it == atlases_.end()) return false;
    // The entry was found, so the list holds at least one atlas and the subtraction cannot wrap
    // below zero.
    CResourceRegistry::ResourceLog(
        fmt::format("[atlas] atlas {} leaves, {} left", atlas->name(), atlases_.size() - 1));
    atlases_.erase(it);
    return PurgeAndRelease();
}

void CAtlasTextureRec::PurgeDestroyed() {
    // Bounded so that one call stays cheap however long the list grew.
    std::size_t examined = 0;
    // After an erase the next entry slides into position i, so i moves only past live entries. The
    // examined counter rises in both cases: 100 destroyed entries in front end the loop with i
    // still at 0.
    for (std::size_t i = 0; i < atlases_.size() && examined < kPurgeBatch; ++examined) {
        if (atlases_[i])
            ++i;
        else
            atlases_.erase(atlases_.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

bool CAtlasTextureRec::ReleaseIfUnused() {
    try {
        if (!atlases_.empty()) return false;
        const UIFont* font = UIFont::defaultFont();
        const UIAtlas* fontAtlas = font ? font->atlas() : nullptr;
        // The default font's texture stays in place although the result is true, so true does not
        // prove that texture() is now null.
        if (fontAtlas && name_ == fontAtlas->name()) return true;
        std::shared_ptr<engine::Texture2D> dropped = std::move(texture_);
        texture_.reset();
        const std::string droppedName = dropped ? dropped->name() : std::string();
        // Only a copy made by this record is destroyed. A shared texture merely loses one
        // reference, since other holders may still draw from it.
        if (dropped && !dropped->IsDestroyed() && isCopy_ && kind_ != 0) CCommonUtil::DestroyObject(dropped.get(), true);
        isCopy_ = 0;
        if (!droppedName.empty()) CResourceRegistry::ResourceLog(fmt::format("[atlas] released texture {}", droppedName));
        // A record that was already released also gets here, with nothing to destroy or log, so
        // repeated sweeps do no further work on it.
        return true;
    } catch (const std::exception& e) {
        CScreenLogger::LogException("CAtlasTextureRec " + name_, e);
        return false;
    }
}

bool CAtlasTextureRec::PurgeAndRelease() {
    PurgeDestroyed();
    return ReleaseIfUnused();
}

// ---- CResourceRegistry

std::string CResourceRegistry::TextureKey(const UIAtlas* atlas) {
    if (!atlas) return {};
    if (std::shared_ptr<engine::Texture2D> texture = TextureOf(atlas)) return texture->name();
    // This fallback gives an atlas without a live texture a key that can match a kept texture of
    // the same name.
    return atlas->name();
}

CAtlasTextureRec* CResourceRegistry::FindRecord(const UIAtlas* atlas) const {
    if (!atlas) return nullptr;
    const std::string key = TextureKey(atlas);
    if (key.empty()) return nullptr;
    auto it = index_.find(key);
    if (it == index_.end() || it->second < 0 || static_cast<std::size_t>(it->second) >= records_.size()) return nullptr;
    return records_[static_cast<std::size_t>(it->second)].get();
}

UIAtlas* CResourceRegistry::AtlasOf(engine::Object* component) {
    if (!component || component->IsDestroyed()) return nullptr;
    if (auto* atlas = dynamic_cast<UIAtlas*>(component)) return atlas;
    if (auto* sprite = dynamic_cast<UISprite*>(component)) return sprite->atlas();
    if (auto* label = dynamic_cast<UILabel*>(component)) {
        const std::shared_ptr<UIFont>& font = label->fontAsset();
        return font && !font->IsDestroyed() ? font->atlas() : nullptr;
    }
    return nullptr;
}

void CResourceRegistry::RegisterAtlasesOf(engine::Object* component, engine::GameObject* root, std::int32_t kind) {
    // The toolkit has no component carrying a list of atlases yet; every
    // component here brings at most one.
    if (UIAtlas* atlas = AtlasOf(component)) RegisterAtlas(atlas, root, kind);
}

void CResourceRegistry::UnregisterAtlasesOf(engine::Object* component) {
    if (UIAtlas* atlas = AtlasOf(component)) UnregisterAtlas(atlas);
}

// An atlas that is alone on its record needs no more than listing. With a second one, the two
// textures are compared, and the newcomer's either replaces the kept one or is destroyed as a
// duplicate.
void CResourceRegistry::RegisterAtlas(UIAtlas* atlas, engine::GameObject* root, std::int32_t kind) {
    if (!atlas || atlas->IsDestroyed()) return;
    CAtlasTextureRec* record = FindRecord(atlas);
    if (!record) {
        std::shared_ptr<engine::Texture2D> texture = TextureOf(atlas);
        const std::string key = TextureKey(atlas);
        // An atlas without a live texture can join an existing record but cannot start one.
        if (!texture || key.empty()) return;
        records_.push_back(std::make_unique<CAtlasTextureRec>(std::move(texture), kind));
        index_[key] = static_cast<std::int32_t>(records_.size() - 1);
        record = records_.back().get();
    }
    // Read before AddAtlas, which may take over the atlas's texture and set the record's kind to
    // the new value.
    const std::int32_t previousKind = record->kind();
    if (!record->AddAtlas(atlas, kind)) return;

    engine::Texture2D* kept = record->texture();
    std::shared_ptr<engine::Texture2D> own = TextureOf(atlas);
    // Equal pointers mean the atlas already shares the kept texture, and different names mean the
    // two are not duplicates.
    if (!kept || !own || kept == own.get() || kept->name() != own->name()) return;
    if (kind == 0 && previousKind != 0) {
        // The built-in copy outlives any bundle, so it becomes the kept one.
        record->SetTexture(std::move(own), false, 0);
        return;
    }
    engine::Material* material = atlas->spriteMaterial();
    if (!material || material->mainTexture() == kept) return;
    // The atlas is moved to the kept texture before its own is destroyed, so it does not draw from
    // a destroyed one. The local pointer keeps the old texture reachable between the two steps.
    atlas->set_texture(record->textureAsset());
    CCommonUtil::DestroyObject(own.get(), true);
    ResourceLog(fmt::format("[atlas] {}: atlas {} shares the kept texture ({})", root ? root->name() : std::string(),
                            atlas->name(), CopyText(record->isCopy())));
}

void CResourceRegistry::UnregisterAtlas(UIAtlas* atlas) {
    CAtlasTextureRec* record = FindRecord(atlas);
    if (!record || !record->RemoveAtlas(atlas)) return;
    ++releaseCount_;
    // With the present constants, the records are swept at counts 16 and 32, and the engine sweep
    // at 33 sets the count back to 0.
    if (releaseCount_ % kRecordSweepInterval == 0) SweepRecords();
    if (releaseCount_ >= kEngineSweepAt) {
        CCommonUtil::SweepUnusedAssets();
        releaseCount_ = 0;
    }
}

void CResourceRegistry::SweepRecords() {
    ResourceLog("[atlas] sweeping the atlas texture records");
    for (const std::unique_ptr<CAtlasTextureRec>& record : records_) record->PurgeAndRelease();
}

void CAtlasTextureRec::SetTextureForKind(std::shared_ptr<engine::Texture2D> texture, std::int32_t kind) {
    SetTexture(std::move(texture), kind == CResourceRegistry::kKindBundle, kind);
}

void CResourceRegistry::Start() { ScanAll(); }

// The first flag given to the helper is the direction: true here to register, false in
// UnregisterUI.
void CResourceRegistry::RegisterUI(engine::GameObject* root, bool skipLookup) {
    CCommonUtil::RegisterChildComponents<UISprite>(this, root, true, skipLookup);
    CCommonUtil::RegisterChildComponents<UILabel>(this, root, true, skipLookup);
}

void CResourceRegistry::UnregisterUI(engine::GameObject* root) {
    CCommonUtil::RegisterChildComponents<UISprite>(this, root, false, false);
    CCommonUtil::RegisterChildComponents<UILabel>(this, root, false, false);
}

// The roots are gathered first and each is kept once, so ten sprites under one root lead to a
// single RegisterUI call, which then covers all its sprites and labels.
void CResourceRegistry::ScanAll() {
    engine::World* world = engine::World::Current();
    if (!world) return;
    std::vector<engine::GameObject*> roots;
    for (const auto& go : world->objects()) {
        if (!go->GetComponent<UISprite>()) continue;
        engine::GameObject* root = CCommonUtil::FindAncestorNamed(go.get(), kUIRootName);
        if (root && std::find(roots.begin(), roots.end(), root) == roots.end()) roots.push_back(root);
    }
    for (engine::GameObject* root : roots) RegisterUI(root, true);
}

// The records stay in the list with their atlases, so code that reads texture() afterwards has to
// test IsDestroyed, as Report does.
void CResourceRegistry::DestroyBundleTextures() {
    for (const std::unique_ptr<CAtlasTextureRec>& record : records_)
        if (record->kind() == kKindBundle && record->texture()) CCommonUtil::DestroyObject(record->texture(), true);
    CCommonUtil::SweepUnusedAssets();
}

std::string CResourceRegistry::Report() const {
    std::string lines;
    int position = 0;
    for (const std::unique_ptr<CAtlasTextureRec>& record : records_) {
        // Counted before the skip, so the number is the record's place in records_ plus one. With
        // three records and no texture in the second, the report shows 1 and 3.
        ++position;
        const engine::Texture2D* texture = record->texture();
        if (!texture || texture->IsDestroyed()) continue;
        lines += fmt::format("{} | {} | {}, atlases {}\n", position, texture->name(),
                             record->isCopy() ? "copy" : "shared", record->atlasCount());
    }
    return lines.empty() ? lines : fmt::format("atlas textures:{}{}", '\n', lines);
}

// An empty filter lets every line through; otherwise the line must contain the filter text.
// Callers build their text before this check, so the formatting is paid for even with the log off.
void CResourceRegistry::ResourceLog(std::string_view line) {
    if (!AppGlobals::IsResourceLogOn()) return;
    const CMainController* controller = AppGlobals::GetMainController();
    const std::string& filter = controller->resourceLogFilter;
    if (!filter.empty() && line.find(filter) == std::string_view::npos) return;
    CScreenLogger::ConsoleLog(line);
}
