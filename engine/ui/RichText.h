#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"

namespace engine {

// One stretch of text with one style, or one inline sprite.
struct RichTextRun {
  std::string text;
  Color color = Color::white();
  float sizeScale = 1.0f;
  bool bold = false;
  int sprite = -1;  // an inline sprite's index in the text's sprite sheet, or -1
  bool operator==(const RichTextRun&) const = default;
};

// Splits rich text into runs. Tags: <color=#RRGGBB>, <color=#RRGGBBAA> and <color=name> (black, white, red,
// green, blue, yellow, orange, grey) ... </color>, <size=N%> ...
// </size>, <b> ... </b>, and <sprite=N>. Tags nest (nested sizes multiply, up to 100 times the base
// size, the most one tag may say: 10000%); an opening tag without its closing one lasts to the
// end. Anything that is not a well-formed tag (an unknown name, a bad value, a closing tag with nothing
// open, a '<' without '>') stays in the text as it was typed. `base` is the colour outside colour tags.
std::vector<RichTextRun> ParseRichText(std::string_view text, Color base = Color::white());

}  // namespace engine
