/*
 * Picks the X11 window as the graphics core's editor on Linux.
 */
#include "PlatformGraphics.h"

#include "IGraphicsX11.h"

IGraphics* CreatePlatformGraphics(IPlugBase& plug, int width, int height, int framesPerSecond)
{
    return new IGraphicsX11(plug, width, height, framesPerSecond);
}
