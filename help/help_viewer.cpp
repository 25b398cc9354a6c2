/*
 * Runs a stay in help as a loop over topic names. showHelp opens the help file and hands the asked
 * name to a HelpSession, whose run calls showTopic with each name the last call returned, until
 * one returns nothing. showTopic saves the whole display, draws the window over it and handles
 * keys; each way out of its key loop puts saved_ back first, so the next topic is drawn on the
 * display as it was before help. The selection is an index into links_ and is highlighted only
 * while readKey waits.
 */
#include "help/help_viewer.h"

#include <optional>
#include <vector>

#include "help/help_cells.h"
#include "help/help_keys.h"
#include "help/help_links.h"
#include "help/help_message_box.h"
#include "help/help_placement.h"

namespace tkrx {
namespace {

// The terminal shows help apart from what the shell left on the screen.
class Overlay {
 public:
  explicit Overlay(Display& display) : display_(display) { display_.beginOverlay(); }
  ~Overlay() { display_.endOverlay(); }
  Overlay(const Overlay&) = delete;
  Overlay& operator=(const Overlay&) = delete;

 private:
  Display& display_;
};

// The window's cells are final, mapped for the display already, so they go onto
// the page as they are, the way saved cells go back.
void putWindow(Display& display, WindowPlace place, const HelpTopic& topic,
               const std::vector<Cell>& cells) {
  SavedCells window{place.top, place.left, topic.height, topic.width, {}};
  window.cells.reserve(cells.size());
  for (const Cell& cell : cells) {
    window.cells.push_back({cell, true});
  }
  display.restoreCells(window);
}

void paintLink(Display& display, const ShownLink& link, std::uint8_t attribute) {
  display.writeCells(link.row, link.column, link.length, attribute, useAttribute,
                     std::string_view());
}

// One stay in help, from the topic asked for until the user leaves.
class HelpSession {
 public:
  HelpSession(Display& display, HelpKeys& keys, HelpFile& file, int row, int column, int width,
              std::string askedTopic)
      : display_(display),
        keys_(keys),
        file_(file),
        row_(row),
        column_(column),
        width_(width),
        askedTopic_(std::move(askedTopic)) {}

  void run() {
    std::optional<std::string> next = askedTopic_;
    while (next) {
      // showTopic gets a reference to the string inside next, which is replaced only after the
      // call has returned.
      next = showTopic(*next);
    }
  }

 private:
  // Shows a topic and handles its keys; the topic to show next, or nothing
  // when help is left.
  std::optional<std::string> showTopic(const std::string& name) {
    HelpIndexEntry* entry = file_.findTopic(name);
    // The return name ends help without a message, but only when the file has no topic of that
    // name.
    if (entry == nullptr && name == returnTopic) {
      return std::nullopt;
    }
    const std::optional<HelpTopic> topic = entry ? file_.readTopic(*entry) : std::nullopt;
    const std::optional<WindowPlace> place =
        topic ? placeHelpWindow(*topic, row_, column_, width_) : std::nullopt;
    // A missing topic, a refused record and a window that would not fit all end here, and the
    // whole stay ends with them, even when history_ still holds topics.
    if (!place) {
      showHelpMessage(display_, keys_, "No help for this topic can be found");
      return std::nullopt;
    }

    saved_ = display_.saveCells(1, 1, displayRows, displayColumns);
    putWindow(display_, *place, *topic, buildHelpCells(*topic, *place, display_));
    links_ = showLinks(*topic, *place, display_);
    const int count = static_cast<int>(links_.size());
    // rememberedLink counts from 1 and selected_ from 0; a 0 or a number past the last link
    // selects the first.
    selected_ = entry->rememberedLink >= 1 && entry->rememberedLink <= count
                    ? entry->rememberedLink - 1
                    : 0;

    for (;;) {
      const KeyCode key = readKey();
      switch (const HelpAction action = helpActionOf(key)) {
        case HelpAction::follow:
          display_.restoreCells(saved_);
          // A default link goes before the placed ones; with neither, the follow keys leave help.
          if (!topic->defaultLink && links_.empty()) {
            return std::nullopt;
          }
          history_.push_back(name);
          // Stored in the file's index entry, not in the session, so the choice is there when the
          // topic is shown again, even in a later stay.
          entry->rememberedLink = selected_ + 1;
          return topic->defaultLink ? topic->defaultLink->target : links_[selected_].target;
        case HelpAction::back:
          // With nothing to go back to, the key is ignored without a beep, unlike askedTopic
          // below.
          if (!history_.empty()) {
            display_.restoreCells(saved_);
            std::string previous = std::move(history_.back());
            history_.pop_back();
            return previous;
          }
          break;
        case HelpAction::leave:
          display_.restoreCells(saved_);
          return std::nullopt;
        case HelpAction::askedTopic:
          if (history_.empty()) {
            errorBeep(keys_);
            break;
          }
          // The asked topic starts a new history, so going back from it does nothing.
          history_.clear();
          display_.restoreCells(saved_);
          return askedTopic_;
        case HelpAction::functionKey:
          errorBeep(keys_);
          break;
        default:
          moveSelection(action, key);
          break;
      }
    }
  }

  // With two or more links the selected one is highlighted while help waits.
  KeyCode readKey() {
    const bool highlighted = links_.size() >= 2;
    if (highlighted) {
      paintLink(display_, links_[selected_], links_[selected_].highlight);
    }
    display_.syncPage();
    const KeyCode key = keys_.readKey();
    // The link is painted back before its key is handled, so a move only has to change selected_;
    // the next call highlights the new link.
    if (highlighted) {
      paintLink(display_, links_[selected_], links_[selected_].normal);
    }
    return key;
  }

  // The link keys; they act only with two or more links.
  void moveSelection(HelpAction action, KeyCode key) {
    const int count = static_cast<int>(links_.size());
    if (count < 2) {
      return;
    }
    int chosen = noLink;
    switch (action) {
      case HelpAction::nextLink:
        chosen = (selected_ + 1) % count;
        break;
      case HelpAction::previousLink:
        // Adding count keeps the remainder from going negative: from link 0 of 4, (0 + 4 - 1) % 4
        // gives 3.
        chosen = (selected_ + count - 1) % count;
        break;
      case HelpAction::firstLink:
        chosen = 0;
        break;
      case HelpAction::lastLink:
        chosen = count - 1;
        break;
      case HelpAction::linkUp:
        chosen = linkToward(links_, selected_, LinkDirection::up);
        break;
      case HelpAction::linkDown:
        chosen = linkToward(links_, selected_, LinkDirection::down);
        break;
      case HelpAction::linkLeft:
        chosen = linkToward(links_, selected_, LinkDirection::left);
        break;
      case HelpAction::linkRight:
        chosen = linkToward(links_, selected_, LinkDirection::right);
        break;
      case HelpAction::hotLetter:
        chosen = linkWithHotLetter(links_, selected_, static_cast<std::uint8_t>(key));
        break;
      default:
        break;
    }
    // Keys without a meaning here leave chosen at noLink too, so they beep like a hot letter that
    // no link has.
    if (chosen == noLink) {
      errorBeep(keys_);
      return;
    }
    selected_ = chosen;
  }

  Display& display_;
  HelpKeys& keys_;
  HelpFile& file_;
  const int row_;
  const int column_;
  const int width_;
  const std::string askedTopic_;
  // Topics left by a link, the newest last. Memory is plenty here, so every
  // one is kept.
  std::vector<std::string> history_;
  SavedCells saved_;
  std::vector<ShownLink> links_;
  int selected_ = 0;
};

}  // namespace

void HelpViewer::showHelp(HelpKeys& keys, int row, int column, int width, std::string_view topic) {
  // Declared first, so that the early returns below end the overlay as well, after their message
  // has gone.
  const Overlay overlay(display_);
  switch (file_.open()) {
    case HelpOpening::unavailable:
      showHelpMessage(display_, keys, "No help is available");
      return;
    case HelpOpening::notFound:
      showHelpMessage(display_, keys, "Help file cannot be found");
      return;
    case HelpOpening::opened:
      break;
  }
  // The session is a temporary, gone before the file it refers to is closed.
  HelpSession(display_, keys, file_, row, column, width, topicNameOf(topic)).run();
  file_.close();
}

}  // namespace tkrx
