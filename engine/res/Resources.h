#pragma once
#include <cstddef>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>

namespace engine {

// What a loader is asked for: a checked, normalised path relative to the resource root, without
// extension.
class ResourceRequest {
 public:
  ResourceRequest(std::filesystem::path root, std::string path)
      : root_(std::move(root)), path_(std::move(path)) {}

  const std::string& Path() const { return path_; }
  const std::filesystem::path& Root() const { return root_; }
  // The first regular file "<root>/<path><extension>" that exists and whose real path (links
  // followed) stays below the root, trying the extensions in order. A file that leads out of the root
  // is skipped, and NotFoundMessage says so.
  std::optional<std::filesystem::path> FindFile(std::initializer_list<std::string_view> extensions) const;
  // The text a loader gives back when FindFile found nothing.
  std::string NotFoundMessage(std::initializer_list<std::string_view> extensions) const;
  // The last file FindFile gave, for reports about a loader that failed without saying where.
  const std::optional<std::filesystem::path>& FoundFile() const { return found_; }

 private:
  std::filesystem::path root_;
  std::string path_;
  mutable std::optional<std::filesystem::path> found_;
  mutable std::string outsideProblem_;
};

// A loader's answer: the asset, or no asset and the one error text that explains why.
template <class T>
struct LoadResult {
  std::shared_ptr<T> asset;
  std::string error;

  static LoadResult Ok(std::shared_ptr<T> value) { return {std::move(value), {}}; }
  static LoadResult Fail(std::string message) { return {nullptr, std::move(message)}; }
};

// Reads a whole file into `contents` in one read; false when it cannot be opened or read.
bool ReadWholeFile(const std::filesystem::path& file, std::string& contents);

// Assets by path below one resource root, one loader per asset kind, cached until UnloadUnusedAssets.
//
// The root is, in this order: SetRoot, the environment variable WV_CONTENT_DIR, "<exe dir>/content"
// when that folder exists, the source tree's content/ (for binaries run from a build tree).
// Loaders are process-wide (modules register theirs once, at start-up); the root setting and the cache
// belong to the current engine.
class Resources {
 public:
  template <class T>
  using Loader = std::function<LoadResult<T>(const ResourceRequest&)>;

  // Sets the resource root of the current engine; an empty path returns to the default resolution.
  static void SetRoot(std::filesystem::path root);
  static std::filesystem::path Root();

  // Makes `loader` the loader of kind T (replacing an earlier one).
  template <class T>
  static void RegisterLoader(Loader<std::remove_cv_t<T>> loader) {
    using Kind = std::remove_cv_t<T>;
    RegisterErased(typeid(Kind), [loader = std::move(loader)](const ResourceRequest& request) {
      LoadResult<Kind> result = loader(request);
      return ErasedResult{std::move(result.asset), std::move(result.error)};
    });
  }
  template <class T>
  static bool HasLoader() {
    return HasErased(typeid(std::remove_cv_t<T>));
  }

  // The asset of kind T at `path`, from the cache or its loader; null after one error message when the
  // path is refused, no loader handles T, or the loader fails (by its answer or by throwing).
  template <class T>
  static std::shared_ptr<T> Load(std::string_view path) {
    using Kind = std::remove_cv_t<T>;
    return std::static_pointer_cast<Kind>(LoadErased(typeid(Kind), path));
  }

  // Drops every cached asset that nobody else holds; returns how many were dropped.
  static size_t UnloadUnusedAssets();

 private:
  struct ErasedResult {
    std::shared_ptr<void> asset;
    std::string error;
  };
  using ErasedLoader = std::function<ErasedResult(const ResourceRequest&)>;

  struct LoaderTable;
  static LoaderTable& Loaders();
  static void RegisterErased(std::type_index kind, ErasedLoader loader);
  static bool HasErased(std::type_index kind);
  static std::shared_ptr<void> LoadErased(std::type_index kind, std::string_view path);
};

}  // namespace engine
