#pragma once
#include <cstddef>

namespace engine {

// Asks the cache for every line holding a byte of [p, p + bytes), ahead of a walk over many scattered
// objects that will read them. Nothing is read, so it is harmless on memory freed meanwhile.
inline void PrefetchBytes(const void* p, size_t bytes) {
  if (bytes == 0) return;
  const char* const first = static_cast<const char*>(p);
  for (size_t at = 0; at < bytes; at += 64) __builtin_prefetch(first + at);
  __builtin_prefetch(first + bytes - 1);  // the last line, where the object does not start on one
}

// The same for the whole of `object`'s `T` part.
template <class T>
void PrefetchObject(const T& object) {
  PrefetchBytes(&object, sizeof(T));
}

}  // namespace engine
