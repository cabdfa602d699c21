// The editor in the test process (as in the editor's own tests) beside the
// real frame generator and the real POV-Ray: an animation opened in the
// editor, the same animation expanded by zef3 into a scene that includes
// velto.inc, and POV-Ray run on that scene.
#ifndef TESTS_SPACE_SPACE_FIXTURE_H
#define TESTS_SPACE_SPACE_FIXTURE_H

#include <string>
#include <vector>

#include "tests/editor/editor_fixture.h"

class SpaceTest : public EditorTest {
protected:
    void SetUp() override;
    // Writes velto.inc, the template space.pov and the
    // animation space.zef (text after its header lines) into the scratch
    // directory and opens the animation in the editor at frame 1; the
    // animation's image size is w x h.
    void open_animation(const std::string &objects, const std::string &pov, int w = 320,
                        int h = 240);
    // zef3 on frame 1 of space.zef, then POV-Ray on its scene at w x h
    // into image.ppm.  Returns POV-Ray's standard error (its #debug text
    // included); a failure of either program is a test failure.
    std::string render(int w, int h);
};

// An RGB image, 8 bits a channel, rows top to bottom.
class rgb_image {
public:
    int width = 0, height = 0;
    std::vector<unsigned char> pixels;
};

// Reads a binary PPM (P6, maxval 255) as POV-Ray writes it (comment lines
// in the header); 0 done, 1 not such a file.
int read_ppm(const std::string &path, rgb_image *img);

#endif
