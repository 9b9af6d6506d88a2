#pragma once
// CRepeatList: the site's repeated-arc settings (centre ranges, passing and
// non-passing lines and layers).  The application owns the one instance.
// Only its lifetime is defined so far; the settings come with the
// repeated-arc search.

class CRepeatList {
 public:
  CRepeatList();
  virtual ~CRepeatList();

  CRepeatList(const CRepeatList&) = delete;
  CRepeatList& operator=(const CRepeatList&) = delete;
};
