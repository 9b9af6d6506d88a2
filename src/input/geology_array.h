#pragma once
// CGeologyArray: the geology reference list.  It lives for the whole run
// (a new site keeps it), reads its data at start-up and writes it at exit.
// Its file and records come later; until then both do nothing.

class CGeologyArray {
 public:
  CGeologyArray();
  virtual ~CGeologyArray();

  CGeologyArray(const CGeologyArray&) = delete;
  CGeologyArray& operator=(const CGeologyArray&) = delete;

  void ReadData();
  void WriteData();
};
