// The repeated-arc reports from the running program: a repeated-arc case
// of the sample site searched through "繰り返し円弧計算", back-analysed
// through "繰り返し円弧によるCφ逆算" and searched under impounded water
// through "湛水斜面計算（繰り返し円弧）"; each dialog's print items print
// their report ("印刷", the pages going to a PDF file in place of the
// printer) and write it to Word ("Word出力").  The pages carry the search
// conditions, the result list and the pictures of the arcs
// (build/reports/arc-print-*.pdf and .docx).  Ctrl+P on the case afterwards
// prints the same report from the results the case keeps.
#include <gtest/gtest.h>

#include <wx/checkbox.h>
#include <wx/choicdlg.h>
#include <wx/modalhook.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "calc/ui/arc_reverse_dlg.h"
#include "calc/ui/arc_reverse_print_dlg.h"
#include "calc/ui/calc_arc_tansui_dlg.h"
#include "calc/ui/calc_arc_tansui_info_dlg.h"
#include "calc/ui/calc_dialog_support.h"
#include "calc/ui/print_items_dlg.h"
#include "calc/ui/repeat_arc_dlg.h"
#include "calc/ui/repeat_small_dlgs.h"
#include "lib/controls/spread_sheet.h"
#include "lib/base/sentinel.h"
#include "lib/engine/arc_case.h"
#include "lib/engine/repeat_list.h"
#include "lib/pagelayout/docx_output.h"
#include "lib/pagelayout/ins_all3.h"
#include "lib/planning/impounded_water/tansui_arc.h"
#include "lib/sitemodel/unit_filter.h"
#include "lib/base/recording_dc.h"
#include "report/base/prn_klv.h"
#include "report/driver/print_driver.h"
#include "study_session_fixture.h"

namespace {

namespace fs = std::filesystem;

// The report driver's job with its pages written to a PDF file, and the
// titles of the pictures its pages hold.
struct PlanRecorder : CViewPrintDriver {
  explicit PlanRecorder(std::string p) : path(std::move(p)) {}
  bool PreparePrinting(CKLVwinView& view, CPrintInfo& info) override {
    auto driver = CKLVwinView::MakeReportPrintDriver();
    qv::RecordingDC page;
    driver->BeginPrinting(view, page, info);
    kind = view.GetPrintState().picture.printKind;
    pages = info.m_nMaxPage;
    if (const CInsAll3* e = view.GetReportView().PrintState().m_pInsAll.get())
      for (int p = 1; p <= e->GetPageCount(); ++p)
        for (const qv::layout::GraphFrame& f : e->GetPage(p)->GetGraphFrames()) {
          frames.push_back(f.title);
          // Each picture of the arcs once more on a recorder, as the page draws it.
          if (f.title.rfind("繰円-", 0) == 0 && !pictures.count(f.title)) {
            auto dc = std::make_shared<qv::RecordingDC>();
            qv::report::DrawGraphFrame(view.GetReportView(), dc.get(), f.title, f.rect);
            pictures[f.title] = dc;
          }
        }
    written = qv::report::RenderPlanToPdf(view.GetReportView(), path);
    driver->EndPrinting(view, page, info);
    ++jobs;
    return false;  // nothing left for a printer to do
  }
  void BeginPrinting(CKLVwinView&, qv::DC&, CPrintInfo&) override {}
  void PrintPage(CKLVwinView&, qv::DC&, CPrintInfo&) override {}
  void EndPrinting(CKLVwinView&, qv::DC&, CPrintInfo&) override {}
  bool Holds(const std::string& title) const {
    return std::find(frames.begin(), frames.end(), title) != frames.end();
  }
  std::string path;
  int kind = -1, pages = 0, jobs = 0;
  bool written = false;
  std::vector<std::string> frames;
  std::map<std::string, std::shared_ptr<qv::RecordingDC>> pictures;  // by title
};

constexpr qv::Colour kContourGrey = qv::Rgb(128, 128, 128);

// The levels a picture names on its contour (its grey texts).
std::set<std::string> ContourLabels(const qv::RecordingDC& dc) {
  std::set<std::string> out;
  for (const qv::DrawRecord* r : dc.Find(qv::DrawOp::Text))
    if (r->state.textColour == kContourGrey) out.insert(r->text);
  return out;
}

// The levels of a mesh's contour of Fs (two decimals) or Pr (whole numbers).
std::set<std::string> ContourLevels(const CRepMesh& mesh, const CRepeateKey& key, bool restraint) {
  std::set<std::string> out;
  const auto segs =
      mesh.ContourSegments(&key, restraint ? CRepMesh::ContourOf::kPr : CRepMesh::ContourOf::kFs);
  for (const CRepMesh::ContourSegment& c : segs) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", restraint ? 0 : 2, c.level);
    out.insert(text);
  }
  return out;
}

// Whether a drawn polyline is the result arc `p` drawn through some
// scaling of each axis: the section draws an arc as chords at every 2° from
// its left to its right ground point, so the drawing has as many points
// as the arc's span gives, and each axis of the drawing follows the arc's
// coordinates linearly.
bool DrawsArc(const std::vector<qv::Point>& drawn, const CRepMeshPoint& p) {
  double a0 = std::atan2(p.m_dYL - p.m_dY, p.m_dXL - p.m_dX),
         a1 = std::atan2(p.m_dYR - p.m_dY, p.m_dXR - p.m_dX);
  if (a0 > 0) a0 -= 2 * qv::kPi;
  if (a1 > 0) a1 -= 2 * qv::kPi;
  const int n = std::max(2, static_cast<int>(std::fabs(a1 - a0) / (qv::kPi / 90)) + 1);
  if (drawn.size() != static_cast<std::size_t>(n) + 1) return false;
  // Each axis by least squares: device = scale · model + offset.
  auto fits = [&](auto model, auto device) {
    double sm = 0, sd = 0, smm = 0, smd = 0;
    for (int i = 0; i <= n; ++i) {
      const double m = model(p.m_dX, p.m_dY, a0 + (a1 - a0) * i / n),
                   d = device(drawn[static_cast<std::size_t>(i)]);
      sm += m, sd += d, smm += m * m, smd += m * d;
    }
    const double k = n + 1.0, scale = (k * smd - sm * sd) / (k * smm - sm * sm),
                 offset = (sd - scale * sm) / k;
    double worst = 0;
    for (int i = 0; i <= n; ++i)
      worst = std::max(worst, std::fabs(scale * model(p.m_dX, p.m_dY, a0 + (a1 - a0) * i / n) + offset -
                                        device(drawn[static_cast<std::size_t>(i)])));
    return worst <= 2.0;  // device units: the rounding of the points
  };
  const double r = p.m_dR;
  return fits([r](double x, double, double a) { return x + r * std::cos(a); },
              [](qv::Point q) { return double(q.x); }) &&
         fits([r](double, double y, double a) { return y + r * std::sin(a); },
              [](qv::Point q) { return double(q.y); });
}

// Answers the planning library's dialogs of the impounded-water command
// (its falling-water method, its conditions) with OK as they stand.
class OkEveryDialog : public wxModalDialogHook {
 public:
  OkEveryDialog() { Register(); }
  ~OkEveryDialog() override { Unregister(); }

 protected:
  int Enter(wxDialog* d) override {
    d->CallAfter([d] {
      if (d->IsModal()) d->EndModal(wxID_OK);
    });
    return wxID_NONE;
  }
  void Exit(wxDialog*) override {}
};

// The word-processor file's images (python3: a .docx is a zip).
int DocxImages(const std::string& docx) {
  const std::string out = docx + ".n";
  const std::string cmd =
      "/usr/bin/python3 -c \"import zipfile,sys; print(sum(n.startswith('word/media/') for n in "
      "zipfile.ZipFile(sys.argv[1]).namelist()))\" '" +
      docx + "' > '" + out + "'";
  if (std::system(cmd.c_str()) != 0) return -1;
  return std::stoi("0" + qvtest::Squeeze(qvtest::ReadTextFile(out)));
}

class ArcPrintSession : public qvtest::StudySession {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(StudySession::SetUp());
    CPrnKLV::SetTemplateFolderOverride(std::string(QV_SOURCE_DIR) + "/src/resources/PrnFiles");
    fs::create_directories(reports);
    view = frame_->GetActiveChildView();
    ASSERT_NE(view, nullptr);
    kase = view->GetCase();
    arc = view->GetArcCase();
    // The case becomes a repeated-arc case (no slip surface of its own)
    // with one centre range over the sample's slope.
    kase->SetInActiveAll(kKindSlideFace);
    ASSERT_EQ(kase->IsRepeatCaseSetting(), 1);
    const int i = theRepeatList->AddArc(0);
    arc->Add(CArcCase::kCentreRange);
    arc->SetActive(CArcCase::kCentreRange, i, true);
    CArcSetRadius* set = theRepeatList->GetArcSet(i);
    set->SetName("中心範囲A");
    set->m_dX1 = 25, set->m_dY1 = 32, set->m_dX2 = 45, set->m_dY2 = 48;
    set->m_nCountX = 4, set->m_nCountY = 4;
    set->m_dFrom = 15, set->m_dTo = 35, set->m_nCount = 5;
    prompts_.shown.clear();  // the start's own messages
  }
  void TearDown() override {
    qv::SetCalcModalHook(nullptr);
    CKLVwinView::SetPrintDriver(CKLVwinView::MakeReportPrintDriver());
    qv::layout::DocxOutput::SetPathChooser({});
    CPrnKLV::SetTemplateFolderOverride("");
    StudySession::TearDown();
  }
  // Ticks exactly these print items, then presses "印刷" and "Word出力".
  void PrintAndWrite(CPrintItemsDlg& items, std::initializer_list<int> on, const std::string& name) {
    for (int i = 0; i < CPrintItemsDlg::kItems; ++i)
      if (wxCheckBox* box = items.Item(i)) box->SetValue(std::find(on.begin(), on.end(), i) != on.end());
    auto recorder = std::make_unique<PlanRecorder>((reports / (name + ".pdf")).string());
    job = recorder.get();
    CKLVwinView::SetPrintDriver(std::move(recorder));
    items.OnPrint();
    docx = (reports / (name + ".docx")).string();
    fs::remove(docx);
    qv::layout::DocxOutput::SetPathChooser([this] { return docx; });
    items.OnWord();
  }
  // What a finished job printed and wrote: its kind, the texts in the PDF
  // and in the .docx, the pictures (frames in the plan, images in the
  // document).
  void ExpectReport(int kind, const std::vector<std::string>& texts,
                    const std::vector<std::string>& pictures) {
    ASSERT_NE(job, nullptr) << "「印刷」 printed nothing";
    EXPECT_EQ(job->kind, kind);
    EXPECT_GT(job->pages, 1);
    EXPECT_TRUE(job->written);
    for (const std::string& p : pictures) EXPECT_TRUE(job->Holds(p)) << p;
    ASSERT_TRUE(fs::exists(docx)) << "「Word出力」 wrote nothing";
    EXPECT_TRUE(prompts_.Texts().empty()) << prompts_.Texts().front();
    const std::string pdfText = qvtest::PdfText(job->path),
                      docxText = qvtest::Squeeze(qvtest::DocxText(docx));
    for (const std::string& t : texts) {
      if (!pdfText.empty()) {
        EXPECT_NE(pdfText.find(qvtest::Squeeze(t)), std::string::npos) << "PDF: " << t;
      }
      if (!docxText.empty()) {
        EXPECT_NE(docxText.find(qvtest::Squeeze(t)), std::string::npos) << "docx: " << t;
      }
    }
    if (const int images = DocxImages(docx); images >= 0) {
      EXPECT_GE(images, static_cast<int>(pictures.size()));
    }
  }
  // The least normal safety factor of the search as the list prints it.
  std::string LeastFs() const {
    const CRepMeshPoint* least = arc->GetResultMesh() ? arc->GetResultMesh()->GetMinFs() : nullptr;
    return least ? CPrnKLV::FormatValueBlank(least->m_dFs, 9, 13, qv::kNoValue, true) : std::string("?");
  }

  const fs::path reports = fs::path(QV_BINARY_DIR) / "reports";
  CKLVwinView* view = nullptr;
  CCase* kase = nullptr;
  CArcCase* arc = nullptr;
  PlanRecorder* job = nullptr;
  std::string docx;
};

TEST_F(ArcPrintSession, RepeatedArcSearchPrintsAndWritesItsReportAndCtrlPPrintsItAgain) {
  std::string least;
  qv::SetCalcModalHook([&](wxDialog& d) -> int {
    if (auto* items = dynamic_cast<CCalcRepeatPrint*>(&d)) {
      PrintAndWrite(*items, {1, 4, 11}, "arc-print-search");
      return wxID_OK;
    }
    if (auto* dlg = dynamic_cast<CCalcRepeatedArcDlg*>(&d)) {
      dlg->OnStart();
      least = LeastFs();
      dlg->SelectResult(0);
      dlg->OnPrint();
    }
    return wxID_CANCEL;
  });
  Command(qv::ID_CALC_REPEATED_ARC);
  ASSERT_NE(arc->GetResultMesh(), nullptr) << "the search ran";
  ExpectReport(
      10, {"計算条件", "繰り返し円弧計算結果一覧", "円弧中心範囲中心範囲A", "繰り返し円弧計算結果", least},
      {"繰円-最小安全率図", "繰円-最大抑止力図", "繰円-最小安全率等高線図", "繰円-最大抑止力等高線図"});
  // Each picture draws what its title says: the deciding arc of its
  // quantity with its value, and the contour of that quantity.
  const CRepMesh* mesh = arc->GetResultMesh();
  const CRepMeshPoint *minFs = mesh->GetAt(mesh->m_nMinFs), *maxPr = mesh->GetAt(mesh->m_nMaxPr);
  ASSERT_TRUE(minFs && maxPr);
  const std::string fsText = "Fs=" + CUnitFilter::ValidValStr(CUnitFilter::RoundUnit(minFs->m_dFs, 13), 13),
                    prText = "Pr=" + CUnitFilter::ValidValStr(CUnitFilter::RoundUnit(maxPr->m_dPr, 25), 25);
  const std::set<std::string> fsLevels = ContourLevels(*mesh, arc->m_key, false),
                              prLevels = ContourLevels(*mesh, arc->m_key, true);
  ASSERT_FALSE(fsLevels.empty());
  ASSERT_FALSE(prLevels.empty());
  ASSERT_NE(fsLevels, prLevels);
  const struct {
    const char* title;
    std::string value;  // the deciding arc's value written beside its centre
    const std::set<std::string>* contour;
  } pictures[] = {{"繰円-最小安全率図", fsText, nullptr},
                  {"繰円-最大抑止力図", prText, nullptr},
                  {"繰円-最小安全率等高線図", fsText, &fsLevels},
                  {"繰円-最大抑止力等高線図", prText, &prLevels}};
  for (const auto& p : pictures) {
    SCOPED_TRACE(p.title);
    ASSERT_EQ(job->pictures.count(p.title), 1u);
    const qv::RecordingDC& dc = *job->pictures.at(p.title);
    EXPECT_NE(dc.FindText(p.value), nullptr);
    EXPECT_EQ(dc.FindText(p.value == fsText ? prText : fsText), nullptr);
    EXPECT_EQ(ContourLabels(dc), p.contour ? *p.contour : std::set<std::string>{});
  }
  // The dialog's case copy was printed only while the dialog was open.
  EXPECT_EQ(view->GetReportView().PrintState().m_pArcPrintCase, nullptr);

  // Ctrl+P on the case: the print items of the results it keeps.
  int offered = 0;
  qv::SetCalcModalHook([&](wxDialog& d) -> int {
    if (auto* items = dynamic_cast<CCalcRepeatPrint*>(&d)) {
      ++offered;
      PrintAndWrite(*items, {4}, "arc-print-ctrl-p");
    }
    return wxID_CANCEL;
  });
  Command(qv::ID_PRINT_SPECIFIED_SLIP);
  EXPECT_EQ(offered, 1);
  ExpectReport(10, {"繰り返し円弧計算結果一覧", least}, {"繰円-最小安全率図"});
}

TEST_F(ArcPrintSession, BackAnalysisByRepeatedArcsPrintsAndWritesItsReport) {
  arc->m_key.m_dAssumedFs = 1.0;
  qv::SetCalcModalHook([&](wxDialog& d) -> int {
    if (auto* layers = dynamic_cast<wxMultiChoiceDialog*>(&d)) {
      layers->SetSelections(wxArrayInt(1, 0));
      layers->TransferDataFromWindow();
      return wxID_OK;
    }
    if (auto* items = dynamic_cast<CArcReversePrintDlg*>(&d)) {
      PrintAndWrite(*items, {1, 2, 4}, "arc-print-back-analysis");
      return wxID_OK;
    }
    if (auto* dlg = dynamic_cast<CCalcArcReverseDlg*>(&d)) {
      dlg->OnStart();
      dlg->SelectResult(0);
      dlg->OnPrint();
      return wxID_CANCEL;
    }
    // The c – φ setting after the run: φ given.
    for (wxWindow* w : d.GetChildren())
      if (auto* t = dynamic_cast<wxTextCtrl*>(w)) t->SetValue("25");
    return wxID_OK;
  });
  Command(qv::ID_CALC_ARC_REVERSE);
  ASSERT_NE(arc->GetResultMesh(), nullptr) << "the back-analysis ran";
  ExpectReport(10, {"C、φ逆計算", "円弧中心範囲中心範囲A", "繰り返し円弧によるC、φ逆算結果"},
               {"繰円-Cφ関係図", "繰円-最小安全率図", "繰円-最小安全率等高線図"});
}

TEST_F(ArcPrintSession, ImpoundedWaterArcsPrintAndWriteTheArcsOfALevel) {
  // Two rising and two falling levels between the toe and the crest.
  const CShape* terrain = kase->GetActiveShape(kKindTopograph, theConditionList);
  ASSERT_NE(terrain, nullptr);
  double lo = 1e9, hi = -1e9;
  for (const CDPoint& p : terrain->Points()) lo = std::min(lo, p.y), hi = std::max(hi, p.y);
  CTansuiData& d = view->GetDocument()->GetTansuiArc()->GetData();
  d.m_nMethod = 0;
  d.GetTansuiBase() = {1.2, 1.0};
  for (double f : {0.3, 0.6}) {
    CTansui t;
    t.m_dLevel = t.m_dLevel2 = lo + f * (hi - lo);
    d.GetArrayUp().push_back(t);
    t.m_dLevel2 = lo + 0.8 * (hi - lo);
    t.m_dRatio = 50;
    d.GetArrayDown().push_back(t);
  }
  OkEveryDialog ok;
  qv::SetCalcModalHook([&](wxDialog& dlg) -> int {
    if (auto* items = dynamic_cast<CCalcRepeatPrint*>(&dlg)) {
      PrintAndWrite(*items, {1, 4}, "arc-print-impounded-water");
      return wxID_OK;
    }
    if (auto* info = dynamic_cast<CCalcArcTansuiInfoDlg*>(&dlg)) {
      info->OnPrint();
      return wxID_CANCEL;
    }
    if (auto* tansui = dynamic_cast<CCalcArcTansuiDlg*>(&dlg)) {
      tansui->OnStart();
      tansui->GetLevelGrid()->SetActiveCell(2, 1);
      tansui->OnLevelCell(2, 1);
      tansui->OnArcInfo();
    }
    return wxID_CANCEL;
  });
  Command(qv::ID_CALC_TANSUI_ARC);
  ASSERT_GT(view->GetDocument()->GetTansuiArc()->IsResult(), 0) << "the levels were searched";
  ExpectReport(11, {"計算条件", "円弧中心範囲中心範囲A", "湛水位", "繰り返し円弧計算結果"},
               {"繰円-最小安全率図", "繰円-最大抑止力図"});
  // Each picture draws what its title says for the level shown (the first
  // rising one): its arc of least Fs or of largest Pr, and the contour of
  // that quantity.
  const CTansuiArc* tansui = view->GetDocument()->GetTansuiArc();
  const CTansui& shown = tansui->GetData().GetArray(0)[0];
  const CRepMesh* mesh = shown.GetResultMesh();
  ASSERT_NE(mesh, nullptr);
  // Over every arc of the level (the print ran from its arc list, sorted
  // by Fs while open).
  const CRepMeshPoint *least = nullptr, *largest = nullptr;
  for (const CRepMeshPoint& p : mesh->m_points) {
    if (!p.IsValid()) continue;
    if (isvalids(p.m_dFs) && (!least || p.m_dFs < least->m_dFs)) least = &p;
    if (isvalids(p.m_dPr) && (!largest || p.m_dPr > largest->m_dPr)) largest = &p;
  }
  ASSERT_TRUE(least && largest);
  ASSERT_NE(least, largest) << "two arcs told apart";
  const CRepeateKey& key = arc->m_key;
  const std::set<std::string> fsLevels = ContourLevels(*mesh, key, false),
                              prLevels = ContourLevels(*mesh, key, true);
  ASSERT_FALSE(fsLevels.empty());
  ASSERT_NE(fsLevels, prLevels);
  const struct {
    const char* title;
    const CRepMeshPoint* arc;
    const std::set<std::string>* contour;
  } pictures[] = {{"繰円-最小安全率図", least, nullptr},
                  {"繰円-最大抑止力図", largest, nullptr},
                  {"繰円-最小安全率等高線図", least, &fsLevels},
                  {"繰円-最大抑止力等高線図", largest, &prLevels}};
  for (const auto& p : pictures) {
    SCOPED_TRACE(p.title);
    ASSERT_EQ(job->pictures.count(p.title), 1u);
    const qv::RecordingDC& dc = *job->pictures.at(p.title);
    // The deciding arc: the level's thick red arc.
    const auto decided = dc.FindIf([](const qv::DrawRecord& r) {
      return r.op == qv::DrawOp::Polyline && r.pen().colour == qv::Rgb(255, 0, 0) && r.pen().width == 2;
    });
    ASSERT_EQ(decided.size(), 1u);
    EXPECT_TRUE(DrawsArc(decided.front()->device, *p.arc));
    EXPECT_FALSE(DrawsArc(decided.front()->device, *(p.arc == least ? largest : least)));
    EXPECT_EQ(ContourLabels(dc), p.contour ? *p.contour : std::set<std::string>{});
  }
  EXPECT_EQ(tansui->GetDrawColumn(), 0) << "the column shown is put back";
}

}  // namespace
