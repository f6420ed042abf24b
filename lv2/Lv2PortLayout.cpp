/*
 * Builds the table from control port to parameter index, keeping only parameters with a symbol, in
 * description order.
 */
#include "Lv2PortLayout.h"

Lv2PortLayout::Lv2PortLayout(const PlugDescription& product, int channels) : channels_(channels)
{
    for (int i = 0; i < product.paramCount; ++i)
        if (product.params[i].symbol) params_.push_back(product.params[i].index);
}
