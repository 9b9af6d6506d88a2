/*
 * Holds a tree of named elements in memory, turns it into XML text through pugixml and saves that
 * text to a file. Callers build the tree from the root with SetTag and AddChildNode; FileSave then
 * renders it with ToText and passes it to WriteFileReplacing, which turns a file exception into a
 * false result.
 */
#include "lib/sitemodel/xml_node.h"

#include <cstdint>
#include <sstream>
#include <vector>

#include <pugixml.hpp>

void CXmlNode::SetTag(const std::string& name, int container, const std::string& value) {
  m_name = name;
  m_container = container != 0;
  m_value = value;
}

CXmlNode* CXmlNode::AddChildNode(const std::string& name, int container, const std::string& value) {
  m_children.push_back(std::make_unique<CXmlNode>());
  m_children.back()->SetTag(name, container, value);
  // The nodes are held by unique_ptr, so this pointer stays valid when later children make the
  // vector grow.
  return m_children.back().get();
}

const CXmlNode* CXmlNode::GetChild(int i) const {
  return i >= 0 && i < GetChildCount() ? m_children[static_cast<size_t>(i)].get() : nullptr;
}

namespace {

void Build(const CXmlNode& node, pugi::xml_node parent) {
  pugi::xml_node e = parent.append_child(node.GetName().c_str());
  // A leaf ends the recursion, so children added to a node not marked as a container are not
  // written.
  if (!node.IsContainer()) {
    e.text().set(node.GetValue().c_str());
    return;
  }
  for (int i = 0; i < node.GetChildCount(); ++i) Build(*node.GetChild(i), e);
}

}  // namespace

std::string CXmlNode::ToText() const {
  pugi::xml_document doc;
  pugi::xml_node decl = doc.append_child(pugi::node_declaration);
  decl.append_attribute("version") = "1.0";
  decl.append_attribute("encoding") = "UTF-8";
  Build(*this, doc);
  std::ostringstream out;
  doc.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
  return out.str();
}

bool CXmlNode::FileSave(const std::string& path, std::string* error, qv::ReadOnlyFile readOnly) const {
  return qv::WriteFileReplacing(path, ToText(), error, readOnly);
}

namespace qv {

bool WriteFileReplacing(const std::string& path, const std::string& text, std::string* error,
                        ReadOnlyFile readOnly) {
  try {
    SafeSaveFile(path, text, readOnly);
    return true;
  } catch (const FileError& e) {
    // Only FileError becomes a false result; other exceptions, such as running out of memory,
    // reach the caller.
    if (error) *error = e.what();
    return false;
  }
}

}  // namespace qv
