/*
 * Collects planned pages and writes them as a .docx package. Begin settles the path and how a
 * read-only target is treated; then for each page PageGraphics hands out a drawing surface and
 * AddPage cuts the graph frames out of it as PNGs. Finish passes the collected pages to Write,
 * which builds the document, its relationships and the optional page head as strings, and WriteZip
 * packs them into a temporary file that is committed only when complete. Picture numbers tie the
 * page bodies, relationships and media names together, so all three must count frames in the same
 * order.
 */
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
#include "lib/pagelayout/docx_page.h"

namespace qv::layout {

namespace {

// Pixels per inch of the frame pictures; page coordinates are twips, 1440 to the inch.
constexpr double kPicturePpi = 150.0;
constexpr int kBottomMargin = 360;
constexpr int kPageNumberDrop = 420;  // the page number stands this far above the writing area

// One chooser shared by all outputs, returned by reference so that SetPathChooser can assign to
// it.
DocxOutput::PathChooser& Chooser() {
  static DocxOutput::PathChooser chooser;
  return chooser;
}

// The page number as the printed page has it ("- n -" at the top left,
// above the writing area): a page head with the PAGE field.
std::string PageNumberHead() {
  // The run is left open on purpose: each piece below adds its content and the closing tag. Size
  // 18 is in half points, so 9 points.
  const std::string run =
      "<w:r><w:rPr><w:rFonts w:ascii=\"Noto Sans CJK JP\" w:hAnsi=\"Noto Sans CJK JP\" "
      "w:eastAsia=\"Noto Sans CJK JP\"/><w:sz w:val=\"18\"/></w:rPr>";
  // The "1" between separate and end is only the field's stored result; the word processor puts
  // the real page number in its place.
  return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
         "<w:hdr xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
         "<w:p><w:pPr><w:spacing w:before=\"0\" w:after=\"0\" w:line=\"240\" w:lineRule=\"exact\"/></w:pPr>" +
         run + "<w:t xml:space=\"preserve\">- </w:t></w:r>" + run +
         "<w:fldChar w:fldCharType=\"begin\"/></w:r>" + run +
         "<w:instrText xml:space=\"preserve\"> PAGE </w:instrText></w:r>" + run +
         "<w:fldChar w:fldCharType=\"separate\"/></w:r>" + run + "<w:t>1</w:t></w:r>" + run +
         "<w:fldChar w:fldCharType=\"end\"/></w:r>" + run +
         "<w:t xml:space=\"preserve\"> -</w:t></w:r></w:p></w:hdr>";
}

std::string SectionProps(Orientation o, bool pageNumbers) {
  const PageGeometry g = GeometryOf(o);
  // The flow starts kDocxPageLead above the writing area (the first
  // paragraph of a page holds its lines) and may run past its bottom: a
  // word processor whose fonts are a little taller than ours then still
  // breaks where the printer does.
  std::ostringstream s;
  // The id rIdHead must match the relationship Write adds, and both depend on the same pageNumbers
  // flag. The right margin is what the left margin and the content leave of the page width.
  s << "<w:sectPr>" << (pageNumbers ? "<w:headerReference w:type=\"default\" r:id=\"rIdHead\"/>" : "")
    << "<w:pgSz w:w=\"" << g.pageW << "\" w:h=\"" << g.pageH << "\""
    << (o == Orientation::Landscape ? " w:orient=\"landscape\"" : "") << "/><w:pgMar w:top=\""
    << g.top - kDocxPageLead << "\" w:right=\"" << g.pageW - g.left - g.contentW << "\" w:bottom=\""
    << kBottomMargin << "\" w:left=\"" << g.left << "\" w:header=\"" << g.top - kPageNumberDrop
    << "\" w:footer=\"0\" w:gutter=\"0\"/></w:sectPr>";
  return s.str();
}

// The header override is listed only when Write also packs header1.xml.
std::string ContentTypes(bool head) {
  return std::string("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>") +
         "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
         "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
         "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
         "<Default Extension=\"png\" ContentType=\"image/png\"/>"
         "<Override PartName=\"/word/document.xml\" "
         "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/>" +
         std::string(
             head
                 ? "<Override PartName=\"/word/header1.xml\" "
                   "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.header+xml\"/>"
                 : "") +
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

// Constructor and destructor are defined here because the header only forward-declares PngPage,
// and unique_ptr needs the complete type to delete it.
DocxOutput::DocxOutput() = default;
DocxOutput::~DocxOutput() = default;

bool DocxOutput::Begin() {
  path_ = Chooser() ? Chooser()() : std::string();
  pages_.clear();
  if (path_.empty()) return false;
  const std::optional<ReadOnlyFile> readOnly = AskBeforeReplacing(path_);
  // No answer means the user declined; clearing the path makes Path() read the same as after a
  // cancelled chooser.
  if (!readOnly) {
    path_.clear();
    return false;
  }
  readOnly_ = *readOnly;
  return true;
}

// The surface covers the whole page, not one frame. The returned DC belongs to this object and is
// gone after AddPage or the next PageGraphics, so drawing must be finished before then.
DC* DocxOutput::PageGraphics(const Page& page) {
  const PageGeometry g = GeometryOf(page.orientation);
  graphics_ = std::make_unique<PngPage>(g.pageW, g.pageH, kPicturePpi);
  return &graphics_->Dc();
}

void DocxOutput::AddPage(const Page& page) {
  PageContent c;
  c.page = page;
  // Twips to pixels: at 150 ppi an edge at 1440 falls on pixel 150. Edges are rounded one by one,
  // so frames sharing an edge also share its pixel.
  const double k = kPicturePpi / 1440.0;
  for (const PageElement& e : page.elements) {
    if (e.kind != kElemGraphFrame) continue;
    const Rect device{
        static_cast<int>(std::lround(e.rect.left * k)), static_cast<int>(std::lround(e.rect.top * k)),
        static_cast<int>(std::lround(e.rect.right * k)), static_cast<int>(std::lround(e.rect.bottom * k))};
    std::string png = graphics_ ? graphics_->EncodeRegion(device) : std::string();
    if (png.empty()) png = PngPage(144, 144, 72).EncodeRegion({0, 0, 2, 2});  // a frame nobody drew
    c.pictures.push_back(std::move(png));
  }
  // Without this, a following page that never asked for graphics would get pictures cut from this
  // page.
  graphics_.reset();
  pages_.push_back(std::move(c));
}

bool DocxOutput::Finish() {
  std::string error;
  if (Write(path_, pages_, readOnly_, &error, pageNumbers_)) return true;
  PromptError("Word 文書を保存できませんでした。\n" + error);
  return false;
}

bool DocxOutput::Write(const std::string& path, const std::vector<PageContent>& pages, ReadOnlyFile readOnly,
                       std::string* error, bool pageNumbers) {
  std::ostringstream body;
  std::ostringstream rels;
  rels << "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
          "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
  std::vector<std::pair<std::string, const std::string*>> media;
  int pictureId = 0;
  // Passed by pointer, so the count runs on across pages and no two lines share an id. The first
  // line gets 1048577, as the counter is raised before use.
  int drawingId = 1 << 20;  // the lines' ids, above every picture's
  for (std::size_t p = 0; p < pages.size(); ++p) {
    const Page& page = pages[p].page;
    // For portrait, portrait, landscape, the second page ends the first section and the third both
    // starts and ends the second.
    const bool lastOfSection = p + 1 == pages.size() || pages[p + 1].page.orientation != page.orientation;
    const bool firstOfSection = p == 0 || pages[p - 1].page.orientation != page.orientation;
    DocxPageOptions options;
    // The first page of a section needs no break of its own: a section starts on a new page by
    // default.
    options.breakBefore = !firstOfSection;
    // The page writer raises this number once per graph frame in element order, just as the loop
    // below does, so its rIdImg references meet the relationships written here.
    options.firstPicture = pictureId;
    options.drawingId = &drawingId;
    body << DocxPageBody(page, options);
    std::size_t frame = 0;
    for (const PageElement& e : page.elements) {
      if (e.kind != kElemGraphFrame) continue;
      const int id = ++pictureId;
      // A missing picture stays null and becomes an empty part, so the relationship still has a
      // target.
      const std::string* png = frame < pages[p].pictures.size() ? &pages[p].pictures[frame] : nullptr;
      ++frame;
      const std::string name = "media/image" + std::to_string(id) + ".png";
      media.emplace_back(name, png);
      rels
          << "<Relationship Id=\"rIdImg" << id
          << "\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/image\" Target=\""
          << name << "\"/>";
    }
    // A section ends with a paragraph holding its properties (a table
    // cannot); it fits in the room below the writing area.
    if (lastOfSection && p + 1 != pages.size())
      body << "<w:p><w:pPr><w:spacing w:before=\"0\" w:after=\"0\" w:line=\"20\" w:lineRule=\"exact\"/>"
           << SectionProps(page.orientation, pageNumbers) << "</w:pPr></w:p>";
  }
  body
      << "<w:p><w:pPr><w:spacing w:before=\"0\" w:after=\"0\" w:line=\"20\" w:lineRule=\"exact\"/></w:pPr></w:p>";
  // Declared outside the if because media keeps its address until WriteZip has run.
  const std::string head = PageNumberHead();
  if (pageNumbers) {
    rels << "<Relationship Id=\"rIdHead\" "
            "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/header\" "
            "Target=\"header1.xml\"/>";
    media.emplace_back("header1.xml", &head);
  }
  rels << "</Relationships>";
  // The last section's properties stand directly in the body, which is why the loop leaves them
  // out. With no pages the document is one portrait section.
  const Orientation lastOrientation = pages.empty() ? Orientation::Portrait : pages.back().page.orientation;
  const std::string document =
      "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
      "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\" "
      "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\" "
      "xmlns:wp=\"http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing\" "
      "xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\" "
      "xmlns:pic=\"http://schemas.openxmlformats.org/drawingml/2006/picture\" "
      "xmlns:wps=\"http://schemas.microsoft.com/office/word/2010/wordprocessingShape\"><w:body>" +
      body.str() + SectionProps(lastOrientation, pageNumbers) + "</w:body></w:document>";

  try {
    SafeSave save(path, readOnly);
    // The archive must be closed before Commit, and a failure has to leave through Fail's
    // exception, since nothing else keeps Commit from running.
    const std::string failure =
        WriteZip(save.TempPath().string(), ContentTypes(pageNumbers), document, rels.str(), media);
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
  // The system code means something only for errors of the system type; 0 falls through to
  // libzip's own number.
  const int err = zip_error_system_type(ze) == ZIP_ET_SYS ? zip_error_code_system(ze) : 0;
  if (err != 0) return "文書を書き出せません: " + ErrnoTextJa(err);
  return "文書を書き出せません: libzip のエラー " + std::to_string(zip_error_code_zip(ze));
}

}  // namespace

std::string DocxOutput::WriteZip(const std::string& file, const std::string& types,
                                 const std::string& document, const std::string& rels,
                                 const std::vector<std::pair<std::string, const std::string*>>& media) {
  int err = 0;
  zip_t* z = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
  if (!z) {
    // zip_open reports only a number, so it is wrapped in an error object that ZipFailure can
    // read.
    zip_error_t ze;
    zip_error_init_with_code(&ze, err);
    std::string why = ZipFailure(&ze);
    zip_error_fini(&ze);
    return why;
  }
  // The buffers must live until zip_close.
  std::vector<std::string> keep{types, PackageRels(), document, rels};
  // Runs parallel to keep: the order of both lists must match.
  const char* names[] = {"[Content_Types].xml", "_rels/.rels", "word/document.xml",
                         "word/_rels/document.xml.rels"};
  bool ok = true;
  // A source belongs to the archive once it is added; if adding fails it must be freed here. The 0
  // tells libzip not to free the data, which it reads only at zip_close.
  auto add = [&](const char* name, const std::string& data) {
    zip_source_t* src = zip_source_buffer(z, data.data(), data.size(), 0);
    if (!src || zip_file_add(z, name, src, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) < 0) {
      if (src) zip_source_free(src);
      ok = false;
    }
  };
  for (std::size_t i = 0; i < keep.size(); ++i) add(names[i], keep[i]);
  static const std::string empty;
  // Media names are relative to word/, as relationship targets are: media/image1.png is stored as
  // word/media/image1.png.
  for (const auto& [name, png] : media) add(("word/" + name).c_str(), png ? *png : empty);
  if (!ok) {
    zip_discard(z);
    return "文書の部品を追加できません";
  }
  // The file is really written here. A failed close leaves the archive open, so the reason is read
  // first and the archive discarded after.
  if (zip_close(z) != 0) {
    std::string why = ZipFailure(zip_get_error(z));
    zip_discard(z);
    return why;
  }
  return {};
}

}  // namespace qv::layout
