#pragma once
// The interface pictures of the program folder's Bitmap folder.

#include <filesystem>
#include <string>

class QImage;

namespace content {

// GIF of the image (palette of at most 256 colours); a pixel whose alpha
// is below half becomes the transparent colour. Throws on failure.
std::string GifFile(const QImage& image);

// JPEG of the image at a fixed quality. Throws on failure.
std::string JpegFile(const QImage& image);

// Draws every interface picture and writes it into dir (through write).
void MakeBitmaps(const std::filesystem::path& dir,
                 void (*write)(const std::filesystem::path&, const std::string&));

}  // namespace content
