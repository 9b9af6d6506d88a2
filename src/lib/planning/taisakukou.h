#pragma once
// CTaisakukou: the countermeasure object.  It keeps the mode of the
// automatic countermeasure command in progress (-1 when idle).  The
// application owns the one instance; the commands and their dialogs come
// with the planning library.

#include <string>

class CArchive;

class CTaisakukou {
 public:
  static constexpr int kIdle = -1;

  CTaisakukou();
  virtual ~CTaisakukou();

  CTaisakukou(const CTaisakukou&) = delete;
  CTaisakukou& operator=(const CTaisakukou&) = delete;

  // True while a countermeasure is in use, which blocks commands that would
  // replace the site (opening a recent file, for one).
  bool IsUseTaisaku() const { return false; }

  // Closes the countermeasure commands' modeless dialogs.  This version
  // opens none, so there is nothing to close.
  void CloseAllModelessDialog() {}

  int GetMode() const { return m_nMode; }
  void SetMode(int mode) { m_nMode = mode; }

  // The countermeasure section of the data file: the number of stored
  // countermeasure projects (cut, fill).  None exist yet, so it writes 0 and
  // refuses a file that holds projects (qv::ArchiveError) rather than
  // dropping them unread.  The mode is not stored.
  void Serialize(CArchive& ar);

  // Name of the case the countermeasure command works on; follows a case
  // renamed in its entry dialog.
  std::string m_strCaseName;

 private:
  int m_nMode = kIdle;
};
