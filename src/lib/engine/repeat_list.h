#pragma once
// CRepeatList: the site's repeated-arc settings (centre ranges, passing and
// non-passing lines and layers).  The application owns the one instance.
// Only its lifetime and its data-file section are defined so far; the
// settings come with the repeated-arc search.

class CArchive;

class CRepeatList {
 public:
  CRepeatList();
  virtual ~CRepeatList();

  CRepeatList(const CRepeatList&) = delete;
  CRepeatList& operator=(const CRepeatList&) = delete;

  // The settings section of the data file: the element counts of the centre
  // ranges, the non-passing lines and the passing lines.  The list holds no
  // elements yet, so it writes three zeros and refuses a file that holds
  // elements (qv::ArchiveError) rather than dropping them unread.
  void Serialize(CArchive& ar);
};
