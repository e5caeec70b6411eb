/* The contract between the interpreter and a plug-in library loaded by `lib`.
 *
 * A plug-in is a shared object that exports, with C linkage:
 *   const char** _get_function_list(void);   names of the command handlers it exports
 *   const char** _get_command_list(void);    the command names, same order
 *   int          _get_export_count(void);    entries in both lists
 *   int          _get_dll_version(void);     version times 100
 *   const char*  _get_dll_date(void);        a date text
 *   const char*  _get_dll_comment(void);     a description, or NULL
 * and optionally
 *   void _lib_init(void);                    after each load and re-registration
 *   void _lib_cleanup(int);                  before unloading (called with 0)
 *   int  _export_common_routines(<the 17 host routines, in the order below>);
 *                                            must return 17 to accept them
 * Each function of the function list is a command handler of type orvel_command_fn.
 * Texts handed to a plug-in stay valid only during the call that hands them over. */
#ifndef ORVEL_PLUGIN_H
#define ORVEL_PLUGIN_H

#ifdef __cplusplus
extern "C" {
#endif

/* The interpreter, a call frame and a command record, seen only through pointers. */
typedef struct Interp OrvelInterp;
typedef void OrvelFrame;
typedef void OrvelCommand;

/* Result codes of commands. */
enum {
  ORVEL_PLUGIN_OK = 0,
  ORVEL_PLUGIN_ERROR = 1,
  ORVEL_PLUGIN_RETURN = 2,
  ORVEL_PLUGIN_BREAK = 3,
  ORVEL_PLUGIN_CONTINUE = 4
};

/* A command handler: the interpreter, the word count, the words (argv[0] is the
 * command name) and the private data (always NULL for plug-in commands). */
typedef int (*orvel_command_fn)(OrvelInterp* interp, int argc, char** argv, void* privdata);

/* The host routines, in the order _export_common_routines receives them. */
/* 1: the value of a variable (level -1 the current frame, 0 the global one); NULL when missing. */
typedef const char* (*orvel_get_var_fn)(OrvelInterp* interp, const char* name, int level);
/* 2: assigns a variable at a frame level (-1 the current frame); 0 on success. */
typedef int (*orvel_set_var_level_fn)(OrvelInterp* interp, const char* name, const char* value, int level);
/* 3: appends src to the heap text *dest (NULL starts one); returns *dest. */
typedef char* (*orvel_strcat_dynamic_fn)(char** dest, const char* src);
/* 4: releases a heap text made by routine 3 and sets *text to NULL. */
typedef void (*orvel_free_dynamic_fn)(char** text);
/* 5: the call frame of a level, walking from the current frame; NULL when none. */
typedef OrvelFrame* (*orvel_frame_at_level_fn)(OrvelInterp* interp, int level);
/* 6: the position of a command name in the sorted command table; -1 when absent. */
typedef int (*orvel_find_command_fn)(OrvelInterp* interp, const char* name);
/* 7: the record of a command; NULL when absent. */
typedef OrvelCommand* (*orvel_get_command_fn)(OrvelInterp* interp, const char* name);
/* 8: splits a list into a vector of heap texts; returns the count (*elements is
 *    released with routine 9). */
typedef int (*orvel_list_split_fn)(const char* list, char*** elements);
/* 9: releases a vector of routine 8 or 15. */
typedef void (*orvel_free_vector_fn)(char** elements, int count);
/* 10: sets the result (n > 0: the first n bytes; else the whole text); 0 on success. */
typedef int (*orvel_set_result_fn)(OrvelInterp* interp, const char* text, int n);
/* 11, 12: the C library's malloc and free. */
typedef void* (*orvel_malloc_fn)(unsigned long size);
typedef void (*orvel_free_fn)(void* block);
/* 13: an array element's value; NULL when missing. */
typedef const char* (*orvel_array_get_fn)(OrvelInterp* interp, const char* array, const char* key);
/* 14: sets an array element (creating the array); 0 on success. */
typedef int (*orvel_array_set_fn)(OrvelInterp* interp, const char* array, const char* key, const char* value);
/* 15: appends a copy of text to a vector of *count heap texts; returns the vector. */
typedef char** (*orvel_vector_append_fn)(char** elements, int* count, const char* text);
/* 16: removes a variable of the current frame; 0 on success. */
typedef int (*orvel_var_release_fn)(OrvelInterp* interp, const char* name);
/* 17: set as the set command does (report non-zero: failures are reported); the code. */
typedef int (*orvel_set_fn)(OrvelInterp* interp, const char* name, const char* value, int report);

typedef int (*orvel_export_common_routines_fn)(
    orvel_get_var_fn, orvel_set_var_level_fn, orvel_strcat_dynamic_fn, orvel_free_dynamic_fn,
    orvel_frame_at_level_fn, orvel_find_command_fn, orvel_get_command_fn, orvel_list_split_fn,
    orvel_free_vector_fn, orvel_set_result_fn, orvel_malloc_fn, orvel_free_fn, orvel_array_get_fn,
    orvel_array_set_fn, orvel_vector_append_fn, orvel_var_release_fn, orvel_set_fn);

/* How many host routines _export_common_routines receives. */
#define ORVEL_PLUGIN_ROUTINES 17

#ifdef __cplusplus
}
#endif

#endif /* ORVEL_PLUGIN_H */
