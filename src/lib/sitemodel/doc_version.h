#pragma once
// The data-file version in force. Every Serialize of the site model and of
// the libraries beside it branches on this value while it reads or writes.

// Current version of the main data file.
inline constexpr int kCurrentDocVersion = 412;

int QklvGetDocVer();
void QklvSetDocVer(int version);
