// The CAD-drawing control: the drawing calls that build a drawing, saving and
// opening by extension, and the reading calls over the layers.
#include "lib/cad/h_zv5gen2.h"

#include <algorithm>

using qv::cad::Block;
using qv::cad::Entity;
using qv::cad::EntityType;
using qv::cad::FileResult;

namespace {
// Arcs handed out as points are flattened to within this part of the radius.
constexpr double kArcPointTol = 1e-4;
constexpr int kMaxPens = 32767;
}  // namespace

CH_Zv5Gen2::CH_Zv5Gen2() = default;
CH_Zv5Gen2::~CH_Zv5Gen2() = default;

void CH_Zv5Gen2::SetDrawingMode(long mode) { drawingMode_ = mode; }

void CH_Zv5Gen2::ResetDrawing() {
  drawing_ = qv::cad::Drawing{};
  layer_ = 0;
  pen_ = qv::cad::kPenByLayer;
  block_ = 0;
  pending_ = false;
  reading_.clear();
  buffers_.clear();
  texts_.clear();
}

void CH_Zv5Gen2::SetSheet(short paper, short orientation, double margin, double spare1, double spare2) {
  drawing_.sheet = {paper, orientation, margin, spare1, spare2};
}

Block& CH_Zv5Gen2::CurrentBlockForChange() {
  // A block that already carries entities keeps its transform: the change
  // starts a new block for the entities that follow.
  const bool used = std::any_of(drawing_.entities.begin(), drawing_.entities.end(),
                                [this](const Entity& e) { return e.block == block_; });
  if (used) {
    drawing_.blocks.push_back(drawing_.blocks[block_]);
    block_ = static_cast<int>(drawing_.blocks.size()) - 1;
  }
  return drawing_.blocks[block_];
}

void CH_Zv5Gen2::SetBlockPlacement(short mode, double sheetX, double sheetY, double modelX, double modelY) {
  readPlacement_ = mode == 1 ? 1 : 0;
  Block& b = CurrentBlockForChange();
  b.mode = mode == 1 ? 1 : 0;
  b.sheetX = sheetX;
  b.sheetY = sheetY;
  b.modelX = modelX;
  b.modelY = modelY;
}

void CH_Zv5Gen2::SetBlockScale(short scale) { CurrentBlockForChange().scale = std::max<int>(scale, 1); }

void CH_Zv5Gen2::ClearDrawing() {
  const Block current = drawing_.blocks[block_];
  drawing_.pens.clear();
  drawing_.layers = {};
  drawing_.entities.clear();
  drawing_.blocks.assign(1, current);
  block_ = 0;
  pen_ = qv::cad::kPenByLayer;
  pending_ = false;
}

short CH_Zv5Gen2::DefinePen(const std::string& label, short lineType, short widthIndex, double widthMm,
                            long colourA, long colourB, short dashCount, const double* dashes) {
  if (drawing_.pens.size() >= static_cast<std::size_t>(kMaxPens)) return -1;
  qv::cad::Pen p;
  p.label = label;
  p.lineType = lineType;
  p.widthIndex = widthIndex;
  p.widthMm = widthMm;
  p.colourA = static_cast<std::uint32_t>(colourA) & 0xffffffu;
  p.colourB = static_cast<std::uint32_t>(colourB) & 0xffffffu;
  if (dashes != nullptr && dashCount > 0) p.dashes.assign(dashes, dashes + dashCount);
  drawing_.pens.push_back(std::move(p));
  return static_cast<short>(drawing_.pens.size() - 1);
}

void CH_Zv5Gen2::DefineLayer(short number, const std::string& caption, const std::string& name) {
  if (number < 0 || number >= qv::cad::kLayerCount) return;
  drawing_.layers[number].caption = caption;
  drawing_.layers[number].name = name;
}

void CH_Zv5Gen2::SetLayerPen(short layer, short pen) {
  if (layer < 0 || layer >= qv::cad::kLayerCount) return;
  drawing_.layers[layer].pen = pen;
}

void CH_Zv5Gen2::SelectLayer(short layer) {
  if (layer >= 0 && layer < qv::cad::kLayerCount) layer_ = layer;
}

void CH_Zv5Gen2::SelectPen(short pen) { pen_ = pen < 0 ? qv::cad::kPenByLayer : pen; }

void CH_Zv5Gen2::StartEntity(EntityType type) {
  entity_ = Entity{};
  entity_.type = type;
  entity_.layer = layer_;
  entity_.pen = pen_;
  entity_.block = block_;
  pending_ = true;
}

void CH_Zv5Gen2::BeginPolyline() { StartEntity(EntityType::Polyline); }

void CH_Zv5Gen2::AddVertex(double x, double y) {
  if (!pending_ || entity_.type != EntityType::Polyline) return;
  entity_.x.push_back(x);
  entity_.y.push_back(y);
}

void CH_Zv5Gen2::AddArc(double cx, double cy, double radius, double start, double end) {
  StartEntity(EntityType::Arc);
  entity_.cx = cx;
  entity_.cy = cy;
  entity_.radius = radius;
  entity_.start = start;
  entity_.end = end;
}

void CH_Zv5Gen2::AddText(const std::string& text, double x, double y, double width, double height,
                         double spare, double angle, short align) {
  StartEntity(EntityType::Text);
  entity_.text = text;
  entity_.tx = x;
  entity_.ty = y;
  entity_.width = width;
  entity_.height = height;
  entity_.spare = spare;
  entity_.angle = angle;
  entity_.align = static_cast<unsigned>(align) & 0xffffu;
}

void CH_Zv5Gen2::EndEntity() {
  if (!pending_) return;
  drawing_.entities.push_back(std::move(entity_));
  entity_ = Entity{};
  pending_ = false;
}

void CH_Zv5Gen2::Redraw() {
  if (onRedraw_) onRedraw_();
}

FileResult CH_Zv5Gen2::SaveFile(const std::string& path, qv::ReadOnlyFile readOnly) {
  return qv::cad::SaveDrawing(drawing_, path, readOnly);
}

FileResult CH_Zv5Gen2::OpenFile(const std::string& path) {
  FileResult r = qv::cad::OpenDrawing(path, drawing_);
  if (r.ok) {
    layer_ = 0;
    pen_ = qv::cad::kPenByLayer;
    block_ = static_cast<int>(drawing_.blocks.size()) - 1;
    pending_ = false;
  }
  reading_.clear();
  buffers_.clear();
  texts_.clear();
  return r;
}

std::string CH_Zv5Gen2::GetLayerName(short layer, long* count) {
  if (layer < 0 || layer >= qv::cad::kLayerCount) {
    if (count != nullptr) *count = 0;
    return {};
  }
  if (count != nullptr) {
    *count = static_cast<long>(std::count_if(drawing_.entities.begin(), drawing_.entities.end(),
                                             [layer](const Entity& e) { return e.layer == layer; }));
  }
  const std::string& name = drawing_.layers[layer].name;
  return name.empty() ? std::to_string(layer) : name;
}

long CH_Zv5Gen2::GetLayerEntityCount(CadEntityRecord* record, short mode, const std::string& name) {
  ReleaseEntities(record);
  // The first layer of that name that holds entities (the one the layer
  // list shows), else the first of that name.
  const auto counts = drawing_.CountPerLayer();
  int layer = -1;
  for (int i = 0; i < qv::cad::kLayerCount; ++i) {
    const std::string& own = drawing_.layers[i].name;
    if ((own.empty() ? std::to_string(i) : own) != name) continue;
    if (counts[i] > 0) {
      layer = i;
      break;
    }
    if (layer < 0) layer = i;
  }
  if (layer < 0) return 0;
  for (const Entity& e : drawing_.entities) {
    if (e.layer != layer) continue;
    if (mode == -1 && e.type != EntityType::Polyline && e.type != EntityType::Arc) continue;
    reading_.push_back(&e);
  }
  return static_cast<long>(reading_.size());
}

short CH_Zv5Gen2::GetEntity(long index, CadEntityRecord* record) {
  if (record == nullptr) return 0;
  *record = CadEntityRecord{};
  if (index < 0 || static_cast<std::size_t>(index) >= reading_.size()) return 0;
  const Entity& stored = *reading_[index];
  const Entity e = readPlacement_ == 0 ? drawing_.ToSheet(stored) : stored;
  record->type = static_cast<int>(e.type);
  record->layer = e.layer;
  record->pen = e.pen;
  std::vector<double> xs = e.x, ys = e.y;
  if (e.type == EntityType::Arc) {
    record->centerX = e.cx;
    record->centerY = e.cy;
    record->radius = e.radius;
    record->startAngle = e.start;
    record->endAngle = e.end;
    qv::cad::FlattenArc(e.cx, e.cy, e.radius, e.start, e.end, kArcPointTol, xs, ys);
  } else if (e.type == EntityType::Text) {
    texts_.push_back(e.text);
    record->text = texts_.back().c_str();
    record->textX = e.tx;
    record->textY = e.ty;
    record->textHeight = e.height;
    record->textAngle = e.angle;
    record->textAlign = static_cast<int>(e.align);
  }
  record->pointCount = static_cast<int>(xs.size());
  buffers_.push_back(std::move(xs));
  record->x = buffers_.back().data();
  buffers_.push_back(std::move(ys));
  record->y = buffers_.back().data();
  return static_cast<short>(e.type);
}

void CH_Zv5Gen2::ReleaseEntities(CadEntityRecord* record) {
  reading_.clear();
  buffers_.clear();
  texts_.clear();
  if (record != nullptr) {
    record->pointCount = 0;
    record->x = nullptr;
    record->y = nullptr;
    record->text = nullptr;
  }
}
