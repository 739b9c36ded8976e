#pragma once
#include <cstddef>
#include <string>
#include <typeinfo>

#include "framework/TypeName.h"
#include "popups/IPopup.h"

// The base of every popup model: holds nothing; models with arguments override Create and read their
// positions with ReadArg (or ReadOptionalArg for a position that may be left out).
class BasePopupModel : public IPopupModel {
 public:
  IPopupModel* Create(const PopupArgs& /*args*/) override { return this; }
  void Dispose() override {}
  bool HasArgumentError() const override { return _argumentError; }

 protected:
  // Reads args[index] as a T. A missing position or another type is logged as an error naming the
  // model and the position, and gives false: the popup then does not open.
  template <class T>
  bool ReadArg(const PopupArgs& args, size_t index, T& out) {
    return Checked(Tamborel::ReadBoxedArg(args, index, out, Name()));
  }
  // The same for a position that may be left out, empty or null; `out` then takes `absent`.
  template <class T>
  bool ReadOptionalArg(const PopupArgs& args, size_t index, T& out, T absent = T()) {
    return Checked(Tamborel::ReadOptionalBoxedArg(args, index, out, Name(), std::move(absent)));
  }
  // Logs that the argument at `index` `what` ("is not a list of items") and refuses the arguments;
  // gives false.
  bool RefuseArg(size_t index, const std::string& what) {
    Tamborel::LogBadBoxedArg(Name(), index, what);
    return Checked(false);
  }

 private:
  std::string Name() const { return Tamborel::ShortTypeName(typeid(*this)); }
  bool Checked(bool read) {
    if (!read) _argumentError = true;
    return read;
  }
  bool _argumentError = false;
};
