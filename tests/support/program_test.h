// What the end-to-end tests share: a folder of their own per test, the programs run in it as a
// player runs them (SDL's dummy drivers, output in out.txt and err.txt, a time limit), its files
// read and written, and where the demo data is.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>
#include <vector>

// The demo data the tests play on (the release build's, also for the sanitizer build).
inline std::string DemoData() {
    return PAKUSO_TEST_DATA;
}
inline bool DemoDataThere() {
    return std::filesystem::exists(std::filesystem::path(DemoData()) / "csv");
}

class ProgramTest : public ::testing::Test {
  protected:
    std::filesystem::path dir;

    void SetUp() override {
        const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = info->name();
        for (char& c : name)
            c = c == '/' ? '_' : c;
        dir = std::filesystem::path(PAKUSO_TEST_TMP) / info->test_suite_name() / name;
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    // Runs a program in the test's folder; its exit status (-1 when it did not exit). The game's
    // settings file is the test's own, config/pakuso/settings.ini, never the player's (and its
    // state folder, with the crash reports, state/pakuso); its
    // language is the system's, here Japanese, whatever the machine's is (LC_ALL, or env's; not
    // the machine's list of languages).
    int RunProgram(const std::string& program, const std::string& args,
                   const std::string& locale = "ja_JP.UTF-8") {
        std::string command = "cd '" + dir.string() + "' && env -u LANGUAGE LC_ALL='" + locale +
                              "' XDG_CONFIG_HOME='" + dir.string() + "/config' XDG_STATE_HOME='" +
                              dir.string() +
                              "/state' SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout 600 '" +
                              program + "' " + args + " >out.txt 2>err.txt";
        int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string Read(const std::string& name) {
        std::ifstream in(dir / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    std::vector<std::string> Lines(const std::string& name) {
        std::ifstream in(dir / name);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }
    void Write(const std::string& name, const std::string& text) {
        std::ofstream(dir / name, std::ios::binary) << text;
    }
};
