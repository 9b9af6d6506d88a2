#include "lib/sitemodel/xml_node.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <system_error>

#include <pugixml.hpp>

namespace fs = std::filesystem;

void CXmlNode::SetTag(const std::string& name, int container, const std::string& value) {
  m_name = name;
  m_container = container != 0;
  m_value = value;
}

CXmlNode* CXmlNode::AddChildNode(const std::string& name, int container, const std::string& value) {
  m_children.push_back(std::make_unique<CXmlNode>());
  m_children.back()->SetTag(name, container, value);
  return m_children.back().get();
}

const CXmlNode* CXmlNode::GetChild(int i) const {
  return i >= 0 && i < GetChildCount() ? m_children[static_cast<size_t>(i)].get() : nullptr;
}

namespace {

void Build(const CXmlNode& node, pugi::xml_node parent) {
  pugi::xml_node e = parent.append_child(node.GetName().c_str());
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

bool CXmlNode::FileSave(const std::string& path, std::string* error) const {
  return qv::WriteFileReplacing(path, ToText(), error);
}

namespace qv {

bool WriteFileReplacing(const std::string& path, const std::string& text, std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return false;
  };
  std::error_code ec;
  if (fs::is_directory(fs::path(path), ec)) return fail(path + ": is a folder");
  const fs::path target(path);
  const std::string temp =
      (target.parent_path() / ("." + target.filename().string() + "." + std::to_string(getpid()) + ".tmp"))
          .string();
  std::FILE* f = std::fopen(temp.c_str(), "wb");
  if (!f) return fail(path + ": " + std::strerror(errno));
  const bool written = std::fwrite(text.data(), 1, text.size(), f) == text.size();
  const int flushErr = std::fflush(f) == 0 && fsync(fileno(f)) == 0 ? 0 : errno;
  const bool closed = std::fclose(f) == 0;
  if (!written || flushErr != 0 || !closed) {
    std::remove(temp.c_str());
    return fail(path + ": " + std::strerror(flushErr ? flushErr : EIO));
  }
  if (std::rename(temp.c_str(), path.c_str()) != 0) {
    const int e = errno;
    std::remove(temp.c_str());
    return fail(path + ": " + std::strerror(e));
  }
  return true;
}

}  // namespace qv
