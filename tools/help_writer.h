#pragma once

#include <string>
#include <vector>

#include "tools/help_source.h"

namespace tkrx {

// What is wrong with a set of topics as a whole: a name used twice, a link to
// a topic that is not there (other than RETURN, which ends help).
std::vector<std::string> checkHelpTopics(const std::vector<SourceTopic>& topics);

// The help file of the topics, in the plane format, written by the help
// layer's encoder.
std::string compiledHelpFile(const std::vector<SourceTopic>& topics);

}  // namespace tkrx
