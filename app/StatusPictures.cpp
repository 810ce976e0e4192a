// Tavrolin: the two status pictures from the bundle's resources, each read until it succeeds.
#include "app/StatusPictures.h"

#include "framework/FolderItem.h"
#include "framework/Picture.h"
#include "framework/RuntimeException.h"

namespace {

// A nil read leaves the cache empty, so the next call tries the file again; once read, the
// same picture serves for the rest of the run.
std::shared_ptr<Picture> CachedPicture(std::shared_ptr<Picture>& cache, const char* fileName) {
    if (cache)
        return cache;
    const auto resources = _GetApplicationBundleResources();
    if (!resources)
        return nullptr;
    cache = NonNil(resources->Child(fileName))->OpenAsPicture();
    return cache;
}

} // namespace

std::shared_ptr<Picture> red() {
    static std::shared_ptr<Picture> cache;
    return CachedPicture(cache, "red.png");
}

std::shared_ptr<Picture> green() {
    static std::shared_ptr<Picture> cache;
    return CachedPicture(cache, "green.png");
}
