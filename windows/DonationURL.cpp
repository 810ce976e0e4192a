// Tavrolin: the payment service's donation URL.
#include "windows/DonationURL.h"

#include "framework/EncodeURLComponent.h"
#include "windows/PublisherValues.h"

std::string DonationURL(const std::string& longVersion, const std::string& amount) {
    // cn and bn are stored already encoded, lower-case escapes included, and are never
    // encoded again.
    std::string url = "https://";
    url += PublisherValues::kPaymentHost;
    url += "/cgi-bin/webscr";
    url += "?cmd=_donations";
    url += "&business=";
    url += PublisherValues::kMerchantID;
    url += "&lc=US";
    url += "&item_name=" + EncodeURLComponent(longVersion);
    url += "&amount=" + EncodeURLComponent(amount);
    url += "&currency_code=USD";
    url += "&no_note=0";
    url += "&cn=Add%20special%20instructions%20to%20the%20seller%3a";
    url += "&no_shipping=2";
    url += "&bn=PP%2dDonationsBF%3abtn_donate_SM%2egif%3aNonHosted";
    return url;
}
