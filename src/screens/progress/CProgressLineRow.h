#pragma once
// One line pair of a progress conversation: a node's text and the option
// chosen at it. Only what the progress controller hands it is kept so far.
// joins: CProgressLineRow

#include <cstdint>
#include <string>

#include "engine/objects/MonoBehaviour.h"

class CProgressLineRow : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CProgressLineRow, engine::MonoBehaviour)
  public:
    void Set(std::int32_t rowData, std::string nodeText, std::string choiceText);
    std::int32_t GetRowData() const noexcept { return rowData_; }
    const std::string& GetNodeText() const noexcept { return nodeText_; }
    const std::string& GetChoiceText() const noexcept { return choiceText_; }

  private:
    std::int32_t rowData_ = 0;
    std::string nodeText_;
    std::string choiceText_;
};
