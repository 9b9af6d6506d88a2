#pragma once
// CKLVwinDoc: the document of one case window.  One document is one
// calculation case; the first one, "入力画面", is the fixed input screen.
// The case objects it owns come with the case documents.

#include <string>

class CKLVwinDoc {
 public:
  CKLVwinDoc(std::string name, bool inputScreen);
  virtual ~CKLVwinDoc();

  CKLVwinDoc(const CKLVwinDoc&) = delete;
  CKLVwinDoc& operator=(const CKLVwinDoc&) = delete;

  const std::string& GetTitle() const { return m_name; }
  bool IsInputScreen() const { return m_bInputScreen; }

 private:
  std::string m_name;
  bool m_bInputScreen;
};
