// SimpleFileReader: reads a whole file into memory, up to a given size. Every
// file the set takes from outside (its settings, its state, a server's
// server.ini, a picture, the key script) is read here, the same way: the open
// never waits, only a plain file is read (unless the caller takes streams),
// and nothing past one byte over the maximum is read, whatever the file's size
// claims.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

enum SFR_Status {
    SFR_OK = 0,
    SFR_MISSING,    // the file does not exist
    SFR_TOO_LARGE,  // the file is larger than the maximum
    SFR_ERROR,      // it exists but cannot be read
    SFR_NOT_FILE,   // something other than a plain file stands there
};

// Streams: a pipe, a socket or a device (standard input, a terminal) is read
// until its writer closes it, waiting for a writer that has not come yet;
// `waiting` runs once before the first wait with what it is ("a pipe"). The
// key script takes these; every other file is a plain file or refused.
struct SFR_Streams {
    std::function<void(const std::string& kind)> waiting;
};

// Replaces *out with the file's bytes, quietly: the caller says in one line
// what it does about a refusal. On any status but SFR_OK *out is left empty
// and *detail (when given) holds, for SFR_NOT_FILE, what stands there ("a
// pipe", "a folder"), for SFR_ERROR the cause ("Permission denied").
SFR_Status SFR_Read(const char* path, std::size_t maxBytes, std::vector<uint8_t>* out, std::string* detail,
                    const SFR_Streams* streams = nullptr);
SFR_Status SFR_Read(const char* path, std::size_t maxBytes, std::string* out, std::string* detail,
                    const SFR_Streams* streams = nullptr);

// A refusal in words that follow the file's name in a log line: "is a pipe",
// "is larger than 65536 bytes", "cannot be read (Permission denied)".
std::string SFR_Why(SFR_Status status, const std::string& detail, std::size_t maxBytes);

// SFR_Read that logs a file too large or unreadable itself ("SimpleFileReader:
// ..."); what is no plain file is left to the caller, with what it is in *kind.
SFR_Status SFR_ReadFile(const char* path, std::size_t maxBytes, std::vector<uint8_t>* out,
                        std::string* kind = nullptr);

// What a file system entry is, in words for a log line ("a folder", "a pipe").
const char* SFR_KindOf(unsigned mode);
