// Tavrolin: the two status pictures from the bundle's resources, each read until it succeeds.
#include "app/StatusPictures.h"

#include "framework/FolderItem.h"
#include "framework/MouseCursor.h"
#include "framework/Picture.h"
#include "framework/RuntimeException.h"

#include <string>

namespace {

struct CachedFile {
    std::shared_ptr<Picture> picture;
    bool failureSaid = false;
};

// A nil read leaves the cache empty, so the next call tries the file again; once read, the
// same picture serves for the rest of the run. A failed read leaves the icon empty, so the user
// is told which file it was, once for each file however often it is asked for.
std::shared_ptr<Picture> CachedPicture(CachedFile& cache, const char* fileName) {
    if (cache.picture)
        return cache.picture;
    const auto resources = _GetApplicationBundleResources();
    if (!resources)
        return nullptr;
    const auto file = NonNil(resources->Child(fileName));
    cache.picture = file->OpenAsPicture();
    if (!cache.picture && !cache.failureSaid) {
        cache.failureSaid = true;
        NonNil(System())->DebugLog("Tavrolin: cannot read the picture " + file->NativePath());
    }
    return cache.picture;
}

} // namespace

std::shared_ptr<Picture> red() {
    static CachedFile cache;
    return CachedPicture(cache, "red.png");
}

std::shared_ptr<Picture> green() {
    static CachedFile cache;
    return CachedPicture(cache, "green.png");
}
