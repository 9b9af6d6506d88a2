#pragma once
// The result graph of a repeated-arc search without its window: one filled
// circle per trial arc, placed by two result values, sized by a third and
// coloured by a fourth through the key's colour scale; the axis scaling
// and the graph styles that the settings dialog keeps while the program
// runs.
#include <array>
#include <string>
#include <vector>
#include "lib/base/dc_types.h"
#include "lib/engine/repeat/rep_mesh.h"
class CRepeateKey;
namespace qv {
class DC;

// The value ids the settings offer, in the order of the combos.
struct GraphValueEntry {
  const char* text;
  int id;
};
inline constexpr std::array<GraphValueEntry, 6> kGraphValues{
    {{"安全率 Fs", 4}, {"必要抑止力 Pr", 5}, {"深度", 6}, {"すべり面長", 17}, {"平均勾配", 18}, {"-", -1}}};
// The combo entry of an id, -1 when the table has none.
int GraphValueEntryOf(int id);

// One axis: bounds and grid step.
struct GraphAxis {
  double lower = 0, upper = 1, step = 1;
};
// The axis over values from min to max.  A zero range (one value, or all
// equal) gets the range of one unit step around the value, so the scale
// stays finite; the upper bound is never below the maximum.
GraphAxis ScaleAxis(double min, double max);
// The step of a range d > 0: 1, 2 or 5 times a power of ten, about d / 5.
double AxisStep(double d);

// The value of result i for graph key k (0 X, 1 Y, 2 size, 3 colour).
double GraphValue(const CRepResultArray& results, const CRepeateKey& key, int k, int i);
// Radius of a point in pixels from its size value.
int GraphPointRadius(double sizeValue);

// The graph in a rectangle of the device.
struct GraphLayout {
  GraphAxis x, y;
  Rect area;
  int marginX = 0, marginY = 0;
  double scaleX = 0, scaleY = 0;
  Point Map(double vx, double vy) const;
};
GraphLayout LayoutGraph(const CRepResultArray& results, const CRepeateKey& key, const Rect& area);
// Why the graph has nothing to plot, in the words the graph shows ("" when
// it has points): no results (not calculated, or none left by the display
// conditions), no value chosen for an axis, or no result with both values.
std::string RepeatGraphEmptyReason(const CRepResultArray& results, const CRepeateKey& key);
// The graph, or, when it has nothing to plot, the reason in its middle.
void DrawRepeatGraph(DC& dc, const CRepResultArray& results, const CRepeateKey& key, const Rect& area);

// ---- graph styles ----
struct GraphStyle {
  std::string name;
  std::array<int, 4> keys{-1, -1, -1, -1};
};
// The styles of the process: empty at start, never saved.
class RepGraphStyleList {
 public:
  static RepGraphStyleList& Instance();
  std::vector<GraphStyle> styles;
  int current = 0;
  void Add(const std::string& name, const std::array<int, 4>& keys) { styles.push_back({name, keys}); }
  // Removes the style at index (nothing for a bad index); the current
  // index stays within the list.
  void Remove(int index);
};
}  // namespace qv
