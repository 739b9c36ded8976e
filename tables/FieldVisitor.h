/*
 * Gives one row traversal two uses, since the visitor receives each field by mutable reference and
 * may either take its value or replace it. Plain values and lists reach the overload for their
 * exact type. Enumerations are copied into int32_t form, handed over together with their member
 * table, and copied back afterwards.
 */
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vector4.h"
#include "framework/EnumTable.h"

namespace Tamborel::Table {

// Visits the stored fields of a row, by name, to read or write a table asset. Generated rows call
// Field for every column; enumerations go through VisitEnum/VisitEnumList so that assets keep member
// names.
class FieldVisitor {
 public:
  virtual ~FieldVisitor() = default;
  // Non-const references allow no conversion, so a field must have exactly one of these types; an
  // int16_t or an enum would not compile here. Overriding one overload in a derived class hides
  // the others by name there, so call through a FieldVisitor reference.
  virtual void Field(std::string_view name, bool& v) = 0;
  virtual void Field(std::string_view name, int32_t& v) = 0;
  virtual void Field(std::string_view name, int64_t& v) = 0;
  virtual void Field(std::string_view name, uint64_t& v) = 0;
  virtual void Field(std::string_view name, float& v) = 0;
  virtual void Field(std::string_view name, double& v) = 0;
  virtual void Field(std::string_view name, std::string& v) = 0;
  virtual void Field(std::string_view name, engine::Vector2& v) = 0;
  virtual void Field(std::string_view name, engine::Vector3& v) = 0;
  virtual void Field(std::string_view name, engine::Vector4& v) = 0;
  virtual void Field(std::string_view name, engine::Color& v) = 0;
  virtual void Field(std::string_view name, std::vector<bool>& v) = 0;
  virtual void Field(std::string_view name, std::vector<int32_t>& v) = 0;
  virtual void Field(std::string_view name, std::vector<int64_t>& v) = 0;
  virtual void Field(std::string_view name, std::vector<uint64_t>& v) = 0;
  virtual void Field(std::string_view name, std::vector<float>& v) = 0;
  virtual void Field(std::string_view name, std::vector<double>& v) = 0;
  virtual void Field(std::string_view name, std::vector<std::string>& v) = 0;
  virtual void Field(std::string_view name, std::vector<engine::Vector2>& v) = 0;
  virtual void Field(std::string_view name, std::vector<engine::Vector3>& v) = 0;
  virtual void Field(std::string_view name, std::vector<engine::Vector4>& v) = 0;
  virtual void Field(std::string_view name, std::vector<engine::Color>& v) = 0;
  virtual void EnumField(std::string_view name, int32_t& v, const EnumTable& table) = 0;
  virtual void EnumListField(std::string_view name, std::vector<int32_t>& v, const EnumTable& table) = 0;
  // Two-dimensional lists have no stored form in this game's tables; they are kept empty.
  template <class T>
  void Field(std::string_view, std::vector<std::vector<T>>&) {}
};

template <CatalogueEnum E>
void VisitEnum(FieldVisitor& v, std::string_view name, E& value) {
  int32_t raw = static_cast<int32_t>(value);
  v.EnumField(name, raw, EnumInfo<E>::Table());
  // Copied back unconditionally: a visitor that only reads raw leaves value as it was, while one
  // that assigns raw changes the row.
  value = static_cast<E>(raw);
}

template <CatalogueEnum E>
void VisitEnumList(FieldVisitor& v, std::string_view name, std::vector<E>& values) {
  // A separate vector is needed because a std::vector<E> cannot be bound as a
  // std::vector<int32_t>.
  std::vector<int32_t> raw;
  raw.reserve(values.size());
  for (E e : values) raw.push_back(static_cast<int32_t>(e));
  v.EnumListField(name, raw, EnumInfo<E>::Table());
  // Rebuilt from raw instead of assigned by index, since the visitor may change the length: three
  // members replaced by two leave two.
  values.clear();
  for (int32_t r : raw) values.push_back(static_cast<E>(r));
}

}  // namespace Tamborel::Table
