/*
 * Checks a set of topics as a whole and turns such a set into the bytes of a help file. The two
 * steps are separate: the writer does not run the check, so a caller that wants sound links calls
 * checkHelpTopics first and looks at its messages.
 */
#include "tools/help_writer.h"

#include <set>
#include <utility>

#include "help/help_encoder.h"

namespace tkrx {

std::vector<std::string> checkHelpTopics(const std::vector<SourceTopic>& topics) {
  std::vector<std::string> errors;
  std::set<std::string> names;
  // Names are gathered in a pass of their own, so a topic may link to one that comes later in the
  // list.
  for (const SourceTopic& source : topics) {
    if (!names.insert(source.name).second) {
      errors.push_back("topic " + source.name + " is there twice");
    }
  }
  for (const SourceTopic& source : topics) {
    std::vector<HelpLink> links = source.topic.placedLinks;
    if (source.topic.defaultLink) {
      links.push_back(*source.topic.defaultLink);
    }
    for (const HelpLink& link : links) {
      if (link.target != returnTopic && names.count(link.target) == 0) {
        errors.push_back("topic " + source.name + " links to " + link.target +
                         ", which is not there");
      }
    }
  }
  return errors;
}

std::string compiledHelpFile(const std::vector<SourceTopic>& topics) {
  std::vector<std::pair<std::string, HelpTopic>> named;
  for (const SourceTopic& source : topics) {
    named.emplace_back(source.name, source.topic);
  }
  return helpFileImage(HelpFormat::planes, std::move(named));
}

}  // namespace tkrx
