#pragma once
// Reading the fields of a verification problem strictly: a missing field,
// a field of the wrong type and a field the runner does not know all stop
// the problem with a message naming the field by its path
// ("newmark.record"), so that a mistyped name never falls back to a
// default and passes unnoticed.  Header-only (the benchmarks share it).

#include <initializer_list>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "lib/base/geometry.h"

namespace qv::verify {

// A fault of the problem file; what() names the field.
struct FieldError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// One object of the file with its path in the file ("" for the top).
class Fields {
 public:
  Fields(const nlohmann::json& j, std::string where) : j_(j), where_(std::move(where)) {
    if (!j_.is_object()) throw FieldError("項目 \"" + Shown() + "\" がオブジェクトではありません");
  }

  std::string Path(const std::string& key) const { return where_.empty() ? key : where_ + "." + key; }
  bool Has(const std::string& key) const { return j_.contains(key) && !j_.at(key).is_null(); }
  const nlohmann::json& Raw(const std::string& key) const {
    if (!j_.contains(key)) throw FieldError("項目 \"" + Path(key) + "\" がありません");
    return j_.at(key);
  }
  Fields Object(const std::string& key) const { return Fields(Raw(key), Path(key)); }

  double Num(const std::string& key) const { return NumOf(Raw(key), Path(key)); }
  double Num(const std::string& key, double fallback) const { return Has(key) ? Num(key) : fallback; }
  int Int(const std::string& key, int fallback) const {
    if (!Has(key)) return fallback;
    const auto& v = Raw(key);
    if (!v.is_number_integer()) throw FieldError("項目 \"" + Path(key) + "\" は整数ではありません");
    return v.get<int>();
  }
  std::string Text(const std::string& key) const {
    const auto& v = Raw(key);
    if (!v.is_string()) throw FieldError("項目 \"" + Path(key) + "\" は文字列ではありません");
    return v.get<std::string>();
  }
  std::string Text(const std::string& key, const std::string& fallback) const {
    return Has(key) ? Text(key) : fallback;
  }
  bool Flag(const std::string& key, bool fallback) const {
    if (!Has(key)) return fallback;
    const auto& v = Raw(key);
    if (!v.is_boolean()) throw FieldError("項目 \"" + Path(key) + "\" は true か false ではありません");
    return v.get<bool>();
  }
  // A text that must be one of `allowed`.
  std::string Choice(const std::string& key, std::initializer_list<const char*> allowed) const {
    const std::string v = Text(key);
    for (const char* a : allowed)
      if (v == a) return v;
    throw FieldError("項目 \"" + Path(key) + "\" の値 \"" + v + "\" は使えません");
  }
  std::vector<double> Numbers(const std::string& key) const {
    std::vector<double> out;
    for (const auto& v : Array(key)) out.push_back(NumOf(v, Path(key)));
    return out;
  }
  // A polyline [[x, y], ...]; empty for null.
  std::vector<Pt> Line(const std::string& key) const {
    std::vector<Pt> pts;
    if (!Has(key)) {
      Raw(key);  // absent altogether: missing
      return pts;
    }
    for (const auto& p : Array(key)) pts.push_back(PointOf(p, Path(key)));
    return pts;
  }
  Pt Point(const std::string& key) const { return PointOf(Raw(key), Path(key)); }
  const nlohmann::json& Array(const std::string& key) const {
    const auto& v = Raw(key);
    if (!v.is_array()) throw FieldError("項目 \"" + Path(key) + "\" は配列ではありません");
    return v;
  }
  // The objects of an array, each with its path ("expect[2]").
  std::vector<Fields> Objects(const std::string& key) const {
    std::vector<Fields> out;
    const auto& a = Array(key);
    for (std::size_t i = 0; i < a.size(); ++i)
      out.emplace_back(a[i], Path(key) + "[" + std::to_string(i) + "]");
    return out;
  }
  // Refuses any field not named.
  void Only(std::initializer_list<const char*> known) const {
    for (auto it = j_.begin(); it != j_.end(); ++it) {
      bool ok = false;
      for (const char* k : known) ok = ok || it.key() == k;
      if (!ok) throw FieldError("不明な項目 \"" + Path(it.key()) + "\"");
    }
  }

  static double NumOf(const nlohmann::json& v, const std::string& path) {
    if (!v.is_number()) throw FieldError("項目 \"" + path + "\" は数値ではありません");
    return v.get<double>();
  }
  static Pt PointOf(const nlohmann::json& p, const std::string& path) {
    if (!p.is_array() || p.size() != 2)
      throw FieldError("項目 \"" + path + "\" の点は [x, y] ではありません");
    return {NumOf(p[0], path), NumOf(p[1], path)};
  }

 private:
  std::string Shown() const { return where_.empty() ? "(最上位)" : where_; }
  const nlohmann::json& j_;
  std::string where_;
};

}  // namespace qv::verify
