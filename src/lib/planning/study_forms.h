#pragma once
// The input and result forms of the studies, without the window: the fields the dialog
// shows (bound to the countermeasure object's record), the calculation, and
// the result grid's columns and rows as texts.  The planning dialog
// (ui/study_dlgs.h) lays them out; tests drive them directly.
//
// Printing goes through the print host the section view installs: the
// reports read the records while the dialog is open (its mode is set).

#include <functional>
#include <memory>
#include <string>
#include <vector>

class CCase;
class CConditionList;
class CTaisakukou;

namespace qv {

struct StepPicture;

struct StudyField {
  StudyField(std::string l, std::vector<std::string> c, std::function<double()> g,
             std::function<void(double)> s, std::function<bool()> e = {})
      : label(std::move(l)),
        choices(std::move(c)),
        get(std::move(g)),
        set(std::move(s)),
        enabled(std::move(e)) {}
  std::string label;
  std::vector<std::string> choices;  // empty: a number
  std::function<double()> get;       // a choice: its index
  std::function<void(double)> set;
  std::function<bool()> enabled;  // shown greyed when false (null: always)
  // Fields of one group (a water level) stand on one row of a table, each
  // under what its label says after the group's name.
  std::string group;
};

class StudyForm {
 public:
  virtual ~StudyForm() = default;
  virtual int Mode() const = 0;
  virtual std::string Caption() const = 0;
  std::vector<StudyField>& Fields() { return m_fields; }
  // Runs the study on the record; false with the message for the user.
  virtual bool Calculate(std::string* message) = 0;
  virtual std::vector<std::string> Columns() const = 0;
  virtual std::vector<std::vector<std::string>> Rows() const = 0;
  // What the view shows of result row `row` while the dialog is open (its
  // bodies, slip surface, water); false with the message when the row has
  // nothing to show or the study shows nothing.
  virtual bool RowPicture(int /*row*/, StepPicture* /*out*/, std::string* /*message*/) const { return false; }
  // Studies drawn by their own drawing (the construction stages): makes
  // result row `row` the one the view and the printed drawing show and
  // sets the drawing flag; false for the other studies or a row that
  // does not exist.
  virtual bool ChooseRow(int /*row*/) { return false; }
  // The result row to show after a calculation.
  virtual int ShownRow() const { return 0; }
  // Studies whose result rows open the result details (the impounded-water
  // levels: the section view's UM_SAFETYRATEDIALOG with lParam 0).
  virtual bool HasDetails() const { return false; }
  // Makes result row `row` the one the details show; false with the
  // message when the row has no result.
  virtual bool ChooseDetailsRow(int /*row*/, std::string* /*message*/) { return false; }

 protected:
  std::vector<StudyField> m_fields;
};

// The form of a mode on the object's record, as the mode's study makes it
// (null for a mode without one: modes 0, 1, 4, 5, 7, 8, 12 and 13 have
// one); the object's case becomes the record's case.
std::unique_ptr<StudyForm> MakeStudyForm(int mode, CTaisakukou& t, const CConditionList* list);

// A number typed into a field: kNoValue for an empty text; false for a
// text that is no number.
bool ParseStudyNumber(const std::string& text, double* value);
// A number with fixed decimals, as the result grids show it ("" for kNoValue).
std::string StudyFixedText(double v, int decimals);
// A number as a field shows it ("" for kNoValue).
std::string StudyNumberText(double v);
// A number field bound to a value.
StudyField StudyNumberField(std::string label, double& v, std::function<bool()> enabled = {});
// Attaches the working case to a study's record (a new case starts the
// rows afresh: they belong to the case they were computed on); nothing
// without a case.
template <class Record, class Case>
void TakeStudyCase(Record& r, Case* c) {
  if (!c) return;
  if (r.m_strCaseName != c->GetCaseName())
    for (auto& rows : r.m_rows) rows.clear();
  r.m_pCase = c;
}
// A choice among cases (by name) bound to a case and the name a record
// keeps of it; a case not among them shows no choice (-1).
StudyField StudyCaseField(std::string label, std::vector<CCase*> cases, CCase*& c, std::string& name);

}  // namespace qv
