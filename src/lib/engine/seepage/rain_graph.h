#pragma once
// CRainGraph: the rain of a seepage run drawn into a frame, as bars over
// the time steps (mm/h), and in mode 1 the safety factor of every step as a
// line on a right-hand axis, with the planned factor dashed and the
// selected step marked.  Drawing goes through qv::DC alone, so the dialog
// and the printed report share it.

#include <cstdint>
#include <string>
#include <vector>

#include "lib/base/dc.h"

// What the graph shows of a run: one entry per output step.
struct RainGraphSeries {
  double start = 0.0;          // time the first step starts from
  std::vector<double> time;    // end of each step
  std::vector<double> rain;    // rain during the step (mm/h)
  std::vector<double> fs;      // safety factor at the step's end (-9e32: none)
  double planFs = -9e32;       // planned safety factor (-9e32: none)
  int selected = -1;           // the selected step (-1 none)
  std::string timeUnit = "h";  // caption of the time axis' unit
};

class CRainGraph {
 public:
  std::uint8_t m_bPaper = 0;     // first option: 1 paper (black, printer widths)
  std::uint8_t m_bSelected = 1;  // second option: mark the selected step

  // 0 (default) rain only; 1 rain with the safety factors.
  void SetMode(int mode) { m_nMode = mode; }
  int GetMode() const { return m_nMode; }
  void SetSeries(RainGraphSeries series, const qv::Rect& rect);
  void Draw(qv::DC* dc) const;

  // The Fs axis from the factors and the planned factor: [low, high] with
  // round ends; {0, 2} when there is nothing to show.
  static std::pair<double, double> FsRange(const RainGraphSeries& s);

 private:
  int m_nMode = 0;
  RainGraphSeries m_s;
  qv::Rect m_rect;
};
