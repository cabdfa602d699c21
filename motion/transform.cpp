// Object transforms with links, and the camera view matrix.
#include "motion/transform.h"

#include <cstring>

#include "model/attrib.h"
#include "model/lists.h"
#include "model/matrix.h"
#include "motion/interpolate.h"
#include "motion/motion_context.h"

// One object of the link chain being computed, innermost first; the
// entries live in the frames of the object_ta calls on the stack, the
// innermost is the context's chain.
class chain_link {
public:
    s_object *obj;
    chain_link *up;
};

static int on_chain(const motion_context *mc, s_object *po)
{
    for (chain_link *c = mc->chain; c; c = c->up)
        if (c->obj == po) return 1;
    return 0;
}

// 1 when position pos of the flag string s is 'y'; positions past the end
// of the string are off.
static int flag_on(const char *s, int pos)
{
    for (int i = 0; i < pos; i++)
        if (s[i] == '\0') return 0;
    return s[pos] == 'y';
}

static float *component(vector *v, int k) { return k == 0 ? &v->x : k == 1 ? &v->y : &v->z; }

// The part of object_ta that stores po's linked pos, rot and scl (po not
// null): computed on the first call after clear_compute, with the
// parent's matrix when po has a parent.
static void link_values(motion_context *mc, s_object *po, s_object *iob)
{
    Tarray pta;
    s_object *pparent = nullptr;
    int pflag = 0;

    if (iob == nullptr) mc->initial_object = po;

    if (po->compute_flag == 0) {
        chain_link here;
        here.obj = po;
        here.up = mc->chain;
        mc->chain = &here;
        if (po->link_nm[0] != '\0') {
            pparent = find_object_by_name(po->link_nm);
            if (pparent == mc->initial_object || on_chain(mc, pparent)) pparent = nullptr;
            if (pparent) {
                pta = object_ta(mc, pparent, po, po->link_typ);
                pflag = 1;
            }
        }
        mc->chain = here.up;
        po->pos = compute_key(mc, po, KEY_LOCATION);
        po->rot = compute_key(mc, po, KEY_ROTATE);
        po->scl = compute_key(mc, po, KEY_SCALE);
        po->compute_flag = 1;
    }

    if (pflag) {
        const char *lt = po->link_typ;
        point3D q;
        mmul(&q, vect_to_pnt(po->pos), pta);
        for (int k = 0; k < 3; k++)
            if (flag_on(lt, LINK_TRANSLATE + k))
                *component(&po->pos, k) = (float)((extended)*component(&po->pos, k) + q.n[k]);
        if (flag_on(lt, LINK_LOOKAT)) {
            vector r = lookat(po->pos, pparent->pos);
            po->rot.x = r.x;
            po->rot.y = r.y;
        } else {
            for (int k = 0; k < 3; k++)
                if (flag_on(lt, LINK_ROTATE + k))
                    *component(&po->rot, k) =
                        (float)((extended)*component(&pparent->rot, k) + *component(&po->rot, k));
        }
        if (flag_on(lt, LINK_SCALE_ON))
            for (int k = 0; k < 3; k++)
                if (flag_on(lt, LINK_SCALE + k))
                    *component(&po->scl, k) =
                        (float)((extended)*component(&pparent->scl, k) * *component(&po->scl, k));
    }
}

void object_values(motion_context *mc, s_object *po)
{
    if (po) link_values(mc, po, nullptr);
}

Tarray object_ta(motion_context *mc, s_object *po, s_object *iob, const char *mask)
{
    vector vp, vr, vs;
    setv(&vs, 1, 1, 1);
    if (po == nullptr) return Tarray();
    link_values(mc, po, iob);

    for (int k = 0; k < 3; k++) {
        if (flag_on(mask, LINK_TRANSLATE + k)) *component(&vp, k) = *component(&po->pos, k);
        if (flag_on(mask, LINK_ROTATE + k)) *component(&vr, k) = *component(&po->rot, k);
        if (flag_on(mask, LINK_SCALE + k)) *component(&vs, k) = *component(&po->scl, k);
    }

    float r[3] = {vr.x, vr.y, vr.z};
    float p[3] = {vp.x, vp.y, vp.z};
    float s[3] = {vs.x, vs.y, vs.z};
    Tarray t;
    if (mc->camview == 1 && strcmp(po->oname, "camera") == 0)
        computeca(&t, r, p);
    else
        computeta(&t, r, p, s);
    return t;
}

Tarray get_view(motion_context *mc, Camera *cam)
{
    if (cam->cobj == nullptr) cam->cobj = find_object_by_name("camera");
    if (cam->cobj == nullptr) return Tarray();
    clear_compute();
    mc->camview = 1;
    Tarray cta = object_ta(mc, cam->cobj, nullptr, "yyyyyyyyyyyy");
    mc->camview = 0;
    float d = (float)((extended)compute_key(mc, cam->cobj, KEY_SCALE).y * 2.2);
    cam->dist = (d == 0) ? 0.01f : d;
    return cta;
}
