// Open and Save of project files: the extension rule, the pick list of
// animation files, the name dialogs with Cancel and Replace, the round trip
// through the model's reader, and safe writing when a write fails.
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "editor/document/document.h"
#include "editor/commands/fileio.h"
#include "editor/views/views.h"
#include "editor/shell/startup.h"
#include "editor/views/status.h"
#include "editor/document/undo.h"
#include "editor/commands/undo_commands.h"
#include "editor/shell/fileio_swap.h"
#include "model/lists.h"
#include "model/reader.h"
#include "model/writer.h"
#include "tests/fileio/editor_run.h"
#include "ui/controls.h"
#include "ui/mousefnc.h"
#include "ui/picklist.h"
#include "ui/window.h"

using Files = std::vector<std::string>;

// The text of a file without its "// Saved" line (the time of writing).
static std::string without_stamp(std::string text)
{
    size_t at = text.find("// Saved    : ");
    if (at != std::string::npos) text.erase(at, text.find('\n', at) + 1 - at);
    return text;
}

static int object_count()
{
    int n = 0;
    for (s_object *po = start_object; po; po = po->nxt_object) n++;
    return n;
}

// Replay lines that click item k (1-based) of a pick list of this text
// opened at the group-1 button name.
static std::vector<std::string> click_pick_item(const char *name, const char *text, int k)
{
    Control *c = cfind(name, 1);
    EXPECT_NE(c, nullptr);
    int w, h, n;
    text_area(&w, &h, text, &n);
    int left = c->x1 - 2, top = c->y1 - 2;
    if (left + w + 4 > MaxX) left = MaxX - w - 5;
    if (top + h + 4 > MaxY) top = MaxY - h - 5;
    int x = left + w / 2, y = top + 3 + (k - 1) * 12 + 6;
    // The wait at the end keeps the input going while the list finishes.
    return {"move " + std::to_string(x) + " " + std::to_string(y), "wait 5", "press", "release",
            "wait 500"};
}

// File names under the limits of the DOS name split: base 8, extension 3.
TEST(SetExtension, ReplacesOrAddsTheExtension)
{
    struct {
        const char *in, *out;
    } cases[] = {
        {"SCENE.TXT", "SCENE.ZEF"},
        {"C:\\SCENES\\TEST", "C:\\SCENES\\TEST.ZEF"},
        {"scene", "scene.ZEF"},
        {"DIR.D/SHOT", "DIR.D/SHOT.ZEF"},
        {"LONGNAME99.TXT", "LONGNAME99.ZEF"},
        {"walkcycle.zef", "walkcycle.ZEF"},
        {"A.B.C", "A.B.ZEF"},
        {"D:name.txt", "D:name.ZEF"},
        {"a.dir/", "a.dir/.ZEF"},
        // A directory of more than 65 characters stays whole.
        {"/tmp/project/directories/of/a/good/length/for/a/real/user/here/more/demo",
         "/tmp/project/directories/of/a/good/length/for/a/real/user/here/more/demo.ZEF"},
        // A name of 79 characters keeps its extension whole.
        {"/tmp/project/directories/of/a/good/length/for/a/real/user/here/more/a_long_name",
         "/tmp/project/directories/of/a/good/length/for/a/real/user/here/more/a_long_.ZEF"},
    };
    for (auto &c : cases) {
        char name[FILE_NAME_SIZE];
        snprintf(name, sizeof name, "%s", c.in);
        set_extension(name, "ZEF");
        EXPECT_STREQ(name, c.out) << c.in;
    }
}

TEST(FitFileName, CutsLongNamesAtTheLeft)
{
    struct {
        const char *in;
        int width;
        const char *out;
    } cases[] = {
        {"SCENE.ZEF", 20, "SCENE.ZEF"},
        {"SCENE.ZEF", 9, "SCENE.ZEF"},
        {"/HOME/USER/ANIMATIONS/SCENE.ZEF", 16, "...ONS/SCENE.ZEF"},
        {"ABCDEFGH", 3, "FGH"},
    };
    for (auto &c : cases) {
        char out[FILE_NAME_SIZE];
        fit_file_name(out, sizeof out, c.in, c.width);
        EXPECT_STREQ(out, c.out) << c.in;
    }
}

TEST_F(EditorRun, FileListSortsAndSkipsRenderCopyAndDirectories)
{
    for (const char *name : {"A.ZEF", "C.ZEF", "B.ZEF", "$RENDER.ZEF", "NOTES.TXT"})
        write_file(name, "last 5\n");
    mkdir("D.ZEF", 0755);
    char text[512] = " Other \r";
    EXPECT_EQ(file_list("ZEF", text, sizeof text, 16), 3);
    EXPECT_STREQ(text, " Other \r A.ZEF \r B.ZEF \r C.ZEF \r");

    // The text ends with the files that fit; the skipped entries count
    // against the number of entries looked at.
    char small[24] = " Other \r";
    EXPECT_EQ(file_list("ZEF", small, sizeof small, 16), 1);
    EXPECT_STREQ(small, " Other \r A.ZEF \r");
    char few[512] = " Other \r";
    EXPECT_EQ(file_list("ZEF", few, sizeof few, 2), 1);
}

TEST_F(EditorRun, OpenFromThePickList)
{
    start();
    write_file("A.ZEF", "last 5\n");
    write_file("B.ZEF", test_scene);
    queue(click_pick_item("File", " Other \r A.ZEF \r B.ZEF \r", 3));
    open_objs();
    EXPECT_STREQ(file_nm, "B.ZEF");
    EXPECT_EQ(last_frm, 40);
    EXPECT_EQ(object_count(), 2);
    EXPECT_EQ(g_cur_frame, 1);
}

// A name the list offers opens, however long and whatever its case.
TEST_F(EditorRun, LongNameFromThePickListOpens)
{
    start();
    write_file("walkcycle.zef", test_scene);
    queue(click_pick_item("File", " Other \r walkcycle.zef \r", 2));
    open_objs();
    EXPECT_STREQ(file_nm, "walkcycle.ZEF");
    EXPECT_EQ(object_count(), 2);
}

// With unsaved changes Open warns and asks first; a file that cannot be
// opened or read leaves the project as it was: scene, name, last frame,
// current frame, the mark of changes and the undo steps.
TEST_F(EditorRun, OpenThatFailsKeepsTheChangedProject)
{
    start();
    write_file("KEEP.ZEF", test_scene);
    std::string bad = test_scene;
    bad += "\npath long 1\n";
    for (int i = 0; i < 12; i++) bad += "    (" + std::to_string(i) + ", 0, 0)\n";
    bad += "end\n";
    write_file("BAD.ZEF", bad);
    const char *list = " Other \r BAD.ZEF \r KEEP.ZEF \r";
    std::vector<std::string> other = click_pick_item("File", list, 1);
    other.insert(other.end(), {"key Ctrl+D", "type nosuch", "key CtrlEnter", "wait 50", "key Esc"});
    std::vector<std::string> broken = click_pick_item("File", list, 2);
    broken.insert(broken.end(), {"wait 50", "key Esc"});
    for (const std::vector<std::string> &choice : {other, broken}) {
        open("KEEP.ZEF");
        undo_record(UNDO_FRAMES);
        last_frm = 25;
        g_cur_frame = 7;
        // "Open without saving?" answered Yes, then the failing choice.
        queue({"wait 20", "key CtrlEnter"});
        queue(choice);
        open_objs();
        EXPECT_STREQ(file_nm, "KEEP.ZEF") << choice[choice.size() - 3];
        EXPECT_EQ(object_count(), 2);
        EXPECT_EQ(last_frm, 25);
        EXPECT_EQ(g_cur_frame, 7);
        EXPECT_EQ(project_changed(), 1);
        EXPECT_EQ(undo_depth(), 1);
        char line[80];
        compose_title_line(line, sizeof line);
        EXPECT_EQ(std::string(line).rfind("*KEEP.ZEF - ", 0), 0u) << line;
        UndoCmd();
        EXPECT_EQ(last_frm, 40);
    }

    // "No" opens nothing; the red "Unsaved changes" stays on the line.
    open("KEEP.ZEF");
    undo_record(UNDO_FRAMES);
    last_frm = 25;
    queue({"wait 20", "key Esc"});
    open_objs();
    EXPECT_EQ(last_frm, 25);
    EXPECT_GT(message_pixels(RED), 0);
    // Unchanged, Open asks nothing and opens.
    undo_saved();
    queue(click_pick_item("File", list, 3));
    open_objs();
    EXPECT_EQ(last_frm, 40);
    EXPECT_EQ(project_changed(), 0);
}

// A file picked from the list keeps the case it has on disk in file_nm,
// but the message line shows its name in upper case, as everywhere else.
TEST_F(EditorRun, NamePickedFromTheListShowsInUpperCase)
{
    start();
    write_file("demo.zef", test_scene);
    write_file("Mixed.Zef", test_scene);
    struct {
        int item;
        const char *shown;
    } cases[] = {
        {2, "MIXED.ZEF"},
        {3, "DEMO.ZEF"},
    };
    for (auto &c : cases) {
        queue(click_pick_item("File", " Other \r Mixed.Zef \r demo.zef \r", c.item));
        open_objs();
        EXPECT_EQ(object_count(), 2) << c.shown;
        char line[80];
        compose_title_line(line, sizeof line);
        EXPECT_EQ(std::string(c.shown) + " - " + VELTO_TITLE, line);
    }
}

// Without any .ZEF file Open goes straight to the "Open file:" dialog; the
// typed name is kept in upper case and found whatever the case on disk.
TEST_F(EditorRun, OpenDialogLoadsTheTypedName)
{
    start();
    mkdir("sub", 0755);
    write_file("sub/scene2.zef", test_scene);
    queue({"key Ctrl+D", "type sub/scene2", "key CtrlEnter"});
    open_objs();
    EXPECT_STREQ(file_nm, "SUB/SCENE2.ZEF");
    EXPECT_EQ(object_count(), 2);
}

// The name given finds the file whatever the case of its letters and
// with either separator; the name itself is kept as given.
TEST_F(EditorRun, OpenFindsTheFileWhateverItsCase)
{
    start();
    mkdir("Sub", 0755);
    write_file("DEMO.ZEF", test_scene);
    write_file("Sub/Deep.Zef", test_scene);
    struct {
        const char *given, *kept;
    } cases[] = {
        {"demo.zef", "demo.ZEF"},
        {"SUB\\DEEP", "SUB\\DEEP.ZEF"},
    };
    for (auto &c : cases) {
        clear_all();
        ASSERT_EQ(object_count(), 0);
        snprintf(file_nm, sizeof file_nm, "%s", c.given);
        EXPECT_EQ(obj_open(), 0) << c.given;
        EXPECT_STREQ(file_nm, c.kept);
        EXPECT_EQ(object_count(), 2) << c.given;
        EXPECT_EQ(last_frm, 40);
    }
}

TEST_F(EditorRun, CancelInTheNameDialogsKeepsTheName)
{
    start();
    write_file("KEEP.ZEF", test_scene);
    open("KEEP.ZEF");
    // Cancel button of the open dialog at (120, 100): grid column 6, row 3.
    const std::vector<std::string> cancels[] = {
        {"key Ctrl+D", "type other", "key Esc"},
        {"key Ctrl+D", "type other", "click 264 172"},
    };
    for (const auto &input : cancels) {
        queue(input);
        open_dlg();
        EXPECT_STREQ(file_nm, "KEEP.ZEF");
        EXPECT_EQ(object_count(), 2);
    }
    queue({"key Ctrl+D", "type other", "key Esc"});
    save_objs();
    EXPECT_STREQ(file_nm, "KEEP.ZEF");
    EXPECT_EQ(listing(), (Files{"KEEP.ZEF", "velto.syn"}));
}

TEST_F(EditorRun, SaveAddsTheExtensionAndReadsBack)
{
    start();
    write_file("in.zef", test_scene);
    open("IN");
    EXPECT_EQ(project_changed(), 0);
    mark_changed();
    queue({"key Ctrl+D", "type scene.txt", "key CtrlEnter"});
    save_objs();
    EXPECT_EQ(project_changed(), 0);
    EXPECT_STREQ(file_nm, "SCENE.ZEF");
    EXPECT_EQ(listing(), (Files{"SCENE.ZEF", "in.zef", "velto.syn"}));
    EXPECT_EQ(doc.save_failed, 0);

    // Byte for byte what the model's writer makes of the same animation.
    ASSERT_EQ(create_objfile("ref.zef"), 0);
    std::string saved = read_file("SCENE.ZEF");
    EXPECT_EQ(without_stamp(saved), without_stamp(read_file("ref.zef")));
    EXPECT_NE(saved.find("// Filename : SCENE.ZEF\n"), std::string::npos);

    // Read back, the animation writes the same file again.
    open("SCENE.ZEF");
    EXPECT_EQ(object_count(), 2);
    EXPECT_EQ(last_frm, 40);
    ASSERT_EQ(write_objfile("again.zef"), 0);
    EXPECT_EQ(without_stamp(read_file("again.zef")), without_stamp(saved));
}

TEST_F(EditorRun, SavingOverAFileAsksFirst)
{
    start();
    // The name typed is found whatever the case of the file on disk.
    write_file("out.zef", "last 40\n");
    last_frm = 77;
    // Cancel (here Esc) in "Replace existing OUT.ZEF?" writes nothing; the
    // new name stays.  Ctrl+Enter answers with the first button, "Yes".
    queue({"key Ctrl+D", "type out", "key CtrlEnter", "key Esc"});
    save_objs();
    EXPECT_STREQ(msg, "Replace existing OUT.ZEF?");
    EXPECT_STREQ(file_nm, "OUT.ZEF");
    EXPECT_EQ(read_file("out.zef"), "last 40\n");

    mark_changed();
    queue({"key CtrlEnter", "key CtrlEnter"});
    {
        FileSizeLimit limit(100); // this save fails: still unsaved
        save_objs();
    }
    EXPECT_EQ(read_file("out.zef"), "last 40\n");
    EXPECT_EQ(project_changed(), 1);
    queue({"key CtrlEnter", "key CtrlEnter"});
    save_objs();
    EXPECT_NE(read_file("out.zef").find("last    77\n"), std::string::npos);
    EXPECT_EQ(listing(), (Files{"out.zef", "velto.syn"}));
    EXPECT_EQ(project_changed(), 0);
}

// A name longer than the 30 characters of the field, accepted unedited,
// still names the whole file; an edited one is taken as typed.
TEST_F(EditorRun, LongNameAcceptedUneditedIsKeptWhole)
{
    start();
    const std::string sub = "a_directory_with_a_long_name_here";
    mkdir(sub.c_str(), 0755);
    write_file((sub + "/proj.zef").c_str(), test_scene);
    open((sub + "/PROJ.ZEF").c_str());
    ASSERT_EQ(object_count(), 2);
    queue({"key CtrlEnter", "key CtrlEnter"}); // Save, then Yes to replace
    save_objs();
    std::string whole = sub + "/PROJ.ZEF";
    EXPECT_STREQ(file_nm, whole.c_str());
    EXPECT_EQ(listing(sub.c_str()), (Files{"proj.zef"}));
    EXPECT_NE(read_file((sub + "/proj.zef").c_str()).find("// Filename : " + whole),
              std::string::npos);

    queue({"key CtrlEnter"}); // Open the same name again
    open_dlg();
    EXPECT_STREQ(file_nm, whole.c_str());
    EXPECT_EQ(object_count(), 2);

    // Edited, the text is the name.
    queue({"key End", "key Backspace", "key CtrlEnter"});
    save_objs();
    EXPECT_STREQ(file_nm, "A_DIRECTORY_WITH_A_LONG_NAME_.ZEF");
}

TEST_F(EditorRun, FailedSaveKeepsTheOldFile)
{
    start();
    write_file("scene.zef", test_scene);
    open("SCENE");
    write_file("OLD.ZEF", "last 3\n");
    {
        FileSizeLimit limit(100);
        EXPECT_EQ(write_objfile("OLD.ZEF"), 1);
    }
    EXPECT_EQ(read_file("OLD.ZEF"), "last 3\n");
    EXPECT_EQ(listing(), (Files{"OLD.ZEF", "scene.zef", "velto.syn"}));
    EXPECT_EQ(doc.save_failed, 1);
    EXPECT_STREQ(msg, "!Failed to write OLD.ZEF: File too large");
    EXPECT_GT(message_pixels(RED), 0);

    EXPECT_EQ(write_objfile("nodir/NEW.ZEF"), 1);
    // The system's reason follows, the name giving way to it.
    EXPECT_NE(std::string(msg).find("NEW.ZEF for output: No such file or directory"),
              std::string::npos)
        << msg;
    // A long name is cut at the left so that the line shows its end.
    std::string deep = "nodir/" + std::string(60, 'D') + "/LAST.ZEF";
    EXPECT_EQ(write_objfile(deep.c_str()), 1);
    std::string shown = msg;
    EXPECT_EQ(shown.rfind("!Failed to open ...", 0), 0u) << shown;
    EXPECT_NE(shown.find("LAST.ZEF for output: No such file or directory"), std::string::npos)
        << shown;
    EXPECT_LE(shown.size(), size_t((views.tw1.bx - views.tw1.tx - 4) / 8 + 1));
    // The system's reason stays whole; the name gives way to it.
    std::string dir(60, 'E');
    ASSERT_EQ(mkdir(dir.c_str(), 0777), 0);
    {
        FileSizeLimit limit(100);
        EXPECT_EQ(write_objfile((dir + "/LAST.ZEF").c_str()), 1);
    }
    shown = msg;
    EXPECT_EQ(shown.rfind("!Failed to write ...", 0), 0u) << shown;
    EXPECT_NE(shown.find("E/LAST.ZEF: File too large"), std::string::npos) << shown;
    EXPECT_LE(shown.size(), size_t((views.tw1.bx - views.tw1.tx - 4) / 8 + 1));
    EXPECT_EQ(rmdir(dir.c_str()), 0); // no temporary file left in it

    // A later write that works replaces the file and clears the failure.
    EXPECT_EQ(write_objfile("old.zef"), 0);
    EXPECT_EQ(doc.save_failed, 0);
    EXPECT_EQ(listing(), (Files{"OLD.ZEF", "scene.zef", "velto.syn"}));
    EXPECT_NE(read_file("OLD.ZEF").find("object ball"), std::string::npos);
}

TEST_F(EditorRun, ReplacedFileKeepsItsPermissions)
{
    start();
    write_file("MODE.ZEF", "last 3\n");
    chmod("MODE.ZEF", 0640);
    ASSERT_EQ(write_objfile("MODE.ZEF"), 0);
    struct stat st;
    ASSERT_EQ(stat("MODE.ZEF", &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
}

// A project file that is a symbolic link is saved into the file it names,
// and the link stays; the hand-over's own files replace a link instead.
TEST_F(EditorRun, SaveThroughALinkKeepsTheLink)
{
    start();
    write_file("scene.zef", test_scene);
    open("SCENE");
    mkdir("shared", 0755);
    write_file("shared/proj.zef", "last 3\n");
    write_file("shared/copy.zef", "last 3\n");
    ASSERT_EQ(symlink("shared/proj.zef", "PROJ.ZEF"), 0);
    ASSERT_EQ(symlink("shared/copy.zef", "$RENDER.ZEF"), 0);
    EXPECT_EQ(write_objfile("proj.zef"), 0);
    EXPECT_EQ(write_swapfile(), 0);
    struct stat st;
    ASSERT_EQ(lstat("PROJ.ZEF", &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_NE(read_file("shared/proj.zef").find("object ball"), std::string::npos);
    ASSERT_EQ(lstat("$RENDER.ZEF", &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(read_file("shared/copy.zef"), "last 3\n");
    EXPECT_EQ(listing("shared"), (Files{"copy.zef", "proj.zef"}));
}

// With "case keep" and "slash keep" in the syntax file, the editor opens a
// project whose command, template and output names hold capitals and
// Linux paths, saves it with them as read, and opens it again the same.
TEST_F(EditorRun, CaseAndSlashKeptThroughOpenAndSave)
{
    start();
    write_file("velto.syn", std::string("case keep\nslash keep\n") + test_syntax);
    ASSERT_EQ(load_syntax(), 0);
    const char *cmd =
        "povray +I%N%.pov +Oframes/Stones%F%.png +W320 +H240 -D +L/usr/share/povray-3.7/include";
    write_file("in.zef", std::string("input Scenes/Stones.pov\noutput tmp_rndr\ncommand ") + cmd +
                             " // a comment\nobject Rock (10,10,10)\n1 Location (1,2,3)\nend\n");
    open("IN");
    EXPECT_STREQ(pov_cmd, (std::string(cmd) + " ").c_str());
    EXPECT_STREQ(pov_in, "Scenes/Stones.pov");
    ASSERT_NE(find_object("rock"), nullptr);
    mark_changed();
    queue({"key Ctrl+D", "type saved", "key CtrlEnter"});
    save_objs();
    EXPECT_EQ(doc.save_failed, 0);
    std::string saved = read_file("SAVED.ZEF");
    EXPECT_NE(saved.find(std::string("input   Scenes/Stones.pov\noutput  tmp_rndr\ncommand ") +
                         cmd + " \n"),
              std::string::npos)
        << saved;
    free_objects();
    pov_cmd[0] = pov_in[0] = '\0';
    open("SAVED.ZEF");
    EXPECT_STREQ(pov_cmd, (std::string(cmd) + " ").c_str());
    EXPECT_STREQ(pov_in, "Scenes/Stones.pov");
    EXPECT_EQ(object_count(), 1);
    g_case_keep = g_slash_keep = 0;
}
