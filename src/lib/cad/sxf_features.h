#pragma once
// The features of a parsed SXF file as the reader takes them: which feature
// a name is, its arguments as numbers, strings and lists whether written
// plainly or in quotes (the feature comments' way), and the tables of
// layers, colours, line types, widths and text fonts that the other
// features refer to, by "#N" reference (this program's files) or by code
// (other writers').  Faults are thrown as sxf::Fault naming the instance.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "lib/cad/step_file.h"

namespace qv::cad::sxf {

enum class F {
  Unknown,
  Sheet,
  Layer,
  PreColour,
  UserColour,
  PreFont,
  UserFont,
  Width,
  TextFont,
  Marker,
  Line,
  Polyline,
  Circle,
  Arc,
  Ellipse,
  EllipseArc,
  Text,
  Spline,
  Clothoid,
  SfigOrg,
  Locate,
  Symbol,
  LinearDim,
  AngularDim,
  RadiusDim,
  DiameterDim,
  Label,
  Balloon,
  Hatch,
  Composite,
};

// Lines, polylines, circles and arcs of both kinds, splines, clothoids: what
// a composite curve is made of.
bool IsCurve(F kind);

// A fault in what the features say: thrown from deep inside the unfolding
// of composite figures and turned into the result at the top.
struct Fault {
  long line;
  std::string field;
  std::string reason;
};

// Attributes as a feature gives them: a layer code from 1 (0 none), a
// colour (none: black), a line type 0-4 and a width in mm (-1 none).
struct Style {
  long layer = 0;
  bool hasColour = false;
  std::uint32_t colour = 0;
  int lineType = -1;
  double width = -1;
};

class Features {
 public:
  explicit Features(const step::File& f);

  // The schema and description of the header; refused unless SXF features.
  void CheckHeader() const;
  // Checks every known feature's argument count and reads the tables.
  void Tables();

  F KindOf(const step::Instance& in) const;
  [[noreturn]] void Throw(const step::Instance& in, std::string reason, int arg = -1) const;

  // Arguments (k from 0); a missing or malformed one throws.
  const step::Value& Arg(const step::Instance& in, int k) const;
  std::uint32_t ArgCount(const step::Instance& in) const;
  bool NumberOf(const step::Value& v, double& out) const;
  double Num(const step::Instance& in, int k) const;
  long Int(const step::Instance& in, int k) const;
  std::string Str(const step::Instance& in, int k) const;
  void Nums(const step::Instance& in, int k, std::vector<double>& out) const;
  // The instance a reference argument names; null for anything else.
  const step::Instance* RefOf(const step::Instance& in, int k) const;

  // The attributes at those arguments (-1: the feature has none).
  Style StyleOf(const step::Instance& in, int layerArg, int colourArg, int fontArg, int widthArg) const;
  long LayerCode(const step::Instance& in, int k) const;
  void CheckTextFont(const step::Instance& in, int k) const;

  const std::vector<std::string>& LayerNames() const { return layerNames_; }
  // Warnings for the note, each once.
  void Warn(const std::string& text);
  const std::vector<std::string>& Warnings() const { return warnings_; }

 protected:
  const step::File& f_;

 private:
  bool Colour(const step::Instance& in, int k, std::uint32_t& rgb) const;
  int Font(const step::Instance& in, int k) const;
  double WidthOf(const step::Instance& in, int k) const;

  // Per instance of each table kind what it defines.
  std::unordered_map<std::uint32_t, long> ordinal_;
  std::unordered_map<std::uint32_t, std::uint32_t> colourOf_;
  std::unordered_map<std::uint32_t, int> fontOf_;
  std::unordered_map<std::uint32_t, double> widthOf_;
  std::vector<std::string> layerNames_;
  std::vector<std::uint32_t> userColours_;
  std::vector<int> userFonts_;
  std::vector<double> userWidths_;
  long textFonts_ = 0;
  std::vector<std::string> warnings_;
};

}  // namespace qv::cad::sxf
