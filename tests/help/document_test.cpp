// Loading the help document and splitting its tagged lines.
#include "doc_text.h"
#include "tagline.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

namespace {

std::string many_lines(int n)
{
    std::string s;
    for (int i = 0; i < n; i++) s += "line " + std::to_string(i) + "\n";
    return s;
}

// One load with its expected result. output is the whole text printed on stdout, so a case with ""
// also demands that nothing is printed.
struct LoadCase {
    const char *what;
    std::string text;
    int result;
    const char *output;
};

TEST(LoadDocument, LimitsOfLinesAndLineLength)
{
    std::string l89(89, 'x'), l90(90, 'x');
    LoadCase cases[] = {
        {"6000 lines", many_lines(6000), 0, ""},
        {"6001 lines", many_lines(6001), 1, "Too many lines in help file\n"},
        {"89 characters and line end", "a\nb\n" + l89 + "\n", 0, ""},
        {"90 characters and line end", "a\nb\nc\n" + l90 + "\n", 1, "Line too long at 3\n"},
        {"89 characters and CR-LF", l89 + "\r\n", 0, ""},
        {"90 characters without line end", l90, 1, "Line too long at 0\n"},
        {"longer than one read", std::string(300, 'y') + "\n", 1, "Line too long at 0\n"},
    };
    for (auto &c : cases) {
        // The capture has to be ended by GetCapturedStdout before the next round, as gtest allows
        // one stdout capture at a time.
        testing::internal::CaptureStdout();
        int r = load_text(c.text);
        std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(r, c.result) << c.what;
        EXPECT_EQ(out, c.output) << c.what;
    }
    ASSERT_EQ(load_text(many_lines(6000)), 0);
    EXPECT_EQ(lines, 6000);
    EXPECT_EQ(doc_line(5999), "line 5999");
    EXPECT_EQ(doc_line(6000), "");
}

TEST(LoadDocument, LineEndsAndOddBytes)
{
    std::string l89(89, 'z');
    // The length 9 is given because a plain C string would end at the NUL. The NUL is expected
    // back as a blank, while the other odd bytes and the lone CR stay as they are.
    std::string text = "crlf\r\nplain\n" + l89 + "\n" + std::string("nul\0byte\n", 9) +
                       "bin\x01\xff\x80\n" + "lone\rcr\n" + "last without end";
    ASSERT_EQ(load_text(text), 0);
    EXPECT_EQ(lines, 7);
    EXPECT_EQ(doc_line(0), "crlf");
    EXPECT_EQ(doc_line(1), "plain");
    EXPECT_EQ(doc_line(2), l89);
    EXPECT_EQ(doc_line(3), "nul byte");
    EXPECT_EQ(doc_line(4), "bin\x01\xff\x80");
    EXPECT_EQ(doc_line(5), "lone\rcr");
    EXPECT_EQ(doc_line(6), "last without end");
}

// A tab is shown as a text file shows it, up to the next multiple of 8
// columns (it showed as one blank); a line that grows past 89 characters
// is cut.
TEST(LoadDocument, TabsStopAtEveryEighthColumn)
{
    std::string l80(80, 'x');
    // In "a\tb" the tab at column 1 becomes 7 blanks; after 12345678 it stands at column 8 and
    // becomes 8. In the last line it reaches from 80 to 88, so "t" is character 89 and "ail" is
    // cut, yet the load succeeds.
    ASSERT_EQ(load_text("a\tb\n\tindented\n12345678\tx\nab\t\tc\n" + l80 + "\ttail\n"), 0);
    EXPECT_EQ(doc_line(0), "a       b");
    EXPECT_EQ(doc_line(1), "        indented");
    EXPECT_EQ(doc_line(2), "12345678        x");
    EXPECT_EQ(doc_line(3), "ab              c");
    EXPECT_EQ(doc_line(4), l80 + "        t");
}

TEST(LoadDocument, EmptyDocumentIsOneEmptyLine)
{
    ASSERT_EQ(load_text(""), 0);
    EXPECT_EQ(lines, 1);
    EXPECT_EQ(doc_line(0), "");
}

TEST(LoadDocument, MissingFileIsReportedByName)
{
    testing::internal::CaptureStdout();
    EXPECT_EQ(load_document("no-such-dir/veltodoc.txt"), 1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "File no-such-dir/veltodoc.txt not found\n");
}

// line is the input; the rest are the values expected in the globals of the same names after the
// split.
struct SplitCase {
    const char *line, *tline, *ttext, *tdef, *tline2;
};

TEST(SplitTaggedLine, PartsOfLinksAnchorsAndBrokenTags)
{
    // The first colon ends the label and the next '&' ends the tag, so "b:c:d" has the topic "c:d"
    // and a later '&' stays text. tdef ends with '&' even when the line has no tag or an unclosed
    // one.
    SplitCase cases[] = {
        {"see &the camera:CAMERA& here", "see ", "the camera", "CAMERA&", " here"},
        {"&:CAMERA&The camera", "", "", "CAMERA&", "The camera"},
        {"no tag at all", "no tag at all", "", "&", ""},
        {"a &label& b", "a ", "label", "&", " b"},
        {"a &never closed", "a ", "never closed", "&", ""},
        {"a &never:CLOSED", "a ", "never", "CLOSED&", ""},
        {"a &b:c:d& e & f", "a ", "b", "c:d&", " e & f"},
        {"trailing &", "trailing ", "", "&", ""},
    };
    for (auto &c : cases) {
        split_tagged_text(c.line);
        EXPECT_STREQ(tline, c.tline) << c.line;
        EXPECT_STREQ(ttext, c.ttext) << c.line;
        EXPECT_STREQ(tdef, c.tdef) << c.line;
        EXPECT_STREQ(tline2, c.tline2) << c.line;
    }
}

TEST(SplitTaggedLine, OverlongPartsAreCutToTheirFields)
{
    std::string label(100, 'L'), topic(100, 'T'), text(300, 'x');
    // The topic gives up one place to its closing '&': 58 + 1 = 59 characters, as many as the
    // label keeps.
    split_tagged_text((text + "&" + label + ":" + topic + "&" + text).c_str());
    EXPECT_EQ(std::strlen(tline), 131u);
    EXPECT_EQ(std::string(ttext), std::string(59, 'L'));
    EXPECT_EQ(std::string(tdef), std::string(58, 'T') + "&");
    EXPECT_EQ(std::strlen(tline2), 131u);
}

// The shipped documentation loads, every line keeps within the limit, the
// HELP and CONTENTS anchors exist and every link leads to an anchor.
TEST(ShippedDocument, LoadsAndEveryLinkHasItsAnchor)
{
    testing::internal::CaptureStdout();
    int r = load_document(VELTO_SHIPPED_DOC);
    std::string out = testing::internal::GetCapturedStdout();
    ASSERT_EQ(r, 0) << out;
    EXPECT_GT(lines, 300);
    // Both sets are filled completely before they are compared, since a link may stand before its
    // anchor.
    std::set<std::string> anchors, targets;
    // The file itself is read, not the loaded lines, where tabs are already expanded and the CR of
    // a line end is gone.
    std::ifstream in(VELTO_SHIPPED_DOC, std::ios::binary);
    std::string line;
    int nr = 0;
    while (std::getline(in, line)) {
        EXPECT_LE(line.size(), 89u) << "line " << nr;
        EXPECT_EQ(line.find('\t'), std::string::npos) << "tab in line " << nr;
        EXPECT_EQ(line.find('\r'), std::string::npos) << "CR in line " << nr;
        split_tagged_text(line.c_str());
        size_t amp = line.find('&');
        if (amp != std::string::npos) {
            // Drops the closing '&', so "CAMERA&" is stored as "CAMERA".
            std::string topic(tdef, std::strlen(tdef) - 1);
            // An empty label marks an anchor; a tag with a label is a link.
            if (line.compare(amp, 2, "&:") == 0) {
                // insert reports false in second when the topic is already in the set.
                EXPECT_TRUE(anchors.insert(topic).second) << "anchor " << topic << " twice";
            } else {
                EXPECT_FALSE(topic.empty()) << "link without topic in line " << nr;
                targets.insert(topic);
            }
        }
        // Shown width (without the tag syntax) fits columns 2 to 79.
        size_t shown = std::strlen(tline) + std::strlen(ttext) + std::strlen(tline2);
        EXPECT_LE(shown, 78u) << "line " << nr << " is wider than the screen: " << line;
        nr++;
    }
    EXPECT_EQ(nr, lines);
    EXPECT_TRUE(anchors.count("HELP"));
    EXPECT_TRUE(anchors.count("CONTENTS"));
    for (auto &t : targets) EXPECT_TRUE(anchors.count(t)) << "link to missing topic " << t;
}

} // namespace
