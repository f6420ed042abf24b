// The X11 editor's parts that need no display: what input means, the pixel layout
// it writes, launching a program detached, and the answers of its prompts.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "DetachedLaunch.h"
#include "GuiTestSupport.h"
#include "IGraphicsX11.h"
#include "X11Input.h"
#include "X11Surface.h"

namespace fs = std::filesystem;

namespace {

bool Same(const MouseMods& a, const MouseMods& b)
{
    return a.left == b.left && a.right == b.right && a.shift == b.shift && a.control == b.control && a.alt == b.alt;
}

}  // namespace

TEST(X11Input, ButtonsHeldAfterTheEventAndModifierKeys)
{
    // A press lists its own button; a release no longer does.
    EXPECT_TRUE(Same(ModsForButton(ShiftMask, Button1, true), {true, false, true, false, false}));
    // Releasing button 1 while the state still shows buttons 1 and 3 held drops the released
    // button, so only right is left.
    EXPECT_TRUE(Same(ModsForButton(Button1Mask | Button3Mask, Button1, false), {false, true, false, false, false}));
    // Mod1Mask counts as alt, and the pressed button 3 adds right even though the state holds no
    // button mask.
    EXPECT_TRUE(Same(ModsForButton(ControlMask | Mod1Mask, Button3, true), {false, true, false, true, true}));
    // The wheel's buttons are no held buttons.
    EXPECT_TRUE(Same(ModsForButton(0, Button4, true), {}));
    // The middle button, caps lock and Mod4 fill no field, so the result equals a default
    // MouseMods.
    EXPECT_TRUE(Same(ModsFromState(Button2Mask | LockMask | Mod4Mask), {}));
}

TEST(X11Input, KeysMapToTheCoresKeyCodesAndOthersAreLeftToTheHost)
{
    // Expected codes: space 0, the arrows 1 to 4, digits from 5 (9 gives 14), and letters from 15
    // (q gives 15 + 16 = 31, z gives 15 + 25 = 40). Upper and lower case share a code.
    const struct {
        KeySym sym;
        int code;
    } mapped[] = {{XK_space, 0}, {XK_Up, 1}, {XK_Down, 2}, {XK_Left, 3}, {XK_Right, 4}, {XK_0, 5}, {XK_9, 14},
                  {XK_a, 15},    {XK_A, 15}, {XK_q, 31},   {XK_Q, 31},   {XK_z, 40},    {XK_Z, 40}};
    for (const auto& key : mapped) {
        // Seeded with a known value, so the check always reads something defined.
        KeyCode code = kKeySpace;
        ASSERT_TRUE(KeyCodeForKeysym(key.sym, code)) << key.sym;
        EXPECT_EQ(code, key.code) << key.sym;
    }
    // Function keys, Tab, Return, Escape, keypad keys, punctuation and a non-ASCII letter all
    // return false, leaving them to the host.
    for (KeySym other : {XK_F1, XK_Tab, XK_Return, XK_Escape, XK_KP_1, XK_KP_Up, XK_exclam, XK_adiaeresis}) {
        KeyCode code = kKeySpace;
        EXPECT_FALSE(KeyCodeForKeysym(other, code)) << other;
    }
}

TEST(X11Input, ASecondLeftPressCloseInTimeAndPlaceIsADoubleClick)
{
    // Rules shown by the cases: a second left press within 500 ms and 4 pixels of the first on
    // each axis counts. Here the move is 4 right and 4 up; 501 ms or 5 pixels does not count.
    DoubleClickDetector clicks;
    EXPECT_FALSE(clicks.leftPress(1000, 10, 10));
    EXPECT_TRUE(clicks.leftPress(1500, 14, 6));   // 500 ms, 4 pixels: still a double-click
    EXPECT_FALSE(clicks.leftPress(1600, 14, 6));  // the press after a double-click starts anew
    // 2101 − 1600 is 501 ms since the last press, one past the limit.
    EXPECT_FALSE(clicks.leftPress(2101, 14, 6));  // 501 ms
    // Only 99 ms since the previous press, but x moved from 14 to 19.
    EXPECT_FALSE(clicks.leftPress(2200, 19, 6));  // 5 pixels
    clicks.otherPress();
    // otherPress forgets the stored left press, so even 100 ms and 0 pixels later this counts as a
    // first press.
    EXPECT_FALSE(clicks.leftPress(2300, 19, 6));  // a right press between breaks the pair
    // Server times wrap around after 2^32 ms.
    EXPECT_FALSE(clicks.leftPress(0xffffff00u, 0, 0));
    // True only if time is measured as a 32-bit unsigned difference: 0x50 − 0xffffff00 wraps to
    // 0x150, which is 336 ms.
    EXPECT_TRUE(clicks.leftPress(0x00000050u, 0, 0));
}

// Images laid out by hand, as servers of other depths and byte orders hold them.
TEST(X11Surface, EveryTrueColourLayoutGetsTheSameColours)
{
    // The pixels are read as alpha in the top byte, then red, green and blue. The expected orange
    // is the full 0xff8000, so the 0x80 alpha is dropped, not multiplied in.
    LICE_MemBitmap source;
    source.Resize(2, 2);
    source.PixelData()[0] = 0x80ff8000;  // orange, half transparent
    source.PixelData()[1] = 0xff123456;
    // RowStride moves to the second row: white at (0,1) and opaque black at (1,1).
    source.PixelData()[source.RowStride()] = 0xffffffff;
    source.PixelData()[source.RowStride() + 1] = 0xff000000;

    struct Layout {
        int depth, bits, order;
        unsigned long red, green, blue;
        // orange and other are the pixel values expected at (0,0) and (1,0) after conversion.
        unsigned long orange, other;
    } layouts[] = {
        {24, 32, LSBFirst, 0xff0000, 0x00ff00, 0x0000ff, 0xff8000, 0x123456},
        {24, 32, MSBFirst, 0x0000ff, 0x00ff00, 0xff0000, 0x0080ff, 0x563412},
        // An alpha channel in the spare bits: always opaque.
        {32, 32, LSBFirst, 0xff0000, 0x00ff00, 0x0000ff, 0xffff8000, 0xff123456},
        {16, 16, LSBFirst, 0xf800, 0x07e0, 0x001f, 0xfc00, (0x12 >> 3) << 11 | (0x34 >> 2) << 5 | 0x56 >> 3},
        // Ten bits a channel: v * 1023 / 255, rounded.
        {30, 32, LSBFirst, 0x3ff00000, 0x000ffc00, 0x000003ff, 0x3ffUL << 20 | 0x202 << 10,
         0x48UL << 20 | 0xd1 << 10 | 0x159},
    };
    for (const Layout& layout : layouts) {
        SCOPED_TRACE(layout.depth);
        // 16 bytes hold 2 x 2 pixels at 32 bits; the 16-bit layout uses only half.
        char data[2 * 2 * 4] = {};
        XImage image {};
        image.width = image.height = 2;
        image.format = ZPixmap;
        image.data = data;
        image.byte_order = layout.order;
        image.bitmap_unit = 32;
        image.bitmap_bit_order = layout.order;
        image.bitmap_pad = 32;
        image.depth = layout.depth;
        image.bits_per_pixel = layout.bits;
        // Two pixels a row with no padding: 8 bytes at 32 bits, 4 bytes at 16.
        image.bytes_per_line = 2 * layout.bits / 8;
        image.red_mask = layout.red;
        image.green_mask = layout.green;
        image.blue_mask = layout.blue;
        // XInitImage sets the image's access functions from these fields, so XGetPixel can decode
        // this hand-built layout.
        ASSERT_TRUE(XInitImage(&image));
        CopyToImage(source, {0, 0, 2, 2}, image);
        EXPECT_EQ(XGetPixel(&image, 0, 0), layout.orange);
        EXPECT_EQ(XGetPixel(&image, 1, 0), layout.other);
        // Only depth 32 has spare bits above the colour masks, and those bits come out fully set.
        const unsigned long alpha = layout.depth == 32 ? 0xff000000 : 0;
        // White sets every colour-mask bit, and opaque black sets only the alpha.
        EXPECT_EQ(XGetPixel(&image, 0, 1), alpha | layout.red | layout.green | layout.blue);
        EXPECT_EQ(XGetPixel(&image, 1, 1), alpha);

        // Only the area is written, clipped to both sizes.
        std::fill(std::begin(data), std::end(data), 0);
        // The area starts at x = 1 and reaches past both 2 x 2 images, so only column 1 is written
        // and column 0 keeps its zeroes.
        CopyToImage(source, {1, 0, 5, 5}, image);
        EXPECT_EQ(XGetPixel(&image, 0, 0), 0ul);
        EXPECT_EQ(XGetPixel(&image, 0, 1), 0ul);
        EXPECT_EQ(XGetPixel(&image, 1, 0), layout.other);
    }
}

// Each test gets an empty folder under VORLA_TEST_TEMP, writes script programs into it, and waits
// there for the file the recorder script writes.
class DetachedLaunchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Clearing the folder first means a file left by an earlier run cannot satisfy
        // WaitForOutput.
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    // A program that writes its first argument, unread by any shell, to a file.
    fs::path Program(const std::string& name, const std::string& text, fs::perms perms = fs::perms::owner_all)
    {
        const fs::path path = folder / name;
        // The temporary stream is flushed and closed at the end of this statement, before the
        // permissions change.
        std::ofstream(path) << text;
        // The default owner_all makes the script runnable; owner_read gives a file that exists but
        // cannot be run.
        fs::permissions(path, perms);
        return path;
    }
    std::string WaitForOutput()
    {
        // The detached program runs on its own, so this polls every 5 ms for up to 5 seconds. On
        // timeout it reads a missing file and returns an empty string, so the comparison fails.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!fs::exists(output) && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        std::ifstream file(output);
        return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    }
    std::string Recorder() const
    {
        // "$1" is quoted and printed with '%s', so the argument is written as it is, with no
        // newline. Writing to .tmp and then renaming makes the output file appear only when
        // complete, so WaitForOutput never reads a partial one.
        return "#!/bin/sh\nprintf '%s' \"$1\" > '" + output.string() + ".tmp' && mv '" + output.string() + ".tmp' '" +
               output.string() + "'\n";
    }

    const fs::path folder = fs::path(VORLA_TEST_TEMP) / "launch";
    const fs::path output = folder / "argument.txt";
};

TEST_F(DetachedLaunchTest, TheArgumentArrivesWhole_AndNoChildIsLeftToReap)
{
    // The argument holds a space, quotes, & and a $( ) command; if anything passed it through a
    // shell, the text would arrive changed or the command would create the file checked below.
    const std::string url = "https://example.invalid/a b?x=1&y=$(touch pwned);'\"";
    ASSERT_TRUE(LaunchDetached(Program("open", Recorder()).c_str(), url.c_str()));
    EXPECT_EQ(WaitForOutput(), url);
    EXPECT_FALSE(fs::exists(fs::current_path() / "pwned"));
    errno = 0;
    // waitpid(-1, ..., WNOHANG) failing with ECHILD means this process has no child at all,
    // running or finished, so LaunchDetached left nothing to reap.
    EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);
    EXPECT_EQ(errno, ECHILD);
}

TEST_F(DetachedLaunchTest, AProgramWithoutASlashIsSearchedInPath)
{
    Program("vorla-fake-open", Recorder());
    const std::string saved = std::getenv("PATH") ? std::getenv("PATH") : "";
    // A folder that does not exist comes first, so the search must skip it before finding the
    // script.
    setenv("PATH", ("/nonexistent:" + folder.string() + ":" + saved).c_str(), 1);
    const bool started = LaunchDetached("vorla-fake-open", "page");
    const bool missing = LaunchDetached("vorla-no-such-program", "page");
    // PATH is restored before any check, so a failing check cannot leave it changed for later
    // tests.
    setenv("PATH", saved.c_str(), 1);
    EXPECT_TRUE(started);
    EXPECT_EQ(WaitForOutput(), "page");
    EXPECT_FALSE(missing);
}

TEST_F(DetachedLaunchTest, WhatCannotRunIsReportedAsNotStarted)
{
    // The file exists and is a valid script but has no execute permission.
    EXPECT_FALSE(LaunchDetached(Program("plain", Recorder(), fs::perms::owner_read).c_str(), "x"));
    // The file can be executed by permission, but its contents are not a runnable program.
    EXPECT_FALSE(LaunchDetached(Program("garbage",
                                        "\x7f"
                                        "ELF not really",
                                        fs::perms::owner_all)
                                    .c_str(),
                                "x"));
    EXPECT_FALSE(LaunchDetached(folder.c_str(), "x"));  // a folder
    EXPECT_FALSE(LaunchDetached("", "x"));
    EXPECT_FALSE(LaunchDetached(nullptr, "x"));
    errno = 0;
    // Failed starts also leave no child behind.
    EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);
}

TEST_F(DetachedLaunchTest, TheEditorOpensPagesButNoOptionsAndAsksNothing)
{
    guitest::TestPlug plug;
    IGraphicsX11 editor(plug, 100, 50, 25);
    // The recorder stands in for the browser, so a successful launch shows up as the output file.
    editor.setBrowserProgram(Program("open", Recorder()).c_str());
    EXPECT_FALSE(editor.launchBrowser(nullptr, "", nullptr, nullptr));
    EXPECT_FALSE(editor.launchBrowser("", "", nullptr, nullptr));
    // A text starting with a dash is refused, so the program cannot take the page as an option.
    EXPECT_FALSE(editor.launchBrowser("--help", "", nullptr, nullptr));
    // A confirmation would need a message box, which the X11 editor has not.
    EXPECT_FALSE(editor.launchBrowser("https://example.invalid/", "", "Open it?", nullptr));
    // None of the refused calls ran the program.
    EXPECT_FALSE(fs::exists(output));
    // A failure message alone does not block the launch; only a confirmation text does.
    EXPECT_TRUE(editor.launchBrowser("https://example.invalid/", "", nullptr, "failed"));
    EXPECT_EQ(WaitForOutput(), "https://example.invalid/");
}

TEST(IGraphicsX11, WithoutAWindowItTakesOnlyItsOwnTypeAndAnswersPromptsAsCancelled)
{
    guitest::TestPlug plug;
    IGraphicsX11 editor(plug, 100, 50, 25);
    // Only the exact name matches: a longer name, a different case, empty and null are all
    // refused.
    EXPECT_TRUE(editor.supportsWindowType("X11EmbedWindowID"));
    for (const char* other : {"HWND", "NSView", "X11EmbedWindowIDs", "x11embedwindowid", ""})
        EXPECT_FALSE(editor.supportsWindowType(other)) << other;
    EXPECT_FALSE(editor.supportsWindowType(nullptr));
    EXPECT_FALSE(editor.hasWindow());
    // Attaching to a null parent yields no window, and detaching when nothing is attached must do
    // nothing harmful.
    EXPECT_EQ(editor.attachWindow(nullptr), nullptr);
    editor.detachWindow();

    std::string text = "old";
    // The text is cleared even though reading fails.
    EXPECT_FALSE(editor.readClipboardText(text));
    EXPECT_EQ(text, "");
    std::string file = "name", directory = "/tmp";
    // With no window the dialog acts as cancelled and empties the file name.
    editor.fileDialog(file, 1, directory, "png");
    EXPECT_EQ(file, "");
    RgbaColor colour;
    EXPECT_FALSE(editor.colorDialog(colour, "Pick"));
    PopupMenu menu;
    EXPECT_EQ(editor.runPopupMenu(menu, {0, 0, 10, 10}), nullptr);
    // The message box is answered with 0.
    EXPECT_EQ(editor.messageDialog("text", "caption", 0), 0);
}

TEST(IGraphicsX11, FoldersFollowTheProcessAndTheXdgVariables)
{
    guitest::TestPlug plug;
    IGraphicsX11 editor(plug, 100, 50, 25);
    std::string folder;
    editor.hostFolder(folder);
    // Expected to be the running executable's folder, resolved through /proc/self/exe without
    // symlinks. Appending "" adds the trailing slash.
    EXPECT_EQ(fs::path(folder), fs::canonical("/proc/self/exe").parent_path() / "");
    editor.moduleFolder(folder);
    // The module folder also ends with a slash and must exist.
    EXPECT_EQ(folder.back(), '/');
    EXPECT_TRUE(fs::is_directory(folder));

    // HOME is fixed so the expected folders are known; the change lasts for the rest of the
    // process.
    setenv("HOME", "/home/someone", 1);
    unsetenv("XDG_DESKTOP_DIR");
    unsetenv("XDG_CONFIG_HOME");
    editor.desktopFolder(folder);
    EXPECT_EQ(folder, "/home/someone/Desktop");
    editor.settingsFolder(folder, false);
    EXPECT_EQ(folder, "/home/someone/.config");
    editor.sandboxSettingsFolder(folder);
    EXPECT_EQ(folder, "/home/someone/.config");
    // true selects the system-wide folder instead of the user's own.
    editor.settingsFolder(folder, true);
    EXPECT_EQ(folder, "/etc/xdg");

    setenv("XDG_DESKTOP_DIR", "/data/desk", 1);
    // An absolute XDG_DESKTOP_DIR is used as it is, but a relative XDG_CONFIG_HOME falls back to
    // HOME/.config.
    setenv("XDG_CONFIG_HOME", "relative/config", 1);  // not absolute: ignored
    editor.desktopFolder(folder);
    EXPECT_EQ(folder, "/data/desk");
    editor.settingsFolder(folder, false);
    EXPECT_EQ(folder, "/home/someone/.config");
}
