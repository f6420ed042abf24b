/*
 * Filesystem helpers for the tests. A scratch folder is made under the system temp directory and
 * removed with all its contents when it is destroyed. The others read and write whole files as raw
 * bytes and list the files below a folder in sorted order, so listings compare directly as
 * vectors.
 */
#include "TestFiles.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <random>

namespace vorla::test {

ScratchFolder::ScratchFolder()
{
    std::random_device random;
    const auto base = std::filesystem::temp_directory_path();
    // create_directory returns false when the name already exists, so the loop draws new random
    // names until it has made a fresh folder.
    do root = base / ("vorla-test-" + std::to_string(random()));
    while (!std::filesystem::create_directory(root));
}

ScratchFolder::~ScratchFolder()
{
    // The error_code overload keeps the destructor from throwing if removal fails.
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
}

std::string ReadText(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    // A file that cannot be opened yields an empty string.
    return std::string(std::istreambuf_iterator<char>(file), {});
}

void WriteText(const std::filesystem::path& path, const std::string& text)
{
    // Missing parent folders are made first, so a test can write deep paths in one call.
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

std::vector<std::string> FilesBelow(const std::filesystem::path& folder)
{
    std::vector<std::string> files;
    std::error_code error;
    // With an error code, a missing folder gives an empty list instead of throwing. Folders
    // themselves are left out, and paths are relative with forward slashes.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, error))
        if (!entry.is_directory()) files.push_back(entry.path().lexically_relative(folder).generic_string());
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace vorla::test
