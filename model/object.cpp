// Construction and destruction of objects.
#include "model/object.h"

#include <cstring>

s_object::s_object()
    : oname{}, nxt_object(nullptr), first_key(nullptr), link_nm{}, link_typ{}, compute_flag(0),
      prvx(10), prvy(10), prvz(10), visible(1)
{
    // All links start switched off; the terminator after the 11 flags keeps link_typ a proper
    // string.
    std::memset(link_typ, 'n', LINK_FLAGS);
    link_typ[LINK_FLAGS] = '\0';
}

s_object::~s_object()
{
    // The object owns its keys, so they must come from new; the successor is read before its key
    // is deleted.
    key *pk = first_key;
    while (pk) {
        key *next = pk->nxt_key;
        delete pk;
        pk = next;
    }
}

void copy_object_settings(s_object *dst, const s_object *src)
{
    std::memcpy(dst->link_nm, src->link_nm, sizeof dst->link_nm);
    std::memcpy(dst->link_typ, src->link_typ, sizeof dst->link_typ);
    // The flag vouches for the cached vectors, so it is copied together with them below.
    dst->compute_flag = src->compute_flag;
    dst->prvx = src->prvx;
    dst->prvy = src->prvy;
    dst->prvz = src->prvz;
    dst->visible = src->visible;
    dst->ta = src->ta;
    dst->pos = src->pos;
    dst->rot = src->rot;
    dst->scl = src->scl;
}
