#pragma once
// The module 26 controller: paid draws and the collection. So far only the
// module 17 records it takes while its window is open.
// joins: CModule26Controller

#include "engine/objects/MonoBehaviour.h"
#include "features/module17/CModule17State.h"

class CModule26Controller : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CModule26Controller, engine::MonoBehaviour)
public:
    // The records of a module 17 state in list order, placeholder first.
    void SetGainRecords(const CModule17State::TRecordList& records) { gainRecords_ = records; }
    const CModule17State::TRecordList& GetGainRecords() const noexcept { return gainRecords_; }

private:
    CModule17State::TRecordList gainRecords_;
};
