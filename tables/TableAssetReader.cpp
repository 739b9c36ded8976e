/*
 * Turns the JSON text of a table asset into table rows in one forward pass. ReadTableAssetText
 * walks the outer object and passes "_tableDatas" to ReadDatas, which passes "values" to
 * ReadValues; members it has no use for are parsed and dropped. Each row is parsed into one reused
 * Node, and the callback given to AddStoredRow then copies the Node's members into the row's
 * fields through a NodeReader. Errors travel up as SyntaxError or FieldError to
 * ReadTableAssetText, which clears the table and turns them into a message.
 */
#include "tables/TableAssetReader.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <vector>

namespace Tamborel::Table::detail {
namespace {

// A fault in the JSON itself. Only the byte offset is kept; LineAndColumn works out the line and
// column when the error is reported, so normal reading never counts lines.
struct SyntaxError {
  size_t offset;
  std::string what;
};
// A well-formed value that does not suit its field. It has no offset, so ReadValues puts the row
// number in front of the message.
struct FieldError {
  std::string what;
};

struct NodeMember;

// A parsed value. Nodes are reused from row to row, so after the first rows reading allocates little.
struct Node {
  enum class Kind { Null, Bool, Number, String, Array, Object };
  Kind kind = Kind::Null;
  bool boolean = false;
  // True only for a number written without fraction or exponent that also fitted its 64-bit type.
  // Otherwise the two integer fields below may hold values left from an earlier row, and only
  // `number` counts.
  bool integral = false;
  bool negative = false;
  int64_t integer = 0;
  // Set only for numbers without a minus sign. Above the int64_t maximum `integer` is capped and
  // this field has the true value.
  uint64_t unsignedInteger = 0;
  double number = 0;
  bool overflow = false;  // a number beyond a double's range (`number` is then an infinity)
  std::string text;
  std::vector<Node> items;          // array items (first `count` are live)
  std::vector<NodeMember> members;  // object members (first `count` are live)
  // Shared by arrays and objects. Entries past it are leftovers, so loops must stop at count, not
  // at size().
  size_t count = 0;

  const Node* Member(std::string_view name) const;
};

// A named member of an object node (std::pair cannot hold the still incomplete Node).
struct NodeMember {
  std::string first;
  Node second;
};

// Searches in written order, so the first of two members with the same name wins. Call it only on
// an Object: for an Array, count refers to items and could run past the end of members.
const Node* Node::Member(std::string_view name) const {
  for (size_t i = 0; i < count; ++i) {
    if (members[i].first == name) return &members[i].second;
  }
  return nullptr;
}

// Reads the text by position without owning it, so the text must outlive the parser. Peek, Expect
// and Consume skip white space first, while string and number bodies read s_[p_] directly, because
// white space matters there.
class Parser {
 public:
  explicit Parser(std::string_view text) : s_(text) {}

  size_t pos() const { return p_; }
  void SkipSpace() {
    while (p_ < s_.size() && (s_[p_] == ' ' || s_[p_] == '\t' || s_[p_] == '\n' || s_[p_] == '\r')) ++p_;
  }
  bool AtEnd() {
    SkipSpace();
    return p_ >= s_.size();
  }
  char Peek() {
    SkipSpace();
    if (p_ >= s_.size()) Fail("unexpected end of the document");
    return s_[p_];
  }
  void Expect(char c) {
    if (Peek() != c) Fail(std::string("expected '") + c + "'");
    ++p_;
  }
  // Throws at the end of the text, through Peek, so a document cut off after a list item is an
  // error and not the list's end.
  bool Consume(char c) {
    if (Peek() != c) return false;
    ++p_;
    return true;
  }
  [[noreturn]] void Fail(std::string what) const { throw SyntaxError{p_, std::move(what)}; }

  void ParseString(std::string& out) {
    Expect('"');
    out.clear();
    for (;;) {
      if (p_ >= s_.size()) Fail("unterminated text");
      const char c = s_[p_++];
      if (c == '"') return;
      // The cast matters: where char is signed, a byte such as 0xC3 would be negative and pass for
      // a control character.
      if (static_cast<unsigned char>(c) < 0x20) Fail("control character in text");
      if (static_cast<unsigned char>(c) >= 0x80) {
        --p_;
        CopyUtf8Sequence(out);
        continue;
      }
      if (c != '\\') {
        out.push_back(c);
        continue;
      }
      if (p_ >= s_.size()) Fail("unterminated escape");
      const char e = s_[p_++];
      switch (e) {
        case '"':
          out.push_back('"');
          break;
        case '\\':
          out.push_back('\\');
          break;
        case '/':
          out.push_back('/');
          break;
        case 'b':
          out.push_back('\b');
          break;
        case 'f':
          out.push_back('\f');
          break;
        case 'n':
          out.push_back('\n');
          break;
        case 'r':
          out.push_back('\r');
          break;
        case 't':
          out.push_back('\t');
          break;
        case 'u':
          AppendCodePoint(out);
          break;
        default:
          Fail("bad escape");
      }
    }
  }

  void ParseValue(Node& n, int depth) {
    // Bounds the recursion, so deeply nested input ends in an error and not in a stack overflow.
    // Callers pass the depth they have already reached: 1 for a member of the document, 2 inside
    // "_tableDatas", 3 for a row.
    if (depth > 64) Fail("nesting too deep");
    const char c = Peek();
    n.count = 0;
    switch (c) {
      case '{': {
        ++p_;
        n.kind = Node::Kind::Object;
        if (Consume('}')) return;
        // After a comma another member must follow: in {"a":1,} ParseString meets the closing
        // brace and fails.
        do {
          if (n.count == n.members.size()) n.members.emplace_back();
          // This reference stays valid through the nested call, which grows only vectors inside
          // m.second and never n.members.
          auto& m = n.members[n.count];
          ParseString(m.first);
          Expect(':');
          ParseValue(m.second, depth + 1);
          ++n.count;
        } while (Consume(','));
        Expect('}');
        return;
      }
      case '[': {
        ++p_;
        n.kind = Node::Kind::Array;
        if (Consume(']')) return;
        do {
          if (n.count == n.items.size()) n.items.emplace_back();
          ParseValue(n.items[n.count], depth + 1);
          ++n.count;
        } while (Consume(','));
        Expect(']');
        return;
      }
      case '"':
        n.kind = Node::Kind::String;
        ParseString(n.text);
        return;
      case 't':
        Literal("true");
        n.kind = Node::Kind::Bool;
        n.boolean = true;
        return;
      case 'f':
        Literal("false");
        n.kind = Node::Kind::Bool;
        n.boolean = false;
        return;
      case 'n':
        Literal("null");
        n.kind = Node::Kind::Null;
        return;
      default:
        ParseNumber(n);
        return;
    }
  }

  // Skips one value of any kind.
  void SkipValue(int depth) {
    // The skipped value is still parsed in full, so a syntax error inside it fails the whole read.
    Node scratch;
    ParseValue(scratch, depth);
  }

 private:
  void Literal(std::string_view word) {
    // substr shortens itself near the end of the text, so a cut-off word such as "tru" simply
    // compares unequal.
    if (s_.substr(p_, word.size()) != word) Fail("unknown word");
    p_ += word.size();
  }

  // Scans the token by hand first, since from_chars would also take forms that JSON lacks, such as
  // "inf". Plain digits are then converted both to a 64-bit integer and to a double, because a
  // double cannot hold every integer above 2^53.
  void ParseNumber(Node& n) {
    const size_t start = p_;
    if (p_ < s_.size() && s_[p_] == '-') ++p_;
    bool integral = true;
    if (p_ >= s_.size() || !std::isdigit(static_cast<unsigned char>(s_[p_]))) Fail("expected a value");
    while (p_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[p_]))) ++p_;
    if (p_ < s_.size() && s_[p_] == '.') {
      integral = false;
      ++p_;
      if (p_ >= s_.size() || !std::isdigit(static_cast<unsigned char>(s_[p_]))) Fail("bad number");
      while (p_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[p_]))) ++p_;
    }
    if (p_ < s_.size() && (s_[p_] == 'e' || s_[p_] == 'E')) {
      integral = false;
      ++p_;
      if (p_ < s_.size() && (s_[p_] == '+' || s_[p_] == '-')) ++p_;
      if (p_ >= s_.size() || !std::isdigit(static_cast<unsigned char>(s_[p_]))) Fail("bad number");
      while (p_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[p_]))) ++p_;
    }
    const char* b = s_.data() + start;
    const char* e = s_.data() + p_;
    n.kind = Node::Kind::Number;
    n.negative = *b == '-';
    n.integral = false;
    if (integral) {
      if (n.negative) {
        if (std::from_chars(b, e, n.integer).ec == std::errc()) n.integral = true;
      } else if (std::from_chars(b, e, n.unsignedInteger).ec == std::errc()) {
        n.integral = true;
        n.integer = n.unsignedInteger > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())
                        ? std::numeric_limits<int64_t>::max()
                        : static_cast<int64_t>(n.unsignedInteger);
      }
    }
    n.overflow = false;
    // On an out-of-range result from_chars leaves n.number as it was, which in a reused node is an
    // older value, so it has to be set below.
    if (std::from_chars(b, e, n.number).ec != std::errc()) {
      // Out of range either way: strtod tells a value too large (refused by the fields that read it)
      // from one too small to tell from zero (read as zero, or the nearest subnormal).
      const std::string token(b, e);
      errno = 0;
      // strtod needs a terminating null, which a view into the text lacks, hence the copy. 1e400
      // comes back infinite and sets overflow; 1e-400 comes back as zero.
      const double value = std::strtod(token.c_str(), nullptr);
      n.overflow = std::isinf(value);
      n.number = n.overflow ? value : (std::fabs(value) <= std::numeric_limits<double>::min() ? value : 0.0);
    }
  }

  // One multi-byte UTF-8 character, checked: JSON text is UTF-8, and a table's texts are written again
  // (and shown) as UTF-8, so other bytes are refused here rather than break a later step.
  void CopyUtf8Sequence(std::string& out) {
    const auto byte = [this](size_t i) { return static_cast<unsigned char>(s_[p_ + i]); };
    const unsigned char lead = byte(0);
    size_t length = 0;
    uint32_t cp = 0;
    // C0 and C1 could start only overlong forms, F5 and above only values past 10FFFF, and 80 to
    // BF are continuation bytes, so none of them may lead.
    if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
      cp = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      cp = lead & 0x0Fu;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      cp = lead & 0x07u;
    } else {
      Fail("text that is not UTF-8");
    }
    // Must come before the loop, which reads up to length - 1 bytes ahead.
    if (p_ + length > s_.size()) Fail("text that is not UTF-8");
    for (size_t i = 1; i < length; ++i) {
      if ((byte(i) & 0xC0u) != 0x80u) Fail("text that is not UTF-8");
      cp = (cp << 6) | (byte(i) & 0x3Fu);
    }
    // Overlong forms, surrogates and values past the last code point.
    if ((length == 3 && cp < 0x800) || (length == 4 && cp < 0x10000) || (cp >= 0xD800 && cp <= 0xDFFF) ||
        cp > 0x10FFFF)
      Fail("text that is not UTF-8");
    out.append(s_.data() + p_, length);
    p_ += length;
  }

  uint32_t Hex4() {
    if (p_ + 4 > s_.size()) Fail("bad \\u escape");
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) {
      const char c = s_[p_++];
      v <<= 4;
      if (c >= '0' && c <= '9')
        v |= static_cast<uint32_t>(c - '0');
      else if (c >= 'a' && c <= 'f')
        v |= static_cast<uint32_t>(c - 'a' + 10);
      else if (c >= 'A' && c <= 'F')
        v |= static_cast<uint32_t>(c - 'A' + 10);
      else
        Fail("bad \\u escape");
    }
    return v;
  }

  // Joins a surrogate pair into one code point before encoding, since UTF-8 has no surrogates.
  // D83D followed by DE00 becomes 0x10000 + (0x3D << 10) + 0x200 = 0x1F600, written as F0 9F 98
  // 80. A half without its partner is refused.
  void AppendCodePoint(std::string& out) {
    uint32_t cp = Hex4();
    if (cp >= 0xD800 && cp <= 0xDBFF) {
      if (p_ + 2 > s_.size() || s_[p_] != '\\' || s_[p_ + 1] != 'u') Fail("lone surrogate");
      p_ += 2;
      const uint32_t lo = Hex4();
      if (lo < 0xDC00 || lo > 0xDFFF) Fail("lone surrogate");
      cp = 0x10000 + ((cp - 0xD800) << 10) + (lo - 0xDC00);
    } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
      Fail("lone surrogate");
    }
    if (cp < 0x80) {
      out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
  }

  std::string_view s_;
  size_t p_ = 0;
};

// Fills a row's fields from one parsed row object; a missing field keeps its default.
class NodeReader final : public FieldVisitor {
 public:
  // Keeps a reference, so the row node must not be parsed into again while this reader is in use.
  explicit NodeReader(const Node& row) : row_(row) {}

  [[noreturn]] static void Bad(std::string_view n, std::string_view want) {
    throw FieldError{"field \"" + std::string(n) + "\" is not " + std::string(want)};
  }
  template <class T>
  static T Integer(std::string_view n, const Node& v) {
    if (v.kind != Node::Kind::Number) Bad(n, "a number");
    // Also reached by plain digits too long for 64 bits, such as 99999999999999999999, which fails
    // the range test below.
    if (!v.integral) {
      // Whole numbers written with a fraction or an exponent are accepted when exact.
      if (!std::isfinite(v.number) || std::floor(v.number) != v.number) Bad(n, "a whole number");
      // Bounds that are exact in double: T's minimum is (0 or) -2^digits, and 2^digits is one past its
      // maximum. The maximum itself would round up to 2^digits for 64-bit types and let it through.
      const double upper = std::ldexp(1.0, std::numeric_limits<T>::digits);
      const double lower = static_cast<double>(std::numeric_limits<T>::min());
      if (!(v.number >= lower && v.number < upper)) Bad(n, "a whole number in range");
      return static_cast<T>(v.number);
    }
    if constexpr (std::is_unsigned_v<T>) {
      if (v.negative || v.unsignedInteger > std::numeric_limits<T>::max()) Bad(n, "a whole number in range");
      return static_cast<T>(v.unsignedInteger);
    } else {
      // unsignedInteger is tested first because integer may be capped: for int64_t,
      // 9223372036854775808 would pass the next test as the maximum. The check of the sign is
      // needed since a negative number leaves unsignedInteger stale.
      if (!v.negative && v.unsignedInteger > static_cast<uint64_t>(std::numeric_limits<T>::max()))
        Bad(n, "a whole number in range");
      if (v.integer < std::numeric_limits<T>::min() || v.integer > std::numeric_limits<T>::max())
        Bad(n, "a whole number in range");
      return static_cast<T>(v.integer);
    }
  }
  template <class T>
  static T Real(std::string_view n, const Node& v) {
    if (v.kind != Node::Kind::Number) Bad(n, "a number");
    if (!FitsReal<T>(v)) Bad(n, "a number in range");
    return static_cast<T>(v.number);
  }
  // A double beyond T's range has no T to become (and converting it is undefined).
  template <class T>
  static bool FitsReal(const Node& v) {
    return !v.overflow && std::fabs(v.number) <= static_cast<double>(std::numeric_limits<T>::max());
  }
  static const Node& ListOf(std::string_view n, const Node& v) {
    if (v.kind != Node::Kind::Array) Bad(n, "a list");
    return v;
  }
  static float Component(std::string_view n, const Node& obj, std::string_view k) {
    const Node* c = obj.Member(k);
    // A component left out is zero, so {"x": 2} reads as (2, 0, 0, 0), and a colour without "a"
    // gets zero alpha.
    if (!c) return 0.0f;
    if (c->kind != Node::Kind::Number || !FitsReal<float>(*c))
      throw FieldError{"field \"" + std::string(n) + "\": component \"" + std::string(k) +
                       "\" is not a number in range"};
    return static_cast<float>(c->number);
  }
  // Serves all three vector sizes. For the shorter ones the extra components are dropped, yet a
  // "w" that is not a number still fails.
  static engine::Vector4 Vec4(std::string_view n, const Node& v) {
    if (v.kind != Node::Kind::Object) Bad(n, "a vector (an object)");
    return {Component(n, v, "x"), Component(n, v, "y"), Component(n, v, "z"), Component(n, v, "w")};
  }
  static engine::Color ColorOf(std::string_view n, const Node& v) {
    if (v.kind != Node::Kind::Object) Bad(n, "a colour (an object)");
    return {Component(n, v, "r"), Component(n, v, "g"), Component(n, v, "b"), Component(n, v, "a")};
  }
  // A number is taken as it is, without a check against the table; only text goes through Parse.
  // An unknown name is an error that quotes the name.
  static int32_t EnumOf(std::string_view n, const Node& v, const EnumTable& table) {
    if (v.kind == Node::Kind::Number) return Integer<int32_t>(n, v);
    if (v.kind != Node::Kind::String) Bad(n, "a member name of " + std::string(table.typeName));
    const auto parsed = table.Parse(v.text);
    if (!parsed) Bad(n, "a member name of " + std::string(table.typeName) + " (\"" + v.text + "\")");
    return *parsed;
  }
  // Shared by the list fields: a list that is present replaces the default contents, so [] empties
  // the vector. conv may throw midway, which leaves the vector half filled until the whole table
  // is cleared.
  template <class T, class Conv>
  void List(std::string_view n, std::vector<T>& out, Conv conv) {
    if (const Node* v = row_.Member(n)) {
      const Node& list = ListOf(n, *v);
      out.clear();
      out.reserve(list.count);
      for (size_t i = 0; i < list.count; ++i) out.push_back(conv(list.items[i]));
    }
  }

  // The overloads from here on write only when the row has the name, and throw on a wrong kind. An
  // explicit null counts as a wrong kind, not as a missing field.
  void Field(std::string_view n, bool& v) override {
    if (const Node* j = row_.Member(n)) {
      if (j->kind != Node::Kind::Bool) Bad(n, "true or false");
      v = j->boolean;
    }
  }
  void Field(std::string_view n, int32_t& v) override {
    if (const Node* j = row_.Member(n)) v = Integer<int32_t>(n, *j);
  }
  void Field(std::string_view n, int64_t& v) override {
    if (const Node* j = row_.Member(n)) v = Integer<int64_t>(n, *j);
  }
  void Field(std::string_view n, uint64_t& v) override {
    if (const Node* j = row_.Member(n)) v = Integer<uint64_t>(n, *j);
  }
  void Field(std::string_view n, float& v) override {
    if (const Node* j = row_.Member(n)) v = Real<float>(n, *j);
  }
  void Field(std::string_view n, double& v) override {
    if (const Node* j = row_.Member(n)) v = Real<double>(n, *j);
  }
  void Field(std::string_view n, std::string& v) override {
    if (const Node* j = row_.Member(n)) {
      if (j->kind != Node::Kind::String) Bad(n, "a text");
      v = j->text;
    }
  }
  void Field(std::string_view n, engine::Vector2& v) override {
    if (const Node* j = row_.Member(n)) {
      const auto q = Vec4(n, *j);
      v = {q.x, q.y};
    }
  }
  void Field(std::string_view n, engine::Vector3& v) override {
    if (const Node* j = row_.Member(n)) {
      const auto q = Vec4(n, *j);
      v = {q.x, q.y, q.z};
    }
  }
  void Field(std::string_view n, engine::Vector4& v) override {
    if (const Node* j = row_.Member(n)) v = Vec4(n, *j);
  }
  void Field(std::string_view n, engine::Color& v) override {
    if (const Node* j = row_.Member(n)) v = ColorOf(n, *j);
  }
  void Field(std::string_view n, std::vector<bool>& v) override {
    List(n, v, [n](const Node& e) {
      if (e.kind != Node::Kind::Bool) Bad(n, "a list of true/false");
      return e.boolean;
    });
  }
  void Field(std::string_view n, std::vector<int32_t>& v) override {
    List(n, v, [n](const Node& e) { return Integer<int32_t>(n, e); });
  }
  void Field(std::string_view n, std::vector<int64_t>& v) override {
    List(n, v, [n](const Node& e) { return Integer<int64_t>(n, e); });
  }
  void Field(std::string_view n, std::vector<uint64_t>& v) override {
    List(n, v, [n](const Node& e) { return Integer<uint64_t>(n, e); });
  }
  void Field(std::string_view n, std::vector<float>& v) override {
    List(n, v, [n](const Node& e) { return Real<float>(n, e); });
  }
  void Field(std::string_view n, std::vector<double>& v) override {
    List(n, v, [n](const Node& e) { return Real<double>(n, e); });
  }
  void Field(std::string_view n, std::vector<std::string>& v) override {
    List(n, v, [n](const Node& e) {
      if (e.kind != Node::Kind::String) Bad(n, "a list of texts");
      return e.text;
    });
  }
  void Field(std::string_view n, std::vector<engine::Vector2>& v) override {
    List(n, v, [n](const Node& e) {
      const auto q = Vec4(n, e);
      return engine::Vector2{q.x, q.y};
    });
  }
  void Field(std::string_view n, std::vector<engine::Vector3>& v) override {
    List(n, v, [n](const Node& e) {
      const auto q = Vec4(n, e);
      return engine::Vector3{q.x, q.y, q.z};
    });
  }
  void Field(std::string_view n, std::vector<engine::Vector4>& v) override {
    List(n, v, [n](const Node& e) { return Vec4(n, e); });
  }
  void Field(std::string_view n, std::vector<engine::Color>& v) override {
    List(n, v, [n](const Node& e) { return ColorOf(n, e); });
  }
  void EnumField(std::string_view n, int32_t& v, const EnumTable& table) override {
    if (const Node* j = row_.Member(n)) v = EnumOf(n, *j, table);
  }
  void EnumListField(std::string_view n, std::vector<int32_t>& v, const EnumTable& table) override {
    List(n, v, [n, &table](const Node& e) { return EnumOf(n, e, table); });
  }

 private:
  const Node& row_;
};

std::string LineAndColumn(std::string_view text, size_t offset) {
  size_t line = 1, column = 1;
  for (size_t i = 0; i < offset && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// Adds the rows in the order of the array. Row numbers in messages start at 0.
void ReadValues(Parser& p, ITable& table) {
  p.Expect('[');
  if (p.Consume(']')) return;
  Node row;
  size_t index = 0;
  do {
    const size_t rowStart = p.pos();
    p.ParseValue(row, 3);
    if (row.kind != Node::Kind::Object)
      throw SyntaxError{rowStart, "row " + std::to_string(index) + " is not an object"};
    std::string rowError;
    // The callback catches FieldError itself, so no such exception passes through AddStoredRow;
    // the message is carried out in rowError.
    const bool added = table.AddStoredRow([&](ITableData& data) {
      try {
        NodeReader reader(row);
        data.VisitFields(reader);
      } catch (const FieldError& e) {
        rowError = e.what;
      }
    });
    // Tested before `added`, so a bad field is reported as such, whatever AddStoredRow returned
    // for that row.
    if (!rowError.empty()) throw FieldError{"row " + std::to_string(index) + ": " + rowError};
    if (!added) throw FieldError{"row " + std::to_string(index) + " repeats a key"};
    ++index;
  } while (p.Consume(','));
  p.Expect(']');
}

void ReadDatas(Parser& p, ITable& table) {
  p.Expect('{');
  if (p.Consume('}')) return;
  std::string key;
  do {
    p.ParseString(key);
    p.Expect(':');
    if (key == "values") {
      ReadValues(p, table);
    } else {
      p.SkipValue(2);  // "keys" repeats each row's own _key
    }
  } while (p.Consume(','));
  p.Expect('}');
}

}  // namespace

bool ReadTableAssetText(std::string_view text, ITable& table, std::string& error) {
  // Old rows go first, so a document without "values" gives an empty table and still succeeds.
  table.Clear();
  Parser p(text);
  try {
    p.Expect('{');
    if (!p.Consume('}')) {
      std::string key;
      do {
        p.ParseString(key);
        p.Expect(':');
        if (key == "sheetName") {
          // Checked here so that the error names the member; ParseString alone would only report a
          // missing quote.
          if (p.Peek() != '"') throw FieldError{"\"sheetName\" is not a text"};
          p.ParseString(table.sheetName);
        } else if (key == "_tableDatas") {
          if (p.Peek() != '{') throw FieldError{"\"_tableDatas\" is not an object"};
          ReadDatas(p, table);
        } else {
          p.SkipValue(1);
        }
      } while (p.Consume(','));
      p.Expect('}');
    }
    if (!p.AtEnd()) p.Fail("text after the document");
  } catch (const SyntaxError& e) {
    // Rows read before the fault are dropped, so a failed read does not leave half a table.
    table.Clear();
    error = "syntax error at " + LineAndColumn(text, e.offset) + ": " + e.what;
    return false;
  } catch (const FieldError& e) {
    table.Clear();
    error = e.what;
    return false;
  }
  return true;
}

}  // namespace Tamborel::Table::detail
