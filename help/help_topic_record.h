#pragma once

#include <cstdint>
#include <optional>

#include "help/help_file.h"

namespace tkrx {

// Reads and checks the topic record at an offset of the file; see
// HelpFile::readTopic for what is refused.
std::optional<HelpTopic> readTopicRecord(HelpFileReader& reader, HelpFormat format,
                                         std::uint32_t offset);

}  // namespace tkrx
