/*
 * Builds a small project in the scratch directory, runs it through zef3 and POV-Ray, and loads the
 * resulting picture. open_animation has to run before render, because render takes no scene of its
 * own: it works on the space.zef left in dir. The two programs meet through the header's output
 * name, tmp_rndr, which render hands to POV-Ray as tmp_rndr.pov. read_ppm reports failure by its
 * return value, the fixture by test failures.
 */
#include "tests/space/space_fixture.h"

#include <cctype>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "editor/document/document.h"
#include "editor/commands/fileio.h"
#include "editor/commands/playback.h"
#include "editor/shell/startup.h"
#include "tests/generator/run_program.h"

void SpaceTest::SetUp()
{
    // The skip returns from here, so without POV-Ray neither the base set-up nor the editor's
    // start runs.
    if (!file_exists(POVRAY_PATH)) GTEST_SKIP() << POVRAY_PATH << " is not installed";
    EditorTest::SetUp();
    write_file(dir + "/velto.syn", "commas on\nlocation 0\nrotate 0\nscale 0\n");
    start({}, false);
}

void SpaceTest::open_animation(const std::string &objects, const std::string &pov, int w, int h)
{
    std::ifstream inc(VELTO_INC, std::ios::binary);
    std::stringstream text;
    text << inc.rdbuf();
    ASSERT_FALSE(text.str().empty()) << VELTO_INC;
    write_file(dir + "/velto.inc", text.str());
    write_file(dir + "/space.pov", pov);
    write_file(dir + "/space.zef", "last 1\nstart 1\nstop 1\nstep 1\nwidth " + std::to_string(w) +
                                       "\nheight " + std::to_string(h) +
                                       "\ninput space.pov\noutput tmp_rndr\ncommand true\n" +
                                       objects);
    snprintf(file_nm, sizeof file_nm, "%s", "SPACE");
    ASSERT_EQ(obj_open(), 0);
    reset_winds();
    FirstFrame();
}

std::string SpaceTest::render(int w, int h)
{
    ProgramRun z = run_program({ZEF3_PATH, "space.zef", "1"}, dir);
    // Neither check is fatal, so POV-Ray still runs after a failed zef3 and its messages reach the
    // caller.
    EXPECT_EQ(z.status, 0) << z.out;
    EXPECT_EQ(z.out.find("ERROR"), std::string::npos) << z.out;
    ProgramRun p = run_program({POVRAY_PATH, "+Itmp_rndr.pov", "+Oimage.ppm", "+FP",
                                "+W" + std::to_string(w), "+H" + std::to_string(h), "-D", "-A"},
                               dir);
    EXPECT_EQ(p.status, 0) << p.err;
    return p.err;
}

// The next number of a PPM header, past blanks and # comment lines.
static int ppm_number(std::istream &in, int *n)
{
    // Peeking leaves the first digit for >>; end of file also ends the loop, and the read then
    // fails with 1.
    for (;;) {
        int c = in.peek();
        if (c == '#') {
            std::string skip;
            std::getline(in, skip);
        } else if (c != EOF && std::isspace(c)) {
            in.get();
        } else {
            break;
        }
    }
    return (in >> *n) ? 0 : 1;
}

int read_ppm(const std::string &path, rgb_image *img)
{
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    int maxval = 0;
    if (!(in >> magic) || magic != "P6" || ppm_number(in, &img->width) ||
        ppm_number(in, &img->height) || ppm_number(in, &maxval) || maxval != 255 ||
        img->width <= 0 || img->height <= 0)
        return 1;
    // Only one byte may go: skipping further blanks would swallow leading pixel bytes such as 10
    // or 32.
    in.get(); // the one blank after maxval
    img->pixels.resize((size_t)img->width * img->height * 3);
    in.read((char *)img->pixels.data(), (std::streamsize)img->pixels.size());
    return in.gcount() == (std::streamsize)img->pixels.size() ? 0 : 1;
}
