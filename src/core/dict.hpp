// Dictionaries: the forming of dictionary texts, dictionary variables and their
// tables, the text form of a dictionary variable and the nested-key rewrite.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/interp.hpp"

class hash_table;

// Bucket count of a variable made by `dict set`, `dict lappend` or `dict append`.
constexpr int32_t kDictVarBuckets = 100;
// Bucket count of a variable made by `set` of a dictionary result.
constexpr int32_t kDictAssignBuckets = 50;
// Bucket count of the scratch tables of merge, remove, replace and map.
constexpr int32_t kDictScratchBuckets = 50;

// One element as a dictionary text writes it: an empty element becomes {}, one
// holding a space or a tab is wrapped in braces, anything else is copied.
std::string dict_form_element(std::string_view element);
// Elements formed one by one and joined with single spaces.
std::string dict_form(const std::vector<std::string>& elements);
// The pairs of a table, in its iteration order, formed as a dictionary text; empty
// when the table holds no pairs.
std::string dict_table_text(const hash_table& table);

// The variable holding the contents of v: for a link to a whole variable the one it
// finally stands for, otherwise v itself. Null for null.
Var* dict_storage(Interp* i, Var* v);
// The dictionary variable `name` of the current scope (links followed), or null when
// there is none, it is of another kind or it has no table.
Var* dict_var_with_table(Interp* i, const char* name);
// Creates the missing variable `name` as a dictionary variable with an empty table
// of `buckets` buckets; null when it cannot be found afterwards.
Var* dict_create_var(Interp* i, const char* name, int32_t buckets);

// The text form of a dictionary variable: its pairs in table order, formed. False
// (and an empty text) when v is null, no dictionary, without a table or empty.
bool dict_to_text(Interp* i, Var* v, std::string& out);
// Empties the table of the dictionary variable `name`: 1 when it is a dictionary
// variable (with or without a table), 0 for an empty name, a missing variable or
// another kind.
int dict_clear(Interp* i, const char* name);

// The text stored for a nested `dict set` under a key that is not there yet: the
// keys after the first, each opening a brace group, then the value, e.g. keys b c
// and value v give b {c v}.
std::string dict_nested_text(const char* const* keys, int count, std::string_view value);
// Rewrites a dictionary text so that the value at the key path becomes `value`; the
// text is split and its elements formed again (dict_form). When the first key is
// missing the result is nullopt; a deeper key that is missing gets its nested pair
// added at the level where the path stopped. Nullopt as well for an empty text or
// no keys.
std::optional<std::string> dict_path_set(std::string_view text, const char* const* keys, int count,
                                         std::string_view value);

// `set name value` after a command that produced a dictionary: the variable becomes
// (or is refilled as) a dictionary variable holding the pairs of the value. The hint
// is used up here, and it only counts when the value is the text that command left
// as its result; any other value is a plain assignment.
ReturnCode orvel_dict_from_result(Interp* i, const char* name, const char* text);
