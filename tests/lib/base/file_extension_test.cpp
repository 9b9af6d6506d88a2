/*
 * Checks that qv::WithExtension appends a dot and the extension unless the name already ends in
 * them, whatever the case of the letters.
 */
#include "lib/base/file_extension.h"

#include <gtest/gtest.h>

namespace {

TEST(WithExtension, AddedOnlyWhenTheNameDoesNotEndInIt) {
  // Only the last path part is judged, so a folder called dir.docx does not count. An empty name
  // or an empty extension returns the text as typed.
  struct Case {
    const char* typed;
    const char* ext;
    const char* saved;
  } cases[] = {
      {"/tmp/list.docx", "docx", "/tmp/list.docx"},  // typed with it: not doubled
      {"/tmp/LIST.DOCX", "docx", "/tmp/LIST.DOCX"},  // any case
      {"/tmp/list.Docx", "docx", "/tmp/list.Docx"},
      {"/tmp/list", "docx", "/tmp/list.docx"},
      {"/tmp/list.txt", "docx", "/tmp/list.txt.docx"},  // another kind's extension
      {"/tmp/list.docx.bak", "docx", "/tmp/list.docx.bak.docx"},
      {"/tmp/.docx", "docx", "/tmp/.docx.docx"},  // the extension alone is no name
      {"/tmp/dir.docx/list", "docx", "/tmp/dir.docx/list.docx"},
      {"site.KW5", "kw5", "site.KW5"},
      {"", "docx", ""},
      {"/tmp/list", "", "/tmp/list"},
  };
  for (const Case& c : cases) EXPECT_EQ(qv::WithExtension(c.typed, c.ext), c.saved) << c.typed;
}

}  // namespace
