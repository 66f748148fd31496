#include "front/text_file.h"

#include "kit/kit.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string SizeText(long bytes) {
    return bytes >= (1L << 20) ? std::to_string(bytes >> 20) + " MB"
                               : std::to_string(bytes >> 10) + " KB";
}

// The file a path names: the path itself, or the file at the end of its links.
std::string FileBehindLinks(const std::string& path) {
    struct stat status;
    if (lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode))
        return path;
    char real[PATH_MAX];
    return realpath(path.c_str(), real) ? std::string(real) : path;
}

} // namespace

bool ReadTextFile(const std::string& path, long maxBytes, std::string* text, std::string* why) {
    FILE* file = KitOpenRegularFile(path.c_str(), "rb");
    if (!file) {
        *why = errno == EINVAL ? "it is not a plain file (a pipe, a device?)" : strerror(errno);
        return false;
    }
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
    if (!read)
        *why = strerror(errno ? errno : EIO);
    fclose(file);
    return read;
}

bool WriteBesideFile(const std::string& path, const std::string& text, std::string* written,
                     std::string* why) {
    std::string target = FileBehindLinks(path);
    *written = target + ".new";
    struct stat old;
    mode_t mode = stat(target.c_str(), &old) == 0 ? (old.st_mode & 0777) : 0644;
    // A link left at PATH.new is not followed: it is replaced like any leftover.
    unlink(written->c_str());
    int fd = open(written->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode);
    if (fd < 0) {
        *why = "cannot write " + *written + ": " + strerror(errno);
        return false;
    }
    fchmod(fd, mode); // the umask may have taken bits the old file had
    size_t done = 0;
    while (done < text.size()) {
        ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += (size_t)n;
    }
    bool whole = done == text.size() && fsync(fd) == 0;
    int error = errno;
    whole = close(fd) == 0 && whole;
    if (!whole) {
        *why = "cannot write " + *written + ": " + strerror(error ? error : EIO);
        unlink(written->c_str());
        return false;
    }
    return true;
}

bool RenameOverFile(const std::string& written, const std::string& path, std::string* why) {
    std::string target = FileBehindLinks(path);
    if (rename(written.c_str(), target.c_str()) != 0) {
        *why = "cannot write " + target + ": " + strerror(errno);
        unlink(written.c_str());
        return false;
    }
    return true;
}

bool ReplaceFileWhole(const std::string& path, const std::string& text, std::string* why) {
    std::string written;
    return WriteBesideFile(path, text, &written, why) && RenameOverFile(written, path, why);
}
