/*
 * Tests the decision on how a file or address is to be started, without starting anything.
 * PlanLaunch turns a file and optional parameters into a program path with an argument list, or
 * into a failure text with CanStart false. The fixture's PATH holds only prog and xdg-open, so the
 * outcome does not depend on what the machine has installed.
 */
#include "platform/LaunchPlan.h"

#include <gtest/gtest.h>

#include "LauncherFixture.h"

namespace {

using Arguments = std::vector<std::string>;

class LaunchPlanTest : public LauncherFixture {
protected:
    void ExpectOpened(const std::string& file, const std::optional<std::string>& parameters,
                      const std::string& opened) {
        const LaunchPlan plan = PlanLaunch(file, parameters);
        EXPECT_EQ(plan.program, Bin() + "/xdg-open") << file;
        // The first argument is the program's own name, as the exec calls expect, and comparing
        // the whole list proves that no parameter follows the opened item.
        EXPECT_EQ(plan.arguments, (Arguments{"xdg-open", opened})) << file;
    }
};

TEST_F(LaunchPlanTest, WebAddressesDocumentsAndFoldersOpenWithTheDesktopWithoutParameters) {
    ExpectOpened("https://example.com/a?b=c", std::nullopt, "https://example.com/a?b=c");
    ExpectOpened("mailto:me@example.com", "ignored words", "mailto:me@example.com");
    ExpectOpened("file:///tmp", std::nullopt, "file:///tmp");
    ExpectOpened(Document(), "--print now", Document());
    ExpectOpened(Docs() + "/folder", std::nullopt, Docs() + "/folder");
}

TEST_F(LaunchPlanTest, ProgramsRunWithTheirParametersSplitAtRunsOfWhiteSpace) {
    struct Case {
        std::string file;
        std::optional<std::string> parameters;
        Arguments arguments;
    };
    // The program is the path found through PATH, while argument zero keeps the name as the caller
    // gave it. Nothing is expanded as a shell would, so $HOME, the semicolon and the backquotes
    // stay plain text.
    const Case cases[] = {
        {"prog", std::nullopt, {"prog"}},
        {"prog", "", {"prog"}},
        {"prog", "a  b\tc", {"prog", "a", "b", "c"}},
        {"prog", "$HOME; rm -rf ~ `id`", {"prog", "$HOME;", "rm", "-rf", "~", "`id`"}},
        {Bin() + "/prog", "one", {Bin() + "/prog", "one"}},
    };
    for (const auto& c : cases) {
        const LaunchPlan plan = PlanLaunch(c.file, c.parameters);
        EXPECT_EQ(plan.program, Bin() + "/prog") << c.file;
        EXPECT_EQ(plan.arguments, c.arguments) << c.file;
    }
}

// The document's name contains a space, so splitting it like other parameters would give two
// arguments.
TEST_F(LaunchPlanTest, ParametersThatNameAnExistingPathAreOneArgument) {
    EXPECT_EQ(PlanLaunch("prog", Document()).arguments, (Arguments{"prog", Document()}));
}

TEST_F(LaunchPlanTest, WhatCannotBeFoundIsReportedAndNotStarted) {
    for (const std::string file : {"", "no-such-program", "/no/such/file", "a b"}) {
        const LaunchPlan plan = PlanLaunch(file, std::nullopt);
        EXPECT_FALSE(plan.CanStart()) << file;
        EXPECT_EQ(plan.failure, kLaunchNotFound) << file;
    }
}

TEST_F(LaunchPlanTest, WithoutXdgOpenADocumentCannotBeOpened) {
    std::filesystem::remove(Bin() + "/xdg-open");
    const LaunchPlan plan = PlanLaunch("https://example.com", std::nullopt);
    EXPECT_FALSE(plan.CanStart());
    EXPECT_EQ(plan.failure, kLaunchNoOpener);
}

}  // namespace
