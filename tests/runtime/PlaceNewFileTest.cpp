/*
 * Places a finished file under the store's name, once with a null link call and once with one that
 * fails with EPERM, and expects the same bytes, mode and refusal to overwrite either way.
 */
#include "runtime/PlaceNewFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>

#include "runtime/StoreTestSupport.h"

namespace {

// A file system without hard links (vfat answers EPERM).
int NoHardLinks(const char*, const char*) {
    errno = EPERM;
    return -1;
}

TEST(PlaceNewFile, PutsTheFileInPlaceWithOrWithoutHardLinksAndNeverReplacesOne) {
    for (const LinkCall link : {LinkCall{nullptr}, LinkCall{NoHardLinks}}) {
        SCOPED_TRACE(link ? "without hard links" : "with hard links");
        ScratchDir dir;
        const std::string finished = dir.File("finished");
        const std::string store = dir.File("ZTT.mdb");
        WriteFileBytes(finished, std::string("SQLite format 3\0", 16) + std::string(70000, 'x'));
        // 0600 is narrower than the usual 0644 of a newly created file, so the mode check below
        // catches a copy that loses the restriction.
        chmod(finished.c_str(), 0600);

        ASSERT_TRUE(PlaceNewFile(finished, store, link));
        EXPECT_EQ(ReadFileBytes(store), ReadFileBytes(finished));
        struct stat status {};
        ASSERT_EQ(stat(store.c_str(), &status), 0);
        EXPECT_EQ(status.st_mode & 0777, 0600u);

        // A file that is there already stays as it is.
        WriteFileBytes(store, "someone else's");
        EXPECT_FALSE(PlaceNewFile(finished, store, link));
        EXPECT_EQ(ReadFileBytes(store), "someone else's");
    }
}

}  // namespace
