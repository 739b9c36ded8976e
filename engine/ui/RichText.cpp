/*
 * Parses tagged text in one pass from left to right. Plain characters gather in a pending string,
 * and each accepted tag first flushes them as a run in the style that held until then. Colours and
 * sizes are stacks whose top is the current style, bold is a depth count, and a further stack
 * remembers the order in which tags were opened. A tag that is refused gives up just its '<' as
 * text, and scanning goes on from the next character.
 */
#include "engine/ui/RichText.h"

#include <algorithm>
#include <charconv>
#include <optional>

namespace engine {
namespace {

std::optional<int> Hex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return std::nullopt;
}

// The colour names a text may use instead of a hex value.
struct NamedColor {
  std::string_view name;
  Color32 color;
};
constexpr NamedColor kNamedColors[] = {
    {"black", {0, 0, 0, 255}},      {"white", {255, 255, 255, 255}}, {"red", {255, 0, 0, 255}},
    {"green", {0, 200, 70, 255}},   {"blue", {40, 110, 255, 255}},   {"yellow", {255, 230, 0, 255}},
    {"orange", {255, 160, 0, 255}}, {"grey", {128, 128, 128, 255}},
};

// Names must match in exact lower case, while hex digits may be in either case.
std::optional<Color> ParseColor(std::string_view v) {
  for (const NamedColor& named : kNamedColors)
    if (v == named.name) return Color(named.color);
  if (v.size() != 7 && v.size() != 9) return std::nullopt;
  if (v[0] != '#') return std::nullopt;
  uint8_t bytes[4] = {0, 0, 0, 255};
  // Each step reads the two digits after position i, so #FF8000 fills 255, 128 and 0 and leaves
  // alpha at 255; nine characters fill alpha too.
  for (size_t i = 0; i + 1 < v.size(); i += 2) {
    const auto hi = Hex(v[i + 1]), lo = Hex(v[i + 2]);
    if (!hi || !lo) return std::nullopt;
    bytes[i / 2] = static_cast<uint8_t>(*hi * 16 + *lo);
  }
  return Color(Color32(bytes[0], bytes[1], bytes[2], bytes[3]));
}

std::optional<int> ParseInt(std::string_view v) {
  int n = 0;
  const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
  // The whole value must be used up, so "12a" and an empty value fail.
  if (ec != std::errc() || end != v.data() + v.size()) return std::nullopt;
  return n;
}

std::optional<float> ParsePercent(std::string_view v) {
  if (v.empty() || v.back() != '%') return std::nullopt;
  v.remove_suffix(1);
  float f = 0;
  const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), f);
  // The negated comparison also refuses NaN, which from_chars can read from "nan"; the upper limit
  // refuses infinity.
  if (ec != std::errc() || end != v.data() + v.size() || !(f >= 0.0f) || f > 10000.0f) return std::nullopt;
  return f / 100.0f;
}

enum class Kind { Color, Size, Bold };

// Nested size tags multiply; the product is held to what one tag may say, so that a stack of them can
// neither overflow to infinity nor ask the font for an absurd pixel size.
constexpr float kMaxSizeScale = 100.0f;

}  // namespace

std::vector<RichTextRun> ParseRichText(std::string_view text, Color base) {
  std::vector<RichTextRun> runs;
  // The first entry of both stacks is never popped, since a pop needs a matching open tag, so
  // back() is valid throughout.
  std::vector<Color> colors{base};
  std::vector<float> sizes{1.0f};
  int bold = 0;
  std::vector<Kind> open;
  std::string pending;

  auto flush = [&] {
    if (pending.empty()) return;
    RichTextRun run;
    run.text = std::move(pending);
    run.color = colors.back();
    run.sizeScale = sizes.back();
    run.bold = bold > 0;
    // Joins text whose style did not really change: "a<b></b>b" gives one run, "ab". Sprite runs
    // are never joined.
    if (!runs.empty() && runs.back().sprite < 0 && runs.back().color == run.color &&
        runs.back().sizeScale == run.sizeScale && runs.back().bold == run.bold) {
      runs.back().text += run.text;
    } else {
      runs.push_back(std::move(run));
    }
    // The string may have been moved from, so it is put back into a known empty state.
    pending.clear();
  };
  // Closes the innermost open tag of `kind` when it is the innermost of all.
  auto close = [&](Kind kind) {
    // Crossed tags are refused: in "<b><size=50%>x</b>" the size tag is innermost, so "</b>" stays
    // as text.
    if (open.empty() || open.back() != kind) return false;
    // Must come before the pops, or the text inside the tag would take the outer style.
    flush();
    open.pop_back();
    if (kind == Kind::Color) colors.pop_back();
    if (kind == Kind::Size) sizes.pop_back();
    if (kind == Kind::Bold) --bold;
    return true;
  };

  size_t i = 0;
  while (i < text.size()) {
    if (text[i] != '<') {
      pending += text[i++];
      continue;
    }
    const size_t end = text.find('>', i + 1);
    const size_t nextOpen = text.find('<', i + 1);
    // Another '<' before the '>' means this one cannot start a tag, so in "< <b>" the first is
    // text and the second is still parsed.
    if (end == std::string_view::npos || (nextOpen != std::string_view::npos && nextOpen < end)) {
      pending += text[i++];
      continue;
    }
    const std::string_view tag = text.substr(i + 1, end - i - 1);
    const size_t eq = tag.find('=');
    const std::string_view name = tag.substr(0, eq);
    const std::string_view value = eq == std::string_view::npos ? std::string_view{} : tag.substr(eq + 1);
    bool handled = false;
    if (name == "color" && eq != std::string_view::npos) {
      if (auto c = ParseColor(value)) {
        flush();
        colors.push_back(*c);
        open.push_back(Kind::Color);
        handled = true;
      }
    } else if (name == "size" && eq != std::string_view::npos) {
      if (auto s = ParsePercent(value)) {
        flush();
        // 200% inside 150% stores 3.0; closing the tag pops back to 1.5.
        sizes.push_back(std::min(sizes.back() * *s, kMaxSizeScale));
        open.push_back(Kind::Size);
        handled = true;
      }
    } else if (tag == "b") {
      flush();
      ++bold;
      open.push_back(Kind::Bold);
      handled = true;
    } else if (name == "sprite" && eq != std::string_view::npos) {
      if (auto n = ParseInt(value); n && *n >= 0) {
        // Puts the text before the sprite ahead of it; a sprite has no closing tag, so nothing is
        // added to the open stack.
        flush();
        RichTextRun run;
        run.sprite = *n;
        run.color = colors.back();
        run.sizeScale = sizes.back();
        runs.push_back(run);
        handled = true;
      }
    } else if (tag == "/color") {
      handled = close(Kind::Color);
    } else if (tag == "/size") {
      handled = close(Kind::Size);
    } else if (tag == "/b") {
      handled = close(Kind::Bold);
    }
    if (handled) {
      i = end + 1;
    } else {
      pending += text[i++];  // the '<' is plain text; the rest follows as text too
    }
  }
  flush();
  return runs;
}

}  // namespace engine
