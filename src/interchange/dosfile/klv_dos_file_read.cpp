// Reading an MS-DOS edition file into a new site model and ten case copies.
#include <algorithm>
#include <cmath>

#include "interchange/dosfile/dos_file_struct.h"
#include "interchange/dosfile/klv_dos_file.h"
#include "lib/base/cp932.h"
#include "lib/base/outside_file.h"
#include "lib/engine/slice_list.h"
#include "lib/planning/taisakukou.h"
#include "lib/sitemodel/condition_list.h"
#include "lib/sitemodel/shape_kinds.h"
#include "lib/sitemodel/stratum.h"
#include "lib/sitemodel/unit_filter.h"

namespace qv::dos {

namespace {

// Start value for the extents, in metres: the minima begin at +kFar and the maxima at -kFar, so
// that the first coordinate compared replaces them.
constexpr double kFar = 100000.0;
constexpr const char* kStratum1 = "地層１";
constexpr const char* kStratum2 = "地層２";

std::string Fail(const std::string& file, const std::string& reason) {
  return std::string(kReadFailedMessage) + "\n" + file + "\n" + reason;
}

// Rounds down (left, bottom) or up past (right, top) to a multiple of 10:
// for non-negative values the same as truncating and adding the margin.
double Down10(double v) { return std::floor(v / 10.0) * 10.0; }
// A multiple of 10 still moves up a full step, which keeps a margin above or to the right: 23 and
// 20 both give 30, and -3 gives 0.
double Up10(double v) { return std::floor(v / 10.0) * 10.0 + 10.0; }

// Widens the vertical extents only; BuildCase handles left and right itself, from the records. A
// shape without a valid top or bottom point leaves the range as it was.
void Extend(double range[4], const CShape& s) {
  const CDPoint top = s.Top(), bottom = s.Bottom();
  if (top.IsValidPoint()) range[2] = std::max(range[2], top.y);
  if (bottom.IsValidPoint()) range[3] = std::min(range[3], bottom.y);
}

// Adds the shape to the site unless one with the same points is there;
// the case copy shows that one.  Returns the index, -1 for an empty shape,
// and in *added whether it was new.
int AddOrShare(CConditionList* site, std::unique_ptr<CShape> shape, CCase* c, bool* added) {
  *added = false;
  if (!shape || shape->GetSize() == 0) return -1;
  const int kind = shape->WhatKind();
  // A shape found here makes the new one redundant: it is destroyed on return, along with whatever
  // else was set on it, and the case refers to the earlier shape's index.
  int index = site->FindSameCoord(kind, shape.get());
  if (index < 0) {
    shape->SetName(site->GetNewName(kind));
    index = site->Add(std::move(shape));
    *added = index >= 0;
  }
  // The site may just have grown by one shape, so the copy is sized to it before the index is
  // marked. The two setters take their arguments in different orders.
  c->AdjustDatasize(site);
  c->SetActive(kind, index, true);
  c->SetVisible(true, kind, index);
  return index;
}

}  // namespace

// Remembers the path before reading, so LastPath() names this file even when the read is refused.
// A FileError ends here as a message in *error and does not reach the caller.
bool KlvDosFile::ReadFile(const std::string& path, std::string* error) {
  LastPath() = path;
  // Only a regular file is read (a FIFO or device named here would stall or
  // never end); what lies past the largest file the format can describe is
  // ignored, as it always was.
  std::string whole;
  try {
    whole = ReadOutsideFile(path, kOutsideFileCapSmall);
  } catch (const FileError& e) {
    *error = Fail(path, e.what());
    return false;
  }
  // Allows for the full point count in each of the ten cases; bytes past this are cut off before
  // parsing.
  constexpr std::size_t kLargest = kMagicSize + kNameBlockSize + kCommonSize + kDeluxeSize +
                                   kCaseRecordSize * kCaseCount + kPointRecordSize * kMaxPoints * kCaseCount;
  const std::size_t used = std::min(whole.size(), kLargest);
  const std::vector<std::uint8_t> bytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(used));
  return ReadBytes(bytes, path, error);
}

// Runs the four reader steps in file order. Each one continues where the last left the reader and
// uses what was decoded before it: the kind chooses the general record, the names label the
// errors, and the case records give the lengths of the point lists. The first failure stops the
// chain and drops the half-built site, so TakeSiteModel then returns null.
bool KlvDosFile::ReadBytes(std::span<const std::uint8_t> bytes, const std::string& fileName,
                           std::string* error) {
  m_fileName = fileName;
  m_warning.clear();
  Reader in(bytes);
  if (!ReadHeader(in, error) || !ReadGeneralRecord(in, error) || !ReadCaseRecords(in, error) ||
      !ReadPointLists(in, error)) {
    m_newSite.reset();
    return false;
  }
  // Cases were sized while the site was still growing, so all ten are sized again now that the
  // later cases have added their shapes.
  for (CCase& c : m_cases) c.AdjustDatasize(m_newSite.get());
  SetCaseNames();
  ApplyCaseRecords();
  return true;
}

// Field 0 of the name block is the line name, so case k has field k + 1. Index 0 named "A" gives
// "ケース1 (A)". The name block must be decoded before this is called.
std::string KlvDosFile::CaseLabel(int k) const {
  std::string name = Cp932ToUtf8(m_names.fields[static_cast<std::size_t>(k + 1)]);
  return "ケース" + std::to_string(k + 1) + (name.empty() ? "" : " (" + name + ")");
}

bool KlvDosFile::ReadHeader(Reader& in, std::string* error) {
  std::span<const std::uint8_t> magic;
  if (!in.Take(kMagicSize, &magic)) {
    *error = Fail(m_fileName, "64 バイトの識別子より短いファイルです。");
    return false;
  }
  // The kind found here decides later which general record follows the common part and whether
  // ApplyGeneralSettings uses the deluxe values.
  m_kind = KindOfMagic(magic);
  if (m_kind == kUnknown) {
    *error = Fail(m_fileName, "MS-DOS版のデータファイルの識別子がありません。");
    return false;
  }
  if (!Decode(in, &m_names)) {
    *error = Fail(m_fileName, "名称ブロック（882 バイト）が途中で切れています。");
    return false;
  }
  return true;
}

// The kind-specific part follows the common part directly. Decoding it also moves the reader on to
// the case records, so it has to be read for a standard file too.
bool KlvDosFile::ReadGeneralRecord(Reader& in, std::string* error) {
  const bool ok =
      Decode(in, &m_common) && (m_kind == kDeluxe ? Decode(in, &m_deluxe) : Decode(in, &m_standard));
  if (!ok) {
    const std::size_t size = kCommonSize + (m_kind == kDeluxe ? kDeluxeSize : kStandardSize);
    *error = Fail(m_fileName, "共通データ（" + std::to_string(size) + " バイト）が途中で切れています。");
  }
  return ok;
}

bool KlvDosFile::ReadCaseRecords(Reader& in, std::string* error) {
  for (int k = 0; k < kCaseCount; ++k) {
    CaseRecord& r = m_caseRecords[static_cast<std::size_t>(k)];
    if (!Decode(in, &r)) {
      *error = Fail(m_fileName, CaseLabel(k) + ": ケースデータ（192 バイト）が途中で切れています。");
      return false;
    }
    // ReadPointLists trusts this count as the length of the list, so it is bounded here for all
    // ten cases before any point is read. 0 is valid and gives an empty case.
    if (r.pointCount < 0 || r.pointCount > kMaxPoints) {
      *error = Fail(m_fileName,
                    CaseLabel(k) + ": 点数 " + std::to_string(r.pointCount) + " が 0～200 の範囲外です。");
      return false;
    }
  }
  return true;
}

// The ten lists stand back to back with nothing between them; only the counts tell where one ends.
// Each list is turned into shapes by BuildCase as soon as it is complete, while the extents
// accumulate over all cases.
bool KlvDosFile::ReadPointLists(Reader& in, std::string* error) {
  double range[4] = {kFar, -kFar, -kFar, kFar};  // left, right, top, bottom
  m_newSite = std::make_unique<CConditionList>(false);
  CConditionList* site = m_newSite.get();
  site->m_strLineName = Cp932ToUtf8(m_names.fields[0]);
  // The order matters: BuildCase assigns property 0 to the upper layer and property 1 to the lower
  // one.
  for (auto [name, colour] : {std::pair{kStratum1, 0x00B4B4B4u}, std::pair{kStratum2, 0x007DFF7Du}}) {
    auto prop = std::make_unique<CStratumProp>();
    prop->m_strName = name;
    prop->m_color = colour;
    site->AddNewStratumProp(std::move(prop));
  }
  // The site holds one set of strengths for all cases, so they come from the first case record
  // alone. A value of kNoStrength leaves the site's own initial value in place.
  const CaseRecord& first = m_caseRecords[0];
  // The file stores the tangent and the site holds degrees: a tangent of 1.0 becomes 45.
  auto degrees = [](double tan) { return std::atan(tan) / kPi * 180.0; };
  if (first.c1 != kNoStrength) site->m_dSpecC1 = first.c1;
  if (first.c2 != kNoStrength) site->m_dSpecC2 = first.c2;
  if (first.tan1 != kNoStrength) site->m_dSpecPhi1 = degrees(first.tan1);
  if (first.tan2 != kNoStrength) site->m_dSpecPhi2 = degrees(first.tan2);
  site->Add(std::make_unique<CSpStratumLine>());

  // Index of the case whose list broke off, or -1. After a short list the start of the next one is
  // unknown, so the remaining cases are marked empty without reading.
  int cutAt = -1;
  for (int k = 0; k < kCaseCount; ++k) {
    const int n = m_caseRecords[static_cast<std::size_t>(k)].pointCount;
    std::vector<PointRecord>& records = m_points[static_cast<std::size_t>(k)];
    records.clear();
    if (cutAt >= 0) {
      SetCaseEmpty(k, true);
      continue;
    }
    for (int i = 0; i < n; ++i) {
      PointRecord r;
      if (!Decode(in, &r)) break;
      // Unlike a list that is too short, an unknown strength code refuses the whole file,
      // including the cases already built.
      if (r.code < 0 || r.code > 4) {
        *error = Fail(m_fileName, CaseLabel(k) + ", 点 " + std::to_string(i + 1) + ": 強度の区分 " +
                                      std::to_string(r.code) + " が 0～4 の範囲外です。");
        return false;
      }
      records.push_back(r);
    }
    // A partial list is not used at all: with 7 of 12 points present, the 7 are dropped and the
    // case becomes empty.
    if (static_cast<int>(records.size()) < n) {
      m_warning = m_fileName + "\n" + CaseLabel(k) + ": 点データが " + std::to_string(n) + " 点中 " +
                  std::to_string(records.size()) + " 点で切れています。このケース以降は読み込みません。";
      records.clear();
      cutAt = k;
      SetCaseEmpty(k, true);
      continue;
    }
    if (n == 0) {
      SetCaseEmpty(k, true);
      continue;
    }
    SetCaseEmpty(k, false);
    BuildCase(k, records, range);
  }
  // Frames the site on multiples of 10: a left end of 3.2 and a right end of 47.5 give 0 and 50.
  site->m_dXMin = Down10(range[0]);
  site->m_dXMax = Up10(range[1]);
  site->m_dYMax = Up10(range[2]);
  site->m_dYMin = Down10(range[3]);
  return true;
}

// Splits one case's records into shapes. A record holds one x and up to four elevations, with
// kNoMm for a missing one. Terrain, water level and slip face go to the site or are shared with an
// earlier case; the stratum line serves only to divide the ground below a new terrain into
// polygons.
void KlvDosFile::BuildCase(int k, const std::vector<PointRecord>& records, double range[4]) {
  CConditionList* site = m_newSite.get();
  CCase& c = CaseCopy(k);
  auto terrain = std::make_unique<CSpTopograph>();
  auto stratum = std::make_unique<CSpStratumLine>();
  auto water = std::make_unique<CSpWaterLevel>();
  auto slip = std::make_unique<CSpSlideFace>();

  // The ends of the terrain must be known before the second loop, which tests each record against
  // them. Without any terrain they stay crossed, left greater than right.
  std::int32_t tLeft = static_cast<std::int32_t>(kFar), tRight = -static_cast<std::int32_t>(kFar);
  for (const PointRecord& r : records) {
    if (r.terrain == kNoMm) continue;
    tLeft = std::min(tLeft, r.x);
    tRight = std::max(tRight, r.x);
  }
  // The x range covers every case, not only the last one.
  if (tLeft <= tRight) {
    range[0] = std::min(range[0], FromMm(tLeft));
    range[1] = std::max(range[1], FromMm(tRight));
  }
  // Each record is copied because the exchange below must not alter the list kept in m_points.
  for (PointRecord r : records) {
    const double x = FromMm(r.x);
    range[0] = std::min(range[0], x);
    range[1] = std::max(range[1], x);
    // Records with a terrain elevation lie within its ends, so one outside has none, and its
    // stratum elevation is taken as terrain when kNoMm compares lower. If the case has no terrain
    // at all, the crossed ends put each record outside, and the whole stratum line becomes the
    // terrain.
    if (r.terrain < r.stratum && r.stratum != kNoMm && (r.x < tLeft || r.x > tRight))
      std::swap(r.terrain, r.stratum);
    if (r.terrain != kNoMm) terrain->Add(CDPoint(x, FromMm(r.terrain)));
    if (r.stratum != kNoMm) stratum->Add(CDPoint(x, FromMm(r.stratum)));
    if (r.water != kNoMm) water->Add(CDPoint(x, FromMm(r.water)));
    if (r.slip != kNoMm) {
      // The record's kind travels as the point's flag, from which SetSlipSegmentStyles later
      // derives the section styles.
      const int at = slip->Add(CDPoint(x, FromMm(r.slip), r.kind));
      slip->SetStrengthType(at, static_cast<std::uint16_t>(MethodOfStrengthCode(r.code)));
    }
  }
  for (const CShape* s :
       {static_cast<const CShape*>(terrain.get()), static_cast<const CShape*>(stratum.get()),
        static_cast<const CShape*>(water.get()), static_cast<const CShape*>(slip.get())})
    Extend(range, *s);

  bool newTerrain = false, added = false;
  const int t = AddOrShare(site, std::move(terrain), &c, &newTerrain);
  AddOrShare(site, std::move(water), &c, &added);
  // Has to come before the slip face is handed over, since the pointer is moved away in the next
  // step.
  SetSlipSegmentStyles(slip.get());
  AddOrShare(site, std::move(slip), &c, &added);
  if (!newTerrain) return;  // a shared terrain keeps the strata of its first case

  // Strata down to a bottom rounded down to a multiple of 10, so that the
  // polygons close below the lowest point even for negative elevations.
  const double bottom = Down10(range[3]);
  range[3] = bottom;
  auto* topo = static_cast<CSpTopograph*>(site->GetShape(kKindTopograph, t));
  CShapeArray lines;
  lines.Add(topo->Clone());
  // A line needs two points to divide the ground; with fewer, all polygons get the upper layer's
  // property.
  const bool withLine = stratum->GetSize() >= 2;
  if (withLine) {
    const CDPoint tl = topo->Left(), tr = topo->Right();
    const CDPoint sl = *stratum->GetAt(0), sr = *stratum->GetAt(stratum->GetSize() - 1);
    // Where the line stops short of the terrain, it is led straight down to the bottom so that it
    // closes off an area. With terrain from 0 to 50 and a line from 10 to 50, a point at x = 10 is
    // put in front and none is added at the right. The end points were copied beforehand, as
    // inserting may move the stored ones.
    if (tl.x < sl.x) stratum->InsertAt(0, CDPoint(sl.x, bottom));
    if (sr.x < tr.x) stratum->Add(CDPoint(sr.x, bottom));
    lines.Add(stratum->Clone());
  }
  std::unique_ptr<CShapeArray> polys = lines.CreatePolygon(bottom);
  if (!polys) return;
  for (int i = 0; i < polys->GetSize(); ++i) {
    auto* poly = dynamic_cast<CSpStratum*>(polys->GetAt(i));
    if (!poly) continue;
    int id = 0;
    if (withLine) {
      // A point inside the polygon tells its layer. With the line at 15 and the terrain at 20, an
      // inner point at 12 is lower layer (1) and one at 18 is upper layer (0). Where the line has
      // no elevation at that x, the polygon counts as lower layer.
      const CDPoint inner = poly->CalcInnerPoint();
      const double yLine = stratum->GetY(inner.x);
      const double yTerrain = topo->GetY(inner.x);
      const bool below = inner.y < yLine && (!isvalids(yTerrain) || inner.y < yTerrain);
      if (!isvalids(yLine) || below) id = 1;
    }
    poly->SetPropID(id);
    poly->SetPropPtr(site->GetStratumProp(id));
  }
  topo->SetPolyArray(std::move(polys));
}

// Derives a style for the section from point i to i + 1 out of the point flags, where 2 marks an
// arc point. Flags 1,2,2,1 give style 0 for the first section and 1 for the second, and the third
// is skipped. The strength methods are read out first and put back at the end, so that resizing
// and styling cannot change them.
void KlvDosFile::SetSlipSegmentStyles(CSpSlideFace* slip) {
  const int n = slip->GetSize();
  std::vector<CDPoint> pts = slip->Points();
  std::vector<std::uint16_t> methods;
  for (int i = 0; i < n; ++i) methods.push_back(slip->GetStrengthType(i));
  slip->SetStrengthSize(n);
  for (int i = 0; i + 1 < n; ++i) {
    const auto flag = [&](int j) { return pts[static_cast<std::size_t>(j)].GetFlag(); };
    int style;
    if (flag(i) != 2) {
      style = 0;
    } else if (flag(i + 1) == 2) {
      style = 1;
      slip->SetStyle(i, style);
      ++i;  // the arc's second section keeps its default
      // Together with the loop's own step this moves on two sections.
      continue;
    } else if (i == 0) {
      // A lone arc point is styled by its position. Among four points, one at the first gives 2,
      // at the second 4 and at the third 3. The test for the first section comes first, so it also
      // decides when there is just one section.
      style = 2;
    } else if (i + 2 >= n) {
      style = 3;
    } else {
      style = 4;
    }
    slip->SetStyle(i, style);
  }
  for (int i = 0; i < n; ++i) slip->SetStrengthType(i, methods[static_cast<std::size_t>(i)]);
}

// Gives each case that has data a name of its own; a blank one becomes "無名" before counting, so
// several blank ones are numbered too.
void KlvDosFile::SetCaseNames() {
  std::array<std::string, kCaseCount> base;
  for (int k = 0; k < kCaseCount; ++k) {
    if (IsCaseEmpty(k)) continue;
    base[static_cast<std::size_t>(k)] = Cp932ToUtf8(m_names.fields[static_cast<std::size_t>(k + 1)]);
    if (base[static_cast<std::size_t>(k)].empty()) base[static_cast<std::size_t>(k)] = "無名";
  }
  std::vector<std::string> given;
  for (int k = 0; k < kCaseCount; ++k) {
    const std::string& name = base[static_cast<std::size_t>(k)];
    if (IsCaseEmpty(k)) {
      CaseCopy(k).SetCaseName(std::string());
      continue;
    }
    // The number follows the earlier cases of the same name, raised until
    // the name differs from every name already given ("A", "A(2)", "A").
    int m = static_cast<int>(std::count(base.begin(), base.begin() + k, name));
    std::string unique = m == 0 ? name : name + "(" + std::to_string(m + 1) + ")";
    // For "A", "A(2)", "A" the third case starts with "A(2)", finds it taken and becomes "A(3)".
    while (std::find(given.begin(), given.end(), unique) != given.end())
      unique = name + "(" + std::to_string(++m + 1) + ")";
    given.push_back(unique);
    CaseCopy(k).SetCaseName(unique);
  }
}

// Copies the case records into the case copies, empty ones included. A case that has points but
// yields an empty structure is marked empty here, after the names were given, so its name still
// counted in the numbering.
void KlvDosFile::ApplyCaseRecords() {
  m_newSite->SetHMax(m_common.hmaxCode == 0 ? 1 : 0);
  for (int k = 0; k < kCaseCount; ++k) {
    CDosfileStruct probe;
    probe.Build(m_newSite.get(), &CaseCopy(k), -1);
    if (probe.IsEmptyCase()) SetCaseEmpty(k, true);
    const CaseRecord& r = m_caseRecords[static_cast<std::size_t>(k)];
    CCase& c = CaseCopy(k);
    c.m_dAssumedFs = r.fs;
    c.m_dRevC = r.adoptedC;
    c.m_dRevTanPhi = r.adoptedTan;
    c.m_dPlanFsN = r.planFsN;
    c.m_dPr = r.pr;
    // The file has a single value for this, and it fills both members.
    c.m_dPrE = r.pr;
    c.m_dKh = r.kh;
    c.m_dPlanFsE = r.planFsE;
  }
}

// Changes settings shared by the whole program, so it is kept apart from reading. It works from
// the decoded records alone and can run after TakeSiteModel.
void KlvDosFile::ApplyGeneralSettings(CTaisakukou* plan) const {
  CUnitFilter::EnableRoundValue(1);
  CUnitFilter::SetRoundType(m_common.roundCode == 1 ? 1 : 2);
  CUnitFilter::EnableSIUnit(0);
  CUnitFilter::SetValidPr(2);
  CUnitFilter::SetValidFAI(2);
  // The width is stored in whole millimetres, with 0 meaning switched off: 2500 becomes 2.5.
  CSliceList::m_bEnRegDist = m_common.regDist != 0 ? 1 : 0;
  CSliceList::m_regDist = m_common.regDist / 1000.0;
  CCase::SetNU0(m_common.nu0);
  if (m_kind == kDeluxe) {
    if (plan) {
      for (int k = 0; k < CDosPlanTable::kEntries; ++k) {
        CDosPlanEntry& e = plan->m_dosPlan.entries[static_cast<std::size_t>(k)];
        if (k < 4) e.setting = m_deluxe.setting[static_cast<std::size_t>(k)];
        e.first = FromMm(m_deluxe.first[static_cast<std::size_t>(k)]);
        // The file's arrays differ in length. The second value starts at entry 1, hence the shift
        // by one, while setting and third cover just the first four entries.
        if (k >= 1) e.second = FromMm(m_deluxe.second[static_cast<std::size_t>(k - 1)]);
        if (k < 4) e.third = FromMm(m_deluxe.third[static_cast<std::size_t>(k)]);
        e.firstCode = m_deluxe.firstCode[static_cast<std::size_t>(k)];
        e.secondCode = m_deluxe.secondCode[static_cast<std::size_t>(k)];
      }
    }
    // Stands outside the test for plan: a deluxe file sets the decimals even when the caller
    // passes null.
    CUnitFilter::SetValidFs(m_deluxe.fsDecimals);
  }
  // Applied for every case record in order: the tenth record's value stays.
  CCase::SetGanmaW(m_caseRecords[kCaseCount - 1].gammaW);
}

// Gives the site away, so a second call returns null, as does one after a refused read.
std::unique_ptr<CConditionList> KlvDosFile::TakeSiteModel() { return std::move(m_newSite); }

}  // namespace qv::dos
