#include "PngResource.h"

#include "EmbeddedImages.h"

// Looks the id up among the embedded images; an unknown id gives a null pointer and zero size.
ResourceBytes FindPngResource(void*, int resourceId)
{
    const EmbeddedImage* image = FindEmbeddedImage(resourceId);
    if (!image) return {nullptr, 0};
    return {image->bytes, image->size};
}
