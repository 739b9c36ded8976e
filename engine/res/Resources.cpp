#include "engine/res/Resources.h"

#include <unistd.h>

#include <cstdlib>
#include <exception>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <system_error>
#include <unordered_map>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/res/JsonAsset.h"
#include "engine/res/ResourcePath.h"
#include "engine/res/TextAsset.h"

#ifndef WV_SOURCE_CONTENT_DIR
#define WV_SOURCE_CONTENT_DIR "content"
#endif

namespace engine {
namespace {

namespace fs = std::filesystem;

// Per engine: the root setting and the cache. Cache keys are (kind, path); the path has no extension,
// so one file may be cached once per kind that reads it (as text and as a JSON document, say).
class ResourceState : public EngineService {
 public:
  fs::path rootSetting;
  std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> cache;
};

ResourceState& State() {
  return Engine::Current().GetService<ResourceState>();
}

LoadResult<TextAsset> LoadTextAsset(const ResourceRequest& request) {
  const auto kExtensions = {std::string_view(".txt"), std::string_view(".json")};
  const std::optional<fs::path> file = request.FindFile(kExtensions);
  if (!file) return LoadResult<TextAsset>::Fail(request.NotFoundMessage(kExtensions));
  std::string contents;
  if (!ReadWholeFile(*file, contents)) return LoadResult<TextAsset>::Fail("cannot read " + file->string());
  return LoadResult<TextAsset>::Ok(std::make_shared<TextAsset>(std::move(contents)));
}

LoadResult<JsonAsset> LoadJsonAsset(const ResourceRequest& request) {
  const auto kExtensions = {std::string_view(".json")};
  const std::optional<fs::path> file = request.FindFile(kExtensions);
  if (!file) return LoadResult<JsonAsset>::Fail(request.NotFoundMessage(kExtensions));
  std::string contents;
  if (!ReadWholeFile(*file, contents)) return LoadResult<JsonAsset>::Fail("cannot read " + file->string());
  std::string error;
  std::optional<nlohmann::ordered_json> document = ParseJsonText(contents, *file, error);
  if (!document) return LoadResult<JsonAsset>::Fail(std::move(error));
  return LoadResult<JsonAsset>::Ok(std::make_shared<JsonAsset>(std::move(*document), *file));
}

fs::path ExecutableFolder() {
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::path() : exe.parent_path();
}

fs::path DefaultRoot() {
  if (const char* env = std::getenv("WV_CONTENT_DIR"); env && *env) return fs::path(env);
  const fs::path exeFolder = ExecutableFolder();
  if (!exeFolder.empty()) {
    std::error_code ec;
    const fs::path installed = exeFolder / "content";
    if (fs::is_directory(installed, ec)) return installed;
  }
  return fs::path(WV_SOURCE_CONTENT_DIR);
}

std::string Printable(std::string_view path) {
  std::string out;
  for (const char c : path) {
    if (c == '\0') {
      out += "\\0";
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace

std::optional<fs::path> ResourceRequest::FindFile(std::initializer_list<std::string_view> extensions) const {
  for (const std::string_view extension : extensions) {
    fs::path candidate = root_ / (path_ + std::string(extension));
    std::error_code ec;
    if (!fs::is_regular_file(candidate, ec)) continue;
    // The path itself cannot leave the root, but a link inside it can.
    if (std::string problem; !RealPathBelow(root_, candidate, problem)) {
      outsideProblem_ = std::move(problem);
      continue;
    }
    found_ = candidate;
    return candidate;
  }
  return std::nullopt;
}

std::string ResourceRequest::NotFoundMessage(std::initializer_list<std::string_view> extensions) const {
  std::string tried;
  for (const std::string_view extension : extensions) {
    if (!tried.empty()) tried += ", ";
    tried += std::string(extension);
  }
  std::string message = "no asset \"" + path_ + "\" below " + root_.string() + " (tried " + tried + ")";
  if (!outsideProblem_.empty()) message += "; refused " + outsideProblem_;
  return message;
}

namespace {

// Finds where a document that the parser refused went wrong, for errors that carry no place (a number
// too large for a double is refused as out of range, not as a syntax error). Every event is accepted;
// only the first error's place is kept.
class ErrorLocator : public nlohmann::json_sax<nlohmann::ordered_json> {
 public:
  size_t offset = 0;
  bool null() override { return true; }
  bool boolean(bool) override { return true; }
  bool number_integer(number_integer_t) override { return true; }
  bool number_unsigned(number_unsigned_t) override { return true; }
  bool number_float(number_float_t, const string_t&) override { return true; }
  bool string(string_t&) override { return true; }
  bool binary(binary_t&) override { return true; }
  bool start_object(std::size_t) override { return true; }
  bool key(string_t&) override { return true; }
  bool end_object() override { return true; }
  bool start_array(std::size_t) override { return true; }
  bool end_array() override { return true; }
  bool parse_error(std::size_t position, const std::string& lastToken,
                   const nlohmann::detail::exception&) override {
    // `position` is one past the token that was refused: point at the token's start.
    offset = position >= lastToken.size() ? position - lastToken.size() : 0;
    return false;
  }
};

}  // namespace

std::optional<nlohmann::ordered_json> ParseJsonText(std::string_view text, const fs::path& file,
                                                    std::string& error) {
  size_t offset = 0;
  std::string what;
  try {
    return nlohmann::ordered_json::parse(text.begin(), text.end());
  } catch (const nlohmann::json::parse_error& e) {
    // e.byte counts from 1 and points at the character that broke the parse (or one past the end).
    offset = e.byte == 0 ? 0 : std::min<size_t>(e.byte - 1, text.size());
    what = e.what();
  } catch (const nlohmann::json::exception& e) {
    ErrorLocator locator;
    nlohmann::ordered_json::sax_parse(text.begin(), text.end(), &locator);
    offset = std::min(locator.offset, text.size());
    what = e.what();
  }
  size_t line = 1;
  size_t column = 1;
  for (size_t i = 0; i < offset; ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  std::ostringstream message;
  message << "bad JSON in " << file.string() << " at line " << line << ", column " << column << " (byte "
          << offset << "): " << what;
  error = message.str();
  return std::nullopt;
}

namespace {

// Templates live in the engine's template registry, not in files: the path is the registered name.
// The asset is a copy of the registration, so re-registering a name shows after UnloadUnusedAssets.
LoadResult<GameObjectTemplate> LoadTemplate(const ResourceRequest& request) {
  const GameObjectTemplate* found = Templates::Find(request.Path());
  if (!found)
    return LoadResult<GameObjectTemplate>::Fail("no template \"" + request.Path() + "\" is registered");
  return LoadResult<GameObjectTemplate>::Ok(std::make_shared<GameObjectTemplate>(*found));
}

}  // namespace

// Process-wide, filled with this module's own kinds on first use (so there is no static-initialisation
// order to get wrong and no registration lost because the linker dropped an unreferenced object file).
struct Resources::LoaderTable {
  std::unordered_map<std::type_index, ErasedLoader> byKind;
};

Resources::LoaderTable& Resources::Loaders() {
  static LoaderTable* table = [] {
    auto* t = new LoaderTable();  // never destroyed: loaders may be asked for during static shutdown
    t->byKind.emplace(typeid(TextAsset), [](const ResourceRequest& request) {
      LoadResult<TextAsset> r = LoadTextAsset(request);
      return ErasedResult{std::move(r.asset), std::move(r.error)};
    });
    t->byKind.emplace(typeid(GameObjectTemplate), [](const ResourceRequest& request) {
      LoadResult<GameObjectTemplate> r = LoadTemplate(request);
      return ErasedResult{std::move(r.asset), std::move(r.error)};
    });
    t->byKind.emplace(typeid(JsonAsset), [](const ResourceRequest& request) {
      LoadResult<JsonAsset> r = LoadJsonAsset(request);
      return ErasedResult{std::move(r.asset), std::move(r.error)};
    });
    return t;
  }();
  return *table;
}

void Resources::RegisterErased(std::type_index kind, ErasedLoader loader) {
  Loaders().byKind.insert_or_assign(kind, std::move(loader));
}

bool Resources::HasErased(std::type_index kind) {
  return Loaders().byKind.contains(kind);
}

void Resources::SetRoot(fs::path root) {
  State().rootSetting = std::move(root);
}

fs::path Resources::Root() {
  const ResourceState& state = State();
  return state.rootSetting.empty() ? DefaultRoot() : state.rootSetting;
}

std::shared_ptr<void> Resources::LoadErased(std::type_index kind, std::string_view path) {
  NormalisedResourcePath normal = NormaliseResourcePath(path);
  if (!normal.ok()) {
    Debug::LogError("Resources: refused path \"" + Printable(path) + "\": " + normal.problem);
    return nullptr;
  }
  ResourceState& state = State();
  std::pair<std::type_index, std::string> key{kind, std::move(normal.path)};
  if (const auto cached = state.cache.find(key); cached != state.cache.end()) return cached->second;

  const auto loader = Loaders().byKind.find(kind);
  if (loader == Loaders().byKind.end()) {
    Debug::LogError("Resources: no loader for the kind of \"" + key.second + "\" (" + kind.name() + ")");
    return nullptr;
  }
  // Copy: a loader may register loaders or load other assets while it runs.
  const ErasedLoader load = loader->second;
  const ResourceRequest request(Root(), key.second);
  ErasedResult result;
  try {
    result = load(request);
  } catch (const std::exception& e) {
    // A loader that throws on bad data must not take the game down with it: the asset is missing, as
    // for any other failed load, and the report says which file.
    const std::string where = request.FoundFile() ? request.FoundFile()->string()
                                                  : "\"" + key.second + "\" below " + request.Root().string();
    Debug::LogError("Resources: loading " + where + " failed: " + e.what());
    return nullptr;
  }
  if (!result.asset) {
    Debug::LogError("Resources: " +
                    (result.error.empty() ? "cannot load \"" + key.second + "\"" : result.error));
    return nullptr;
  }
  state.cache.insert_or_assign(std::move(key), result.asset);
  return result.asset;
}

size_t Resources::UnloadUnusedAssets() {
  ResourceState& state = State();
  size_t dropped = 0;
  // Repeat: dropping an asset may release the last hold on another one (an atlas held by its sprites).
  for (bool again = true; again;) {
    again = false;
    for (auto it = state.cache.begin(); it != state.cache.end();) {
      if (it->second.use_count() == 1) {
        it = state.cache.erase(it);
        ++dropped;
        again = true;
      } else {
        ++it;
      }
    }
  }
  return dropped;
}

bool ReadWholeFile(const std::filesystem::path& file, std::string& contents) {
  std::ifstream in(file, std::ios::binary | std::ios::ate);
  if (!in) return false;
  const std::streamoff size = in.tellg();
  if (size < 0) {
    // Not a file with a size (a pipe, say): read it as a stream.
    in.clear();
    in.seekg(0);
    contents.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
  }
  // The start-up reads every table and skeleton: one read of the whole size, not a character at a time.
  contents.resize(static_cast<size_t>(size));
  in.seekg(0);
  in.read(contents.data(), size);
  // A file that shrank meanwhile is what it now holds.
  contents.resize(static_cast<size_t>(in.gcount()));
  return !in.bad();
}

}  // namespace engine
