#pragma once
// CXmlNode: a small element tree written as a UTF-8 XML file.  Containers
// hold child elements; leaves hold a text value.  The result files of batch
// runs and outside requests are built with it.

#include <memory>
#include <string>
#include <vector>

#include "lib/base/safe_save.h"

class CXmlNode {
 public:
  CXmlNode() = default;
  CXmlNode(const CXmlNode&) = delete;
  CXmlNode& operator=(const CXmlNode&) = delete;

  // Names the element; container: it holds child elements (its value is
  // not written), else a leaf with the value as its text.
  void SetTag(const std::string& name, int container, const std::string& value = std::string());
  // Appends a child element and returns it (owned by this node).
  CXmlNode* AddChildNode(const std::string& name, int container, const std::string& value = std::string());

  const std::string& GetName() const { return m_name; }
  const std::string& GetValue() const { return m_value; }
  bool IsContainer() const { return m_container; }
  int GetChildCount() const { return static_cast<int>(m_children.size()); }
  const CXmlNode* GetChild(int i) const;

  // The tree as an XML document with a UTF-8 declaration.
  std::string ToText() const;
  // Writes the document to path through a temporary file beside it that is
  // renamed into place (qv::SafeSave: through links, mode kept), so a
  // failed write leaves any old file whole.  A read-only file only with
  // ReadOnlyFile::Replace.  false when it could not be written; *error
  // (optional) says why.
  bool FileSave(const std::string& path, std::string* error = nullptr,
                qv::ReadOnlyFile readOnly = qv::ReadOnlyFile::Refuse) const;

 private:
  std::string m_name;
  std::string m_value;
  bool m_container = false;
  std::vector<std::unique_ptr<CXmlNode>> m_children;
};

namespace qv {

// Writes text to path through qv::SafeSave; false (and the message naming
// the file, with the reason, in *error) when that fails.  The temporary
// file never stays behind.
bool WriteFileReplacing(const std::string& path, const std::string& text, std::string* error,
                        ReadOnlyFile readOnly = ReadOnlyFile::Refuse);

}  // namespace qv
