#include "IGraphics.h"

#include <algorithm>
#include <cmath>

#include "BitmapCache.h"
#include "BlitBitmap.h"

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
    backBuffer_ = std::make_unique<LICE_SysBitmap>();
    backBuffer_->Resize(scaledWidth(), scaledHeight());
}

bool IGraphics::setScale(double scale)
{
    if (!IsDisplayScale(scale)) return false;
    hostScale_ = true;
    applyScale(scale);
    return true;
}

// The host sized its window from the size it was told before, so it is asked for
// the new one.
void IGraphics::applyPlatformScale(double scale)
{
    if (hostScale_ || !IsDisplayScale(scale) || scale == scale_) return;
    applyScale(scale);
    plug_.EditorResized(scaledWidth(), scaledHeight());
}

// The pictures are scaled here, once per change, never while drawing.
void IGraphics::applyScale(double scale)
{
    if (scale == scale_) return;
    scale_ = scale;
    scaledPictures_.clear();
    if (scale_ != 1.0) {
        for (const FetchedStrip& fetched : fetchedStrips_) scaledPictures_.push_back(scaledPictureOf(fetched));
    }
    if (backBuffer_) backBuffer_->Resize(scaledWidth(), scaledHeight());
    markAllChanged();
    onScaleChanged();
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
    if (image && known == fetchedStrips_.end()) {
        fetchedStrips_.push_back({strip, doubleSizeId, doubleSizeName});
        if (scale_ != 1.0) scaledPictures_.push_back(scaledPictureOf(fetchedStrips_.back()));
    }
    return strip;
}

// The double-size picture is decoded only here, that is only at scales above 1. At
// scale 2 it is drawn as it is and stays in the cache; at other scales it is only
// the source of the resampled picture and goes again, unless the cache holds it.
ScaledPicture IGraphics::scaledPictureOf(const FetchedStrip& fetched)
{
    if (!fetched.doubleSizeId) return ScalePicture(fetched.strip, nullptr, scale_);
    if (scale_ == 2.0)
        return ScalePicture(fetched.strip, cachedImage(fetched.doubleSizeId, fetched.doubleSizeName), scale_);
    LICE_IBitmap* cached = SharedBitmapCache().find(fetched.doubleSizeId);
    const std::unique_ptr<LICE_IBitmap> decoded(
        cached ? nullptr : decodeImageResource(fetched.doubleSizeId, fetched.doubleSizeName));
    return ScalePicture(fetched.strip, cached ? cached : decoded.get(), scale_);
}

// Strips that did not come from fetchStrip are scaled from their own picture.
const ScaledPicture& IGraphics::scaledPictureFor(const BitmapStrip& strip)
{
    for (const ScaledPicture& picture : scaledPictures_)
        if (picture.original == strip.image) return picture;
    scaledPictures_.push_back(ScalePicture(strip, nullptr, scale_));
    return scaledPictures_.back();
}

void IGraphics::setFallbackKeyControl(IControl* control)
{
    if (control) control->attachTo(*this);
    fallbackKeyControl_.reset(control);
}

PixelRect IGraphics::dirtyArea() const
{
    PixelRect area;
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
    paintControls(area);
    return presentArea(area);
}

void IGraphics::paintControls(const PixelRect& area)
{
    if (paintAllInArea_) paintStrict(area);
    else paintDirty();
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
    const ScaledPicture& picture = scaledPictureFor(strip);
    const PixelRect scaledDest = ScaledRect(dest, scale_);
    const PixelRect clipped = Clipped(scaledDest, ScaledRect(clipRect_, scale_));
    const LICE_Rect source = picture.sourceArea(sourceX, sourceY, clipped.left - scaledDest.left,
                                                clipped.top - scaledDest.top, clipped.width(), clipped.height(),
                                                scale_);
    BlitBitmap(backBuffer_.get(), picture.image, clipped.left, clipped.top, &source, weight, BlitModeOf(blend));
    return true;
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
