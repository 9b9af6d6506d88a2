#pragma once
// CKLVwinDoc: the document of one case window.  One document is one
// calculation case; the set of open documents is the program's case list.
// It owns the case, its repeated-arc state and its impounded-water arc; the
// first document of a site, "入力画面", is the fixed input screen, marked
// in the case itself so the mark travels through the data file.

#include <functional>
#include <memory>
#include <string>
#include <vector>

class CArcCase;
class CCase;
class CTansuiArc;

namespace qv {
struct CaseRecord;
}

class CKLVwinDoc {
 public:
  // A new case bound to the site and the repeated-arc list in force.
  CKLVwinDoc(std::string name, bool inputScreen);
  // The objects of a case read from a data file (missing ones are created).
  explicit CKLVwinDoc(qv::CaseRecord&& record);
  // Deletes the case objects.  The case leaves the site model and the
  // result store when its window closes (ReleaseCase), not here.
  virtual ~CKLVwinDoc();

  CKLVwinDoc(const CKLVwinDoc&) = delete;
  CKLVwinDoc& operator=(const CKLVwinDoc&) = delete;

  CCase* GetCase() const { return m_pCase.get(); }
  CArcCase* GetArcCase() const { return m_pArcCase.get(); }
  CTansuiArc* GetTansuiArc() const { return m_pTansuiArc.get(); }

  // The window's title ("*" before the name of a case with repeated-arc
  // settings).
  const std::string& GetTitle() const { return m_title; }
  void SetTitle(const std::string& title);
  // Title from the name, as the case window shows it.
  void UpdateTitle(const std::string& name);

  bool IsInputScreen() const;
  // Marks the input screen; the input screen has no active element.
  void SetInputScreen(int flag);
  int IsRepeatCaseSetting() const;
  int IsUseTaisaku() const;

  // Removes the case from the site model's records and the result store.
  // Runs once, when the window closes.
  void ReleaseCase();

  // The text slots of the printed reports (256 while a report builds its
  // pages; every report object empties them).
  std::vector<std::string> m_aPageItems;

  // Told when the title changes (the case window's tab follows it).
  void SetTitleListener(std::function<void(const std::string&)> f) { m_titleListener = std::move(f); }

 private:
  std::unique_ptr<CCase> m_pCase;
  std::unique_ptr<CArcCase> m_pArcCase;
  std::unique_ptr<CTansuiArc> m_pTansuiArc;
  std::string m_title;
  bool m_bReleased = false;
  std::function<void(const std::string&)> m_titleListener;
};
