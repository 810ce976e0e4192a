// Tavrolin: a copy of a picture.
#pragma once

#include <memory>

class Picture;

// A new picture with the same pixels, independent of the original; nil for nil.
std::shared_ptr<Picture> CloneMBS(const std::shared_ptr<Picture>& picture);
