// The repeated-arc print of one seepage step (see sause_arc_print.h).

#include "lib/planning/seepage/sause_arc_print.h"

#include "lib/engine/arc_case.h"
#include "lib/engine/repeat/rep_mesh.h"
#include "lib/planning/seepage/sause_data.h"
#include "lib/planning/taisakukou.h"
#include "lib/sitemodel/case.h"
#include "lib/sitemodel/shape_kinds.h"
#include "lib/planning/seepage/seepage_state.h"

namespace qv {

// Swaps the selected seepage step's search into the arc case for the lifetime of the object, after
// saving what it replaces. An early return leaves m_arc null, which makes the destructor do
// nothing. The arc case and case are borrowed and must outlive the scope.
SauseArcPrintScope::SauseArcPrintScope(CTaisakukou& t) {
  const CSauseResultSuii* step = Seepage(t).m_sause.SelectedResult();
  if (!step || !step->GetResultMesh() || !Seepage(t).m_pSeepageArc || !Seepage(t).m_pSeepageCase) return;
  m_arc = Seepage(t).m_pSeepageArc;
  m_case = Seepage(t).m_pSeepageCase;
  m_savedArc = std::make_unique<CArcCase>(*m_arc);
  if (const CSpSlideFace* f = m_case->GetRepSlideFace()) m_savedSlide = std::make_unique<CSpSlideFace>(*f);

  CRepMesh* mesh =
      m_arc->SetResultMesh(std::make_unique<CRepMesh>(*step->GetResultMesh()), m_arc->CalcKind());
  m_arc->SerialResult(&m_arc->m_results);
  const CRepMeshPoint* accept = step->GetAcceptData();
  // Without an accepted arc the mesh is still swapped, but the index stays 0 and the slip surface
  // is unchanged.
  if (!accept) return;
  // The accepted arc is the one the pictures highlight, the list marks as
  // selected and the stability sections calculate.
  for (std::size_t i = 0; i < m_arc->m_results.size(); ++i)
    if (m_arc->m_results[i] && *m_arc->m_results[i] == *accept) {
      m_selected = static_cast<int>(i);
      if (mesh) {
        mesh->m_pSelect = m_arc->m_results[i];
        mesh->m_nSelect = m_selected;
      }
      break;
    }
  m_case->SetRepSlideFace(accept->TransSpSlide().get());
}

SauseArcPrintScope::~SauseArcPrintScope() {
  if (!m_arc) return;
  *m_arc = *m_savedArc;
  m_case->SetRepSlideFace(m_savedSlide.get());
}

}  // namespace qv
