#include "ui/mousefnc.h"
#include "ui/tracking.h"
