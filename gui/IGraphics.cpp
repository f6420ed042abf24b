#include "IGraphics.h"

#include <algorithm>
#include <cmath>

#include "BitmapCache.h"
#include "BlitBitmap.h"
#include "FillRect.h"

IGraphics::IGraphics(IPlugBase& plug, int width, int height, int framesPerSecond)
    : plug_(plug), width_(width), height_(height), ticksPerSecond_(std::max(framesPerSecond, 1))
{
}

// Platform classes close their window in their own destructor.
IGraphics::~IGraphics()
{
    fallbackKeyControl_.reset();
    controls_.Clear();  // last to first
    backBuffer_.reset();
}

void IGraphics::setEditorSize(int width, int height)
{
    width_ = width;
    height_ = height;
    forgetGesture();
    controls_.Clear();
    backBuffer_.reset();
    allocateSurface();
    plug_.EditorResized(scaledWidth(), scaledHeight());
}

// A value that is not a number would reach a control's frame arithmetic; the
// controls keep what they show instead.
void IGraphics::pushParamToControls(int paramIndex, double value, bool normalised)
{
    if (!normalised) {
        const PlugParam* param = plug_.Param(paramIndex);
        if (!param) return;
        value = param->ToUnit(value);
    }
    if (std::isnan(value)) return;
    for (int i = 0; i < controls_.Count(); ++i) {
        IControl* control = controls_.Get(i);
        if (control->paramIndex() == paramIndex) control->takeParamValue(value);
        for (int entry = 0; entry < control->extraParamCount(); ++entry) {
            if (control->extraParam(entry)->paramIndex == paramIndex) {
                control->takeExtraParamValue(entry, value);
                break;
            }
        }
    }
}

void IGraphics::allocateSurface()
{
    restorePanelSize();
    backBuffer_ = std::make_unique<LICE_SysBitmap>();
    backBuffer_->Resize(scaledWidth(), scaledHeight());
}

bool IGraphics::setScale(double scale)
{
    if (!IsDisplayScale(scale)) return false;
    hostScale_ = true;
    displayScale_ = scale;
    applyPanelScale();
    return true;
}

void IGraphics::applyPlatformScale(double scale)
{
    if (hostScale_ || !IsDisplayScale(scale) || scale == displayScale_) return;
    displayScale_ = scale;
    applyPanelScaleAndTellHost();
}

// Past the largest scale the pictures' memory would grow with its square for a
// panel wider than most screens.
double IGraphics::largestPanelScale() const { return std::max(kMaxDisplayScale, displayScale_); }

void IGraphics::applyPanelScale() { applyScale(std::min(displayScale_ * panelSize_, largestPanelScale())); }

// A change the host did not make: it sized its window from the size it was told
// before, so it is asked for the new one.
void IGraphics::applyPanelScaleAndTellHost()
{
    const int width = scaledWidth(), height = scaledHeight();
    applyPanelScale();
    if (scaledWidth() != width || scaledHeight() != height) plug_.EditorResized(scaledWidth(), scaledHeight());
}

// The pictures are scaled once per change, each frame when first drawn, never
// again while drawing at that scale.
void IGraphics::applyScale(double scale)
{
    if (scale == scale_) return;
    scale_ = scale;
    scaledPictures_.clear();
    closeSizeMenu();
    if (backBuffer_) backBuffer_->Resize(scaledWidth(), scaledHeight());
    markAllChanged();
    onScaleChanged();
}

// Once per editor, when the core takes it: the window layer is complete by then,
// so the settings folder is known.
void IGraphics::restorePanelSize()
{
    if (panelSizeRestored_) return;
    panelSizeRestored_ = true;
    panelSize_ = ReadPanelSize(settingsFile()) / 100.0;
    applyPanelScale();
}

std::string IGraphics::settingsFile()
{
    const std::string folder = settingsFolder_.empty() ? userSettingsFolder() : settingsFolder_;
    return SettingsFile(folder, plug_.MakerName(), plug_.EffectName());
}

void IGraphics::constrainSize(int& width, int& height) const
{
    const double scale = ScaleForHostSize(width_, height_, width, height, scale_, displayScale_, largestPanelScale());
    width = ScaledLength(width_, scale);
    height = ScaledLength(height_, scale);
}

// The host's size is this instance's only: the settings keep the menu's choice. A
// size the panel cannot take exactly (a host that never asked constrainSize, a
// toolkit's socket filling its space) gets the largest panel inside it.
bool IGraphics::resizeTo(int width, int height)
{
    const double scale = ScaleInsideHostSize(width_, height_, width, height, displayScale_, largestPanelScale());
    panelSize_ = scale / displayScale_;
    applyScale(scale);
    return scaledWidth() == width && scaledHeight() == height;
}

bool IGraphics::panelSizeFits(int percent) const
{
    if (!IsPanelSizePercent(percent)) return false;
    const double scale = displayScale_ * percent / 100.0;
    if (scale > largestPanelScale()) return false;
    int screenWidth = 0, screenHeight = 0;
    if (!screenSize(screenWidth, screenHeight)) return true;
    return ScaledLength(width_, scale) <= screenWidth && ScaledLength(height_, scale) <= screenHeight;
}

bool IGraphics::choosePanelSize(int percent)
{
    if (!panelSizeFits(percent)) return false;
    WritePanelSize(settingsFile(), percent);
    panelSize_ = percent / 100.0;
    applyPanelScaleAndTellHost();
    return true;
}

void IGraphics::insertBackground(IControl* control)
{
    if (!control) return;
    control->attachTo(*this);
    controls_.Insert(0, control);
}

int IGraphics::addControl(IControl* control)
{
    if (!control) return -1;
    control->attachTo(*this);
    return controls_.Append(control) ? controls_.Count() - 1 : -1;
}

LICE_IBitmap* IGraphics::cachedImage(int resourceId, const char* name)
{
    BitmapCache& cache = SharedBitmapCache();
    LICE_IBitmap* image = cache.find(resourceId);
    if (!image) {
        // Decoded outside the cache's lock: another editor may decode it meanwhile.
        image = decodeImageResource(resourceId, name);
        if (image) cache.add(resourceId, image);
    }
    return image;
}

BitmapStrip IGraphics::fetchStrip(int resourceId, const char* name, int frames, int doubleSizeId,
                                  const char* doubleSizeName)
{
    LICE_IBitmap* image = cachedImage(resourceId, name);
    BitmapStrip strip;
    strip.image = image;
    strip.width = image ? image->Width() : 0;
    strip.height = image ? image->Height() : 0;
    strip.frames = frames;
    const auto known = std::find_if(fetchedStrips_.begin(), fetchedStrips_.end(),
                                    [&](const FetchedStrip& fetched) { return fetched.strip.image == image; });
    if (image && known == fetchedStrips_.end()) fetchedStrips_.push_back({strip, doubleSizeId, doubleSizeName});
    return strip;
}

// The double-size picture is decoded only here, that is only when something is
// drawn at a scale above 1, and then stays in the cache: it is drawn as it is at
// scale 2 and resamples every other scale's frames. Strips that did not come from
// fetchStrip are scaled from their own picture.
ScaledPicture& IGraphics::scaledPictureFor(const BitmapStrip& strip)
{
    for (ScaledPicture& picture : scaledPictures_)
        if (picture.original() == strip.image) return picture;
    const auto fetched = std::find_if(fetchedStrips_.begin(), fetchedStrips_.end(),
                                      [&](const FetchedStrip& known) { return known.strip.image == strip.image; });
    const LICE_IBitmap* doubleSize = fetched != fetchedStrips_.end() && fetched->doubleSizeId
                                         ? cachedImage(fetched->doubleSizeId, fetched->doubleSizeName)
                                         : nullptr;
    scaledPictures_.emplace_back(strip, doubleSize, scale_);
    return scaledPictures_.back();
}

void IGraphics::setFallbackKeyControl(IControl* control)
{
    if (control) control->attachTo(*this);
    fallbackKeyControl_.reset(control);
}

PixelRect IGraphics::dirtyArea() const
{
    PixelRect area = sizeMenuDirty_;
    for (int i = 0; i < controls_.Count(); ++i) {
        const IControl* control = controls_.Get(i);
        if (control->needsPaint()) area.unionWith(control->rect());
    }
    return area;
}

bool IGraphics::onFrameTick()
{
    const PixelRect area = dirtyArea();
    if (area.isEmpty()) return false;
    sizeMenuDirty_ = PixelRect();
    repaintArea(area);
    return true;
}

void IGraphics::markAllChanged()
{
    for (int i = 0; i < controls_.Count(); ++i) controls_.Get(i)->markChanged(false);
}

bool IGraphics::draw(const PixelRect& area)
{
    if (controls_.Count() == 0) return true;
    const PixelRect painted = withSizeMenu(area);
    paintControls(painted);
    return presentArea(painted);
}

// An open menu lies above every control: whatever is painted under it, it is
// painted whole again over it.
void IGraphics::paintControls(const PixelRect& area)
{
    if (paintAllInArea_) paintStrict(area);
    else paintDirty();
    if (sizeMenu_.isOpen() && area.meets(sizeMenu_.area())) {
        clipRect_ = sizeMenu_.area();
        sizeMenu_.draw(*this);
    }
}

// Text is not clipped, so a menu partly painted over would get its letters drawn
// twice over themselves: an area that meets the menu takes all of it.
PixelRect IGraphics::withSizeMenu(const PixelRect& area) const
{
    if (!sizeMenu_.isOpen() || !area.meets(sizeMenu_.area())) return area;
    PixelRect whole = area;
    whole.unionWith(sizeMenu_.area());
    return whole;
}

void IGraphics::paintStrict(const PixelRect& area)
{
    clipRect_ = area;
    for (int i = 0; i < controls_.Count(); ++i) {
        IControl* control = controls_.Get(i);
        if (!control->hidden() && area.meets(control->rect())) control->draw(*this);
        control->markPainted();
    }
}

// A dirty background repaints everything; otherwise each dirty control is redrawn
// inside its own rectangle together with the controls below and above it.
void IGraphics::paintDirty()
{
    IControl* background = controls_.Get(0);
    if (!background) return;
    if (background->needsPaint()) {
        clipRect_ = background->rect();
        for (int i = 0; i < controls_.Count(); ++i) {
            IControl* control = controls_.Get(i);
            if (i > 0 && control->hidden()) continue;
            control->draw(*this);
            control->markPainted();
        }
        return;
    }
    for (int i = 1; i < controls_.Count(); ++i) {
        IControl* dirty = controls_.Get(i);
        if (!dirty->needsPaint()) continue;
        clipRect_ = dirty->rect();
        for (int j = 0; j < controls_.Count(); ++j) {
            IControl* control = controls_.Get(j);
            if (!control->hidden() && (j == i || control->rect().meets(clipRect_))) control->draw(*this);
        }
        dirty->markPainted();
    }
}

namespace {

PixelRect Clipped(const PixelRect& dest, const PixelRect& clip)
{
    if (!dest.meets(clip)) return PixelRect();
    return {std::max(dest.left, clip.left), std::max(dest.top, clip.top), std::min(dest.right, clip.right),
            std::min(dest.bottom, clip.bottom)};
}

}  // namespace

// At a display scale the destination and the clip are scaled, and the source is the
// strip's scaled picture.
bool IGraphics::blitStrip(const BitmapStrip& strip, const PixelRect& dest, int sourceX, int sourceY,
                          const BlendSpec* blend)
{
    const float weight = blend ? blend->weight : 1.0f;
    if (scale_ == 1.0) {
        const PixelRect clipped = Clipped(dest, clipRect_);
        const int left = sourceX + clipped.left - dest.left;
        const int top = sourceY + clipped.top - dest.top;
        const LICE_Rect source = {left, top, left + clipped.width(), top + clipped.height()};
        BlitBitmap(backBuffer_.get(), strip.image, clipped.left, clipped.top, &source, weight, BlitModeOf(blend));
        return true;
    }
    const PixelRect scaledDest = ScaledRect(dest, scale_);
    const PixelRect clipped = Clipped(scaledDest, ScaledRect(clipRect_, scale_));
    const ScaledPicture::Source source =
        scaledPictureFor(strip).source(sourceX, sourceY, clipped.left - scaledDest.left, clipped.top - scaledDest.top,
                                       clipped.width(), clipped.height());
    if (source.image)
        BlitBitmap(backBuffer_.get(), source.image, clipped.left, clipped.top, &source.area, weight, BlitModeOf(blend));
    return true;
}

void IGraphics::fillArea(const PixelRect& area, const RgbaColor& color)
{
    const PixelRect clipped = Clipped(ScaledRect(area, scale_), ScaledRect(clipRect_, scale_));
    FillRect(backBuffer_.get(), {clipped.left, clipped.top, clipped.right, clipped.bottom}, color.pixel());
}

bool IGraphics::drawStripFrame(const BitmapStrip& strip, const PixelRect& dest, double value, const BlendSpec& blend)
{
    const int offset = strip.sourceOffset(strip.frameFor(value));
    return strip.horizontal ? blitStrip(strip, dest, offset, 0, &blend) : blitStrip(strip, dest, 0, offset, &blend);
}

void IGraphics::forgetGesture()
{
    endEdit();
    grabbedControl_ = -1;
    dragX_ = dragY_ = -1;
}

void IGraphics::beginEdit(int paramIndex)
{
    endEdit();
    openEdit_ = paramIndex;
    plug_.BeginHostEdit(paramIndex);
}

void IGraphics::endEdit()
{
    if (openEdit_ < 0) return;
    const int ended = openEdit_;
    openEdit_ = -1;
    plug_.EndHostEdit(ended);
}

void IGraphics::sendParamValue(int paramIndex, double unitValue)
{
    if (paramIndex == openEdit_) {
        plug_.SetParamFromEditor(paramIndex, unitValue);
        return;
    }
    plug_.BeginHostEdit(paramIndex);
    plug_.SetParamFromEditor(paramIndex, unitValue);
    plug_.EndHostEdit(paramIndex);
}
