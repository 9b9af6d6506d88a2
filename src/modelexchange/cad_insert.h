#pragma once
// The CAD insert dialog's logic without windows: the dialog's fields, the
// drawing's layers read through the CAD-drawing control's reading calls,
// the drawing-to-model transform, the preview's fit and drawing (through
// qv::DC), the automatic bottom, the slip-surface assembly and the import
// of the chosen layers into the exchange state.  The wx dialog
// (ui/cad_insert_dlg.h) only shows these fields and calls these steps.
//
// The preview assembles its slip surface into an object of its own: a paint
// never changes the exchange state; only Import (the dialog's OK) does.

#include <memory>
#include <string>
#include <vector>

#include "lib/base/dc.h"
#include "modelexchange/dialog_entry.h"

class CH_Zv5Gen2;
namespace qv::cad {
struct Drawing;
}
class CSpSlideFace;
class CSlideDrawObj;
struct CadEntityRecord;

namespace qv::mx {

class ExchangeState;

// The layer-box entry that chooses no layer.
inline constexpr char kNoLayer[] = "(未設定)";

// One entity as points: a polyline's vertices, or an arc's start, middle
// and end.  Other entity types hold no points.
class CCadPolyline {
 public:
  static constexpr int kPolyline = 1;
  static constexpr int kArc = 2;

  void FromEntity(const CadEntityRecord& record);
  int Type() const { return type_; }
  int Count() const { return static_cast<int>(x_.size()); }
  double MinEndX() const;
  double MaxEndX() const;
  double MinY() const;
  double MaxY() const;
  void Reverse();

  std::vector<double>& X() { return x_; }
  std::vector<double>& Y() { return y_; }
  const std::vector<double>& X() const { return x_; }
  const std::vector<double>& Y() const { return y_; }

 private:
  int type_ = kPolyline;
  std::vector<double> x_, y_;
};

// The four layer roles, in the order the preview and the import take them.
enum LayerRole { kRoleTerrain = 0, kRoleStrata = 1, kRoleWater = 2, kRoleSlip = 3, kRoleCount = 4 };

class CadInsertLogic {
 public:
  // The control must outlive the logic.
  CadInsertLogic(CH_Zv5Gen2& control, const CadInsertOptions& options);
  ~CadInsertLogic();

  // ---- the dialog's fields ----
  CadInsertOptions options;
  double scale = 1.0;
  double x0 = 0.0, y0 = 0.0;
  int shift = 0;
  int autoBottom = 1;
  double bottom = 0.0;
  // The chosen layer of each role (kNoLayer: none).
  std::string layer[kRoleCount] = {kNoLayer, kNoLayer, kNoLayer, kNoLayer};

  // Accepted scale range; a scale outside it is refused with a message
  // naming the field.
  static constexpr double kMinScale = 1e-8;
  static constexpr double kMaxScale = 1e7;
  // Empty when the fields can be taken, else the message.
  static std::string CheckScale(double value);

  // ---- drawing ----
  // Opens the drawing (placement by extension: mode 0 for ".dxf"/".DXF",
  // else 1) and lists its layers.  Empty on success, else the control's
  // message naming the file and line; the previous drawing then stays.
  std::string OpenDrawing(const std::string& path);
  // The layers with entities, in layer-number order (kNoLayer first).
  const std::vector<std::string>& LayerChoices() const { return choices_; }
  // After an open: what the import needs when the drawing is one this
  // program wrote (OwnDrawingNotice); empty for any other drawing.
  const std::string& DrawingNotice() const { return notice_; }
  // After an open: what the control's reader left out of the drawing (layers
  // beyond 256, SXF features it does not draw); empty when nothing.
  const std::string& ReadNote() const { return readNote_; }
  // The open-file dialog's filter as the platform writes it: .zvk, DXF and
  // all files, and with the extended filter SXF (.sfc) and STEP AP202
  // (.p21) as well.
  static std::string FileFilter(bool extended);

  // ---- transform ----
  double CadToModelX(double x) const;
  double CadToModelY(double y) const;

  // ---- preview ----
  // Reads the extents from the first layer that has any; false when none.
  bool FindExtents();
  // The preview scale for the rectangle (1 when the extents have no size).
  void FitPreview(const Rect& rect);
  Point DrawingToPreview(double x, double y) const;
  // Draws the whole preview into the rectangle.
  void DrawPreview(DC& dc, const Rect& rect);
  bool HasExtents() const { return hasExtents_; }
  double MinX() const { return minX_; }
  double MaxX() const { return maxX_; }
  double MinY() const { return minY_; }
  double MaxY() const { return maxY_; }
  double PreviewScale() const { return k_; }

  // ---- steps ----
  // The automatic bottom over the four chosen layers; true (and `bottom`
  // set) when any layer had points.
  bool ComputeAutoBottom();
  // The slip surface assembled from the layer's polylines and arcs, in
  // drawing coordinates; null when the layer has none.
  std::unique_ptr<CSpSlideFace> BuildSlipSurface(const std::string& layerName) const;
  // OK: the exchange state becomes an empty model, then takes the terrain,
  // stratum and water layers and the assembled slip surface in model
  // coordinates; the model bottom is the one chosen.
  void Import(ExchangeState& state) const;

  // Entities of a layer as points (mode 0 extents, 1 draw/import, -1 slip);
  // at most `maxEntities` (0: all).  An entity of fewer than 2 points ends
  // the layer when `stopShort`.
  std::vector<CCadPolyline> ReadLayer(const std::string& name, short mode, int maxEntities,
                                      bool stopShort) const;

 private:
  CH_Zv5Gen2& control_;
  std::vector<std::string> choices_;
  std::string notice_;
  std::string readNote_;
  bool hasExtents_ = false;
  double minX_ = 0, maxX_ = 0, minY_ = 0, maxY_ = 0;
  double k_ = 1.0;
  Rect rect_;
};

// What the import needs from a drawing this program wrote, known by its
// layer names: the section drawing of the CAD save or the stability-
// analysis section sheet.  The notice says what the coordinates handed out
// are (model metres, or sheet millimetres at 1:N, measured on the 1 m ticks
// of the drawing's scale), which layer holds what, and what cannot be taken
// from it (stratum outlines for a terrain line, arc radii in the slip
// layer, a sheet's section on one layer).  Empty for any other drawing.
std::string OwnDrawingNotice(const CadInsertLogic& logic, const cad::Drawing& drawing);

}  // namespace qv::mx
