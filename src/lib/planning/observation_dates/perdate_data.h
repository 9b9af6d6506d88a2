#pragma once
// The groundwater-by-observation-date study (countermeasure mode 14): the
// gauges (name, head elevation, pipe length, X) and the surveys (the time
// text, a depth read in each gauge, the two ends of the water line), and
// per survey the safety factor and required restraint force computed with
// the survey's water line.  Formulas: docs/planning-studies.md.

#include <memory>
#include <string>
#include <vector>

#include "lib/base/geometry.h"
#include "lib/base/sentinel.h"

class CCase;
class CConditionList;

class CPerDateGroundWaterGauge {
 public:
  std::string m_strName;
  double m_dHead = qv::kNoValue;  // head elevation of the pipe
  double m_dPipe = qv::kNoValue;  // pipe length
  double m_dX = qv::kNoValue;     // X of the gauge in the section
  double GetHeadHigh() const { return m_dHead; }
  double GetPipeLength() const { return m_dPipe; }
  double GetPositionX() const { return m_dX; }
  // The water level of a depth read: head − depth; the sentinel for a blank
  // reading, a negative one or one beyond the pipe (the gauge is left out).
  double LevelOf(double depth) const;
};

class CPerDateGroundWater {
 public:
  std::string m_strTime;
  std::vector<double> m_dDepth;  // per gauge; the sentinel for a blank
  qv::Pt m_left{qv::kNoValue, qv::kNoValue}, m_right{qv::kNoValue, qv::kNoValue};
  double m_dFsN = qv::kNoValue, m_dFsE = qv::kNoValue, m_dPrN = qv::kNoValue, m_dPrE = qv::kNoValue;
  std::string m_strReason;  // why the factor is missing
};

class CPerDateGroundWaterData {
 public:
  CCase* m_pCase = nullptr;
  std::string m_strCaseName;
  std::vector<CPerDateGroundWaterGauge> m_gauges;
  std::vector<std::unique_ptr<CPerDateGroundWater>> m_surveys;  // null: a missing survey
  int m_bCalc = 0;                                              // the results belong to the inputs

  int IsExistCalcResult() const { return m_bCalc; }
  long GetGaugeCount() const { return static_cast<long>(m_gauges.size()); }
  std::string GetGaugeName(long i) const;
  const CPerDateGroundWaterGauge* GetGaugePointer(long i) const;
  long GetSurveyCount() const { return static_cast<long>(m_surveys.size()); }
  const CPerDateGroundWater* GetSurveyDataPointer(long i) const;
  std::string GetSurveyTimeText(long i) const;
  // The survey's water level in a gauge (the sentinel when left out).
  double GetWaterLevel(long survey, long gauge) const;
  // The survey's water line: the two ends and the gauges with a level,
  // by X.
  std::vector<qv::Pt> SurveyWater(long survey) const;

  // Splits a name at display width limit (a full-width character counts
  // 2), never inside a character: first holds what fits, second the rest.
  static void StringDivision(const std::string& name, std::string& first, std::string& second, long limit);
  // The survey of an extreme safety factor: kind 0 least and 1 greatest in
  // the normal state, 2 and 3 in the seismic state; index −1 and the
  // sentinel when no survey has one.  The first survey wins a tie.
  void GetMinMaxFsRating(long kind, long& index, double& value) const;

  // Reads surveys from CSV text, a survey a line: time, left-end x, left-end
  // level, right-end x, right-end level, then one depth per gauge (blank:
  // not read).  Blank lines and lines starting with '#' are skipped.  On an
  // error nothing is loaded and the message names the line and column.
  bool ReadSurveysCsv(const std::string& text, std::string* message);

  // The same from the cells of a grid (or of the CSV lines): each row its
  // line number and cells; blank rows are skipped.
  struct CellRow {
    std::size_t line = 0;
    std::vector<std::string> cells;
  };
  bool ReadSurveyCells(const std::vector<CellRow>& rows, std::string* message);
  // The gauges from grid rows (name, head, pipe length, X); blank rows are
  // skipped.  On an error nothing changes and the message names the row
  // and column.  The surveys keep their depths by gauge position; the
  // results no longer belong to the inputs.
  bool ReadGaugeCells(const std::vector<CellRow>& rows, std::string* message);
  // The texts of the grids: a row per gauge, a row per survey.
  std::vector<std::vector<std::string>> GaugeCells() const;
  std::vector<std::vector<std::string>> SurveyCells() const;

  // Runs the study over the surveys on the data's case; false with the
  // message for the user when the case or the method refuses (a refused
  // survey keeps −9e32 and its reason).
  bool Run(const CConditionList* list, std::string* message);
};
