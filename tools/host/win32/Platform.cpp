/*
 * Windows versions of the platform calls, built on the ANSI file and library functions and the
 * performance counter. A bundle folder resolves to its x86_64-win binary, and the entry and exit
 * calls use the module's InitDll and ExitDll exports when present.
 */
#include "Platform.h"

#include <windows.h>

namespace vorla::host::platform {

std::string moduleBinaryPath(const std::string& path)
{
    DWORD attributes = GetFileAttributesA(path.c_str());
    // A missing path or a file is returned unchanged.
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY)) return path;
    std::string trimmed = path;
    while (!trimmed.empty() && (trimmed.back() == '/' || trimmed.back() == '\\')) trimmed.pop_back();
    std::string name = trimmed.substr(trimmed.find_last_of("/\\") + 1);
    // Example: "C:\x\Foo.vst3\" gives "C:\x\Foo.vst3\Contents\x86_64-win\Foo.vst3"; the binary
    // keeps the bundle's full name.
    return trimmed + "\\Contents\\x86_64-win\\" + name;
}

void* openLibrary(const std::string& path, std::string& error)
{
    HMODULE library = LoadLibraryA(path.c_str());
    // The message carries only the numeric system error code.
    if (!library) error = "LoadLibrary failed with error " + std::to_string(GetLastError());
    return reinterpret_cast<void*>(library);
}

void* findSymbol(void* library, const char* name)
{
    return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(library), name));
}

void closeLibrary(void* library) { FreeLibrary(static_cast<HMODULE>(library)); }

double threadSeconds()
{
    LARGE_INTEGER now, frequency;
    QueryPerformanceCounter(&now);
    QueryPerformanceFrequency(&frequency);
    // The counter divided by its frequency gives seconds on a steady wall clock.
    return double(now.QuadPart) / double(frequency.QuadPart);
}

bool enterModule(void* library)
{
    using Entry = bool (*)();
    auto entry = reinterpret_cast<Entry>(findSymbol(library, "InitDll"));
    // A module without InitDll counts as started.
    return !entry || entry();
}

void exitModule(void* library)
{
    using Exit = bool (*)();
    if (auto exit = reinterpret_cast<Exit>(findSymbol(library, "ExitDll"))) exit();
}

}  // namespace vorla::host::platform
