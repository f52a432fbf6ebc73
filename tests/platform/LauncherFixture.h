#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

// A scratch folder with a PATH of its own: bin/ holds a program and a stand-in for xdg-open,
// docs/ a document (not executable) and a folder. Both programs are the record_arguments
// helper. The machine's own PATH plays no part.
class LauncherFixture : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/tockwell-launch-XXXXXX";
        m_root = mkdtemp(pattern);
        std::filesystem::create_directories(Bin());
        std::filesystem::create_directories(Docs() + "/folder");
        std::ofstream(Docs() + "/周报 2026.docx") << "report";
        const std::string helper = std::string(TOCKWELL_BINARY_DIR) + "/record_arguments";
        std::filesystem::copy_file(helper, Bin() + "/prog");
        std::filesystem::copy_file(helper, Bin() + "/xdg-open");
        if (const char* path = std::getenv("PATH")) m_savedPath = path;
        setenv("PATH", Bin().c_str(), 1);
        setenv("RECORD_ARGUMENTS_TO", Record().c_str(), 1);
    }
    void TearDown() override {
        setenv("PATH", m_savedPath.c_str(), 1);
        unsetenv("RECORD_ARGUMENTS_TO");
        std::filesystem::remove_all(m_root);
    }

    std::string Bin() const { return m_root + "/bin"; }
    std::string Docs() const { return m_root + "/docs"; }
    // Where a started stand-in writes what it was given.
    std::string Record() const { return m_root + "/record"; }
    std::string Document() const { return Docs() + "/周报 2026.docx"; }

    std::string m_root;
    std::string m_savedPath;
};
