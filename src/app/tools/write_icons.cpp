// Build step: writes the program's icon for the desktop in the usual sizes
// (FOLDER/<n>x<n>/apps/quenva5.png), the same picture as the window icon
// (a slope cross-section under the sky), drawn with cairo so that the
// build needs no display.
#include <cairo.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

void Fill(cairo_t* cr, int rgb) {
  cairo_set_source_rgb(cr, ((rgb >> 16) & 255) / 255.0, ((rgb >> 8) & 255) / 255.0, (rgb & 255) / 255.0);
}

// The window icon's slope in a unit square: crest left, toe right, a rock
// layer below, grass along the ground.
void DrawIcon(cairo_t* cr, int size) {
  cairo_scale(cr, size, size);
  Fill(cr, 0xD6E6F4);  // sky
  cairo_paint(cr);
  const double top = 2.0 / 32, h = 30.0 / 32;
  const double ground[][2] = {{0, 0.35}, {0.30, 0.35}, {0.70, 0.75}, {1, 0.75}};
  cairo_move_to(cr, 0, top + h);
  for (const auto& p : ground) cairo_line_to(cr, p[0], top + h * p[1]);
  cairo_line_to(cr, 1, top + h);
  cairo_close_path(cr);
  Fill(cr, 0xB08E60);  // soil
  cairo_fill(cr);
  cairo_move_to(cr, 0, top + h * 0.80);
  cairo_line_to(cr, 1, top + h * 0.88);
  cairo_line_to(cr, 1, top + h);
  cairo_line_to(cr, 0, top + h);
  cairo_close_path(cr);
  Fill(cr, 0x806E56);  // rock
  cairo_fill(cr);
  cairo_move_to(cr, ground[0][0], top + h * ground[0][1]);
  for (const auto& p : ground) cairo_line_to(cr, p[0], top + h * p[1]);
  cairo_set_line_width(cr, 3.0 / 32);
  Fill(cr, 0x609648);  // grass
  cairo_stroke(cr);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: qv_write_icons <folder>\n", stderr);
    return 2;
  }
  for (int size : {16, 24, 32, 48, 64, 128, 256}) {
    const std::string name = std::to_string(size) + "x" + std::to_string(size);
    const std::filesystem::path dir = std::filesystem::path(argv[1]) / name / "apps";
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
    cairo_t* cr = cairo_create(s);
    DrawIcon(cr, size);
    cairo_destroy(cr);
    const std::string path = (dir / "quenva5.png").string();
    const cairo_status_t st = cairo_surface_write_to_png(s, path.c_str());
    cairo_surface_destroy(s);
    if (ec || st != CAIRO_STATUS_SUCCESS) {
      std::fprintf(stderr, "qv_write_icons: %s could not be written\n", path.c_str());
      return 1;
    }
  }
  return 0;
}
