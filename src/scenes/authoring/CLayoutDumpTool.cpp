/*
 * Logs the objects registered in table 18 as design numbers when its button is pressed. The first
 * object is written from its own position, each later one by its distance from the one before, and
 * then the pairs as the offset between their two objects. Dump needs the table to exist and its
 * objects to be alive; a broken reference throws out of the dump instead of being skipped.
 */
#include "scenes/authoring/CLayoutDumpTool.h"

#include <fmt/format.h>

#include <optional>
#include <vector>

#include "engine/objects/Debug.h"
#include "data/CTableRegistry.h"
#include "data/tables/CDataTable18.h"
#include "engine/gui/GUI.h"
#include "engine/objects/Errors.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "services/CCommonUtil.h"
#include "toolkit/UISprite.h"

ENGINE_REGISTER(CLayoutDumpTool);

namespace {

engine::GameObject* DumpObject(const engine::Ref<engine::Object>& ref) {
    auto* go = dynamic_cast<engine::GameObject*>(ref.get());
    if (!go) throw engine::NullReferenceError("layout: a registered object is gone");
    return go;
}

// The sprite's y scale serves as its height. An empty result means neither the named child nor the
// object itself has a sprite; it ends the positions list in Dump, and the pairs still follow.
std::optional<float> DumpHeight(const engine::GameObject* go) {
    UISprite* sprite = CCommonUtil::FindChildComponent<UISprite>(go, CLayoutDumpTool::kHeightSpriteName);
    if (!sprite) sprite = go->GetComponent<UISprite>();
    if (!sprite) return std::nullopt;
    return sprite->transform()->localScale().y;
}

void DumpLine(std::string_view name, float a, float b) {
    engine::Debug::Log(fmt::format("{}{}{}{}{}", name, CLayoutDumpTool::kFirstSeparator, a,
                                          CLayoutDumpTool::kSecondSeparator, b));
}

void DumpRules(std::string_view heading) {
    engine::Debug::Log(CLayoutDumpTool::kRule);
    engine::Debug::Log(heading);
    engine::Debug::Log(CLayoutDumpTool::kRule);
}

}  // namespace

void CLayoutDumpTool::OnGUI() {
    if (engine::GUI::Button(engine::Rect(10, 370, 150, 30), kCaption)) Dump();
}

void CLayoutDumpTool::Dump() {
    CDataTable18* table = CTableRegistry::GetTable18();
    if (!table) throw engine::NullReferenceError("layout: there is no table 18");
    const auto& positions = table->GetPositions();
    if (positions.empty()) {
        engine::Debug::Log(kNoPositions);
        return;
    }
    std::vector<engine::GameObject*> objects;
    objects.reserve(positions.size());
    // References are resolved before the first heading is logged, so a lost object stops the dump
    // before a position is written.
    for (const auto& entry : positions) objects.push_back(DumpObject(entry.object));
    DumpRules(kPositionsHeading);
    const engine::Vector3 first = objects[0]->transform()->localPosition();
    DumpLine(objects[0]->name(), first.x * 2.0f, (first.y - 70.0f) * 2.0f);
    for (std::size_t j = 1; j < objects.size(); ++j) {
        const std::optional<float> hi = DumpHeight(objects[j - 1]);
        const std::optional<float> hj = DumpHeight(objects[j]);
        if (!hi || !hj) break;
        const engine::Vector3 pi = objects[j - 1]->transform()->localPosition();
        const engine::Vector3 pj = objects[j]->transform()->localPosition();
        // Quarter heights become half heights once the sum is doubled. With y going from 100 to 40
        // and heights of 40 and 20, (40 - 100 + 10 + 5) * 2 gives -90.
        DumpLine(objects[j]->name(), pj.x * 2.0f, (pj.y - pi.y + *hi / 4.0f + *hj / 4.0f) * 2.0f);
    }
    DumpRules(kPairsHeading);
    const auto& pairs = table->GetPartners();
    if (pairs.empty()) engine::Debug::Log(kNoPairs);
    for (const auto& pair : pairs) {
        engine::GameObject* key = DumpObject(pair.object);
        engine::GameObject* value = DumpObject(pair.partner);
        const engine::Vector3 a = key->transform()->localPosition();
        const engine::Vector3 b = value->transform()->localPosition();
        DumpLine(key->name(), (a.x - b.x) * 2.0f, (a.y - b.y) * 2.0f);
    }
}
