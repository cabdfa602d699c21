// Everything of the animation model in one include.
#ifndef MODEL_MODEL_H
#define MODEL_MODEL_H

#include "model/flavour.h"
#include "model/attrib.h"
#include "model/key.h"
#include "model/path.h"
#include "model/object.h"
#include "model/camera.h"
#include "model/config.h"
#include "model/globals.h"
#include "model/lists.h"
#include "model/report.h"
#include "model/reader.h"
#include "model/writer.h"

#endif
