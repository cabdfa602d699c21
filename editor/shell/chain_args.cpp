#include "editor/shell/chain_args.h"

#include <cstdio>
#include <cstring>

#include "editor/shell/macros.h"
#include "platform/dos.h"

// The real name of an existing file that the word names in other letter
// case; the word is left alone when no such file exists.
static void real_file_name(char *word)
{
    char path[512];
    if (dos_resolve(word, path, sizeof path) != 0) return;
    if (strlen(path) == strlen(word) && strcmp(path, word) != 0 && strchr(word, '\\') == nullptr)
        memcpy(word, path, strlen(path));
}

int chain_argv(const char *prog, const char *project, char *words, char **argv)
{
    int n = 0;
    argv[n++] = const_cast<char *>(prog);
    argv[n++] = const_cast<char *>(project);
    char *p = words;
    while (*p) {
        while (*p == ' ') *p++ = '\0';
        if (!*p) break;
        if (n - 2 >= CHAIN_MAX_WORDS) {
            argv[n] = nullptr;
            return -1;
        }
        argv[n++] = p;
        while (*p && *p != ' ') p++;
    }
    argv[n] = nullptr;
    // The words end at their separators only now, so the case lookup sees
    // each word alone, with the blanks of the names it holds.
    for (int i = 2; i < n; i++) name_blanks(argv[i]);
    for (int i = 3; i < n; i++) real_file_name(argv[i]);
    return n;
}

void verify_text(const char *command, char *out)
{
    int len = (int)strlen(command);
    if (len > VERIFY_SHOWN)
        snprintf(out, VERIFY_TEXT_SIZE, "%.*s...", VERIFY_SHOWN, command);
    else
        snprintf(out, VERIFY_TEXT_SIZE, "%s", command);
    name_blanks(out);
}
