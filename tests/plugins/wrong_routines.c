/* A plug-in built for an older host: it accepts only 16 host routines, so the loader
 * must take back its command and forget it. */
#include "orvel_plugin.h"

#define EXPORT __attribute__((visibility("default")))

EXPORT int wrong_routines_hello(OrvelInterp* interp, int argc, char** argv, void* privdata) {
  (void)interp, (void)argc, (void)argv, (void)privdata;
  return ORVEL_PLUGIN_OK;
}

static const char* functions[] = {"wrong_routines_hello", 0};
static const char* commands[] = {"wrong_hello", 0};

EXPORT const char** _get_function_list(void) { return functions; }
EXPORT const char** _get_command_list(void) { return commands; }
EXPORT int _get_export_count(void) { return 1; }
EXPORT int _get_dll_version(void) { return 100; }
EXPORT const char* _get_dll_date(void) { return "2020/01/01"; }
EXPORT const char* _get_dll_comment(void) { return 0; }
EXPORT int _export_common_routines(void) { return 16; }
