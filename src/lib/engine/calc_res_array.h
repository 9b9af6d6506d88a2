#pragma once
// CCalcResArray: the store of calculated cases (copies with their results).
// A result replaces a stored one with the same calculation parameters (the
// same case name, method, impounded-water and SHIN-Janbu types, earthquake
// flag and restraint-force formula), so recalculating a case does not pile
// up copies of it.

#include <memory>
#include <string>
#include <vector>

class CArchive;
class CCase;
class CConditionList;

class CCalcResArray {
 public:
  CCalcResArray();
  ~CCalcResArray();
  CCalcResArray(const CCalcResArray&) = delete;
  CCalcResArray& operator=(const CCalcResArray&) = delete;

  // Stores a copy of the case; returns its index.
  int Add(const CCase* c, const CConditionList* list);
  // Stores copies of every entry of the other array.
  void Add(const CCalcResArray* other, const CConditionList* list);
  int GetSize() const { return static_cast<int>(m_items.size()); }
  // The entry at i (owned by the array), or null out of range.
  CCase* GetAt(int i) const;
  void DeleteAt(int i);
  void DeleteAll();
  // Index of the entry with the same calculation parameters, or -1.
  // found (optional) gets 1 when there is one, else 0.
  int GetIndexSameParam(const CCase* c, const CConditionList* list, int* found) const;
  // Removes the results of the named case; returns how many went.
  int DeleteCase(const std::string& name);
  void ChangeCasename(const std::string& oldName, const std::string& newName);
  void ConvertSiUnit();
  // Count, then each case.  Loading replaces the entries.
  void Serialize(CArchive& ar);

 private:
  std::vector<std::unique_ptr<CCase>> m_items;
};
