// The sorted singly linked lists of objects, paths and keys.
#include "model/lists.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

static s_object **next_link(s_object *po) { return &po->nxt_object; }
static s_path **next_link(s_path *pp) { return &pp->nxt_path; }
static const char *name_of(const s_object *po) { return po->oname; }
static const char *name_of(const s_path *pp) { return pp->pname; }

// The lists own their records and are the one truth of order and names.
// The generator also keeps, beside each of its two named lists, an index:
// the list's records in list order in an array, so that finding a name or
// the place of a new record is a binary search instead of a walk.  An
// index belongs to the list head it was built for; when the head differs
// (a reader that started a new list, a list replaced as a whole) it is
// built again from the list, once; a list found out of order, or an index
// that cannot grow, is walked instead.  Only the generator has them: the
// editor also unlinks and renames records in its dialogs and its undo,
// behind these operations, so that an index could hold a deleted record.
template <class T> class name_index {
public:
    std::vector<T *> items; // the list in order
    T *head = nullptr;      // the list head the index was built for
    int usable = 0;         // 1 while items mirror the list
};

#if !VELTO_IS_EDITOR
static name_index<s_object> object_index;
static name_index<s_path> path_index;

// Makes ix mirror the list starting at head; 1 when it does, 0 when the
// list has to be walked.
template <class T> static int index_ready(name_index<T> &ix, T *head)
{
    if (ix.head == head && (ix.usable || head))
        return ix.usable; // built for this list, or this list is walked
    ix.items.clear();
    ix.head = head;
    ix.usable = 0;
    try {
        for (T *p = head; p; p = *next_link(p)) {
            if (!ix.items.empty() && std::strcmp(name_of(ix.items.back()), name_of(p)) > 0)
                return 0;
            ix.items.push_back(p);
        }
    } catch (const std::bad_alloc &) {
        ix.items.clear();
        return 0;
    }
    ix.usable = 1;
    return 1;
}

// Position of the first record of the index whose name is not smaller.
template <class T> static size_t lower_position(const name_index<T> &ix, const char *name)
{
    auto at =
        std::lower_bound(ix.items.begin(), ix.items.end(), name,
                         [](const T *p, const char *n) { return std::strcmp(name_of(p), n) < 0; });
    return (size_t)(at - ix.items.begin());
}
#endif

// Links p into the sorted list at *head in front of the first record whose
// name is not smaller; returns its position.
template <class T> static int insert_named(T **head, T *p, name_index<T> *ix)
{
#if !VELTO_IS_EDITOR
    if (index_ready(*ix, *head)) {
        size_t pos = lower_position(*ix, name_of(p));
        T **link = pos == 0 ? head : next_link(ix->items[pos - 1]);
        try {
            ix->items.insert(ix->items.begin() + (long)pos, p);
        } catch (const std::bad_alloc &) {
            ix->usable = 0;
            ix->items.clear();
        }
        *next_link(p) = *link;
        *link = p;
        ix->head = *head;
        return (int)pos;
    }
#else
    (void)ix;
#endif
    T **link = head;
    int pos = 0;
    while (*link && std::strcmp(name_of(*link), name_of(p)) < 0) {
        link = next_link(*link);
        pos++;
    }
    *next_link(p) = *link;
    *link = p;
    return pos;
}

// The first record named name in the sorted list at head, or null.
template <class T> static T *find_named(T *head, const char *name, name_index<T> *ix)
{
#if !VELTO_IS_EDITOR
    if (index_ready(*ix, head)) {
        size_t pos = lower_position(*ix, name);
        if (pos < ix->items.size() && std::strcmp(name_of(ix->items[pos]), name) == 0)
            return ix->items[pos];
        return nullptr;
    }
#else
    (void)ix;
#endif
    for (T *p = head; p; p = *next_link(p))
        if (std::strcmp(name_of(p), name) == 0) return p;
    return nullptr;
}

#if VELTO_IS_EDITOR
static name_index<s_object> *const object_ix = nullptr;
static name_index<s_path> *const path_ix = nullptr;
#else
static name_index<s_object> *const object_ix = &object_index;
static name_index<s_path> *const path_ix = &path_index;
#endif

int insert_object(s_object *po)
{
    current_object = po;
    return insert_named(&start_object, po, object_ix);
}

int insert_path(s_path *pp) { return insert_named(&start_path, pp, path_ix); }

void insert_key(key *pk)
{
    if (!current_object || !pk) return;
    key **link = &current_object->first_key;
    if (!*link) {
        pk->nxt_key = nullptr;
        *link = pk;
        return;
    }
    while (*link && (*link)->frame_nbr < pk->frame_nbr) link = &(*link)->nxt_key;
    // Appended at the end the key keeps its own nxt_key (null from its
    // constructor), as callers that copy keys expect.
    if (*link) pk->nxt_key = *link;
    *link = pk;
}

void delete_key(s_object *po, key *pk)
{
    if (!po || !pk) return;
    for (key **link = &po->first_key; *link; link = &(*link)->nxt_key) {
        if (*link == pk) {
            *link = pk->nxt_key;
            delete pk;
            return;
        }
    }
}

s_object *find_object(const char *name) { return find_named(start_object, name, object_ix); }

s_object *find_object_by_name(const char *name) { return find_object(name); }

s_path *find_path_by_name(const char *name) { return find_named(start_path, name, path_ix); }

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
#if !VELTO_IS_EDITOR
    object_index = name_index<s_object>();
    path_index = name_index<s_path>();
#endif
    if (camera.cobj) camera.cobj = nullptr;
}

void clear_compute()
{
    for (s_object *po = start_object; po; po = po->nxt_object) po->compute_flag = 0;
}

void clear_compute_chain(s_object *po)
{
    const int LONGEST = 64; // a longer chain clears every object
    s_object *seen[LONGEST];
    int n = 0;
    while (po) {
        for (int i = 0; i < n; i++)
            if (seen[i] == po) return; // the chain has come round to itself
        if (n == LONGEST) {
            clear_compute();
            return;
        }
        seen[n++] = po;
        po->compute_flag = 0;
        po = po->link_nm[0] ? find_object_by_name(po->link_nm) : nullptr;
    }
}
