// The variable listing commands: inspect prints one record, vars lists a frame.
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/interp.hpp"
#include "core/output.hpp"
#include "lang/number.hpp"
#include "lang/wildcard.hpp"
#include "platform/platform.hpp"
#include "support/text_format.hpp"



// Prints n dashes in console attribute 13 and resets the attribute before the newline, so the
// colour covers only the dashes; inspect calls rule(70) above and below its record.
static void rule(int n) {
  plat::console_set_attr(13);
  orvel_print(std::string(static_cast<size_t>(n), '-'));
  plat::console_reset();
  orvel_print("\n");
}

// Scripts never see real pointers: an attachment shows 1 when present, a record
// the script address handed out for it (0 when none was).
static unsigned shown(const void* p) { return p ? 1u : 0u; }
// Overload resolution picks this version for Var pointers, so Parent and Next-> show script
// addresses, while the list, stack and table attachments fall to the void* version and show only 1
// or 0.
static unsigned shown(const Var* v) { return v ? v->address : 0u; }

// inspect name ?label?
static ReturnCode orvelCommandInspect(Interp* i, int argc, char** argv, void*) {
  // When orvel_split_element succeeds, name becomes the base it gave, so the lookup is of the
  // whole variable rather than of a subscript.
  std::string name = argv[1];
  std::string base, key;
  bool syntax_ok = false;
  if (orvel_split_element(name, base, key, syntax_ok)) name = base;
  auto v = orvel_get_var_shared(i, name, -1);
  // A missing variable is reported but still returns ORVEL_OK with result "0", so scripts can test
  // the result instead of catching an error.
  if (!v) {
    orvelReport(i, "%s: Variable '%s' not found\n", argv[0], argv[1]);
    orvel_set_result(i, "0");
    return ORVEL_OK;
  }
  // Only links show a parent; if the weak parent has expired, lock() gives null and shown prints
  // 0.
  Var* parent = v->is_link ? v->parent.lock().get() : nullptr;
  const Var* next = nullptr;  // the variable created before this one in its frame
  const auto& vars = i->frame->vars;
  // Only the current frame's list is searched, so a variable that lives in another frame, or sits
  // first in the list, shows 0 for Next->.
  for (size_t k = 0; k < vars.size(); k++)
    if (vars[k] == v && k > 0) next = vars[k - 1].get();
  std::string value;
  // The value is cut to its first 50 bytes and each byte below 32 becomes '.', so for example a
  // value "a\tb" shows as "a.b" and the record stays one line per field.
  for (char c : v->value().substr(0, 50)) value += static_cast<unsigned char>(c) < 32 ? '.' : c;

  rule(70);
  std::string title = format_text("INSPECT Var '%s' at 0x%x", v->name.c_str(), v->address);
  // The optional second word is only a label, appended in parentheses to the title.
  if (argc > 2) title += format_text(" (%s)", argv[2]);
  orvel_print(title + "\n");
  orvel_print(format_text("Level:          '%i'\n", v->level));
  orvel_print(format_text("Name:           '%s'\n", v->name.c_str()));
  orvel_print("Value:          '" + value + "'\n");
  orvel_print(format_text("Type:            %i (%s)\n", static_cast<int>(v->type), orvel_vartype_name(v->type)));
  // The subscript is cut at 50 characters and "..." always follows; "<NULL>" shows when the
  // variable has none.
  orvel_print(format_text("Subscript:      '%-.50s'...\n", v->has_subscript ? v->subscript.c_str() : "<NULL>"));
  orvel_print(format_text("Size:            %i\n", v->size));
  orvel_print(format_text("List:          0x%x\n", shown(v->list.get())));
  orvel_print(format_text("Stack:         0x%x\n", shown(v->stack.get())));
  orvel_print(format_text("Table:         0x%x\n", shown(v->table.get())));
  orvel_print(format_text("Variant:       0x%x\n", v->type == VT_VARIANT ? 1u : 0u));
  orvel_print(format_text("Parent:        0x%x\n", shown(parent)));
  orvel_print(format_text("Next->:        0x%x\n", shown(next)));
  orvel_print(format_text("Changed:         %i\n", v->changed));
  orvel_print(format_text("is_pointer       %i\n", v->is_pointer));
  orvel_print(format_text("is_constant      %i\n", v->is_constant));
  orvel_print(format_text("is_protected     %i\n", v->is_protected));
  orvel_print(format_text("ignore_case      %i\n", v->ignore_case));
  rule(70);
  // Result "1" marks a variable found and printed, against "0" for not found.
  orvel_set_result(i, "1");
  return ORVEL_OK;
}

// The class vars shows for a variable, and its colour.
static std::string var_class(Interp* i, Var* v, std::string& text) {
  // Structure, array and stack variables get a placeholder text and their type as class without
  // their value being read.
  switch (v->type) {
    case VT_STRUCT:
      text = "<struct>";
      return "struct";
    case VT_ARRAY:
      text = "<array>";
      return "array";
    case VT_STACK:
      text = "<stack>";
      return "stack";
    default:
      break;
  }
  // Other variables are classed by the text orvel_var_text gives, so the class reflects the
  // contents; the class is taken before an empty text is replaced by "<empty>".
  orvel_var_text(i, v, text);
  const char* kind = value_type_name(text.c_str());
  if (text.empty()) text = "<empty>";
  return kind;
}

// Maps a class to a console attribute; any class not named here gets 10.
static int class_colour(const std::string& cls) {
  if (cls == "array") return 11;
  if (cls == "struct") return 13;
  if (cls == "stack") return 14;
  if (cls == "string" || cls == "list") return 7;
  if (cls == "empty") return 8;
  return 10;
}

// vars ?pattern? ?-auto? ?-const? ?-all? ?-level n? ?-list? ?-q? ?-wide?
static ReturnCode orvelCommandVars(Interp* i, int argc, char** argv, void*) {
  // By default only non-constant variables are listed; -const and -auto exclude each other, the
  // later one winning (so "-const -auto" lists autos), and -all keeps both kinds.
  bool wide = false, as_list = false, quiet = false, want_const = false, want_auto = true;
  const char* pattern = nullptr;
  CallFrame* f = i->frame;
  for (int k = 1; k < argc; k++) {
    const char* w = argv[k];
    if (std::strcmp(w, "-wide") == 0) {
      wide = true;
    } else if (std::strcmp(w, "-const") == 0) {
      want_const = true;
      want_auto = false;
    } else if (std::strcmp(w, "-auto") == 0) {
      want_auto = true;
      want_const = false;
    } else if (std::strcmp(w, "-all") == 0) {
      want_auto = want_const = true;
    } else if (std::strcmp(w, "-list") == 0) {
      as_list = true;
    } else if (std::strcmp(w, "-q") == 0) {
      quiet = true;
    } else if (std::strcmp(w, "-level") == 0 && k + 1 < argc) {
      int level = read_int32_decimal(argv[++k]);
      f = orvel_frame_at_level(i, level);
      // An unknown level fails before i->frame is switched, so there is nothing to restore.
      if (!f) {
        orvelReport(i, "%s: Callframe %i not found\n", argv[0], level);
        return ORVEL_ERROR;
      }
    } else if (w[0] != '-') {
      pattern = w;
    }
  }
  // Each path out below puts the saved frame back, after the list result or the printed table.
  CallFrame* saved = i->frame;
  i->frame = f;  // links refresh against the frame they live in
  std::vector<std::shared_ptr<Var>> found;
  for (auto it = f->vars.rbegin(); it != f->vars.rend(); ++it) {
    // The name is looked up again in frame f; only the record that lookup returns for the name is
    // listed.
    auto v = orvel_get_var_shared(i, (*it)->name, -1);
    if (v != *it) continue;  // shadowed by a newer one, or a link to nothing
    if (pattern && !wildcard_match(v->name.c_str(), pattern, 1)) continue;
    // Constants stay only when want_const is set and other variables only when want_auto is.
    if (v->is_constant ? !want_const : !want_auto) continue;
    found.push_back(v);
  }
  // With -list nothing is printed and the result is the names separated by spaces, braced when
  // they contain a space: variables "a" and "my var" give "a {my var}".
  if (as_list) {
    std::string r;
    for (const auto& v : found) {
      if (!r.empty()) r += ' ';
      r += v->name.find(' ') != std::string::npos ? "{" + v->name + "}" : v->name;
    }
    i->frame = saved;
    orvel_set_result(i, r);
    return ORVEL_OK;
  }
  if (!quiet) {
    std::string head = "\nDefined ";
    // The header says "constants" only when -const was asked for without -all.
    head += want_const && !want_auto ? "constants " : "variables ";
    if (pattern) head += format_text("matching '%s' ", pattern);
    head += format_text("at level %i\n", f->level);
    orvel_print(head);
    orvel_print(std::string(75, '-') + "\n");
    for (const auto& v : found) {
      std::string text;
      std::string cls = var_class(i, v.get(), text);
      plat::console_set_attr(class_colour(cls));
      orvel_print(format_text("%-8.8s", cls.c_str()));
      plat::console_reset();
      orvel_print(v->is_constant ? "* " : "  ");
      // -wide prints the full name; otherwise the name fills 20 columns, and a longer one, say 25
      // characters, shows its first 19 plus "..".
      if (wide)
        orvel_print(v->name + " ");
      else if (v->name.size() > 20)
        orvel_print(format_text("%-19.19s..", v->name.c_str()));
      else
        orvel_print(format_text("%-20.20s ", v->name.c_str()));
      // The value text fills 48 columns; text of 48 characters or more shows its first 46 plus
      // "..".
      if (text.size() >= 48)
        orvel_print(format_text("%-46.46s..", text.c_str()));
      else
        orvel_print(format_text("%-48.48s", text.c_str()));
      orvel_print("\n");
    }
    // The hint to try -const is given only when constants were not asked for.
    if (found.empty()) orvel_print(want_const ? "<no matches found>\n" : format_text("<no matches found> (try: %s -const)\n", argv[0]));
  }
  i->frame = saved;
  // The result is the number of variables found, also with -q when nothing was printed.
  orvel_set_result_int(i, static_cast<int64_t>(found.size()));
  return ORVEL_OK;
}

constexpr CommandSpec kVarInfoCommands[] = {
    {"inspect", orvelCommandInspect, 2, 0},
    {"vars", orvelCommandVars},
};

// Adds both commands of kVarInfoCommands to the interpreter.
void register_var_info_commands(Interp* i) {
  orvel_register_table(i, kVarInfoCommands, std::size(kVarInfoCommands));
}
