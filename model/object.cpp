// Construction and destruction of objects.
#include "model/object.h"

#include <cstring>

s_object::s_object()
    : oname{}, nxt_object(nullptr), first_key(nullptr), link_nm{}, link_typ{},
      compute_flag(0), prvx(10), prvy(10), prvz(10), visible(1)
{
    std::memset(link_typ, 'n', LINK_FLAGS);
    link_typ[LINK_FLAGS] = '\0';
}

s_object::~s_object()
{
    key *pk = first_key;
    while (pk) {
        key *next = pk->nxt_key;
        delete pk;
        pk = next;
    }
}
