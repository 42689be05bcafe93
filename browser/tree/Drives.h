#pragma once
// The tree's "drives": the root folder and the mounted volumes that hold user files. A drive is
// named by its mount point ("/", "/media/anna/USB"); the caption of its node is the volume's
// label (or a kind word) followed by the mount point in parentheses.

#include "core/text/Text.h"

#include <cstdint>
#include <string>
#include <vector>

struct DriveInfo {
    Text root;      // the mount point as shown
    Text label;     // the volume label; may be empty
    Text kindWord;  // "移动盘", "硬盘", "光盘" or "其他盘"
    int64_t totalBytes = 0;
    int64_t freeBytes = 0;
    std::string fsRoot;  // the mount point's bytes
};

// "/" first, then the other volumes in the order the system lists them. Pseudo file systems,
// snap images and mounts of single files are left out.
std::vector<DriveInfo> ListLogicalDrives();

// The caption of a drive node: label (or kind word) + " (" + mount point + ")".
Text DriveNodeText(const DriveInfo& drive);

// The text inside the last parentheses of a drive caption: its mount point; empty when the
// caption has none.
Text DriveOfNodeText(const Text& caption);

// Whether `path` is the mount point itself or lies below it.
bool PathIsOnDrive(const Text& path, const Text& root);
