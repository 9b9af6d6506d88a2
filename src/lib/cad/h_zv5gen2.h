#pragma once
// The CAD-drawing control: holds one drawing, builds it through the drawing
// calls, writes and reads it by extension (.zvk, .dxf, .sfc, .p21) and hands
// a read drawing's layers and entities out.  No windowing here: the viewer
// (lib/cad/ui/cad_view.h) shows `Drawing()` and listens to `Redraw`.
//
// What empties what:
//  - a new control, and `ResetDrawing`, start an empty drawing: default
//    sheet, one block of mode 0 and scale 1, no pens, 256 unnamed layers, no
//    entities; current layer 0, pen "by layer";
//  - `ClearDrawing` removes the pens, the layer definitions and the entities
//    but keeps the sheet and the current block, so that the next pens get
//    the ids 0, 1, ... in definition order.
//
// Reading: the mode of the last `SetBlockPlacement` before `OpenFile` picks
// the coordinates handed out: 0 sheet mm, 1 each entity in its own block's
// coordinates (model metres for a section drawn at 1:N).  A DXF holds no
// block transform, so both give its file coordinates.
//
// Every member is virtual so that tests can record the calls a builder makes.

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "lib/cad/cad_drawing.h"
#include "lib/cad/cad_file.h"

// One entity as the reading calls hand it out; owned by the caller, filled by
// `CH_Zv5Gen2::GetEntity`.  The pointers stay valid until
// `CH_Zv5Gen2::ReleaseEntities`.  (The field order keeps that of the
// control's 32-bit record; on 64 bits the pointers cannot sit at its byte
// offsets, so callers read the fields by name.)
struct CadEntityRecord {
  int type = 0;  // 1 polyline, 2 arc, 3 text, 0 other
  int layer = 0;
  int pen = 0;
  int reserved = 0;
  int pointCount = 0;  // polyline vertices; an arc's flattened points
  const double* x = nullptr;
  const double* y = nullptr;
  double centerX = 0.0;
  double centerY = 0.0;
  double radius = 0.0;
  double startAngle = 0.0;  // radians, as stored (not normalised)
  double endAngle = 0.0;
  // Text: UTF-8 string, position (the record's x/y hold none), height
  // (paper mm), angle (radians) and the Windows align flags.
  const char* text = nullptr;
  double textX = 0.0;
  double textY = 0.0;
  double textHeight = 0.0;
  double textAngle = 0.0;
  int textAlign = 0;
};

class CH_Zv5Gen2 {
 public:
  CH_Zv5Gen2();
  virtual ~CH_Zv5Gen2();

  // ---- Drawing side ------------------------------------------------------
  virtual void SetDrawingMode(long mode);
  virtual void ResetDrawing();
  virtual void SetSheet(short paper, short orientation, double margin, double spare1, double spare2);
  virtual void SetBlockPlacement(short mode, double sheetX, double sheetY, double modelX, double modelY);
  virtual void SetBlockScale(short scale);
  virtual void ClearDrawing();
  // Returns the new pen's id (0, 1, ... since the last clear); -1 when the
  // table is full (32767 pens).
  virtual short DefinePen(const std::string& label, short lineType, short widthIndex, double widthMm,
                          long colourA, long colourB, short dashCount, const double* dashes);
  // Numbers outside 0-255 are ignored.
  virtual void DefineLayer(short number, const std::string& caption, const std::string& name);
  virtual void SetLayerPen(short layer, short pen);
  virtual void SelectLayer(short layer);
  // -1 draws with the layer's pen.
  virtual void SelectPen(short pen);
  virtual void BeginPolyline();
  virtual void AddVertex(double x, double y);
  virtual void AddArc(double cx, double cy, double radius, double start, double end);
  virtual void AddText(const std::string& text, double x, double y, double width, double height, double spare,
                       double angle, short align);
  // Commits the polyline, arc or text begun; empty and one-vertex polylines
  // are kept.
  virtual void EndEntity();
  virtual void Redraw();
  // A read-only file is replaced only with ReadOnlyFile::Replace.
  virtual qv::cad::FileResult SaveFile(const std::string& path,
                                       qv::ReadOnlyFile readOnly = qv::ReadOnlyFile::Refuse);

  // ---- Reading side ------------------------------------------------------
  // Replaces the drawing by the file's; a failed open keeps the drawing.
  virtual qv::cad::FileResult OpenFile(const std::string& path);
  // The name of layer 0-255 ("" outside) and its entity count.  A layer
  // without a name is named by its number.
  virtual std::string GetLayerName(short layer, long* count);
  // Begins reading the first layer of that name and returns how many
  // entities it hands out: mode 0 (extents) and 1 (drawing, import) every
  // entity of the layer, mode -1 only polylines and arcs.  0 for no layer.
  virtual long GetLayerEntityCount(CadEntityRecord* record, short mode, const std::string& name);
  // Fills the record with entity `index` of the layer being read and returns
  // its type; 0 with an empty record when out of range.
  virtual short GetEntity(long index, CadEntityRecord* record);
  // Ends the layer: the record's pointers are no longer valid (and cleared).
  virtual void ReleaseEntities(CadEntityRecord* record);

  // ---- Outside the control's calls ----------------------------------------
  const qv::cad::Drawing& Drawing() const { return drawing_; }
  // Called by Redraw (the viewer repaints).
  void SetRedrawHandler(std::function<void()> handler) { onRedraw_ = std::move(handler); }
  int CurrentLayer() const { return layer_; }
  int CurrentPen() const { return pen_; }

 private:
  void StartEntity(qv::cad::EntityType type);
  qv::cad::Block& CurrentBlockForChange();

  qv::cad::Drawing drawing_;
  long drawingMode_ = 1;
  int layer_ = 0;
  int pen_ = qv::cad::kPenByLayer;
  int block_ = 0;
  int readPlacement_ = 0;
  bool pending_ = false;
  qv::cad::Entity entity_;
  // Reading state: the entities of the layer being read, and the buffers the
  // records point into.
  std::vector<const qv::cad::Entity*> reading_;
  std::deque<std::vector<double>> buffers_;
  std::deque<std::string> texts_;
  std::function<void()> onRedraw_;
};
