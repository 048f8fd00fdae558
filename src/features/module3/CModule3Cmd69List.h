#pragma once
// The local player's numbered item slots of module 3 command 69: an item id
// and a count each. The server's list and its changes arrive with the
// list's message handler; the item uses it asks for go out from here.

// joins: CModule3Cmd69List

#include <cstdint>
#include <vector>

#include "engine/objects/MonoBehaviour.h"

struct TModule3Cmd69Entry {
    std::int32_t id = 0;
    std::int32_t count = 0;
};

class CModule3Cmd69List : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CModule3Cmd69List, engine::MonoBehaviour)
public:
    // The first entry of that id; none when there is none.
    const TModule3Cmd69Entry* GetById(std::int32_t id) const;
    std::int32_t SumCount(std::int32_t id) const;
    // Asks to use one item of that id in `mode`; nothing when the id is absent.
    void SetValue(std::int32_t id, std::int32_t mode);

    std::vector<TModule3Cmd69Entry>& Entries() noexcept { return entries_; }

protected:
    void Awake() override;

private:
    std::vector<TModule3Cmd69Entry> entries_;
};
