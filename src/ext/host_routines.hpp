// The host routines that plug-ins receive.
#pragma once

#include "ext/orvel_plugin.h"

// Calls a plug-in's _export_common_routines with the 17 host routines; its answer.
int orvel_export_host_routines(void* entry);
