// Tavrolin: the payment service's donation URL.
#pragma once

#include <string>

// The donation URL for the application's long version text and a typed amount. Both are
// percent-encoded; every other piece goes in exactly as stored.
std::string DonationURL(const std::string& longVersion, const std::string& amount);
