// Page layout rules of the report that need no Qt: page-field tokens, page breaks and
// picture scaling.

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>
#include <vector>

#include "platform/report_model.h"

namespace platform_detail {

std::string ExpandPageField(const std::string& text, const std::string& date,
                            const std::string& time, int page, int pageCount) {
    static constexpr std::string_view kDate = "<shortdate>";
    static constexpr std::string_view kTime = "<time>";
    static constexpr std::string_view kPage = "<pagenofm>";
    const std::string pageText =
        "Page " + std::to_string(page) + " of " + std::to_string(pageCount);

    // One pass from left to right, so that replaced text is never searched again.
    std::string out;
    out.reserve(text.size() + 16);
    const std::string_view in(text);
    size_t i = 0;
    while (i < in.size()) {
        const std::string_view rest = in.substr(i);
        if (rest.starts_with(kDate)) {
            out += date;
            i += kDate.size();
        } else if (rest.starts_with(kTime)) {
            out += time;
            i += kTime.size();
        } else if (rest.starts_with(kPage)) {
            out += pageText;
            i += kPage.size();
        } else {
            out += in[i];
            ++i;
        }
    }
    return out;
}

// The first item on a page never breaks, so a tall item gets a page of its own. For bodyHeight 100
// and heights 60, 50, 120, 10 the result is 0, 1, 2, 3: 60+50 overflows, 50+120 overflows, and
// 120+10 overflows.
std::vector<int> AssignPages(const std::vector<double>& heights, double bodyHeight) {
    std::vector<int> pages;
    pages.reserve(heights.size());
    int page = 0;
    double y = 0.0;
    bool pageHasItems = false;
    for (const double h : heights) {
        if (pageHasItems && y + h > bodyHeight) {
            ++page;
            y = 0.0;
        }
        pages.push_back(page);
        // A negative height adds nothing to y, though the break test above uses it as given.
        y += std::max(h, 0.0);
        pageHasItems = true;
    }
    return pages;
}

ReportImageSize FitImage(double naturalWidth, double naturalHeight, double maxWidth,
                         double maxHeight) {
    if (naturalWidth <= 0.0 || naturalHeight <= 0.0) {
        return {0.0, 0.0};
    }
    // Starting at 1 keeps a picture from ever being enlarged. For 2000 x 1000 into 500 x 400, the
    // width gives 0.25 and the height 0.4, so the picture prints at 500 x 250.
    double scale = 1.0;
    if (maxWidth > 0.0) {
        scale = std::min(scale, maxWidth / naturalWidth);
    }
    if (maxHeight > 0.0) {
        scale = std::min(scale, maxHeight / naturalHeight);
    }
    return {naturalWidth * scale, naturalHeight * scale};
}

bool IsPdfOutputName(const std::string& name) {
    static constexpr std::string_view kSuffix = ".pdf";
    // The name must be longer than ".pdf", so ".pdf" alone names no file. Only the name's
    // characters are lowered, so "Report.PDF" matches.
    if (name.size() <= kSuffix.size()) {
        return false;
    }
    const std::string_view tail = std::string_view(name).substr(name.size() - kSuffix.size());
    return std::equal(tail.begin(), tail.end(), kSuffix.begin(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == b;
    });
}

} // namespace platform_detail
