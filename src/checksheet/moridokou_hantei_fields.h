#pragma once
// The fields of the check-sheet data-file block in their stored order, as
// one list that Serialize, Copy and IsDifferent all walk, so that the three
// can never disagree on what the block holds.

#include <string>
#include <variant>
#include <vector>

#include "checksheet/moridokou_hantei.h"

namespace qv::checksheet {

// Stands for the row count and the answers of the rows.
struct RowAnswers {};

using BlockField = std::variant<int*, std::string*, RowAnswers>;

// The block's fields of h, in file order.  The pointers stay valid as long
// as h lives (the rows are not part of the list).
std::vector<BlockField> BlockFields(CMoridokouHantei& h);

}  // namespace qv::checksheet
