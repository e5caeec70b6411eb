// The store command: named text accumulators that live for the whole process.
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>

#include "core/interp.hpp"
#include "core/output.hpp"
#include "lang/number.hpp"
#include "support/named_store.hpp"

namespace {

// The words of a store command line once its -size and -var pairs are taken out.
struct StoreWords {
  int count = 0;  // positional words, the command word included
  size_t chunk = kStoreDefaultChunk;
  const char* var = nullptr;
};

StoreWords read_store_words(int argc, char** argv) {
  StoreWords w;
  w.count = argc;
  for (int k = 2; k + 1 < argc; k++) {
    if (std::strcmp(argv[k], "-size") == 0) {
      const int32_t n = read_int32_decimal(argv[k + 1]);
      w.chunk = n < static_cast<int32_t>(kStoreMinimumChunk) ? kStoreMinimumChunk : static_cast<size_t>(n);
    } else if (std::strcmp(argv[k], "-var") == 0) {
      w.var = argv[k + 1];
    } else {
      continue;
    }
    w.count -= 2;
    k++;
  }
  return w;
}

void set_result_length(Interp* i, size_t n) {
  orvel_set_result_int(i, static_cast<int32_t>(static_cast<uint32_t>(n)));
}

// A -var target must be a plain variable that can take a value, or not exist yet.
bool check_target(Interp* i, const char* cmd, const char* name) {
  const Var* v = orvelGetVar(i, name, -1);
  if (!v || (v->type == VT_AUTO && !v->is_constant && !v->is_pointer)) return true;
  orvelReport(i, "%s: Can't assign to '%s' (type %s)\n", cmd, name,
              v->is_constant ? "const" : orvel_vartype_name(v->type));
  return false;
}

// Hands a text to the -var target (creating it when missing) or makes it the result.
ReturnCode deliver(Interp* i, const char* var, const std::string& text) {
  if (!var) {
    orvel_set_result(i, text);
    return ORVEL_OK;
  }
  return set_var(i, var, text.c_str()) == 0 ? ORVEL_OK : ORVEL_ERROR;
}

bool is(const char* sub, const char* name) { return std::strcmp(sub, name) == 0; }

}  // namespace

// store subcommand ?name? ?text? ?-size n? ?-var varname?
static ReturnCode orvelCommandStore(Interp* i, int argc, char** argv, void*) {
  const StoreWords w = read_store_words(argc, argv);
  const char* sub = argv[1];
  NamedStore& store = process_store();
  const char* name = w.count >= 3 ? argv[2] : "";

  if (w.count == 4 && is(sub, "add")) {
    store.add(argv[2], argv[3], w.chunk);
    return ORVEL_OK;
  }
  if (w.count == 3 && is(sub, "add")) {
    store.add("", argv[2], w.chunk);
    return ORVEL_OK;
  }
  if (w.count == 2 && is(sub, "list")) {
    std::string out;
    for (const NamedStore::Entry& e : store.entries()) {
      if (!out.empty()) out += ' ';
      if (!e.named)
        out += "{}";
      else if (e.name.find(' ') != std::string::npos)
        out += "{" + e.name + "}";
      else
        out += e.name;
      char len[24];
      out += ' ';
      out += format_int(len, static_cast<int32_t>(static_cast<uint32_t>(e.buffer.length())));
    }
    orvel_set_result(i, out);
    return ORVEL_OK;
  }
  if (w.count == 2 && is(sub, "clear")) {
    store.clear();
    orvel_set_result(i, "0");
    return ORVEL_OK;
  }
  if (w.count > 3 || w.count < 2) {
    orvelReport(i, "%s: Syntax error '%s'\n", argv[0], sub);
    return ORVEL_ERROR;
  }
  if (is(sub, "exists")) {
    orvel_set_result(i, store.exists(name) ? "1" : "0");
    return ORVEL_OK;
  }
  const bool get = is(sub, "get");
  const bool peek = is(sub, "peek");
  const bool length = is(sub, "length");
  if (!get && !peek && !length) {
    orvelReport(i, "%s: Syntax error '%s'\n", argv[0], sub);
    return ORVEL_ERROR;
  }
  if (store.empty()) {
    orvel_set_result(i, length ? "0" : "");
    return ORVEL_OK;
  }
  if (!store.exists(name)) {
    orvel_print(get ? "store: Object not found\n" : "store: object not found\n");
    return ORVEL_ERROR;
  }
  if (length) {
    set_result_length(i, *store.length(name));
    return ORVEL_OK;
  }
  // The target is checked before the object is touched, so a failed get loses nothing.
  if (w.var && !check_target(i, argv[0], w.var)) return ORVEL_ERROR;
  std::optional<std::string> text = get ? store.take(name) : store.peek(name);
  return deliver(i, w.var, *text);
}

constexpr CommandSpec kStoreCommands[] = {
    {"store", orvelCommandStore, 2, 0},
};

void register_store_commands(Interp* i) { orvel_register_table(i, kStoreCommands, std::size(kStoreCommands)); }
