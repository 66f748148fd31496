// A build without libzip (the page, Windows): a mod given as an archive is refused, and named.
#include "front/mod_archive.h"

bool UnpackModArchive(const std::string&, const std::string&, std::string* why) {
    *why = "this build of the game reads no zip archives: unpack it and give its folder";
    return false;
}
