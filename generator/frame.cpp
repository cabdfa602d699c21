// The frame run: template to scene file, command to batch file.
#include "generator/frame.h"

#include <cctype>
#include <cstring>

#include "generator/template.h"
#include "model/globals.h"
#include "model/open_file.h"
#include "platform/dos.h"

FILE *pov_file = nullptr;
FILE *tmp_file = nullptr;
FILE *bat_file = nullptr;
char tmp_nm[TMP_NAME_SIZE];

const char *const BAT_NAME = "$TMP_BAT.BAT";

void anim_err_msg(const char *text)
{
    std::printf("  ERROR: \"%s\" in %s\n\n", text, pov_in);
    g_err_flg = 1;
}

void make_tmp_name()
{
    char ext[MAXEXT];
    ext[0] = '\0';
    fnsplit(pov_in, nullptr, nullptr, nullptr, ext);
    // The scene file's name is the system's own: lower case even when the
    // template name keeps its case, so that a command's "%n%.pov" finds it.
    for (char *p = ext; *p; p++)
        *p = (char)std::tolower((unsigned char)*p);
    std::snprintf(tmp_nm, sizeof tmp_nm, "tmp_rndr%s", ext);
}

int build_command(char *cmd)
{
    char text[MSG_SIZE];
    if (pov_cmd[std::strspn(pov_cmd, " \t")] == '\0') {
        std::snprintf(text, sizeof text, "No raytracer command at frame %d", g_cur_frame);
        anim_err_msg(text);
        return 1;
    }
    std::snprintf(cmd, CMD_SIZE, "%s", pov_cmd);
    char frame[16];
    std::snprintf(frame, sizeof frame, "%04d", g_cur_frame);
    int cut = sub_str(cmd, CMD_SIZE, "%f%", frame);
    cut |= sub_str(cmd, CMD_SIZE, "%n%", src_out);
    if (cut) {
        std::snprintf(text, sizeof text, "Command longer than %d characters at frame %d",
                      CMD_SIZE - 1, g_cur_frame);
        anim_err_msg(text);
        return 1;
    }
    return 0;
}

int do_frame()
{
    char text[MSG_SIZE + TMP_NAME_SIZE];
    pov_file = open_file(pov_in, "r");
    if (!pov_file) {
        std::snprintf(text, sizeof text, "Unable to open source file %s", pov_in);
        anim_err_msg(text);
        return 1;
    }
    tmp_file = open_file(tmp_nm, "w");
    if (!tmp_file) {
        std::fclose(pov_file);
        pov_file = nullptr;
        std::snprintf(text, sizeof text, "Unable to open temp file %s", tmp_nm);
        anim_err_msg(text);
        return 1;
    }
    pov_line = 0;
    while (read_pov() == 0) {
        while (process_input())
            ;
        std::fprintf(tmp_file, "%s\n", buf);
    }
    std::fclose(pov_file);
    std::fclose(tmp_file);
    pov_file = nullptr;
    tmp_file = nullptr;
    if (g_err_flg)
        return 1;

    char cmd[CMD_SIZE];
    if (build_command(cmd))
        return 1;
    std::printf("frame %d\n", g_cur_frame);
    std::printf("%s\n", cmd);
    bat_file = open_file(BAT_NAME, "w");
    if (!bat_file) {
        std::snprintf(text, sizeof text, "Unable to open temp batch file %s", BAT_NAME);
        anim_err_msg(text);
        return 1;
    }
    std::fprintf(bat_file, "%s\n", cmd);
    std::fclose(bat_file);
    bat_file = nullptr;
    return 0;
}
