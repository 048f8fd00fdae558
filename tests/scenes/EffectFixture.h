#pragma once
// The main controller with its table registry (DesignTablesFixture), the
// game scene's hub and, on demand, a battle controller on it; the effect
// group table loaded from a text written in readable rows.

#include <string>
#include <vector>

#include "battle/CBattleController.h"
#include "core/CManagerHub.h"
#include "data/DesignTablesFixture.h"
#include "engine/objects/GameObject.h"
#include "scenes/CEffectGroup.h"
#include "scenes/CEffectMover.h"
#include "scenes/CSceneBuilder.h"

class EffectFixture : public DesignTablesFixture {
protected:
    // One node: position in authoring units, speed per frame in thousandths,
    // wait, relative flag.
    static std::string Node(float x, float y, float speed, float wait = 0.0f, int relative = 0,
                            const std::string& sound = "") {
        return "{\"position\":{\"x\":" + std::to_string(x) + ",\"y\":" + std::to_string(y) +
               ",\"z\":0},\"speed\":" + std::to_string(speed) + ",\"wait\":" + std::to_string(wait) +
               ",\"sound\":\"" + sound + "\",\"relative\":" + std::to_string(relative) + "}";
    }
    static std::string Element(const std::string& prefab, float offsetX, float offsetY,
                               const std::vector<std::string>& nodes, float delay = 0.0f) {
        std::string list;
        for (const std::string& n : nodes) list += (list.empty() ? "" : ",") + n;
        return "{\"prefabName\":\"" + prefab + "\",\"offset\":{\"x\":" + std::to_string(offsetX) +
               ",\"y\":" + std::to_string(offsetY) + "},\"spriteName\":\"spark_1\",\"framesPerSecond\":12," +
               "\"animNamePrefix\":\"spark_\",\"delay\":" + std::to_string(delay) + ",\"scale\":1,\"nodes\":[" +
               list + "]}";
    }
    static std::string Row(const std::string& key, int positionMode, const std::vector<std::string>& elements,
                           bool flag = false) {
        std::string list;
        for (const std::string& e : elements) list += (list.empty() ? "" : ",") + e;
        return "{\"key\":\"" + key + "\",\"title\":\"t\",\"positionMode\":" + std::to_string(positionMode) +
               ",\"flag\":" + (flag ? "true" : "false") + ",\"elements\":[" + list + "]}";
    }
    static std::string Table(const std::vector<std::string>& rows) {
        std::string list;
        for (const std::string& r : rows) list += (list.empty() ? "" : ",") + r;
        // A count of 1 is one row object; any other count an array.
        if (rows.size() == 1) return "1\n" + rows.front();
        return std::to_string(rows.size()) + "\n[" + list + "]";
    }

    CSceneBuilder* LoadEffects(const std::vector<std::string>& rows, bool* result = nullptr) {
        return Load<CSceneBuilder>(kPosition, Table(rows), result);
    }
    CManagerHub* MakeHub() {
        Registry();
        if (!hub) {
            hub = engine::GameObject::Create("Hub")->AddComponent<CManagerHub>();
            Frame();
        }
        return hub;
    }
    // A scene outside a battle (authoring, a plain scene): the hub without
    // the battle controller its creation rows add.
    CManagerHub* MakeHubWithoutBattle() {
        MakeHub();
        if (CBattleController* controller = hub->GetBattleController()) engine::Object::DestroyImmediate(controller);
        battle = nullptr;
        return hub;
    }
    CBattleController* MakeBattle() {
        MakeHub();
        if (!battle) {
            battle = hub->GetBattleController();
            if (!battle) {
                battle = engine::GameObject::Create("Battle")->AddComponent<CBattleController>();
                hub->SetSlot(CManagerHub::ESlot::BattleController, battle);
            }
        }
        return battle;
    }

    static constexpr int kPosition = 25;
    CManagerHub* hub = nullptr;
    CBattleController* battle = nullptr;
};
