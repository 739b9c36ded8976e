/*
 * Loads a workbook, a CSV file or a folder of CSV files completely when the helper is constructed,
 * and afterwards answers lookups from memory. An .xlsx goes from file bytes to an in-memory zip
 * package, then through the relationship parts to the workbook, the shared strings and each
 * worksheet's XML; CSV text goes through ParseCsv. Both roads end in CellCollector, which places
 * the texts and cuts out the used block, so later code cannot tell the sources apart. Sizes are
 * checked along the way against one WorkbookLimits, and breaking them raises WorkbookError.
 */
#include "tools/DBExcelDataHelper.h"

#include "framework/TextCompare.h"

#include <zip.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <map>
#include <memory>
#include <pugixml.hpp>
#include <sstream>
#include <system_error>

#include "tools/Csv.h"

namespace Tamborel::Tools {
namespace fs = std::filesystem;

namespace {

constexpr int kMaxRows = 1'048'576;
constexpr int kMaxColumns = 16'384;

bool EndsWith(std::string_view s, std::string_view end) {
  return s.size() >= end.size() && s.substr(s.size() - end.size()) == end;
}

// Collects cells by position and turns them into the used block.
class CellCollector {
 public:
  // `copiedBytes` counts the cell texts of the whole workbook: one shared string may be named by many
  // cells, and each names a copy.
  CellCollector(const WorkbookLimits& limits, std::string where, uint64_t& copiedBytes)
      : limits_(limits), where_(std::move(where)), copied_(copiedBytes) {}
  // Counts `bytes` more cell text against the workbook's budget, before they are copied.
  void Charge(size_t bytes) {
    copied_ += bytes;
    if (copied_ > limits_.maxTotalBytes)
      throw WorkbookError(where_ + ": the cell texts come to more than " +
                          std::to_string(limits_.maxTotalBytes) + " bytes");
  }
  void Set(int row, int column, std::string text) {
    if (row < 0 || row >= kMaxRows || column < 0 || column >= kMaxColumns)
      throw WorkbookError(where_ + ": a cell lies outside the sheet");
    // Empty texts are dropped before the block grows, so trailing empty cells do not widen it.
    // They also do not erase: an empty text for a position already filled leaves the earlier one
    // in place.
    if (text.empty()) return;
    // Every later step (the import, the table assets' JSON) needs UTF-8; the CSV reader checks its
    // whole text, a workbook's XML may still carry other bytes.
    if (!IsValidUtf8(text))
      throw WorkbookError(where_ + ": the cell " + CellAddress{row + 1, column}.ToString() + " is not UTF-8");
    // The block is measured before the text is stored, because Take allocates every position in
    // it. A single text in the last cell of the sheet would otherwise ask for 1,048,576 x 16,384,
    // about 17 billion strings; the product is taken in 64 bits since it does not fit an int.
    rows_ = std::max(rows_, row + 1);
    columns_ = std::max(columns_, column + 1);
    if (static_cast<uint64_t>(rows_) * static_cast<uint64_t>(columns_) > limits_.maxCells)
      throw WorkbookError(where_ + ": the used block of the sheet has more than " +
                          std::to_string(limits_.maxCells) + " cells");
    cells_[{row, column}] = std::move(text);
  }
  // Spreads the sparse map over a dense row-major block in which unnamed positions stay empty.
  // With 5 columns, the cell at row 2, column 3 lands at index 2 * 5 + 3 = 13. The texts are moved
  // out, so a collector can be taken only once.
  SheetCells Take() {
    SheetCells out;
    out.rows = rows_;
    out.columns = columns_;
    out.texts.resize(static_cast<size_t>(rows_) * static_cast<size_t>(columns_));
    for (auto& [at, text] : cells_) {
      out.texts[static_cast<size_t>(at.first) * static_cast<size_t>(columns_) +
                static_cast<size_t>(at.second)] = std::move(text);
    }
    return out;
  }

 private:
  const WorkbookLimits& limits_;
  std::string where_;
  uint64_t& copied_;
  int rows_ = 0, columns_ = 0;
  std::map<std::pair<int, int>, std::string> cells_;
};

// The size is compared with the cap before the buffer is allocated. Exactly that many bytes must
// then arrive, so a file that shrinks in between is an error rather than a text padded with zero
// bytes.
std::string ReadFileBytes(const fs::path& file, uint64_t maxBytes) {
  std::error_code ec;
  const auto size = fs::file_size(file, ec);
  if (ec) throw WorkbookError("cannot read " + file.string() + ": " + ec.message());
  if (size > maxBytes)
    throw WorkbookError(file.string() + " is larger than " + std::to_string(maxBytes) + " bytes");
  std::ifstream in(file, std::ios::binary);
  if (!in) throw WorkbookError("cannot open " + file.string());
  std::string bytes(static_cast<size_t>(size), '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(size));
  if (static_cast<uint64_t>(in.gcount()) != size) throw WorkbookError("cannot read " + file.string());
  return bytes;
}

// --- the zip package, in memory ---

class Package {
 public:
  // Opens the archive straight from bytes_. The 0 passed to libzip leaves the buffer with this
  // object, so bytes_ must not change while archive_ is open.
  Package(std::string bytes, const WorkbookLimits& limits, std::string name)
      : bytes_(std::move(bytes)), limits_(limits), name_(std::move(name)) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(bytes_.data(), bytes_.size(), 0, &error);
    if (!source) Fail("cannot read the archive", &error);
    // On success the archive owns the source and releases it with itself; on failure the source is
    // still ours and must be freed here.
    archive_ = zip_open_from_source(source, ZIP_RDONLY, &error);
    if (!archive_) {
      zip_source_free(source);
      Fail("not a workbook archive", &error);
    }
    const zip_int64_t entries = zip_get_num_entries(archive_, 0);
    if (entries < 0 || static_cast<uint64_t>(entries) > limits_.maxEntries) {
      // The destructor does not run for a constructor that throws.
      zip_discard(archive_);
      archive_ = nullptr;
      throw WorkbookError(name_ + ": the archive has more than " + std::to_string(limits_.maxEntries) +
                          " entries");
    }
  }
  ~Package() {
    if (archive_) zip_discard(archive_);
  }
  Package(const Package&) = delete;
  Package& operator=(const Package&) = delete;

  // The part's bytes, or none when the archive has no such part.
  std::optional<std::string> Read(const std::string& part) {
    // Nothing is cached: each call inflates the part again and adds to total_, so reading a part
    // twice counts twice.
    const zip_int64_t index = zip_name_locate(archive_, part.c_str(), 0);
    if (index < 0) return std::nullopt;
    zip_file_t* file = zip_fopen_index(archive_, static_cast<zip_uint64_t>(index), 0);
    if (!file) throw WorkbookError(name_ + ": cannot open the part " + part + ": " + zip_strerror(archive_));
    std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> closer(file, zip_fclose);
    std::string out;
    char chunk[16384];
    for (;;) {
      const zip_int64_t n = zip_fread(file, chunk, sizeof chunk);
      if (n < 0)
        throw WorkbookError(name_ + ": cannot read the part " + part + ": " + zip_file_strerror(file));
      if (n == 0) break;
      out.append(chunk, static_cast<size_t>(n));
      total_ += static_cast<uint64_t>(n);
      // The inflated size is counted as it is read: the sizes the archive states can lie.
      if (out.size() > limits_.maxPartBytes)
        throw WorkbookError(name_ + ": the part " + part + " inflates past " +
                            std::to_string(limits_.maxPartBytes) + " bytes");
      if (total_ > limits_.maxTotalBytes)
        throw WorkbookError(name_ + ": the workbook inflates past " + std::to_string(limits_.maxTotalBytes) +
                            " bytes");
    }
    return out;
  }

 private:
  [[noreturn]] void Fail(const std::string& what, zip_error_t* error) {
    const std::string message = name_ + ": " + what + ": " + zip_error_strerror(error);
    zip_error_fini(error);
    throw WorkbookError(message);
  }
  std::string bytes_;  // the archive reads from this buffer until it is discarded
  const WorkbookLimits& limits_;
  std::string name_;
  zip_t* archive_ = nullptr;
  uint64_t total_ = 0;
};

// Element names compared without their namespace prefix ("x:row" is a row).
std::string_view LocalName(const pugi::xml_node& node) {
  const std::string_view name = node.name();
  const size_t colon = name.find(':');
  return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

// Yields an empty node when no child matches. pugixml lets an empty node be walked and queried
// like any other, so callers can chain lookups and simply find nothing.
pugi::xml_node Child(const pugi::xml_node& node, std::string_view name) {
  for (pugi::xml_node c : node.children()) {
    if (c.type() == pugi::node_element && LocalName(c) == name) return c;
  }
  return {};
}

// An exact name wins over a prefixed one, whatever their order. Asked for "id", a sheet element
// with sheetId and r:id gives the value of r:id. The view points into the document's memory and
// dies with it; a missing attribute reads as empty.
std::string_view Attribute(const pugi::xml_node& node, std::string_view name) {
  for (pugi::xml_attribute a : node.attributes()) {
    std::string_view n = a.name();
    if (n == name) return a.value();
  }
  for (pugi::xml_attribute a : node.attributes()) {
    std::string_view n = a.name();
    const size_t colon = n.find(':');
    if (colon != std::string_view::npos && n.substr(colon + 1) == name) return a.value();
  }
  return {};
}

// Without parse_ws_pcdata pugixml drops texts made of blanks only, and a cell or text run holding
// just a space would lose it.
pugi::xml_document ParseXml(const std::string& text, const std::string& where) {
  pugi::xml_document doc;
  const pugi::xml_parse_result parsed =
      doc.load_buffer(text.data(), text.size(), pugi::parse_default | pugi::parse_ws_pcdata);
  if (!parsed)
    throw WorkbookError(where + ": " + parsed.description() + " at offset " + std::to_string(parsed.offset));
  return doc;
}

// A rich or plain text item (<si>, <is>): its <t> texts and those of its runs, without phonetic runs.
std::string RichText(const pugi::xml_node& node) {
  std::string out;
  for (pugi::xml_node c : node.children()) {
    if (c.type() != pugi::node_element) continue;
    if (LocalName(c) == "t") {
      out += c.text().get();
    } else if (LocalName(c) == "r") {
      if (pugi::xml_node t = Child(c, "t")) out += t.text().get();
    }
  }
  return out;
}

// A part name relative to the part `from` resolved inside the package.
std::string ResolvePart(std::string_view from, std::string_view target) {
  // Starts from the folder of `from` unless the target is absolute. From "xl/workbook.xml",
  // "worksheets/sheet1.xml" becomes "xl/worksheets/sheet1.xml" and "../media/a.png" becomes
  // "media/a.png"; "/xl/a.xml" becomes "xl/a.xml", because names in the package carry no leading
  // slash. A ".." above the root is ignored.
  std::vector<std::string> parts;
  if (!target.starts_with('/')) {
    std::string_view dir = from.substr(0, from.rfind('/') == std::string_view::npos ? 0 : from.rfind('/'));
    size_t start = 0;
    while (start < dir.size()) {
      const size_t slash = std::min(dir.find('/', start), dir.size());
      if (slash > start) parts.emplace_back(dir.substr(start, slash - start));
      start = slash + 1;
    }
  }
  size_t start = 0;
  while (start <= target.size()) {
    const size_t slash = std::min(target.find('/', start), target.size());
    const std::string_view piece = target.substr(start, slash - start);
    if (piece == "..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!piece.empty() && piece != ".") {
      parts.emplace_back(piece);
    }
    start = slash + 1;
  }
  std::string out;
  for (const auto& p : parts) {
    if (!out.empty()) out += '/';
    out += p;
  }
  return out;
}

// Names the part that holds another part's relationships: "xl/workbook.xml" gives
// "xl/_rels/workbook.xml.rels".
std::string RelsOf(std::string_view part) {
  const size_t slash = part.rfind('/');
  const std::string dir(slash == std::string_view::npos ? std::string_view{} : part.substr(0, slash + 1));
  const std::string file(slash == std::string_view::npos ? part : part.substr(slash + 1));
  return dir + "_rels/" + file + ".rels";
}

struct Relationship {
  std::string id, type, target;
};

// A missing relationships part gives an empty list and not an error. The strings are copied
// because doc, which the attribute views point into, ends with this function.
std::vector<Relationship> ReadRels(Package& package, const std::string& relsPart, const std::string& name) {
  std::vector<Relationship> rels;
  const auto text = package.Read(relsPart);
  if (!text) return rels;
  const pugi::xml_document doc = ParseXml(*text, name + ": " + relsPart);
  for (pugi::xml_node r : doc.document_element().children()) {
    if (LocalName(r) != "Relationship") continue;
    rels.push_back({std::string(Attribute(r, "Id")), std::string(Attribute(r, "Type")),
                    std::string(Attribute(r, "Target"))});
  }
  return rels;
}

// "BC12" → (row 11, column 54); false when the text is no cell reference.
bool ParseCellRef(std::string_view ref, int& row, int& column) {
  size_t i = 0;
  int col = 0;
  while (i < ref.size() && std::isalpha(static_cast<unsigned char>(ref[i]))) {
    // Letters are digits in base 26 that run from 1 to 26, with no zero: B is 2, C is 3, so BC is
    // 2 * 26 + 3 = 55, or column 54 from 0. The bound is tested after each letter, which keeps a
    // long run of letters from overflowing col.
    col = col * 26 + (std::toupper(static_cast<unsigned char>(ref[i])) - 'A' + 1);
    if (col > kMaxColumns) return false;
    ++i;
  }
  if (i == 0 || i == ref.size()) return false;
  int r = 0;
  const auto [ptr, ec] = std::from_chars(ref.data() + i, ref.data() + ref.size(), r);
  if (ec != std::errc() || ptr != ref.data() + ref.size() || r < 1 || r > kMaxRows) return false;
  row = r - 1;
  column = col - 1;
  return true;
}

// A stored number as the "General" format shows it: integers without a point, others with up to 15
// significant digits (so 0.1 + 0.2 shows 0.3).
std::string DisplayNumber(std::string_view stored) {
  // Text that is not a finite number comes back trimmed but otherwise as stored. Cell styles are
  // not consulted, so a date held as a number shows as that number.
  stored = TrimSpaces(stored);
  double value = 0;
  const auto [ptr, ec] = std::from_chars(stored.data(), stored.data() + stored.size(), value);
  if (ec != std::errc() || ptr != stored.data() + stored.size() || !std::isfinite(value))
    return std::string(stored);
  // Whole values below 1e15 lie far inside int64_t, so the cast is exact: "42.0" gives "42". From
  // 1e15 on the general form takes over, and 1e15 itself gives "1E+15".
  if (value == std::floor(value) && std::fabs(value) < 1e15) {
    return std::to_string(static_cast<int64_t>(value));
  }
  char buf[64];
  const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 15);
  std::string out(buf, res.ptr);
  for (char& c : out) {
    if (c == 'e') c = 'E';
  }
  return out;
}

// Walks rows and cells in document order and tracks the position, since both may leave out their
// reference. For a formula cell the stored result in <v> is read; the formula itself is not.
SheetCells ReadWorksheet(const std::string& xml, const std::vector<std::string>& shared,
                         const WorkbookLimits& limits, const std::string& where, uint64_t& copiedBytes) {
  const pugi::xml_document doc = ParseXml(xml, where);
  const pugi::xml_node data = Child(doc.document_element(), "sheetData");
  CellCollector cells(limits, where, copiedBytes);
  int row = -1;
  for (pugi::xml_node r : data.children()) {
    if (r.type() != pugi::node_element || LocalName(r) != "row") continue;
    const std::string_view rowRef = Attribute(r, "r");
    if (rowRef.empty()) {
      ++row;
    } else {
      int parsed = 0;
      const auto [ptr, ec] = std::from_chars(rowRef.data(), rowRef.data() + rowRef.size(), parsed);
      if (ec != std::errc() || ptr != rowRef.data() + rowRef.size() || parsed < 1 || parsed > kMaxRows)
        throw WorkbookError(where + ": bad row number \"" + std::string(rowRef) + "\"");
      row = parsed - 1;
    }
    int column = -1;
    for (pugi::xml_node c : r.children()) {
      if (c.type() != pugi::node_element || LocalName(c) != "c") continue;
      const std::string_view ref = Attribute(c, "r");
      // A cell without a reference stands one column right of the previous cell: after C4 comes
      // D4.
      if (ref.empty()) {
        ++column;
      } else {
        int refRow = 0;
        if (!ParseCellRef(ref, refRow, column))
          throw WorkbookError(where + ": bad cell reference \"" + std::string(ref) + "\"");
        // The cell's own reference overrides the row element's number, and later rows without a
        // number count on from it.
        row = refRow;
      }
      const std::string_view type = Attribute(c, "t");
      const pugi::xml_node v = Child(c, "v");
      const std::string_view value = v ? std::string_view(v.text().get()) : std::string_view{};
      std::string text;
      // For type s the value is an index into the shared strings. from_chars into a size_t accepts
      // no minus sign, so the one upper test bounds it on both sides.
      if (type == "s") {
        size_t index = 0;
        const std::string_view trimmed = TrimSpaces(value);
        const auto [ptr, ec] = std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(), index);
        if (ec != std::errc() || ptr != trimmed.data() + trimmed.size() || index >= shared.size())
          throw WorkbookError(where + ": the cell " + std::string(ref) +
                              " names a shared string that does not exist");
        // A long shared string costs a few bytes of XML each time a cell names it but a full copy
        // here, so the budget is checked before the copy.
        cells.Charge(shared[index].size());
        text = shared[index];
      } else if (type == "inlineStr") {
        text = RichText(Child(c, "is"));
      } else if (type == "b") {
        text = TrimSpaces(value) == "1" ? "TRUE" : (value.empty() ? "" : "FALSE");
      } else if (type == "str" || type == "e" || type == "d") {
        text = std::string(value);
      } else {
        text = value.empty() ? std::string() : DisplayNumber(value);
      }
      if (type != "s") cells.Charge(text.size());
      cells.Set(row, column, std::move(text));
    }
  }
  return cells.Take();
}

// Follows the package's own links: the root relationships name the workbook part, the workbook's
// relationships name the shared strings and the sheets. The result keeps the order of the
// workbook's sheet list.
std::vector<std::pair<std::string, SheetCells>> ReadXlsx(const fs::path& file, const WorkbookLimits& limits) {
  const std::string name = file.string();
  Package package(ReadFileBytes(file, limits.maxFileBytes), limits, name);

  std::string workbookPart = "xl/workbook.xml";
  for (const Relationship& r : ReadRels(package, "_rels/.rels", name)) {
    // Matching just the end of the type accepts both the transitional and the strict OOXML forms,
    // which differ before it.
    if (EndsWith(r.type, "/officeDocument")) workbookPart = ResolvePart("", r.target);
  }
  const auto workbookXml = package.Read(workbookPart);
  if (!workbookXml) throw WorkbookError(name + ": the workbook part " + workbookPart + " is missing");
  const std::vector<Relationship> rels = ReadRels(package, RelsOf(workbookPart), name);

  // Shared strings must be loaded before any sheet, as cells refer to them by index. An empty item
  // is stored too, or each later index would be off by one.
  std::vector<std::string> shared;
  for (const Relationship& r : rels) {
    if (!EndsWith(r.type, "/sharedStrings")) continue;
    const std::string part = ResolvePart(workbookPart, r.target);
    const auto text = package.Read(part);
    if (!text) throw WorkbookError(name + ": the shared strings part " + part + " is missing");
    const pugi::xml_document doc = ParseXml(*text, name + ": " + part);
    for (pugi::xml_node si : doc.document_element().children()) {
      if (si.type() == pugi::node_element && LocalName(si) == "si") shared.push_back(RichText(si));
    }
  }

  std::vector<std::pair<std::string, SheetCells>> sheets;
  uint64_t copiedBytes = 0;
  const pugi::xml_document workbook = ParseXml(*workbookXml, name + ": " + workbookPart);
  for (pugi::xml_node s : Child(workbook.document_element(), "sheets").children()) {
    if (s.type() != pugi::node_element || LocalName(s) != "sheet") continue;
    const std::string sheetName(Attribute(s, "name"));
    if (!IsValidUtf8(sheetName)) throw WorkbookError(name + ": a sheet name is not UTF-8");
    const std::string_view id = Attribute(s, "id");
    const auto rel =
        std::find_if(rels.begin(), rels.end(), [&](const Relationship& r) { return r.id == id; });
    // Chart sheets and other non-worksheets have no cells to read.
    if (rel == rels.end() || !EndsWith(rel->type, "/worksheet")) continue;
    const std::string part = ResolvePart(workbookPart, rel->target);
    const auto xml = package.Read(part);
    if (!xml) throw WorkbookError(name + ": the sheet \"" + sheetName + "\" (" + part + ") is missing");
    sheets.emplace_back(
        sheetName, ReadWorksheet(*xml, shared, limits, name + ": sheet \"" + sheetName + "\"", copiedBytes));
  }
  return sheets;
}

bool IsCsv(const fs::path& p) {
  return EqualsIgnoreCase(p.extension().string(), ".csv");
}

}  // namespace

// Reverses the letter reading in ParseCellRef; subtracting 1 at each step allows for the missing
// zero digit. Column 54 starts with c = 55, giving C, then c = 2, giving B, then 0, so the letters
// are "BC".
std::string CellAddress::ToString() const {
  std::string letters;
  for (int c = column + 1; c > 0; c = (c - 1) / 26)
    letters.insert(letters.begin(), static_cast<char>('A' + (c - 1) % 26));
  return letters + std::to_string(row);
}

SheetCells DBExcelDataHelper::CellsFromCsv(std::string_view text, const std::string& where,
                                           const WorkbookLimits& limits) {
  CsvResult csv = ParseCsv(text);
  if (csv.error) throw WorkbookError(where + ": " + *csv.error);
  uint64_t copiedBytes = 0;  // no more than the file's own bytes, which are limited already
  CellCollector cells(limits, where, copiedBytes);
  for (size_t r = 0; r < csv.records.size(); ++r) {
    auto& record = csv.records[r];
    for (size_t c = 0; c < record.size(); ++c) {
      // The test comes before the casts to int. Empty fields past the sheet's edge are skipped; a
      // text there is an error.
      if (r >= kMaxRows || c >= kMaxColumns) {
        if (!record[c].empty()) throw WorkbookError(where + ": a cell lies outside the sheet");
        continue;
      }
      cells.Set(static_cast<int>(r), static_cast<int>(c), std::move(record[c]));
    }
  }
  return cells.Take();
}

// For a taken "book.xlsx" it tries "book (new).xlsx", then "book (new 2).xlsx", and so on until a
// name is free. Only the name is chosen; no file is created.
fs::path DBExcelDataHelper::NewWorkbookPath(const fs::path& path) {
  std::error_code ec;
  if (!fs::exists(path, ec)) return path;
  for (int n = 1;; ++n) {
    fs::path candidate = path;
    candidate.replace_filename(path.stem().string() + " (new" + (n > 1 ? " " + std::to_string(n) : "") + ")" +
                               path.extension().string());
    if (!fs::exists(candidate, ec)) return candidate;
  }
}

// All reading happens here, so a helper that exists holds every sheet it will ever have, and a
// failed read leaves no object behind.
DBExcelDataHelper::DBExcelDataHelper(fs::path path, bool useNewWorkbook, WorkbookLimits limits)
    : path_(std::move(path)) {
  std::error_code ec;
  if (useNewWorkbook) {
    // An existing workbook is never deleted: the new, empty one goes to a file of its own.
    path_ = NewWorkbookPath(path_);
    return;
  }
  if (!fs::exists(path_, ec)) return;
  if (fs::is_directory(path_, ec)) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(path_)) {
      if (entry.is_regular_file() && IsCsv(entry.path())) files.push_back(entry.path());
    }
    // A directory iterator promises no order, so sorting is what makes the sheet order the same on
    // every run.
    std::sort(files.begin(), files.end());
    for (const fs::path& f : files) {
      sheets_.emplace_back(f.stem().string(),
                           CellsFromCsv(ReadFileBytes(f, limits.maxFileBytes), f.string(), limits));
    }
    return;
  }
  if (IsCsv(path_)) {
    sheets_.emplace_back(path_.stem().string(),
                         CellsFromCsv(ReadFileBytes(path_, limits.maxFileBytes), path_.string(), limits));
    return;
  }
  sheets_ = ReadXlsx(path_, limits);
}

// The filter applies to this list only: GetSheetData still finds a skipped sheet by name.
std::vector<std::string> DBExcelDataHelper::GetSheetNames() const {
  std::vector<std::string> names;
  for (const auto& [name, cells] : sheets_) {
    if (name.find('&') != std::string::npos || name.find("IGNORE_") != std::string::npos) continue;
    names.push_back(name);
  }
  return names;
}

// Names are matched exactly, letter case included, and the first match wins. The pointer leads
// into sheets_, so it must not be used after the helper is gone.
const SheetCells* DBExcelDataHelper::GetSheetData(std::string_view sheetName) const {
  for (const auto& [name, cells] : sheets_) {
    if (name == sheetName) return &cells;
  }
  return nullptr;
}

std::optional<CellAddress> DBExcelDataHelper::GetRowForSheet(std::string_view sheetName,
                                                             std::string_view token) const {
  const SheetCells* cells = GetSheetData(sheetName);
  if (!cells) return std::nullopt;
  for (int r = 0; r < cells->rows && cells->columns > 0; ++r) {
    const std::string_view text = TrimSpaces(cells->At(r, 0));
    // Blank cells are passed over first, so an empty token matches nothing and ends in the error
    // below. The loop index counts from 0, the address from 1: index 4 returns A5.
    if (!text.empty() && EqualsIgnoreCase(text, token)) return CellAddress{r + 1, 0};
  }
  throw WorkbookError("sheet \"" + std::string(sheetName) + "\": no cell of column A reads \"" +
                      std::string(token) + "\"");
}

std::optional<CellAddress> DBExcelDataHelper::GetFieldNameRowForSheet(std::string_view sheetName) const {
  return GetRowForSheet(sheetName, "DB_FIELD_NAMES");
}

std::optional<CellAddress> DBExcelDataHelper::GetFieldTypeRowForSheet(std::string_view sheetName) const {
  return GetRowForSheet(sheetName, "DB_FIELD_TYPES");
}

// Keys count from 0 while CellAddress rows count from 1, so the row found at A5 has key 4. Every
// row has the block's full width, empty cells included, which lets callers index by column.
DBExcelDataHelper::Grid DBExcelDataHelper::GetFields(std::string_view, const SheetCells& cells) {
  Grid grid;
  for (int r = 0; r < cells.rows; ++r) {
    std::vector<std::string> row;
    row.reserve(static_cast<size_t>(cells.columns));
    for (int c = 0; c < cells.columns; ++c) row.push_back(cells.At(r, c));
    grid.emplace(r, std::move(row));
  }
  return grid;
}

}  // namespace Tamborel::Tools
