#pragma once
#include <string>

namespace engine {

// The pixel size a PNG file's header gives; false when the file is not a
// readable PNG. Lets a tileset that names no image size count its tiles.
bool ReadPngSize(const std::string& path, int& width, int& height);

}  // namespace engine
