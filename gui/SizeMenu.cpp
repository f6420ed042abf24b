/*
 * Lays out and draws the panel's size menu. open copies the items and clamps the menu's rectangle
 * into the panel; itemArea derives every row from that rectangle, and itemAt, highlight and draw
 * all rely on it. The menu counts as open while it holds items, so close, by emptying them, also
 * stops draw. Row 0 holds the heading, so item i sits one row lower.
 */
#include "SizeMenu.h"

#include <algorithm>
#include <string>

#include "IGraphics.h"

namespace {

constexpr int kPadding = 3;
constexpr int kTextInset = 18;  // the tick mark sits left of the text
constexpr int kTextDrop = 2;    // the text's top below its row's
constexpr int kTickSize = 4;
constexpr int kTextSize = 11;

constexpr RgbaColor kBorder {255, 96, 92, 84};
constexpr RgbaColor kBackground {255, 30, 29, 27};
constexpr RgbaColor kLit {255, 96, 72, 30};
constexpr RgbaColor kText {255, 232, 228, 218};
constexpr RgbaColor kGreyed {255, 112, 110, 104};
constexpr RgbaColor kHeading {255, 164, 158, 146};
constexpr RgbaColor kTick {255, 240, 172, 64};

void DrawText(IGraphics& graphics, const std::string& text, const PixelRect& row, const RgbaColor& color)
{
    TextStyle style;
    style.size = kTextSize;
    style.color = color;
    style.align = TextStyle::kAlignLeft;
    PixelRect area {row.left + kTextInset, row.top + kTextDrop, row.right, row.bottom};
    graphics.renderLabel(style, text.c_str(), area, false);
}

}  // namespace

// The heading takes the first row; the items follow.
void SizeMenu::open(int x, int y, const std::vector<Item>& items, int panelWidth, int panelHeight)
{
    items_ = items;
    highlighted_ = -1;
    // One row more than there are items, for the heading, plus padding at top and bottom: three
    // items give (3 + 1) * 16 + 2 * 3 = 70.
    const int height = (int(items_.size()) + 1) * kItemHeight + 2 * kPadding;
    // Pulled left or up until it fits: x = 50 in a panel 100 wide gives min(50, 100 - 84) = 16. A
    // panel smaller than the menu puts it at 0, and the menu overhangs.
    const int left = std::max(0, std::min(x, panelWidth - kWidth));
    const int top = std::max(0, std::min(y, panelHeight - height));
    area_ = {left, top, left + kWidth, top + height};
}

void SizeMenu::close()
{
    items_.clear();
    area_ = PixelRect();
    highlighted_ = -1;
}

PixelRect SizeMenu::itemArea(int index) const
{
    const int top = area_.top + kPadding + (index + 1) * kItemHeight;
    return {area_.left + 1, top, area_.right - 1, top + kItemHeight};
}

int SizeMenu::itemAt(int x, int y) const
{
    for (int i = 0; i < itemCount(); ++i)
        if (itemArea(i).contains(x, y)) return i;
    return -1;
}

bool SizeMenu::highlight(int index)
{
    // An index out of range and a disabled item both light nothing.
    const int lit = index >= 0 && index < itemCount() && item(index).enabled ? index : -1;
    if (lit == highlighted_) return false;
    highlighted_ = lit;
    return true;
}

void SizeMenu::draw(IGraphics& graphics) const
{
    if (!isOpen()) return;
    graphics.fillArea(area_, kBorder);
    graphics.fillArea({area_.left + 1, area_.top + 1, area_.right - 1, area_.bottom - 1}, kBackground);
    const PixelRect heading {area_.left, area_.top + kPadding, area_.right, area_.top + kPadding + kItemHeight};
    // Moved left by half the inset, as the heading has no tick.
    DrawText(graphics, "Panel size", {heading.left - kTextInset / 2, heading.top, heading.right, heading.bottom},
             kHeading);
    graphics.fillArea({area_.left + 4, heading.bottom - 2, area_.right - 4, heading.bottom - 1}, kBorder);
    for (int i = 0; i < itemCount(); ++i) {
        const PixelRect row = itemArea(i);
        if (i == highlighted_) graphics.fillArea(row, kLit);
        if (item(i).ticked) {
            // Centred in its row: (16 - 4) / 2 = 6 pixels down.
            const int top = row.top + (kItemHeight - kTickSize) / 2;
            graphics.fillArea({row.left + 7, top, row.left + 7 + kTickSize, top + kTickSize}, kTick);
        }
        DrawText(graphics, std::to_string(item(i).percent) + " %", row, item(i).enabled ? kText : kGreyed);
    }
}
