#pragma once
// One row of the progress results: an item, whether its chapter has ended
// and its score. Only what the progress controller hands it is kept so far.
// joins: CProgressResultRow

#include <cstdint>

#include "engine/objects/MonoBehaviour.h"

class CItemRow;

class CProgressResultRow : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CProgressResultRow, engine::MonoBehaviour)
  public:
    void Set(const CItemRow* itemRow, bool ended, float score);
    // The item of the row it was given (0 for none); rows are not kept, a
    // table reload replaces them.
    std::uint16_t GetItemId() const noexcept { return itemId_; }
    bool IsEnded() const noexcept { return ended_; }
    float GetScore() const noexcept { return score_; }

  private:
    std::uint16_t itemId_ = 0;
    bool ended_ = false;
    float score_ = 0.0f;
};
