// Interpreter creation, the result text and the sorted command table.
#include "core/interp.hpp"

#include <algorithm>
#include <charconv>
#include <cstring>

#include "core/settings.hpp"
#include "lang/number.hpp"

Interp* _pglobal_interp = nullptr;
uint64_t orvel_command_generation = 1;
OrvelSettings orvel_settings;

Var::Var() = default;
Var::~Var() = default;

Interp::~Interp() {
  if (_pglobal_interp == this) _pglobal_interp = nullptr;
}

void orvel_result_clear(Interp* i) { i->result.clear(); }

void orvel_set_result_var(Interp* i, const Var* v) { i->result = v->value_; }

std::shared_ptr<Var> CallFrame::find(std::string_view name) const {
  for (auto it = vars.rbegin(); it != vars.rend(); ++it) {
    const std::string& n = (*it)->name;
    if (n.size() == name.size() && (n.empty() || n[0] == name[0]) && n == name) return *it;
  }
  return nullptr;
}

static uint64_t g_frame_versions = 0;

void CallFrame::changed() { version = ++g_frame_versions; }

void CallFrame::remove(const Var* v) {
  for (auto it = vars.begin(); it != vars.end(); ++it) {
    if (it->get() == v) {
      vars.erase(it);
      changed();
      return;
    }
  }
}

void orvelCreateInterp(Interp* i) {
  orvel_last_line = 11198;
  i->debug_level = 0;
  i->global = std::make_unique<CallFrame>();
  i->frame = i->global.get();
  i->commands.clear();
  i->sorted = false;
  i->cmd_count = 0;
  orvel_result_clear(i);
  orvel_last_line = 11218;
  // The first interpreter of the process is the process-wide one until it goes; one
  // made later (by interp, or the preprocessor's own) leaves it so.
  if (!_pglobal_interp) _pglobal_interp = i;
}

int orvelSetResult(Interp* i, const char* text, int n) {
  if (!text) {
    i->result.clear();
    return 0;
  }
  size_t len = std::strlen(text);
  if (n >= 1 && static_cast<size_t>(n) < len) len = static_cast<size_t>(n);
  i->result.assign(std::string_view(text, len));
  return 0;
}



void orvel_set_result_int(Interp* i, int64_t v) { set_plain_integer(i->result, v); }

// Byte order of the names, except that differing first characters compare as
// signed characters.
int orvel_command_compare(std::string_view a, std::string_view b) {
  if (!a.empty() && !b.empty() && a[0] != b[0])
    return static_cast<signed char>(a[0]) - static_cast<signed char>(b[0]);
  size_t n = std::min(a.size(), b.size());
  int c = n ? std::memcmp(a.data(), b.data(), n) : 0;
  if (c) return c;
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

static std::string_view strip_global(std::string_view name) {
  if (name.size() >= 2 && name[0] == ':' && name[1] == ':') name.remove_prefix(2);
  return name;
}

static Command* find_command(Interp* i, std::string_view name) {
  if (!i->sorted || i->commands.empty()) return nullptr;
  name = strip_global(name);
  size_t lo = 0, hi = i->commands.size();
  while (lo < hi) {
    size_t mid = lo + (hi - lo) / 2;
    int c = orvel_command_compare(strip_global(i->commands[mid].name), name);
    if (c == 0) return &i->commands[mid];
    if (c > 0)
      hi = mid;
    else
      lo = mid + 1;
  }
  return nullptr;
}


namespace {
// A table row waiting to be sorted into the command table.
struct PendingRow {
  std::string_view name;
  const CommandSpec* spec;
};
// While orvel_register_modules runs, the rows its modules register for this
// interpreter are collected here and sorted into the table once at the end.
Interp* g_bulk_interp = nullptr;
std::vector<PendingRow>* g_bulk_rows = nullptr;
}  // namespace

// Adds rows, given in registration order, to a sorted table: they are sorted once and
// merged in. As with one orvelRegisterCommand per row, the first registration of a
// name wins and the generation advances once per command added.
static void add_rows(Interp* i, std::vector<PendingRow>& rows) {
  std::stable_sort(rows.begin(), rows.end(), [](const PendingRow& a, const PendingRow& b) {
    return orvel_command_compare(a.name, b.name) < 0;
  });
  size_t added = 0;
  std::string_view previous;
  for (size_t k = 0; k < rows.size(); k++) {
    bool later_row = k > 0 && rows[k].name == previous;  // a second row of the same name
    previous = rows[k].name;
    if (later_row || find_command(i, rows[k].name)) continue;
    rows[added++] = rows[k];
  }
  rows.resize(added);
  if (added == 0) return;
  std::vector<Command>& table = i->commands;
  size_t old_end = table.size();
  if (old_end + added > table.capacity()) table.reserve(std::max(2 * table.capacity(), old_end + added + 64));
  table.resize(old_end + added);
  // Merge from the back: each command moves at most once, and the commands that sort
  // before every new name stay where they are.
  size_t out = table.size();
  for (size_t k = added; k-- > 0;) {
    while (old_end > 0 && orvel_command_compare(table[old_end - 1].name, rows[k].name) > 0)
      table[--out] = std::move(table[--old_end]);
    Command& c = table[--out];
    c.name = rows[k].name;
    c.handler = rows[k].spec->handler;
    c.privdata = nullptr;
    c.flags = 0;
    c.traits = rows[k].spec->traits;
    c.min_words = rows[k].spec->min_words;
    c.max_words = rows[k].spec->max_words;
    c.on_exception = rows[k].spec->on_exception;
    c.keep.reset();
  }
  i->sorted = true;
  orvel_command_generation += added;
}

// Sorts the rows collected so far for i into its table.
static void flush_bulk_rows(Interp* i) {
  if (i != g_bulk_interp || g_bulk_rows->empty()) return;
  add_rows(i, *g_bulk_rows);
  g_bulk_rows->clear();
}

int orvelRegisterCommand(Interp* i, const char* name, CommandHandler handler, void* privdata,
                         int flags, std::shared_ptr<void> keep) {
  if (!name) return 1;
  if (i == g_bulk_interp) flush_bulk_rows(i);
  if (find_command(i, name)) return ORVEL_DEFINED;
  Command c;
  c.name = name;
  c.handler = handler;
  c.privdata = privdata;
  c.flags = static_cast<uint16_t>(flags);
  c.keep = std::move(keep);
  auto pos = std::upper_bound(i->commands.begin(), i->commands.end(), c.name,
                              [](const std::string& n, const Command& r) {
                                return orvel_command_compare(n, r.name) < 0;
                              });
  i->commands.insert(pos, std::move(c));
  i->sorted = true;
  orvel_command_generation++;
  return 0;
}

int orvel_register_copy(Interp* i, const char* name, const Command& from) {
  const Command copy = from;  // `from` may live in the table that grows
  int rc = orvelRegisterCommand(i, name, copy.handler, copy.privdata, copy.flags, copy.keep);
  if (rc != 0) return rc;
  Command* c = find_command(i, name);
  c->traits = copy.traits;
  c->min_words = copy.min_words;
  c->max_words = copy.max_words;
  c->on_exception = copy.on_exception;
  return 0;
}

void orvel_register_table(Interp* i, const CommandSpec* specs, size_t count) {
  // Names written with the global prefix, and a table not yet sorted, take the
  // one-by-one path.
  bool rows_ok = i->sorted || i->commands.empty();
  for (size_t k = 0; rows_ok && k < count; k++)
    if (!specs[k].name || (specs[k].name[0] == ':' && specs[k].name[1] == ':')) rows_ok = false;
  if (!rows_ok) {
    if (i == g_bulk_interp) flush_bulk_rows(i);
    for (size_t k = 0; k < count; k++) {
      if (orvelRegisterCommand(i, specs[k].name, specs[k].handler, nullptr, 0) != 0) continue;
      Command* c = find_command(i, specs[k].name);
      c->traits = specs[k].traits;
      c->min_words = specs[k].min_words;
      c->max_words = specs[k].max_words;
      c->on_exception = specs[k].on_exception;
    }
    return;
  }
  if (i == g_bulk_interp) {
    for (size_t k = 0; k < count; k++) g_bulk_rows->push_back({specs[k].name, &specs[k]});
    return;
  }
  std::vector<PendingRow> rows;
  rows.reserve(count);
  for (size_t k = 0; k < count; k++) rows.push_back({specs[k].name, &specs[k]});
  add_rows(i, rows);
}

void orvel_register_modules(Interp* i, const ModuleRegistrar* registrars, size_t count) {
  std::vector<PendingRow> rows;
  rows.reserve(512);
  Interp* const outer_interp = g_bulk_interp;
  std::vector<PendingRow>* const outer_rows = g_bulk_rows;
  g_bulk_interp = i;
  g_bulk_rows = &rows;
  try {
    for (size_t k = 0; k < count; k++) registrars[k](i);
    flush_bulk_rows(i);
  } catch (...) {
    flush_bulk_rows(i);
    g_bulk_interp = outer_interp;
    g_bulk_rows = outer_rows;
    throw;
  }
  g_bulk_interp = outer_interp;
  g_bulk_rows = outer_rows;
}

Command* orvelGetCommand(Interp* i, const char* name) {
  if (!name) return nullptr;
  if (i == g_bulk_interp) flush_bulk_rows(i);  // a registrar looking a command up sees every row so far
  return find_command(i, name);
}

int orvelUnregisterCommand(Interp* i, const char* name) {
  Command* c = name ? find_command(i, name) : nullptr;
  if (!c) return 0;
  i->commands.erase(i->commands.begin() + (c - i->commands.data()));
  orvel_command_generation++;
  return 1;
}

bool orvel_iequals(std::string_view a, std::string_view b) {
  return a.size() == b.size() && orvel_iequal_prefix(a.data(), b.data(), a.size());
}

void orvel_resort_commands(Interp* i) {
  i->sorted = false;
  std::stable_sort(i->commands.begin(), i->commands.end(), [](const Command& a, const Command& b) {
    return orvel_command_compare(a.name, b.name) < 0;
  });
  i->sorted = true;
  orvel_command_generation++;
}

bool orvel_has_word(int argc, char** argv, int from, const char* word) {
  for (int k = from; k < argc; k++)
    if (std::strcmp(argv[k], word) == 0) return true;
  return false;
}
