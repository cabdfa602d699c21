#include "editor/shell/tool_jobs.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>

#include "editor/views/alerts.h"
#include "editor/document/document.h"
#include "editor/commands/fileio.h"
#include "editor/shell/handback.h"
#include "editor/shell/run_mode.h"
#include "editor/views/status.h"
#include "editor/document/undo.h"
#include "editor/views/grobj.h"
#include "platform/bounded_text.h"
#include "platform/dos.h"
#include "platform/screen.h"
#include "ui/dialog.h"
#include "ui/mousefnc.h"

const char *const tool_log_file = "tools.log";

// What the project file was like when a tool started.
struct file_mark {
    int exists;
    struct stat st;
};

struct tool_job {
    int pid;       // 0: the slot is free
    int flags;     // its tool_flag bits
    char name[64]; // the program, as the command named it
    file_mark project;
};

static tool_job tools[TOOL_SLOTS];

// The project file as it is now.
static file_mark mark_project()
{
    file_mark m;
    std::memset(&m, 0, sizeof m);
    char path[512];
    m.exists = dos_resolve(file_nm, path, sizeof path) == 0 && stat(path, &m.st) == 0;
    return m;
}

// 1 when the project file was written (or made) since the mark.
static int changed_since(const file_mark &before)
{
    file_mark now = mark_project();
    if (!now.exists) return 0;
    if (!before.exists) return 1;
    return now.st.st_ino != before.st.st_ino || now.st.st_size != before.st.st_size ||
           now.st.st_mtim.tv_sec != before.st.st_mtim.tv_sec ||
           now.st.st_mtim.tv_nsec != before.st.st_mtim.tv_nsec;
}

int tools_running()
{
    int n = 0;
    for (const tool_job &t : tools) n += t.pid > 0;
    return n;
}

// The line that starts a tool's part of the log: the whole command.
static void log_command(char *const argv[], int empty_first)
{
    FILE *fp = dos_fopen(tool_log_file, empty_first ? "w" : "a");
    if (!fp) return;
    std::fputs("--- velto runs:", fp);
    for (int i = 0; argv[i]; i++) std::fprintf(fp, " %s", argv[i]);
    std::fputc('\n', fp);
    std::fclose(fp);
}

int start_tool_beside(char *const argv[], int flags)
{
    tool_job *slot = nullptr;
    for (tool_job &t : tools)
        if (t.pid == 0 && !slot) slot = &t;
    char text[200];
    if (!slot) {
        std::snprintf(text, sizeof text, "%d tools are running: close one first", TOOL_SLOTS);
        alert(ALERT_LINE, text);
        return 1;
    }
    int empty_first = tools_running() == 0;
    int terminal = flags & TOOL_IN_TERMINAL;
    if (!terminal) log_command(argv, empty_first);
    file_mark project = mark_project();
    errno = 0;
    int pid = dos_spawn_beside(argv[0], argv, terminal ? nullptr : tool_log_file, 0,
                               editor_own_environment);
    if (pid == -2) {
        std::snprintf(text, sizeof text, "Tool %s not started: %s: %s", argv[0], tool_log_file,
                      std::strerror(errno ? errno : EIO));
        alert(ALERT_LINE, text);
        return 1;
    }
    if (pid < 0) {
        std::snprintf(text, sizeof text, "Tool %s failed to start: %s", argv[0],
                      std::strerror(errno ? errno : ENOENT));
        alert(ALERT_LINE, text);
        return 1;
    }
    slot->pid = pid;
    slot->flags = flags;
    copy_cut(slot->name, argv[0], sizeof slot->name);
    slot->project = project;
    return 0;
}

// Loads the project again after a tool changed its file: asked first, and
// with unsaved changes asked whether to lose them.
static void offer_reload()
{
    char name[FILE_NAME_SIZE];
    copy_cut(name, file_nm, sizeof name);
    const char *format = project_changed()
                             ? "%s changed on disk. Load it and lose the unsaved changes?"
                             : "%s changed on disk. Load it again?";
    format_with_name(format, name, (MaxX - 4 - dlg_margin) / textwidth("M"));
    if (confirm_diag(doc.file_msg, "Yes", "No") != 1) return;
    // Update, then draw: the scene is drawn once, when the project is in.
    begin_update();
    reload_project();
    end_update();
}

// Says how a tool ended with the exit status result.
static void tool_ended(const tool_job &t, int result)
{
    char text[200];
    if (t.flags & TOOL_QUIET) {
        // Nothing to say.
    } else if (result == 0) {
        std::snprintf(text, sizeof text, "Tool %s done", t.name);
        message(text);
    } else if (!show_handback_message()) {
        // A message the tool left itself says best what went wrong.
        if (result > 128)
            std::snprintf(text, sizeof text, "Tool %s ended by signal %d (%s has its output)",
                          t.name, result - 128, tool_log_file);
        else
            std::snprintf(text, sizeof text, "Tool %s failed: exit status %d (%s has its output)",
                          t.name, result, tool_log_file);
        alert(ALERT_LINE, text);
    }
    if (changed_since(t.project)) offer_reload();
}

void tools_idle()
{
    // Often enough to answer at once, not on every pass of the input poll.
    static unsigned long looked;
    unsigned long now = real_now_ms();
    if (diag != nullptr || now - looked < 100) return;
    looked = now;
    for (tool_job &t : tools) {
        if (t.pid == 0) continue;
        int result = 0;
        int ended = dos_child_ended(t.pid, &result);
        if (ended == 0) continue;
        tool_job done = t;
        t.pid = 0;
        tool_ended(done, ended < 0 ? 1 : result);
    }
}
