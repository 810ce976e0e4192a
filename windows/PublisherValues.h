// Tavrolin: the publisher's web pages, mail addresses and donation details, fixed by the build.
#pragma once

#include "app/BuildSettings.h"

namespace PublisherValues {

// The software page as opened; the About window shows it with a closing slash.
inline constexpr const char* kSoftwarePage = TAVROLIN_SOFTWARE_PAGE;
inline constexpr const char* kSecondWebPage = TAVROLIN_SECOND_WEB_PAGE;
inline constexpr const char* kFeedbackMail = TAVROLIN_FEEDBACK_MAIL;
inline constexpr const char* kFeedbackMailURL = "mailto:" TAVROLIN_FEEDBACK_MAIL;
inline constexpr const char* kContactMailURL = "mailto:" TAVROLIN_CONTACT_MAIL;
inline constexpr const char* kPaymentHost = TAVROLIN_PAYMENT_HOST;
inline constexpr const char* kMerchantID = TAVROLIN_MERCHANT_ID;
// Shown by the Donate window and copied by a click on it: always the same text.
inline constexpr const char* kDonationAddress = TAVROLIN_DONATION_ADDRESS;

} // namespace PublisherValues
