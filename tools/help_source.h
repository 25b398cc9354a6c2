#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "help/help_file.h"

namespace tkrx {

// The help source: readable text that the help compiler turns into the help
// file. One or more topics a file, each a block:
//
//   # a comment (outside a picture)
//   topic HELP1          the name, up to 8 characters, upper-cased
//   at 3 10              optional: the window's fixed row and column; without
//                        it the viewer places the window itself
//   colour 30            the attribute of the cells, hex (07 when not given)
//   colour h 3F          an attribute for the letter h of the colour grid
//   linkcolour 31        optional: the attribute of the links' texts
//   highlight 1F         optional: the attribute of a selected link; without it
//                        the link's own colours are swapped
//   default NEXT         optional: one link without a place, instead of links
//                        in the picture
//   picture
//   ╔═ Help ═╗           the window's rows, code page 437 characters in UTF-8;
//   ║ [Next](NEXT) ║     [text](TARGET) is a link on its text, [text](TARGET:x)
//   ╚════════╝           one with the hot letter x; "[[" is a "["
//   colours              optional: a letter a cell, over the picture as shown
//    hhhh                (links without their brackets); a blank or a cell past
//   end                  the end of the line keeps the topic's or link colour
//
// The window is as high as the picture and as wide as its longest row; shorter
// rows are filled with blanks.
struct SourceTopic {
  std::string name;  // 8 characters
  int line = 0;      // where the block starts
  HelpTopic topic;
};

struct ParsedSource {
  std::vector<SourceTopic> topics;
  std::vector<std::string> errors;  // "file:line: what is wrong"
};

ParsedSource parseHelpSource(std::string_view text, std::string_view fileName);

}  // namespace tkrx
