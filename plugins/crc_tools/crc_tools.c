/* crc_tools: CRC-32 (the IEEE polynomial, reflected, as zip and PNG use it) over
 * texts, variables, list elements and files, as commands for `lib crc_tools`.
 *   crc32 text ?-var name?   the CRC as 8 upper-case hexadecimal digits; with -var
 *                            stored in the variable and the result left empty
 *   crc32_of variable        the CRC of a variable's value
 *   crc32_list list array    array(element) = CRC of each element; the element count
 *   file_crc path            the CRC of a file's bytes (behind `file crc`) */
#include <stdio.h>
#include <string.h>

#include "orvel_plugin.h"

/* Marks the exported entry points visible, so the host can find them by name in the loaded
   library. */
#define EXPORT __attribute__((visibility("default")))

/* Host routines that _export_common_routines stores; every command calls at least one of them, so
   that function must run before any command does. */
static orvel_get_var_fn get_var;
static orvel_list_split_fn list_split;
static orvel_free_vector_fn free_vector;
static orvel_set_result_fn set_result;
static orvel_array_set_fn array_set;
static orvel_set_fn set_var;

/* Filled once by make_table from _lib_init, and read by crc_update for every byte, so CRC results
   depend on _lib_init having run first. */
static unsigned long crc_table[256];

/* Builds the byte-at-a-time lookup table for the reflected polynomial named at the top of the
   file. */
static void make_table(void) {
  for (unsigned long n = 0; n < 256; n++) {
    unsigned long c = n;
    /* Eight shift steps, one per bit of the byte, XOR in the polynomial whenever the low bit
       shifted out is set. */
    for (int k = 0; k < 8; k++) c = (c & 1) ? 0xEDB88320UL ^ (c >> 1) : c >> 1;
    crc_table[n] = c;
  }
}

/* Inverts on entry and on exit, so a value this returns can be passed back as crc to continue over
   more bytes. The result is the same as one call over all the bytes together, which file_crc
   depends on. With crc 0 and no bytes the result is 0. */
static unsigned long crc_update(unsigned long crc, const unsigned char* p, size_t n) {
  crc ^= 0xFFFFFFFFUL;
  while (n--) crc = crc_table[(crc ^ *p++) & 0xFF] ^ (crc >> 8);
  return crc ^ 0xFFFFFFFFUL;
}

/* Writes 8 upper-case hex digits and a terminating NUL into out, so out needs 9 chars. The 32-bit
   mask keeps the digit count fixed where unsigned long is wider. Example: "123456789" gives
   "CBF43926", and "" gives "00000000". */
static void crc_text(const char* s, char out[9]) {
  snprintf(out, 9, "%08lX", crc_update(0, (const unsigned char*)s, strlen(s)) & 0xFFFFFFFFUL);
}

/* Leaves the message as the interpreter result and returns the error code, so a caller can write
   return fail(...). */
static int fail(OrvelInterp* interp, const char* message) {
  set_result(interp, message, 0);
  return ORVEL_PLUGIN_ERROR;
}

EXPORT int crc_tools_crc32(OrvelInterp* interp, int argc, char** argv, void* privdata) {
  (void)privdata;
  char hex[9];
  /* Accepts only "crc32 text" or "crc32 text -var name". Three words, or four words with anything
     other than -var, is a usage error. */
  if (argc != 2 && !(argc == 4 && strcmp(argv[2], "-var") == 0)) return fail(interp, "crc32: text ?-var name?");
  crc_text(argv[1], hex);
  if (argc == 4) {
    /* If storing fails, it returns the error without a message of its own. */
    if (set_var(interp, argv[3], hex, 1) != ORVEL_PLUGIN_OK) return ORVEL_PLUGIN_ERROR;
    set_result(interp, "", 0);
    return ORVEL_PLUGIN_OK;
  }
  set_result(interp, hex, 0);
  return ORVEL_PLUGIN_OK;
}

EXPORT int crc_tools_crc32_of(OrvelInterp* interp, int argc, char** argv, void* privdata) {
  (void)privdata;
  char hex[9];
  if (argc != 2) return fail(interp, "crc32_of: variable");
  const char* value = get_var(interp, argv[1], -1);
  /* get_var gives NULL for an unknown variable, which becomes an error here. */
  if (!value) return fail(interp, "crc32_of: no such variable");
  crc_text(value, hex);
  set_result(interp, hex, 0);
  return ORVEL_PLUGIN_OK;
}

EXPORT int crc_tools_crc32_list(OrvelInterp* interp, int argc, char** argv, void* privdata) {
  (void)privdata;
  char hex[9], count[16];
  char** elements = NULL;
  if (argc != 3) return fail(interp, "crc32_list: list array");
  /* Splits the list into n newly allocated strings, which are released at the end with the same
     count. */
  int n = list_split(argv[1], &elements);
  for (int k = 0; k < n; k++) {
    crc_text(elements[k], hex);
    /* Each element is its own key, so a repeated element writes the same key again. The count
       still includes it. Example: "a b a" gives two keys and the result 3. */
    array_set(interp, argv[2], elements[k], hex);
  }
  free_vector(elements, n);
  snprintf(count, sizeof count, "%d", n);
  set_result(interp, count, 0);
  return ORVEL_PLUGIN_OK;
}

EXPORT int crc_tools_file_crc(OrvelInterp* interp, int argc, char** argv, void* privdata) {
  (void)privdata;
  char hex[9];
  /* The file is read in 64 KiB chunks on the stack. The chaining in crc_update makes the chunk
     size irrelevant to the result. */
  unsigned char buf[65536];
  size_t n;
  unsigned long crc = 0;
  if (argc != 2) return fail(interp, "file_crc: path");
  FILE* f = fopen(argv[1], "rb");
  if (!f) return fail(interp, "file_crc: cannot read the file");
  while ((n = fread(buf, 1, sizeof buf, f)) > 0) crc = crc_update(crc, buf, n);
  fclose(f);
  snprintf(hex, sizeof hex, "%08lX", crc & 0xFFFFFFFFUL);
  set_result(interp, hex, 0);
  return ORVEL_PLUGIN_OK;
}

/* Parallel to commands, in the same order and NULL-terminated. Entry k is the function that runs
   command k, and _get_export_count must match the number of names. */
static const char* functions[] = {"crc_tools_crc32", "crc_tools_crc32_of", "crc_tools_crc32_list",
                                  "crc_tools_file_crc", NULL};
static const char* commands[] = {"crc32", "crc32_of", "crc32_list", "file_crc", NULL};

EXPORT const char** _get_function_list(void) { return functions; }
EXPORT const char** _get_command_list(void) { return commands; }
EXPORT int _get_export_count(void) { return 4; }
EXPORT int _get_dll_version(void) { return 125; }
EXPORT const char* _get_dll_date(void) { return "2024/03/01"; }
EXPORT const char* _get_dll_comment(void) { return "CRC-32 of texts, variables, lists and files"; }
EXPORT void _lib_init(void) { make_table(); }
EXPORT void _lib_cleanup(int code) { (void)code; }

/* The host hands over its routine set here. Only six are kept, and the rest are marked unused. */
EXPORT int _export_common_routines(orvel_get_var_fn r1, orvel_set_var_level_fn r2, orvel_strcat_dynamic_fn r3,
                                   orvel_free_dynamic_fn r4, orvel_frame_at_level_fn r5, orvel_find_command_fn r6,
                                   orvel_get_command_fn r7, orvel_list_split_fn r8, orvel_free_vector_fn r9,
                                   orvel_set_result_fn r10, orvel_malloc_fn r11, orvel_free_fn r12,
                                   orvel_array_get_fn r13, orvel_array_set_fn r14, orvel_vector_append_fn r15,
                                   orvel_var_release_fn r16, orvel_set_fn r17) {
  (void)r2, (void)r3, (void)r4, (void)r5, (void)r6, (void)r7, (void)r11, (void)r12, (void)r13, (void)r15, (void)r16;
  get_var = r1;
  list_split = r8;
  free_vector = r9;
  set_result = r10;
  array_set = r14;
  set_var = r17;
  return ORVEL_PLUGIN_ROUTINES;
}
