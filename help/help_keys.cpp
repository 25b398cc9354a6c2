/*
 * Turns a key code into what it does in help. A table names the keys with a fixed meaning, and the
 * rest are sorted by the kind of key they are.
 */
#include "help/help_keys.h"

#include <algorithm>
#include <iterator>

namespace tkrx {
namespace {

struct KeyAction {
  KeyCode key;
  HelpAction action;
};

// The first matching entry wins, so a key belongs here once.
constexpr KeyAction keyActions[] = {
    {enterKey, HelpAction::follow},
    {ctrlEnterKey, HelpAction::follow},
    {pageDownKey, HelpAction::follow},
    {pageUpKey, HelpAction::back},
    {escKey, HelpAction::leave},
    {ctrlEscKey, HelpAction::leave},
    {ctrlKey('Q'), HelpAction::leave},
    {f1Key, HelpAction::askedTopic},
    {shiftF1Key, HelpAction::askedTopic},
    {tabKey, HelpAction::nextLink},
    {shiftTabKey, HelpAction::previousLink},
    {homeKey, HelpAction::firstLink},
    {endKey, HelpAction::lastLink},
    {upKey, HelpAction::linkUp},
    {downKey, HelpAction::linkDown},
    {leftKey, HelpAction::linkLeft},
    {rightKey, HelpAction::linkRight},
};

}  // namespace

HelpAction helpActionOf(KeyCode key) {
  const auto found = std::find_if(std::begin(keyActions), std::end(keyActions),
                                  [key](const KeyAction& entry) { return entry.key == key; });
  if (found != std::end(keyActions)) {
    return found->action;
  }
  // The table has been searched by now, so F1 and Shift-F1 keep askedTopic and do not end up as
  // plain function keys.
  if ((key & functionKeyBit) != 0) {
    return HelpAction::functionKey;
  }
  // Any character is offered as a hot letter; whether a link has it is decided elsewhere.
  return key < firstNonCharacter ? HelpAction::hotLetter : HelpAction::other;
}

}  // namespace tkrx
