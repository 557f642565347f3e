// Not compiled: LayerCheck.AnUpwardIncludeIsCaught takes this file as one
// of logger/core's, where both includes point the wrong way.
#include "logger/gps/gps_receiver.h"
#include "logger/core/setup_window.h"
