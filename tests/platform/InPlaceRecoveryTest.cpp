// The next start's judge of a file that a killed write in place left: only what the write itself
// can leave at some moment counts as the process's own (old bytes with a beginning of the new ones
// over them, or the new ones whole, whatever the two sizes); anything else is another program's.
#include "platform/rewrite/journal/InPlaceRecovery.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

int OpenWith(const fs::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
    return ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
}

}  // namespace

TEST(InPlaceRecovery, OwnsExactlyWhatAWriteInPlaceCanLeave)
{
    const std::string oldBytes = "0123456789abcdefghij";  // 20 bytes
    const std::string shorter = "SHORT-NEW";              // 9
    const std::string longer = "A-MUCH-LONGER-NEW-CONTENT-OF-34-B";
    struct Case {
        const char* what;
        std::string newBytes;
        std::string target;
        bool own;
    };
    const Case cases[] = {
        {"nothing written yet", longer, oldBytes, true},
        {"a beginning of longer bytes over the old ones", longer, longer.substr(0, 7) + oldBytes.substr(7),
         true},
        {"a beginning of shorter bytes over the old ones", shorter, shorter.substr(0, 4) + oldBytes.substr(4),
         true},
        {"shorter bytes whole, not yet cut", shorter, shorter + oldBytes.substr(shorter.size()), true},
        {"shorter bytes whole, cut", shorter, shorter, true},
        {"longer bytes part way past the old end", longer, longer.substr(0, 25), true},
        {"longer bytes whole", longer, longer, true},
        {"same-sized bytes whole", "ABCDEFGHIJKLMNOPQRST", "ABCDEFGHIJKLMNOPQRST", true},
        {"another program's bytes of the old size", shorter, std::string(20, 'x'), false},
        {"an old byte changed after the new beginning", shorter,
         shorter.substr(0, 4) + "X" + oldBytes.substr(5), false},
        {"shorter bytes whole with an append", shorter, shorter + "appended", false},
        {"shorter bytes whole, cut, one byte changed", shorter, "SHORT-NEX", false},
        {"longer bytes whole with an append", longer, longer + "!", false},
        {"a beginning of the new bytes, cut short", longer, longer.substr(0, 5), false},
        {"emptied", shorter, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const int target = OpenWith(dir / "target", c.target);
        const int older = OpenWith(dir / "old", oldBytes);
        const int newer = OpenWith(dir / "new", c.newBytes);
        ASSERT_TRUE(target >= 0 && older >= 0 && newer >= 0);
        EXPECT_EQ(platform::NewBytesEnd(target, older, newer).has_value(), c.own);
        for (const int fd : {target, older, newer})
            ::close(fd);
    }
}
