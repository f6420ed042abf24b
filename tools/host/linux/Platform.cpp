/*
 * Linux versions of the platform calls, built on dlopen, stat and the thread CPU clock. A bundle
 * folder resolves to its x86_64-linux shared object, and the entry and exit calls use the module's
 * ModuleEntry and ModuleExit exports.
 */
#include "Platform.h"

#include <dlfcn.h>
#include <time.h>
#include <sys/stat.h>

namespace vorla::host::platform {

namespace {

bool isDirectory(const std::string& path)
{
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Example: "/x/Foo.vst3/" loses its trailing slash, takes the last component "Foo.vst3", and gives
// "Foo".
std::string bundleStem(std::string path)
{
    while (!path.empty() && path.back() == '/') path.pop_back();
    std::string name = path.substr(path.find_last_of('/') + 1);
    // Without ".vst3", rfind gives npos and the whole name is kept.
    return name.substr(0, name.rfind(".vst3"));
}

}  // namespace

std::string moduleBinaryPath(const std::string& path)
{
    if (!isDirectory(path)) return path;
    // Example: "/x/Foo.vst3" gives "/x/Foo.vst3/Contents/x86_64-linux/Foo.so".
    return path + "/Contents/x86_64-linux/" + bundleStem(path) + ".so";
}

void* openLibrary(const std::string& path, std::string& error)
{
    // RTLD_NOW resolves every symbol at load, so unresolved ones fail here rather than on first
    // call.
    void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library) error = dlerror();
    return library;
}

void* findSymbol(void* library, const char* name) { return dlsym(library, name); }

void closeLibrary(void* library) { dlclose(library); }

double threadSeconds()
{
    timespec now {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + 1e-9 * double(now.tv_nsec);
}

bool enterModule(void* library)
{
    using Entry = bool (*)(void*);
    auto entry = reinterpret_cast<Entry>(findSymbol(library, "ModuleEntry"));
    // A module without ModuleEntry counts as refusing to start.
    return entry && entry(library);
}

void exitModule(void* library)
{
    using Exit = bool (*)();
    if (auto exit = reinterpret_cast<Exit>(findSymbol(library, "ModuleExit"))) exit();
}

}  // namespace vorla::host::platform
