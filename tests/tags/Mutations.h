#pragma once
// Damaged copies of a well-formed file for the hostile-file tests: truncations, random bit flips,
// hostile values at given places, and damaged truncations; seeded, so every run sees the same files.

#include <random>
#include <string>
#include <vector>

namespace tagtest {

// Bytes put over the seed at an offset (a size field set to its largest value, say).
struct HostileEdit {
    std::size_t offset;
    std::string bytes;
};

// Every short prefix and a spread of longer ones (and of suffixes with `cutFront`, for tags that
// stand at the end of a file), 150 files with a few flipped bits, one file per hostile edit, and
// 30 prefixes with one random byte.
std::vector<std::string> Mutate(const std::string& seed, std::mt19937& random,
                                const std::vector<HostileEdit>& edits, bool cutFront = false);

// Mutate over several seeds (each `rounds` times), with the hostile edits each seed is given.
template <typename EditsOf>
std::vector<std::string> MutateAll(const std::vector<std::string>& seeds, std::mt19937& random,
                                   EditsOf editsOf, bool cutFront = false, int rounds = 1)
{
    std::vector<std::string> files;
    for (const std::string& seed : seeds)
        for (int round = 0; round < rounds; ++round)
            for (std::string& file : Mutate(seed, random, editsOf(seed), cutFront))
                files.push_back(std::move(file));
    return files;
}

}  // namespace tagtest
