// Writes the graphics gallery for a person to look at:
//   graphics_gallery OUTPUT_FOLDER  ->  graphics-gallery.png and graphics-gallery-x3.png
// (the second magnified three times, each pixel a 3 x 3 square).

#include "GraphicsGallery.h"

#include <cstdint>
#include <exception>
#include <iostream>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: graphics_gallery OUTPUT_FOLDER\n";
        return 2;
    }
    try {
        const std::string dir = argv[1];
        const auto picture = DrawGraphicsGallery();
        const TBitmap& gallery = *picture;
        gallery.SaveToPngFile(dir + "/graphics-gallery.png");
        const int zoom = 3;
        TBitmap big(gallery.Width() * zoom, gallery.Height() * zoom);
        for (int y = 0; y < big.Height(); ++y) {
            const std::uint32_t* src = gallery.ScanLine(y / zoom);
            std::uint32_t* dst = big.ScanLine(y);
            for (int x = 0; x < big.Width(); ++x)
                dst[x] = src[x / zoom];
        }
        big.MarkDirty({0, 0, big.Width(), big.Height()});
        big.SaveToPngFile(dir + "/graphics-gallery-x3.png");
    } catch (const std::exception& e) {
        std::cerr << "graphics_gallery: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
