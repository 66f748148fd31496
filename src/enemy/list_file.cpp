/*
 * Streams a list file byte by byte and hands each field to the caller's store function. Places are
 * only counted: commas and line feeds end a field alike, and fieldsPerEntry fields make an entry,
 * however they are spread over lines.
 */
#include "enemy/list_file.h"

#include "kit/kit.h"

bool ReadListFile(const char* path, int fieldsPerEntry, int maxEntries, ListFieldStore store) {
    int file = KitFileOpen(path);
    if (file == 0) {
        KitDebugPrint("read error\n");
        return false;
    }
    int c = 0;
    for (int lineFeeds = 0; lineFeeds < 2;) {
        c = KitFileGetc(file);
        if (c == -1) {
            KitFileClose(file);
            // A file that ends within its header still counts as read; store is never called.
            return true;
        }
        if (c == '\n')
            lineFeeds++;
    }
    constexpr int FieldBytes = 64;
    char field[FieldBytes + 1];
    int length = 0, entry = 0, index = 0;
    while (entry < maxEntries) {
        c = KitFileGetc(file);
        if (c == -1)
            break; // the field in progress is lost
        if (c == '/') {
            length = 0;
            do
                c = KitFileGetc(file);
            while (c != -1 && c != '\n');
            if (c == -1)
                break;
            continue;
        }
        bool delimiter = c == ',' || c == '\n';
        if (!delimiter)
            field[length++] = (char)c;
        if (!delimiter && length < FieldBytes)
            continue;
        field[length] = 0;
        // The buffer is reused for the next field, so store must convert or copy the text before
        // returning.
        store(entry, index, field);
        length = 0;
        if (++index == fieldsPerEntry) {
            index = 0;
            entry++;
        }
    }
    KitFileClose(file);
    return true;
}
