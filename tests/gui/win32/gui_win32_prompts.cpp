// The Win32 editor's prompts and dialogs under Wine: the text field driven through
// window messages, popup menus, message boxes, the file and colour dialogs, the
// browser, the clipboard and the folders. Modal windows are answered from inside
// their own message loops.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

#include "Win32EditorTest.h"

using namespace wintest;
using guitest::kGain;
using guitest::kMode;

namespace {

// A right click opens the prompt of a control whose prompt is enabled, where the
// host shows no parameter menu, so the right button reaches controls.
class TextField : public Win32Editor {
protected:
    // The three boxes are members with initialisers, so they are added before this body runs and
    // already exist when Open() makes the window. Only gain and mode get their prompt enabled
    // here; plain is reached through PlainField instead.
    TextField()
    {
        plug.hostMenus = false;
        gain.setNoValuePrompt(false);
        mode.setNoValuePrompt(false);
        Open();
    }

    // Presses and releases the right button one pixel inside the box's top-left corner, which
    // opens the field. The click's own gesture is recorded in the host log, so the log is cleared
    // here and later checks see only what the field does. Returns null when no field opened.
    HWND Prompt(const Box& box)
    {
        const PixelRect& r = box.rect();
        Send(WM_RBUTTONDOWN, MK_RBUTTON, At(r.left + 1, r.top + 1));
        Send(WM_RBUTTONUP, 0, At(r.left + 1, r.top + 1));
        plug.host.clear();
        return editor->textFieldWindow();
    }
    // Opens a field on the box that has no parameter, without any click and starting from empty
    // text.
    HWND PlainField()
    {
        editor->openTextField(&plain, plain.textStyle(), plain.rect(), "", nullptr);
        return editor->textFieldWindow();
    }
    // Each character goes as WM_CHAR with a repeat count of 1, to whichever field window is open
    // at that moment.
    void Type(const char* keys)
    {
        for (; *keys; ++keys) SendMessageA(editor->textFieldWindow(), WM_CHAR, WPARAM(*keys), 1);
    }
    // Return and Escape go as WM_KEYDOWN, because they act as keys rather than as typed
    // characters.
    void Press(WPARAM key) { SendMessageA(editor->textFieldWindow(), WM_KEYDOWN, key, 1); }
    std::string FieldText() { return WindowText(editor->textFieldWindow()); }

    // Gain spans x 10 to 60 and mode spans 70 to 120, both starting at y 10. A click at (65, 5)
    // therefore falls between and above them, on the background.
    Box& gain = Add(PixelRect {10, 10, 60, 40}, kGain);
    Box& mode = Add(PixelRect {70, 10, 120, 40}, kMode);
    Box& plain = Add(PixelRect {130, 10, 190, 40});
};

using Prompts = Win32Editor;

// Answers a message box or dialog with a button.
ModalDriver::Action Answer(int button)
{
    // Posting the command leaves it to the dialog's own message loop to dispatch.
    return [button](HWND dialog) { PostMessageA(dialog, WM_COMMAND, WPARAM(button), 0); };
}

// Records each URL the editor asks to open in the caller's vector, which must outlive every call,
// and returns the fixed result given at construction.
class RecordingLauncher : public BrowserLauncher {
public:
    explicit RecordingLauncher(std::vector<std::string>& opened, bool succeeds) : opened_(opened), succeeds_(succeeds)
    {
    }
    bool openPage(void*, const char* url) override
    {
        opened_.push_back(url);
        return succeeds_;
    }

private:
    std::vector<std::string>& opened_;
    bool succeeds_;
};

}  // namespace

TEST_F(TextField, ReturnCommitsTheTypedValueOnTheNextTick)
{
    const HWND field = Prompt(gain);
    ASSERT_TRUE(field);
    EXPECT_EQ(GetParent(field), editor->windowHandle());
    // The field opens showing the parameter's current value, 0, with one decimal.
    EXPECT_EQ(FieldText(), "0.0");
    Type("6.5");
    Press(VK_RETURN);
    // Return alone leaves the window in place; the commit waits for the next frame tick.
    EXPECT_TRUE(IsWindow(field));
    Tick();
    EXPECT_FALSE(IsWindow(field));
    EXPECT_EQ(editor->textFieldWindow(), nullptr);
    EXPECT_EQ(plug.Param(kGain)->Value(), 6.5);
    // The host gets the value normalised, with 6.5 arriving as 0.770833, inside one begin and end
    // for parameter 0.
    EXPECT_EQ(plug.host, (std::vector<std::string> {"begin 0", "perform 0 0.770833", "end 0"}));
}

TEST_F(TextField, EscapeAndAWheelTurnCancel)
{
    Prompt(gain);
    Type("7");
    Press(VK_ESCAPE);
    Tick();
    EXPECT_EQ(editor->textFieldWindow(), nullptr);

    Prompt(gain);
    Type("8");
    // A single wheel notch of 120 cancels the field just as Escape does.
    Send(WM_MOUSEWHEEL, MAKEWPARAM(0, 120), At(0, 0));
    Tick();
    EXPECT_EQ(editor->textFieldWindow(), nullptr);
    // Neither cancel changed the value. Because Prompt cleared the log, an empty log means nothing
    // from the field reached the host.
    EXPECT_EQ(plug.Param(kGain)->Value(), 0.0);
    EXPECT_TRUE(plug.host.empty());
    EXPECT_TRUE(gain.events.size() == 4u);  // the two right clicks, nothing more
}

// The click that ends the field began no gesture, so its release ends none either.
TEST_F(TextField, AClickOnTheEditorCommits)
{
    Prompt(mode);
    Type("3");
    // This press lands on the background between the two boxes; it closes the field and commits
    // the typed 3.
    Send(WM_LBUTTONDOWN, MK_LBUTTON, At(65, 5));
    Send(WM_LBUTTONUP, 0, At(65, 5));
    Tick();
    EXPECT_EQ(editor->textFieldWindow(), nullptr);
    EXPECT_EQ(plug.Param(kMode)->Value(), 3.0);
    EXPECT_EQ(plug.host, (std::vector<std::string> {"begin 1", "perform 1 0.6", "end 1"}));
    EXPECT_TRUE(background->events.empty());
}

// Once the field has regained the focus the editor sets its input aside, timer
// included; a press on it then cancels.
TEST_F(TextField, APressCancelsAFieldThatRegainedTheFocus)
{
    const HWND field = Prompt(gain);
    Type("5");
    // Sending WM_SETFOCUS directly puts the entry in its focused state, as if the focus had come
    // back to the field.
    SendMessageA(field, WM_SETFOCUS, 0, 0);
    EXPECT_EQ(editor->textEntry().state(), TextEntry::kFocused);
    // In that state the tick commits nothing and the field stays open.
    Tick();
    EXPECT_TRUE(IsWindow(field));
    Send(WM_LBUTTONDOWN, MK_LBUTTON, At(65, 5));
    Send(WM_LBUTTONUP, 0, At(65, 5));
    Tick();
    EXPECT_FALSE(IsWindow(field));
    // The press cancelled the field: gain is unchanged and the host saw nothing.
    EXPECT_EQ(plug.Param(kGain)->Value(), 0.0);
    EXPECT_TRUE(plug.host.empty());
}

TEST_F(TextField, DirtyControlsAreRepaintedAroundTheOpenField)
{
    Prompt(gain);
    // Marks mode dirty with a new value while gain's field is open.
    editor->pushParamToControls(kMode, 0.4, true);
    Tick();
    // The first tick repaints the dirty control around the field. The second returns to editing
    // with the same field still open.
    EXPECT_EQ(editor->textEntry().state(), TextEntry::kRepainted);
    Tick();
    EXPECT_EQ(editor->textEntry().state(), TextEntry::kEditing);
    EXPECT_TRUE(IsWindow(editor->textFieldWindow()));
}

TEST_F(TextField, TypedCharactersFollowTheParametersKindAndTheControlsLimit)
{
    Prompt(gain);
    Type("-1,5.2+x");
    // Gain keeps digits, the point, minus and plus, and drops the comma and the letter, so
    // "-1,5.2+x" becomes "-15.2+".
    EXPECT_EQ(FieldText(), "-15.2+");
    Press(VK_ESCAPE);
    Tick();

    Prompt(mode);
    Type("-1,5.2");
    // Mode keeps the minus and the digits but drops the point as well as the comma.
    EXPECT_EQ(FieldText(), "-152");
    Press(VK_ESCAPE);
    Tick();

    PlainField();
    Type("a,b.1");
    EXPECT_EQ(FieldText(), "a,b.1");
    // The backspace removes the trailing 1, leaving four characters, so only 123 of the six digits
    // fit.
    Type("\b123456");
    EXPECT_EQ(FieldText(), "a,b.123");  // seven characters at most
    Press(VK_RETURN);
    Tick();
    // With no parameter behind it, the commit reaches the control as a text event.
    EXPECT_EQ(plain.events, std::vector<std::string> {"text a,b.123"});
}

TEST_F(Prompts, AMenuNumbersItsItemsAndReportsTheChosenSubmenuItem)
{
    Open();
    PopupMenu menu;
    // A numbering of 2 gives two-digit numbers, as the expected labels show.
    menu.numbering = 2;
    for (const char* text : {"One", "Two", "Three"}) menu.addItem(text);
    menu.item(0).submenu = std::make_unique<PopupMenu>();
    menu.item(0).submenu->addItem("Sub A");
    menu.item(0).submenu->addItem("Sub B");

    std::vector<std::string> labels;
    // "#32768" is the system class of popup menu windows. The action runs once the menu is shown,
    // reads its labels and then steers it by keys.
    ModalDriver driver("#32768", [&](HWND shown) {
        // MN_GETHMENU yields the menu handle behind the shown menu window.
        const auto built = reinterpret_cast<HMENU>(SendMessageA(shown, MN_GETHMENU, 0, 0));
        for (int i = 0; i < GetMenuItemCount(built); ++i) {
            char label[32] = {};
            GetMenuStringA(built, UINT(i), label, sizeof label, MF_BYPOSITION);
            labels.push_back(label);
        }
        // Down selects One, Right opens its submenu at Sub A, Down moves to Sub B, and Return
        // chooses it. The submenu therefore records index 1 and the top menu records none.
        for (WPARAM key : {VK_DOWN, VK_RIGHT, VK_DOWN, VK_RETURN}) PostMessageA(shown, WM_KEYDOWN, key, 0);
    });
    // The result is the menu that holds the chosen item, which here is the submenu.
    PopupMenu* chosen = editor->runPopupMenu(menu, {10, 10, 50, 30});
    EXPECT_TRUE(driver.acted());
    EXPECT_EQ(labels, (std::vector<std::string> {"01: One", "02: Two", "03: Three"}));
    EXPECT_EQ(chosen, menu.item(0).submenu.get());
    EXPECT_EQ(menu.item(0).submenu->chosenIndex, 1);
    EXPECT_EQ(menu.chosenIndex, -1);
}

// The first item's command is 0, which must count as a choice like any other.
TEST_F(Prompts, TheFirstItemCanBeChosenAndClosingAMenuChoosesNothing)
{
    Open();
    PopupMenu menu;
    menu.addItem("Only");
    {
        ModalDriver driver("#32768", [](HWND shown) {
            for (WPARAM key : {VK_DOWN, VK_RETURN}) PostMessageA(shown, WM_KEYDOWN, key, 0);
        });
        EXPECT_EQ(editor->runPopupMenu(menu, {0, 0, 10, 10}), &menu);
        EXPECT_EQ(menu.chosenIndex, 0);
    }
    // Resetting the index shows that the second run leaves it at -1 rather than keeping the
    // earlier 0.
    menu.chosenIndex = -1;
    // EndMenu closes the menu with nothing chosen, so runPopupMenu returns null.
    ModalDriver driver("#32768", [](HWND) { EndMenu(); });
    EXPECT_EQ(editor->runPopupMenu(menu, {0, 0, 10, 10}), nullptr);
    EXPECT_TRUE(driver.acted());
    EXPECT_EQ(menu.chosenIndex, -1);
}

// The host's top-level window owns message boxes; once it is gone, another window
// of its class in this process takes its place.
TEST_F(Prompts, MessageBoxesBelongToTheHostsTopLevelWindow)
{
    // The editor sits inside a static child of the host, so its direct parent is not the top-level
    // window that should own the box.
    const HWND frame = CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE, 0, 0, 250, 150, host.handle(), nullptr,
                                       nullptr, nullptr);
    Open(frame);
    HWND owner = nullptr;
    std::string caption;
    // Records the box's owner and caption, then answers Cancel, which messageDialog returns.
    const auto answer = [&](HWND box) {
        owner = GetWindow(box, GW_OWNER);
        caption = WindowText(box);
        PostMessageA(box, WM_COMMAND, IDCANCEL, 0);
    };
    {
        ModalDriver driver("#32770", answer);
        EXPECT_EQ(editor->messageDialog("Text", "Caption", MB_OKCANCEL), IDCANCEL);
    }
    EXPECT_EQ(owner, host.handle());
    EXPECT_EQ(caption, "Caption");

    DestroyWindow(host.handle());
    HostWindow later(100, 100);
    ModalDriver driver("#32770", answer);
    editor->messageDialog("Text", "Again", MB_OK);
    EXPECT_EQ(owner, later.handle());
}

TEST_F(Prompts, AFileDialogStartsOnTheDesktopAndKeepsTheChosenFolder)
{
    Open();
    std::string desktop;
    // Fills the string with the desktop path without a trailing backslash, as the joins below
    // assume.
    editor->desktopFolder(desktop);
    ASSERT_FALSE(desktop.empty());
    const std::string path = desktop + "\\vorla-dialog-test.txt";
    // A real file on the desktop gives the typed name something to select.
    std::FILE* file = std::fopen(path.c_str(), "w");
    ASSERT_TRUE(file) << path;
    std::fclose(file);

    ModalDriver driver("#32770", [](HWND dialog) {
        // The dialog's Edit child receives the file name before OK is posted.
        SetWindowTextA(FindChild(dialog, "Edit"), "vorla-dialog-test.txt");
        PostMessageA(dialog, WM_COMMAND, IDOK, 0);
    });
    std::string name, folder;
    editor->fileDialog(name, 0, folder, "txt wav");
    std::remove(path.c_str());
    EXPECT_TRUE(driver.acted());
    // Windows paths compare without regard to case, hence _stricmp. The name comes back as the
    // full path.
    EXPECT_EQ(_stricmp(name.c_str(), path.c_str()), 0) << name;
    // The folder comes back with a trailing backslash.
    EXPECT_EQ(_stricmp(folder.c_str(), (desktop + "\\").c_str()), 0) << folder;
}

TEST_F(Prompts, AFileDialogThatCannotBeShownLeavesTheNameEmpty)
{
    std::string name = "take.wav", folder = "C:\\Music\\";
    // Without a window no dialog can be shown, and the name is emptied.
    editor->fileDialog(name, 0, folder, "wav");  // no window yet
    EXPECT_EQ(name, "");

    Open();
    ModalDriver driver("#32770", Answer(IDCANCEL));
    name = "take.wav";
    // With an extension list of 204 characters the dialog is never shown: the name is emptied and
    // the folder keeps its value.
    const std::string tooLong = "wav " + std::string(200, 'x');
    editor->fileDialog(name, 1, folder, tooLong.c_str());
    EXPECT_FALSE(driver.acted());
    EXPECT_EQ(name, "");
    EXPECT_EQ(folder, "C:\\Music\\");
}

TEST_F(Prompts, TheColourChooserShowsThePromptAndKeepsTheAlpha)
{
    // Alpha is the first of the four values; only the other three go to the dialog.
    RgbaColor colour {128, 10, 20, 30};
    // Without a window the chooser fails at once.
    EXPECT_FALSE(editor->colorDialog(colour, "Pick"));  // no window yet
    Open();
    std::string title;
    {
        ModalDriver driver("#32770", [&](HWND dialog) {
            title = WindowText(dialog);
            PostMessageA(dialog, WM_COMMAND, IDOK, 0);
        });
        EXPECT_TRUE(editor->colorDialog(colour, "Pick"));
    }
    EXPECT_EQ(title, "Pick");
    // The alpha survives the dialog, and after OK the colour comes back unchanged.
    EXPECT_EQ(colour.alpha, 128);
    EXPECT_EQ(colour.colorRef(), RGB(10, 20, 30));

    ModalDriver driver("#32770", Answer(IDCANCEL));
    // Cancel returns false, and a null prompt is accepted.
    EXPECT_FALSE(editor->colorDialog(colour, nullptr));
}

TEST_F(Prompts, TheBrowserOpensOnlyAfterConsentAndAFailureShowsOnlyAGivenError)
{
    Open();
    std::vector<std::string> opened;
    editor->setBrowserLauncher(std::make_unique<RecordingLauncher>(opened, true));
    {
        ModalDriver driver("#32770", Answer(IDNO));
        // Declining the question returns false before the launcher is asked.
        EXPECT_FALSE(editor->launchBrowser("https://example.org/", "Site", "Open it?", nullptr));
    }
    EXPECT_TRUE(opened.empty());
    {
        ModalDriver driver("#32770", Answer(IDYES));
        // With consent the launcher opens the page, and its result is returned.
        EXPECT_TRUE(editor->launchBrowser("https://example.org/", "Site", "Open it?", nullptr));
    }
    EXPECT_EQ(opened, std::vector<std::string> {"https://example.org/"});

    editor->setBrowserLauncher(std::make_unique<RecordingLauncher>(opened, false));
    std::string error;
    {
        ModalDriver driver("#32770", [&](HWND box) {
            // The error text appears as the box's static text. With a null question no consent box
            // is shown first, since this is the only box answered.
            error = WindowText(FindChild(box, "Static", "No browser"));
            PostMessageA(box, WM_COMMAND, IDOK, 0);
        });
        EXPECT_FALSE(editor->launchBrowser("https://example.org/", "Site", nullptr, "No browser"));
    }
    EXPECT_EQ(error, "No browser");
    // This driver would answer any dialog, so its never acting shows that a failure without error
    // text shows no box at all.
    ModalDriver silent("#32770", Answer(IDOK));
    EXPECT_FALSE(editor->launchBrowser("https://example.org/", "Site", nullptr, nullptr));
    EXPECT_FALSE(silent.acted());
}

TEST_F(Prompts, ClipboardTextArrivesAsUtf8)
{
    const HWND window = Open();
    const wchar_t greeting[] = L"Gr\u00fc\u00dfe";
    // The buffer includes the terminating null. Once SetClipboardData takes the handle the system
    // owns it, so it is not freed here.
    const HGLOBAL data = GlobalAlloc(GMEM_MOVEABLE, sizeof greeting);
    std::memcpy(GlobalLock(data), greeting, sizeof greeting);
    GlobalUnlock(data);
    ASSERT_TRUE(OpenClipboard(window));
    EmptyClipboard();
    SetClipboardData(CF_UNICODETEXT, data);
    CloseClipboard();

    std::string text;
    EXPECT_TRUE(editor->readClipboardText(text));
    // Each of the two non-ASCII letters arrives as two UTF-8 bytes, and the rest arrives
    // unchanged.
    EXPECT_EQ(text,
              "Gr\xc3\xbc\xc3\x9f"
              "e");

    // An emptied clipboard holds no text, so the read fails and clears the string.
    ASSERT_TRUE(OpenClipboard(window));
    EmptyClipboard();
    CloseClipboard();
    EXPECT_FALSE(editor->readClipboardText(text));
    EXPECT_EQ(text, "");
}

TEST_F(Prompts, FoldersAreThoseOfTheProgramAndTheSystem)
{
    char program[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, program, sizeof program);
    std::string folder;
    editor->hostFolder(folder);
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder.back(), '\\');
    // rfind at position 0 tests for a prefix: the host folder is the folder part of the program's
    // path, ending in a backslash.
    EXPECT_EQ(std::string(program).rfind(folder, 0), 0u);
    std::string module;
    editor->moduleFolder(module);
    EXPECT_EQ(module, folder);  // the editor is linked into this program

    std::string local, common, sandbox;
    editor->settingsFolder(local, false);
    editor->settingsFolder(common, true);
    editor->sandboxSettingsFolder(sandbox);
    EXPECT_FALSE(local.empty());
    EXPECT_FALSE(common.empty());
    // The per-user and common settings folders differ, and the sandbox folder is the per-user one.
    EXPECT_NE(local, common);
    EXPECT_EQ(sandbox, local);
}
