#pragma once
#include <any>
#include <string>
#include <typeinfo>

#include "engine/core/Log.h"
#include "framework/TypeName.h"
#include "popups/IPopup.h"

// The base of every popup model: holds nothing; models with arguments override Create.
class BasePopupModel : public IPopupModel {
 public:
  IPopupModel* Create(const PopupArgs& args) override { return this; }
  void Dispose() override {}

 protected:
  // Reads args[index] as a T. A missing position or another type is logged as an error naming the
  // model, and gives false: the popup then does not open.
  template <class T>
  bool ReadArg(const PopupArgs& args, size_t index, T& out) const {
    if (index >= args.size()) {
      LogBadArg(index, "is missing");
      return false;
    }
    if (const T* value = std::any_cast<T>(&args[index])) {
      out = *value;
      return true;
    }
    LogBadArg(index, std::string("is not a ") + Tamborel::ShortTypeName<T>());
    return false;
  }

 private:
  void LogBadArg(size_t index, const std::string& what) const {
    engine::Debug::LogError(Tamborel::ShortTypeName(typeid(*this)) + ": argument " + std::to_string(index) +
                            " " + what);
  }
};
