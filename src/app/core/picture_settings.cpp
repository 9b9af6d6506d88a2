/*
 * Saves and loads the picture settings value by value; both functions must keep the same order and
 * types, since values are read back by position.
 */
#include "app/core/picture_settings.h"

#include "lib/base/archive.h"
#include "lib/base/cp932.h"

qv::PictureSettings thePictureSettings;

namespace qv {

void PictureSettings::SetPath(const std::string& utf8) { path = TruncateToCp932Bytes(utf8, kMaxPathBytes); }

void StorePictureSettings(CArchive& ar, const PictureSettings& s) {
  // Cut again here because path is a public member and can be set without SetPath.
  ar.WriteString(TruncateToCp932Bytes(s.path, PictureSettings::kMaxPathBytes));
  ar << s.param16a << s.param16b << s.param32a << s.param32b << s.paramDouble;
  for (int i = 0; i < 4; ++i) ar << s.cornerX[i] << s.cornerY[i];
}

PictureSettings LoadPictureSettings(CArchive& ar) {
  PictureSettings s;
  s.SetPath(ar.ReadString());
  ar >> s.param16a >> s.param16b >> s.param32a >> s.param32b >> s.paramDouble;
  for (int i = 0; i < 4; ++i) ar >> s.cornerX[i] >> s.cornerY[i];
  return s;
}

}  // namespace qv
