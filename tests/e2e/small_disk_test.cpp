// zefd's default render on a disk with room for few runs of POV-Ray side by
// side: a tmpfs of 2 MB of the test's own (skipped where mounting one is
// not allowed), real POV-Ray.  Each run holds POV-Ray's render state file
// beside the image it writes (1.56 MB at 320x240), so many runs at once
// fill such a disk where one at a time does not.
#include "image_check.h"
#include "render_dir.h"

#include <dirent.h>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// The render's project on a tmpfs of `size` in the directory "disk" of the
// scratch directory: the programs, the project and the render copy, with
// the range of `frames` frames at `width` x `height`.
class SmallDisk : public ::testing::Test {
protected:
    render_dir r{DEMO_DIR, "demo.zef"};
    bool mounted = false;

    void SetUp() override
    {
        mkdir("disk", 0755);
        if (system("mount -t tmpfs -o size=2m tmpfs disk 2>/dev/null") != 0)
            GTEST_SKIP() << "a tmpfs cannot be mounted here (mounting needs root and a kernel "
                            "that allows it)";
        mounted = true;
    }
    void TearDown() override
    {
        if (mounted && system(("umount '" + r.dir.at("disk") + "'").c_str()) != 0)
            ADD_FAILURE() << "cannot unmount the test's disk";
    }
    void project(int frames, int width, int height)
    {
        std::string sed = "sed -i -e 's/^last .*/last " + std::to_string(frames) +
                          "/' -e 's/+w320 +h240/+w" + std::to_string(width) + " +h" +
                          std::to_string(height) + "/' '$RENDER.ZEF'";
        ASSERT_EQ(system(sed.c_str()), 0);
        // The programs stay on the ordinary disk.
        ASSERT_EQ(system("cp velto velto.syn demo.zef demo.pov velto.inc '$RENDER.ZEF' disk/ && "
                         "ln -s ../bin disk/bin"),
                  0);
    }
    // Runs zefd over frames 1 to `last` in the tmpfs, PATH led by `first`.
    void render_on_disk(int last, const std::string &first = "")
    {
        ASSERT_EQ(chdir("disk"), 0);
        r.run("1", std::to_string(last), "1",
              first.empty() ? "/usr/bin:/bin" : first + ":/usr/bin:/bin");
        ASSERT_EQ(chdir(".."), 0);
    }
    // The same frames rendered one by one on the ordinary disk.
    void reference(int last)
    {
        r.env = "ZEFD_PER_FRAME=1";
        r.run("1", std::to_string(last), "1");
        ASSERT_EQ(r.status, 0) << r.out << r.err;
    }
};

// Sixty frames at 320x240: the scenes of the whole range and two runs do
// not fit, so the range renders one run at a time, each run's scenes made
// just before it, until the images fill the disk (as one frame after
// another with -j 1 does).
TEST_F(SmallDisk, RendersOneRunAtATimeWhatFits)
{
    project(60, 320, 240);
    render_on_disk(60);
    EXPECT_TRUE(r.said("ZEFD: chunked render: 60 frames one run at a time")) << r.out;
    int made = 0;
    while (made < 60 && file_exists(("disk/" + frame_name("demo", made + 1)).c_str())) ++made;
    EXPECT_GE(made, 5) << r.out;
    EXPECT_TRUE(r.said("ZEFD: frames " + std::to_string(made + 1) +
                       " to 60 not rendered; start the range again at frame " +
                       std::to_string(made + 1) + " to resume\n"))
        << r.out;
    for (int f = made + 1; f <= 60; ++f)
        EXPECT_FALSE(file_exists(("disk/" + frame_name("demo", f)).c_str())) << f;
    EXPECT_EQ(stray_files("disk"), std::vector<std::string>{});
    reference(made);
    for (int f = 1; f <= made; ++f) {
        std::string on_disk = "disk/" + frame_name("demo", f);
        EXPECT_EQ(image_complete(on_disk.c_str()), 1) << f;
        EXPECT_TRUE(same_pixels(on_disk.c_str(), frame_name("demo", f).c_str())) << f;
    }
}

// A POV-Ray whose render state file is 900 KB larger: two runs side by
// side do not fit on the tmpfs, one does.  Like POV-Ray's own, the file
// lies beside the image and stays there when the run fails.  The runs
// that fail for want of room beside others give their frames back, the
// range goes on one run at a time and ends whole.
TEST_F(SmallDisk, RunsOutOfRoomBesideOthersGiveTheirFramesBack)
{
    mkdir("bulky", 0755);
    write_script("bulky/povray", "PATH=/usr/bin:/bin\n"
                                 "for a in \"$@\"; do case $a in +O*) out=${a#+O} ;; esac; done\n"
                                 "bulk=$(dirname \"$out\")/bulk.pov-state\n"
                                 "head -c 900000 /dev/zero > \"$bulk\" || exit 1\n"
                                 "povray \"$@\" && rm -f \"$bulk\"");
    project(20, 160, 120);
    render_on_disk(20, r.dir.at("bulky"));
    EXPECT_TRUE(r.said("POV-Ray ran out of disk space beside other runs; rendered again, at most "
                       "1 run at once from now on\n"))
        << r.out;
    EXPECT_TRUE(r.said(" done (20 of 20)")) << r.out;
    EXPECT_FALSE(r.said("not rendered")) << r.out;
    EXPECT_EQ(stray_files("disk"), std::vector<std::string>{});
    reference(20);
    for (int f = 1; f <= 20; ++f)
        EXPECT_TRUE(
            same_pixels(("disk/" + frame_name("demo", f)).c_str(), frame_name("demo", f).c_str()))
            << f;
}

} // namespace
