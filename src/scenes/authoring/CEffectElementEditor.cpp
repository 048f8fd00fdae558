/*
 * Turns an effect element record into scene objects and back, and makes a playback copy of it.
 * Loading places the element, gives it a child with the sprite and animation, and adds a marked
 * object for each path node. Export reads those same objects, so edits made in the scene reach the
 * record without a separate store. Range mode, export and preview reach the sprite or animation
 * through visual_ and carry on without it when it is empty.
 */
#include "scenes/authoring/CEffectElementEditor.h"

#include <string>
#include <vector>

#include "core/CScreenLogger.h"
#include "engine/objects/Debug.h"
#include "data/CTableReader.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "scenes/CEffectNodeMarker.h"
#include "scenes/authoring/CEffectEditorTool.h"
#include "toolkit/UIAtlas.h"
#include "toolkit/UISprite.h"
#include "ui/CSpriteFrameAnim.h"

ENGINE_REGISTER(CEffectElementEditor, ENGINE_METHOD(PreparePreview));

namespace {

engine::GameObject* ElementOrigin() { return engine::GameObject::Find(CPathEditorBase::kOriginName); }

// "rows/fire.txt" gives "fire.txt"; a path without a slash comes back whole. The result points
// into the caller's text and must not outlive it.
std::string_view FileNameOf(std::string_view path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

}  // namespace

// Shared first step of both ways to create a visual. It points visual_ at the new child, so code
// that reaches the sprite through visual_ has to run after it.
engine::GameObject* CEffectElementEditor::MakeVisual() {
    engine::GameObject* go = engine::GameObject::Create(std::string(kVisualName));
    go->transform()->SetParent(transform(), false);
    go->transform()->set_localScale({1, 1, 1});
    go->AddComponent<UISprite>();
    go->AddComponent<CSpriteFrameAnim>();
    visual_ = go;
    return go;
}

engine::GameObject* CEffectElementEditor::CreateVisual() {
    engine::GameObject* go = MakeVisual();
    if (engine::GameObject* origin = ElementOrigin()) go->transform()->set_localPosition(origin->transform()->localPosition());
    go->GetComponent<UISprite>()->set_atlas(GetMarkerAtlas());
    return go;
}

// MakeVisual has to come first, because SetRangeMode passes its value on to the animation it finds
// through visual_. Delay and scale go through the setters, which turn negative values into 0.
engine::GameObject* CEffectElementEditor::CreateVisualFromElement(const TEffectElement& element) {
    engine::GameObject* go = MakeVisual();
    go->transform()->set_localPosition({0, 0, 0});
    SetDelay(element.delay);
    SetScale(2.0f * element.scale);
    SetRangeMode(element.rangeMode);
    leaveGhost = element.leaveGhost;
    auto* sprite = go->GetComponent<UISprite>();
    sprite->set_spriteName(element.spriteName);
    sprite->MarkAsChanged();
    auto* anim = go->GetComponent<CSpriteFrameAnim>();
    anim->SetFramesPerSecond(element.framesPerSecond);
    anim->SetNamePrefix(element.animNamePrefix);
    anim->SetLoop(element.animFlag != 0);
    anim->SetRangeMode(element.rangeMode != 0);
    return go;
}

// The field keeps the whole number while the animation gets just zero or non-zero. After
// SetRangeMode(2) the field holds 2, until GetRangeMode reads the animation's repeat state back
// and stores 1 or 0 in its place.
void CEffectElementEditor::SetRangeMode(std::int32_t value) {
    rangeMode_ = value;
    if (engine::GameObject* go = visual_.get())
        if (auto* anim = go->GetComponent<CSpriteFrameAnim>()) anim->SetRangeMode(value != 0);
}

bool CEffectElementEditor::GetRangeMode() {
    if (engine::GameObject* go = visual_.get())
        if (auto* anim = go->GetComponent<CSpriteFrameAnim>()) rangeMode_ = anim->GetRepeat() ? 1 : 0;
    return rangeMode_ != 0;
}

engine::MonoBehaviour* CEffectElementEditor::InitNode(engine::GameObject* node) { return AddNodeMarker(node); }

CEffectNodeMarker* CEffectElementEditor::AddNodeMarker(engine::GameObject* node) {
    node->transform()->set_localPosition({0, 0, 0});
    node->transform()->set_localScale({1, 1, 1});
    auto* marker = node->AddComponent<CEffectNodeMarker>();
    marker->speed = GetDefaultSpeed();
    marker->wait = 0.0f;
    return marker;
}

// Reads the live sprite, animation and node objects, not values kept since loading. If something
// throws midway, the error is logged and the record filled so far is returned.
TEffectElement CEffectElementEditor::ExportElement() {
    TEffectElement element;
    try {
        engine::GameObject* origin = ElementOrigin();
        engine::GameObject* toolObject = engine::GameObject::Find(kToolObjectName);
        CEffectEditorTool* tool = toolObject ? toolObject->GetComponent<CEffectEditorTool>() : nullptr;
        element.prefabName = GetPathName();
        element.objectName = GetPathSecondName();
        const engine::Vector3 p = transform()->localPosition();
        element.position = {p.x, p.y, p.z};
        // A missing origin counts as (0, 0, 0). With the element at (120, 80) and the origin at
        // (20, 30) the offset is (100, 50); the position mode test below sets it back to zero in
        // mode 0.
        const engine::Vector3 o = origin ? origin->transform()->localPosition() : engine::Vector3(0, 0, 0);
        element.offset = {p.x - o.x, p.y - o.y};
        element.spare = 0.0f;
        engine::GameObject* visual = visual_.get();
        if (auto* sprite = visual ? visual->GetComponent<UISprite>() : nullptr) {
            if (UIAtlas* atlas = sprite->atlas()) element.atlasName = atlas->name();
            element.spriteName = sprite->spriteName();
        }
        if (auto* anim = visual ? visual->GetComponent<CSpriteFrameAnim>() : nullptr) {
            element.framesPerSecond = anim->GetFramesPerSecond();
            element.animNamePrefix = anim->GetNamePrefix();
            element.animFlag = anim->GetLoop() ? 1 : 0;
            element.rangeMode = anim->GetRepeat() ? 1 : 0;
        }
        element.delay = delay_;
        element.scale = scale_;
        element.leaveGhost = leaveGhost;
        element.faceBack = faceBack;
        element.keepFacing = keepFacing;
        // Without a tool in the scene the export behaves as in position mode 0.
        const bool absolute = tool && tool->GetPositionMode() != 0;
        if (!absolute) element.offset = {0.0f, 0.0f};
        for (const engine::Ref<engine::GameObject>& ref : GetNodes()) {
            engine::GameObject* node = ref.get();
            if (!node) continue;
            auto* marker = node->GetComponent<CEffectNodeMarker>();
            // Written to the scene marker too, so exporting changes the node. A node without a
            // marker exports its position and leaves the other fields at the record's defaults.
            if (marker) marker->relative = 1;
            engine::Vector3 at = node->transform()->localPosition();
            // In mode 0 an element at (10, 20, 0) with a node at local (5, 0, 0) writes (15, 20,
            // 0); another mode writes (5, 0, 0).
            if (!absolute) at = at + p;
            TEffectNode record;
            record.position = {at.x, at.y, at.z};
            if (marker) {
                record.speed = marker->speed;
                record.wait = marker->wait;
                record.relative = marker->relative;
                record.sound = marker->sound;
            }
            element.nodes.push_back(std::move(record));
        }
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
    return element;
}

// Builds a separate object under the element's own parent and copies the look from the visual;
// with no visual the copy gets bare components.
void CEffectElementEditor::PreparePreview() {
    try {
        engine::GameObject* visual = visual_.get();
        engine::GameObject* copy = engine::GameObject::Create(gameObject()->name() + std::string(kPreviewSuffix));
        copy->transform()->SetParent(transform()->parent(), false);
        if (visual) copy->transform()->set_localPosition(visual->transform()->localPosition());
        auto* sprite = copy->AddComponent<UISprite>();
        auto* anim = copy->AddComponent<CSpriteFrameAnim>();
        copy->AddComponent<CEffectNodeMarker>();
        previewCopy_ = copy;
        if (auto* source = visual ? visual->GetComponent<UISprite>() : nullptr) {
            sprite->set_atlas(source->atlasAsset());
            sprite->set_spriteName(source->spriteName());
            sprite->MarkAsChanged();
        }
        if (auto* sourceAnim = visual ? visual->GetComponent<CSpriteFrameAnim>() : nullptr) {
            anim->SetFramesPerSecond(sourceAnim->GetFramesPerSecond());
            anim->SetNamePrefix(sourceAnim->GetNamePrefix());
        }
        // scale_ has to reach the copy before the last step of this block sets it back to 1.
        anim->SetScaleX(scale_);
        anim->SetScaleY(scale_);
        if (engine::GameObject* toolObject = engine::GameObject::Find(kToolObjectName))
            if (auto* tool = toolObject->GetComponent<CEffectEditorTool>()) tool->RegisterPreviewCopy(copy);
        copy->SetActive(false);
        if (visual) visual->SetActive(false);
        SetPreviewStart(copy->transform()->localPosition());
        SetMeasuredValue(MeasurePath());
        SetSwitch(1, true);
        SetTimeValue(kPreviewTime);
        scale_ = 1.0f;
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

void CEffectElementEditor::LoadElementFile(std::string_view path) {
    try {
        std::vector<TEffectElement> elements;
        CTableReader::LoadTable(0, path, elements);
        for (const TEffectElement& element : elements) {
            if (!element.prefabName.empty()) SetPathName(element.prefabName);
            if (!element.objectName.empty()) {
                SetPathSecondName(element.objectName);
                gameObject()->set_name(std::string(kElementPrefix) + element.objectName);
            }
            transform()->set_localPosition(element.position.ToVector());
            transform()->set_localScale({1, 1, 1});
            CreateVisualFromElement(element);
            const engine::GameObject* reference = GetOrigin();
            for (std::size_t i = 0; i < element.nodes.size(); ++i) {
                const TEffectNode& node = element.nodes[i];
                engine::Vector3 at = node.position.ToVector();
                // A relative node at (5, 0, 0) with the reference at (100, 50, 0) lands at (105,
                // 50, 0). With the flag at 0, or without a reference, it stays at (5, 0, 0).
                if (node.relative != 0 && reference) at = at + reference->transform()->localPosition();
                engine::GameObject* go = engine::GameObject::Create(std::string(kNodePrefix) + std::to_string(i));
                go->transform()->SetParent(transform(), false);
                go->transform()->set_localPosition(at);
                go->transform()->set_localScale({1, 1, 1});
                // AddNodeMarker would not do here: it moves the node back to (0, 0, 0) and puts in
                // the default speed.
                auto* marker = go->AddComponent<CEffectNodeMarker>();
                marker->speed = node.speed;
                marker->wait = node.wait;
                marker->relative = node.relative;
                // ExportElement walks this list, so a node left out of it would be in the scene
                // but not in the record.
                GetNodes().emplace_back(go);
            }
        }
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
    engine::Debug::Log(std::string(FileNameOf(path)) + std::string(kLoadedText));
}
