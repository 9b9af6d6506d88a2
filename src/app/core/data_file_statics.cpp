// The static settings that travel with the data file, and the file's
// messages.
#include "app/core/data_file.h"

#include "checksheet/moridokou_hantei.h"
#include "lib/engine/arc_case.h"
#include "lib/engine/repeat_list.h"
#include "lib/engine/slice_list.h"
#include "lib/planning/taisakukou.h"
#include "lib/planning/tansui_arc.h"
#include "lib/sitemodel/case.h"
#include "lib/sitemodel/condition_list.h"
#include "lib/sitemodel/shape_kinds.h"

namespace qv {

FileStatics FileStatics::Capture() {
  FileStatics s;
  s.ganmaW = CCase::GetGanmaW();
  s.nu0 = CCase::GetNU0();
  s.quakeKaju = CCase::GetQuakeKaju();
  for (int i = 0; i < 6; ++i) s.anchor[i] = CCase::GetAnchorCondition(i);
  s.galUnit = CCase::GetGalUnit();
  s.kyMinusTo0 = CCase::GetKyMinusTo0();
  s.bunkenFs = CCase::GetBunkenFs();
  s.bunkenPFs = CCase::GetBunkenPFs();
  s.units = CUnitFilter::GetSettings();
  s.regDist = CSliceList::m_regDist;
  s.enRegDist = CSliceList::m_bEnRegDist;
  s.stretchTypeTail = CSpSlideFace::stretchTypeTail;
  s.stretchTypeHead = CSpSlideFace::stretchTypeHead;
  s.stretchAngleTail = CSpSlideFace::stretchAngleTail;
  s.stretchAngleHead = CSpSlideFace::stretchAngleHead;
  s.stretchStrengthTail = CSpSlideFace::stretchStrengthTail;
  s.stretchStrengthHead = CSpSlideFace::stretchStrengthHead;
  return s;
}

void FileStatics::Apply() const {
  CCase::SetGanmaW(ganmaW);
  CCase::SetNU0(nu0);
  CCase::SetQuakeKaju(quakeKaju);
  for (int i = 0; i < 6; ++i) CCase::SetAnchorCondition(i, anchor[i]);
  CCase::SetGalUnit(galUnit);
  CCase::SetKyMinusTo0(kyMinusTo0);
  CCase::SetBunkenFs(bunkenFs);
  CCase::SetBunkenPFs(bunkenPFs);
  CUnitFilter::SetSettings(units);
  CSliceList::m_regDist = regDist;
  CSliceList::m_bEnRegDist = enRegDist;
  CSpSlideFace::stretchTypeTail = stretchTypeTail;
  CSpSlideFace::stretchTypeHead = stretchTypeHead;
  CSpSlideFace::stretchAngleTail = stretchAngleTail;
  CSpSlideFace::stretchAngleHead = stretchAngleHead;
  CSpSlideFace::stretchStrengthTail = stretchStrengthTail;
  CSpSlideFace::stretchStrengthHead = stretchStrengthHead;
}

CaseRecord::CaseRecord() = default;
CaseRecord::~CaseRecord() = default;
CaseRecord::CaseRecord(CaseRecord&&) noexcept = default;
CaseRecord& CaseRecord::operator=(CaseRecord&&) noexcept = default;

LoadedSite::LoadedSite() = default;
LoadedSite::~LoadedSite() = default;

std::string MessageCannotOpen(const std::string& path) {
  return "'" + path +
         "'を開くことができません。\nこのﾌｧｲﾙが存在するか、ﾌｧｲﾙのﾊﾟｽは正しいかを確認してください。";
}

std::string MessageNotDataFile(const std::string& path) {
  return "'" + path + "'を開くことができません。\nQuenvaleが読み込めるﾌｧｲﾙ形式ではありません。";
}

std::string MessageDevVersion(const std::string& path) {
  return "このファイル '" + path + "' は開発中バージョンのものです。\n最低一度はデータ保存を行ってください。";
}

std::string MessageDamaged(const std::string& path) {
  return "'" + path +
         "'を読み込めませんでした。\nファイルが壊れているか、途中で切れています。\n"
         "開いていたデータはそのまま残っています。";
}

std::string MessageEmptyFile(const std::string& path) {
  return "'" + path + "'は空のファイルです（0 バイト）。\n新しい現場として開きます。";
}

std::string MessageSaveFailed(const std::string& path, const std::string& detail) {
  std::string text = "'" + path + "'に保存できませんでした。\n";
  if (!detail.empty()) text += detail + "\n";
  return text + "以前のファイルはそのまま残っています。";
}

}  // namespace qv
