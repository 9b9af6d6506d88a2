#pragma once
// The blocks a recording engine laid of one template, with their slot
// texts, for the table tests; and a short picture of a table's blocks
// ("0 1*36 2 | 0 1 2") to compare page breaks at a glance.

#include <map>
#include <string>
#include <vector>

#include "lib/pagelayout/ins_all3.h"

namespace reporttest {

// A laid block with its slot texts (blanks trimmed); a page break has the
// id "|" and no slots.
struct Laid {
  std::string id;
  std::map<int, std::string> slot;
  // The text of slot s ("" when the block shows no such slot).
  std::string operator[](int s) const;
};

// The blocks of the template from trace entry `from` on, with the page
// breaks between them.
std::vector<Laid> LaidBlocks(const CInsAll3& engine, const std::string& file, std::size_t from = 0);

// The ids in order, a run of one id as "id*n".
std::string Shape(const std::vector<Laid>& blocks);

std::string Trim(std::string s);

// The first block that did not fit where the report laid it and broke the
// page by itself ("file:block"), or "" when every block fitted.
std::string FirstOverflow(const CInsAll3& engine);

}  // namespace reporttest
