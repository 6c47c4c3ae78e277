#include "core/MemoryUse.h"

#include <gtest/gtest.h>

#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace vostan;

// Mended: the password held for later saves could reach the disk in a core
// dump of the process.
TEST(MemoryUse, TheProcessWritesNoCoreDumpAndCannotBeAttachedTo)
{
    // In a child of its own, so that the test program stays as it was.
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        turnCoreDumpsOff();
        rlimit core{};
        const bool off = prctl(PR_GET_DUMPABLE) == 0 && getrlimit(RLIMIT_CORE, &core) == 0 &&
                         core.rlim_cur == 0 && core.rlim_max == 0;
        _exit(off ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}
