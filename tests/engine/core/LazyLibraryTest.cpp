#include "engine/core/LazyLibrary.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A library that is there binds by name with the header's own type, and keeps answering after a name
// it lacks; a missing library says which package to install and binds nothing.
TEST(LazyLibraryTest, BindsFunctionsByNameAndExplainsWhatIsMissing) {
  engine::LazyLibrary math("libm.so.6", "libc6");
  decltype(&::cos) cosine = nullptr;
  ASSERT_TRUE(math.Bind(cosine, "cos"));
  EXPECT_DOUBLE_EQ(cosine(0.0), 1.0);
  decltype(&::cos) missing = &::cos;
  EXPECT_FALSE(math.Bind(missing, "no_such_function_here"));
  EXPECT_EQ(missing, nullptr);
  EXPECT_NE(math.error().find("no_such_function_here"), std::string::npos);
  EXPECT_TRUE(math.Bind(cosine, "cos"));

  engine::LazyLibrary absent("libwv-no-such-library.so.9", "wv-no-such-package");
  EXPECT_FALSE(absent.Bind(cosine, "cos"));
  EXPECT_EQ(cosine, nullptr);
  EXPECT_NE(absent.error().find("install wv-no-such-package"), std::string::npos) << absent.error();
  EXPECT_FALSE(absent.Bind(cosine, "cos"));  // tried once, remembered
}

}  // namespace
