/*
 * Hit-tests the 3D view and holds a press inside it until m_status returns 0.
 */
#include "editor/viewdrag.h"

#include "editor/layout.h"
#include "ui/mousefnc.h"
#include "ui/tracking.h"
#include "ui/xwindow.h"

int in_view(int x, int y)
{
    return pxw1->inwind(x, y);
}

void track_drag(int x, int y)
{
    if (!in_view(x, y))
        return;
    while (m_status(&mx, &my) != 0)
        delay(1);
}
