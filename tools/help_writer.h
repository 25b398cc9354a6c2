#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "tools/help_source.h"

namespace tkrx {

// What is wrong with a set of topics as a whole: a name used twice, a link to
// a topic that is not there (other than RETURN, which ends help).
std::vector<std::string> checkHelpTopics(const std::vector<SourceTopic>& topics);

// One part of a topic in the plane format: with runs, or without them when
// that is shorter.
std::string planePart(std::span<const std::uint8_t> bytes);

// The help file of the topics, in the plane format; the index in name order.
std::string helpFileImage(std::vector<SourceTopic> topics);

}  // namespace tkrx
