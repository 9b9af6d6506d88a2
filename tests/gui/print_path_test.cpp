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
#include <string>
#include <vector>

#include "app/klvwin_view.h"
#include "app/view/view_printing.h"
#include "lib/pagelayout/ins_all3.h"
#include "lib/planning/construction/anchor_data.h"
#include "lib/planning/construction/construction_project.h"
#include "lib/planning/earthwork/earthwork_designs.h"
#include "lib/planning/taisakukou.h"
#include "lib/shell/globals.h"
#include "lib/shell/prompt_recorder.h"
#include "lib/sitemodel/case.h"
#include "lib/planning/construction/construction_state.h"
#include "lib/planning/earthwork/earthwork_state.h"
#include "print_dialog_to_file.h"
#include "print_output_helpers.h"
#include "report/base/prn_klv.h"
#include "report/driver/print_driver.h"
#include "report/driver/report_render.h"
#include "section_view_fixture.h"

namespace {

namespace fs = std::filesystem;

// A page as grey pixels: the share of dark ink and whether it lies
// landscape.
struct Ink {
  double dark = 0;
  bool landscape = false;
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
    int w = 0, h = 0, max = 0;
    in >> magic >> w >> h >> max;
    in.get();
    std::vector<unsigned char> px(static_cast<std::size_t>(w) * h);
    in.read(reinterpret_cast<char*>(px.data()), static_cast<std::streamsize>(px.size()));
    const auto dark = std::count_if(px.begin(), px.end(), [](unsigned char p) { return p < 128; });
    shares.push_back({px.empty() ? 0.0 : double(dark) / double(px.size()), w > h});
    fs::remove(path);
  }
  return shares;
}

// The text of every page of a PDF, without blanks and line ends.
std::vector<std::string> PageTexts(const std::string& pdf) {
  const std::string out = pdf + ".txt";
  if (std::system(("pdftotext -enc UTF-8 '" + pdf + "' '" + out + "'").c_str()) != 0) return {};
  std::vector<std::string> pages;
  std::string all = qvtest::ReadTextFile(out);
  for (std::size_t start = 0, end; (end = all.find('\f', start)) != std::string::npos; start = end + 1)
    pages.push_back(qvtest::Squeeze(all.substr(start, end - start)));
  return pages;
}

class PrintPath : public qvtest::SectionViewTest {
 protected:
  void SetUp() override {
    CPrnKLV::SetTemplateFolderOverride(std::string(QV_SOURCE_DIR) + "/src/resources/PrnFiles");
    fs::create_directories(folder);
    ASSERT_NO_FATAL_FAILURE(OpenSectionView("print path"));
    kase = doc->GetCase();
  }
  void TearDown() override {
    T().SetMode(CTaisakukou::kIdle);
    Construction(T()).m_pProjectKirido.reset();
    Construction(T()).m_pProjectMorido.reset();
    Construction(T()).m_pCutAnchor.reset();
    Construction(T()).m_anchor = CAnchorData();
    CloseSectionView();
    CPrnKLV::SetTemplateFolderOverride("");
  }
  CTaisakukou& T() { return *theTaisakukou; }

  // A cut or fill project of six stages on the case.
  std::unique_ptr<CProjectLineData> Project(int kind) {
    auto p = std::make_unique<CProjectLineData>(kind);
    Stages(*p);
    return p;
  }
  void Stages(CProjectLineData& project) {
    CProjectLineData* p = &project;
    p->m_pCase = kase;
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

  // Prints report `kind` as a dialog's print does, to `pdf`, and renders
  // the same plan with the report renderer to `reference`.
  void PrintBoth(int kind, const std::string& pdf, const std::string& reference,
                 const std::function<void()>& select) {
    fs::remove(pdf);
    select();
    {
      qvtest::PrintDialogToFile dialog(qv::ViewPrintData(), pdf);
      view->PrintDialogReport(kind, false);
      EXPECT_EQ(dialog.answered, 1);
    }
    select();
    CReportView& rv = view->GetReportView();
    view->GetPrintState().picture.dialogPrintKind = kind;
    qv::report::PrintJobInfo job;
    qv::report::BeginPrinting(rv, job);
    EXPECT_TRUE(qv::report::RenderPlanToPdf(rv, reference));
    qv::report::EndPrinting(rv);
    view->GetPrintState().picture.dialogPrintKind = -1;
  }

  CCase* kase = nullptr;
  const std::string folder = std::string(QV_BINARY_DIR) + "/reports";
  qv::RecordingPrompts prompts;
};

TEST_F(PrintPath, EveryPageOfEveryReportKindCarriesItsTextsAndInk) {
  if (std::system("command -v pdftotext >/dev/null 2>&1 && command -v pdftoppm >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "poppler-utils is not installed";
  kase->m_bQuake = 0;
  kase->m_dPlanFsN = 1.2;
  std::string why;
  // Each kind: its study's data (once), then what the print reads at its
  // start (before each of the two prints: a print ends with it cleared).
  struct Kind {
    int kind;
    const char* title;  // a text of the first page
    std::function<bool()> setup;
    std::function<void()> select;
  };
  auto none = [] {};
  auto mode = [&](int m) { return [this, m] { T().SetMode(m); }; };
  const Kind kinds[] = {
      {100, "入力全データ", [] { return true; }, none},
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
       },
       none},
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
       },
       none},
      {12, "切土",
       [&] {
         Construction(T()).m_pProjectKirido = Project(CProjectLineData::kCut);
         return true;
       },
       mode(CTaisakukou::kCutStage)},
      {13, "盛土",
       [&] {
         Construction(T()).m_pProjectMorido = Project(CProjectLineData::kFill);
         return true;
       },
       mode(CTaisakukou::kFillStage)},
      {14, "アンカー工施工時の安定度照査",
       [&] {
         Anchors(Construction(T()).m_anchor);
         return true;
       },
       mode(CTaisakukou::kAnchorStage)},
      {15, "切土 + アンカー工施工時の安定度照査",
       [&] {
         Construction(T()).m_pCutAnchor = std::make_unique<CCutAnchorData>();
         Stages(Construction(T()).m_pCutAnchor->m_project);
         Anchors(Construction(T()).m_pCutAnchor->m_anchor);
         return true;
       },
       mode(CTaisakukou::kCutAnchorStage)},
  };
  for (const Kind& k : kinds) {
    SCOPED_TRACE(k.kind);
    ASSERT_TRUE(k.setup()) << why;
    const std::string stem = folder + "/print-path-kind" + std::to_string(k.kind);
    PrintBoth(k.kind, stem + ".pdf", stem + "-reference.pdf", k.select);
    T().SetMode(CTaisakukou::kIdle);
    const std::vector<Ink> printed = DarkShares(stem + ".pdf");
    const std::vector<Ink> rendered = DarkShares(stem + "-reference.pdf");
    ASSERT_FALSE(rendered.empty());
    ASSERT_EQ(printed.size(), rendered.size());
    const std::vector<std::string> texts = PageTexts(stem + ".pdf"),
                                   wanted = PageTexts(stem + "-reference.pdf");
    ASSERT_EQ(texts.size(), printed.size());
    ASSERT_EQ(wanted.size(), printed.size());
    EXPECT_NE(texts[0].find(qvtest::Squeeze(k.title)), std::string::npos);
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
      const double area = rendered[n].landscape && !printed[n].landscape ? 0.5 : 1.0;
      EXPECT_GT(printed[n].dark, 0.8 * area * rendered[n].dark)
          << "page " << page << " of " << printed.size();
    }
  }
  EXPECT_TRUE(prompts.Texts().empty()) << prompts.Texts().front();
}

}  // namespace
