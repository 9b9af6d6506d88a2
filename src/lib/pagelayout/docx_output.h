#pragma once
// The word-processor output of the page-layout engine: an OOXML document
// (.docx, zipped with libzip) with one section per run of pages of the same
// orientation.  Every planned page becomes one page of the document
// (docx_page.h): its rows of texts as tables and paragraphs of the printed
// heights, its rules and boxes as cell borders or lines, its graph frames
// as pictures of what the view drew into them.
//
//   DocxOutput::SetPathChooser([] { return ChooseFileSomehow(); });
//   CInsAll3::SetWordOutputFactory(DocxOutput::Factory());

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "lib/base/safe_save.h"
#include "lib/pagelayout/ins_all3.h"

namespace qv {
class PngPage;
}

namespace qv::layout {

class DocxOutput : public WordOutputTarget {
 public:
  // Asks where the document goes ("" cancels).  Begin then asks before a
  // read-only file is replaced; Finish tells the user when the document
  // could not be written.
  using PathChooser = std::function<std::string()>;
  static void SetPathChooser(PathChooser chooser);
  static bool HasPathChooser();
  static CInsAll3::WordFactory Factory();

  DocxOutput();
  ~DocxOutput() override;

  bool Begin() override;
  DC* PageGraphics(const Page& page) override;
  void AddPage(const Page& page) override;
  void SetPageNumbers(bool on) override { pageNumbers_ = on; }
  bool Finish() override;

  const std::string& Path() const { return path_; }

  // Writes the pages (with their frame pictures, PNG bytes in frame order)
  // to a .docx file through qv::SafeSave (libzip writes the temporary
  // file); false with the message naming the file in *error.  With
  // pageNumbers every page carries "- n -" above its writing area.
  struct PageContent {
    Page page;
    std::vector<std::string> pictures;
  };
  static bool Write(const std::string& path, const std::vector<PageContent>& pages,
                    ReadOnlyFile readOnly = ReadOnlyFile::Refuse, std::string* error = nullptr,
                    bool pageNumbers = false);

 private:
  // The zip package at `file`; empty, or the reason it failed.
  static std::string WriteZip(const std::string& file, const std::string& types, const std::string& document,
                              const std::string& rels,
                              const std::vector<std::pair<std::string, const std::string*>>& media);

  std::string path_;
  ReadOnlyFile readOnly_ = ReadOnlyFile::Refuse;
  bool pageNumbers_ = false;
  std::unique_ptr<PngPage> graphics_;
  std::vector<PageContent> pages_;
};

}  // namespace qv::layout
