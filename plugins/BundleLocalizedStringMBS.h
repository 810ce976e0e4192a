// Tavrolin: the bundle's localised text for a key.
#pragma once

#include <string>

class Application;

// Looks the key up in the bundle's translation tables for the user's UI languages; the empty
// text when no table translates it.
std::string BundleLocalizedStringMBS(Application& app, const std::string& key);
