#include "data/tables/CModelCodeTable.h"

std::int32_t CModelCodeTable::GetCode(std::string_view modelName) {
    (void)modelName;
    return 0;
}
