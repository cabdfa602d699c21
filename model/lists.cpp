// The sorted singly linked lists of objects, paths and keys.
#include "model/lists.h"

#include <cstring>

int insert_object(s_object *po)
{
    current_object = po;
    s_object **link = &start_object;
    int pos = 0;
    while (*link && std::strcmp((*link)->oname, po->oname) < 0) {
        link = &(*link)->nxt_object;
        pos++;
    }
    po->nxt_object = *link;
    *link = po;
    return pos;
}

int insert_path(s_path *pp)
{
    s_path **link = &start_path;
    int pos = 0;
    while (*link && std::strcmp((*link)->pname, pp->pname) < 0) {
        link = &(*link)->nxt_path;
        pos++;
    }
    pp->nxt_path = *link;
    *link = pp;
    return pos;
}

void insert_key(key *pk)
{
    if (!current_object || !pk)
        return;
    key **link = &current_object->first_key;
    if (!*link) {
        pk->nxt_key = nullptr;
        *link = pk;
        return;
    }
    while (*link && (*link)->frame_nbr < pk->frame_nbr)
        link = &(*link)->nxt_key;
    // Appended at the end the key keeps its own nxt_key (null from its
    // constructor), as callers that copy keys expect.
    if (*link)
        pk->nxt_key = *link;
    *link = pk;
}

void delete_key(s_object *po, key *pk)
{
    if (!po || !pk)
        return;
    for (key **link = &po->first_key; *link; link = &(*link)->nxt_key) {
        if (*link == pk) {
            *link = pk->nxt_key;
            delete pk;
            return;
        }
    }
}

s_object *find_object(const char *name)
{
    for (s_object *po = start_object; po; po = po->nxt_object)
        if (std::strcmp(po->oname, name) == 0)
            return po;
    return nullptr;
}

s_object *find_object_by_name(const char *name)
{
    return find_object(name);
}

s_path *find_path_by_name(const char *name)
{
    for (s_path *pp = start_path; pp; pp = pp->nxt_path)
        if (std::strcmp(pp->pname, name) == 0)
            return pp;
    return nullptr;
}

void free_objects()
{
    while (start_object) {
        s_object *next = start_object->nxt_object;
        delete start_object;
        start_object = next;
    }
    while (start_path) {
        s_path *next = start_path->nxt_path;
        delete start_path;
        start_path = next;
    }
    current_object = nullptr;
    if (camera.cobj)
        camera.cobj = nullptr;
}

void clear_compute()
{
    camview = 0;
    for (s_object *po = start_object; po; po = po->nxt_object)
        po->compute_flag = 0;
}
