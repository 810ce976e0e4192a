// Tavrolin tests: commands of the test's own, found first on PATH while the object lives.
#pragma once

#include <map>
#include <string>
#include <vector>

class FakeTools {
  public:
    // Each entry maps a command name to the body of its shell script.
    explicit FakeTools(const std::map<std::string, std::string>& scripts);
    FakeTools(const std::string& name, const std::string& body)
        : FakeTools(std::map<std::string, std::string>{{name, body}}) {}
    ~FakeTools();
    FakeTools(const FakeTools&) = delete;
    FakeTools& operator=(const FakeTools&) = delete;

    const std::string& Folder() const { return folder_; }

  private:
    std::string folder_;
    std::string oldPath_;
};

// A fake `arp -an` whose fourth fields are the given values, one entry per value.
std::string ArpListing(const std::vector<std::string>& hardwareAddresses);
