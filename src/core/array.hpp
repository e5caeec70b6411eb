// Array variables: element reads, writes and removal by name or by name(key)
// reference, array creation and the flags of an array.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/interp.hpp"

class hash_table;

// Bucket count of a table made by an element write or `array set`.
constexpr int32_t kArrayDefaultBuckets = 250;
// Bucket count of a table made by `array setint`.
constexpr int32_t kArraySetIntBuckets = 100;

// The variable that holds the contents of v: for a link to a whole variable (not to
// an element) the variable it finally stands for, otherwise v itself. Null for null.
Var* orvel_array_storage(Interp* i, Var* v);
// The element table of v's storage; null when there is none.
hash_table* orvel_array_table(Interp* i, Var* v);
// True when v's storage is an array with an element table.
bool orvel_is_array(Interp* i, Var* v);

// Splits a name(key) reference: the name is the text before the first `(`, which
// must not be the first character (a leading `$` is skipped first); the key runs
// to the matching `)` (nested parentheses counted), or to the end when there is
// none. False when there is no usable `(`.
bool orvel_array_split_ref(std::string_view ref, std::string& name, std::string& key);

// Element read in the current scope. The array's own nocase flag or `nocase`
// selects the case-insensitive scan, else the exact hash lookup. On success
// *value (when given) points at the element text inside the table (not a copy),
// null for an absent value.
bool orvel_array_get(Interp* i, std::string_view name, std::string_view key,
                     const std::string** value, bool nocase = false);
// Element read into a copy; an absent value reads as empty.
bool orvel_array_get_text(Interp* i, std::string_view name, std::string_view key,
                          std::string& out, bool nocase = false);
// Element read of a name(key) reference.
bool orvel_array_get_ref(Interp* i, std::string_view ref, const std::string** value,
                         bool nocase = false);

// Element write in the current scope: creates the array (250 buckets) when the name
// is free, turns a plain variable into an array, refuses constant arrays. A null
// value is stored as an empty text. 0 on success, 1 on failure.
int orvel_array_set(Interp* i, std::string_view name, std::string_view key, const char* value,
                    bool nocase = false);
// Element write of a name(key) reference; a malformed reference is reported.
int orvel_array_set_ref(Interp* i, std::string_view ref, const char* value, bool nocase = false);
// Element read and write straight on the table of `array` (links to elements);
// the read honours the array's nocase flag. 0 / true on success.
bool orvel_array_get_in(Interp* i, Var* array, std::string_view key, std::string& out);
int orvel_array_set_in(Interp* i, Var* array, std::string_view key, const char* value);
// Removes an element (case-insensitively for a nocase array); 0 on success.
int orvel_array_remove(Interp* i, Var* array, std::string_view key);

// The array variable named before the `(` of a name(key) reference, or null.
Var* orvel_array_of_ref(Interp* i, std::string_view ref);
// Creates an array variable with a table of max(buckets, 1) buckets in the current
// scope; null when the name is taken or empty.
Var* orvel_array_create(Interp* i, std::string_view name, int32_t buckets);

// Sets / clears the const flag of a variable; 1 when it does not exist.
int orvel_array_make_const(Interp* i, std::string_view name);
int orvel_array_clear_const(Interp* i, std::string_view name);
// Sets the nocase flag of an array; 1 when the name is no array.
int orvel_array_make_nocase(Interp* i, std::string_view name);
// Empties and drops the table of an array variable and removes the variable, even a
// constant one; 0 when a variable was removed.
int orvel_array_discard(Interp* i, std::string_view name);
// Removes a variable of the current scope (the global frame for a "::" name)
// without any check; 0 when it existed.
int orvel_remove_variable(Interp* i, std::string_view name);

// Writes the elements of a list (split as `array set` splits) under the keys
// base, base + 1, ...; creates the array with 100 buckets when missing. count gets
// the number of elements. 0 on success, 1 on failure (reported).
int orvelArraySetInt(Interp* i, const char* name, const char* list, int32_t* count, int32_t base,
                     bool make_const, bool nocase);

// Resolves an indirect element reference "$name(subscript)" (with ${...} parts) to
// the element's value; a plain "$name" gives the variable's value. False (and an
// empty out) when the variable is missing.
bool orvel_array_resolve_indirect(Interp* i, std::string_view text, std::string& out);

// The element operations as the variable layer and the commands use them, with C
// texts: read into a copy (an absent value reads as empty), write (creating the
// array), read and write straight on the table of `array` (links to elements), remove.
bool orvel_element_read(Interp* i, const char* name, const char* key, std::string& out);
ReturnCode orvel_element_write(Interp* i, const char* name, const char* key, const char* value);
bool orvel_element_read_in(Interp* i, Var* array, const char* key, std::string& out);
ReturnCode orvel_element_write_in(Interp* i, Var* array, const char* key, const char* value);
int orvel_element_remove(Interp* i, Var* array, const char* key);
