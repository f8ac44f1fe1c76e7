/*
 * Joins localised strings into three long rich-text bodies, asking the caller's lookup for a fixed
 * key prefix plus a numbered suffix. Headings are wrapped in a size tag, and the other lines keep
 * the label's own size. No state is held, and an empty lookup result leaves its line break in
 * place.
 */
#include "rewards/ExplainTexts.h"

namespace rewards {

namespace {

// Appends in pieces: building the texts with operator+ trips a false alarm of GCC 12.
void Heading(std::string& out, const std::string& text) {
    out.append("<size=30>").append(text).append("</size>");
}

}  // namespace

std::string CashExplainText(const Lookup& text) {
    const std::string key = "提现文本说明";
    std::string out;
    Heading(out, text(key + "1"));
    out.append("\n");
    for (const char* part : {"2_1", "2_2", "2_3", "3_1", "3_2", "3_3", "3_4", "3_5"})
        out.append(text(key + part)).append("\n");
    out.append(text(key + "4"));
    out.append("\n");
    Heading(out, text(key + "5_1"));
    for (const char* part : {"5_2", "5_3", "5_4", "5_5"}) out.append("\n").append(text(key + part));
    out.append("\n");
    Heading(out, text(key + "6"));
    out.append("\n");
    for (int i = 1; i <= 7; ++i) {
        // The break goes before items 2 to 7, so this text ends without one, while
        // DebrisExplainText ends each of its eight lines with a break.
        if (i > 1) out.append("\n");
        out.append(text(key + "6_" + std::to_string(i)));
    }
    return out;
}

std::string DebrisExplainText(const Lookup& text) {
    std::string out;
    for (int i = 1; i <= 8; ++i)
        out.append(text("实物碎片提现说明界面内容" + std::to_string(i))).append("\n");
    return out;
}

std::string AwardExplainText(const Lookup& text) {
    const std::string title = "风险规避弹窗标题", content = "风险规避弹窗内容";
    std::string out;
    // Title and content pair up by number, with a blank line before sections 2 to 4. Contents 5
    // and 6 have no title and follow as plain lines.
    for (int n = 1; n <= 4; ++n) {
        if (n > 1) out.append("\n\n");
        Heading(out, text(title + std::to_string(n)));
        out.append("\n").append(text(content + std::to_string(n)));
    }
    out.append("\n").append(text(content + "5")).append("\n").append(text(content + "6"));
    return out;
}

}  // namespace rewards
