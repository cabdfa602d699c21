#include "platform/screen_replay.h"
