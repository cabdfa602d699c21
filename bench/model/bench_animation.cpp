/*
 * Generates three text files that only work as a set: the syntax list, the animation and the scene
 * template. The animation's path keys and links refer to names it writes itself, and the
 * template's markers use the same obj%04d names and key words, so a change to a name format must
 * be made in each place. write_bench_animation() writes them in order and stops at the first
 * failure; make_bench_animation_dir() does the same in a fresh directory.
 */
#include "bench_animation.h"

#include <cstdio>
#include <cstdlib>

static const char *const SYNTAX = "location 0\nrotate 0\nscale 0\ncolor 0\nradius 1\n";

static int write_animation(const std::string &name, int objects)
{
    FILE *f = std::fopen(name.c_str(), "w");
    if (!f) return 1;
    // Doubled percent signs survive as single ones: the output option reaches the file as
    // +o%n%%f%.png.
    std::fprintf(
        f, "last 100\nstart 1\nstop 100\nstep 1\nwidth 320\nheight 240\n"
           "input bench.pov\noutput bench\ncommand povray +itmp_rndr.pov +o%%n%%%%f%%.png -d\n");
    for (int p = 0; p < BENCH_PATHS; p++) {
        std::fprintf(f, "path path%02d 1\n", p);
        int points = 3 + p % 7; // 3..9: what the generator evaluates
        for (int i = 0; i < points; i++)
            std::fprintf(f, "    (%f, %f, %f)\n", i * 1.5 + p, (i % 3) * 2.0, p * 0.25 - i);
        std::fprintf(f, "end\n");
    }
    for (int o = 0; o < objects; o++) {
        std::fprintf(f, "object obj%04d  (10,10,10) 1", o);
        // Object 5 links to 0, 15 to 10 and so on, so a link always names an object written
        // earlier in the file.
        if (o % 10 == 5) // a tenth of them follow another object
            std::fprintf(f, " linkto obj%04d yyyyyynnnnn", o - 5);
        std::fprintf(f, "\n");
        // 20 keys: a path key, 7 positions, 4 rotations, 4 scales, 2 colours, 2 radii.
        std::fprintf(
            f, "      1 path         path%02d  (%f, 0.250000, 0.000000) easeto 50 easefrom 50\n",
            o % BENCH_PATHS, 10.0 + o % 5);
        // Positions fall on frames 20, 32, up to 92, and the other keys between 1 and 100, all
        // within "last 100". The counts here must add up to BENCH_KEYS.
        for (int k = 0; k < 7; k++)
            std::fprintf(f, "    %3d location     (%f, %f, %f) easeto %d\n", 20 + k * 12,
                         o * 0.1 + k, k * 0.5, -k * 0.25, k * 10);
        for (int k = 0; k < 4; k++)
            std::fprintf(f, "    %3d rotate       (%f, %f, %f) easefrom 30\n", 1 + k * 30, k * 0.3,
                         k * 0.2, k * 0.1);
        for (int k = 0; k < 4; k++)
            std::fprintf(f, "    %3d scale        (%f, %f, %f)%s\n", 1 + k * 30, 1 + k * 0.1, 1.0,
                         1 - k * 0.1, k == 2 ? " relative" : "");
        for (int k = 0; k < 2; k++)
            std::fprintf(f, "    %3d color        (%f, %f, %f)\n", 1 + k * 99, k * 1.0, 0.5,
                         1 - k * 1.0);
        for (int k = 0; k < 2; k++)
            std::fprintf(f, "    %3d radius       (%f) easeto 20\n", 1 + k * 99, 0.5 + k);
        std::fprintf(f, "end\n");
    }
    // Output is buffered, so a full disk may show up only when the file is closed.
    return std::fclose(f) != 0;
}

static int write_template(const std::string &name, int objects, int markers)
{
    FILE *f = std::fopen(name.c_str(), "w");
    if (!f) return 1;
    static const char *const words[] = {"location", "rotate", "scale", "color", "radius"};
    // With 1,000 objects and 100 markers the step is 10, naming objects 0, 10, up to 990. With 100
    // objects and 1,000 markers it is 1, and the modulo below names each object ten times. Both
    // counts serve as divisors and must be above zero.
    int spread = objects > markers ? objects / markers : 1; // markers over all objects
    for (int line = 0; line < 2 * markers; line++) {
        if (line % 2 == 0) {
            int m = line / 2;
            // At a step of 1, marker 7 comes out as <%obj0007 scale%>, since 7 % 5 picks the third
            // word.
            std::fprintf(f, "object { thing_%d translate <%%obj%04d %s%%> } // marker %d\n", m,
                         m * spread % objects, words[m % 5], m);
        } else {
            // Odd lines carry only frame and image size fields, which are not counted among the
            // markers.
            std::fprintf(f, "#declare frame_%d = %%f%%; // image %%w%% x %%h%%\n", line);
        }
    }
    return std::fclose(f) != 0;
}

int write_bench_animation(const std::string &dir, int objects, int markers)
{
    FILE *f = std::fopen((dir + "/velto.syn").c_str(), "w");
    if (!f) return 1;
    std::fputs(SYNTAX, f);
    if (std::fclose(f) != 0) return 1;
    return write_animation(dir + "/bench.zef", objects) ||
           write_template(dir + "/bench.pov", objects, markers);
}

std::string make_bench_animation_dir(int objects)
{
    char tmpl[] = "/tmp/velto_bench_XXXXXX";
    // mkdtemp() fills in the X's in place, so the name has to be a writable array. The caller
    // removes the directory.
    if (!mkdtemp(tmpl)) return "";
    std::string dir = tmpl;
    write_bench_animation(dir, objects);
    return dir;
}
