/*
 * Turns the engine's layout trace into lists and short strings that table tests can compare,
 * reading the trace without changing it.
 */
#include "laid_blocks.h"

namespace reporttest {

std::string Laid::operator[](int s) const {
  auto it = slot.find(s);
  return it == slot.end() ? std::string() : it->second;
}

std::string Trim(std::string s) {
  while (!s.empty() && s.front() == ' ') s.erase(s.begin());
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

std::vector<Laid> LaidBlocks(const CInsAll3& engine, const std::string& file, std::size_t from) {
  std::vector<Laid> out;
  const auto& trace = engine.Trace();
  for (std::size_t i = from; i < trace.size(); ++i) {
    const auto& t = trace[i];
    // Recorded ahead of the file filter, so page breaks made while other templates were being laid
    // appear too.
    if (t.kind == qv::layout::TraceEntry::Kind::Return) out.push_back({"|", {}});
    if (t.kind != qv::layout::TraceEntry::Kind::Block || t.file != file) continue;
    Laid l{t.block, {}};
    // If a slot occurs twice in one block, the last text wins.
    for (const auto& [s, text] : t.fields) l.slot[s] = Trim(text);
    out.push_back(l);
  }
  return out;
}

std::string FirstOverflow(const CInsAll3& engine) {
  for (const auto& t : engine.Trace())
    if (t.overflow) return t.file + ":" + t.block;
  return {};
}

std::string Shape(const std::vector<Laid>& blocks) {
  std::string out;
  // Each pass takes the run from i up to j: ids 0, 1, 1, 1, 2 give "0 1*3 2", and two breaks in a
  // row give "|*2".
  for (std::size_t i = 0; i < blocks.size();) {
    std::size_t j = i;
    while (j < blocks.size() && blocks[j].id == blocks[i].id) ++j;
    if (!out.empty()) out += " ";
    out += blocks[i].id + (j - i > 1 ? "*" + std::to_string(j - i) : "");
    i = j;
  }
  return out;
}

}  // namespace reporttest
