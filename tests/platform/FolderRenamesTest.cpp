#include "platform/FolderRenames.h"

#include "support/Concatenated.h"
#include "support/FuseBindMount.h"
#include "support/NamesInEveryEncoding.h"
#include "support/NoReplaceStandIn.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using platform::CallBatch;
using platform::FolderRename;
using platform::FolderRenames;

// "name=content" of every item of a folder, sorted.
std::vector<std::string> Picture(const std::filesystem::path& folder)
{
    std::vector<std::string> items;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        items.push_back(entry.path().filename().string() + "=" +
                        (entry.is_directory() ? "(folder)" : ReadFileBytes(entry.path())));
    std::sort(items.begin(), items.end());
    return items;
}

// A chain of renames in one folder of a file system without RENAME_NOREPLACE, made together, in
// both ways: item k gets the name of item k + 1, the last one first, so that each link takes the
// name the one before it freed and fails where it is made before that. Among the links, names
// that are really taken fail and keep what they hold, a folder is renamed, an item is missing.
void CheckChainWithoutNoReplace(const std::filesystem::path& where)
{
    constexpr int kChain = 100;  // more than one ring submission holds
    const auto chainName = [](int k) { return Concatenated("c", std::to_string(k)); };
    for (const CallBatch::Way way : {CallBatch::Way::Ring, CallBatch::Way::SystemCalls}) {
        SCOPED_TRACE(way == CallBatch::Way::Ring ? "ring" : "calls");
        const std::filesystem::path folderPath = where / (way == CallBatch::Way::Ring ? "ring" : "calls");
        std::filesystem::create_directory(folderPath);
        const std::string folder = folderPath.string();
        for (int k = 0; k < kChain; ++k)
            WriteFileBytes(folderPath / chainName(k), std::to_string(k));
        for (const char* name : {"taken", "late"})
            WriteFileBytes(folderPath / name, name);
        for (const char* name : {"box", "crate"})
            std::filesystem::create_directory(folderPath / name);

        struct Step {
            std::string name, newName;
            int error;
        };
        std::vector<Step> steps = {
            {"box", "box2", 0},
            {"crate", "taken", EEXIST},
            {"missing", "found", ENOENT},
        };
        for (int k = kChain - 1; k >= 0; --k) {
            if (k == 70) {
                // Link 70 finds its new name taken and stays, so its own name stays taken too.
                steps.push_back({chainName(k), "taken", EEXIST});
                steps.push_back({"late", chainName(k), EEXIST});
            } else {
                // Link 69 goes aside, freeing its name for link 68.
                steps.push_back({chainName(k), k == 69 ? "aside" : chainName(k + 1), 0});
            }
        }
        std::vector<FolderRename> renames;
        for (const Step& step : steps)
            renames.push_back({&folder, &step.name, &step.newName});
        FolderRenames made(way);
        made.RenameInTurn(renames);

        for (std::size_t k = 0; k < steps.size(); ++k)
            EXPECT_EQ(renames[k].error, steps[k].error) << steps[k].name << " -> " << steps[k].newName;
        std::vector<std::string> expected = {"box2=(folder)", "crate=(folder)", "taken=taken", "late=late",
                                             "aside=69"};
        for (int k = 0; k < kChain; ++k)
            if (k != 69)
                expected.push_back(chainName(k == 70 ? k : k + 1) + "=" + std::to_string(k));
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(Picture(folderPath), expected);
    }
}

}  // namespace

// Renames made together keep their order, within a submission and across several: each link of a
// chain takes the name the one before it freed, so that renames made in another order fail. A
// failure in the middle (a name taken, an item missing) fails that rename only; the renames of
// two folders take turns; names and folders are in every encoding. Both ways end alike.
TEST(FolderRenames, RenamesMadeTogetherEndAsRenamesOneByOne)
{
    constexpr int kChain = 150;  // more than one submission holds
    for (const CallBatch::Way way : {CallBatch::Way::Ring, CallBatch::Way::SystemCalls}) {
        SCOPED_TRACE(way == CallBatch::Way::Ring ? "ring" : "calls");
        TempDir dir;
        std::vector<std::string> folders;
        for (const char* folder : kFoldersInEveryEncoding) {
            folders.push_back((dir / folder).string());
            std::filesystem::create_directory(folders.back());
        }
        // The chain: item k of the first folder gets the name of item k + 1, the last one first.
        const auto chainName = [](int k) {
            return std::string(kStemsInEveryEncoding[k % 4]) + "-" + std::to_string(k);
        };
        for (int k = 0; k < kChain; ++k)
            WriteFileBytes(folders[0] + "/" + chainName(k), std::to_string(k));
        WriteFileBytes(folders[0] + "/taken", "taken");
        std::vector<std::string> names, newNames;
        std::vector<const std::string*> folderOf;
        std::vector<int> expectedErrors;
        for (int k = kChain - 1; k >= 0; --k) {
            names.push_back(chainName(k));
            // Link 70 finds its new name taken and stays; link 69 goes aside, freeing its name.
            newNames.push_back(k == 70 ? "taken" : k == 69 ? "aside" : chainName(k + 1));
            folderOf.push_back(&folders[0]);
            expectedErrors.push_back(k == 70 ? EEXIST : 0);
        }
        // The second folder's renames come between, in runs: a missing item and names of every
        // encoding, one of them given the emoji name another one frees.
        const std::vector<std::pair<std::string, std::string>> second = {
            {kFileNamesInEveryEncoding[0], "\xF0\x9F\x93\x81.txt"},
            {"missing", "x"},
            {kFileNamesInEveryEncoding[1], kFileNamesInEveryEncoding[0]},
            {kFileNamesInEveryEncoding[3], "\xE2\x9C\x93\xFF"},
        };
        for (const char* name : kFileNamesInEveryEncoding)
            WriteFileBytes(folders[1] + "/" + name, name);
        for (std::size_t k = 0; k < second.size(); ++k) {
            const auto at = names.begin() + 40 + static_cast<long>(k) * 30;
            const std::size_t place = static_cast<std::size_t>(at - names.begin());
            names.insert(at, second[k].first);
            newNames.insert(newNames.begin() + static_cast<long>(place), second[k].second);
            folderOf.insert(folderOf.begin() + static_cast<long>(place), &folders[1]);
            expectedErrors.insert(expectedErrors.begin() + static_cast<long>(place), k == 1 ? ENOENT : 0);
        }

        std::vector<FolderRename> renames;
        for (std::size_t k = 0; k < names.size(); ++k)
            renames.push_back({folderOf[k], &names[k], &newNames[k]});
        FolderRenames made(way);
        made.RenameInTurn(renames);

        for (std::size_t k = 0; k < renames.size(); ++k)
            EXPECT_EQ(renames[k].error, expectedErrors[k]) << k << ": " << names[k] << " -> " << newNames[k];
        std::vector<std::string> firstFolder = {"taken=taken", "aside=69"};
        for (int k = 0; k < kChain; ++k)
            if (k != 69)  // item 70 stays; every other item k now has the name of k + 1
                firstFolder.push_back(chainName(k == 70 ? k : k + 1) + "=" + std::to_string(k));
        std::sort(firstFolder.begin(), firstFolder.end());
        EXPECT_EQ(Picture(folders[0]), firstFolder);
        std::vector<std::string> secondFolder = {
            std::string("\xF0\x9F\x93\x81.txt=") + kFileNamesInEveryEncoding[0],
            std::string(kFileNamesInEveryEncoding[0]) + "=" + kFileNamesInEveryEncoding[1],
            std::string(kFileNamesInEveryEncoding[2]) + "=" + kFileNamesInEveryEncoding[2],
            std::string("\xE2\x9C\x93\xFF=") + kFileNamesInEveryEncoding[3],
        };
        std::sort(secondFolder.begin(), secondFolder.end());
        EXPECT_EQ(Picture(folders[1]), secondFolder);
    }
}

// Renames made together on a file system that does not know RENAME_NOREPLACE (FUSE file systems,
// network file systems): the kernel answers EEXIST for the name a link before has not freed yet
// without asking the file system, so the renames are not made again after the one refused alone.
TEST(FolderRenames, WithoutNoReplaceRenamesMadeTogetherEndAsRenamesOneByOne)
{
    TempDir dir;
    const NoReplaceStandIn standIn;
    CheckChainWithoutNoReplace(dir.path());
}

// The same where the file system has no hard links either: files take their new names as folders do.
TEST(FolderRenames, WithoutNoReplaceOrHardLinksRenamesMadeTogetherEndAsRenamesOneByOne)
{
    TempDir dir;
    const NoReplaceStandIn standIn;
    const NoHardLinksStandIn noLinks;
    CheckChainWithoutNoReplace(dir.path());
}

TEST(FolderRenames, OnAFuseMountRenamesMadeTogetherEndAsRenamesOneByOne)
{
    TempDir dir;
    std::filesystem::create_directory(dir / "disk");
    const FuseBindMount fuse(dir / "disk", dir / "fuse");
    if (!fuse.ready())
        GTEST_SKIP() << "no FUSE file system without RENAME_NOREPLACE here: " << fuse.WhyNot();
    CheckChainWithoutNoReplace(dir / "fuse");
}
