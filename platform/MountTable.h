#pragma once
// The mounted volumes as the system lists them in /proc/self/mountinfo, their mount points and
// devices as bytes: a mount point named in GBK (an old disk's folder) stays its real bytes, where
// a QString of it would name nothing.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct MountEntry {
    std::string mountPoint;  // bytes, the kernel's octal escapes undone
    std::string device;      // the mount source ("/dev/sdb1"), bytes
    std::string fileSystemType;
};

// The mounts of a text in the format of /proc/self/mountinfo, in its order.
std::vector<MountEntry> ParseMountInfo(std::string_view text);

// The mounts of this process's view, in the system's order; empty when it cannot be read.
std::vector<MountEntry> MountedVolumes();

// The mount whose mount point is `fsMountPoint` (the last such, which hides those before it).
std::optional<MountEntry> MountAt(const std::string& fsMountPoint, const std::vector<MountEntry>& mounts);

struct VolumeSpace {
    int64_t totalBytes = 0;
    int64_t availableBytes = 0;  // to a user without the reserve of the administrator
};

// The size of the volume that holds the path (statvfs on its bytes); nullopt when it cannot be read.
std::optional<VolumeSpace> SpaceOfVolume(const std::string& fsPath);

// The label of a device as the system's links in /dev/disk/by-label name it; "" for none. UTF-8 as
// the links hold it (the link names' \xNN escapes undone).
std::string VolumeLabelOfDevice(const std::string& device,
                                const std::string& byLabelFolder = "/dev/disk/by-label");

}  // namespace platform
