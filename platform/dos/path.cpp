/*
 * Turns a DOS name into a host path where the host may tell upper case from lower. The name is
 * split at its separators and walked from the left: each component is taken as spelt if it exists,
 * else matched without regard to case among the directory's entries, else put in upper case.
 * DirectoryListings remembers listings, real paths and finished answers, so one used for many
 * names may answer from an earlier state of the disk.
 */
#include "platform/dos/path.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace tkrx {
namespace {

// Changes only a to z, whatever the locale, so the bytes of a multibyte character stay as they
// are.
char upperAscii(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool isAsciiLetter(char c) {
  return upperAscii(c) >= 'A' && upperAscii(c) <= 'Z';
}

bool sameIgnoringCase(std::string_view left, std::string_view right) {
  // Given both ends, std::equal also finds names of different lengths unequal.
  return std::equal(left.begin(), left.end(), right.begin(), right.end(),
                    [](char a, char b) { return upperAscii(a) == upperAscii(b); });
}

std::string upperCased(std::string_view text) {
  std::string upper(text);
  std::transform(upper.begin(), upper.end(), upper.begin(), upperAscii);
  return upper;
}

// directory is "" for the current directory.
std::string joined(const std::string& directory, std::string_view name) {
  if (directory.empty()) {
    return std::string(name);
  }
  if (directory.back() == '/') {
    return directory + std::string(name);
  }
  return directory + "/" + std::string(name);
}

// DOS itself took a slash for a backslash.
bool separatesDirectories(char c) {
  return c == '\\' || c == '/';
}

// Empty components vanish, so A\\B/ gives A and B, while . and .. are kept. The views point into
// names, whose text must outlive them.
std::vector<std::string_view> componentsOf(std::string_view names) {
  std::vector<std::string_view> components;
  while (!names.empty()) {
    const auto separator = std::find_if(names.begin(), names.end(), separatesDirectories);
    const auto end = static_cast<std::size_t>(separator - names.begin());
    if (end > 0) {
      components.push_back(names.substr(0, end));
    }
    // Drops the separator too; the last component may have none, hence the min.
    names.remove_prefix(std::min(end + 1, names.size()));
  }
  return components;
}

bool exists(const std::string& path) {
  struct stat status {};
  // lstat does not follow a link, so a link whose target is gone still counts as existing.
  return lstat(path.c_str(), &status) == 0;
}

// Every entry of a directory, or nothing when it cannot be listed.
std::optional<std::vector<std::string>> entriesOf(const std::string& directory) {
  const std::unique_ptr<DIR, int (*)(DIR*)> listing(
      opendir(directory.empty() ? "." : directory.c_str()), closedir);
  if (!listing) {
    return std::nullopt;
  }
  std::vector<std::string> names;
  while (const dirent* entry = readdir(listing.get())) {
    // Copied, because the next readdir may overwrite the entry.
    names.emplace_back(entry->d_name);
  }
  return names;
}

// Of the entries, the one a DOS component names: the first in byte order of those spelt as it
// is without regard to case.
std::optional<std::string> matchOf(const std::vector<std::string>& names,
                                   std::string_view component) {
  std::optional<std::string> first;
  for (const std::string& name : names) {
    // readdir promises no order, so the least name is chosen to keep the answer stable: of
    // DATA.TXT and data.txt, DATA.TXT wins.
    if (sameIgnoringCase(name, component) && (!first || name < *first)) {
      first = name;
    }
  }
  return first;
}

std::optional<std::string> realPathOfHost(const std::string& path) {
  // realpath allocates its result with malloc when given no buffer, hence std::free.
  const std::unique_ptr<char, void (*)(void*)> real(
      realpath(path.empty() ? "." : path.c_str(), nullptr), std::free);
  if (!real) {
    return std::nullopt;
  }
  return std::string(real.get());
}

// A name that lstat did not find has no real path of its own: only the directory's is looked up.
enum class Entry { mayExist, missing };

std::string fullPathOf(const std::string& directory, const std::string& name, Entry entry,
                       DirectoryListings& listings) {
  const std::string path = joined(directory, name);
  if (entry == Entry::mayExist) {
    if (const std::optional<std::string> real = realPathOfHost(path)) {
      return *real;
    }
  }
  // For a file still to be made, the directory's real path with the name added; if the directory
  // has none either, the path is given as it was joined.
  if (const std::optional<std::string> realDirectory = listings.realPathOf(directory)) {
    return joined(*realDirectory, name);
  }
  return path;
}

// Where a DOS name leads, each component looked up in the listings.
HostPath lookedUpHostPath(std::string_view dosName, DirectoryListings& listings) {
  // The drive letter is dropped, not looked up: C:\A starts at the host's root, C:A in the current
  // directory, and D:A leads to the same place as C:A.
  if (dosName.size() >= 2 && isAsciiLetter(dosName[0]) && dosName[1] == ':') {
    dosName.remove_prefix(2);
    // The drive letter alone is the current directory, not a name left empty.
    if (dosName.empty()) {
      dosName = ".";
    }
  }
  std::string directory = !dosName.empty() && separatesDirectories(dosName.front()) ? "/" : "";
  const std::vector<std::string_view> components = componentsOf(dosName);
  // Only separators, or nothing at all: a lone backslash gives /, and an empty name stays empty.
  if (components.empty()) {
    return {directory, directory, false};
  }
  HostPath result;
  for (std::size_t index = 0; index + 1 < components.size(); ++index) {
    const std::optional<std::string> entry = listings.entryNamed(directory, components[index]);
    // Once set, this stays set, but the walk goes on so that the path is complete. With Sub on
    // disk and no new.txt in it, sub\new.txt gives Sub/NEW.TXT.
    result.directoryMissing = result.directoryMissing || !entry;
    directory = joined(directory, entry ? *entry : upperCased(components[index]));
  }
  const std::optional<std::string> entry = listings.entryNamed(directory, components.back());
  const std::string name = entry ? *entry : upperCased(components.back());
  result.path = joined(directory, name);
  // Not found is certain only for the spelling lstat was given.
  const bool missing = !entry && name == components.back();
  // If new.txt was not found, the name is now NEW.TXT, which lstat was never asked about and which
  // may exist in a directory that cannot be listed; so its real path is still tried.
  result.fullPath =
      fullPathOf(directory, name, missing ? Entry::missing : Entry::mayExist, listings);
  return result;
}

}  // namespace

std::optional<std::string> DirectoryListings::entryNamed(const std::string& directory,
                                                         std::string_view component) {
  // The exact spelling wins over other matches and needs no listing. It is asked of the host each
  // time, so a file made after the listing was kept is still found under its own spelling.
  if (exists(joined(directory, component))) {
    return std::string(component);
  }
  auto listed = entries_.find(directory);
  if (listed == entries_.end()) {
    // A directory that could not be listed is kept as nothing, so it is not tried again.
    listed = entries_.emplace(directory, entriesOf(directory)).first;
  }
  if (!listed->second) {
    return std::nullopt;
  }
  return matchOf(*listed->second, component);
}

std::optional<std::string> DirectoryListings::realPathOf(const std::string& directory) {
  auto known = realPaths_.find(directory);
  if (known == realPaths_.end()) {
    // A failed lookup is remembered too.
    known = realPaths_.emplace(directory, realPathOfHost(directory)).first;
  }
  return known->second;
}

const HostPath* DirectoryListings::resolved(std::string_view dosName) const {
  const auto known = resolved_.find(dosName);
  return known == resolved_.end() ? nullptr : &known->second;
}

const HostPath& DirectoryListings::keep(std::string_view dosName, HostPath path) {
  // emplace leaves an answer already kept for this name in place, and the reference is to the
  // stored one.
  return resolved_.emplace(std::string(dosName), std::move(path)).first->second;
}

HostPath hostPathOf(std::string_view dosName) {
  // Lives for this call only, so the next call sees changes made on disk.
  DirectoryListings listings;
  return hostPathOf(dosName, listings);
}

HostPath hostPathOf(std::string_view dosName, DirectoryListings& listings) {
  if (const HostPath* known = listings.resolved(dosName)) {
    return *known;
  }
  return listings.keep(dosName, lookedUpHostPath(dosName, listings));
}

}  // namespace tkrx
