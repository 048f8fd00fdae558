#include "screens/progress/CProgressResultRow.h"

#include "data/tables/CItemRow.h"

ENGINE_REGISTER(CProgressResultRow);

void CProgressResultRow::Set(const CItemRow* itemRow, bool ended, float score) {
    itemId_ = itemRow ? itemRow->Data().id : 0;
    ended_ = ended;
    score_ = score;
    // joins: CProgressResultRow (the item, the ended mark and the score)
}
