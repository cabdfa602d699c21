/*
 * Builds the new text in one pass from left to right, copying the untouched spans between the
 * changes.
 */
#include "import/text_changes.h"

#include <algorithm>

std::string apply_changes(const std::string &text, std::vector<text_change> changes)
{
    // Stable, so insertions at one offset keep the caller's order.
    std::stable_sort(changes.begin(), changes.end(),
                     [](const text_change &a, const text_change &b) { return a.begin < b.begin; });
    std::string out;
    int at = 0;
    for (const text_change &ch : changes) {
        if (ch.begin < at) continue;
        out += text.substr((size_t)at, (size_t)(ch.begin - at));
        out += ch.with;
        at = ch.end;
    }
    return out + text.substr((size_t)at);
}
