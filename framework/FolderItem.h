// Tavrolin: a file or folder, and the application bundle's resources folder.
#pragma once

#include <memory>
#include <string>

class Picture;

class FolderItem {
  public:
    explicit FolderItem(std::string path) : path_(std::move(path)) {}

    std::string NativePath() const { return path_; }
    std::string Name() const;
    bool Exists() const;
    // The folder's item of that name (which need not exist).
    std::shared_ptr<FolderItem> Child(const std::string& name) const;
    // The file's picture, or nil when the file cannot be read as a picture.
    std::shared_ptr<Picture> OpenAsPicture() const;
    // Starts the application or opens the document; `activate` brings it to the front.
    void Launch(bool activate = true) const;

  private:
    std::string path_;
};

// The bundle's resources folder: two levels above the executable's real path, then
// "Resources". Nil when the executable cannot be found.
std::shared_ptr<FolderItem> _GetApplicationBundleResources();
