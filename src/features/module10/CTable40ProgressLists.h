#pragma once
// Sorts the rows of table 40 for the module 10 window into the rows the
// player has reached and the rows of kind 1 still ahead, by the player's
// progress value and, for the row right after the current one, by whether
// the current module 19 entry is complete. The main controller holds it.

#include <vector>

#include "data/tables/CDataTable40.h"
#include "engine/objects/MonoBehaviour.h"

class CTable40ProgressLists : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CTable40ProgressLists, engine::MonoBehaviour)
public:
    // The progress code of a player who has none yet.
    static constexpr std::uint16_t kFirstCode = 1001;
    static constexpr std::uint8_t kListedKind = 1;

    // The registry's table 40 when none was set.
    CDataTable40* GetTable();
    void SetTable(CDataTable40* table) { table_ = table; }
    const std::vector<CDataTable40Row>& GetUnreachedRows() const noexcept { return unreachedRows_; }
    const std::vector<CDataTable40Row>& GetReachedRows() const noexcept { return reachedRows_; }
    engine::Object* GetLinkedObject() const { return linkedObject_.get(); }
    void SetLinkedObject(engine::Object* object) { linkedObject_ = object; }

    void Reset();
    // A missing player, table, hub, module 19 controller or current table 21
    // row raises NullReferenceError; the lists keep what was added.
    void RebuildLists();
    // The window calls both when it shows; they do nothing.
    void ShowHook1() {}
    void ShowHook2() {}

protected:
    void Awake() override;

private:
    void AddUnreached(const CDataTable40Row& row);

    engine::Ref<engine::Object> linkedObject_;
    std::vector<CDataTable40Row> unreachedRows_;
    std::vector<CDataTable40Row> reachedRows_;
    engine::Ref<CDataTable40> table_;
};
