// Tavrolin tests: commands of the test's own, found first on PATH while the object lives.
#include "tests/support/FakeTools.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

FakeTools::FakeTools(const std::map<std::string, std::string>& scripts) {
    char pattern[] = "/tmp/tavrolin-tools-XXXXXX";
    folder_ = mkdtemp(pattern);
    // Each script gets a #!/bin/sh line before its body and owner read, write and execute rights,
    // so the shell can run it as a command.
    for (const auto& [name, body] : scripts) {
        const std::string path = folder_ + "/" + name;
        std::ofstream(path) << "#!/bin/sh\n" << body << "\n";
        std::filesystem::permissions(path, std::filesystem::perms::owner_all);
    }
    const char* path = std::getenv("PATH");
    // When PATH is unset, /usr/bin:/bin stands as the old value, and the destructor restores that.
    oldPath_ = path ? path : "/usr/bin:/bin";
    // The folder goes first, so its scripts shadow same-named commands later on PATH.
    setenv("PATH", (folder_ + ":" + oldPath_).c_str(), 1);
}

FakeTools::~FakeTools() {
    setenv("PATH", oldPath_.c_str(), 1);
    std::filesystem::remove_all(folder_);
}

// Hosts are numbered from 10 upward, one per address; the quoted LISTING marker stops the shell
// from expanding anything inside the listing.
std::string ArpListing(const std::vector<std::string>& hardwareAddresses) {
    std::string script = "cat <<'LISTING'\n";
    int host = 10;
    for (const auto& address : hardwareAddresses)
        script += "? (192.0.2." + std::to_string(host++) + ") at " + address + " [ether] on tv0\n";
    return script + "LISTING";
}
