#pragma once

#include "clap/plugin.h"

// Fills the instance table with the binding's entry points; the caller sets its
// descriptor and instance.
void FillPluginTable(clap_plugin_t& table);
