// Tavrolin: the two status pictures from the bundle's resources, each read until it succeeds.
#pragma once

#include <memory>

class Picture;

std::shared_ptr<Picture> red();
std::shared_ptr<Picture> green();
