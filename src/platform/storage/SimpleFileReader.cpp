#include "platform/storage/SimpleFileReader.h"

#include <cerrno>
#include <cstring>
#include <utility>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/storage/native_log.h"
#include "runtime/escaped_text.h"

const char* SFR_KindOf(unsigned mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISLNK(mode)) return "a link";
    if (S_ISFIFO(mode)) return "a pipe";
    if (S_ISSOCK(mode)) return "a socket";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISREG(mode)) return "a file";
    return "not a plain file";
}

namespace {

template <typename Bytes>
SFR_Status ReadInto(const char* path, std::size_t maxBytes, Bytes* out, std::string* detail, const SFR_Streams* streams) {
    out->clear();
    if (detail) detail->clear();
    // Non-blocking, so that a pipe with no writer cannot hold the caller; what
    // it is comes from the open descriptor, not from a second look at the name.
    const int fd = ::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return SFR_MISSING;
        if (detail) *detail = std::strerror(errno);
        return SFR_ERROR;
    }
    struct stat st {};
    const bool statted = ::fstat(fd, &st) == 0;
    const bool stream = statted && streams && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode);
    if (!statted || (!S_ISREG(st.st_mode) && !stream)) {
        if (detail) *detail = SFR_KindOf(st.st_mode);
        ::close(fd);
        return SFR_NOT_FILE;
    }
    // A plain file that says it is larger than the maximum is refused unread:
    // a gigabyte at the name costs neither the time nor the memory of its
    // first 64 MiB.
    if (!stream && st.st_size > 0 && static_cast<std::size_t>(st.st_size) > maxBytes) {
        ::close(fd);
        return SFR_TOO_LARGE;
    }
    if (stream && streams->waiting) streams->waiting(SFR_KindOf(st.st_mode));
    // Reads until the end or until one byte past the maximum, without trusting
    // a smaller size (a file still growing, one of the kernel's that says 0).
    // A stream is read when it has something: a pipe whose writer has not
    // come yet is waited for, and ends when its writer closes.
    Bytes bytes;
    if (!stream && st.st_size > 0) bytes.reserve(static_cast<std::size_t>(st.st_size) + 1);
    char chunk[16384];
    int readErrno = 0;
    while (bytes.size() <= maxBytes) {
        if (stream) {
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, -1) < 0) {
                if (errno == EINTR) continue;
                readErrno = errno;
                break;
            }
        }
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && (errno == EINTR || (stream && errno == EAGAIN))) continue;
        if (n < 0) {
            readErrno = errno;
            break;
        }
        if (n == 0) break;
        bytes.insert(bytes.end(), chunk, chunk + n);
    }
    ::close(fd);
    if (readErrno != 0) {
        if (detail) *detail = std::strerror(readErrno);
        return SFR_ERROR;
    }
    if (bytes.size() > maxBytes) return SFR_TOO_LARGE;
    *out = std::move(bytes);
    return SFR_OK;
}

}  // namespace

SFR_Status SFR_Read(const char* path, std::size_t maxBytes, std::vector<uint8_t>* out, std::string* detail,
                    const SFR_Streams* streams) {
    return ReadInto(path, maxBytes, out, detail, streams);
}

SFR_Status SFR_Read(const char* path, std::size_t maxBytes, std::string* out, std::string* detail,
                    const SFR_Streams* streams) {
    return ReadInto(path, maxBytes, out, detail, streams);
}

std::string SFR_Why(SFR_Status status, const std::string& detail, std::size_t maxBytes) {
    switch (status) {
        case SFR_OK: return {};
        case SFR_MISSING: return "is missing";
        case SFR_TOO_LARGE: return "is larger than " + std::to_string(maxBytes) + " bytes";
        case SFR_ERROR: return "cannot be read (" + detail + ")";
        case SFR_NOT_FILE: return "is " + detail + ", not a plain file";
    }
    return {};
}

SFR_Status SFR_ReadFile(const char* path, std::size_t maxBytes, std::vector<uint8_t>* out, std::string* kind) {
    std::string detail;
    const SFR_Status status = SFR_Read(path, maxBytes, out, &detail);
    const std::string shown = kv::EscapedText(path, kv::kMaxLoggedPath);
    if (status == SFR_ERROR) NativeLog("SimpleFileReader: cannot read %s: %s", shown.c_str(), detail.c_str());
    if (status == SFR_TOO_LARGE) NativeLog("SimpleFileReader: %s is larger than %zu bytes, refused", shown.c_str(), maxBytes);
    if (status == SFR_NOT_FILE && kind) *kind = detail;
    return status;
}
