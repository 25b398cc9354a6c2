/*
 * Keeps the list of open files: enter adds one, leave removes it by its handle, holds looks for
 * it, and writeAll flushes them all.
 */
#include "files/file_table.h"

#include <algorithm>
#include <exception>

#include "files/text_file.h"

namespace tkrx {

void FileTable::writeAll() {
  std::exception_ptr ending;
  for (std::size_t n = 0; n < openFiles_.size(); ++n) {
    try {
      openFiles_[n].file->writePendingLines();
    } catch (...) {
      // Only the first exception is kept for the rethrow; later ones are dropped.
      if (!ending) {
        ending = std::current_exception();
      }
    }
  }
  if (ending) {
    std::rethrow_exception(ending);
  }
}

bool FileTable::holds(std::string_view fullPath,
                      const std::optional<FileIdentity>& identity) const {
  return std::any_of(openFiles_.begin(), openFiles_.end(), [&](const OpenFile& file) {
    // An empty identity equals no file's, so the path alone then decides.
    return file.fullPath == fullPath || file.identity == identity;
  });
}

void FileTable::enter(TextFile& file, int handle, std::string fullPath,
                      const FileIdentity& identity) {
  openFiles_.push_back({handle, std::move(fullPath), identity, &file});
}

void FileTable::leave(int handle) {
  std::erase_if(openFiles_, [&](const OpenFile& file) { return file.handle == handle; });
}

}  // namespace tkrx
