/*
 * Captures an X11 window's contents into a bitmap. The image is fetched from the server in ZPixmap
 * form, and each pixel is unpacked through the visual's red, green and blue masks into opaque
 * 0xAARRGGBB. TakesInput reports whether any client has asked for button presses on the window.
 */
#include "X11Capture.h"

#include <X11/Xutil.h>

namespace paneltest {

std::unique_ptr<LICE_MemBitmap> Capture(Display* display, Window window)
{
    XWindowAttributes attributes {};
    if (!XGetWindowAttributes(display, window, &attributes)) return nullptr;
    const int width = attributes.width, height = attributes.height;
    XImage* image = XGetImage(display, window, 0, 0, unsigned(width), unsigned(height), AllPlanes, ZPixmap);
    if (!image) return nullptr;
    // Shifts the masked bits down to the mask's lowest set bit, then scales them to 0..255. For a
    // 5-bit mask 0xf800, the shift is 11 and the maximum is 31, so a value of 31 becomes 255.
    auto channel = [](unsigned long pixel, unsigned long mask) {
        int shift = 0;
        while (!((mask >> shift) & 1)) ++shift;
        const unsigned long max = mask >> shift;
        return LICE_pixel(((pixel & mask) >> shift) * 255 / max);
    };
    auto bitmap = std::make_unique<LICE_MemBitmap>();
    bitmap->Resize(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const unsigned long p = XGetPixel(image, x, y);
            // Alpha is forced opaque, because the server keeps no alpha to read back.
            bitmap->PixelData()[y * bitmap->RowStride() + x] = 0xff000000u | channel(p, image->red_mask) << 16 |
                                                               channel(p, image->green_mask) << 8 |
                                                               channel(p, image->blue_mask);
        }
    }
    XDestroyImage(image);
    return bitmap;
}

bool TakesInput(Display* display, Window window)
{
    XWindowAttributes attributes {};
    // all_event_masks combines the masks selected by every client, so this is true once any client
    // listens for button presses.
    return XGetWindowAttributes(display, window, &attributes) && (attributes.all_event_masks & ButtonPressMask);
}

}  // namespace paneltest
