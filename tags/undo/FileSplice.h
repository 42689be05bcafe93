#pragma once
// What one rewrite of a file replaced, kept so that the rewrite can be reversed byte for byte:
// the bytes [offset, offset + oldBytes.size()) of the file before became newLength bytes. A tag
// writer changes one stretch of a file (a tag at its start or at its end), so one splice per
// writer keeps only the old tag's bytes, not the whole file.

#include <cstdint>
#include <string>
#include <vector>

struct FileSplice {
    std::uint64_t offset = 0;
    std::string oldBytes;
    std::uint64_t newLength = 0;
    // The file as the rewrite left it: its size and a digest of the new bytes, by which a reversal
    // finds a file that was changed since and leaves it alone.
    std::uint64_t sizeAfter = 0;
    std::uint64_t newDigest = 0;

    friend bool operator==(const FileSplice&, const FileSplice&) = default;
};

// Watches one rewrite of a file: Begin before it, End after it. The file as it was stays readable
// through the open handle when the rewrite renames a new file over it.
class SpliceRecorder {
public:
    explicit SpliceRecorder(const std::string& fsPath);
    ~SpliceRecorder();
    SpliceRecorder(const SpliceRecorder&) = delete;
    SpliceRecorder& operator=(const SpliceRecorder&) = delete;

    // The stretch in which the file now differs from the file when the recorder was made; nothing
    // when they are equal (or the file could not be read before).
    bool Changed(FileSplice& splice) const;

private:
    std::string fsPath_;
    int oldFd_ = -1;
};

// Reverses the splices of one file, the last first. False, leaving the file as it stands after the
// splices already reversed, when the file is not as a splice left it or cannot be rewritten.
bool ReverseSplices(const std::string& fsPath, const std::vector<FileSplice>& splices);
