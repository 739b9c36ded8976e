#pragma once
#include <cstddef>
#include <string_view>
#include <typeinfo>

#include "framework/TypeName.h"
#include "ui/cells/ICell.h"

// The base of every cell model: holds nothing; models with arguments override Create and read their
// positions with ReadArg.
class BaseCellModel : public ICellModel {
 public:
  ICellModel* Create(const CellArgs& /*args*/) override { return this; }
  void Dispose() override {}

 protected:
  template <class T>
  bool ReadArg(const CellArgs& args, size_t index, T& out) const {
    return Tamborel::ReadBoxedArg(args, index, out, Tamborel::ShortTypeName(typeid(*this)));
  }
};
