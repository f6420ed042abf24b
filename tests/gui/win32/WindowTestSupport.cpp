/*
 * Gives Windows editor tests real windows on the calling thread: a host popup whose procedure logs
 * key messages and can pass them on, message pumps with a timeout, a capture of a window's client
 * area into an opaque bitmap, and a timer-driven driver that finds a modal window of a given class
 * and acts on it. Everything works on one thread: window searches only look at the current
 * thread's windows. The driver's thread timer fires only while that thread dispatches messages,
 * which includes the modal loop of a menu or dialog a test is blocked in.
 */
#include "WindowTestSupport.h"

#include "IGraphicsWin.h"
#include "PngWriter.h"

namespace wintest {

namespace {

constexpr const char* kHostClass = "VorlaTestHost";
// The driver polls every 20 ms and waits 5 seconds from its construction before it starts closing
// what is still open.
constexpr UINT kDriverPeriodMs = 20;
constexpr DWORD kDriverPatienceMs = 5000;

HMODULE ProgramModule() { return GetModuleHandleA(nullptr); }

void RegisterHostClass()
{
    // A function-local static is initialised once, so the class is registered the first time a
    // HostWindow is built and never again.
    static const bool registered = [] {
        WNDCLASSA host = {};
        // Messages sent during CreateWindowExA still reach DefWindowProcA, because the constructor
        // swaps in procedure only after creation.
        host.lpfnWndProc = DefWindowProcA;  // replaced per window below
        host.hInstance = ProgramModule();
        host.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
        host.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
        host.lpszClassName = kHostClass;
        return RegisterClassA(&host) != 0;
    }();
    (void)registered;
}

}  // namespace

HostWindow::HostWindow(int width, int height, int x, int y)
{
    RegisterHostClass();
    window_ = CreateWindowExA(0, kHostClass, "Test host", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, x, y, width, height,
                              nullptr, nullptr, ProgramModule(), nullptr);
    // Set before the procedure is swapped, so procedure can get this HostWindow from the handle;
    // it also checks for null before using it.
    SetWindowLongPtrA(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    SetWindowLongPtrA(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(procedure));
    // With 0 ms the pump runs exactly one pass, since the elapsed time is always at least 0, so
    // only the messages that creation queued are handled.
    PumpFor(0);
}

HostWindow::~HostWindow()
{
    // The window may already have been destroyed by someone else, so it is destroyed only if the
    // handle is still valid.
    if (IsWindow(window_)) DestroyWindow(window_);
}

LRESULT CALLBACK HostWindow::procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* host = reinterpret_cast<HostWindow*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    // Only key down and up messages are logged, as "keydown " or "keyup " plus the virtual key in
    // wParam; every message still reaches DefWindowProcA.
    if (host && (message == WM_KEYDOWN || message == WM_KEYUP)) {
        host->keys_.push_back((message == WM_KEYDOWN ? "keydown " : "keyup ") + std::to_string(wParam));
        // Forwarding stops once the log holds 100 entries, so a child that sends keys back to the
        // host ends the loop instead of recursing without end.
        if (host->keyChild_ && host->keys_.size() < 100) SendMessageA(host->keyChild_, message, wParam, lParam);
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

bool PumpUntil(const std::function<bool()>& done, int timeoutMs)
{
    const DWORD start = GetTickCount();
    for (;;) {
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
        if (done()) return true;
        // Unsigned subtraction keeps the elapsed time correct even when GetTickCount wraps between
        // start and now.
        if (GetTickCount() - start >= DWORD(timeoutMs)) return false;
        // Sleeps until new input arrives or 5 ms pass, so the loop does not spin while done() is
        // false.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
    }
}

void PumpFor(int milliseconds)
{
    PumpUntil([] { return false; }, milliseconds);
}

std::unique_ptr<LICE_MemBitmap> CaptureWindow(HWND window)
{
    RECT client;
    GetClientRect(window, &client);
    const int width = client.right, height = client.bottom;
    auto image = std::make_unique<LICE_MemBitmap>();
    image->Resize(width, height);

    BITMAPINFO format = {};
    format.bmiHeader.biSize = sizeof format.bmiHeader;
    format.bmiHeader.biWidth = width;
    // A negative height gives top-down rows, so row y of the section is row y of the bitmap and no
    // flip is needed.
    format.bmiHeader.biHeight = -height;  // top-down
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 32;
    format.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    const HDC screen = GetDC(window);
    const HDC memory = CreateCompatibleDC(screen);
    const HBITMAP section = CreateDIBSection(screen, &format, DIB_RGB_COLORS, &bits, nullptr, 0);
    const HGDIOBJ previous = SelectObject(memory, section);
    BitBlt(memory, 0, 0, width, height, screen, 0, 0, SRCCOPY);
    // Makes sure the batched BitBlt has written into the section before its bits are read
    // directly.
    GdiFlush();
    const auto* pixels = static_cast<const LICE_pixel*>(bits);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image->PixelData()[y * image->RowStride() + x] = pixels[y * width + x] | 0xFF000000u;
    // The previous object is put back before the section is deleted, because a bitmap still
    // selected into a DC cannot be freed.
    SelectObject(memory, previous);
    DeleteObject(section);
    DeleteDC(memory);
    ReleaseDC(window, screen);
    return image;
}

std::string WriteCapture(const LICE_IBitmap& image, const std::string& name)
{
    const std::string path = std::string(VORLA_CAPTURE_DIR) + "/" + name;
    WriteFile(path, EncodePng(RgbaImageOf(image)));
    return path;
}

bool EditorClassRegistered()
{
    WNDCLASSA found;
    HMODULE module = nullptr;
    // Finds the module holding this function's own code without changing its reference count, so
    // the class is looked up in the module that registers it.
    GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCSTR>(&EditorClassRegistered), &module);
    return GetClassInfoA(module, IGraphicsWin::kWindowClassName, &found) != 0;
}

namespace {
// The driver whose timer is running; tests show one modal window at a time.
ModalDriver* activeDriver = nullptr;

// The first window of a class, with a text if one is asked for, shown if asked.
struct WindowSearch {
    const char* windowClass;
    const char* text;
    bool shownOnly;
    HWND found;
};

BOOL CALLBACK FindWindowOf(HWND window, LPARAM lParam)
{
    auto& search = *reinterpret_cast<WindowSearch*>(lParam);
    char name[64] = {};
    GetClassNameA(window, name, sizeof name);
    // Class names are compared without regard to case.
    if (_stricmp(name, search.windowClass) != 0) return TRUE;
    if ((search.shownOnly && !IsWindowVisible(window)) || (search.text && WindowText(window) != search.text))
        return TRUE;
    search.found = window;
    // Returning FALSE stops the enumeration, so the first match wins.
    return FALSE;
}

HWND ShownWindowOfClass(const char* windowClass)
{
    WindowSearch search = {windowClass, nullptr, true, nullptr};
    EnumThreadWindows(GetCurrentThreadId(), FindWindowOf, reinterpret_cast<LPARAM>(&search));
    return search.found;
}
}  // namespace

ModalDriver::ModalDriver(const char* windowClass, Action action)
    : windowClass_(windowClass), action_(std::move(action)), started_(GetTickCount())
{
    // Only one driver can be active; a second driver replaces the first, and destroying either one
    // clears the pointer.
    activeDriver = this;
    // A thread timer with no window calls tick from any message loop on this thread, including the
    // modal loop of the window being driven.
    timer_ = SetTimer(nullptr, 0, kDriverPeriodMs, tick);
}

ModalDriver::~ModalDriver()
{
    KillTimer(nullptr, timer_);
    activeDriver = nullptr;
}

void CALLBACK ModalDriver::tick(HWND, UINT, UINT_PTR, DWORD)
{
    if (activeDriver) activeDriver->poll();
}

void ModalDriver::poll()
{
    const HWND shown = ShownWindowOfClass(windowClass_.c_str());
    if (!shown) return;
    // The action runs only once, on the first matching window that is shown.
    if (!acted_) {
        acted_ = true;
        action_(shown);
        return;
    }
    // After 5 seconds, each tick tries to close what is still shown: menus through EndMenu, other
    // windows by posting a cancel command.
    if (GetTickCount() - started_ < kDriverPatienceMs) return;
    if (windowClass_ == "#32768") EndMenu();
    else PostMessageA(shown, WM_COMMAND, IDCANCEL, 0);
}

std::string WindowText(HWND window)
{
    char text[512] = {};
    GetWindowTextA(window, text, sizeof text);
    return text;
}

HWND FindChild(HWND parent, const char* windowClass, const char* text)
{
    WindowSearch search = {windowClass, text, false, nullptr};
    // EnumChildWindows also visits nested descendants, so a control inside a child window can be
    // found.
    EnumChildWindows(parent, FindWindowOf, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

}  // namespace wintest
