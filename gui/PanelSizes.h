#pragma once

#include <string>

// The sizes of the panel a user can choose, in percent of the panel at the display
// scale in use: 150 % on a screen of scale 2 draws at 3. Whatever the choice, the
// panel is never drawn above kMaxDisplayScale (see DisplayScale.h).
constexpr int kPanelSizePercents[] = {100, 125, 150, 175, 200, 250, 300};
constexpr int kDefaultPanelSize = 100;

bool IsPanelSizePercent(int percent);

// The scale at which a panel of `panelWidth` x `panelHeight` units comes nearest to
// the `width` x `height` a host asks for, with the panel's aspect kept, bounded to
// minScale..maxScale: the scale that makes exactly that size where one does (so
// every size this gives is taken as it is), else the one of the side that moved
// further from the panel at `currentScale` (a drag on one edge resizes the panel).
double ScaleForHostSize(int panelWidth, int panelHeight, int width, int height, double currentScale, double minScale,
                        double maxScale);
// The scale for a size a host gives the window without asking: the one that makes
// exactly that size where one does, else the largest whose panel fits inside it,
// bounded the same way.
double ScaleInsideHostSize(int panelWidth, int panelHeight, int width, int height, double minScale, double maxScale);

// The user's settings: a small text file of "key=value" lines, kept in the
// system's per-user settings folder, that remembers the chosen size for every
// new editor. Reading never fails: a missing, unreadable or nonsense file, or a
// size the menu does not offer, reads as kDefaultPanelSize.
int PanelSizeFromSettings(const std::string& text);
std::string SettingsWithPanelSize(int percent);

// The settings file of a product inside the user's settings folder
// (<folder>/<maker>/<product>.conf); empty when the folder is unknown.
std::string SettingsFile(const std::string& folder, const char* maker, const char* product);
// The size `file` remembers; kDefaultPanelSize whatever goes wrong.
int ReadPanelSize(const std::string& file);
// Remembers `percent` in `file`, making its folder if needed, and replaces the
// file only once the new one is complete. False when it could not be written.
bool WritePanelSize(const std::string& file, int percent);
