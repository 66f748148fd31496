#include "front/text_file.h"

#include "kit/kit.h"
#include "kit/kit_machine.h"

#include <atomic>
#include <cerrno>
#include <cstring>

namespace {

// Rounds down to whole units: 1536 bytes give "1 KB".
std::string SizeText(long bytes) {
    return bytes >= (1L << 20) ? std::to_string(bytes >> 20) + " MB"
                               : std::to_string(bytes >> 10) + " KB";
}

// The file a path names: the path itself, or the file at the end of its links.
std::string FileBehindLinks(const std::string& path) {
    if (!KitPathIsLink(path.c_str()))
        return path;
    char real[KitPathBytes];
    return KitRealPath(path.c_str(), real, sizeof real) ? std::string(real) : path;
}

} // namespace

bool ReadTextFile(const std::string& path, long maxBytes, std::string* text, std::string* why) {
    FILE* file = KitOpenRegularFile(path.c_str(), "rb");
    if (!file) {
        *why = errno == EINVAL ? "it is not a plain file (a pipe, a device?)" : strerror(errno);
        return false;
    }
    long long size = KitOpenFileSize(file);
    bool read = size >= 0;
    if (read && size > maxBytes) {
        fclose(file);
        *why = "it is larger than " + SizeText(maxBytes);
        return false;
    }
    text->assign(read ? (size_t)size : 0, '\0');
    // A file that grows while it is read is read as it was when opened.
    read = read && (text->empty() || fread(text->data(), 1, text->size(), file) == text->size());
    if (!read)
        *why = strerror(errno ? errno : EIO);
    fclose(file);
    return read;
}

bool WriteBesideFile(const std::string& path, const std::string& text, std::string* written,
                     std::string* why) {
    // A name of this save's own (the process and a count): two saves at once, of two games or
    // of one, never write, rename or remove each other's file, and nothing already there (a
    // file of the player's, a link) is touched.
    static std::atomic<unsigned> saves{0};
    std::string target = FileBehindLinks(path);
    int error = EEXIST;
    for (int tries = 0; tries < 100 && error == EEXIST; tries++) {
        *written =
            target + ".new-" + std::to_string(KitProcessNumber()) + "-" + std::to_string(saves++);
        error = KitWriteNewFile(written->c_str(), text.data(), text.size(), target.c_str());
    }
    if (error != 0) {
        *why = "cannot write " + *written + ": " + strerror(error);
        return false;
    }
    return true;
}

bool RenameOverFile(const std::string& written, const std::string& path, std::string* why) {
    std::string target = FileBehindLinks(path);
    int error = KitRenameOver(written.c_str(), target.c_str());
    if (error != 0) {
        *why = "cannot write " + target + ": " + strerror(error);
        KitRemoveFile(written.c_str());
        return false;
    }
    return true;
}

bool ReplaceFileWhole(const std::string& path, const std::string& text, std::string* why) {
    std::string written;
    return WriteBesideFile(path, text, &written, why) && RenameOverFile(written, path, why);
}
