#pragma once
// The curves of SXF that the drawing has no entity for, as points: ellipses
// and their arcs, splines (cubic Bézier segments) and clothoids, each within
// a chord tolerance; and the placement of a composite figure as an affine
// transform.

#include <vector>

namespace qv::cad::sxf {

// x' = a x + c y + e,  y' = b x + d y + f.
struct Transform {
  double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;

  void Apply(double x, double y, double& ox, double& oy) const {
    ox = a * x + c * y + e;
    oy = b * x + d * y + f;
  }
  // This transform after `inner` (inner first).
  Transform Then(const Transform& inner) const;
  // Placement of a composite figure: scale, then rotate, then move.
  static Transform Placement(double x, double y, double angleRad, double scaleX, double scaleY);
  static Transform Translation(double x, double y);

  // How a circle fares: +1 it stays a circle turned by Rotation() and
  // scaled by Scale(), -1 the same mirrored, 0 it becomes an ellipse.
  int Similarity() const;
  double Rotation() const;  // radians, of the x axis
  double Scale() const;     // the largest stretch
};

// Points appended to xs/ys; each function appends at least 2 points and at
// most about 4097 per curve, with chords that stay within `tol` of the curve.

// Ellipse centre (cx, cy), radii rx (along the rotated x axis) and ry, turned
// by `rot`; from parameter t0 to t1 (radians; t1 > t0).
void FlattenEllipse(double cx, double cy, double rx, double ry, double rot, double t0, double t1, double tol,
                    std::vector<double>& xs, std::vector<double>& ys);

// Control points of cubic Bézier segments sharing their ends (0-3, 3-6, ...);
// points that make no full segment are joined by straight lines.
void FlattenBezier(const std::vector<double>& px, const std::vector<double>& py, double tol,
                   std::vector<double>& xs, std::vector<double>& ys);

// Clothoid of parameter A starting at the origin along +x, turning left
// (`left`) or right, from arc length l0 to l1.
void FlattenClothoid(double a, double l0, double l1, bool left, double tol, std::vector<double>& xs,
                     std::vector<double>& ys);

}  // namespace qv::cad::sxf
