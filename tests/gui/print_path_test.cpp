// The reports printed as a study dialog's "印刷" prints them: the view's
// printout through the printing framework's print dialog, answered with
// "Print to File" (build/reports/print-path-kind<n>.pdf).  Every page of
// the printed file carries its texts (pdftotext) and as much dark ink as the
// same page plan rendered by the report renderer (build/reports/
// print-path-kind<n>-<page>.png beside it).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include <wx/checkbox.h>
#include <wx/modalhook.h>

#include "app/core/command_ids.h"
#include "app/klvwin_view.h"
#include "app/view/view_calc_commands.h"
#include "calc/ui/calc_arc_tansui_dlg.h"
#include "calc/ui/calc_arc_tansui_info_dlg.h"
#include "calc/ui/calc_dialog_support.h"
#include "calc/ui/repeat_small_dlgs.h"
#include "lib/controls/spread_sheet.h"
#include "lib/engine/arc_case.h"
#include "lib/engine/repeat_list.h"
#include "lib/planning/impounded_water/tansui_arc.h"
#include "lib/planning/seepage/sause_form.h"
#include "app/view/view_printing.h"
#include "lib/pagelayout/ins_all3.h"
#include "lib/planning/construction/anchor_data.h"
#include "lib/planning/construction/construction_project.h"
#include "lib/engine/calc_driver.h"
#include "lib/engine/slice_list.h"
#include "lib/planning/branch_surface.h"
#include "lib/planning/earthwork/earthwork_designs.h"
#include "lib/planning/profile.h"
#include "lib/planning/groundwater/groundwater_study.h"
#include "lib/planning/impounded_water/tansui_data.h"
#include "lib/planning/newmark/newmark_analysis.h"
#include "lib/planning/observation_dates/perdate_data.h"
#include "lib/planning/piles/pile_study.h"
#include "lib/planning/road/road_cutfill.h"
#include "lib/planning/step_runner.h"
#include "lib/planning/study_forms.h"
#include "lib/planning/construction/construction_state.h"
#include "lib/planning/earthwork/earthwork_state.h"
#include "lib/planning/groundwater/groundwater_state.h"
#include "lib/planning/impounded_water/impounded_water_state.h"
#include "lib/planning/newmark/newmark_state.h"
#include "lib/planning/observation_dates/observation_dates_state.h"
#include "lib/planning/piles/piles_state.h"
#include "lib/planning/road/road_state.h"
#include "lib/planning/seepage/seepage_state.h"
#include "lib/planning/taisakukou.h"
#include "lib/planning/uplift/uplift_state.h"
#include "lib/planning/uplift/uplift_study.h"
#include "lib/shell/globals.h"
#include "lib/shell/prompt_recorder.h"
#include "lib/sitemodel/case.h"
#include "lib/sitemodel/shape_kinds.h"
#include "print_dialog_to_file.h"
#include "print_output_helpers.h"
#include "report/base/prn_klv.h"
#include "report/driver/print_driver.h"
#include "report/driver/report_render.h"
#include "section_view_fixture.h"

namespace {

namespace fs = std::filesystem;

// A page as grey pixels: the share of dark ink, whether it lies
// landscape, and the pixels.
struct Ink {
  double dark = 0;
  bool landscape = false;
  int w = 0, h = 0;
  std::vector<unsigned char> px;
  // The share of pixels that are not white inside the part of the page
  // between the fractions x0..x1 and y0..y1 of its width and height.
  double InkWithin(double x0, double y0, double x1, double y1) const {
    const int l = static_cast<int>(x0 * w), r = static_cast<int>(x1 * w);
    const int t = static_cast<int>(y0 * h), b = static_cast<int>(y1 * h);
    long inked = 0, all = 0;
    for (int y = std::max(t, 0); y < std::min(b, h); ++y)
      for (int x = std::max(l, 0); x < std::min(r, w); ++x, ++all)
        inked += px[static_cast<std::size_t>(y) * w + x] < 230;
    return all ? double(inked) / double(all) : 0.0;
  }
};

// The pages of a PDF as grey images at 20 pixels per inch.
std::vector<Ink> DarkShares(const std::string& pdf) {
  const std::string stem = pdf + "-ink";
  std::vector<Ink> shares;
  if (std::system(("pdftoppm -r 20 -gray '" + pdf + "' '" + stem + "'").c_str()) != 0) return shares;
  for (int n = 1;; ++n) {
    std::string path;
    for (const char* width : {"%d", "%02d", "%03d"}) {
      char num[16];
      std::snprintf(num, sizeof num, width, n);
      if (fs::exists(stem + "-" + num + ".pgm")) path = stem + "-" + num + ".pgm";
    }
    if (path.empty()) break;
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    Ink ink;
    int max = 0;
    in >> magic >> ink.w >> ink.h >> max;
    in.get();
    ink.px.resize(static_cast<std::size_t>(ink.w) * ink.h);
    in.read(reinterpret_cast<char*>(ink.px.data()), static_cast<std::streamsize>(ink.px.size()));
    const auto dark = std::count_if(ink.px.begin(), ink.px.end(), [](unsigned char p) { return p < 128; });
    ink.dark = ink.px.empty() ? 0.0 : double(dark) / double(ink.px.size());
    ink.landscape = ink.w > ink.h;
    shares.push_back(std::move(ink));
    fs::remove(path);
  }
  return shares;
}

// The text of every page of a PDF as the reader takes it (raw), or
// without blanks and line ends.
std::vector<std::string> PageTexts(const std::string& pdf, bool raw = false) {
  const std::string out = pdf + ".txt";
  if (std::system(("pdftotext -enc UTF-8 '" + pdf + "' '" + out + "'").c_str()) != 0) return {};
  std::vector<std::string> pages;
  std::string all = qvtest::ReadTextFile(out);
  for (std::size_t start = 0, end; (end = all.find('\f', start)) != std::string::npos; start = end + 1) {
    std::string page = all.substr(start, end - start);
    pages.push_back(raw ? page : qvtest::Squeeze(page));
  }
  return pages;
}

// Frames that picture the site's section: whatever else they show, the
// strata and lines of the site fill them.
bool IsSectionFrame(const std::string& title) {
  for (const char* t : {"断面図", "スライス付断面図", "特殊図 - 湛水水位線1", "計画地形線表示",
                        "計画地形線全体図", "繰円-最小安全率図", "繰円-最大抑止力図"})
    if (title == t) return true;
  return false;
}

// A report kind printed: its study's data made (once), then what the
// print reads at its start.  `route` prints it as the user does (by
// default the view prints the kind as a study dialog's "印刷" asks it).
struct Kind {
  int kind;
  std::string title;  // a text of the first page
  std::function<bool()> setup;
  std::function<void()> select = [] {};
  std::function<void()> route = {};
  const char* name = "";  // a second printing of a kind: its file's suffix
};

// The report driver of the print jobs, which first lays the same report on
// its own and renders it with the report renderer to `reference` (the
// graph frames of its pages kept), then prints as the program does.
struct ReferenceDriver : CViewPrintDriver {
  explicit ReferenceDriver(std::string r) : reference(std::move(r)) {}
  bool PreparePrinting(CKLVwinView& view, CPrintInfo& info) override {
    ++jobs;
    CReportView& rv = view.GetReportView();
    CCase* printCase = rv.GetPrintCase();
    qv::report::PrintJobInfo job;
    qv::report::BeginPrinting(rv, job);
    rendered = qv::report::RenderPlanToPdf(rv, reference);
    frames.clear();
    if (const CInsAll3* e = rv.PrintState().m_pInsAll.get())
      for (int p = 1; p <= e->GetPageCount(); ++p) frames.push_back(e->GetPage(p)->GetGraphFrames());
    qv::report::EndPrinting(rv);
    rv.SetPrintCase(printCase);
    return inner->PreparePrinting(view, info);
  }
  void BeginPrinting(CKLVwinView& v, qv::DC& dc, CPrintInfo& i) override { inner->BeginPrinting(v, dc, i); }
  void PrintPage(CKLVwinView& v, qv::DC& dc, CPrintInfo& i) override { inner->PrintPage(v, dc, i); }
  void EndPrinting(CKLVwinView& v, qv::DC& dc, CPrintInfo& i) override { inner->EndPrinting(v, dc, i); }
  std::unique_ptr<CViewPrintDriver> inner = CKLVwinView::MakeReportPrintDriver();
  std::string reference;
  int jobs = 0;
  bool rendered = false;
  std::vector<std::vector<qv::layout::GraphFrame>> frames;
};

class PrintPath : public qvtest::SectionViewTest {
 protected:
  void SetUp() override {
    CPrnKLV::SetTemplateFolderOverride(std::string(QV_SOURCE_DIR) + "/src/resources/PrnFiles");
    fs::create_directories(folder);
    ASSERT_NO_FATAL_FAILURE(OpenSectionView("print path", file()));
    kase = doc->GetCase();
  }
  virtual const char* file() const { return "examples/sample-site.kw5"; }
  void TearDown() override {
    T().SetMode(CTaisakukou::kIdle);
    Construction(T()).m_pProjectKirido.reset();
    Construction(T()).m_pProjectMorido.reset();
    Construction(T()).m_pCutAnchor.reset();
    Construction(T()).m_anchor = CAnchorData();
    CSliceList::m_bEnRegDist = savedRegular;
    qv::SetCalcModalHook(nullptr);
    CKLVwinView::SetPrintDriver(CKLVwinView::MakeReportPrintDriver());
    CloseSectionView();
    CPrnKLV::SetTemplateFolderOverride("");
  }
  CTaisakukou& T() { return *theTaisakukou; }
  std::function<void()> Mode(int m) {
    return [this, m] { T().SetMode(m); };
  }

  // A cut or fill project of six stages on the case.
  std::unique_ptr<CProjectLineData> Project(int kind) {
    auto p = std::make_unique<CProjectLineData>(kind);
    Stages(*p);
    return p;
  }
  void Stages(CProjectLineData& project) {
    CProjectLineData* p = &project;
    p->m_pCase = kase;
    p->m_pList = theConditionList;
    CProjectLineBase* b = p->GetBase();
    b->m_pBaseCase = b->m_pPlanCase = kase;
    b->m_dUpper = 20, b->m_dLower = 15;
    for (int i = 0; i < 6; ++i) {
      auto s = std::make_unique<CProjectStage>();
      s->m_bComputed = 1;
      s->m_dElevation = 20 - i, s->m_dFs = 1.1 + 0.02 * i, s->m_dPr = 40 - i;
      s->m_dCutVolume = s->m_dFillVolume = 2.0 * i;
      b->m_stages.push_back(std::move(s));
    }
  }
  // Anchor stages with a design force, the force pages included.
  void Anchors(CAnchorData& d) {
    d.m_pCase = kase;
    d.m_pList = theConditionList;
    d.m_strCaseName = kase->GetCaseName();
    d.m_nForceKind = 1;
    d.m_dDesignTd = 300;
    for (int i = 0; i < 4; ++i) {
      auto a = std::make_unique<CAnchor>();
      a->m_bComputed = 1;
      a->m_nStage = i;
      a->m_strLabel = i == 0 ? "当初状態" : "アンカー打設";
      a->m_dFs = 1.0 + 0.05 * i;
      if (i > 0) {
        a->m_ptAnchor = CDPoint(20 + i, 10 + i);
        a->m_dTheta = 20, a->m_dBeta = 45, a->m_dSpacing = 2, a->m_dLengthFree = 5;
        a->m_dTanPhi = 0.4, a->m_dPhi = 21.8;
        for (double& n : a->m_dN) n = 100 + i;
      }
      d.m_anchors.push_back(std::move(a));
    }
    d.m_nCurIndex = 3;
  }

  // The print of a kind through its route to `pdf`, the print dialog
  // answered with "Print to File"; the same report rendered to
  // `reference` at the start of the job.
  void PrintBoth(const Kind& k, const std::string& pdf, const std::string& reference) {
    fs::remove(pdf);
    fs::remove(reference);
    auto driver = std::make_unique<ReferenceDriver>(reference);
    ReferenceDriver* job = driver.get();
    CKLVwinView::SetPrintDriver(std::move(driver));
    {
      qvtest::PrintDialogToFile dialog(qv::ViewPrintData(), pdf);
      k.select();
      if (k.route) k.route();
      else view->PrintDialogReport(k.kind, false);
      EXPECT_EQ(dialog.answered, 1);
    }
    EXPECT_EQ(job->jobs, 1);
    EXPECT_TRUE(job->rendered);
    frames = job->frames;
    CKLVwinView::SetPrintDriver(CKLVwinView::MakeReportPrintDriver());
  }

  // Prints every kind and reads each printed file back: on every page the
  // texts of the same page as the renderer lays it, as much dark ink, and
  // the site in every section picture.
  void PrintKinds(const std::vector<Kind>& kinds) {
    if (std::system("command -v pdftotext >/dev/null 2>&1 && command -v pdftoppm >/dev/null 2>&1") != 0)
      GTEST_SKIP() << "poppler-utils is not installed";
    for (const Kind& k : kinds) {
      SCOPED_TRACE(std::to_string(k.kind) + k.name);
      ASSERT_TRUE(k.setup()) << why;
      const std::string stem = folder + "/print-path-kind" + std::to_string(k.kind) + k.name;
      PrintBoth(k, stem + ".pdf", stem + "-reference.pdf");
      T().SetMode(CTaisakukou::kIdle);
      const std::vector<Ink> printed = DarkShares(stem + ".pdf");
      const std::vector<Ink> rendered = DarkShares(stem + "-reference.pdf");
      ASSERT_FALSE(rendered.empty());
      ASSERT_EQ(printed.size(), rendered.size());
      ASSERT_EQ(frames.size(), rendered.size());
      const std::vector<std::string> texts = PageTexts(stem + ".pdf"),
                                     wanted = PageTexts(stem + "-reference.pdf");
      ASSERT_EQ(texts.size(), printed.size());
      ASSERT_EQ(wanted.size(), printed.size());
      EXPECT_NE(texts[0].find(qvtest::Squeeze(k.title)), std::string::npos) << texts[0];
      // A force unit reads as one word with its "/m" ("kN/m", not "kN /m").
      const std::regex splitUnit("(kN|tf) +/ *m");
      const std::vector<std::string> raw = PageTexts(stem + ".pdf", true);
      for (std::size_t n = 0; n < raw.size(); ++n)
        EXPECT_FALSE(std::regex_search(raw[n], splitUnit)) << "page " << n + 1 << "\n" << raw[n];
      // A design force is given without a bond: the hole diameter reads
      // "-", not a blank beside its unit.
      if (k.kind == 14) {
        std::string all;
        for (const std::string& t : texts) all += t;
        EXPECT_NE(all.find("削孔径-mmアンカー力Td"), std::string::npos) << all;
      }
      for (std::size_t n = 0; n < printed.size(); ++n) {
        const int page = static_cast<int>(n) + 1;
        // The same characters: the reader may take them in another order.
        const std::string& got = texts[n];
        const std::string& want = wanted[n];
        EXPECT_FALSE(want.empty()) << "page " << page;
        std::string sortedGot = got, sortedWant = want;
        std::sort(sortedGot.begin(), sortedGot.end());
        std::sort(sortedWant.begin(), sortedWant.end());
        EXPECT_EQ(sortedGot, sortedWant) << "page " << page << "\n" << got << "\n" << want;
        // A landscape page goes on the portrait paper smaller: half its area.
        const bool fitted = rendered[n].landscape && !printed[n].landscape;
        EXPECT_GT(printed[n].dark, 0.8 * (fitted ? 0.5 : 1.0) * rendered[n].dark)
            << "page " << page << " of " << printed.size();
        // The site inside every section picture, not its axes alone (the
        // inner part of the frame: the axes run along its edges).
        const qv::layout::PageGeometry g = qv::layout::GeometryOf(
            rendered[n].landscape ? qv::layout::Orientation::Landscape : qv::layout::Orientation::Portrait);
        for (const qv::layout::GraphFrame& f : frames[n]) {
          if (!IsSectionFrame(f.title)) continue;
          const double x0 = double(f.rect.left) / g.pageW, x1 = double(f.rect.right) / g.pageW;
          // The frames' y runs up the page (twips mapping).
          const double y0 = double(-f.rect.top) / g.pageH, y1 = double(-f.rect.bottom) / g.pageH;
          const double dx = 0.2 * (x1 - x0), dy = 0.2 * (y1 - y0);
          for (const auto* ink : {&rendered[n], fitted ? nullptr : &printed[n]}) {
            if (!ink) continue;
            EXPECT_GT(ink->InkWithin(x0 + dx, y0 + dy, x1 - dx, y1 - dy), 0.1)
                << "page " << page << ": 「" << f.title << "」 shows no site"
                << (ink == &rendered[n] ? " (rendered)" : " (printed)");
          }
        }
      }
    }
    EXPECT_TRUE(prompts.Texts().empty()) << prompts.Texts().front();
  }

  CCase* kase = nullptr;
  std::string why;
  std::vector<std::vector<qv::layout::GraphFrame>> frames;
  const int savedRegular = CSliceList::m_bEnRegDist;
  const std::string folder = std::string(QV_BINARY_DIR) + "/reports";
  qv::RecordingPrompts prompts;
};

// A rectangular pulse of 1 s above the acceleration kh, then 2 s of rest.
qv::engine::newmark::Accelerogram Pulse(double kh) {
  qv::engine::newmark::Accelerogram a;
  a.name = "矩形パルス";
  for (int i = 0; i <= 300; ++i) {
    a.t.push_back(0.01 * i);
    a.a.push_back(i <= 100 ? kh * CCase::GetGalUnit() : 0.0);
  }
  return a;
}

TEST_F(PrintPath, EveryPageOfEveryReportKindCarriesItsTextsAndInk) {
  kase->m_bQuake = 0;
  kase->m_dPlanFsN = 1.2;
  CSliceList::m_bEnRegDist = 1;
  // The x range of the slope (the branch surface's ends) for the studies
  // that step along it.
  CStepRunner runner;
  ASSERT_TRUE(runner.SetCase(theConditionList, kase, &why)) << why;
  const auto base = MakeBranchBase(runner.Input(), &why);
  ASSERT_TRUE(base) << why;
  const double xL = std::min(base->xL, base->xR), xR = std::max(base->xL, base->xR);
  std::unique_ptr<qv::StudyForm> tansuiForm, anchorForm;
  const std::vector<Kind> kinds = {
      {100, "入力全データ", [] { return true; }},
      {0, "現場名", [] { return true; }, [&] { view->GetReportView().SetPrintCase(kase); }},
      {1, "排土工",
       [&] {
         CHaidoData& d = Earthwork(T()).m_haido;
         d.m_pCase = kase;
         d.m_nMethod = 0;
         CBenchParam& p = d.m_param[0];
         p.m_dStart = 26, p.m_dEnd = 28, p.m_dStep = 1, p.m_dN = 1.0, p.m_dHeight = 2.0, p.m_dWidth = 3.0;
         p.m_dBermLength = 1.0, p.m_dBermRatio = 0.05, p.m_dPointX = 20, p.m_dPointY = 30, p.m_nSelect = 0;
         return RunHaidoStudy(d, theConditionList, &why);
       }},
      {2, "押え盛土工",
       [&] {
         CMoridoData& d = Earthwork(T()).m_morido;
         d.m_pCase = kase;
         d.m_nMethod = 0;
         d.m_strName = "盛土材";
         d.m_dGammaT = 19, d.m_dGammaSat = 20, d.m_dPhi = 30, d.m_dC = 0;
         CBenchParam& p = d.m_param[0];
         p.m_dStart = 16, p.m_dEnd = 18, p.m_dStep = 1, p.m_dN = 1.5, p.m_dHeight = 2.0, p.m_dWidth = 4.0;
         p.m_dBermLength = 1.0, p.m_dBermRatio = 0.05, p.m_dPointX = 58, p.m_dPointY = 15, p.m_nSelect = 0;
         return RunMoridoStudy(d, theConditionList, &why);
       }},
      {3, "道路切り盛り工計算",
       [&] {
         CKiriMoriData& d = Road(T()).m_kiriMori;
         d.m_pCase = kase;
         const double xm = std::round((xL + xR) / 2);
         for (int r = 0; r < CKiriMoriData::kSlopes; ++r)
           d.m_slopes[r] = {r < 6 ? 1.0 : 1.8, 5, 1, 0.05, 2, r % 2};
         CKiriMoriCentre& c = d.m_centre[0];
         c.m_dLength[0] = c.m_dLength[1] = 3, c.m_dRatio[0] = c.m_dRatio[1] = 0.02;
         c.m_dFixed = std::round(qv::earthwork::LineY(runner.Input().section.terrain, xm));
         c.m_dRange[0] = xm - 4, c.m_dRange[1] = xm + 4, c.m_dRange[2] = 2;
         d.m_dFillGammaT = 19, d.m_dFillC = 5, d.m_dFillPhi = 30;
         d.m_nToe = 2;
         return RunRoadStudy(d, theConditionList, &why);
       },
       Mode(CTaisakukou::kRoadCutFill)},
      {4, "地下水位変化計算",
       [&] {
         CGroundWaterData& d = Groundwater(T()).m_groundWater;
         d.m_pCase = kase;
         d.m_nCalcMode = 0;
         d.m_dLower[0] = 0, d.m_dLower[1] = 2, d.m_dLower[2] = 0.5;
         return RunGroundWaterStudy(d, theConditionList, &why);
       },
       Mode(CTaisakukou::kGroundwater)},
      {5, CTaisakukou::ModeCaption(CTaisakukou::kUplift),
       [&] {
         CHaneageData& d = Uplift(T()).m_haneage;
         d.m_pCase = kase;
         d.m_nCalcMode = 1;
         d.m_dRange[1][0] = std::round(xL + 1), d.m_dRange[1][1] = std::round(xR - 1), d.m_dRange[1][2] = 2;
         return RunUpliftStudy(d, theConditionList, &why);
       },
       Mode(CTaisakukou::kUplift)},
      {7, "湛水条件",
       [&] {
         T().m_pCase = kase;
         tansuiForm = qv::MakeStudyForm(CTaisakukou::kTansuiSpecified, T(), theConditionList);
         const CShape* face = kase->GetActiveShape(kKindSlideFace, theConditionList);
         if (!tansuiForm || !ImpoundedWater(T()).m_tansui || !face) return false;
         double y0 = 1e300, y1 = -1e300;
         for (const CDPoint& p : face->Points()) y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
         CTansuiData& d = *ImpoundedWater(T()).m_tansui;
         d.m_nMethod = 0;
         d.m_dRatio[0] = 0.5;
         d.GetTansuiBase().plannedFsN = 1.2;
         d.m_levels[0] = {
             std::round(y1), qv::kNoValue, std::max(1.0, std::round((y1 - y0) / 3)), qv::kNoValue, 1, 0, 0};
         d.m_levels[4] = {std::round(y0), qv::kNoValue, qv::kNoValue, qv::kNoValue, 1, 1, 1};
         if (!tansuiForm->Calculate(&why)) return false;
         // The factors and the impounded-water report; the
         // first rising and falling levels print their sections.
         for (int& p : d.m_print) p = 0;
         d.m_print[3] = d.m_print[5] = 1;
         for (int dir : {0, 1})
           for (std::size_t i = 1; i < d.GetArray(dir).size(); ++i) d.GetArray(dir)[i].m_bPrint = 0;
         return true;
       },
       Mode(CTaisakukou::kTansuiSpecified)},
      {8, CTaisakukou::ModeCaption(CTaisakukou::kPileResistance),
       [&] {
         CKuiTeikouData& d = Piles(T()).m_kuiTeikou;
         d.m_pCase = kase;
         return RunPileResistanceStudy(d, theConditionList, &why);
       },
       Mode(CTaisakukou::kPileResistance)},
      {9, CTaisakukou::ModeCaption(CTaisakukou::kPileUplift),
       [&] {
         CKuihaniData& d = Piles(T()).m_kuihani;
         d.m_pCase = kase;
         d.m_dRange[0][0] = std::round(xL + 1), d.m_dRange[0][1] = std::round(xR - 1), d.m_dRange[0][2] = 2;
         d.m_dHanePlanFs[0] = d.m_dKahouPlanFs[0] = 1.2;
         d.m_dKahouAngle = 60;
         return RunPileCheckStudy(d, theConditionList, &why);
       },
       Mode(CTaisakukou::kPileUplift)},
      {12, "切土",
       [&] {
         Construction(T()).m_pProjectKirido = Project(CProjectLineData::kCut);
         return true;
       },
       Mode(CTaisakukou::kCutStage)},
      {13, "盛土",
       [&] {
         Construction(T()).m_pProjectMorido = Project(CProjectLineData::kFill);
         return true;
       },
       Mode(CTaisakukou::kFillStage)},
      {14, "アンカー工施工時の安定度照査",
       [&] {
         // The anchor works as their dialog runs them: a design force,
         // rows over the middle of the slope, the last stage shown.
         T().m_pCase = kase;
         anchorForm = qv::MakeAnchorForm(T(), theConditionList);
         const std::pair<const char*, double> typed[] = {
             {"計画安全率", 1.5},
             {"アンカー力", 1},
             {"設計アンカー力 (kN)", 400},
             {"範囲 1 始点 x", std::round(xL + 0.3 * (xR - xL))},
             {"範囲 1 終点 x", std::round(xL + 0.6 * (xR - xL))},
             {"範囲 1 ピッチ", 2},
             {"範囲 1 水平間隔", 2.5},
             {"範囲 1 打設角 θ", 20},
         };
         for (const auto& [label, value] : typed) {
           auto& fields = anchorForm->Fields();
           auto f = std::find_if(fields.begin(), fields.end(),
                                 [&](const qv::StudyField& x) { return x.label == label; });
           if (f == fields.end()) {
             why = std::string("no field ") + label;
             return false;
           }
           f->set(value);
         }
         return anchorForm->Calculate(&why) && anchorForm->ChooseRow(anchorForm->ShownRow());
       },
       Mode(CTaisakukou::kAnchorStage)},
      {15, "切土 + アンカー工施工時の安定度照査",
       [&] {
         Construction(T()).m_pCutAnchor = std::make_unique<CCutAnchorData>();
         Stages(Construction(T()).m_pCutAnchor->m_project);
         Anchors(Construction(T()).m_pCutAnchor->m_anchor);
         return true;
       },
       Mode(CTaisakukou::kCutAnchorStage)},
      {16, "観測日時別地下水位安定計算",
       [&] {
         CPerDateGroundWaterData& d = ObservationDates(T()).m_perDate[0];
         d.m_pCase = kase;
         d.m_gauges.push_back({"観測孔No.1", 30, 20, 30});
         for (int i = 0; i < 2; ++i) {
           auto s = std::make_unique<CPerDateGroundWater>();
           s->m_strTime = "2024/04/0" + std::to_string(i + 1);
           s->m_left = {0, 20.0 - i};
           s->m_right = {60, 10};
           s->m_dDepth = {8.0 + i};
           d.m_surveys.push_back(std::move(s));
         }
         return d.Run(theConditionList, &why);
       },
       Mode(CTaisakukou::kGroundwaterObserved)},
  };
  PrintKinds(kinds);
}

// Answers the planning library's dialogs of the impounded-water search
// (its conditions) with OK as they stand; the print dialog, which runs no
// modal loop of wx's, is left to its own answer.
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

// The reports of a repeated-arc case: the impounded-water arcs of a level
// printed from the details of the impounded-water search, the levels'
// report alone (Ctrl+P after that search), the search's report from the
// results the case keeps (Ctrl+P: its print items) and the Newmark report
// over the repeated arcs.
TEST_F(PrintPath, RepeatedArcKindsCarryTheirTextsAndInk) {
  kase->m_bQuake = 0;
  CArcCase* arc = doc->GetArcCase();
  CArcSetRadius* set = qvtest::AddCentreRangeOf(kase, arc);
  ASSERT_NE(set, nullptr);
  // Searched by the modified Fellenius method, which the Newmark analysis
  // over the arcs asks for.
  arc->m_key.m_nFormula = 2;
  set->SetName("中心範囲A");
  // The print items' "印刷" prints through this view, as the running
  // program's hooks print through the active one.
  CPrintItemsDlg::SetPrintHooks([this](int kind) { view->PrintDialogReport(kind, false); }, [](int) {});
  // The print-item dialogs: these items ticked, then "印刷".
  auto printItems = [](std::vector<int> on) {
    return [on](wxDialog& d) -> int {
      auto* items = dynamic_cast<CCalcRepeatPrint*>(&d);
      if (!items) return wxID_CANCEL;
      for (int i = 0; i < CPrintItemsDlg::kItems; ++i)
        if (wxCheckBox* box = items->Item(i)) box->SetValue(std::find(on.begin(), on.end(), i) != on.end());
      items->OnPrint();
      return wxID_OK;
    };
  };
  auto ctrlP = [this] {
    wxCommandEvent e(wxEVT_MENU, qv::ID_PRINT_SPECIFIED_SLIP);
    e.SetEventObject(view);
    view->ProcessWindowEvent(e);
  };
  // Two rising and two falling levels between the toe and the crest.
  const CShape* terrain = kase->GetActiveShape(kKindTopograph, theConditionList);
  ASSERT_NE(terrain, nullptr);
  double lo = 1e9, hi = -1e9;
  for (const CDPoint& p : terrain->Points()) lo = std::min(lo, p.y), hi = std::max(hi, p.y);
  CTansuiData& levels = doc->GetTansuiArc()->GetData();
  levels.m_nMethod = 0;
  levels.GetTansuiBase() = {1.2, 1.0};
  for (double f : {0.3, 0.6}) {
    CTansui t;
    t.m_dLevel = t.m_dLevel2 = lo + f * (hi - lo);
    levels.GetArrayUp().push_back(t);
    t.m_dLevel2 = lo + 0.8 * (hi - lo);
    t.m_dRatio = 50;
    levels.GetArrayDown().push_back(t);
  }
  const std::vector<Kind> kinds = {
      // "湛水斜面計算（繰り返し円弧）": searched, the second level's arcs
      // printed from its details.
      {11, "湛水", [] { return true; }, [] {},
       [&] {
         qv::SetCalcModalHook([&, items = printItems({2, 4})](wxDialog& d) -> int {
           if (dynamic_cast<CCalcRepeatPrint*>(&d)) return items(d);
           if (auto* info = dynamic_cast<CCalcArcTansuiInfoDlg*>(&d)) {
             info->OnPrint();
             return wxID_CANCEL;
           }
           if (auto* tansui = dynamic_cast<CCalcArcTansuiDlg*>(&d)) {
             tansui->OnStart();
             tansui->GetLevelGrid()->SetActiveCell(2, 1);
             tansui->OnLevelCell(2, 1);
             tansui->OnArcInfo();
           }
           return wxID_CANCEL;
         });
         qv::TansuiArcUi ui;
         ASSERT_TRUE(qv::FillArcUi(view, ui));
         OkEveryDialog ok;
         qv::RunTansuiArcCommand(ui);
         EXPECT_GT(doc->GetTansuiArc()->IsResult(), 0) << "the levels were searched";
       },
       "-arcs"},
      {11, "湛水", [] { return true; }, [] {}, ctrlP, "-levels"},
      {10, "計算条件",
       [&] {
         // Searched as the search dialog's start button does, on the case.
         set->SetDataPtr(kase, theConditionList, arc, theRepeatList);
         return set->CalcRepeat(nullptr, nullptr, 0, 0) != nullptr;
       },
       [] {},
       [&] {
         qv::SetCalcModalHook(printItems({0, 1, 2, 3, 4}));
         ctrlP();
       }},
      {17,
       "ニューマーク",
       [&] {
         CNewmarkCommon& nm = Newmark(T()).m_newmark;
         nm.SetData(nullptr, theConditionList, kase, theRepeatList, arc);
         nm.m_bResidual = 1;
         nm.m_bMovedArc = 1;
         why = CalcNewmarkArcList(nm);
         const auto* selected = arc->m_newmarkArcs.Selected();
         if (!why.empty() || !selected) return false;
         nm.AddRecord(Pulse(selected->kyPeak + 0.1));
         why = CalcNewmarkRecord(nm);
         if (!why.empty()) return false;
         nm.SetResultCase(kase->GetCaseName());
         nm.m_print.words = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 1};
         return true;
       },
       Mode(CTaisakukou::kNewmarkArcs),
       {},
       "-arcs"},
  };
  PrintKinds(kinds);
}

// The seepage report of the example levee, calculated as the seepage
// dialog calculates it, printed while the mode holds its results.
class SeepagePrintPath : public PrintPath {
 protected:
  const char* file() const override { return "examples/seepage-levee.kw5"; }
};

TEST_F(SeepagePrintPath, SeepageReportCarriesItsTextsAndInk) {
  T().m_pCase = kase;
  T().SetMode(CTaisakukou::kSeepage);
  qv::SauseForm form(T(), theConditionList, {doc->GetArcCase(), theRepeatList});
  Seepage(T()).m_sause.m_nPrint = {1, 1, 1, 1};
  const std::vector<Kind> kinds = {
      {18, "浸透流",
       [&] {
         if (!form.Calculate({}, &why)) return false;
         form.SelectStep(static_cast<int>(Seepage(T()).m_sause.m_rows.size()) - 1);
         return ShowsSeepageResult(T());
       },
       Mode(CTaisakukou::kSeepage)},
  };
  PrintKinds(kinds);
}

}  // namespace
