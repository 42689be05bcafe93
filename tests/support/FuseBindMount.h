#pragma once
// A folder shown again at another place through bindfs, a FUSE file system that, like other FUSE
// and network file systems, does not know RENAME_NOREPLACE: renameat2 with it answers EINVAL where
// the new name is free (the kernel answers EEXIST for a taken one before asking). Mounting needs
// root, /dev/fuse and bindfs; where one is missing, or the mount knows the flag after all, ready()
// is false and WhyNot() says why.

#include <filesystem>
#include <string>

class FuseBindMount {
public:
    // Makes `mountPoint` and shows `source` there.
    FuseBindMount(const std::filesystem::path& source, const std::filesystem::path& mountPoint);
    ~FuseBindMount();
    FuseBindMount(const FuseBindMount&) = delete;
    FuseBindMount& operator=(const FuseBindMount&) = delete;

    bool ready() const { return mounted_ && whyNot_.empty(); }
    const std::string& WhyNot() const { return whyNot_; }

private:
    std::filesystem::path mountPoint_;
    bool mounted_ = false;
    std::string whyNot_;
};
