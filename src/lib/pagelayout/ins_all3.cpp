/*
 * Plans a report by laying template blocks on pages held in memory, and then plays those pages to
 * a device context or a word output. BeginPrinting empties the plan, so it comes before the
 * laying; SetStart gives the slots and the folder that SetPage uses. m_y, m_rowHeight and
 * m_bReturn hold where the next block goes, and a page is opened when a block needs it, not when a
 * break is asked for. On output DrawPage chooses the current page, GetGraphDC and OnPrintEnd work
 * on it, and EndPrinting closes the word output.
 */
#include "lib/pagelayout/ins_all3.h"

#include <algorithm>

#include "lib/base/dc.h"
#include "lib/pagelayout/page_draw.h"

using namespace qv::layout;

namespace {

// One factory for the whole program. As a local static it is built on first use, so it can be set
// even while other static objects are being initialised.
CInsAll3::WordFactory& Factory() {
  static CInsAll3::WordFactory factory;
  return factory;
}

// Spaces are dropped and empty pieces kept: "1, 2,,3" gives 1, 2, an empty id and 3.
std::vector<std::string> SplitIds(const std::string& ids) {
  std::vector<std::string> out;
  std::string cur;
  for (char c : ids) {
    if (c == ',') {
      out.push_back(cur);
      cur.clear();
    } else if (c != ' ') {
      cur += c;
    }
  }
  out.push_back(cur);
  return out;
}

TraceEntry Event(TraceEntry::Kind kind) {
  TraceEntry t;
  t.kind = kind;
  return t;
}

}  // namespace

CInsAll3::CInsAll3() = default;
CInsAll3::~CInsAll3() = default;

void CInsAll3::SetWordOutputFactory(WordFactory factory) { Factory() = std::move(factory); }

bool CInsAll3::BeginPrinting() {
  m_pages.clear();
  m_trace.clear();
  m_y = m_rowHeight = 0;
  m_bReturn = false;
  m_bEnded = false;
  m_bFailed = false;
  m_bBegun = false;
  m_word.reset();
  if (m_bWord) {
    if (Factory()) m_word = Factory()();
    if (!m_word || !m_word->Begin()) {
      m_word.reset();
      return false;
    }
  }
  // Set last, so that IsContinue stays false when the word output could not begin.
  m_bBegun = true;
  return true;
}

// While a break is pending this is the geometry of the page to come, not of the last one laid.
const PageGeometry& CInsAll3::Geometry() const {
  static const PageGeometry portrait = GeometryOf(Orientation::Portrait);
  static const PageGeometry landscape = GeometryOf(Orientation::Landscape);
  const Orientation o = m_pages.empty() || m_bReturn ? m_nextOrientation : m_pages.back().orientation;
  return o == Orientation::Landscape ? landscape : portrait;
}

void CInsAll3::SetSpace(int space, int topGap) {
  m_nextOrientation = space < 1000 ? Orientation::Landscape : Orientation::Portrait;
  m_nextTopGap = std::max(0, topGap);
  m_trace.push_back(Event(TraceEntry::Kind::Space));
  m_trace.back().space = space;
  // A page with nothing on it yet takes the orientation at once.
  if (!m_pages.empty() && m_pages.back().blockCount == 0 && !m_bReturn) {
    m_pages.back().orientation = m_nextOrientation;
    m_y = m_nextTopGap;
  }
}

// The slots are kept by pointer and read when a block is laid: the vector must outlive the laying,
// and values changed between two SetPage calls show in the later blocks.
void CInsAll3::SetStart(std::vector<std::string>* slots, const std::string& folder) {
  m_pSlots = slots;
  std::string dir = folder;
  // The added slash gives a folder one spelling, so SetFolder does not drop its cache over it. An
  // empty folder stays empty, as a lone slash would mean the root.
  if (!dir.empty() && dir.back() != '/' && dir.back() != '\\') dir += '/';
  m_store.SetFolder(dir);
  if (!m_pages.empty() && m_pages.back().blockCount > 0) m_bReturn = true;
  m_trace.push_back(Event(TraceEntry::Kind::Start));
}

// Only notes the break; LayBlock opens the page. Two calls in a row therefore give one break and
// no blank page.
void CInsAll3::SetReturn() {
  if (!m_pages.empty()) m_bReturn = true;
  m_trace.push_back(Event(TraceEntry::Kind::Return));
}

void CInsAll3::SetEnd() {
  m_bEnded = true;
  m_nCurrent = m_pages.empty() ? 0 : static_cast<int>(m_pages.size()) - 1;
  m_trace.push_back(Event(TraceEntry::Kind::End));
}

void CInsAll3::NewPageNow() {
  Page p;
  p.orientation = m_nextOrientation;
  // Pages of a long list hold about as many elements as the one before:
  // room for them at once spares the element array its repeated growth.
  if (!m_pages.empty()) p.elements.reserve(m_pages.back().elements.size());
  m_pages.push_back(std::move(p));
  m_nCurrent = static_cast<int>(m_pages.size()) - 1;
  // The top gap serves one page and is then used up, while the orientation holds for later pages
  // too.
  m_y = m_nextTopGap;
  m_nextTopGap = 0;
  m_rowHeight = 0;
  m_bReturn = false;
}

void CInsAll3::SetPage(const std::string& file, int advance, const std::string& blockIds) {
  const PageTemplate* tpl = m_store.Get(file);
  if (blockIds.empty()) {
    // The template's only block.
    const std::string id = tpl && tpl->blocks.size() == 1 ? tpl->blocks[0].id : std::string();
    LayBlock(file, id.empty() ? nullptr : tpl, id, advance);
    return;
  }
  const std::vector<std::string> ids = SplitIds(blockIds);
  // Listed blocks are stacked, and just the last one takes the caller's advance: "a,b" with 0
  // moves below a but stays at the top of b.
  for (std::size_t i = 0; i < ids.size(); ++i) LayBlock(file, tpl, ids[i], i + 1 < ids.size() ? 1 : advance);
}

void CInsAll3::LayBlock(const std::string& file, const PageTemplate* tpl, const std::string& id,
                        int advance) {
  TraceEntry t;
  t.file = file;
  t.block = id;
  t.advance = advance;
  const TemplateBlock* b = tpl ? tpl->Find(id) : nullptr;
  t.found = b != nullptr;
  // A block that is not found leaves its trace but opens no page and keeps a pending break.
  if (!b) {
    m_trace.push_back(std::move(t));
    return;
  }
  t.height = b->height;
  if (m_pages.empty() || m_bReturn) NewPageNow();
  const PageGeometry& g = Geometry();
  Page* page = &m_pages.back();
  // A block that ends exactly at contentH still fits. An empty page takes a block of whatever
  // height, since a further page would give it no more room.
  if (page->blockCount > 0 && m_y + b->height > g.contentH) {
    t.overflow = true;
    NewPageNow();
    page = &m_pages.back();
  }
  const int ox = g.left, oy = g.top + m_y;
  for (const TemplateItem& it : b->items) {
    PageElement e;
    e.style = it.style;
    e.lineWidth = it.lineWidth;
    switch (it.kind) {
      case ItemKind::Text:
      case ItemKind::Field: {
        e.kind = it.kind == ItemKind::Text ? kElemText : kElemField;
        if (it.kind == ItemKind::Field) {
          // A slot beyond the end of the vector prints as empty text.
          const bool has = m_pSlots && it.slot < static_cast<int>(m_pSlots->size());
          e.name = has ? (*m_pSlots)[it.slot] : std::string();
          t.fields.emplace_back(it.slot, e.name);
          // A raised field prints its text as a superscript run.
          if (it.style.raised && !e.name.empty()) e.name = "{^" + e.name + "}";
        } else {
          e.name = it.text;
        }
        // A point is 20 twips, rounded to the nearest: 10.5 points give 210. The height follows
        // the font, not the item's h.
        const int h = static_cast<int>(it.style.points * 20 + 0.5);
        e.rect = {ox + it.x, oy + it.y, ox + it.x + it.w, oy + it.y + h};
        break;
      }
      case ItemKind::Rule:
        e.kind = kElemRule;
        // The two ends are kept in the order given, so right may be less than left, or bottom less
        // than top.
        e.rect = {ox + it.x, oy + it.y, ox + it.x2, oy + it.y2};
        break;
      case ItemKind::Box:
      case ItemKind::Frame:
        e.kind = it.kind == ItemKind::Box ? kElemBox : kElemGraphFrame;
        e.name = it.text;
        e.rect = {ox + it.x, oy + it.y, ox + it.x + it.w, oy + it.y + it.h};
        break;
    }
    page->elements.push_back(std::move(e));
  }
  ++page->blockCount;
  t.page = static_cast<int>(m_pages.size());
  m_trace.push_back(std::move(t));
  // Without advance the next block starts at the same height, and the tallest of the row is
  // remembered: heights 300 and 500 without advance, then 200 with it, move m_y by 500.
  if (advance) {
    m_y += std::max(m_rowHeight, b->height);
    m_rowHeight = 0;
  } else {
    m_rowHeight = std::max(m_rowHeight, b->height);
  }
}

// Heights count downwards as negative numbers here and in GetCurrentY, so the room left is
// GetCurrentY() - GetLimitY(): with contentH 15000 and 14300 used, -14300 + 15000 = 700.
int CInsAll3::GetLimitY() const { return -(Geometry().contentH); }

int CInsAll3::GetCurrentY() const {
  if (m_pages.empty() || m_bReturn) return -m_nextTopGap;
  return -(m_y + m_rowHeight);
}

Page* CInsAll3::GetCurrentPage() {
  if (m_pages.empty()) return nullptr;
  // m_nCurrent outlives BeginPrinting and may lie beyond a new, shorter plan, hence the clamp.
  return &m_pages[std::clamp(m_nCurrent, 0, static_cast<int>(m_pages.size()) - 1)];
}

const Page* CInsAll3::GetPage(int number) const {
  if (number < 1 || number > static_cast<int>(m_pages.size())) return nullptr;
  return &m_pages[number - 1];
}

void CInsAll3::DrawPage(qv::DC* dc, unsigned from, unsigned /*to*/) {
  const Page* page = GetPage(static_cast<int>(from));
  if (!page) return;
  // Set before the test of dc, so a call without a device context still selects the page for
  // GetGraphDC and OnPrintEnd.
  m_nCurrent = static_cast<int>(from) - 1;
  m_pPageDC = dc;
  if (!dc) return;
  DrawPlanPage(*dc, *page, static_cast<int>(from), m_bPageNum, m_bSoeji);
}

// With a word output the graph goes to the context that output supplies for the page, not to dc.
// The saved state is held in one member, so each call needs its DeleteGraphDC before the next.
qv::DC* CInsAll3::GetGraphDC(qv::DC* dc) {
  const Page* page = GetCurrentPage();
  qv::DC* target = dc;
  if (m_word && page) target = m_word->PageGraphics(*page);
  m_pGraphDC = target;
  if (target) {
    m_nGraphSave = target->SaveDC();
    SetPageMapping(*target);
  }
  return target;
}

void CInsAll3::DeleteGraphDC() {
  if (m_pGraphDC) m_pGraphDC->RestoreDC(m_nGraphSave);
  m_pGraphDC = nullptr;
  m_nGraphSave = 0;
}

// Hands the current page to the word output, so it belongs after that page's DrawPage and graphs;
// a second call would add the page again.
void CInsAll3::OnPrintEnd(qv::DC* /*dc*/) {
  if (m_word) {
    if (const Page* page = GetCurrentPage()) m_word->AddPage(*page);
  }
  m_pPageDC = nullptr;
}

bool CInsAll3::IsContinue() const { return m_bBegun && !m_bFailed; }

// The word output is released whether or not Finish succeeds. A failure stays noted until the next
// BeginPrinting, and the planned pages remain readable.
bool CInsAll3::EndPrinting() {
  bool ok = true;
  if (m_word && m_bBegun) {
    m_word->SetPageNumbers(m_bPageNum);
    ok = m_word->Finish();
  }
  m_word.reset();
  m_bBegun = false;
  if (!ok) m_bFailed = true;
  return ok;
}
