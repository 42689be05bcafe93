#pragma once
// What makes each item of a folder itself, for tests that must get an item back unchanged: its
// inode, mode, owner, modification time to the nanosecond, and its bytes (a link's target for a
// symbolic link, which is never followed). Hidden items are included.

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

inline std::string ItemFacts(const std::filesystem::path& path)
{
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0)
        return "<missing>";
    std::string facts = "inode " + std::to_string(st.st_ino) + " mode " + std::to_string(st.st_mode) +
                        " owner " + std::to_string(st.st_uid) + ":" + std::to_string(st.st_gid) + " mtime " +
                        std::to_string(st.st_mtim.tv_sec) + "." + std::to_string(st.st_mtim.tv_nsec);
    if (S_ISLNK(st.st_mode))
        return facts + " link " + std::filesystem::read_symlink(path).string();
    if (S_ISDIR(st.st_mode))
        return facts + " folder";
    std::ifstream in(path, std::ios::binary);
    return facts + " bytes " +
           std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// name -> facts of every item directly in the folder.
inline std::map<std::string, std::string> FolderFacts(const std::filesystem::path& folder)
{
    std::map<std::string, std::string> facts;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        facts[entry.path().filename().string()] = ItemFacts(entry.path());
    return facts;
}

// The names directly in the folder, sorted; none when it does not exist.
inline std::vector<std::string> SortedNamesIn(const std::filesystem::path& folder)
{
    std::vector<std::string> names;
    if (std::filesystem::exists(folder))
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Gives the file its own mode and a modification time with nanoseconds, as a real old file has.
inline void AgeFile(const std::filesystem::path& path, mode_t mode)
{
    ::chmod(path.c_str(), mode);
    const struct timespec times[2] = {{1'500'000'000, 123'456'789}, {1'500'000'000, 987'654'321}};
    ::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW);
}
