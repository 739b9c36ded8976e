#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Object.h"

namespace engine {

// What a tween can be tagged with so that it can be killed later without keeping its handle: a
// number, a text, or an engine object (compared by instance id, so a destroyed object's id still
// matches the tweens tagged with it).
class TweenId {
 public:
  TweenId() = default;                                                       // no id
  TweenId(int number) : kind_(Kind::Number), number_(number) {}              // NOLINT: ids convert freely
  TweenId(int64_t number) : kind_(Kind::Number), number_(number) {}          // NOLINT
  TweenId(std::string text) : kind_(Kind::Text), text_(std::move(text)) {}   // NOLINT
  TweenId(std::string_view text) : kind_(Kind::Text), text_(text) {}         // NOLINT
  TweenId(const char* text) : kind_(Kind::Text), text_(text ? text : "") {}  // NOLINT
  TweenId(const Object& object) : kind_(Kind::Object), number_(object.GetInstanceID()) {}  // NOLINT
  TweenId(const Object* object) {                                                          // NOLINT
    if (object) {
      kind_ = Kind::Object;
      number_ = object->GetInstanceID();
    }
  }

  bool IsSet() const { return kind_ != Kind::None; }
  bool operator==(const TweenId& o) const {
    return kind_ == o.kind_ && number_ == o.number_ && text_ == o.text_;
  }
  // Equal ids hash alike, so ids can key hashed containers.
  struct Hash {
    size_t operator()(const TweenId& id) const {
      const size_t text = id.text_.empty() ? 0 : std::hash<std::string>{}(id.text_);
      return std::hash<int64_t>{}(id.number_) ^ (text * 31u) ^ static_cast<size_t>(id.kind_);
    }
  };

 private:
  enum class Kind : uint8_t { None, Number, Text, Object };
  Kind kind_ = Kind::None;
  int64_t number_ = 0;
  std::string text_;
};

}  // namespace engine
