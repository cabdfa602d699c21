// vthelp: the text-mode viewer of the system's documentation "veltodoc.txt".
#include "document.h"
#include "viewer.h"

int main()
{
    char path[1200];
    if (load_document(find_document(path, (int)sizeof path)) != 0)
        return 1;
    if (console_open("vthelp") != 0)
        return 1;
    run_viewer();
    console_close();
    console_reraise();
    return 0;
}
