#include "platform/rewrite/journal/RenameStepRecovery.h"

#include "platform/FsPath.h"
#include "platform/rewrite/journal/WorkFileJournal.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <optional>
#include <sstream>

namespace platform {

namespace {

struct Time {
    long long seconds = 0;
    long nanoseconds = 0;
    bool Read(const std::string& text)
    {
        return std::sscanf(text.c_str(), "%lld.%ld", &seconds, &nanoseconds) == 2;
    }
    bool operator==(const Time&) const = default;
    auto operator<=>(const Time&) const = default;
};

Time ChangeTimeOf(const struct stat& st)
{
    return {st.st_ctim.tv_sec, st.st_ctim.tv_nsec};
}

struct Identity {
    unsigned long long dev = 0, ino = 0;
    Time changed;
};

struct Step {
    enum class Kind { Link, ClaimFolder, ClaimFile } kind = Kind::Link;
    std::string from;  // Link only
    std::string to;
    Identity noted;  // Link: the file linked; a claim: what was made, once noted
    bool made = false;
    Time before;  // a claim: the time before it was made
};

bool SameItem(const struct stat& st, const Identity& id)
{
    return static_cast<unsigned long long>(st.st_dev) == id.dev &&
           static_cast<unsigned long long>(st.st_ino) == id.ino;
}

bool Unchanged(const struct stat& st, const Identity& id)
{
    return SameItem(st, id) && ChangeTimeOf(st) == id.changed;
}

// A whole path of an item in a folder the journal noted.
bool Vouched(const std::string& path, const std::set<std::string>& folders)
{
    const auto [folder, name] = SplitFsPath(path);
    return path.starts_with("/") && folders.contains(folder) && !name.empty() && name != "." && name != "..";
}

std::map<unsigned long long, Step> UnfinishedSteps(const std::string& lines, int& untrusted)
{
    std::map<unsigned long long, Step> steps;
    std::istringstream in(lines);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string word, first, second;
        unsigned long long number = 0;
        words >> word >> number;
        if (!words)
            continue;
        if (word == "link") {
            Step step;
            words >> first >> second >> step.noted.dev >> step.noted.ino;
            if (words && UnescapeJournalField(first, step.from) && UnescapeJournalField(second, step.to))
                steps[number] = std::move(step);
            else
                ++untrusted;
        } else if (word == "claim") {
            Step step;
            std::string before;
            words >> first >> second >> before;
            if (words && UnescapeJournalField(first, step.to) && (second == "folder" || second == "file") &&
                step.before.Read(before)) {
                step.kind = second == "folder" ? Step::Kind::ClaimFolder : Step::Kind::ClaimFile;
                steps[number] = std::move(step);
            } else {
                ++untrusted;
            }
        } else if (word == "claimed" && steps.contains(number)) {
            Identity id;
            std::string changed;
            words >> id.dev >> id.ino >> changed;
            if (words && id.changed.Read(changed)) {
                steps[number].noted = id;
                steps[number].made = true;
            }
        } else if (word == "stepped") {
            steps.erase(number);
        }
    }
    return steps;
}

// Both names are still the file the step linked: the old one goes.
bool FinishLink(const Step& step)
{
    struct stat from {
    }, to{};
    return ::lstat(step.from.c_str(), &from) == 0 && ::lstat(step.to.c_str(), &to) == 0 &&
           !S_ISDIR(from.st_mode) && SameItem(from, step.noted) && SameItem(to, step.noted) &&
           ::unlink(step.from.c_str()) == 0;
}

// What the item at a claimed name is to the step that claimed it.
enum class ClaimState { Gone, Removable, Left };

ClaimState StateOfClaim(const Step& step, const struct stat& st)
{
    const bool folder = step.kind == Step::Kind::ClaimFolder;
    const bool asMade = (folder ? S_ISDIR(st.st_mode) : S_ISREG(st.st_mode)) && (st.st_mode & 07777) == 0 &&
                        (folder || st.st_size == 0) && st.st_uid == ::geteuid();
    if (step.made)
        return !SameItem(st, step.noted)             ? ClaimState::Gone
               : asMade && Unchanged(st, step.noted) ? ClaimState::Removable
                                                     : ClaimState::Left;
    // Killed while it was made (a kill waits for the call to end) or before it was noted: an item
    // as the step makes them, made since the step began, is taken for the step's; one that is
    // older is another's, however alike.
    return asMade && ChangeTimeOf(st) >= step.before ? ClaimState::Removable : ClaimState::Gone;
}

}  // namespace

RenameStepsFinished FinishRenameSteps(const std::string& lines, const std::set<std::string>& folders)
{
    RenameStepsFinished result;
    for (const auto& [number, step] : UnfinishedSteps(lines, result.untrusted)) {
        if (!Vouched(step.to, folders) || (step.kind == Step::Kind::Link && !Vouched(step.from, folders))) {
            ++result.untrusted;
            continue;
        }
        if (step.kind == Step::Kind::Link) {
            result.renamesFinished += FinishLink(step) ? 1 : 0;
            continue;
        }
        struct stat st {};
        if (::lstat(step.to.c_str(), &st) != 0)
            continue;
        switch (StateOfClaim(step, st)) {
            case ClaimState::Gone:
                break;
            case ClaimState::Removable:
                if ((step.kind == Step::Kind::ClaimFolder ? ::rmdir(step.to.c_str())
                                                          : ::unlink(step.to.c_str())) == 0) {
                    ++result.claimsRemoved;
                    break;
                }
                [[fallthrough]];
            case ClaimState::Left:
                result.claimsLeft.push_back(step.to);
                break;
        }
    }
    return result;
}

}  // namespace platform
