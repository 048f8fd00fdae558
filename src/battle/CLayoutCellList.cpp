/*
 * Turns one table row into a cell: the position text is split into x and y, the stage text into a
 * list of distinct bytes, and the cell is appended only if a stage was found.
 */
#include "battle/CLayoutCellList.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <string>

#include "core/CScreenLogger.h"
#include "data/CTableText.h"
#include "data/tables/CDataTable13.h"
#include "services/CCommonUtil.h"
#include "services/CStringUtil.h"

void CLayoutCellList::AddFromRow(const CDataTable13Row& row) {
    std::vector<std::uint8_t> stages;
    try {
        std::string rest = row.position;
        const std::string head = CStringUtil::TakeHead(rest, kSeparator);
        const std::int32_t x = CCommonUtil::ParseIntSafe(CTableText::TrimWhite(head));
        const std::int32_t y = CCommonUtil::ParseIntSafe(CTableText::TrimWhite(rest));

        std::string stageText = row.stageList;
        for (int piece = 0; piece < kMaxStagePieces && stages.size() < kMaxStages; ++piece) {
            const std::string text = CStringUtil::TakeHead(stageText, kSeparator);
            // An empty piece ends the list, so stages after a doubled comma are not read.
            if (text.empty()) break;
            // A stage is a byte: larger values keep their low 8 bits.
            const auto stage = static_cast<std::uint8_t>(CCommonUtil::ParseIntSafe(text) & 0xFF);
            // Repeats are dropped after the cut to a byte, so "1,257" gives the single stage 1.
            if (std::find(stages.begin(), stages.end(), stage) == stages.end()) stages.push_back(stage);
            if (stageText.empty()) break;
        }
        // Adding comes last, so an exception while parsing leaves cells_ unchanged.
        if (!stages.empty()) {
            CLayoutCell cell;
            cell.Init(row.iconNumber, row.unlockId, stages, row.rotationY, row.rotationZ, x, y);
            cells_.push_back(std::move(cell));
        }
    } catch (const std::exception& e) {
        CScreenLogger::Log(std::string(kLogPrefix) + e.what());
    }
}
