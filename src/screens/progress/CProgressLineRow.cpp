/*
 * Stores the number and the two texts given to Set, moving the strings into place.
 */
#include "screens/progress/CProgressLineRow.h"

ENGINE_REGISTER(CProgressLineRow);

void CProgressLineRow::Set(std::int32_t rowData, std::string nodeText, std::string choiceText) {
    rowData_ = rowData;
    nodeText_ = std::move(nodeText);
    choiceText_ = std::move(choiceText);
    // joins: CProgressLineRow (the line labels)
}
