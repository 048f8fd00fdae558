/*
 * Sets up a running battle controller for tests and encodes the messages they feed it. The append
 * helpers turn structs with defaulted fields into the byte layout of actions and round headers, so
 * a test names just the fields it cares about. The fixture's constructor builds hub, root and slot
 * panels, and its last frame lets the controller start on them. Place then adds units by slot, 1
 * to 10, while the controller's indexes run from 0 to 9. The controller owns the views, but the
 * overlays and item rows they point to live in the fixture.
 */
#pragma once
// A battle controller on the hub with a shown battle root, ten slot panels
// and units placed by hand, for the playback steps: hits, actions, round
// starts and results. Messages are built from readable fields.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "BattleSlotPanels.h"
#include "assets/CBundleCache.h"
#include "battle/CBattleController.h"
#include "battle/CBattleSlotHud.h"
#include "battle/CBattleUnitView.h"
#include "battle/CFloatingNumberLayer.h"
#include "data/DesignTablesFixture.h"
#include "data/tables/CDataTable12.h"
#include "core/CManagerHub.h"
#include "core/CScreenLogger.h"
#include "data/tables/CItemRow.h"
#include "engine/bundles/Prefab.h"
#include "engine/objects/Transform.h"
#include "net/CPacketCodec.h"
#include "net/CPacketReader.h"
#include "support/PumpRequests.h"
#include "services/CCommonUtil.h"
#include "toolkit/UILabel.h"
#include "toolkit/UISprite.h"
#include "ui/CImageButton.h"
#include "ui/CWindowHost.h"

namespace battle_play_test {

// Little-endian fields appended one after the other.
struct TBytes {
    std::string out;
    // Takes a wide integer and keeps its low byte, so 0x1ff is written as 0xff. Like the other
    // appenders it returns the object itself, which lets a message be written as one chain.
    TBytes& U8(std::uint32_t v) {
        out.push_back(static_cast<char>(v & 0xff));
        return *this;
    }
    TBytes& U16(std::uint16_t v) {
        CPacketCodec::AppendUInt16(out, v);
        return *this;
    }
    TBytes& I32(std::int32_t v) {
        CPacketCodec::AppendInt32(out, v);
        return *this;
    }
    TBytes& U32(std::uint32_t v) {
        CPacketCodec::AppendUInt32(out, v);
        return *this;
    }
    TBytes& Raw(std::string_view bytes) {
        out.append(bytes);
        return *this;
    }
};

struct TActorEntry {
    std::uint8_t slot = 1;
    std::int32_t gauge = 0;
    std::uint32_t bits = 0;
    std::uint16_t actionId = 0;
    std::int32_t hud1 = 0, hud2 = 0, maxHp = 100;
};
struct TTargetEntry {
    std::uint8_t slot = 6;
    std::int32_t amount = 0, gauge = 0;
    std::uint32_t bits = 0;
    std::int32_t hud1 = 0, hud2 = 0, maxHp = 100, extra = 0;
};
struct TAfterEntry {
    std::uint8_t slot = 1;
    std::int32_t stateBits = 0, statusBits = 0, marked1 = 0, marked2 = 0;
};
struct TLifeEntry {
    std::uint8_t slot = 1;
    std::int32_t maxHp = 100, hp = 100;
};
// Field order here follows the order on the wire: kind, actors, targets, after entries, lives. The
// four lists are independent, so one slot may appear in several of them.
struct TActionSpec {
    std::uint8_t kind = 0;
    std::vector<TActorEntry> actors;
    std::vector<TTargetEntry> targets;
    std::vector<TAfterEntry> after;
    std::vector<TLifeEntry> lives;
    // The unit list after the action: only empty lists here (a count of 0).
};

// Decides how long an entry is, not whether it is written. An entry with slot 0 or 11 still goes
// out, cut down to the fields that do not depend on a valid slot.
inline bool WireSlot(std::uint8_t s) { return s >= 1 && s <= 10; }

// Writes one action as a kind byte and four lists, each led by a one-byte count. An action with
// four empty lists is 6 bytes long: the kind, four zero counts and the closing zero. A list of 256
// entries would write the count 0 and still append its entries, so lists must stay at 255 or
// fewer.
inline void AppendAction(TBytes& b, const TActionSpec& a) {
    b.U8(a.kind).U8(static_cast<std::uint8_t>(a.actors.size()));
    for (const TActorEntry& e : a.actors) {
        b.U8(e.slot);
        // An actor in slot 1 to 10 takes 23 bytes: the slot, 4 + 4 + 2 for gauge, bits and action
        // id, and three 4-byte values. With any other slot it is the slot byte alone.
        if (WireSlot(e.slot)) b.I32(e.gauge).U32(e.bits).U16(e.actionId).I32(e.hud1).I32(e.hud2).I32(e.maxHp);
    }
    b.U8(static_cast<std::uint8_t>(a.targets.size()));
    for (const TTargetEntry& e : a.targets) {
        b.U8(e.slot);
        if (WireSlot(e.slot))
            b.I32(e.amount).I32(e.gauge).U32(e.bits).I32(e.hud1).I32(e.hud2).I32(e.maxHp).I32(e.extra);
    }
    b.U8(static_cast<std::uint8_t>(a.after.size()));
    for (const TAfterEntry& e : a.after) {
        // Unlike the other lists, the two bit fields go out for any slot and only the marked
        // values depend on it. Slot 3 gives 17 bytes, slot 0 gives 9.
        b.U8(e.slot).I32(e.stateBits).I32(e.statusBits);
        if (WireSlot(e.slot)) b.I32(e.marked1).I32(e.marked2);
    }
    b.U8(static_cast<std::uint8_t>(a.lives.size()));
    for (const TLifeEntry& e : a.lives) {
        b.U8(e.slot);
        if (WireSlot(e.slot)) b.I32(e.maxHp).I32(e.hp);
    }
    b.U8(0);
}

// The fields of command 4 after its command byte.
inline std::string ActionList(const std::vector<TActionSpec>& actions, std::int32_t count = -1) {
    TBytes b;
    // A negative count means the real number of actions. A count of 0 or more is written as given,
    // so a test can announce 3 actions and supply one. This count has 4 bytes, while the counts
    // inside an action have one.
    b.I32(count < 0 ? static_cast<std::int32_t>(actions.size()) : count);
    for (const TActionSpec& a : actions) AppendAction(b, a);
    return b.out;
}

struct TRoundHeaderSpec {
    std::uint8_t round = 1;
    std::uint32_t progress = 0, counter1 = 0, valueC = 0, counter2 = 0;
    std::vector<std::pair<std::uint8_t, std::int32_t>> states, statuses, changes;
    std::vector<std::tuple<std::uint8_t, std::int32_t, std::int32_t>> lives;
};

// The fields of command 6 after its command byte; both unit lists empty.
inline std::string RoundHeader(const TRoundHeaderSpec& h) {
    TBytes b;
    b.U8(h.round).U32(h.progress).U32(h.counter1).U32(h.valueC).U32(h.counter2);
    // The three lists share one shape, a count byte and then 5 bytes an entry. No slot check is
    // made here: an entry for slot 0 or 11 keeps its value on the wire, unlike an actor or target
    // entry in an action.
    for (const auto* list : {&h.states, &h.statuses, &h.changes}) {
        b.U8(static_cast<std::uint8_t>(list->size()));
        for (const auto& [slot, value] : *list) b.U8(slot).I32(value);
    }
    b.U8(static_cast<std::uint8_t>(h.lives.size()));
    for (const auto& [slot, maxHp, hp] : h.lives) b.U8(slot).I32(maxHp).I32(hp);
    // One zero count for each of the two empty unit lists. With the 17 bytes of fixed fields and
    // four zero list counts, a header without entries comes to 23 bytes.
    b.U8(0).U8(0);
    return b.out;
}

class BattlePlayFixture : public DesignTablesFixture {
protected:
    BattlePlayFixture() {
        Registry();
        engine::GameObject::Create("UI Root")->AddComponent<CWindowHost>();
        hub = engine::GameObject::Create("Hub")->AddComponent<CManagerHub>();
        Frame();
        battle = battle_test::FreshController(hub);
        root = engine::GameObject::Create(std::string(CBattleController::kBattleRootName));
        // The root, its scene holder and the slot panels must be in place before the last frame of
        // this constructor, in which the controller starts and looks for them.
        battle->SetBattleRoot(root);
        sceneHolder = engine::GameObject::Create(std::string(CBattleController::kSceneHolderPath));
        sceneHolder->transform()->SetParent(root->transform(), false);
        root->SetActive(true);
        for (int slot = 1; slot <= 10; ++slot) MakeSlotPanel(slot);
        for (int i = 0; i < 10; ++i) rows[i] = CItemRow(TItemRow{});
        // The controller starts: it finds its root and makes its ten overlays.
        Frame();
    }

    template <class T>
    static T* Child(engine::GameObject* parent, std::string name) {
        return battle_test::Child<T>(parent, std::move(name));
    }
    static void MakeSlotPanel(int slot) { battle_test::MakeSlotPanel(slot); }

    static TBattleUnit Unit(int slot, int hp, int maxHp = 100) { return battle_test::Unit(slot, hp, maxHp); }

    // A view in its slot with its own overlay and an item row of `type`.
    CBattleUnitView* Place(int slot, int hp, int maxHp = 100, std::uint16_t type = 1) {
        // The view is handed to the controller last, once its overlay and item row are attached.
        // The raw pointer is taken before the move, because the unique_ptr is empty afterwards.
        TBattleUnit unit = Unit(slot, hp, maxHp);
        auto view = std::make_unique<CBattleUnitView>(unit);
        CBattleUnitView* raw = view.get();
        // Overlays are held by pointer, so their addresses stay valid when the vector grows.
        // Placing a second unit in the same slot adds another overlay and keeps the earlier one
        // until the fixture ends.
        huds.push_back(std::make_unique<CBattleSlotHud>(slot));
        raw->SetSlotHud(huds.back().get());
        huds.back()->BindUnitView(raw);
        TItemRow data;
        data.id = 301;
        data.group = type;
        // The view gets the address of this array element, not of the local data. Placing another
        // unit in the slot overwrites the row that an earlier view there was given.
        rows[slot - 1] = CItemRow(data);
        raw->SetItemRow(&rows[slot - 1]);
        battle->SetUnitView(slot - 1, std::move(view));
        return raw;
    }

    // Whether the view shows the mark of status n (1 to 11).
    static bool MarkShown(const CBattleUnitView* view, int status) {
        // A mark that cannot be found counts as not shown, so a false result does not tell a
        // hidden mark from an absent one.
        engine::GameObject* mark = CCommonUtil::FindChild(view->GetUnitObject(), "Status/Status" + std::to_string(status));
        return mark && mark->activeSelf();
    }
    static bool PartShown(const CBattleUnitView* view, std::string_view path) {
        engine::GameObject* part = CCommonUtil::FindChild(view->GetUnitObject(), path);
        return part && part->activeSelf();
    }

    // A downloaded bundle of the battle's kind holding `prefab` under its own name.
    void CacheBundle(const std::string& name, const std::string& prefab) {
        engine::BundleWriter writer;
        writer.Add(name, engine::Prefab::kTypeName, prefab);
        writer.SetMain(name);
        auto request = testing_support::LoadedBundle(writer, dataDir.path() / (name + ".bundle"));
        // A failed ASSERT leaves this helper, not the calling test. The test then goes on without
        // the bundle in the cache, with the failure recorded under the bundle's name.
        ASSERT_NE(request, nullptr) << name;
        CBundleCache::Get()->Add(name, request, CBattleController::kModelBundleKind);
    }

    CFloatingNumberLayer* Numbers() const { return hub->GetFloatingNumberLayer(); }
    std::size_t NumberCount() const { return Numbers() ? Numbers()->GetCount() : 0u; }

    // Whether the on-screen log holds a line with `part`.
    static bool Logged(std::string_view part) {
        // Matches part of a line, anywhere in the lines the log currently holds. Without a logger
        // the answer is false, which also satisfies a test that expects a text not to be logged.
        if (CScreenLogger* logger = AppGlobals::GetLogger())
            for (std::size_t i = 0; i < logger->lineCount(); ++i)
                if (logger->line(i).text.find(part) != std::string::npos) return true;
        return false;
    }

    // Action rows from readable fields: id, effect type, mark flag, row type.
    struct TActionRow {
        std::uint16_t id;
        std::uint8_t effectType = 0;
        std::uint8_t markTargets = 0;
        std::uint8_t rowType = 0;
        std::uint16_t effectId = 0;
        std::uint16_t noticeId = 0;
        std::string pair1 = "0";
    };
    CDataTable12* LoadActionRows(const std::vector<TActionRow>& list) {
        // One row is written as an object, more as an array.
        const bool many = list.size() > 1;
        // The text starts with the row count on a line of its own, then the JSON. Two rows give
        // "2", a line break and "[{...},{...}]"; one row gives "1", a line break and "{...}".
        std::string text = std::to_string(list.size()) + (many ? "\n[" : "\n");
        for (std::size_t i = 0; i < list.size(); ++i) {
            const TActionRow& r = list[i];
            // The readable fields map to the table's own keys: effectType to byte4, markTargets to
            // byte5, rowType to byte6, effectId to word16 and noticeId to word17. The text of
            // pair1 is inserted without escaping, so it must not hold quotes or backslashes.
            text += std::string(i ? "," : "") + "{\"name\":\"a\",\"id\":" + std::to_string(r.id) +
                    ",\"byte4\":" + std::to_string(r.effectType) + ",\"byte5\":" + std::to_string(r.markTargets) +
                    ",\"byte6\":" + std::to_string(r.rowType) + ",\"pair1\":\"" + r.pair1 +
                    "\",\"pair2\":\"\",\"pair3\":\"\",\"pair4\":\"\",\"pair5\":\"\",\"word16\":" +
                    std::to_string(r.effectId) + ",\"word17\":" + std::to_string(r.noticeId) + "}";
        }
        if (many) text += "]";
        return Load<CDataTable12>(12, text);
    }

    CManagerHub* hub = nullptr;
    CBattleController* battle = nullptr;
    engine::GameObject* root = nullptr;
    engine::GameObject* sceneHolder = nullptr;  // where the background goes
    std::vector<std::unique_ptr<CBattleSlotHud>> huds;
    // Indexed by slot - 1, the same index the controller uses for its views.
    CItemRow rows[10];
};

}  // namespace battle_play_test
