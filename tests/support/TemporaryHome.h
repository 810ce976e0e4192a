// Tavrolin tests: a home folder of the test's own, in HOME while the object lives.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

class TemporaryHome {
  public:
    TemporaryHome() {
        // mkdtemp replaces the trailing XXXXXX in place, so the pattern is kept in a writable
        // string.
        std::string pattern = (std::filesystem::temp_directory_path() / "tavrolin-home-XXXXXX");
        path = mkdtemp(pattern.data());
        const char* old = std::getenv("HOME");
        // Whether HOME was set is kept apart from its value, so an unset HOME is unset again
        // rather than set to empty.
        hadHome_ = old != nullptr;
        oldHome_ = old ? old : "";
        setenv("HOME", path.c_str(), 1);
    }
    ~TemporaryHome() {
        if (hadHome_)
            setenv("HOME", oldHome_.c_str(), 1);
        else
            unsetenv("HOME");
        // Removes the folder and everything the test wrote in it, after HOME is restored.
        std::filesystem::remove_all(path);
    }
    TemporaryHome(const TemporaryHome&) = delete;
    TemporaryHome& operator=(const TemporaryHome&) = delete;

    std::string path;

  private:
    bool hadHome_ = false;
    std::string oldHome_;
};
