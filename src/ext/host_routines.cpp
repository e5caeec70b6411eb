// The host routines handed to plug-ins through _export_common_routines: C entry
// points over the interpreter's own operations.
#include "ext/host_routines.hpp"

#include <cstdlib>
#include <cstring>
#include <string>

#include "core/array.hpp"
#include "core/interp.hpp"
#include "lang/list_model.hpp"

namespace {

// The copy lives in malloc memory so a plug-in can release it with host_free; nullptr when
// allocation fails.
char* heap_copy(std::string_view text) {
  char* p = static_cast<char*>(std::malloc(text.size() + 1));
  if (!p) return nullptr;
  std::memcpy(p, text.data(), text.size());
  p[text.size()] = '\0';
  return p;
}

// Runs f with the frame of `level` as the current frame (-1: the current one).
template <class F>
int at_level(Interp* i, int level, F&& f) {
  // A negative level runs f on the current frame; an unknown level returns 1 without running f.
  if (level < 0) return f();
  CallFrame* target = orvel_frame_at_level(i, level);
  if (!target) return 1;
  CallFrame* saved = i->frame;
  // The current frame is swapped for the target and put back after f, so f sees that frame's
  // variables.
  i->frame = target;
  const int rc = f();
  i->frame = saved;
  return rc;
}

extern "C" {

const char* host_get_var(Interp* i, const char* name, int level) {
  Var* v = orvelGetVar(i, name, level);
  return v ? v->value().c_str() : nullptr;
}

int host_set_var_level(Interp* i, const char* name, const char* value, int level) {
  // A null value is stored as an empty string; the answer is 0 on success and 1 otherwise.
  return at_level(i, level, [&] { return orvelSet(i, name, value ? value : "", 0) == ORVEL_OK ? 0 : 1; });
}

char* host_strcat_dynamic(char** dest, const char* src) {
  if (!dest) return nullptr;
  // A null *dest starts a new string; appending "cd" to "ab" reallocates to 5 bytes.
  const size_t have = *dest ? std::strlen(*dest) : 0;
  const size_t add = src ? std::strlen(src) : 0;
  char* p = static_cast<char*>(std::realloc(*dest, have + add + 1));
  // When realloc fails the old string is left in place and returned unchanged.
  if (!p) return *dest;
  if (add) std::memcpy(p + have, src, add);
  p[have + add] = '\0';
  *dest = p;
  return p;
}

void host_free_dynamic(char** text) {
  if (!text) return;
  // The pointer is nulled so a second call frees nothing twice.
  std::free(*text);
  *text = nullptr;
}

void* host_frame_at_level(Interp* i, int level) { return orvel_frame_at_level(i, level); }

int host_find_command(Interp* i, const char* name) {
  const Command* c = orvelGetCommand(i, name);
  // The answer is the command's index in i->commands, found by pointer difference; -1 when absent.
  return c ? static_cast<int>(c - i->commands.data()) : -1;
}

void* host_get_command(Interp* i, const char* name) { return orvelGetCommand(i, name); }

int host_list_split(const char* list, char*** elements) {
  const std::vector<std::string> parts = list_split(list ? list : "");
  // One spare zeroed slot leaves the array null-terminated; each element is its own heap copy,
  // released together by host_free_vector with the returned count.
  char** v = static_cast<char**>(std::calloc(parts.size() + 1, sizeof(char*)));
  if (!v) {
    *elements = nullptr;
    return 0;
  }
  for (size_t k = 0; k < parts.size(); k++) v[k] = heap_copy(parts[k]);
  *elements = v;
  return static_cast<int>(parts.size());
}

void host_free_vector(char** elements, int count) {
  if (!elements) return;
  for (int k = 0; k < count; k++) std::free(elements[k]);
  std::free(elements);
}

int host_set_result(Interp* i, const char* text, int n) { return orvelSetResult(i, text ? text : "", n); }

void* host_malloc(unsigned long size) { return std::malloc(size); }
void host_free(void* block) { std::free(block); }

const char* host_array_get(Interp* i, const char* array, const char* key) {
  const std::string* value = nullptr;
  if (!orvel_array_get(i, array, key, &value)) return nullptr;
  // nullptr when the array or key is missing; an entry without a value gives an empty string.
  return value ? value->c_str() : "";
}

int host_array_set(Interp* i, const char* array, const char* key, const char* value) {
  return orvel_array_set(i, array, key, value);
}

char** host_vector_append(char** elements, int* count, const char* text) {
  // The array grows by two slots, one for the new element and one for the null terminator; on
  // failure the old array comes back and *count stays the same.
  char** v = static_cast<char**>(std::realloc(elements, (static_cast<size_t>(*count) + 2) * sizeof(char*)));
  if (!v) return elements;
  v[*count] = heap_copy(text ? text : "");
  v[*count + 1] = nullptr;
  ++*count;
  return v;
}

int host_var_release(Interp* i, const char* name) {
  if (!i->frame || !name) return 1;
  std::shared_ptr<Var> v = i->frame->find(name);
  // A missing or constant variable is left alone and 1 is returned.
  if (!v || v->is_constant) return 1;
  i->frame->remove(v.get());
  return 0;
}

int host_set(Interp* i, const char* name, const char* value, int report) { return orvelSet(i, name, value, report); }

}  // extern "C"

}  // namespace

int orvel_export_host_routines(void* entry) {
  const auto fn = reinterpret_cast<orvel_export_common_routines_fn>(entry);
  // The order of these arguments is the interface plug-ins expect; changing it changes what every
  // plug-in receives.
  return fn(host_get_var, host_set_var_level, host_strcat_dynamic, host_free_dynamic, host_frame_at_level,
            host_find_command, host_get_command, host_list_split, host_free_vector, host_set_result, host_malloc,
            host_free, host_array_get, host_array_set, host_vector_append, host_var_release, host_set);
}
