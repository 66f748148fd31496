// Unpacking a mod's zip archive with libzip, each entry checked before a byte is written.
#include "front/mod_archive.h"

#include "kit/kit.h"
#include "kit/kit_machine.h"

#include <cstdio>
#include <vector>
#include <zip.h>

namespace {

constexpr zip_int64_t MostEntries = 20000;
constexpr zip_uint64_t MostEntryBytes = 64ull << 20;
constexpr zip_uint64_t MostTotalBytes = 512ull << 20;
// A Unix file's type in an entry's attributes (the archive's, whatever the system reading it).
constexpr zip_uint32_t UnixTypeBits = 0170000, UnixLink = 0120000;

// Whether an entry's name is a path inside the archive of plain names: no root, no drive, no
// backslash, no empty, "." or ".." segment, no control character.
bool PlainEntryName(const std::string& name) {
    if (name.empty() || name[0] == '/')
        return false;
    size_t start = 0;
    for (size_t i = 0; i <= name.size(); i++) {
        if (i < name.size() && name[i] != '/') {
            unsigned char c = (unsigned char)name[i];
            if (c < 0x20 || c == 0x7F || c == '\\' || c == ':')
                return false;
            continue;
        }
        std::string segment = name.substr(start, i - start);
        bool last = i == name.size();
        if ((segment.empty() && !last) || segment == "." || segment == "..")
            return false;
        start = i + 1;
    }
    return true;
}

bool IsLink(zip_t* zip, zip_uint64_t i) {
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(zip, i, 0, &system, &attributes) != 0)
        return false;
    return system == ZIP_OPSYS_UNIX && ((attributes >> 16) & UnixTypeBits) == UnixLink;
}

// Every folder on the way to path below root, made as it is missing.
bool MakeFoldersFor(const std::string& root, const std::string& relative) {
    for (size_t at = relative.find('/'); at != std::string::npos; at = relative.find('/', at + 1))
        if (KitMakeFolder((root + "/" + relative.substr(0, at)).c_str()) != 0)
            return false;
    return true;
}

struct Entry {
    zip_uint64_t index;
    std::string name;
    zip_uint64_t size;
};

// What is wrong with the archive's entries ("" when nothing), and the entries to unpack.
std::string CheckEntries(zip_t* zip, std::vector<Entry>* entries) {
    zip_int64_t count = zip_get_num_entries(zip, 0);
    if (count > MostEntries)
        return "it holds more than " + std::to_string(MostEntries) + " entries";
    zip_uint64_t total = 0;
    for (zip_int64_t i = 0; i < count; i++) {
        zip_stat_t st;
        zip_stat_init(&st);
        const char* raw = zip_get_name(zip, (zip_uint64_t)i, ZIP_FL_ENC_GUESS);
        std::string name = raw ? raw : "";
        if (!raw || zip_stat_index(zip, (zip_uint64_t)i, 0, &st) != 0)
            return "an entry cannot be read";
        if (!PlainEntryName(name))
            return "the entry \"" + name + "\" is not a path inside it";
        if (IsLink(zip, (zip_uint64_t)i))
            return "the entry \"" + name + "\" is a link";
        if ((st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE)
            return "the entry \"" + name + "\" is encrypted";
        if (!(st.valid & ZIP_STAT_SIZE) || st.size > MostEntryBytes)
            return "the entry \"" + name + "\" is larger than 64 MB";
        total += st.size;
        if (total > MostTotalBytes)
            return "it holds more than 512 MB unpacked";
        entries->push_back({(zip_uint64_t)i, name, st.size});
    }
    return "";
}

// One entry's bytes: exactly its size, its check sum right; false with why.
bool ReadEntry(zip_t* zip, const Entry& e, std::vector<char>* bytes, std::string* why) {
    zip_file_t* file = zip_fopen_index(zip, e.index, 0);
    if (!file) {
        *why = "the entry \"" + e.name + "\" cannot be read: " + zip_strerror(zip);
        return false;
    }
    bytes->assign(e.size + 1, 0); // one byte more: data past the size it says is told
    zip_uint64_t got = 0;
    while (got < e.size + 1) {
        zip_int64_t n = zip_fread(file, bytes->data() + got, e.size + 1 - got);
        if (n <= 0) {
            if (n < 0)
                *why = "the entry \"" + e.name + "\" is damaged: " + zip_file_strerror(file);
            break;
        }
        got += (zip_uint64_t)n;
    }
    zip_fclose(file);
    if (!why->empty())
        return false;
    if (got != e.size) {
        *why = "the entry \"" + e.name + "\" is not the size it says";
        return false;
    }
    bytes->resize(e.size);
    return true;
}

} // namespace

bool UnpackModArchive(const std::string& archive, const std::string& folder, std::string* why) {
    int error = 0;
    zip_t* zip = zip_open(archive.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (!zip) {
        zip_error_t e;
        zip_error_init_with_code(&e, error);
        *why = std::string("it is not a zip archive it can read (") + zip_error_strerror(&e) + ")";
        zip_error_fini(&e);
        return false;
    }
    std::vector<Entry> entries;
    *why = CheckEntries(zip, &entries);
    if (why->empty() && KitMakeNewFolder(folder.c_str()) != 0)
        *why = "the folder to unpack it in cannot be made";
    std::vector<char> bytes;
    for (size_t i = 0; i < entries.size() && why->empty(); i++) {
        const Entry& e = entries[i];
        if (!MakeFoldersFor(folder, e.name)) {
            *why = "the folders of \"" + e.name + "\" cannot be made";
            break;
        }
        if (e.name.back() == '/')
            continue; // a folder's own entry
        if (!ReadEntry(zip, e, &bytes, why))
            break;
        // A new file in the folder of our own: never one that is there, nor through a link.
        std::string path = folder + "/" + e.name;
        FILE* out = KitCreateNewFile(path.c_str());
        bool written = out && fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
        if (out && fclose(out) != 0)
            written = false;
        if (!written)
            *why = "\"" + e.name + "\" cannot be written (is it in it twice?)";
    }
    zip_discard(zip);
    return why->empty();
}
