#pragma once
// The active and visible flags a case keeps for every shape of one kind.
// A case uses a few shapes of a site that may hold tens of thousands (a
// terrain-data file with one case per slip surface): only the shapes whose
// flags are set take room, so a case costs what it uses, not what the site
// holds.

#include <cstdint>
#include <utility>
#include <vector>

namespace qv::site {

class ShapeStates {
 public:
  struct State {
    std::uint8_t active = 0;
    std::uint8_t visible = 0;
    bool IsClear() const { return active == 0 && visible == 0; }
    friend bool operator==(const State&, const State&) = default;
  };

  // Number of shapes the flags are kept for.
  int size() const { return m_size; }
  // Pads with clear flags, or drops the flags past n.
  void resize(int n);
  // The flags of shape i (clear out of range).
  State Get(int i) const;
  // Sets the flags of shape i (nothing out of range).
  void Set(int i, State s);
  // Drops shape i; the later shapes move down one.
  void erase(int i);
  // The first shape marked active, -1 none.
  int FirstActive() const;
  // Clears every shape's active flag (visibility stays).
  void ClearActive();
  // Every shape's visible flag.
  void SetAllVisible(bool visible);
  // Every shape clear.
  void ClearAll() { m_set.clear(); }

  // Calls f(index, state) for every shape whose flags are not clear, in
  // shape order.
  template <class F>
  void ForEachSet(F f) const {
    for (const auto& [i, s] : m_set) f(i, s);
  }

  // All the flags in shape order, and back (the data file's form).
  std::vector<State> Dense() const;
  void Assign(const std::vector<State>& states);

  friend bool operator==(const ShapeStates&, const ShapeStates&) = default;

 private:
  // The shapes whose flags are not clear, by index.
  std::vector<std::pair<int, State>>::iterator Find(int i);
  std::vector<std::pair<int, State>>::const_iterator Find(int i) const;

  int m_size = 0;
  std::vector<std::pair<int, State>> m_set;
};

}  // namespace qv::site
