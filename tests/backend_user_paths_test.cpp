/*
 * Checks which data folder is chosen from XDG_DATA_HOME and HOME, that it is created with private
 * permissions, and that failure gives an empty string. The environment belongs to the whole
 * process, so each case sets it through scoped guards that must stay alive during the call and put
 * the old values back afterwards. Expected paths lie under a temporary folder.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <optional>
#include <string>

#include "TempDir.h"
#include "backend/UserPaths.h"

namespace {

// Sets or (nullopt) removes an environment variable for one scope.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const std::optional<std::string>& value) : name_(name) {
        // Copied into a string before the change, because setenv may invalidate the pointer getenv
        // returned.
        if (const char* old = getenv(name)) old_ = old;
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }
    ~ScopedVariable() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

}  // namespace

TEST(UserPaths, TheDataFolderFollowsXdgThenHomeAndIsMadePrivate) {
    test::TempDir dir;
    const std::string root = dir.path().string();
    struct Case {
        std::optional<std::string> xdgDataHome, home;
        std::string expected;  // relative to root; "" for none
    };
    // A trailing slash is not doubled, and an empty XDG_DATA_HOME counts as unset.
    const Case cases[] = {
        {root + "/xdg", root + "/home", "/xdg/skidra/"},
        {root + "/xdg/", root + "/home", "/xdg/skidra/"},
        {std::nullopt, root + "/home", "/home/.local/share/skidra/"},
        {"", root + "/home", "/home/.local/share/skidra/"},
        {std::nullopt, std::nullopt, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        const ScopedVariable xdg("XDG_DATA_HOME", c.xdgDataHome);
        const ScopedVariable home("HOME", c.home);
        const std::string got = backend::userDataDir();
        if (c.expected.empty()) {
            EXPECT_EQ(got, "");
            continue;
        }
        EXPECT_EQ(got, root + c.expected);
        struct stat info {};
        ASSERT_EQ(stat(got.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0700u);
    }
}

TEST(UserPaths, AFolderThatCannotBeMadeGivesNone) {
    test::TempDir dir;
    const std::filesystem::path file = dir.path() / "file";
    std::FILE* f = std::fopen(file.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
    // No folder can be made beneath a regular file, not even by root. The answer is then empty,
    // with no fall back to HOME.
    const ScopedVariable xdg("XDG_DATA_HOME", file.string());
    EXPECT_EQ(backend::userDataDir(), "");
}
