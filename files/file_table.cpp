#include "files/file_table.h"

#include <algorithm>

namespace tkrx {

bool FileTable::holds(std::string_view fullPath) const {
  return std::any_of(openFiles_.begin(), openFiles_.end(),
                     [&](const OpenFile& file) { return file.fullPath == fullPath; });
}

void FileTable::enter(int handle, std::string fullPath) {
  openFiles_.push_back({handle, std::move(fullPath)});
}

void FileTable::leave(int handle) {
  std::erase_if(openFiles_, [&](const OpenFile& file) { return file.handle == handle; });
}

}  // namespace tkrx
