#include "app/frame/case_notebook.h"

#include <wx/aui/dockart.h>

namespace qv {

void CaseNotebook::TileVertically() {
  const size_t n = GetPageCount();
  if (n < 2) return;
  m_tileCount = static_cast<int>(n);
  for (size_t i = 1; i < n; ++i) Split(i, wxBOTTOM);
  m_tileCount = 0;
}

bool CaseNotebook::UpdateTabCtrlHeight() {
  if (IsFrozen()) {
    m_heightPending = true;
    return false;
  }
  return wxAuiNotebook::UpdateTabCtrlHeight();
}

void CaseNotebook::DoThaw() {
  if (m_heightPending) {
    m_heightPending = false;
    wxAuiNotebook::UpdateTabCtrlHeight();
  }
  wxAuiNotebook::DoThaw();
}

wxSize CaseNotebook::CalculateNewSplitSize() {
  if (m_tileCount < 2) return wxAuiNotebook::CalculateNewSplitSize();
  // Every new group below takes its share; the first keeps what is left,
  // which is one share as well.
  const wxSize client = GetClientSize();
  const int sash = m_mgr.GetArtProvider()->GetMetric(wxAUI_DOCKART_SASH_SIZE);
  return {client.x, (client.y - (m_tileCount - 1) * sash) / m_tileCount};
}

}  // namespace qv
