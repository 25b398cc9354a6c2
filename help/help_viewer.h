#pragma once

#include <string>
#include <string_view>

#include "help/help_file.h"
#include "screen/display.h"
#include "screen/help_shower.h"

namespace tkrx {

// The help viewer: topics of the help file drawn over the display, links
// between them, and the display put back as it was when help is left.
class HelpViewer final : public HelpShower {
 public:
  HelpViewer(Display& display, DosFileSystem& dos, HelpSearch search)
      : display_(display), file_(dos, std::move(search)) {}

  // Names the help file; the index of a file read before is dropped.
  void setHelpFile(std::string_view name) override { file_.setHelpFile(name); }

  // Help has no key to give back: it ends only when the user leaves it.
  void showHelp(HelpKeys& keys, int row, int column, int width, std::string_view topic) override;

 private:
  Display& display_;
  HelpFile file_;
};

}  // namespace tkrx
