/*
 * Holds the check-sheet questions and derives the judgements of the five groups from their
 * answers. Each judgement counts the answers of its group with CountGroup and turns the counts
 * into a code; a nonzero manual flag keeps the stored judgement from being overwritten. Nothing is
 * judged again when an answer changes, so the caller must run the Judge methods afterwards. Reset,
 * Copy and IsDifferent go through the stored fields by way of BlockFields, so a new field has to
 * be listed there to be cleared, copied and compared.
 */
#include "checksheet/moridokou_hantei.h"

#include "checksheet/moridokou_hantei_fields.h"

namespace {

constexpr const char* kNotConsidered = "考慮しない";

// The questions whose answers the judgement rules treat specially.
constexpr const char* kDetourQuestion = "迂回路は存在するか";
constexpr const char* kDrainageQuestion = "基準を満たす排水施設を用いるか";
constexpr const char* kSecondaryDamageQuestion = "極めて重大な二次的被害のおそれのある盛土";
constexpr const char* kCompactionQuestion = "十分な排水処理と入念な締固めを行うか";

// These numbers are also the indexes into m_nManualFlag and must match the group numbers given to
// AddItemRow below.
constexpr int kImportanceGroup = 0;
constexpr int kStabilityGroup = 1;
constexpr int kDeformationGroup = 2;
constexpr int kRainfallGroup = 3;
constexpr int kSeismicGroup = 4;

std::string TextAt(int i, const char* t0, const char* t1, const char* t2) {
  switch (i) {
    case 0: return t0;
    case 1: return t1;
    case 2: return t2;
    default: return {};
  }
}

}  // namespace

std::string CMoridokouHanteiItem::GetAnswerText() const {
  return (answer >= 0 && answer < 3) ? choice[static_cast<std::size_t>(answer)] : std::string();
}

CMoridokouHantei::CMoridokouHantei() { Reset(); }

CMoridokouHantei::~CMoridokouHantei() { DeleteItemRows(); }

void CMoridokouHantei::DeleteItemRows() { m_items.clear(); }

void CMoridokouHantei::AddItemRow(int group, const char* question, const char* choice1, const char* choice2,
                                  int answer) {
  CMoridokouHanteiItem item;
  item.group = group;
  item.question = question;
  item.choice = {kNotConsidered, choice1, choice2};
  item.answer = answer;
  m_items.push_back(std::move(item));
}

void CMoridokouHantei::InitItemRows() {
  // The rows of a group are contiguous and in this order; the sheets rely
  // on it.  Row 3 ends in a half-width blank; row 26 lists its two choices
  // the other way round from rows 7 and 10.
  AddItemRow(0, "緊急輸送用道路か", "該当する", "該当しない", 0);
  // The questions passed as constants are later found by comparing their text, so the row and the
  // judgement must go on using the same constant.
  AddItemRow(0, kDetourQuestion, "存在する", "存在しない", 0);
  AddItemRow(0, "その他、道路のネットワークとしての機能があるか", "有", "無", 0);
  AddItemRow(0, "盛土が損傷した場合の交通機能へ及ぼす影響が大きいか ", "大きい", "小さい", 0);
  AddItemRow(0, "盛土が損傷した場合の隣接する施設に及ぼす影響が大きいか", "大きい", "小さい", 0);
  AddItemRow(1, "盛土材料及び盛土高に対する標準的なのり面勾配を用いるか", "用いる", "用いない", 0);
  AddItemRow(1, kDrainageQuestion, "用いる", "用いない", 0);
  AddItemRow(1, "適切な管理基準を満たす締固めを行うか", "行う", "行わない", 0);
  AddItemRow(2, "圧縮性の低い材料を用いるか", "用いる", "用いない", 0);
  AddItemRow(2, "基準に従って裏込め材に良質な材料を用いるか", "用いる", "用いない", 0);
  AddItemRow(2, "適切な管理基準を満たす締固めを行うか", "行う", "行わない", 0);
  AddItemRow(3, "地下水の高い箇所の盛土", "該当する", "該当しない", 0);
  AddItemRow(3, "長大のり面を有する高盛土", "該当する", "該当しない", 0);
  AddItemRow(3, "傾斜地盤上の盛土", "該当する", "該当しない", 0);
  AddItemRow(3, "谷間を埋める盛土", "該当する", "該当しない", 0);
  AddItemRow(3, "片切り片盛りを有する盛土", "該当する", "該当しない", 0);
  AddItemRow(3, "切り盛り境部の盛土", "該当する", "該当しない", 0);
  AddItemRow(3, "その他、降雨や浸透水の作用を受けやすい盛土", "該当する", "該当しない", 0);
  AddItemRow(3, kDrainageQuestion, "用いる", "用いない", 0);
  AddItemRow(4, "重要度１の盛土のうち、盛土の特性や周辺地盤の特性から大きな被害が想定される盛土", "該当する",
             "該当しない", 0);
  AddItemRow(4, kSecondaryDamageQuestion, "該当する", "該当しない", 0);
  AddItemRow(4, "軟弱地盤や傾斜地盤上の高盛土", "該当する", "該当しない", 0);
  AddItemRow(4, "谷間を埋める高盛土", "該当する", "該当しない", 0);
  AddItemRow(4, "片切り片盛りを有する高盛土", "該当する", "該当しない", 0);
  AddItemRow(4, "切り盛り境部の高盛土", "該当する", "該当しない", 0);
  AddItemRow(4, "著しい高盛土、過去に被災履歴のある盛土", "該当する", "該当しない", 0);
  // Choice 1 is the unfavourable answer here, as on the other rows of this group, so JudgeSeismic
  // can count the row without swapping.
  AddItemRow(4, kCompactionQuestion, "行わない", "行う", 0);
}

void CMoridokouHantei::Reset() {
  // Clearing the rows makes pointers obtained earlier from GetItemRow invalid; they must be
  // fetched again after a Reset.
  DeleteItemRows();
  InitItemRows();
  // Every field of the block: ints to 0, texts empty; then the exceptions.
  for (const qv::checksheet::BlockField& f : qv::checksheet::BlockFields(*this)) {
    // A field is a variant holding a pointer to the member, and get_if returns a pointer to that
    // pointer, hence the double dereference.
    if (int* const* i = std::get_if<int*>(&f)) **i = 0;
    if (std::string* const* s = std::get_if<std::string*>(&f)) (*s)->clear();
  }
  // The values that do not start at 0 have to be set after the loop, which would otherwise
  // overwrite them.
  m_nEstimationMethod = -1;
  m_nSeismicAutoJudge = {-1, -1};
  SetImportance(0);
  SetDefaultItems(-1);
}

CMoridokouHanteiItem* CMoridokouHantei::GetItemRow(int index) {
  return (index >= 0 && index < GetItemRowCount()) ? &m_items[static_cast<std::size_t>(index)] : nullptr;
}

const CMoridokouHanteiItem* CMoridokouHantei::GetItemRow(int index) const {
  // Shares the range check of the non-const overload, which changes nothing.
  return const_cast<CMoridokouHantei*>(this)->GetItemRow(index);
}

int CMoridokouHantei::FindFirstItemRow(int group) const {
  for (int i = 0; i < GetItemRowCount(); ++i)
    if (m_items[static_cast<std::size_t>(i)].group == group) return i;
  return -1;
}

int CMoridokouHantei::GetManualFlag(int group) const {
  return (group >= 0 && group < kGroupCount) ? m_nManualFlag[static_cast<std::size_t>(group)] : 0;
}

void CMoridokouHantei::SetManualFlag(int group, int value) {
  if (group >= 0 && group < kGroupCount) m_nManualFlag[static_cast<std::size_t>(group)] = value;
}

void CMoridokouHantei::SetImportance(int importance) {
  m_nImportance = importance;
  switch (importance) {
    case 1: m_strPerformance = {"性能１", "性能１", "性能１", "性能２"}; break;
    case 2: m_strPerformance = {"性能１", "性能１", "性能２", "性能３"}; break;
    default: m_strPerformance = {"", "", "", ""}; break;
  }
}

std::string CMoridokouHantei::GetImportanceText() const {
  return TextAt(m_nImportance, "", "重要度１", "重要度２");
}

std::string CMoridokouHantei::GetStabilityJudgeText(int j) {
  return TextAt(j, "", "安定照査を省略できる", "安定照査を行う");
}

std::string CMoridokouHantei::GetDeformationJudgeText(int j) {
  return TextAt(j, "", "変形照査を省略できる", "変形照査を行う");
}

std::string CMoridokouHantei::GetSeismicJudgeText(int j) {
  // Unlike the other judgement texts, value 0 has a text of its own here.
  return TextAt(j, "考慮しない", "検討する", "省略することができる");
}

CMoridokouHantei::Counts CMoridokouHantei::CountGroup(int group, const char* swapQuestion) const {
  Counts c;
  for (const CMoridokouHanteiItem& item : m_items) {
    if (item.group != group) continue;
    int a = item.answer;
    // The question is asked the other way round: its choices 1 and 2 mean
    // what choices 2 and 1 mean on the other rows.
    if (swapQuestion && item.question == swapQuestion) a = (a == 1) ? 2 : (a == 2) ? 1 : 0;
    // n counts the rows of the group, so c0 == n means that no question was answered. With the
    // detour question answered 1 and the other four importance rows at 0, the swap gives n = 5, c0
    // = 4, c1 = 0, c2 = 1.
    ++c.n;
    if (a == 0) ++c.c0;
    if (a == 1) ++c.c1;
    if (a == 2) ++c.c2;
  }
  return c;
}

int CMoridokouHantei::AnswerOf(int group, const char* question) const {
  // The group is compared too, because a question text can occur in more than one group, as the
  // drainage question does in groups 1 and 3.
  for (const CMoridokouHanteiItem& item : m_items)
    if (item.group == group && item.question == question) return item.answer;
  return -1;
}

int CMoridokouHantei::JudgeImportance() {
  const Counts c = CountGroup(kImportanceGroup, kDetourQuestion);
  // A single answer 1 after the swap gives importance 1. An existing detour counts as 2, so on its
  // own it leads to importance 2, while a missing detour leads to 1.
  const int result = (c.c0 == c.n) ? 0 : (c.c1 > 0) ? 1 : 2;
  // The manual flag protects only the stored importance and its performance texts; the return
  // value is still the result from the answers, whereas the other judgements return what is
  // stored.
  if (GetManualFlag(kImportanceGroup) == 0) SetImportance(result);
  return result;
}

int CMoridokouHantei::JudgeStability() {
  // Row 6 reads like the rainfall group's drainage question but counts
  // unchanged here.
  const Counts c = CountGroup(kStabilityGroup, nullptr);
  // One answer 2 (not used, not done) is enough to require the check. Unanswered rows do not count
  // against omitting it: answers 1, 0, 1 give 1, answers 1, 0, 2 give 2.
  if (GetManualFlag(kStabilityGroup) == 0) m_nStabilityJudge = (c.c0 == c.n) ? 0 : (c.c2 > 0) ? 2 : 1;
  return m_nStabilityJudge;
}

int CMoridokouHantei::JudgeDeformation() {
  const Counts c = CountGroup(kDeformationGroup, nullptr);
  // Same rule as for stability: any answer 2 requires the check.
  if (GetManualFlag(kDeformationGroup) == 0) m_nDeformationJudge = (c.c0 == c.n) ? 0 : (c.c2 > 0) ? 2 : 1;
  return m_nDeformationJudge;
}

int CMoridokouHantei::JudgeRainfallStability() {
  const Counts c = CountGroup(kRainfallGroup, kDrainageQuestion);
  // Here answer 1 means that a risk applies, so it is c1 that requires the check. The drainage row
  // is swapped to fit: not using the drainage, answer 2, counts as 1 and gives judgement 2.
  if (GetManualFlag(kRainfallGroup) == 0) m_nRainfallJudge = (c.c0 == c.n) ? 0 : (c.c1 > 0) ? 2 : 1;
  return m_nRainfallJudge;
}

int CMoridokouHantei::JudgeSeismic(int level) {
  // Also guards the array index below.
  if (level != 0 && level != 1) return -1;
  const Counts c = CountGroup(kSeismicGroup, nullptr);
  int result = (c.c0 == c.n) ? 0 : (c.c1 > 0) ? 1 : 2;
  // For level 2 only, a result of 1 becomes 2 when serious secondary damage is ruled out and
  // thorough compaction is done, both answer 2. This holds even if other rows apply: with the
  // valley row at 1 and these two at 2, level 1 gives 1 and level 2 gives 2. Either question left
  // at 0 keeps the 1.
  if (level == 1 && result == 1 && AnswerOf(kSeismicGroup, kSecondaryDamageQuestion) == 2 &&
      AnswerOf(kSeismicGroup, kCompactionQuestion) == 2)
    result = 2;
  const auto l = static_cast<std::size_t>(level);
  // The one manual flag of the group covers both levels; while it is set, the value stored for the
  // level is returned.
  if (GetManualFlag(kSeismicGroup) == 0) m_nSeismicAutoJudge[l] = result;
  return m_nSeismicAutoJudge[l];
}

void CMoridokouHantei::Copy(const CMoridokouHantei* other) {
  if (other) Copy(*other);
}

void CMoridokouHantei::Copy(const CMoridokouHantei& other) {
  if (&other == this) return;
  auto& src = const_cast<CMoridokouHantei&>(other);  // read only
  // Both lists come from the same function, so equal indexes refer to the same member; std::get
  // would throw if the types at an index differed.
  const auto to = qv::checksheet::BlockFields(*this);
  const auto from = qv::checksheet::BlockFields(src);
  for (std::size_t i = 0; i < to.size(); ++i) {
    if (auto* d = std::get_if<int*>(&to[i])) **d = *std::get<int*>(from[i]);
    if (auto* d = std::get_if<std::string*>(&to[i])) **d = *std::get<std::string*>(from[i]);
  }
  // The rows of this object stay and only take over the answers by index; an index the source
  // lacks becomes 0. Judgements are copied as stored, not derived again.
  for (int r = 0; r < GetItemRowCount(); ++r) {
    const CMoridokouHanteiItem* s = other.GetItemRow(r);
    m_items[static_cast<std::size_t>(r)].answer = s ? s->answer : 0;
  }
}

int CMoridokouHantei::IsDifferent(const CMoridokouHantei* other) const {
  // A null other object counts as different.
  return other ? IsDifferent(*other) : 1;
}

int CMoridokouHantei::IsDifferent(const CMoridokouHantei& other) const {
  auto& self = const_cast<CMoridokouHantei&>(*this);  // read only
  auto& src = const_cast<CMoridokouHantei&>(other);
  const auto a = qv::checksheet::BlockFields(self);
  const auto b = qv::checksheet::BlockFields(src);
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (auto* x = std::get_if<int*>(&a[i]))
      if (**x != *std::get<int*>(b[i])) return 1;
    if (auto* x = std::get_if<std::string*>(&a[i]))
      if (**x != *std::get<std::string*>(b[i])) return 1;
  }
  // Equal counts are needed before the loop, which dereferences the rows of both objects without a
  // null test.
  if (GetItemRowCount() != other.GetItemRowCount()) return 1;
  for (int r = 0; r < GetItemRowCount(); ++r)
    if (GetItemRow(r)->answer != other.GetItemRow(r)->answer) return 1;
  return 0;
}
