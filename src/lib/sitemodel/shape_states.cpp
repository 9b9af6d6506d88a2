/*
 * Keeps the flags as a list sorted by shape index, holding only entries with a flag set, next to
 * the total shape count. Find does a binary search on that order, so the code that changes the
 * list has to keep it sorted, keep indexes below m_size and remove entries that become clear. The
 * defaulted comparison in the header leans on the same rules: equal flags give equal lists.
 */
#include "lib/sitemodel/shape_states.h"

#include <algorithm>

namespace qv::site {

namespace {

bool Before(const std::pair<int, ShapeStates::State>& e, int i) { return e.first < i; }

}  // namespace

std::vector<std::pair<int, ShapeStates::State>>::iterator ShapeStates::Find(int i) {
  return std::lower_bound(m_set.begin(), m_set.end(), i, Before);
}

std::vector<std::pair<int, ShapeStates::State>>::const_iterator ShapeStates::Find(int i) const {
  return std::lower_bound(m_set.begin(), m_set.end(), i, Before);
}

void ShapeStates::resize(int n) {
  m_size = std::max(n, 0);
  m_set.erase(Find(m_size), m_set.end());
}

ShapeStates::State ShapeStates::Get(int i) const {
  const auto it = Find(i);
  return it != m_set.end() && it->first == i ? it->second : State{};
}

void ShapeStates::Set(int i, State s) {
  if (i < 0 || i >= m_size) return;
  const auto it = Find(i);
  const bool present = it != m_set.end() && it->first == i;
  if (s.IsClear()) {
    if (present) m_set.erase(it);
  } else if (present) {
    it->second = s;
  } else {
    m_set.insert(it, {i, s});
  }
}

// With entries at 2, 5 and 7, erase(5) removes the middle one and turns 7 into 6, while erase(3)
// removes none and leaves 2, 4 and 6.
void ShapeStates::erase(int i) {
  if (i < 0 || i >= m_size) return;
  auto it = Find(i);
  if (it != m_set.end() && it->first == i) it = m_set.erase(it);
  for (; it != m_set.end(); ++it) --it->first;
  --m_size;
}

int ShapeStates::FirstActive() const {
  for (const auto& [i, s] : m_set)
    if (s.active) return i;
  return -1;
}

void ShapeStates::ClearActive() {
  for (auto& e : m_set) e.second.active = 0;
  // An entry that was only active is now clear and has to leave the list.
  std::erase_if(m_set, [](const auto& e) { return e.second.IsClear(); });
}

void ShapeStates::SetAllVisible(bool visible) {
  if (!visible) {
    for (auto& e : m_set) e.second.visible = 0;
    std::erase_if(m_set, [](const auto& e) { return e.second.IsClear(); });
    return;
  }
  // Built aside because Get still reads the active flags from the old m_set; afterwards each shape
  // has an entry.
  std::vector<std::pair<int, State>> all;
  all.reserve(static_cast<std::size_t>(m_size));
  for (int i = 0; i < m_size; ++i) all.push_back({i, State{Get(i).active, 1}});
  m_set = std::move(all);
}

std::vector<ShapeStates::State> ShapeStates::Dense() const {
  std::vector<State> out(static_cast<std::size_t>(m_size));
  for (const auto& [i, s] : m_set) out[static_cast<std::size_t>(i)] = s;
  return out;
}

void ShapeStates::Assign(const std::vector<State>& states) {
  m_size = static_cast<int>(states.size());
  m_set.clear();
  for (int i = 0; i < m_size; ++i)
    if (!states[static_cast<std::size_t>(i)].IsClear())
      m_set.push_back({i, states[static_cast<std::size_t>(i)]});
}

}  // namespace qv::site
