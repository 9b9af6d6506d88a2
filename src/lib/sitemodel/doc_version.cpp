/*
 * Holds the process-wide data-file version, initially the current one.
 */
#include "lib/sitemodel/doc_version.h"

namespace {
int g_docVersion = kCurrentDocVersion;
}

int QklvGetDocVer() { return g_docVersion; }
// Stays in force until the next call.
void QklvSetDocVer(int version) { g_docVersion = version; }
