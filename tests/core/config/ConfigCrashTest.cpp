// A writer killed at a random moment leaves an ini that is exactly one of the states it wrote.
#include "ConfigTestSupport.h"
#include "support/Concatenated.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <csignal>
#include <random>

namespace {

namespace fs = std::filesystem;

constexpr int kWrites = 600;
const std::string kInitial = "[Init]\r\na=1";

// The burst of the child: single values of a few sections, each one a new text.
void WriteStep(ConfigStore& store, int i)
{
    store.SetSection(Text::FromBytes(Concatenated("S", std::to_string(i % 7))));
    store.SetText(Text::FromBytes(Concatenated("k", std::to_string(i % 37))),
                  Text::FromBytes(Concatenated("value ", std::to_string(i))));
}

// Every text the file may hold: before the first write, and after each write.
std::vector<std::string> ExpectedStates()
{
    ConfigStore model;
    model.Open(Text("model.ini"), 1);
    model.SetWholeText(Text::FromBytes(kInitial));
    std::vector<std::string> states{kInitial};
    for (int i = 0; i < kWrites; ++i) {
        WriteStep(model, i);
        states.push_back(model.GetWholeText().bytes());
    }
    return states;
}

TEST(ConfigCrash, KilledWriterLeavesAWrittenState)
{
    const std::vector<std::string> states = ExpectedStates();
    std::mt19937 random(std::random_device{}());
    int killedMidway = 0;
    for (int round = 0; round < 6; ++round) {
        TempDir dir;
        const fs::path ini = dir / "crash.ini";
        WriteFileBytes(ini, kInitial);
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(ready[0]);
            ConfigStore store;
            if (!store.Open(Text::FromFsName(ini.string()), 0))
                _exit(2);
            (void)!write(ready[1], "r", 1);
            for (int i = 0; i < kWrites; ++i)
                WriteStep(store, i);
            _exit(0);
        }
        close(ready[1]);
        char signal = 0;
        ASSERT_EQ(read(ready[0], &signal, 1), 1);
        close(ready[0]);
        usleep(std::uniform_int_distribution<int>(0, 40000)(random));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);

        const std::string onDisk = ReadFileBytes(ini);
        const auto found = std::find(states.begin(), states.end(), onDisk);
        ASSERT_NE(found, states.end())
            << "round " << round << ": the ini is no written state (" << onDisk.size() << " bytes)";
        const auto index = found - states.begin();
        if (index > 0 && index < kWrites)
            ++killedMidway;
        RecordProperty("round" + std::to_string(round) + "State", static_cast<int>(index));

        // The next instance takes over: the lock is free and no temporary file is left.
        ConfigStore next;
        EXPECT_TRUE(next.Open(Text::FromFsName(ini.string()), 0));
        EXPECT_EQ(next.GetWholeText().bytes(), onDisk);
        for (const auto& entry : fs::directory_iterator(dir.path()))
            EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos) << entry.path();
    }
    // The burst takes far longer than the longest wait, so the kills land inside it.
    EXPECT_GT(killedMidway, 0);
}

}  // namespace
