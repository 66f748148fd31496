// The game's icon for desktops.
#pragma once

#include <string>

// Writes FOLDER/SIZExSIZE/apps/pakuso.png for the freedesktop sizes 16 to 256 (a hicolor tree).
void WriteIcons(const std::string& folder);
