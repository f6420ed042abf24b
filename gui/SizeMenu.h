#pragma once

#include <vector>

#include "PixelRect.h"

class IGraphics;

// The panel's size menu: a small menu drawn on the panel itself, in panel units, so
// that it scales with the panel and needs nothing of the window system (X11 has no
// menus of its own). It opens at the point clicked, moved as far as needed to lie
// inside the panel. A heading names it; then one item per size, greyed where the
// size cannot be shown and ticked at the size in use.
//
// It holds what it shows; the graphics core routes the pointer to it and acts on
// the choice.
class SizeMenu {
public:
    struct Item {
        int percent;
        bool enabled;
        bool ticked;
    };

    static constexpr int kItemHeight = 16;
    static constexpr int kWidth = 84;

    void open(int x, int y, const std::vector<Item>& items, int panelWidth, int panelHeight);
    void close();
    bool isOpen() const { return !items_.empty(); }

    // Where it lies on the panel; empty while closed.
    const PixelRect& area() const { return area_; }
    int itemCount() const { return int(items_.size()); }
    const Item& item(int index) const { return items_[std::size_t(index)]; }
    PixelRect itemArea(int index) const;
    // The item under (x, y), or -1.
    int itemAt(int x, int y) const;
    // Lights the item under the pointer (-1: none); true when that changed.
    bool highlight(int index);
    int highlighted() const { return highlighted_; }

    void draw(IGraphics& graphics) const;

private:
    std::vector<Item> items_;
    PixelRect area_;
    int highlighted_ = -1;
};
