#include "Lv2PortLayout.h"

Lv2PortLayout::Lv2PortLayout(const Lv2ProductRecord& product, int channels) : channels_(channels)
{
    for (int i = 0; i < product.portInfoCount; ++i)
        if (product.ports[i].symbol) params_.push_back(i);
}
