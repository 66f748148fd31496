/*
 * Reads a whole plain file into a string, refusing one above the caller's limit, and says why when
 * it cannot.
 */
#include "front/text_file.h"

#include "kit/kit.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace {

// Rounds down to whole units: 1536 bytes give "1 KB".
std::string SizeText(long bytes) {
    return bytes >= (1L << 20) ? std::to_string(bytes >> 20) + " MB"
                               : std::to_string(bytes >> 10) + " KB";
}

} // namespace

bool ReadTextFile(const std::string& path, long maxBytes, std::string* text, std::string* why) {
    FILE* file = KitOpenRegularFile(path.c_str(), "rb");
    if (!file) {
        *why = errno == EINVAL ? "it is not a plain file (a pipe, a device?)" : strerror(errno);
        return false;
    }
    // Asks the open file, not the path, so the size belongs to the file being read.
    struct stat status;
    bool read = fstat(fileno(file), &status) == 0;
    if (read && status.st_size > maxBytes) {
        fclose(file);
        *why = "it is larger than " + SizeText(maxBytes);
        return false;
    }
    text->assign(read ? (size_t)status.st_size : 0, '\0');
    // A file that grows while it is read is read as it was when opened.
    read = read && (text->empty() || fread(text->data(), 1, text->size(), file) == text->size());
    // A file that shrank meanwhile reads short without an error of its own; EIO stands in when
    // errno is 0.
    if (!read)
        *why = strerror(errno ? errno : EIO);
    fclose(file);
    return read;
}
