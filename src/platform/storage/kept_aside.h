// What the set's files keep aside: a damaged file, or whatever stands where a
// save writes its new file. Each thing kept aside has a name of its own: the
// newest takes the given name, the ones before it the same name with ".1",
// ".2" (the oldest) after it; when one more arrives the oldest goes.
#pragma once

#include <cstddef>
#include <string>

namespace storage {

// How many things one name keeps aside, the newest included.
inline constexpr int kKeptAside = 3;

// Frees `aside` for a new thing: the older ones move one name on, the oldest
// is removed. False (with the cause in `error`) when `aside` is still taken.
bool MakeRoomAside(const std::string& aside, std::string* error);

// Moves whatever stands at `path` (a file, a folder, a link) to `aside`,
// after making room there. False (with the cause) when it stays in place.
bool MoveAside(const std::string& path, const std::string& aside, std::string* error);

// Opens `path` for a save's new file: created or emptied, never followed
// through a link. Whatever stands there and is no plain file that can be
// written (a folder, a link, a pipe) is first moved to `aside`, and
// `movedAside` names it ("<path> (a folder) is kept as <aside>"). Answers
// the file descriptor, or -1 with errno set.
int OpenNewFile(const std::string& path, const std::string& aside, std::string* movedAside);

// Opens `path` to add to its end (a log the set writes): created when
// missing, never followed through a link, never waiting for a reader. What
// stands there and is no plain file that can be written, or is a file larger
// than `maxBytes`, is first moved to `aside` and named in `movedAside` as
// OpenNewFile does. Answers the file descriptor, or -1 with errno set.
int OpenToAppend(const std::string& path, const std::string& aside, std::size_t maxBytes, std::string* movedAside);

// Makes a named pipe at `path` (the set reads from it), unless one is there.
// Anything else at the name (a file, a folder, a link) is first moved to
// `aside` and named in `movedAside`. False (with the cause in `error`) when
// no pipe stands there afterwards.
bool MakePipe(const std::string& path, const std::string& aside, std::string* movedAside, std::string* error);

}  // namespace storage
