/*
 * Gives each model test a clean start: a fresh directory, empty lists, reset globals and a small
 * syntax table, with TearDown() undoing it. syntax() and load() write their text to real files and
 * run the model's own readers on them. Reports reach out_text through callbacks in the editor
 * build and through captured stdout in the other, and report() builds the matching text for
 * either.
 */
#include "model_fixture.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

// The place of a line sets its code, so location is 1 and radius 5; reordering the lines breaks
// tests that check codes.
const char *const TEST_SYNTAX = "location 0\n"
                                "rotate 0\n"
                                "scale 0\n"
                                "color 0\n"
                                "radius 1\n"
                                "broken 3\n";

#if VELTO_IS_EDITOR
// Points at the running test's out_text; while it is null, collect() drops the text.
static std::string *collected = nullptr;
static void collect(const char *text)
{
    if (collected) *collected += std::string(text) + "\n";
}
#endif

void ModelTest::SetUp()
{
    // A writable array, because mkdtemp() fills in the X's in place.
    char tmpl[] = "/tmp/velto_model_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir = tmpl;
    free_objects();
    g_err_flg = 0;
    g_line_nbr = 0;
    g_cur_frame = 1;
    iwidth = iheight = 0;
    src_out[0] = '\0';
#if VELTO_IS_EDITOR
    collected = &out_text;
    err_report_fn = collect;
    alert_fn = collect;
#endif
    syntax(TEST_SYNTAX);
}

void ModelTest::TearDown()
{
    free_objects();
#if VELTO_IS_EDITOR
    // Detached here because the string it points at dies with the fixture.
    collected = nullptr;
    err_report_fn = print_report;
    alert_fn = print_report;
#endif
    // Until now this pointed into syntax_name, which is also about to be destroyed.
    syntax_file = "velto.syn";
    std::filesystem::remove_all(dir);
}

std::string ModelTest::write(const char *name, const std::string &text)
{
    std::string path = dir + "/" + name;
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

std::string ModelTest::read(const char *name)
{
    std::ifstream in(dir + "/" + name, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void ModelTest::syntax(const std::string &text)
{
    syntax_name = write("velto.syn", text);
    syntax_file = syntax_name.c_str();
    ASSERT_EQ(load_syntax(), 0);
}

int ModelTest::load(const std::string &text)
{
    std::string path = write("anim.zef", text);
    free_objects();
    g_err_flg = 0;
    out_text.clear();
#if VELTO_IS_EDITOR
    int r = load_file(path.c_str());
#else
    testing::internal::CaptureStdout();
    int r = load_file(path.c_str());
    out_text = testing::internal::GetCapturedStdout();
#endif
    return r;
}

std::string ModelTest::report(const std::string &text, int line)
{
    char out[300];
#if VELTO_IS_EDITOR
    if (line > 0)
        std::snprintf(out, sizeof out, "%s  line %d\n", text.c_str(), line);
    else
        std::snprintf(out, sizeof out, "%s\n", text.c_str());
#else
    std::snprintf(out, sizeof out, "ERROR: %s at line %d\n", text.c_str(), line);
#endif
    return out;
}
