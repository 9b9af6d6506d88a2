// The exchange state: reset, Init, the data-file Load with its case
// selection steps, and the cases.
#include "modelexchange/exchange_state.h"

#include <cstring>

#include "datafile/site_reader.h"
#include "lib/base/archive.h"
#include "lib/base/cp932.h"
#include "lib/base/outside_archive.h"
#include "lib/engine/arc_case.h"
#include "lib/engine/calc_res_array.h"
#include "lib/engine/repeat_list.h"
#include "lib/engine/slide_draw_obj.h"
#include "lib/planning/taisakukou.h"
#include "lib/sitemodel/case.h"
#include "lib/sitemodel/condition_list.h"
#include "lib/sitemodel/doc_version.h"
#include "lib/sitemodel/shape_kinds.h"

namespace qv::mx {

ExchangeState::ExchangeState() = default;
ExchangeState::~ExchangeState() = default;

ExchangeState& State() {
  static ExchangeState state;
  return state;
}

void CopyCp932Field(char* field, std::size_t width, const std::string& utf8) {
  if (!field || width == 0) return;
  const std::string bytes = Utf8ToCp932(TruncateToCp932Bytes(utf8, width - 1));
  const std::size_t n = std::min(bytes.size(), width - 1);
  std::memcpy(field, bytes.data(), n);
  field[n] = '\0';
}

void ExchangeState::Reset() {
  site_.reset();
  repeat_.reset();
  taisaku_.reset();
  drawObj_.reset();
  slip_.reset();
  cases_.clear();
  arcCases_.clear();
  current_ = -1;
  nodesBuilt_ = false;
  nodeCache_.clear();
  polyLinks_.clear();
  blankLinks_.clear();
}

void ExchangeState::Init() {
  Reset();
  site_ = std::make_unique<CConditionList>(false);
  repeat_ = std::make_unique<CRepeatList>();
  taisaku_ = std::make_unique<CTaisakukou>();
}

CCase* ExchangeState::Case(int i) const {
  return i >= 0 && i < CaseCount() ? cases_[static_cast<std::size_t>(i)].get() : nullptr;
}

CCase* ExchangeState::Current() const { return site_ ? Case(current_) : nullptr; }

CCase* ExchangeState::EnsureCase() {
  if (!site_) return nullptr;
  if (cases_.empty()) {
    auto c = std::make_unique<CCase>();
    c->m_nInputScreen = 0;
    c->Init(site_.get());
    cases_.push_back(std::move(c));
    current_ = 0;
  }
  return Current();
}

namespace {

// Puts back the version in force and the static settings the sections set
// while a file is read, unless the read succeeded.
class LoadGuard {
 public:
  LoadGuard() : version_(QklvGetDocVer()), statics_(FileStatics::Capture()) {}
  ~LoadGuard() {
    if (keep_) return;
    QklvSetDocVer(version_);
    statics_.Apply();
  }
  void Keep() { keep_ = true; }

 private:
  int version_;
  FileStatics statics_;
  bool keep_ = false;
};

}  // namespace

int ExchangeState::Load(const std::string& path) {
  if (!site_) return 0;
  std::optional<CArchive> ar;
  try {
    // The caller's path may name a folder, a FIFO or a device: only a
    // regular file is read, without blocking and within the cap.
    ar.emplace(LoadOutsideArchive(path, kOutsideFileCapLarge));
  } catch (const std::exception&) {
    return 0;
  }
  LoadGuard guard;
  int version = 0;
  if (!ReadDocHeader(*ar, &version)) return 0;
  QklvSetDocVer(version);
  SiteSections read;
  try {
    // The stored-results array is read (it has to be passed) and dropped;
    // nothing after it is read.
    ReadSiteSections(*ar, version, read, [](CArchive& a, SiteSections& s) { s.results->Serialize(a); });
    CompleteSiteSections(read);
  } catch (...) {
    return 0;
  }
  read.statics.Apply();
  guard.Keep();
  const double bottom = modelBottom_;
  Reset();
  modelBottom_ = bottom;
  site_ = std::move(read.list);
  repeat_ = std::move(read.repeat);
  taisaku_ = std::move(read.taisaku);
  for (CaseRecord& r : read.cases) {
    cases_.push_back(std::move(r.kase));
    arcCases_.push_back(std::move(r.arc));
  }
  return 1;
}

std::vector<ExchangeState::CaseRow> ExchangeState::SelectableCases() const {
  std::vector<CaseRow> rows;
  for (int i = 1; i < CaseCount(); ++i)
    rows.push_back({Case(i)->GetCaseName(), Case(i)->IsRepeatCaseSetting() != 0});
  return rows;
}

bool ExchangeState::ChooseCase(int index) {
  CCase* c = site_ ? Case(index) : nullptr;
  if (!c) return false;
  current_ = index;
  const int terrain = c->GetActive(kKindTopograph);
  std::unique_ptr<CShapeArray> lines = site_->CreateStratumlinesFromStratumpoly(terrain, terrain);
  if (lines) {
    CShapeArray* own = site_->GetShapeArrayPtr(kKindStratumLine);
    own->DeleteAll();
    while (lines->GetSize() > 0) own->Add(lines->Detach(0));
    // Every case's per-shape state follows the new number of lines.
    for (auto& k : cases_) k->AdjustDatasize(site_.get());
  }
  return true;
}

}  // namespace qv::mx
