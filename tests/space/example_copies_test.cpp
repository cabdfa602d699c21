// Every example whose template includes velto.inc carries its own copy of
// it (a project directory is all POV-Ray sees), and that copy is the one
// installed beside the manual.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

std::string text_of(const fs::path &p)
{
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(ExampleCopies, TemplatesIncludingVeltoIncHaveTheInstalledCopy)
{
    std::string master = text_of(VELTO_INC);
    ASSERT_FALSE(master.empty()) << VELTO_INC;
    int users = 0;
    for (const fs::directory_entry &d : fs::directory_iterator(EXAMPLES_DIR)) {
        if (!d.is_directory()) continue;
        bool included = false;
        for (const fs::directory_entry &f : fs::directory_iterator(d.path()))
            if (f.path().extension() == ".pov" &&
                text_of(f.path()).find("#include \"velto.inc\"") != std::string::npos)
                included = true;
        fs::path copy = d.path() / "velto.inc";
        if (included || fs::exists(copy)) {
            SCOPED_TRACE(copy.string());
            EXPECT_EQ(text_of(copy), master) << "differs from " << VELTO_INC;
            users += included;
        }
    }
    EXPECT_GE(users, 1); // the demo at least
}

} // namespace
