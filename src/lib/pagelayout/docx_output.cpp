#include "lib/pagelayout/docx_output.h"

#include <zip.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>

#include "lib/base/cairo/cairo_dc.h"
#include "lib/base/outside_file.h"  // ErrnoTextJa
#include "lib/shell/prompts.h"
#include "lib/shell/save_question.h"
#include "lib/pagelayout/text_markup.h"

namespace qv::layout {

namespace {

constexpr double kPicturePpi = 150.0;
constexpr long kEmuPerTwip = 635;

DocxOutput::PathChooser& Chooser() {
  static DocxOutput::PathChooser chooser;
  return chooser;
}

std::string Xml(const std::string& s) {
  std::string out;
  for (char c : s) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

std::string RunProps(const TextStyle& st, RunKind script) {
  const char* face = st.mincho ? "Noto Serif CJK JP" : "Noto Sans CJK JP";
  std::ostringstream o;
  o << "<w:rPr><w:rFonts w:ascii=\"" << face << "\" w:hAnsi=\"" << face << "\" w:eastAsia=\"" << face
    << "\"/>" << (st.bold ? "<w:b/>" : "");
  if (script != RunKind::Normal)
    o << "<w:vertAlign w:val=\"" << (script == RunKind::Super ? "superscript" : "subscript") << "\"/>";
  o << "<w:sz w:val=\"" << std::lround(st.points * 2) << "\"/></w:rPr>";
  return o.str();
}

std::string TextRuns(const PageElement& e) {
  std::string out;
  for (const MarkupRun& r : ParseLabelMarkup(e.name))
    out += "<w:r>" + RunProps(e.style, r.kind) + "<w:t xml:space=\"preserve\">" + Xml(r.text) + "</w:t></w:r>";
  return out;
}

std::string SectionProps(Orientation o) {
  const PageGeometry g = GeometryOf(o);
  std::ostringstream s;
  s << "<w:sectPr><w:pgSz w:w=\"" << g.pageW << "\" w:h=\"" << g.pageH << "\""
    << (o == Orientation::Landscape ? " w:orient=\"landscape\"" : "") << "/><w:pgMar w:top=\"" << g.top
    << "\" w:right=\"" << g.pageW - g.left - g.contentW << "\" w:bottom=\"" << g.pageH - g.top - g.contentH
    << "\" w:left=\"" << g.left << "\" w:header=\"0\" w:footer=\"0\" w:gutter=\"0\"/></w:sectPr>";
  return s.str();
}

std::string Picture(int id, long cx, long cy) {
  std::ostringstream o;
  o << "<w:r><w:drawing><wp:inline distT=\"0\" distB=\"0\" distL=\"0\" distR=\"0\"><wp:extent cx=\"" << cx
    << "\" cy=\"" << cy << "\"/><wp:docPr id=\"" << id << "\" name=\"図" << id
    << "\"/><a:graphic><a:graphicData uri=\"http://schemas.openxmlformats.org/drawingml/2006/picture\">"
    << "<pic:pic><pic:nvPicPr><pic:cNvPr id=\"" << id << "\" name=\"image" << id
    << ".png\"/><pic:cNvPicPr/></pic:nvPicPr><pic:blipFill><a:blip r:embed=\"rIdImg" << id
    << "\"/><a:stretch><a:fillRect/></a:stretch></pic:blipFill><pic:spPr><a:xfrm><a:off x=\"0\" y=\"0\"/>"
    << "<a:ext cx=\"" << cx << "\" cy=\"" << cy << "\"/></a:xfrm><a:prstGeom prst=\"rect\"><a:avLst/>"
    << "</a:prstGeom></pic:spPr></pic:pic></a:graphicData></a:graphic></wp:inline></w:drawing></w:r>";
  return o.str();
}

// One line of the document: the texts of a row, or one picture.
struct Line {
  int top = 0;     // page twips
  int height = 0;  // how far the next line starts below
  std::vector<const PageElement*> texts;
  const PageElement* frame = nullptr;
  int picture = 0;
};

std::vector<Line> LinesOf(const Page& page, int& pictureId) {
  std::map<int, Line> rows;
  std::vector<Line> lines;
  for (const PageElement& e : page.elements) {
    if ((e.kind == kElemText || e.kind == kElemField) && !e.name.empty()) {
      Line& l = rows[e.rect.top];
      l.top = e.rect.top;
      l.texts.push_back(&e);
    } else if (e.kind == kElemGraphFrame) {
      Line l;
      l.top = e.rect.top;
      l.frame = &e;
      l.picture = ++pictureId;
      lines.push_back(l);
    }
  }
  for (auto& [top, l] : rows) {
    std::sort(l.texts.begin(), l.texts.end(),
              [](const PageElement* a, const PageElement* b) { return a->rect.left < b->rect.left; });
    lines.push_back(std::move(l));
  }
  std::stable_sort(lines.begin(), lines.end(), [](const Line& a, const Line& b) { return a.top < b.top; });
  return lines;
}

std::string ContentTypes() {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
         "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
         "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
         "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
         "<Default Extension=\"png\" ContentType=\"image/png\"/>"
         "<Override PartName=\"/word/document.xml\" "
         "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/>"
         "</Types>";
}

std::string PackageRels() {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
         "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
         "<Relationship Id=\"rId1\" "
         "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
         "Target=\"word/document.xml\"/></Relationships>";
}

}  // namespace

void DocxOutput::SetPathChooser(PathChooser chooser) { Chooser() = std::move(chooser); }
bool DocxOutput::HasPathChooser() { return static_cast<bool>(Chooser()); }

CInsAll3::WordFactory DocxOutput::Factory() {
  return [] { return std::make_unique<DocxOutput>(); };
}

DocxOutput::DocxOutput() = default;
DocxOutput::~DocxOutput() = default;

bool DocxOutput::Begin() {
  path_ = Chooser() ? Chooser()() : std::string();
  pages_.clear();
  if (path_.empty()) return false;
  const std::optional<ReadOnlyFile> readOnly = AskBeforeReplacing(path_);
  if (!readOnly) {
    path_.clear();
    return false;
  }
  readOnly_ = *readOnly;
  return true;
}

DC* DocxOutput::PageGraphics(const Page& page) {
  const PageGeometry g = GeometryOf(page.orientation);
  graphics_ = std::make_unique<PngPage>(g.pageW, g.pageH, kPicturePpi);
  return &graphics_->Dc();
}

void DocxOutput::AddPage(const Page& page) {
  PageContent c;
  c.page = page;
  const double k = kPicturePpi / 1440.0;
  for (const PageElement& e : page.elements) {
    if (e.kind != kElemGraphFrame) continue;
    const Rect device{static_cast<int>(std::lround(e.rect.left * k)), static_cast<int>(std::lround(e.rect.top * k)),
                      static_cast<int>(std::lround(e.rect.right * k)),
                      static_cast<int>(std::lround(e.rect.bottom * k))};
    std::string png = graphics_ ? graphics_->EncodeRegion(device) : std::string();
    if (png.empty()) png = PngPage(144, 144, 72).EncodeRegion({0, 0, 2, 2});  // a frame nobody drew
    c.pictures.push_back(std::move(png));
  }
  graphics_.reset();
  pages_.push_back(std::move(c));
}

bool DocxOutput::Finish() {
  std::string error;
  if (Write(path_, pages_, readOnly_, &error)) return true;
  PromptError("Word 文書を保存できませんでした。\n" + error);
  return false;
}

bool DocxOutput::Write(const std::string& path, const std::vector<PageContent>& pages, ReadOnlyFile readOnly,
                       std::string* error) {
  std::ostringstream body;
  std::ostringstream rels;
  rels << "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
          "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
  std::vector<std::pair<std::string, const std::string*>> media;
  int pictureId = 0;
  for (std::size_t p = 0; p < pages.size(); ++p) {
    const Page& page = pages[p].page;
    const PageGeometry g = GeometryOf(page.orientation);
    const bool lastOfSection = p + 1 == pages.size() || pages[p + 1].page.orientation != page.orientation;
    const bool firstOfSection = p == 0 || pages[p - 1].page.orientation != page.orientation;
    const int firstPicture = pictureId;
    std::vector<Line> lines = LinesOf(page, pictureId);
    if (lines.empty()) lines.push_back(Line{g.top, 0, {}, nullptr, 0});
    int y = g.top;  // where the document's flow stands on this page
    for (std::size_t i = 0; i < lines.size(); ++i) {
      Line& l = lines[i];
      const int before = std::max(0, l.top - y);
      const int next = i + 1 < lines.size() ? lines[i + 1].top : l.top + 240;
      std::ostringstream para;
      para << "<w:p><w:pPr>";
      if (i == 0 && !firstOfSection) para << "<w:pageBreakBefore/>";
      if (l.frame) {
        const int h = l.frame->rect.bottom - l.frame->rect.top;
        para << "<w:spacing w:before=\"" << before << "\" w:after=\"0\" w:line=\"" << h
             << "\" w:lineRule=\"exact\"/><w:ind w:left=\"" << l.frame->rect.left - g.left << "\"/>";
        y = l.top + h;
      } else {
        const int h = std::clamp(next - l.top, 200, 2000);
        para << "<w:tabs>";
        for (const PageElement* e : l.texts) {
          const bool right = e->style.align == Align::Right && e->rect.right > e->rect.left;
          const bool centre = e->style.align == Align::Center && e->rect.right > e->rect.left;
          const int pos = (right ? e->rect.right : centre ? (e->rect.left + e->rect.right) / 2 : e->rect.left) - g.left;
          para << "<w:tab w:val=\"" << (right ? "right" : centre ? "center" : "left") << "\" w:pos=\""
               << std::max(0, pos) << "\"/>";
        }
        para << "</w:tabs><w:spacing w:before=\"" << before << "\" w:after=\"0\" w:line=\"" << h
             << "\" w:lineRule=\"exact\"/>";
        y = l.top + h;
      }
      if (i + 1 == lines.size() && lastOfSection && p + 1 != pages.size())
        para << SectionProps(page.orientation);
      para << "</w:pPr>";
      if (l.frame) {
        const int w = l.frame->rect.right - l.frame->rect.left, h = l.frame->rect.bottom - l.frame->rect.top;
        para << Picture(l.picture, w * kEmuPerTwip, h * kEmuPerTwip);
        const int index = l.picture - firstPicture - 1;
        const std::string* png = index < static_cast<int>(pages[p].pictures.size()) ? &pages[p].pictures[index] : nullptr;
        const std::string name = "media/image" + std::to_string(l.picture) + ".png";
        media.emplace_back(name, png);
        rels << "<Relationship Id=\"rIdImg" << l.picture
             << "\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/image\" Target=\""
             << name << "\"/>";
      } else {
        for (const PageElement* e : l.texts) para << "<w:r><w:tab/></w:r>" << TextRuns(*e);
      }
      para << "</w:p>";
      body << para.str();
    }
  }
  rels << "</Relationships>";
  const Orientation lastOrientation = pages.empty() ? Orientation::Portrait : pages.back().page.orientation;
  const std::string document =
      "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
      "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\" "
      "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\" "
      "xmlns:wp=\"http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing\" "
      "xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\" "
      "xmlns:pic=\"http://schemas.openxmlformats.org/drawingml/2006/picture\"><w:body>" +
      body.str() + SectionProps(lastOrientation) + "</w:body></w:document>";

  try {
    SafeSave save(path, readOnly);
    const std::string failure = WriteZip(save.TempPath().string(), document, rels.str(), media);
    if (!failure.empty()) save.Fail(0, failure);
    save.Commit();
  } catch (const SaveError& e) {
    if (error) *error = e.what();
    return false;
  }
  return true;
}

namespace {

// The reason libzip gives, in Japanese (its own texts are English): the
// system's reason when there is one, else the library's error number.
std::string ZipFailure(zip_error_t* ze) {
  if (zip_error_code_zip(ze) == ZIP_ER_MEMORY) return "メモリーが足りません";
  const int err = zip_error_system_type(ze) == ZIP_ET_SYS ? zip_error_code_system(ze) : 0;
  if (err != 0) return "文書を書き出せません: " + ErrnoTextJa(err);
  return "文書を書き出せません: libzip のエラー " + std::to_string(zip_error_code_zip(ze));
}

}  // namespace

std::string DocxOutput::WriteZip(const std::string& file, const std::string& document, const std::string& rels,
                                 const std::vector<std::pair<std::string, const std::string*>>& media) {
  int err = 0;
  zip_t* z = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
  if (!z) {
    zip_error_t ze;
    zip_error_init_with_code(&ze, err);
    std::string why = ZipFailure(&ze);
    zip_error_fini(&ze);
    return why;
  }
  // The buffers must live until zip_close.
  std::vector<std::string> keep{ContentTypes(), PackageRels(), document, rels};
  const char* names[] = {"[Content_Types].xml", "_rels/.rels", "word/document.xml", "word/_rels/document.xml.rels"};
  bool ok = true;
  auto add = [&](const char* name, const std::string& data) {
    zip_source_t* src = zip_source_buffer(z, data.data(), data.size(), 0);
    if (!src || zip_file_add(z, name, src, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) < 0) {
      if (src) zip_source_free(src);
      ok = false;
    }
  };
  for (std::size_t i = 0; i < keep.size(); ++i) add(names[i], keep[i]);
  static const std::string empty;
  for (const auto& [name, png] : media) add(("word/" + name).c_str(), png ? *png : empty);
  if (!ok) {
    zip_discard(z);
    return "文書の部品を追加できません";
  }
  if (zip_close(z) != 0) {
    std::string why = ZipFailure(zip_get_error(z));
    zip_discard(z);
    return why;
  }
  return {};
}

}  // namespace qv::layout
