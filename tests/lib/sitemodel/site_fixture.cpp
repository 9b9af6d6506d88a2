/*
 * Builds the sample site and case that the site-model tests share. MakeSite creates the shapes
 * first, then calls MakeCase on the half-built site so that a copy of the case can go into the
 * strength record it adds last. The tests compare against these literals, so a changed number or
 * name here needs the same change in their expectations.
 */
#include "site_fixture.h"

namespace sitetest {

std::unique_ptr<CConditionList> MakeSite() {
  auto site = std::make_unique<CConditionList>(true);
  site->m_strSiteName = "現場Ａ";
  site->m_strLineName = "測線No.1";
  site->m_strRemarks = "備考";
  site->m_dXMin = -5;
  site->m_dXMax = 60;
  site->m_dYMin = -10;
  site->m_dYMax = 40;
  site->m_dModelBottom = -8;
  site->m_dSpecC1 = 12.5;
  site->m_dSpecPhi1 = 20;

  auto* topo = static_cast<CSpTopograph*>(site->CreateShape(kKindTopograph));
  topo->SetName("地形1");
  for (auto [x, y] : {std::pair{0.0, 0.0}, {20.0, 0.0}, {40.0, 20.0}, {60.0, 20.0}}) topo->Add(CDPoint(x, y));
  auto prop = std::make_unique<CStratumProp>();
  prop->m_strName = "粘性土";
  prop->m_strSoilName = "シルト";
  // Red is in the low byte: 0x00336699 is drawn as Rgb(0x99, 0x66, 0x33).
  prop->m_color = 0x00336699;
  prop->SetValue(CStratumProp::kGammaT, 18);
  prop->SetValue(CStratumProp::kGammaSat, 19);
  prop->SetValue(CStratumProp::kC, 10);
  prop->SetValue(CStratumProp::kPhi, 25);
  prop->SetValue(12, 3.5);
  prop->SetValue(CStratumProp::kHydro1, 1e-5);
  prop->m_strCharName = "特性A";
  prop->SetSauTokusei(1, {{0.1, 0.2}, {0.3, 0.4}});
  site->AddNewStratumProp(std::move(prop));
  auto poly = std::make_unique<CSpStratum>();
  for (auto [x, y] : {std::pair{0.0, 0.0}, {60.0, 0.0}, {60.0, 20.0}, {40.0, 20.0}}) poly->Add(CDPoint(x, y));
  poly->SetPropID(0);
  topo->AddNewStratum(std::move(poly));
  // The polygon holds only property index 0. Binding links it to the record itself, so both must
  // already be in the site.
  site->BindStrata();

  CShape* line = site->CreateShape(kKindStratumLine);
  line->SetName("地層線1");
  // The third argument is the point's flag, which data files older than version 200 do not bring
  // back.
  line->Add(CDPoint(0, -3, 1));
  line->Add(CDPoint(60, 5));

  CShape* water = site->CreateShape(kKindWaterLevel);
  water->SetName("水位1");
  water->Add(CDPoint(0, -1));
  water->Add(CDPoint(60, 15));

  auto* slide = static_cast<CSpSlideFace*>(site->CreateShape(kKindSlideFace));
  slide->SetName("すべり面1");
  slide->InsertPoint(0, CDPoint(15, 0), 0, 2, 0);
  slide->InsertPoint(1, CDPoint(30, -4), 1, 4, 1);
  slide->InsertPoint(2, CDPoint(45, 20), 0, 0, 0);
  // Centre (30, 30) and radius 34 put the lowest point of the circle at the middle point, (30,
  // -4).
  slide->SetOR(30, 30, 34);
  slide->m_color = 0x00FF0000;

  auto* load = static_cast<CSpOverLoad*>(site->CreateShape(kKindOverLoad));
  load->SetName("荷重1");
  load->m_dLoad = 10;
  load->m_dXStart = 45;
  load->m_dXEnd = 55;
  load->m_dWakuB = 300;
  load->m_bNakazume = 1;

  auto* boring = static_cast<CSpBoring*>(site->CreateShape(kKindBoring));
  boring->SetName("B-1");
  boring->m_dX = 30;
  boring->m_dDepth = 25;
  // Value 0 is the collar elevation, so a depth of 25 ends the hole at -15; value 3 is a stratum
  // boundary 4.5 below the collar.
  boring->m_dValues[0] = 10;
  boring->m_dValues[3] = 4.5;

  SCF rec;
  rec.m_dC = 8;
  rec.m_dPhi = 22;
  rec.m_nCalcType = 0;
  rec.m_strMemo = "メモ";
  rec.m_cases.AddCopy(MakeCase(*site));
  site->AddCF(&rec, 2, -1);
  return site;
}

CCase MakeCase(const CConditionList& site) {
  CCase c;
  c.Init(&site);
  c.SetCaseName("ケース1");
  c.SetActive(kKindTopograph, 0, true);
  c.SetActive(kKindSlideFace, 0, true);
  // Loads are activated without exclusivity, so several can be active together; true would replace
  // the earlier choice.
  c.SetActive(kKindOverLoad, 0, false);
  c.SetVisible(true, kKindTopograph, -1);
  c.m_nCalcType = 6;
  c.m_nJanbuType = 2;
  c.m_bQuake = 1;
  c.m_dKh = 0.15;
  c.m_dPlanFsN = 1.2;
  c.m_dFs = 1.05;
  c.m_dAssumedFs = 1.0;
  c.m_nWaterState = 2;
  c.m_dCrownCrack = 3.0;
  // MakeSite gets here before any record exists; the number fits because the first record added
  // becomes 1.
  c.SetCFID(1);
  return c;
}

}  // namespace sitetest
