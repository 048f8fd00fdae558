/*
 * Edits one effect row as a tree of scene objects: an object per element, with a child object per
 * path node. LoadRowFile fills the tree from a table file through BuildFromRow, ApplySetting
 * pushes the tool's shared settings into the elements, and ExportRow gathers them into a row
 * again. The list elementObjects_ ties these together and fixes the element order. Update and
 * OnGUI offer the preview by key and by button, and log exceptions instead of letting them out.
 */
#include "scenes/authoring/CEffectEditorTool.h"

#include <fmt/format.h>

#include "battle/figures/CShaderFxPanel.h"
#include "core/CScreenLogger.h"
#include "engine/objects/Debug.h"
#include "data/CTableReader.h"
#include "engine/gui/GUI.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "scenes/CEffectNodeMarker.h"
#include "scenes/CSceneBuilder.h"
#include "scenes/authoring/CEffectElementEditor.h"

ENGINE_REGISTER(CEffectEditorTool, ENGINE_METHOD(Preview), ENGINE_METHOD(ApplyAllSettings));

namespace {

// Gives null when the object is gone or carries no editor, and callers skip such entries.
CEffectElementEditor* EditorOf(const engine::Ref<engine::GameObject>& ref) {
    engine::GameObject* go = ref.get();
    return go ? go->GetComponent<CEffectElementEditor>() : nullptr;
}

// The keys that play the test panel's patterns 1 to 6, tested in this order.
constexpr engine::KeyCode kPatternKeys[] = {engine::KeyCode::S, engine::KeyCode::D, engine::KeyCode::V,
                                            engine::KeyCode::H, engine::KeyCode::Y, engine::KeyCode::T};

}  // namespace

void CEffectEditorTool::Start() {
    engine::GameObject* go = engine::GameObject::Find(kPanelObjectName);
    // Without the object or its component the reference stays null, and Update then leaves out the
    // panel's keys.
    panel_ = engine::Ref<CShaderFxPanel>(go ? go->GetComponent<CShaderFxPanel>() : nullptr);
}

// The name ends in the current element count, so with two elements present the new one gets number
// 2, in line with the zero-based numbers of BuildFromRow.
engine::GameObject* CEffectEditorTool::AddElementObject() {
    engine::GameObject* go = engine::GameObject::Create(std::string(CEffectElementEditor::kElementPrefix) +
                                                       std::to_string(elementObjects_.size()));
    go->transform()->SetParent(transform(), false);
    go->transform()->set_localPosition({0, 0, 0});
    go->transform()->set_localScale({1, 1, 1});
    auto* editor = go->AddComponent<CEffectElementEditor>();
    // Nodes already in the editor are dropped, then two are added as the ends of a first segment.
    editor->GetNodes().clear();
    editor->CreateVisual();
    editor->AddNode();
    editor->AddNode();
    elementObjects_.emplace_back(go);
    return go;
}

void CEffectEditorTool::ApplyAllSettings() {
    for (std::int32_t kind = 0; kind <= 5; ++kind) ApplySetting(kind);
}

void CEffectEditorTool::ApplySetting(std::int32_t kind) {
    if (kind < 0 || kind > 5) {
        // The message appears only when there are elements the setting could have applied to.
        if (!elementObjects_.empty()) engine::Debug::Log(kUnknownSettingText);
        return;
    }
    for (const engine::Ref<engine::GameObject>& ref : elementObjects_) {
        CEffectElementEditor* editor = EditorOf(ref);
        if (!editor) continue;
        switch (kind) {
        case 0: editor->SetDefaultSpeed(nodeSpeed_); break;
        case 1: editor->SetDelay(delaySetting_); break;
        case 2: editor->SetRangeMode(rangeModeSetting ? 1 : 0); break;
        case 3: editor->SetScale(scaleSetting_); break;
        case 4: editor->SetSwitch(0, displayFlagA); break;
        default: editor->SetSwitch(1, displayFlagB); break;
        }
    }
}

// The counterpart of BuildFromRow. Elements come out in list order, and an entry without a live
// editor is left out, so the row can be shorter than the list.
TEffectRow CEffectEditorTool::ExportRow() {
    TEffectRow row;
    row.key = key;
    row.title = title;
    row.positionMode = positionMode_;
    row.flag = flag;
    row.reserved = 0;
    for (const engine::Ref<engine::GameObject>& ref : elementObjects_)
        if (CEffectElementEditor* editor = EditorOf(ref)) row.elements.push_back(editor->ExportElement());
    return row;
}

void CEffectEditorTool::LoadRowFile(std::string_view path) {
    try {
        std::vector<TEffectRow> rows;
        CTableReader::LoadTable(0, path, rows);
        for (const TEffectRow& row : rows) {
            key = row.key;
            title = row.title;
            positionMode_ = row.positionMode;
            flag = row.flag;
            // BuildFromRow catches its own exceptions, so a row that fails to build does not stop
            // the rows after it.
            BuildFromRow(row, elementObjects_, transform());
        }
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
    // The message shows the file name only: "effects/a.txt" is logged as "a.txt", and a path
    // without a slash is logged whole.
    const std::size_t slash = path.find_last_of('/');
    engine::Debug::Log(std::string(slash == std::string_view::npos ? path : path.substr(slash + 1)) +
                              std::string(kLoadedText));
}

// Works on the list and parent it is given, not on the tool's own members. Each finished element
// is appended to the list, and its nodes go into its editor.
void CEffectEditorTool::BuildFromRow(const TEffectRow& row, std::vector<engine::Ref<engine::GameObject>>& objects,
                                     engine::Transform* parent) {
    try {
        for (std::size_t i = 0; i < row.elements.size(); ++i) {
            const TEffectElement& element = row.elements[i];
            engine::GameObject* go =
                engine::GameObject::Create(std::string(CEffectElementEditor::kElementPrefix) + std::to_string(i));
            go->transform()->SetParent(parent, false);
            go->transform()->set_localPosition(element.position.ToVector());
            go->transform()->set_localScale({1, 1, 1});
            auto* editor = go->AddComponent<CEffectElementEditor>();
            editor->SetPathName(element.prefabName);
            editor->SetPathSecondName(element.objectName);
            editor->GetNodes().clear();
            editor->CreateVisualFromElement(element);
            // The visual doubles the scale; the element's own value is kept.
            editor->SetDelay(element.delay);
            editor->SetScale(element.scale);
            editor->faceBack = element.faceBack;
            editor->keepFacing = element.keepFacing;
            // Starts again for each element, so node numbers are unique only under their own
            // element.
            std::int32_t counter = 0;
            for (const TEffectNode& node : element.nodes) {
                TEffectNode placed = node;
                // In mode 0 the node positions are in the same space as the element's position,
                // but the node objects are its children, so the element's position is taken off.
                // An element at x 100 with a node at x 130 gives a local x of 30. In other modes
                // the position is used as it is.
                if (row.positionMode == 0) {
                    placed.position.x -= element.position.x;
                    placed.position.y -= element.position.y;
                    placed.position.z -= element.position.z;
                }
                BuildNodeObject(placed, counter, editor->GetNodes(), go->transform());
            }
            objects.emplace_back(go);
        }
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

// Makes the node's object and copies the data its position cannot hold into a marker. The counter
// is advanced for the caller, so the next node gets the next number.
void CEffectEditorTool::BuildNodeObject(const TEffectNode& node, std::int32_t& counter,
                                        std::vector<engine::Ref<engine::GameObject>>& nodes,
                                        engine::Transform* parent) {
    engine::GameObject* go =
        engine::GameObject::Create(std::string(CPathEditorBase::kNodePrefix) + std::to_string(counter));
    go->transform()->SetParent(parent, false);
    go->transform()->set_localPosition(node.position.ToVector());
    go->transform()->set_localScale({1, 1, 1});
    auto* marker = go->AddComponent<CEffectNodeMarker>();
    marker->speed = node.speed;
    marker->wait = node.wait;
    marker->sound = node.sound;
    marker->relative = node.relative;
    nodes.emplace_back(go);
    ++counter;
}

// Passes the table only the row's key, not the elements being edited. The table object is looked
// up on each call, and without it nothing happens; without an origin object the effect is placed
// at zero.
void CEffectEditorTool::Preview() {
    engine::GameObject* tableObject = engine::GameObject::Find(kTableObjectName);
    CSceneBuilder* table = tableObject ? tableObject->GetComponent<CSceneBuilder>() : nullptr;
    if (!table) return;
    engine::GameObject* origin = engine::GameObject::Find(CPathEditorBase::kOriginName);
    table->PlaceNamedObject(key, 0, nullptr,
                            origin ? origin->transform()->localPosition() : engine::Vector3(0, 0, 0));
}

void CEffectEditorTool::RegisterPreviewCopy(engine::GameObject* copy) { previewCopies_.emplace_back(copy); }

// The order of the checks matters: the preview key works without a panel, the reset key also works
// on an inactive panel, and the pattern keys need an active one. S plays pattern 1 and T pattern
// 6, on release.
void CEffectEditorTool::Update() {
    try {
        if (engine::Input::GetKeyDown(engine::KeyCode::E)) Preview();
        CShaderFxPanel* panel = panel_.get();
        if (!panel) return;
        if (engine::Input::GetKeyDown(engine::KeyCode::C)) panel->ResetEffects();
        if (!panel->gameObject()->activeSelf()) return;
        for (std::size_t i = 0; i < std::size(kPatternKeys); ++i)
            if (engine::Input::GetKeyUp(kPatternKeys[i])) panel->PlayPattern(static_cast<std::int32_t>(i) + 1);
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

engine::Rect CEffectEditorTool::PreviewButtonRect() {
    // Centres the button and shifts it 90 to the right: a button 100 wide on a screen 1000 wide
    // starts at 450 + 90 = 540.
    const int x = (engine::Screen::width() - static_cast<int>(kButtonWidth)) / 2 + 90;
    return {static_cast<float>(x), static_cast<float>(engine::Screen::height()) - 46.0f, kButtonWidth, kButtonHeight};
}

// The number is cut, not rounded: with a limit of 4 characters, 0.129 would show as 0.12. A
// shorter number is shown whole.
std::string CEffectEditorTool::ListLine(std::string_view name, float value) {
    const std::string number = fmt::format("{}", value);
    return std::string(name) + std::string(kListSeparator) + std::string(kListValueSeparator) +
           number.substr(0, kListValueChars);
}

void CEffectEditorTool::OnGUI() {
    try {
        if (engine::GUI::Button(PreviewButtonRect(), kPreviewCaption)) Preview();
        // The same flag that setting 5 passes to the elements also switches this list on.
        if (!displayFlagB) return;
        float offset = 0.0f;
        for (const engine::Ref<engine::GameObject>& ref : elementObjects_) {
            if (CEffectElementEditor* editor = EditorOf(ref))
                engine::GUI::Box(engine::Rect(600, offset + 20, 240, 30), ListLine(ref->name(), editor->listValue));
            // Advances for skipped entries too, so each element keeps its own slot; the third is
            // drawn at 60 + 20 = 80.
            offset += 30.0f;
        }
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}
