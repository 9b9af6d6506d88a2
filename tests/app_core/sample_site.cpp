/*
 * Builds slope sites for the tests and puts them in force through the program's global objects.
 * ResetAppState empties those globals and static settings, InstallSampleSite starts from that
 * state and fills the globals before it makes three case records, and InstallFullSite adds to the
 * result by record index. The global objects are owned through plain pointers that the next reset
 * deletes, while the records belong to the OpenSite. Snapshot collects pointers to both for the
 * file writer.
 */
#include "sample_site.h"

#include "app/core/globals.h"
#include "lib/shell/globals.h"
#include "calc/calc_results.h"
#include "checksheet/moridokou_hantei.h"
#include "lib/engine/arc_case.h"
#include "lib/engine/repeat_list.h"
#include "lib/engine/slice_list.h"
#include "lib/planning/taisakukou.h"
#include "lib/planning/impounded_water/tansui_arc.h"
#include "lib/sitemodel/case.h"
#include "lib/sitemodel/condition_list.h"
#include "lib/sitemodel/doc_version.h"
#include "lib/sitemodel/shape_kinds.h"
#include "lib/sitemodel/stratum.h"
#include "lib/planning/seepage/seepage_state.h"

namespace filetest {

namespace {

using Pts = std::vector<std::pair<double, double>>;

void AddPoints(CShape* s, const Pts& pts) {
  for (auto [x, y] : pts) s->Add(CDPoint(x, y));
}

// The property goes in first because AddNewStratumProp returns the id that ties the polygon to it.
// The property belongs to the site, the polygon to the terrain shape.
void AddStratum(CConditionList& site, CSpTopograph* terrain, const char* name, const char* soil,
                std::uint32_t colour, double gt, double gsat, double c, double phi, const Pts& poly) {
  auto prop = std::make_unique<CStratumProp>();
  prop->m_strName = name;
  prop->m_strSoilName = soil;
  prop->m_color = colour;
  prop->SetValue(CStratumProp::kGammaT, gt);
  prop->SetValue(CStratumProp::kGammaSat, gsat);
  prop->SetValue(CStratumProp::kC, c);
  prop->SetValue(CStratumProp::kPhi, phi);
  const int id = site.AddNewStratumProp(std::move(prop));
  auto s = std::make_unique<CSpStratum>();
  AddPoints(s.get(), poly);
  s->SetPropID(id);
  terrain->AddNewStratum(std::move(s));
}

// Coordinates lie within 0 to 70 in x and 0 to 40 in y, the same ranges that are set for the model
// and the grid. Shapes of one kind are later addressed by the order in which they are created
// here, so swapping the two slip surfaces would change what the cases select.
std::unique_ptr<CConditionList> MakeSlope() {
  auto site = std::make_unique<CConditionList>(true);
  site->m_strSiteName = "見本現場　県道切土斜面";
  site->m_strLineName = "測線 No.3";
  site->m_strRemarks = "サンプルデータ";
  site->m_dXMin = 0;
  site->m_dXMax = 70;
  site->m_dYMin = 0;
  site->m_dYMax = 40;
  site->m_dGridXMin = 0;
  site->m_dGridXMax = 70;
  site->m_dGridYMin = 0;
  site->m_dGridYMax = 40;
  site->m_dGridPitchX = 5;
  site->m_dGridPitchY = 5;
  site->m_dModelBottom = 0;

  // The ground is level at 30 up to x 20, falls to 15 at x 45 and stays level. Both stratum lines
  // stay below it over the whole width: at x 45 they are at 12 and about 8.6.
  const Pts ground{{0, 30}, {20, 30}, {45, 15}, {70, 15}};
  const Pts line1{{0, 25}, {22, 25}, {45, 12}, {70, 12}};
  const Pts line2{{0, 15}, {70, 5}};

  auto* terrain = static_cast<CSpTopograph*>(site->CreateShape(kKindTopograph));
  terrain->SetName("地形線");
  AddPoints(terrain, ground);
  CShape* l1 = site->CreateShape(kKindStratumLine);
  l1->SetName("表土下面");
  AddPoints(l1, line1);
  CShape* l2 = site->CreateShape(kKindStratumLine);
  l2->SetName("岩盤線");
  AddPoints(l2, line2);

  // Each polygon follows its upper line from left to right and returns along the lower one.
  // Neighbours therefore repeat the same vertices, for example (22, 25) and (45, 12) in the first
  // two, and moving a line means editing both polygons as well as the line. The last one closes at
  // y 0, the model bottom.
  AddStratum(*site, terrain, "表土", "粘性土", 0x0080C0E0, 18, 19, 10, 20,
             {{0, 30}, {20, 30}, {45, 15}, {70, 15}, {70, 12}, {45, 12}, {22, 25}, {0, 25}});
  AddStratum(*site, terrain, "砂質土", "砂", 0x0060A0C0, 19, 20, 5, 30,
             {{0, 25}, {22, 25}, {45, 12}, {70, 12}, {70, 5}, {0, 15}});
  AddStratum(*site, terrain, "基盤岩", "風化岩", 0x00808080, 22, 23, 50, 35,
             {{0, 15}, {70, 5}, {70, 0}, {0, 0}});
  site->BindStrata();

  CShape* water = site->CreateShape(kKindWaterLevel);
  water->SetName("常時水位");
  AddPoints(water, {{0, 20}, {30, 17}, {70, 10}});

  auto* s1 = static_cast<CSpSlideFace*>(site->CreateShape(kKindSlideFace));
  s1->SetName("すべり面1");
  // Both slip surfaces begin on the level crest at y 30 and end on the level toe at y 15, so their
  // ends lie exactly on the ground line.
  const Pts p1{{12, 30}, {25, 20}, {38, 14}, {50, 15}};
  for (int i = 0; i < static_cast<int>(p1.size()); ++i)
    s1->InsertPoint(i, CDPoint(p1[i].first, p1[i].second), 0, 2, 0);
  auto* s2 = static_cast<CSpSlideFace*>(site->CreateShape(kKindSlideFace));
  s2->SetName("すべり面2");
  const Pts p2{{16, 30}, {30, 17}, {44, 11}, {56, 15}};
  for (int i = 0; i < static_cast<int>(p2.size()); ++i)
    s2->InsertPoint(i, CDPoint(p2[i].first, p2[i].second), 0, 2, 0);

  // The load covers x 2 to 15. It overlaps the first slip surface, which starts at x 12, but ends
  // before the second, which starts at x 16.
  auto* load = static_cast<CSpOverLoad*>(site->CreateShape(kKindOverLoad));
  load->SetName("上載荷重");
  load->m_dLoad = 10;
  load->m_dXStart = 2;
  load->m_dXEnd = 15;
  load->SetDrawingData(terrain, 0.0);
  site->SetEditable(kKindTopograph, 0);
  return site;
}

// The arc part is initialised from the global repeat list, so theRepeatList has to be set before
// the first call.
qv::CaseRecord MakeRecord(const CConditionList& site, const std::string& name) {
  qv::CaseRecord r;
  r.kase = std::make_unique<CCase>();
  r.kase->Init(&site);
  r.kase->SetCaseName(name);
  r.arc = std::make_unique<CArcCase>();
  r.arc->Init(theRepeatList);
  r.tansui = std::make_unique<CTansuiArc>();
  return r;
}

}  // namespace

// The case entries are plain pointers into the records, so a snapshot is good only until the cases
// or the global objects are replaced. Take a new one after each install or reset.
qv::SiteSnapshot OpenSite::Snapshot() {
  qv::SiteSnapshot s;
  s.list = theConditionList;
  s.repeat = theRepeatList;
  s.taisaku = theTaisakukou;
  s.hantei = theMoridokouHantei;
  for (auto& r : cases) s.cases.push_back({r.kase.get(), r.arc.get(), r.tansui.get()});
  s.picture = &thePictureSettings;
  return s;
}

// Works on a fresh program as well as after an install: deleting a null pointer does nothing, and
// each pointer is cleared after its delete so that a second call cannot free it again. The records
// go first because they were initialised from the objects deleted below.
void ResetAppState(OpenSite& site) {
  site.cases.clear();
  delete theConditionList;
  theConditionList = nullptr;
  delete theRepeatList;
  theRepeatList = nullptr;
  delete theTaisakukou;
  theTaisakukou = nullptr;
  delete theMoridokouHantei;
  theMoridokouHantei = nullptr;
  CUnitFilter::ResetDefaults();
  CCase::ResetStatics();
  CSliceList::m_regDist = 1.0;
  CSliceList::m_bEnRegDist = 0;
  CSpSlideFace::stretchTypeTail = CSpSlideFace::stretchTypeHead = 0;
  CSpSlideFace::stretchAngleTail = CSpSlideFace::stretchAngleHead = 0.0;
  CSpSlideFace::stretchStrengthTail = CSpSlideFace::stretchStrengthHead = -1;
  ClearAllCalcResults();
  SetCurrentCalcResultIndex(-1);
  thePictureSettings = qv::PictureSettings{};
  theDocVersion = kCurrentDocVersion;
  QklvSetDocVer(kCurrentDocVersion);
  theDataPath.clear();
  SetDataModified(0);
}

void InstallSampleSite(OpenSite& site) {
  ResetAppState(site);
  // The global takes over ownership here, and ResetAppState deletes it.
  theConditionList = MakeSlope().release();
  theRepeatList = new CRepeatList;
  theTaisakukou = new CTaisakukou;
  theMoridokouHantei = new CMoridokouHantei;
  const CConditionList& list = *theConditionList;

  qv::CaseRecord input = MakeRecord(list, "入力画面");
  input.kase->m_nInputScreen = 1;
  input.kase->SetVisible(true, kKindTopograph, -1);
  input.kase->SetVisible(true, kKindStratumLine, -1);
  input.kase->SetVisible(true, kKindWaterLevel, -1);
  input.kase->SetVisible(true, kKindSlideFace, -1);
  input.kase->SetVisible(true, kKindOverLoad, -1);
  site.cases.push_back(std::move(input));

  qv::CaseRecord c1 = MakeRecord(list, "常時　すべり面1");
  CCase& k1 = *c1.kase;
  // The load is made visible in this case but not active, the one kind here where the two flags
  // differ.
  for (int kind : {kKindTopograph, kKindWaterLevel, kKindSlideFace, kKindOverLoad}) {
    k1.SetActive(kind, 0, kind != kKindOverLoad);
    k1.SetVisible(true, kind, 0);
  }
  k1.m_nCalcType = 0;
  k1.m_dPlanFsN = 1.2;
  site.cases.push_back(std::move(c1));

  qv::CaseRecord c2 = MakeRecord(list, "地震時　すべり面2");
  CCase& k2 = *c2.kase;
  for (int kind : {kKindTopograph, kKindWaterLevel, kKindSlideFace}) {
    // Index 1 is the second slip surface created in MakeSlope. The other kinds have a single
    // shape, at index 0.
    const int index = kind == kKindSlideFace ? 1 : 0;
    k2.SetActive(kind, index, true);
    k2.SetVisible(true, kind, index);
  }
  k2.m_nCalcType = 4;
  k2.m_bQuake = 1;
  k2.m_dKh = 0.15;
  k2.m_dPlanFsN = 1.2;
  k2.m_dPlanFsE = 1.0;
  site.cases.push_back(std::move(c2));
}

void InstallFullSite(OpenSite& site) {
  InstallSampleSite(site);
  theMoridokouHantei->m_strSiteName = "盛土工事Ａ";

  // Record 0 is the input screen, so the additions go to the two calculation cases: arc state to
  // record 2, impounded-water state to record 1.
  CArcCase& arc = *site.cases[2].arc;
  arc.SetActive(CArcCase::kCentreRange, 0, true);
  arc.SetActive(CArcCase::kPassLine, 2, true);
  arc.SetGyaku(1, 1);
  arc.SetWeakSoil(0);
  arc.m_nCrackKind = 1;
  arc.m_dCrackDepth = 1.75;  // the soft-ground crack's depth
  // The tension crack of the search (top x, angle, length).
  arc.m_dCrackX = 12.5, arc.m_dCrackAngle = 15, arc.m_dCrackLength = 3;
  arc.SetResult(CArcCase::kPlainSearch, 1.08, 120.5);
  CTansuiArc& tansui = *site.cases[1].tansui;
  tansui.m_dHighWater = 25;
  tansui.m_dLowWater = 18;
  tansui.m_nSteps = 7;
  tansui.SetResult(1.12, 30, 45, 28);
  // Impounded-water levels, one of them searched.
  tansui.SetFallMethod(1);
  CTansuiData& levels = tansui.GetData();
  levels.m_nMethod = 3;
  levels.m_bQuake = 1;
  levels.GetTansuiBase() = {1.2, 1.0};
  CTansui rising;
  rising.m_dLevel = rising.m_dLevel2 = 22;
  auto mesh = std::make_unique<CRepMesh>();
  mesh->m_points.resize(2);
  // Point 0 gets x 30, Fs 1.3 and Pr 0; point 1 gets x 31, Fs 1.2 and Pr 10.
  for (int i = 0; i < 2; ++i) {
    CRepMeshPoint& p = mesh->m_points[static_cast<std::size_t>(i)];
    p.m_nStatus = kRepArcOk;
    p.m_nSerial = i;
    p.m_dX = 30 + i, p.m_dY = 45, p.m_dR = 28;
    p.m_dFs = 1.3 - 0.1 * i, p.m_dPr = 10.0 * i, p.m_dFsE = 1.0, p.m_dPrE = 40;
  }
  rising.SetResultMesh(std::move(mesh));
  // push_back copies, so the mesh has to be attached before this line to reach the stored level.
  levels.GetArrayUp().push_back(rising);
  CTansui falling;
  falling.m_dLevel = 18, falling.m_dLevel2 = 25, falling.m_dRatio = 40;
  levels.GetArrayDown().push_back(falling);
  // Data a countermeasure mode of a later program keeps (a kind this one
  // does not know, written back as it was read).
  theTaisakukou->SetModeData(40, {1, {1, 2, 3, 4}});
  // The seepage analysis's record.
  Seepage(*theTaisakukou).m_sause.m_strCaseName = "ケース1";
  Seepage(*theTaisakukou).m_sause.m_strCaption = "降雨時";
  Seepage(*theTaisakukou).m_sause.m_stages.push_back({0, 3600, 600, 10, 5, 2});

  CCase::SetGanmaW(9.81);
  CCase::SetNU0(1);
  CCase::SetQuakeKaju(1);
  for (int i = 0; i < 6; ++i) CCase::SetAnchorCondition(i, 1.5 + i);
  CCase::SetGalUnit(981.0);
  CCase::SetKyMinusTo0(1);
  CCase::SetBunkenFs(2);
  CCase::SetBunkenPFs(3);
  CUnitFilter::SetValidFs(3);
  CUnitFilter::SetCoefDigit(1);
  CSliceList::m_regDist = 2.5;
  CSliceList::m_bEnRegDist = 1;
  CSpSlideFace::stretchTypeTail = 1;
  CSpSlideFace::stretchAngleHead = 30;
  CSpSlideFace::stretchStrengthTail = 2;
  theConditionList->SetFitWtoG(1);
  theConditionList->SetHMax(0);

  // Starts at 1 to pass over the input screen. Each result is a copy, which leaves the site's own
  // cases unchanged: Fs 1.15 and Pr 35 for the first, 1.25 and 70 for the second.
  for (int i = 1; i <= 2; ++i) {
    CCase result = *site.cases[i].kase;
    result.m_dFs = 1.05 + 0.1 * i;
    result.m_dPr = 35.0 * i;
    AddPendingCalcResult(&result, theConditionList);
  }
  // The flow below fetches results 0 and 1 by index, so both have to be committed first.
  CommitPendingCalcResults(theConditionList, 1);
  CSaftyDanmen& flow = *GetSafetyFlow();
  // The size comes before the entries, since indices 0 and 1 are filled next.
  flow.SetSize(2);
  flow.SetCaseParam(0, GetCalcResult(0), theConditionList);
  flow.SetCaseParam(1, GetCalcResult(1), theConditionList);
  flow.GetAt(1)->comment = "対策後";
  flow.m_bRemarks = 1;
  flow.m_remarks[2] = "備考１";
  flow.m_nPaper = 3;
  flow.GetCadPos()->pattern = 3;
  flow.GetCadPos()->x[1] = -4.0;

  thePictureSettings.SetPath("/home/user/断面図.png");
  thePictureSettings.param16a = 3;
  // This is the largest value 16 bits can hold, and 1 << 20 below needs more than 16, so a field
  // stored too narrow would not come back equal.
  thePictureSettings.param16b = 65535;
  thePictureSettings.param32a = -7;
  thePictureSettings.param32b = 1 << 20;
  thePictureSettings.paramDouble = 0.75;
  for (int i = 0; i < 4; ++i) {
    thePictureSettings.cornerX[i] = 10.0 * i;
    thePictureSettings.cornerY[i] = -5.0 * i;
  }
}

}  // namespace filetest
