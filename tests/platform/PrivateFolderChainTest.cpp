// A folder on the way to the journals may be writable by its group only where that group holds the
// user alone, as each user's own group does on systems whose users work with a umask of 002.
#include "platform/rewrite/journal/PrivateFolderChain.h"

#include <gtest/gtest.h>

namespace {

constexpr uid_t kUser = 1000;
constexpr gid_t kOwnGroup = 1000;

platform::GroupFacts UserWhoseGroupIs(gid_t primary)
{
    return {.user = kUser, .userName = "lin", .userPrimaryGroup = primary};
}

}  // namespace

TEST(PrivateFolderChain, AGroupCountsAsNoOneElseOnlyWhenItHoldsTheUserAlone)
{
    struct Case {
        const char* what;
        gid_t group;
        platform::GroupFacts facts;
        bool alone;
    };
    platform::GroupFacts own = UserWhoseGroupIs(kOwnGroup);
    own.accountsWithItAsPrimary = {kUser};
    platform::GroupFacts sharedPrimary = own;  // as nogroup: the primary group of several accounts
    sharedPrimary.accountsWithItAsPrimary = {kUser, 4, 42};
    platform::GroupFacts listedOthers = own;
    listedOthers.listedMembers = {"lin", "mei"};
    constexpr gid_t kOtherGroup = 100;
    platform::GroupFacts listedSelf = UserWhoseGroupIs(kOwnGroup);
    listedSelf.listedMembers = {"lin"};
    const platform::GroupFacts nobodyListed = UserWhoseGroupIs(kOwnGroup);
    const Case cases[] = {
        {"the user's own group", kOwnGroup, own, true},
        {"a primary group other accounts share", kOwnGroup, sharedPrimary, false},
        {"the user's group listing another member", kOwnGroup, listedOthers, false},
        {"another group that lists the user alone", kOtherGroup, listedSelf, true},
        {"a group the user is not in", kOtherGroup, nobodyListed, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(platform::GroupHoldsOnlyUser(c.group, c.facts), c.alone);
    }
}
